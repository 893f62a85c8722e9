#pragma once
// A stack of screens under a navigation bar: push, pop, pop to a screen or the
// root, with the appearance calls in the phone's order, the swipe-back
// gesture from the left edge, and a delegate.
#include <functional>
#include <vector>

#include "platform/ui/NavigationBar.h"
#include "platform/ui/ScreenEdgePanGestureRecognizer.h"
#include "platform/ui/ViewController.h"

namespace platform {

class NavigationController;

class NavigationControllerDelegate {
public:
    virtual ~NavigationControllerDelegate() = default;
    virtual void navigationControllerWillShowViewControllerAnimated(NavigationController&, ViewController&, bool) {}
    virtual void navigationControllerDidShowViewControllerAnimated(NavigationController&, ViewController&, bool) {}
};

class NavigationController : public ViewController {
public:
    NavigationController() = default;
    // The root joins the stack when the controller is first used.
    explicit NavigationController(std::shared_ptr<ViewController> root) : pendingRoot_(std::move(root)) {}
    const char* className() const override { return "NavigationController"; }
    static constexpr double TransitionDuration = 0.35;

    std::vector<std::shared_ptr<ViewController>> viewControllers();
    const std::vector<std::shared_ptr<ViewController>>& childViewControllers() const override {
        const_cast<NavigationController*>(this)->ensureStack();
        return children_;
    }
    void setViewControllersAnimated(std::vector<std::shared_ptr<ViewController>> vcs, bool animated);
    std::shared_ptr<ViewController> topViewController();
    std::shared_ptr<ViewController> visibleViewController();

    void pushViewControllerAnimated(const std::shared_ptr<ViewController>& vc, bool animated);
    std::shared_ptr<ViewController> popViewControllerAnimated(bool animated);
    std::vector<std::shared_ptr<ViewController>> popToViewControllerAnimated(const std::shared_ptr<ViewController>& vc,
                                                                             bool animated);
    std::vector<std::shared_ptr<ViewController>> popToRootViewControllerAnimated(bool animated);

    std::shared_ptr<NavigationBar> navigationBar();
    bool isNavigationBarHidden() const { return barHidden_; }
    void setNavigationBarHidden(bool h) { setNavigationBarHiddenAnimated(h, false); }
    void setNavigationBarHiddenAnimated(bool hidden, bool animated);
    std::shared_ptr<ScreenEdgePanGestureRecognizer> interactivePopGestureRecognizer();

    std::weak_ptr<NavigationControllerDelegate> delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<NavigationControllerDelegate> d) { delegate_ = std::move(d); }

    // Unless one was set for the stack, the tab shows the root screen's item.
    std::shared_ptr<TabBarItem> tabBarItem() override;
    void loadView() override;
    void viewWillLayoutSubviews() override;
    std::shared_ptr<ViewController> childViewControllerForVisibleContent() const override;
    bool shouldAutomaticallyForwardAppearanceMethods() const override { return true; }
    StatusBarStyle preferredStatusBarStyle() const override;

    // Rotation answers a process may lay over every navigation controller
    // class that does not give its own; an empty one keeps the default answer.
    struct RotationAnswers {
        std::function<bool(const NavigationController&)> shouldAutorotate;
        std::function<unsigned(const NavigationController&)> supportedInterfaceOrientations;
        std::function<InterfaceOrientation(const NavigationController&)> preferredInterfaceOrientationForPresentation;
    };
    static void setRotationAnswers(RotationAnswers answers);
    bool shouldAutorotate() const override;
    unsigned supportedInterfaceOrientations() const override;
    InterfaceOrientation preferredInterfaceOrientationForPresentation() const override;
    // The last screen of the stack, without building the stack's views.
    std::shared_ptr<ViewController> lastViewController() const;

    // Where the top screen's view goes (extended layout and the bars decide).
    Rect contentFrameFor(const ViewController& vc) const;
    bool isTransitioning() const { return transitioning_; }

private:
    void ensureStack();
    void transition(const std::shared_ptr<ViewController>& from, const std::shared_ptr<ViewController>& to, bool push,
                    bool animated);
    void placeTop();
    void updateBar();
    void handleEdgePan(GestureRecognizer& g);

    std::shared_ptr<ViewController> pendingRoot_;
    std::shared_ptr<NavigationBar> bar_;
    std::shared_ptr<View> container_;
    std::shared_ptr<ScreenEdgePanGestureRecognizer> popGesture_;
    std::weak_ptr<NavigationControllerDelegate> delegate_;
    bool barHidden_ = false;
    bool transitioning_ = false;
    std::shared_ptr<ViewController> finishingFrom_;
};

using NavigationControllerPtr = std::shared_ptr<NavigationController>;

}  // namespace platform
