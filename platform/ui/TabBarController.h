#pragma once
// Screens side by side under a tab bar; the bar's items are the screens' tab
// bar items. Subclasses may override tabBarDidSelectItem and call the base.
#include <vector>

#include "platform/ui/TabBar.h"
#include "platform/ui/ViewController.h"

namespace platform {

class TabBarController;

class TabBarControllerDelegate {
public:
    virtual ~TabBarControllerDelegate() = default;
    virtual bool tabBarControllerShouldSelectViewController(TabBarController&, ViewController&) { return true; }
    virtual void tabBarControllerDidSelectViewController(TabBarController&, ViewController&) {}
};

class TabBarController : public ViewController, public TabBarDelegate {
public:
    const char* className() const override { return "TabBarController"; }

    const std::vector<std::shared_ptr<ViewController>>& viewControllers() const { return children_; }
    void setViewControllers(std::vector<std::shared_ptr<ViewController>> vcs, bool animated = false);
    std::size_t selectedIndex() const { return selected_; }
    void setSelectedIndex(std::size_t index);
    std::shared_ptr<ViewController> selectedViewController() const;
    void setSelectedViewController(const std::shared_ptr<ViewController>& vc);
    std::shared_ptr<TabBar> tabBar();
    std::weak_ptr<TabBarControllerDelegate> delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<TabBarControllerDelegate> d) { delegate_ = std::move(d); }

    void tabBarDidSelectItem(TabBar& bar, TabBarItem& item) override;

    void loadView() override;
    void viewWillLayoutSubviews() override;
    std::shared_ptr<ViewController> childViewControllerForVisibleContent() const override { return selectedViewController(); }
    StatusBarStyle preferredStatusBarStyle() const override;
    // A pushed screen that hides the bottom bar shows or hides the tab bar.
    void setNeedsTabBarUpdate();

private:
    void show(std::size_t index);
    void updateTabBarVisibility();
    std::shared_ptr<TabBar> bar_;
    std::size_t selected_ = 0;
    std::weak_ptr<TabBarControllerDelegate> delegate_;
};

using TabBarControllerPtr = std::shared_ptr<TabBarController>;

}  // namespace platform
