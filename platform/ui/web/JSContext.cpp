/*
 * Runs a page's scripts in an engine context of their own and carries values both ways as JSON
 * text. An evaluation or call looks first at the flag the watchdog sets, then at the script's
 * exception, and only then converts the result. C++ functions given to scripts live on the heap
 * behind script objects, and the engine's finalizer deletes them. The class of those objects is
 * shared by the contexts, while group, context and flag belong to one Impl.
 */
#include "platform/ui/web/JSContext.h"

#include <JavaScriptCore/JavaScript.h>

#include "platform/foundation/Log.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Value.h"

// The engine's own watchdog: the library exports it, Debian ships no header for it.
extern "C" {
// These declarations are written by hand and C linkage carries no parameter types, so a signature
// that differs from the library's would still link and then misbehave at run time.
typedef bool (*JSShouldTerminateCallback)(JSContextRef ctx, void* context);
JS_EXPORT void JSContextGroupSetExecutionTimeLimit(JSContextGroupRef group, double limit, JSShouldTerminateCallback callback,
                                                   void* context);
JS_EXPORT void JSContextGroupClearExecutionTimeLimit(JSContextGroupRef group);
}

namespace platform {

namespace {

// The size asked for is an upper bound with room for the closing NUL, and the count returned
// includes that NUL, hence the minus one: "abc" reports 4 bytes and leaves a string of 3. A null
// string gives empty text.
std::string toUtf8(JSStringRef s) {
    if (!s) return {};
    const size_t max = JSStringGetMaximumUTF8CStringSize(s);
    std::string out(max, '\0');
    const size_t written = JSStringGetUTF8CString(s, out.data(), max);
    out.resize(written > 0 ? written - 1 : 0);
    return out;
}

// Holds one reference and releases it once. The first constructor creates the string; the second
// takes over a reference the caller already owns, such as the result of a Create or Copy call, and
// may be given null. Copying is deleted because two holders would release the same reference
// twice.
struct String {
    explicit String(const std::string& text) : ref(JSStringCreateWithUTF8CString(text.c_str())) {}
    explicit String(JSStringRef adopted) : ref(adopted) {}
    ~String() {
        if (ref) JSStringRelease(ref);
    }
    String(const String&) = delete;
    String& operator=(const String&) = delete;
    JSStringRef ref;
};

// Invalid UTF-8 is replaced rather than reported: with the strict handler, dump would throw on a
// string holding such bytes.
std::string dumpJson(const Value& v) { return v.dump(-1, ' ', false, Value::error_handler_t::replace); }

// Goes through the engine's JSON conversion, so it follows JSON's rules: {a: 1, f: function() {}}
// arrives as {"a":1}, and NaN as null. A cyclic object makes the conversion throw, which also ends
// as null here, as does a value with no JSON form.
Value toValue(JSContextRef ctx, JSValueRef value) {
    if (!value || JSValueIsUndefined(ctx, value) || JSValueIsNull(ctx, value)) return nullptr;
    JSValueRef exception = nullptr;
    String json(JSValueCreateJSONString(ctx, value, 0, &exception));
    if (exception || !json.ref) return nullptr;
    Value v = Value::parse(toUtf8(json.ref), nullptr, false);
    return v.is_discarded() ? Value(nullptr) : v;
}

// Never returns a null reference: text the engine can't read as JSON becomes script null, so
// callers can pass the result on unchecked.
JSValueRef fromValue(JSContextRef ctx, const Value& value) {
    if (value.is_null()) return JSValueMakeNull(ctx);
    String json(dumpJson(value));
    JSValueRef v = JSValueMakeFromJSONString(ctx, json.ref);
    return v ? v : JSValueMakeNull(ctx);
}

std::string messageOf(JSContextRef ctx, JSValueRef exception) {
    if (!exception) return {};
    String s(JSValueToStringCopy(ctx, exception, nullptr));
    std::string message = toUtf8(s.ref);
    if (JSValueIsObject(ctx, exception)) {
        JSObjectRef object = JSValueToObject(ctx, exception, nullptr);
        String lineName("line");
        JSValueRef line = JSObjectGetProperty(ctx, object, lineName.ref, nullptr);
        if (line && JSValueIsNumber(ctx, line))
            message += " (line " + std::to_string(static_cast<long>(JSValueToNumber(ctx, line, nullptr))) + ")";
    }
    return message;
}

// A native function object: its private data is the C++ function.
JSValueRef callNative(JSContextRef ctx, JSObjectRef function, JSObjectRef, size_t argc, const JSValueRef argv[],
                      JSValueRef* exception) {
    auto* fn = static_cast<JSContext::NativeFunction*>(JSObjectGetPrivate(function));
    if (!fn) return JSValueMakeUndefined(ctx);
    std::vector<Value> arguments;
    arguments.reserve(argc);
    for (size_t i = 0; i < argc; ++i) arguments.push_back(toValue(ctx, argv[i]));
    // A C++ exception must not unwind through the engine's own frames, so it is turned into a
    // script Error here, which the page can catch like any other.
    try {
        return fromValue(ctx, (*fn)(arguments));
    } catch (const std::exception& e) {
        String message(std::string("native function failed: ") + e.what());
        JSValueRef m = JSValueMakeString(ctx, message.ref);
        *exception = JSObjectMakeError(ctx, 1, &m, nullptr);
        return JSValueMakeUndefined(ctx);
    }
}

// Runs when the engine collects the object or tears down its machine. Destroying the function also
// destroys what it captured, so those destructors must not call back into the engine.
void finalizeNative(JSObjectRef object) { delete static_cast<JSContext::NativeFunction*>(JSObjectGetPrivate(object)); }

// Built on first use and kept for the life of the process; a class isn't tied to a context. Having
// callAsFunction is what lets scripts call the object.
JSClassRef nativeFunctionClass() {
    static JSClassRef cls = [] {
        JSClassDefinition def = kJSClassDefinitionEmpty;
        def.className = "NativeFunction";
        def.callAsFunction = callNative;
        def.finalize = finalizeNative;
        return JSClassCreate(&def);
    }();
    return cls;
}

}  // namespace

// Each page's context has a virtual machine of its own, which goes with it.
// One machine kept for the process kept the garbage of every closed page
// until a full collection, which a machine whose timers never run starts
// only when its heap has grown a long way: pages opened and closed one after
// another took it to 160 MB. A machine of its own costs a page about a
// millisecond, and all it held is given back when the page goes.
struct JSContext::Impl {
    // The group must be declared before the context, whose initializer uses it.
    JSContextGroupRef group = JSContextGroupCreate();
    JSGlobalContextRef ctx = JSGlobalContextCreateInGroup(group, nullptr);
    bool stopped = false;  // the watchdog ended the call under way
    ~Impl() {
        JSGlobalContextRelease(ctx);
        JSContextGroupRelease(group);
    }
    // Called by the engine while a script is still running, so it just sets the flag and returns
    // true to end the script. Telling the owner waits until the engine has returned.
    static bool shouldTerminate(JSContextRef, void* self) {
        static_cast<Impl*>(self)->stopped = true;
        return true;
    }
};

// A page's script that never ends would hold the main thread for good.
JSContext::JSContext() : impl_(std::make_unique<Impl>()) { setTimeLimit(Settings::shared().real("web.script_time_limit")); }

// The engine keeps the raw Impl pointer for its callback; the pointer stays good because Impl sits
// on the heap and its group goes with it. The constructor reads the setting once, so a later
// change to it doesn't reach an existing context.
void JSContext::setTimeLimit(double seconds) {
    if (seconds > 0)
        JSContextGroupSetExecutionTimeLimit(impl_->group, seconds, &Impl::shouldTerminate, impl_.get());
    else
        JSContextGroupClearExecutionTimeLimit(impl_->group);
}

void JSContext::reportIfStopped() {
    if (!impl_->stopped) return;
    // Cleared before the handler runs: the handler may run another script, and a flag still set
    // would make that call look stopped too.
    impl_->stopped = false;
    Log::system().info("web: a page's script ran past its time limit and was stopped");
    if (stoppedHandler_) stoppedHandler_();
}

JSContext::~JSContext() = default;

std::optional<Value> JSContext::evaluateScript(const std::string& script, Error* error, const std::string& sourceURL) {
    JSContextRef ctx = impl_->ctx;
    String source(script);
    String url(sourceURL);
    JSValueRef exception = nullptr;
    JSValueRef result = JSEvaluateScript(ctx, source.ref, nullptr, sourceURL.empty() ? nullptr : url.ref, 1, &exception);
    // Must come before the exception check, because a stopped script also ends with an exception
    // and would be reported as an ordinary error, code 1 instead of 2.
    if (impl_->stopped) {
        if (error) *error = Error{kJavaScriptErrorDomain, 2, "the script ran too long and was stopped"};
        reportIfStopped();
        return std::nullopt;
    }
    if (exception) {
        Error e{kJavaScriptErrorDomain, 1, messageOf(ctx, exception)};
        if (error) *error = e;
        if (exceptionHandler_)
            exceptionHandler_(e);
        else
            Log::system().info("page script error: {}", e.message);
        return std::nullopt;
    }
    return toValue(ctx, result);
}

// Unlike evaluateScript, an object here goes through its own toString: ({a: 1}) gives "[object
// Object]", not JSON.
std::string JSContext::evaluateScriptToString(const std::string& script) {
    JSContextRef ctx = impl_->ctx;
    String source(script);
    JSValueRef exception = nullptr;
    JSValueRef result = JSEvaluateScript(ctx, source.ref, nullptr, nullptr, 1, &exception);
    if (impl_->stopped) {
        reportIfStopped();
        return {};
    }
    if (exception) {
        const Error e{kJavaScriptErrorDomain, 1, messageOf(ctx, exception)};
        if (exceptionHandler_) exceptionHandler_(e);
        return {};
    }
    if (!result || JSValueIsUndefined(ctx, result) || JSValueIsNull(ctx, result)) return {};
    String s(JSValueToStringCopy(ctx, result, nullptr));
    return toUtf8(s.ref);
}

// Scripts get a copy made through JSON, so later changes on one side don't show on the other.
void JSContext::setGlobalValue(const std::string& name, const Value& value) {
    JSContextRef ctx = impl_->ctx;
    String key(name);
    JSObjectSetProperty(ctx, JSContextGetGlobalObject(ctx), key.ref, fromValue(ctx, value), kJSPropertyAttributeNone,
                        nullptr);
}

void JSContext::setGlobalFunction(const std::string& name, NativeFunction function) {
    JSContextRef ctx = impl_->ctx;
    // Ownership of the heap copy passes to the script object, and finalizeNative deletes it. A
    // script may keep the object under another name, so what the function captures must stay valid
    // until the context is gone, even if this global is replaced.
    JSObjectRef object = JSObjectMake(ctx, nativeFunctionClass(), new NativeFunction(std::move(function)));
    String key(name);
    JSObjectSetProperty(ctx, JSContextGetGlobalObject(ctx), key.ref, object, kJSPropertyAttributeNone, nullptr);
}

bool JSContext::callGlobalFunction(const std::string& name, const std::vector<Value>& arguments, Value* result) {
    JSContextRef ctx = impl_->ctx;
    String key(name);
    // Looks among the properties of the global object, so a function declared with "function f" or
    // "var f" is found, while one held by a top-level "let" or "const" isn't.
    JSValueRef value = JSObjectGetProperty(ctx, JSContextGetGlobalObject(ctx), key.ref, nullptr);
    if (!value || !JSValueIsObject(ctx, value)) return false;
    JSObjectRef function = JSValueToObject(ctx, value, nullptr);
    if (!JSObjectIsFunction(ctx, function)) return false;
    std::vector<JSValueRef> argv;
    for (const auto& a : arguments) argv.push_back(fromValue(ctx, a));
    JSValueRef exception = nullptr;
    // A null this-object makes the engine use the global object as "this".
    JSValueRef r = JSObjectCallAsFunction(ctx, function, nullptr, argv.size(), argv.data(), &exception);
    if (impl_->stopped) {
        reportIfStopped();
        return false;
    }
    if (exception) {
        const Error e{kJavaScriptErrorDomain, 1, messageOf(ctx, exception)};
        if (exceptionHandler_)
            exceptionHandler_(e);
        else
            Log::system().info("page script error in {}: {}", name, e.message);
        return false;
    }
    // Written on success alone; after a false return the caller's value is unchanged.
    if (result) *result = toValue(ctx, r);
    return true;
}

}  // namespace platform
