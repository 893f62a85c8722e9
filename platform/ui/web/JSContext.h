#pragma once
// A page's script context on JavaScriptCore (headless). Values cross between
// C++ and script as JSON-shaped platform::Value; native functions take their
// arguments that way and hand a Value back. Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Error.h"
#include "platform/foundation/ValueForward.h"

namespace platform {

inline constexpr const char* kJavaScriptErrorDomain = "platform.javascript";

class JSContext {
public:
    using NativeFunction = std::function<Value(const std::vector<Value>& arguments)>;

    JSContext();
    ~JSContext();
    JSContext(const JSContext&) = delete;
    JSContext& operator=(const JSContext&) = delete;

    // The script's completion value as JSON (functions and undefined become
    // null). Nothing, with the script's exception in `error`, when it throws.
    std::optional<Value> evaluateScript(const std::string& script, Error* error = nullptr,
                                        const std::string& sourceURL = "");
    // The completion value converted to text as script does it; "" for
    // undefined, null and a script that throws.
    std::string evaluateScriptToString(const std::string& script);

    // A global of the page: a value, or a function scripts call.
    void setGlobalValue(const std::string& name, const Value& value);
    void setGlobalFunction(const std::string& name, NativeFunction function);
    // Calls a global function of the page by name; false when there is none or it throws.
    bool callGlobalFunction(const std::string& name, const std::vector<Value>& arguments, Value* result = nullptr);

    // Where uncaught script errors go (the system log when unset).
    void setExceptionHandler(std::function<void(const Error&)> handler) { exceptionHandler_ = std::move(handler); }

    // How long one call into the page's scripts may run before the engine
    // stops it (seconds of processor time; 0 or less: no limit). A stopped
    // call ends as an exception and then tells `stoppedHandler`.
    void setTimeLimit(double seconds);
    void setStoppedHandler(std::function<void()> handler) { stoppedHandler_ = std::move(handler); }

private:
    void reportIfStopped();

    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::function<void(const Error&)> exceptionHandler_;
    std::function<void()> stoppedHandler_;
};

}  // namespace platform
