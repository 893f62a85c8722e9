#pragma once
// Views and screens by class name, since C++ has no run-time class lookup:
// interface files and screen routing make objects from the names they hold.
// Every class of this layer is registered; the system's classes register
// themselves with a RegisterView / RegisterViewController object. A typed
// registration also answers whether an object, or another registered class,
// is of the named class or of a subclass of it.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace platform {

class View;
class ViewController;

class ClassRegistry {
public:
    using ViewFactory = std::function<std::shared_ptr<View>()>;
    using ViewControllerFactory = std::function<std::shared_ptr<ViewController>()>;

    static ClassRegistry& shared();

    // Typed: the registry knows the class `T` behind the name.
    template <class T>
    void registerViewClass(const std::string& name, ViewFactory factory = nullptr);
    template <class T>
    void registerViewControllerClass(const std::string& name, ViewControllerFactory factory = nullptr);
    // Untyped: the name can be made, but no kind test answers yes for it.
    void registerView(const std::string& name, ViewFactory factory);
    void registerViewController(const std::string& name, ViewControllerFactory factory);

    bool hasView(const std::string& name) const { return views_.count(name) > 0; }
    bool hasViewController(const std::string& name) const { return controllers_.count(name) > 0; }
    // Nothing for a name nobody registered.
    std::shared_ptr<View> makeView(const std::string& name) const;
    std::shared_ptr<ViewController> makeViewController(const std::string& name) const;
    std::vector<std::string> viewNames() const;
    std::vector<std::string> viewControllerNames() const;

    // True when `object` is of the class registered as `name` or of a
    // subclass of it; false for a name nobody registered with its type.
    bool isKindOfClass(const View& object, const std::string& name) const;
    bool isKindOfClass(const ViewController& object, const std::string& name) const;
    // True when the class registered as `name` is the class registered as
    // `base` or derives from it, without making either.
    bool isSubclassOfClass(const std::string& name, const std::string& base) const;
    // The names `object` is registered under: those of its own class, or of
    // the nearest registered base when its class has none.
    std::vector<std::string> registeredNamesOf(const ViewController& object) const;

private:
    template <class Base>
    struct Entry {
        std::function<std::shared_ptr<Base>()> make;
        std::function<bool(const Base&)> isInstance;
        // Throws a null pointer of the class; `catches` answers whether a
        // handler for its own class catches what a `raise` throws, which is
        // the language's own derived-to-base test.
        std::function<void()> raise;
        std::function<bool(const std::function<void()>&)> catches;
    };
    template <class T, class Base>
    static Entry<Base> typedEntry(std::function<std::shared_ptr<Base>()> factory);
    const std::function<void()>* raiserOf(const std::string& name) const;
    const std::function<bool(const std::function<void()>&)>* catcherOf(const std::string& name) const;

    ClassRegistry();
    std::map<std::string, Entry<View>> views_;
    std::map<std::string, Entry<ViewController>> controllers_;
};

template <class T, class Base>
ClassRegistry::Entry<Base> ClassRegistry::typedEntry(std::function<std::shared_ptr<Base>()> factory) {
    Entry<Base> e;
    if constexpr (std::is_default_constructible_v<T>) {
        if (!factory) factory = [] { return std::shared_ptr<Base>(std::make_shared<T>()); };
    }
    e.make = std::move(factory);
    e.isInstance = [](const Base& object) {
        if constexpr (std::is_same_v<T, Base>) {
            (void)object;
            return true;
        } else {
            return dynamic_cast<const T*>(&object) != nullptr;
        }
    };
    e.raise = [] { throw static_cast<T*>(nullptr); };
    e.catches = [](const std::function<void()>& raise) {
        try {
            raise();
        } catch (T*) {
            return true;
        } catch (...) {
        }
        return false;
    };
    return e;
}

template <class T>
void ClassRegistry::registerViewClass(const std::string& name, ViewFactory factory) {
    views_[name] = typedEntry<T, View>(std::move(factory));
}

template <class T>
void ClassRegistry::registerViewControllerClass(const std::string& name, ViewControllerFactory factory) {
    controllers_[name] = typedEntry<T, ViewController>(std::move(factory));
}

template <class T>
struct RegisterView {
    explicit RegisterView(const std::string& name) { ClassRegistry::shared().registerViewClass<T>(name); }
};

template <class T>
struct RegisterViewController {
    explicit RegisterViewController(const std::string& name) {
        ClassRegistry::shared().registerViewControllerClass<T>(name);
    }
};

}  // namespace platform
