#include "framework/DavedClassRegistry.h"

#include "platform/ui/ClassRegistry.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"

DavedClassRegistry& DavedClassRegistry::shared() {
    static DavedClassRegistry registry;
    return registry;
}

void DavedClassRegistry::registerClass(const std::string& name, Factory factory) {
    std::lock_guard lock(mutex_);
    classes_[name] = std::move(factory);
}

bool DavedClassRegistry::hasClass(const std::string& name) const {
    std::lock_guard lock(mutex_);
    return classes_.count(name) > 0;
}

DavedValue DavedClassRegistry::makeObject(const std::string& name) const {
    auto& classes = platform::ClassRegistry::shared();
    if (classes.hasViewController(name)) return DavedValue(classes.makeViewController(name));
    if (classes.hasView(name)) return DavedValue(classes.makeView(name));
    Factory factory;
    {
        std::lock_guard lock(mutex_);
        auto it = classes_.find(name);
        if (it == classes_.end()) return {};
        factory = it->second;
    }
    return DavedValue(factory());
}

void DavedClassRegistry::addSetter(const std::string& selector, Accepts accepts, Setter setter) {
    std::lock_guard lock(mutex_);
    setters_[selector].push_back({std::move(accepts), std::move(setter)});
}

void DavedClassRegistry::addInitialiser(const std::string& selector, Accepts accepts, Initialiser init) {
    std::lock_guard lock(mutex_);
    initialisers_[selector].push_back({std::move(accepts), std::move(init)});
}

// The most recently registered entry that accepts the target answers. A
// selector is registered once per class hierarchy: registration order
// across files is not defined.
template <class Fn>
std::optional<Fn> DavedClassRegistry::find(const Table<Fn>& table, const DavedValue& target,
                                           const std::string& selector) const {
    std::lock_guard lock(mutex_);
    auto it = table.find(selector);
    if (it == table.end()) return std::nullopt;
    for (auto e = it->second.rbegin(); e != it->second.rend(); ++e)
        if (e->accepts(target)) return e->perform;
    return std::nullopt;
}

bool DavedClassRegistry::respondsToSetter(const DavedValue& target, const std::string& selector) const {
    return find(setters_, target, selector).has_value();
}

bool DavedClassRegistry::respondsToInitialiser(const DavedValue& target, const std::string& selector) const {
    return find(initialisers_, target, selector).has_value();
}

bool DavedClassRegistry::performSetter(const DavedValue& target, const std::string& selector,
                                       const DavedValue& value) const {
    auto setter = find(setters_, target, selector);
    if (setter) (*setter)(target, value);
    return setter.has_value();
}

bool DavedClassRegistry::performInitialiser(const DavedValue& target, const std::string& selector,
                                            const DavedValue& first, const DavedValue& second) const {
    auto init = find(initialisers_, target, selector);
    if (init) (*init)(target, first, second);
    return init.has_value();
}
