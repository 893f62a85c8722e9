#pragma once
// The base of the framework's active classes. Selectors are looked up in a
// table that each class fills in its constructor with exposeSelector, so that
// actions, managers and timers can be called by name with object arguments.
#include <string>
#include <unordered_map>
#include <utility>

#include "FXCore/X/Foundation/FXSelectorRegistry.h"
#include "FXCore/X/Foundation/FXTypes.h"

inline constexpr const char* kFXMisuseFramework = "Misuse Framework";

class FXObject : public std::enable_shared_from_this<FXObject> {
public:
    virtual ~FXObject() = default;
    FXObject(const FXObject&) = delete;
    FXObject& operator=(const FXObject&) = delete;

    // Raise "Misuse Framework" when the receiver has no method for the selector.
    FXId performSelectorWithObjectWithObjectWithObject(const FXSelector& selector, FXId a, FXId b, FXId c);
    FXId performSelectorWithObjectWithObjectWithObjectWithObject(const FXSelector& selector, FXId a, FXId b, FXId c,
                                                                 FXId d);
    FXId performSelectorWithObjectWithObjectWithObjectWithObjectWithObject(const FXSelector& selector, FXId a,
                                                                           FXId b, FXId c, FXId d, FXId e);
    // Any number of objects, placed at the method's argument positions in order;
    // positions the caller does not fill get nil, extra objects are not passed.
    FXId performSelectorWithObjects(const FXSelector& selector, std::vector<FXId> objects);

    // Runs the selector on a later pass of the calling thread's run loop.
    void queuingInCurrentThreadToExecute(const FXSelector& selector);
    void queuingInCurrentThreadToExecuteWithObject(const FXSelector& selector, FXId object);

    // Explicit arguments of the receiver's method; -1 when it has none.
    long argumentsCountForSelector(const FXSelector& selector) const;
    bool respondsToSelector(const FXSelector& selector) const { return methods_.count(selector) != 0; }

    // Keeps the receiver alive for the rest of the process.
    std::shared_ptr<FXObject> immortalize();

    virtual bool isEqual(const FXObject& other) const { return this == &other; }
    virtual std::size_t hash() const { return std::hash<const void*>()(this); }
    // Copying objects share themselves unless a class makes real copies.
    virtual std::shared_ptr<FXObject> copyObject() { return shared_from_this(); }
    // Key-value reading by name: a method without arguments of that name.
    virtual FXId valueForKey(const std::string& key);
    virtual std::string description() const;

protected:
    FXObject() = default;

    using Method = std::function<FXId(FXObject& self, std::vector<FXId>& args)>;
    // Registers a method of `argc` explicit arguments under `selector`; call it
    // from constructors only, before the object is shared between threads.
    void exposeSelector(const FXSelector& selector, int argc, Method method);

    // exposeSelector("didFinish:withResult:", &MyAction::didFinish) for a member
    // taking FXId arguments and returning FXId or nothing.
    template <class C, class R, class... A>
    void exposeSelector(const FXSelector& selector, R (C::*method)(A...)) {
        exposeSelector(selector, static_cast<int>(sizeof...(A)), [method](FXObject& self, std::vector<FXId>& args) {
            return invokeMember(static_cast<C&>(self), method, args, std::index_sequence_for<A...>{});
        });
    }

    // expose<&MyAction::didFinish>() for a member whose selector has an entry
    // (FX_SELECTOR): the name comes from that entry, written once.
    template <auto Member>
    void expose() {
        exposeSelector(fxSelector<Member>(), Member);
    }

private:
    template <class C, class R, class... A, std::size_t... I>
    static FXId invokeMember(C& self, R (C::*method)(A...), std::vector<FXId>& args, std::index_sequence<I...>) {
        if constexpr (std::is_void_v<R>) {
            (self.*method)(args[I]...);
            return FXId{};
        } else {
            return FXId((self.*method)(args[I]...));
        }
    }

    struct Entry {
        int argc;
        Method method;
    };
    std::unordered_map<FXSelector, Entry> methods_;
};
