/*
 * Makes views and view controllers from names and answers questions about the classes behind those
 * names. The constructor fills one map for views and one for controllers; later registrations go
 * into the same maps and replace an entry of the same name. Making an object calls the stored
 * factory, testing an object calls the stored type check, and comparing two names lets one entry
 * throw and the other catch. registeredNamesOf combines the last two to find the closest names for
 * an object.
 */
#include "platform/ui/ClassRegistry.h"

#include <algorithm>

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/ProgressView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace platform {

// Built on first use, so registration objects in other source files can call it during static
// initialisation, in whatever order those files are initialised.
ClassRegistry& ClassRegistry::shared() {
    static ClassRegistry registry;
    return registry;
}

// Registers on this object directly. Going through shared() here would re-enter the initialisation
// of the static that is still being built.
ClassRegistry::ClassRegistry() {
    registerViewClass<View>("View");
    registerViewClass<Label>("Label");
    registerViewClass<Button>("Button");
    registerViewClass<ImageView>("ImageView");
    registerViewClass<TextField>("TextField");
    registerViewClass<TextView>("TextView");
    registerViewClass<SearchBar>("SearchBar");
    registerViewClass<ScrollView>("ScrollView");
    registerViewClass<TableView>("TableView");
    registerViewClass<TableViewCell>("TableViewCell");
    // The null layout makes the constructor of CollectionView use a flow layout.
    registerViewClass<CollectionView>("CollectionView", [] { return std::make_shared<CollectionView>(Rect{}, nullptr); });
    registerViewClass<CollectionViewCell>("CollectionViewCell");
    registerViewClass<CollectionReusableView>("CollectionReusableView");
    registerViewClass<Switch>("Switch");
    registerViewClass<Slider>("Slider");
    registerViewClass<SegmentedControl>("SegmentedControl");
    registerViewClass<PageControl>("PageControl");
    registerViewClass<ActivityIndicatorView>("ActivityIndicatorView");
    registerViewClass<ProgressView>("ProgressView");
    registerViewClass<PickerView>("PickerView");
    registerViewClass<Window>("Window");
    registerViewControllerClass<ViewController>("ViewController");
    registerViewControllerClass<NavigationController>("NavigationController");
    registerViewControllerClass<TabBarController>("TabBarController");
}

void ClassRegistry::registerView(const std::string& name, ViewFactory factory) {
    // The three empty functions mark the entry as untyped, so the kind tests below answer false
    // for it, even if it replaced a typed entry.
    views_[name] = Entry<View>{std::move(factory), nullptr, nullptr, nullptr};
}

void ClassRegistry::registerViewController(const std::string& name, ViewControllerFactory factory) {
    controllers_[name] = Entry<ViewController>{std::move(factory), nullptr, nullptr, nullptr};
}

std::shared_ptr<View> ClassRegistry::makeView(const std::string& name) const {
    auto it = views_.find(name);
    // An entry can exist without a factory, when a class that cannot be default-constructed was
    // registered with none, so that case gives null too.
    return it == views_.end() || !it->second.make ? nullptr : it->second.make();
}

std::shared_ptr<ViewController> ClassRegistry::makeViewController(const std::string& name) const {
    auto it = controllers_.find(name);
    return it == controllers_.end() || !it->second.make ? nullptr : it->second.make();
}

std::vector<std::string> ClassRegistry::viewNames() const {
    std::vector<std::string> out;
    for (auto& entry : views_) out.push_back(entry.first);
    return out;
}

std::vector<std::string> ClassRegistry::viewControllerNames() const {
    std::vector<std::string> out;
    for (auto& entry : controllers_) out.push_back(entry.first);
    return out;
}

bool ClassRegistry::isKindOfClass(const View& object, const std::string& name) const {
    auto it = views_.find(name);
    return it != views_.end() && it->second.isInstance && it->second.isInstance(object);
}

bool ClassRegistry::isKindOfClass(const ViewController& object, const std::string& name) const {
    auto it = controllers_.find(name);
    return it != controllers_.end() && it->second.isInstance && it->second.isInstance(object);
}

// Views are searched first, and a view name ends the search even when untyped; a controller of the
// same name is then not reached. catcherOf keeps the same order.
const std::function<void()>* ClassRegistry::raiserOf(const std::string& name) const {
    if (auto v = views_.find(name); v != views_.end()) return v->second.raise ? &v->second.raise : nullptr;
    if (auto c = controllers_.find(name); c != controllers_.end()) return c->second.raise ? &c->second.raise : nullptr;
    return nullptr;
}

const std::function<bool(const std::function<void()>&)>* ClassRegistry::catcherOf(const std::string& name) const {
    if (auto v = views_.find(name); v != views_.end()) return v->second.catches ? &v->second.catches : nullptr;
    if (auto c = controllers_.find(name); c != controllers_.end())
        return c->second.catches ? &c->second.catches : nullptr;
    return nullptr;
}

// For Button against View, a null Button pointer is thrown and the handler for View pointers
// catches it, so the answer is true; the other way round the handler does not match and it is
// false. An untyped or unknown name gives false without a throw.
bool ClassRegistry::isSubclassOfClass(const std::string& name, const std::string& base) const {
    auto raise = raiserOf(name);
    auto catches = catcherOf(base);
    return raise && catches && (*catches)(*raise);
}

std::vector<std::string> ClassRegistry::registeredNamesOf(const ViewController& object) const {
    std::vector<std::string> kinds;
    for (auto& [name, entry] : controllers_)
        if (entry.isInstance && entry.isInstance(object)) kinds.push_back(name);
    // The most derived of them: no other name of the object derives from it
    // without being the same class (two names of one class both stay).
    std::vector<std::string> out;
    // For a plain NavigationController the kinds are NavigationController and ViewController. The
    // second is dropped, because the first derives from it and not the reverse.
    for (auto& name : kinds) {
        bool nearest = std::none_of(kinds.begin(), kinds.end(), [&](const std::string& other) {
            // Without the reverse test, two names of one class would rule each other out and
            // neither would be returned.
            return other != name && isSubclassOfClass(other, name) && !isSubclassOfClass(name, other);
        });
        if (nearest) out.push_back(name);
    }
    return out;
}

}  // namespace platform
