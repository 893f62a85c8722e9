#include "platform/ui/ClassRegistry.h"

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

ClassRegistry& ClassRegistry::shared() {
    static ClassRegistry registry;
    return registry;
}

ClassRegistry::ClassRegistry() {
    auto view = [this](const char* name, ViewFactory f) { views_[name] = std::move(f); };
    view("View", [] { return std::make_shared<View>(); });
    view("Label", [] { return std::make_shared<Label>(); });
    view("Button", [] { return std::make_shared<Button>(); });
    view("ImageView", [] { return std::make_shared<ImageView>(); });
    view("TextField", [] { return std::make_shared<TextField>(); });
    view("TextView", [] { return std::make_shared<TextView>(); });
    view("SearchBar", [] { return std::make_shared<SearchBar>(); });
    view("ScrollView", [] { return std::make_shared<ScrollView>(); });
    view("TableView", [] { return std::make_shared<TableView>(); });
    view("TableViewCell", [] { return std::make_shared<TableViewCell>(); });
    view("CollectionView", [] { return std::make_shared<CollectionView>(Rect{}, nullptr); });
    view("CollectionViewCell", [] { return std::make_shared<CollectionViewCell>(); });
    view("CollectionReusableView", [] { return std::make_shared<CollectionReusableView>(); });
    view("Switch", [] { return std::make_shared<Switch>(); });
    view("Slider", [] { return std::make_shared<Slider>(); });
    view("SegmentedControl", [] { return std::make_shared<SegmentedControl>(); });
    view("PageControl", [] { return std::make_shared<PageControl>(); });
    view("ActivityIndicatorView", [] { return std::make_shared<ActivityIndicatorView>(); });
    view("ProgressView", [] { return std::make_shared<ProgressView>(); });
    view("PickerView", [] { return std::make_shared<PickerView>(); });
    view("Window", [] { return std::make_shared<Window>(); });
    auto screen = [this](const char* name, ViewControllerFactory f) { controllers_[name] = std::move(f); };
    screen("ViewController", [] { return std::make_shared<ViewController>(); });
    screen("NavigationController", [] { return std::make_shared<NavigationController>(); });
    screen("TabBarController", [] { return std::make_shared<TabBarController>(); });
}

void ClassRegistry::registerView(const std::string& name, ViewFactory factory) { views_[name] = std::move(factory); }

void ClassRegistry::registerViewController(const std::string& name, ViewControllerFactory factory) {
    controllers_[name] = std::move(factory);
}

std::shared_ptr<View> ClassRegistry::makeView(const std::string& name) const {
    auto it = views_.find(name);
    return it == views_.end() ? nullptr : it->second();
}

std::shared_ptr<ViewController> ClassRegistry::makeViewController(const std::string& name) const {
    auto it = controllers_.find(name);
    return it == controllers_.end() ? nullptr : it->second();
}

std::vector<std::string> ClassRegistry::viewNames() const {
    std::vector<std::string> out;
    for (auto& [n, _] : views_) out.push_back(n);
    return out;
}

std::vector<std::string> ClassRegistry::viewControllerNames() const {
    std::vector<std::string> out;
    for (auto& [n, _] : controllers_) out.push_back(n);
    return out;
}

}  // namespace platform
