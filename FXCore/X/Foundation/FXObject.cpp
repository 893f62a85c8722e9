#include "FXCore/X/Foundation/FXObject.h"

#include "FXCore/X/Foundation/FXFormat.h"
#include "FXCore/X/Foundation/FXNumberIDWrapper.h"
#include "FXCore/X/Foundation/FXStyxRiver.h"
#include "FXCore/X/Foundation/FXThread.h"
#include "platform/foundation/Exception.h"
#include "platform/foundation/Value.h"

#include <typeinfo>

std::shared_ptr<FXObject> FXObjectOf(const FXId& object) {
    if (auto p = std::any_cast<std::shared_ptr<FXObject>>(&object)) return *p;
    return nullptr;
}

namespace {
template <class T>
const T* as(const FXId& v) {
    return std::any_cast<T>(&v);
}
}  // namespace

bool FXIsEqual(const FXId& a, const FXId& b) {
    if (!a.has_value() || !b.has_value()) return false;
    if (auto x = FXObjectOf(a)) {
        auto y = FXObjectOf(b);
        return y && x->isEqual(*y);
    }
    if (a.type() != b.type()) {
        // texts compare as texts whichever way they were written
        auto text = [](const FXId& v) -> std::optional<std::string> {
            if (auto s = as<std::string>(v)) return *s;
            if (auto c = as<const char*>(v)) return std::string(*c ? *c : "");
            return std::nullopt;
        };
        auto ta = text(a), tb = text(b);
        return ta && tb && *ta == *tb;
    }
    if (auto s = as<std::string>(a)) return *s == *as<std::string>(b);
    if (auto c = as<const char*>(a)) return std::string(*c) == *as<const char*>(b);
    if (auto n = as<int>(a)) return *n == *as<int>(b);
    if (auto n = as<long>(a)) return *n == *as<long>(b);
    if (auto n = as<long long>(a)) return *n == *as<long long>(b);
    if (auto n = as<unsigned>(a)) return *n == *as<unsigned>(b);
    if (auto n = as<unsigned long>(a)) return *n == *as<unsigned long>(b);
    if (auto n = as<double>(a)) return *n == *as<double>(b);
    if (auto n = as<bool>(a)) return *n == *as<bool>(b);
    if (auto v = as<platform::Value>(a)) return *v == *as<platform::Value>(b);
    if (auto w = as<FXNumberIDWrapper>(a)) return *w == *as<FXNumberIDWrapper>(b);
    return false;
}

std::size_t FXHash(const FXId& object) {
    if (!object.has_value()) return 0;
    if (auto x = FXObjectOf(object)) return x->hash();
    if (auto s = as<std::string>(object)) return std::hash<std::string>()(*s);
    if (auto c = as<const char*>(object)) return std::hash<std::string>()(*c);
    if (auto n = as<int>(object)) return std::hash<long long>()(*n);
    if (auto n = as<long>(object)) return std::hash<long long>()(*n);
    if (auto n = as<long long>(object)) return std::hash<long long>()(*n);
    if (auto n = as<unsigned>(object)) return std::hash<unsigned long long>()(*n);
    if (auto n = as<double>(object)) return std::hash<double>()(*n);
    if (auto v = as<platform::Value>(object)) return std::hash<std::string>()(v->dump());
    if (auto w = as<FXNumberIDWrapper>(object)) return w->hash();
    return std::hash<std::string>()(object.type().name());
}

FXId FXCopy(const FXId& object) {
    if (auto x = FXObjectOf(object)) return FXId(x->copyObject());
    return object;  // values copy themselves
}

std::string FXDescription(const FXId& object) {
    if (!object.has_value()) return "(null)";
    if (auto x = FXObjectOf(object)) return x->description();
    if (auto s = as<std::string>(object)) return *s;
    if (auto c = as<const char*>(object)) return *c ? *c : "(null)";
    if (auto n = as<int>(object)) return std::to_string(*n);
    if (auto n = as<long>(object)) return std::to_string(*n);
    if (auto n = as<long long>(object)) return std::to_string(*n);
    if (auto n = as<unsigned>(object)) return std::to_string(*n);
    if (auto n = as<unsigned long>(object)) return std::to_string(*n);
    if (auto n = as<double>(object)) return FXFormat("%g", *n);
    if (auto b = as<bool>(object)) return *b ? "1" : "0";
    if (auto v = as<platform::Value>(object)) return v->is_string() ? v->get<std::string>() : v->dump();
    if (auto w = as<FXNumberIDWrapper>(object)) return w->description();
    return FXFormat("<%s>", object.type().name());
}

void FXObject::exposeSelector(const FXSelector& selector, int argc, Method method) {
    methods_[selector] = Entry{argc, std::move(method)};
}

FXId FXObject::performSelectorWithObjects(const FXSelector& selector, std::vector<FXId> objects) {
    auto it = methods_.find(selector);
    if (it == methods_.end())
        throw platform::Exception(kFXMisuseFramework, FXFormat("unrecognized selector to perform:%s", selector));
    objects.resize(static_cast<std::size_t>(it->second.argc));
    return it->second.method(*this, objects);
}

FXId FXObject::performSelectorWithObjectWithObjectWithObject(const FXSelector& selector, FXId a, FXId b, FXId c) {
    return performSelectorWithObjects(selector, {std::move(a), std::move(b), std::move(c)});
}

FXId FXObject::performSelectorWithObjectWithObjectWithObjectWithObject(const FXSelector& selector, FXId a, FXId b,
                                                                       FXId c, FXId d) {
    return performSelectorWithObjects(selector, {std::move(a), std::move(b), std::move(c), std::move(d)});
}

FXId FXObject::performSelectorWithObjectWithObjectWithObjectWithObjectWithObject(const FXSelector& selector, FXId a,
                                                                                 FXId b, FXId c, FXId d, FXId e) {
    return performSelectorWithObjects(selector,
                                      {std::move(a), std::move(b), std::move(c), std::move(d), std::move(e)});
}

void FXObject::queuingInCurrentThreadToExecute(const FXSelector& selector) {
    queuingInCurrentThreadToExecuteWithObject(selector, FXId{});
}

void FXObject::queuingInCurrentThreadToExecuteWithObject(const FXSelector& selector, FXId object) {
    auto self = shared_from_this();
    FXThread::current()->post([self, selector, object] { self->performSelectorWithObjects(selector, {object}); });
}

long FXObject::argumentsCountForSelector(const FXSelector& selector) const {
    auto it = methods_.find(selector);
    return it == methods_.end() ? -1 : it->second.argc;
}

std::shared_ptr<FXObject> FXObject::immortalize() {
    auto self = shared_from_this();
    FXStyxRiver::unique()->soak(self);
    return self;
}

FXId FXObject::valueForKey(const std::string& key) {
    if (argumentsCountForSelector(key) == 0) return performSelectorWithObjects(key, {});
    return FXId{};
}

std::string FXObject::description() const { return FXFormat("<FXObject: %p>", static_cast<const void*>(this)); }
