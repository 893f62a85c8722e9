#pragma once
// A screen: its view loaded on first use, the appearance calls, child screens
// with appearance forwarding, presenting and dismissing, the status bar,
// orientations and the extended-layout flags.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Device.h"
#include "platform/ui/Responder.h"
#include "platform/ui/View.h"

namespace platform {

class NavigationController;
class NavigationItem;
class TabBarController;
class TabBarItem;
class Window;
enum class StatusBarStyle;

enum class ModalPresentationStyle { FullScreen, PageSheet, FormSheet, CurrentContext, OverFullScreen,
                                    OverCurrentContext, None };
enum class ModalTransitionStyle { CoverVertical, FlipHorizontal, CrossDissolve, PartialCurl };
enum class AppearState { Disappeared, Appearing, Appeared, Disappearing };

class ViewController : public Responder {
public:
    ViewController();
    ~ViewController() override;
    virtual const char* className() const { return "ViewController"; }

    // ---- the view ----
    std::shared_ptr<View> view();
    bool isViewLoaded() const { return view_ != nullptr; }
    void setView(std::shared_ptr<View> view);
    virtual void loadView();
    virtual void viewDidLoad() {}
    virtual void viewWillAppear(bool /*animated*/) {}
    virtual void viewDidAppear(bool /*animated*/) {}
    virtual void viewWillDisappear(bool /*animated*/) {}
    virtual void viewDidDisappear(bool /*animated*/) {}
    virtual void viewWillLayoutSubviews() {}
    virtual void viewDidLayoutSubviews() {}
    virtual void didReceiveMemoryWarning() {}

    const std::string& title() const { return title_; }
    virtual void setTitle(const std::string& t);
    std::shared_ptr<NavigationItem> navigationItem();
    virtual std::shared_ptr<TabBarItem> tabBarItem();
    void setTabBarItem(std::shared_ptr<TabBarItem> item);
    bool hasOwnTabBarItem() const { return tabBarItem_ != nullptr; }

    // ---- containment ----
    std::shared_ptr<ViewController> parentViewController() const { return parent_.lock(); }
    virtual const std::vector<std::shared_ptr<ViewController>>& childViewControllers() const { return children_; }
    void addChildViewController(const std::shared_ptr<ViewController>& child);
    void removeFromParentViewController();
    virtual void willMoveToParentViewController(ViewController*) {}
    virtual void didMoveToParentViewController(ViewController*) {}
    std::shared_ptr<NavigationController> navigationController() const;
    std::shared_ptr<TabBarController> tabBarController() const;
    // The child whose screen shows (a navigation stack's top, the selected tab).
    virtual std::shared_ptr<ViewController> childViewControllerForVisibleContent() const { return nullptr; }

    // ---- presenting ----
    void presentViewControllerAnimatedCompletion(const std::shared_ptr<ViewController>& vc, bool animated,
                                                 std::function<void()> completion = {});
    void dismissViewControllerAnimatedCompletion(bool animated, std::function<void()> completion = {});
    std::shared_ptr<ViewController> presentedViewController() const { return presented_; }
    std::shared_ptr<ViewController> presentingViewController() const { return presenting_.lock(); }
    ModalPresentationStyle modalPresentationStyle() const { return presentationStyle_; }
    void setModalPresentationStyle(ModalPresentationStyle s) { presentationStyle_ = s; }
    ModalTransitionStyle modalTransitionStyle() const { return transitionStyle_; }
    void setModalTransitionStyle(ModalTransitionStyle s) { transitionStyle_ = s; }
    bool definesPresentationContext() const { return definesPresentationContext_; }
    void setDefinesPresentationContext(bool v) { definesPresentationContext_ = v; }
    bool isBeingPresented() const { return beingPresented_; }
    bool isBeingDismissed() const { return beingDismissed_; }
    bool isMovingToParentViewController() const { return movingTo_; }
    bool isMovingFromParentViewController() const { return movingFrom_; }
    // A push, pop, presentation or dismissal is still moving this screen, a
    // screen it holds or one it presents: what shows lies between two screens.
    bool isInTransition() const;
    // The same for the screens of every visible window.
    static bool anyInTransition();

    // ---- status bar and orientation ----
    virtual StatusBarStyle preferredStatusBarStyle() const;
    virtual bool prefersStatusBarHidden() const { return false; }
    void setNeedsStatusBarAppearanceUpdate();
    bool modalPresentationCapturesStatusBarAppearance() const { return capturesStatusBar_; }
    void setModalPresentationCapturesStatusBarAppearance(bool v) { capturesStatusBar_ = v; }
    virtual bool shouldAutorotate() const { return true; }
    virtual unsigned supportedInterfaceOrientations() const { return InterfaceOrientationMaskAllButUpsideDown; }
    virtual bool shouldAutorotateToInterfaceOrientation(InterfaceOrientation o) const {
        return o == InterfaceOrientation::Portrait;
    }
    virtual InterfaceOrientation preferredInterfaceOrientationForPresentation() const {
        return InterfaceOrientation::Portrait;
    }
    InterfaceOrientation interfaceOrientation() const;

    // ---- layout under the bars ----
    unsigned edgesForExtendedLayout() const { return edges_; }
    void setEdgesForExtendedLayout(unsigned e) { edges_ = e; }
    bool extendedLayoutIncludesOpaqueBars() const { return includesOpaqueBars_; }
    void setExtendedLayoutIncludesOpaqueBars(bool v) { includesOpaqueBars_ = v; }
    bool automaticallyAdjustsScrollViewInsets() const { return adjustsInsets_; }
    void setAutomaticallyAdjustsScrollViewInsets(bool v) { adjustsInsets_ = v; }
    bool hidesBottomBarWhenPushed() const { return hidesBottomBar_; }
    void setHidesBottomBarWhenPushed(bool v) { hidesBottomBar_ = v; }
    // Gives the first scroll view of the screen the top and bottom insets of
    // the bars it lies under (containers call this after placing the view).
    void adjustScrollViewInsets(double top, double bottom);

    // ---- appearance ----
    AppearState appearState() const { return appear_; }
    void beginAppearanceTransition(bool appearing, bool animated);
    void endAppearanceTransition();
    virtual bool shouldAutomaticallyForwardAppearanceMethods() const { return true; }
    // From the root view's moves into and out of a window.
    void rootViewWillMoveToWindow(Window* window);
    void rootViewDidMoveToWindow(Window* window);

    std::shared_ptr<Responder> nextResponder() const override;
    // For containers: the parent link without the child-list bookkeeping.
    void setParentInternal(const std::shared_ptr<ViewController>& parent) { parent_ = parent; }
    // For containers: set while the screen is being added to or removed from
    // them, so its appearance calls can tell a pop from being covered.
    void setMovingToParent(bool v) { movingTo_ = v; }
    void setMovingFromParent(bool v) { movingFrom_ = v; }

protected:
    std::vector<std::shared_ptr<ViewController>> children_;

private:
    void finishPresentation(const std::shared_ptr<ViewController>& host, std::function<void()> completion);
    std::shared_ptr<ViewController> presentationHost();

    std::shared_ptr<View> view_;
    bool loading_ = false;
    std::string title_;
    std::shared_ptr<NavigationItem> navigationItem_;
    std::shared_ptr<TabBarItem> tabBarItem_;
    std::weak_ptr<ViewController> parent_;
    std::shared_ptr<ViewController> presented_;
    std::weak_ptr<ViewController> presenting_;
    ModalPresentationStyle presentationStyle_ = ModalPresentationStyle::FullScreen;
    ModalTransitionStyle transitionStyle_ = ModalTransitionStyle::CoverVertical;
    bool definesPresentationContext_ = false;
    bool beingPresented_ = false, beingDismissed_ = false;
    bool movingTo_ = false, movingFrom_ = false;
    bool capturesStatusBar_ = false;
    unsigned edges_ = RectEdgeAll;
    bool includesOpaqueBars_ = false;
    bool adjustsInsets_ = true;
    bool hidesBottomBar_ = false;
    AppearState appear_ = AppearState::Disappeared;
    bool appearAnimated_ = false;
    bool windowDriven_ = false;
    EdgeInsets appliedInsets_;
};

using ViewControllerPtr = std::shared_ptr<ViewController>;

}  // namespace platform
