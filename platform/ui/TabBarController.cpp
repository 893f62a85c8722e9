/*
 * Shows one of several child screens above a tab bar. The children and the bar's items are kept in
 * the same order, and selected_ is the index of the child on show. A tap reaches
 * tabBarDidSelectItem, which asks the delegate and then goes through setSelectedIndex, the same
 * way that code selects a tab; show puts the chosen view into place. Before the view is loaded,
 * selecting just records the index, and loadView shows it later.
 */
#include "platform/ui/TabBarController.h"

#include <algorithm>

#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBarItem.h"

namespace platform {

std::shared_ptr<TabBar> TabBarController::tabBar() {
    if (!bar_) {
        bar_ = std::make_shared<TabBar>();
        // shared_from_this needs a controller already owned by a shared_ptr, so tabBar() must not
        // be called from a constructor.
        bar_->setDelegate(std::weak_ptr<TabBarDelegate>(std::static_pointer_cast<TabBarController>(shared_from_this())));
    }
    return bar_;
}

void TabBarController::setViewControllers(std::vector<std::shared_ptr<ViewController>> vcs, bool) {
    auto old = selectedViewController();
    // Loops over a copy, because removeFromParentViewController may change children_ on the way.
    for (auto& c : std::vector<std::shared_ptr<ViewController>>(children_)) {
        if (std::find(vcs.begin(), vcs.end(), c) != vcs.end()) continue;
        if (c->isViewLoaded() && c->view()->superview()) c->view()->removeFromSuperview();
        c->willMoveToParentViewController(nullptr);
        c->removeFromParentViewController();
    }
    // Screens that were here before keep their parent and get no notice of a move.
    for (auto& c : vcs)
        if (c->parentViewController().get() != this) {
            addChildViewController(c);
            c->didMoveToParentViewController(this);
        }
    children_ = vcs;
    std::vector<TabBarItemPtr> items;
    for (auto& c : children_) items.push_back(c->tabBarItem());
    tabBar()->setItems(items);
    // The screen on show stays selected at its new place, and if it has gone the first one takes
    // over. With B selected in A, B, C, a new list C, B gives index 1 and a new list A, C gives 0.
    auto it = std::find(children_.begin(), children_.end(), old);
    selected_ = it == children_.end() ? 0 : static_cast<std::size_t>(it - children_.begin());
    if (isViewLoaded()) {
        if (old && old->isViewLoaded() && it == children_.end()) old->view()->removeFromSuperview();
        show(selected_);
    }
}

std::shared_ptr<ViewController> TabBarController::selectedViewController() const {
    return selected_ < children_.size() ? children_[selected_] : nullptr;
}

// A screen that is not one of the children is ignored.
void TabBarController::setSelectedViewController(const std::shared_ptr<ViewController>& vc) {
    auto it = std::find(children_.begin(), children_.end(), vc);
    if (it != children_.end()) setSelectedIndex(static_cast<std::size_t>(it - children_.begin()));
}

void TabBarController::setSelectedIndex(std::size_t index) {
    if (index >= children_.size()) return;
    // The shortcut needs the view to be really in place. If it is not, the same index goes on to
    // show() and is put there.
    if (index == selected_ && isViewLoaded() && children_[index]->isViewLoaded() && children_[index]->view()->superview()) {
        tabBar()->setSelectedItem(children_[index]->tabBarItem());
        return;
    }
    // Read before selected_ changes, since selectedViewController() looks it up by that index.
    auto old = selectedViewController();
    selected_ = index;
    tabBar()->setSelectedItem(children_[index]->tabBarItem());
    if (!isViewLoaded()) return;
    bool visible = view()->window() != nullptr;
    auto now = children_[index];
    if (old && old != now && old->isViewLoaded() && old->view()->superview()) {
        // The old screen is told that it is leaving before its view goes and before the new one
        // comes in. Outside a window neither notice is sent, as nothing was visible.
        if (visible) old->beginAppearanceTransition(false, false);
        old->view()->removeFromSuperview();
        if (visible) old->endAppearanceTransition();
    }
    show(index);
}

void TabBarController::show(std::size_t index) {
    if (index >= children_.size()) return;
    auto vc = children_[index];
    auto v = vc->view();
    // A tab controller that has itself disappeared does not tell its child that it appears.
    bool visible = view()->window() != nullptr && appearState() != AppearState::Disappeared;
    if (v->superview() != view()) {
        if (visible) vc->beginAppearanceTransition(true, false);
        Rect b = view()->bounds();
        bool extends = tabBar()->isTranslucent();
        ViewAnimation::performWithoutAnimation([&] {
            // Under a translucent bar the screen gets the full height. With an opaque one in a
            // view 568 high it gets 568 - 49 = 519.
            v->setFrame({0, 0, b.width(), extends ? b.height() : b.height() - TabBar::Height});
        });
        // Inserted below the bar, so the bar stays on top and can still be tapped.
        view()->insertSubviewBelowSubview(v, tabBar());
        if (visible) vc->endAppearanceTransition();
    }
    updateTabBarVisibility();
}

void TabBarController::tabBarDidSelectItem(TabBar& bar, TabBarItem& item) {
    auto it = std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c->tabBarItem().get() == &item; });
    if (it == children_.end()) return;
    auto vc = *it;
    auto d = delegate_.lock();
    if (d && !d->tabBarControllerShouldSelectViewController(*this, *vc)) {
        // The bar has already marked the tapped item as selected, so a refusal has to put the mark
        // back.
        bar.setSelectedItem(children_[selected_]->tabBarItem());
        return;
    }
    std::size_t index = static_cast<std::size_t>(it - children_.begin());
    if (index == selected_) {
        // A second tap on the shown tab goes back to the root of its stack.
        if (auto nav = std::dynamic_pointer_cast<NavigationController>(vc)) nav->popToRootViewControllerAnimated(true);
    } else {
        setSelectedIndex(index);
    }
    // Also sent for a second tap on the tab already shown.
    if (d) d->tabBarControllerDidSelectViewController(*this, *vc);
}

void TabBarController::loadView() {
    auto v = std::make_shared<View>(Screen::mainScreen().bounds());
    v->setBackgroundColor(Color::white());
    // The bar goes in before show() runs, because show() places the screen's view below it;
    // setView also comes first, because show() uses view().
    v->addSubview(tabBar());
    setView(v);
    show(selected_);
}

void TabBarController::viewWillLayoutSubviews() {
    Rect b = view()->bounds();
    auto bar = tabBar();
    bar->setFrame({0, b.height() - TabBar::Height, b.width(), TabBar::Height});
    view()->bringSubviewToFront(bar);
    if (auto vc = selectedViewController(); vc && vc->isViewLoaded()) {
        // A hidden bar leaves its space to the screen even when it is opaque.
        bool extends = bar->isTranslucent() || bar->isHidden();
        Rect f{0, 0, b.width(), extends ? b.height() : b.height() - TabBar::Height};
        // The frame is set just when it differs, so a layout pass that changes nothing does not
        // touch the child's view.
        if (!(vc->view()->frame() == f)) ViewAnimation::performWithoutAnimation([&] { vc->view()->setFrame(f); });
    }
    updateTabBarVisibility();
}

void TabBarController::setNeedsTabBarUpdate() {
    updateTabBarVisibility();
    // Whether the bar is hidden affects the height of the screen, so the view is laid out again as
    // well.
    if (isViewLoaded()) view()->setNeedsLayout();
}

void TabBarController::updateTabBarVisibility() {
    auto vc = selectedViewController();
    bool hide = false;
    if (auto nav = std::dynamic_pointer_cast<NavigationController>(vc)) {
        // The loop below starts at 1, so the root's own wish to hide the bar does not count. A
        // selected screen that is no NavigationController leaves the bar visible.
        auto stack = nav->viewControllers();
        // Any screen above the root that asks hides the bar, as on the phone.
        for (std::size_t i = 1; i < stack.size(); ++i)
            if (stack[i]->hidesBottomBarWhenPushed()) hide = true;
    }
    tabBar()->setHidden(hide);
}

// The selected screen decides the style; with no children the base class does.
StatusBarStyle TabBarController::preferredStatusBarStyle() const {
    auto vc = selectedViewController();
    return vc ? vc->preferredStatusBarStyle() : ViewController::preferredStatusBarStyle();
}

}  // namespace platform
