#pragma once
// The framework's own class lookup. Screens and views are made through
// platform::ClassRegistry; every other class that the bean table or the
// action table names registers its factory here. Initialisers and property
// setters are registered by their selector ("initWithTitle:", "setTitle:")
// for a class, and answer for that class and its subclasses.
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "framework/DavedObject.h"
#include "framework/DavedValue.h"

class DavedClassRegistry {
public:
    using Factory = std::function<std::shared_ptr<DavedObject>()>;
    using Accepts = std::function<bool(const DavedValue& target)>;
    using Setter = std::function<void(const DavedValue& target, const DavedValue& value)>;
    using Initialiser = std::function<void(const DavedValue& target, const DavedValue& first, const DavedValue& second)>;

    static DavedClassRegistry& shared();

    void registerClass(const std::string& name, Factory factory);
    bool hasClass(const std::string& name) const;
    // A screen, a view or an object of this registry; nothing for an unknown name.
    DavedValue makeObject(const std::string& name) const;

    template <class T>
    void registerSetter(const std::string& selector, std::function<void(T&, const DavedValue&)> setter);
    template <class T>
    void registerInitialiser(const std::string& selector,
                             std::function<void(T&, const DavedValue& first, const DavedValue& second)> init);

    bool respondsToSetter(const DavedValue& target, const std::string& selector) const;
    bool respondsToInitialiser(const DavedValue& target, const std::string& selector) const;
    // False when nothing registered answers for the target.
    bool performSetter(const DavedValue& target, const std::string& selector, const DavedValue& value) const;
    bool performInitialiser(const DavedValue& target, const std::string& selector, const DavedValue& first,
                            const DavedValue& second) const;

    // The target as a T, or null.
    template <class T>
    static T* pointerTo(const DavedValue& target);

private:
    DavedClassRegistry() = default;
    template <class Fn>
    struct Entry {
        Accepts accepts;
        Fn perform;
    };
    template <class Fn>
    using Table = std::map<std::string, std::vector<Entry<Fn>>>;
    template <class T>
    static Accepts acceptsClass() {
        return [](const DavedValue& target) { return pointerTo<T>(target) != nullptr; };
    }
    void addSetter(const std::string& selector, Accepts accepts, Setter setter);
    void addInitialiser(const std::string& selector, Accepts accepts, Initialiser init);
    template <class Fn>
    std::optional<Fn> find(const Table<Fn>& table, const DavedValue& target, const std::string& selector) const;

    mutable std::mutex mutex_;
    std::map<std::string, Factory> classes_;
    Table<Setter> setters_;
    Table<Initialiser> initialisers_;
};

template <class T>
T* DavedClassRegistry::pointerTo(const DavedValue& target) {
    if constexpr (std::is_base_of_v<platform::ViewController, T>) {
        return dynamic_cast<T*>(target.viewController().get());
    } else if constexpr (std::is_base_of_v<platform::View, T>) {
        return dynamic_cast<T*>(target.view().get());
    } else {
        return dynamic_cast<T*>(target.object().get());
    }
}

template <class T>
void DavedClassRegistry::registerSetter(const std::string& selector,
                                        std::function<void(T&, const DavedValue&)> setter) {
    addSetter(selector, acceptsClass<T>(), [setter = std::move(setter)](const DavedValue& target, const DavedValue& value) {
        setter(*pointerTo<T>(target), value);
    });
}

template <class T>
void DavedClassRegistry::registerInitialiser(
    const std::string& selector, std::function<void(T&, const DavedValue&, const DavedValue&)> init) {
    addInitialiser(selector, acceptsClass<T>(),
                   [init = std::move(init)](const DavedValue& target, const DavedValue& first,
                                            const DavedValue& second) { init(*pointerTo<T>(target), first, second); });
}

// `const RegisterDavedClass<ZendalStart> registered("ZendalStart");` in the class's .cpp.
template <class T>
struct RegisterDavedClass {
    explicit RegisterDavedClass(const std::string& name) {
        DavedClassRegistry::shared().registerClass(name, [] { return std::make_shared<T>(); });
    }
};
