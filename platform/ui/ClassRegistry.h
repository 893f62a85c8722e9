#pragma once
// Views and screens by class name, since C++ has no run-time class lookup:
// interface files and screen routing make objects from the names they hold.
// Every class of this layer is registered; the system's classes register
// themselves with a RegisterView / RegisterViewController object.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class View;
class ViewController;

class ClassRegistry {
public:
    using ViewFactory = std::function<std::shared_ptr<View>()>;
    using ViewControllerFactory = std::function<std::shared_ptr<ViewController>()>;

    static ClassRegistry& shared();

    void registerView(const std::string& name, ViewFactory factory);
    void registerViewController(const std::string& name, ViewControllerFactory factory);
    bool hasView(const std::string& name) const { return views_.count(name) > 0; }
    bool hasViewController(const std::string& name) const { return controllers_.count(name) > 0; }
    // Nothing for a name nobody registered.
    std::shared_ptr<View> makeView(const std::string& name) const;
    std::shared_ptr<ViewController> makeViewController(const std::string& name) const;
    std::vector<std::string> viewNames() const;
    std::vector<std::string> viewControllerNames() const;

private:
    ClassRegistry();
    std::map<std::string, ViewFactory> views_;
    std::map<std::string, ViewControllerFactory> controllers_;
};

template <class T>
struct RegisterView {
    explicit RegisterView(const std::string& name) {
        ClassRegistry::shared().registerView(name, [] { return std::make_shared<T>(); });
    }
};

template <class T>
struct RegisterViewController {
    explicit RegisterViewController(const std::string& name) {
        ClassRegistry::shared().registerViewController(name, [] { return std::make_shared<T>(); });
    }
};

}  // namespace platform
