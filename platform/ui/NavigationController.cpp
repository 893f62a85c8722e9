/*
 * Keeps a stack of screens in children_, last on top, and shows the top one in a container view
 * beneath the navigation bar. Push, pop and replace follow one path: ensureStack adopts a waiting
 * root, children_ changes, updateBar copies the stack's items to the bar, and transition swaps the
 * views and sends the appearance, parent and delegate calls. While an animated transition runs,
 * transitioning_ holds back placeTop, which otherwise sets the top screen's frame and scroll
 * insets. The bar's back button and the edge swipe both end in popViewControllerAnimated.
 */
#include "platform/ui/NavigationController.h"

#include <algorithm>

#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBarController.h"

namespace platform {

// Adopts the root on first use rather than at construction, since updateBar reaches
// navigationBar(), whose shared_from_this() needs an owning shared_ptr. pendingRoot_ is emptied
// before the calls below, so a nested call from one of them returns at once.
void NavigationController::ensureStack() {
    if (!pendingRoot_) return;
    auto root = std::move(pendingRoot_);
    pendingRoot_.reset();
    addChildViewController(root);
    root->didMoveToParentViewController(this);
    updateBar();
}

std::vector<std::shared_ptr<ViewController>> NavigationController::viewControllers() {
    ensureStack();
    return children_;
}

std::shared_ptr<ViewController> NavigationController::topViewController() {
    ensureStack();
    return children_.empty() ? nullptr : children_.back();
}

// A screen presented by this controller wins over one presented by its top screen; without either,
// the top screen itself is the answer.
std::shared_ptr<ViewController> NavigationController::visibleViewController() {
    auto top = topViewController();
    if (presentedViewController()) return presentedViewController();
    if (top && top->presentedViewController()) return top->presentedViewController();
    return top;
}

// Without an item of its own, the stack is represented by its root screen, so pushing further
// screens does not change the tab.
std::shared_ptr<TabBarItem> NavigationController::tabBarItem() {
    ensureStack();
    if (!hasOwnTabBarItem() && !children_.empty()) return children_.front()->tabBarItem();
    return ViewController::tabBarItem();
}

// Being const, this does not adopt a waiting root: it returns null until ensureStack has run.
std::shared_ptr<ViewController> NavigationController::childViewControllerForVisibleContent() const {
    return children_.empty() ? nullptr : children_.back();
}

std::shared_ptr<NavigationBar> NavigationController::navigationBar() {
    if (!bar_) {
        bar_ = std::make_shared<NavigationBar>();
        // The controller owns the bar, so a strong pointer in the bar's callback would form a
        // cycle and neither would be freed.
        std::weak_ptr<NavigationController> weak = std::static_pointer_cast<NavigationController>(shared_from_this());
        bar_->onBack = [weak] {
            if (auto nav = weak.lock()) nav->popViewControllerAnimated(true);
        };
    }
    return bar_;
}

std::shared_ptr<ScreenEdgePanGestureRecognizer> NavigationController::interactivePopGestureRecognizer() {
    if (!popGesture_) {
        popGesture_ = std::make_shared<ScreenEdgePanGestureRecognizer>();
        popGesture_->setEdges(RectEdgeLeft);
        popGesture_->addTarget(std::weak_ptr<NavigationController>(std::static_pointer_cast<NavigationController>(
                                   shared_from_this())),
                               &NavigationController::handleEdgePan);
    }
    return popGesture_;
}

// Acts only when the finger lifts; the screen does not follow the swipe. With a view 320 wide, a
// release at x = 110 pops because it is past 106.7, and a shorter swipe pops if its speed is above
// 500. The cast relies on this handler being attached only to a pan recognizer.
void NavigationController::handleEdgePan(GestureRecognizer& g) {
    auto& pan = static_cast<PanGestureRecognizer&>(g);
    if (g.state() != GestureRecognizerState::Ended) return;
    Point t = pan.translationInView(view().get());
    Point v = pan.velocityInView(view().get());
    // A swipe past a third of the width, or a quick one, goes back.
    if ((t.x > view()->bounds().width() / 3 || v.x > 500) && viewControllers().size() > 1) popViewControllerAnimated(true);
}

void NavigationController::loadView() {
    ensureStack();
    auto v = std::make_shared<View>(Screen::mainScreen().bounds());
    v->setBackgroundColor(Color::white());
    container_ = std::make_shared<View>(v->bounds());
    container_->setAutoresizingMask(ViewAutoresizingFlexibleWidth | ViewAutoresizingFlexibleHeight);
    // The container goes in before the bar, so content that extends under the bar is drawn beneath
    // it.
    v->addSubview(container_);
    v->addSubview(navigationBar());
    v->addGestureRecognizer(interactivePopGestureRecognizer());
    setView(v);
    // Has to follow setView, because placeTop returns early while no view is loaded.
    placeTop();
}

// Works out the area a screen gets inside the container. With the status bar shown, the bar's
// lower edge is at 20 + 44 = 64, so in a view 568 high a screen that does not extend to the top
// gets y = 64 and height 504. One that does extend starts at 0 if the bar is translucent or the
// screen also accepts opaque bars. Before the view is loaded, the main screen's bounds stand in
// for it.
Rect NavigationController::contentFrameFor(const ViewController& vc) const {
    Rect b = isViewLoaded() ? const_cast<NavigationController*>(this)->view()->bounds() : Screen::mainScreen().bounds();
    bool statusHidden = Application::sharedApplication().isStatusBarHidden();
    double top = barHidden_ ? 0 : (statusHidden ? 0 : 20) + NavigationBar::Height;
    bool translucent = bar_ ? bar_->isTranslucent() : true;
    double y = 0;
    if (!barHidden_ && !((vc.edgesForExtendedLayout() & RectEdgeTop) && (translucent || vc.extendedLayoutIncludesOpaqueBars())))
        y = top;
    double bottom = b.height();
    if (auto tab = tabBarController()) {
        auto tb = tab->tabBar();
        bool tabShown = !tb->isHidden() && !vc.hidesBottomBarWhenPushed();
        if (tabShown && tb->isTranslucent() && !((vc.edgesForExtendedLayout() & RectEdgeBottom)))
            bottom -= tb->bounds().height();
    }
    return {0, y, b.width(), std::max(0.0, bottom - y)};
}

// Does nothing during a transition, whose views are being moved by transforms; finish clears the
// flag and then calls this to settle the final position.
void NavigationController::placeTop() {
    if (!isViewLoaded() || transitioning_) return;
    auto top = childViewControllerForVisibleContent();
    if (!top) return;
    auto v = top->view();
    if (v->superview() != container_) container_->addSubview(v);
    Rect f = contentFrameFor(*top);
    if (!(v->frame() == f)) ViewAnimation::performWithoutAnimation([&] { v->setFrame(f); });
    // A screen that starts at 0 under a visible bar is inset instead of moved: 64 with the status
    // bar, 44 without. A screen already placed below the bar gets no top inset.
    double topInset = f.y() == 0 && !barHidden_ ? (Application::sharedApplication().isStatusBarHidden() ? 0 : 20) + NavigationBar::Height : 0;
    double bottomInset = 0;
    if (auto tab = tabBarController())
        if (!tab->tabBar()->isHidden() && !top->hidesBottomBarWhenPushed() && f.maxY() >= view()->bounds().height())
            bottomInset = tab->tabBar()->bounds().height();
    top->adjustScrollViewInsets(topInset, bottomInset);
}

void NavigationController::viewWillLayoutSubviews() {
    if (bar_) {
        Rect b = view()->bounds();
        bool statusHidden = Application::sharedApplication().isStatusBarHidden();
        bar_->setFrame({0, statusHidden ? 0.0 : 20.0, b.width(), NavigationBar::Height});
        view()->bringSubviewToFront(bar_);
    }
    placeTop();
}

// Rebuilds the bar's whole item list from children_, so it has to run after each change to the
// stack; otherwise the title and back button would describe the old one.
void NavigationController::updateBar() {
    std::vector<NavigationItemPtr> items;
    for (auto& c : children_) items.push_back(c->navigationItem());
    navigationBar()->setItems(std::move(items));
    if (auto tab = tabBarController()) tab->setNeedsTabBarUpdate();
}

void NavigationController::setNavigationBarHiddenAnimated(bool hidden, bool animated) {
    if (hidden == barHidden_) return;
    barHidden_ = hidden;
    auto bar = navigationBar();
    Rect shown{0, 20, bar->frame().width(), NavigationBar::Height};
    auto apply = [bar, hidden, shown] {
        // The shown frame ends at 20 + 44 = 64, so moving it up by 64 puts its top at -44 and its
        // lower edge at 0, just off the view.
        bar->setFrame(hidden ? shown.offsetBy(0, -(shown.maxY())) : shown);
    };
    if (animated) {
        bar->setHidden(false);
        View::animateWithDurationAnimationsCompletion(0.25, apply, [bar, this, hidden](bool) {
            // If the bar was toggled again during the animation, barHidden_ no longer matches and
            // this older completion leaves the bar alone.
            if (barHidden_ == hidden) bar->setHidden(hidden);
        });
    } else {
        apply();
        bar->setHidden(hidden);
    }
    if (isViewLoaded()) view()->setNeedsLayout();
}

// Ignores null and a screen already in the stack, as children_ must not hold duplicates. The first
// screen has nothing to slide over, so it appears without animation.
void NavigationController::pushViewControllerAnimated(const std::shared_ptr<ViewController>& vc, bool animated) {
    ensureStack();
    if (!vc || std::find(children_.begin(), children_.end(), vc) != children_.end()) return;
    auto from = children_.empty() ? nullptr : children_.back();
    addChildViewController(vc);
    updateBar();
    transition(from, vc, true, animated && from != nullptr);
}

// The root cannot be popped: with fewer than two screens this returns null and changes nothing.
std::shared_ptr<ViewController> NavigationController::popViewControllerAnimated(bool animated) {
    ensureStack();
    if (children_.size() < 2) return nullptr;
    auto from = children_.back();
    auto to = children_[children_.size() - 2];
    popToViewControllerAnimated(to, animated);
    return from;
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popToViewControllerAnimated(
    const std::shared_ptr<ViewController>& vc, bool animated) {
    ensureStack();
    auto it = std::find(children_.begin(), children_.end(), vc);
    if (it == children_.end() || it + 1 == children_.end()) return {};
    // A copy, since removing screens below changes children_. For a stack A, B, C, D popped to B
    // it holds C and D: C is removed outright, while D is the outgoing screen and is handled
    // separately.
    std::vector<std::shared_ptr<ViewController>> popped(it + 1, children_.end());
    auto from = children_.back();
    // Screens between the target and the top leave without ever showing again.
    for (auto& p : popped) {
        if (p == from) continue;
        p->willMoveToParentViewController(nullptr);
        p->removeFromParentViewController();
    }
    from->willMoveToParentViewController(nullptr);
    // Erased by hand instead of through removeFromParentViewController, so that updateBar already
    // sees the shorter stack while the parent link stays in place.
    children_.erase(std::find(children_.begin(), children_.end(), from));
    updateBar();
    // `from` stays linked to us until the transition ends, so it still finds the stack.
    transition(from, vc, false, animated);
    return popped;
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popToRootViewControllerAnimated(bool animated) {
    ensureStack();
    if (children_.empty()) return {};
    return popToViewControllerAnimated(children_.front(), animated);
}

void NavigationController::setViewControllersAnimated(std::vector<std::shared_ptr<ViewController>> vcs, bool animated) {
    ensureStack();
    auto from = children_.empty() ? nullptr : children_.back();
    // Iterates over a copy because the removals change children_.
    for (auto& c : std::vector<std::shared_ptr<ViewController>>(children_)) {
        if (std::find(vcs.begin(), vcs.end(), c) == vcs.end()) {
            if (c == from) continue;
            c->willMoveToParentViewController(nullptr);
            c->removeFromParentViewController();
        }
    }
    bool fromStays = from && std::find(vcs.begin(), vcs.end(), from) != vcs.end();
    if (from && !fromStays) children_.erase(std::find(children_.begin(), children_.end(), from));
    for (auto& c : vcs) {
        if (c->parentViewController().get() != this) addChildViewController(c);
    }
    // Newcomers were adopted in the loop above; this assignment then gives the stack exactly the
    // requested order, including screens that stayed but moved.
    children_ = vcs;
    updateBar();
    auto to = children_.empty() ? nullptr : children_.back();
    // If the same screen stays on top, only the stack beneath it and the bar change, and no views
    // are swapped.
    if (to != from) transition(from, to, true, animated && from != nullptr);
}

// Expects children_ and the bar to be up to date already; it deals with views and notifications.
// `push` selects the direction of the slide and which screen gets the parent calls: the incoming
// one on a push, the outgoing one on a pop. Either screen may be null.
void NavigationController::transition(const std::shared_ptr<ViewController>& from,
                                      const std::shared_ptr<ViewController>& to, bool push, bool animated) {
    // A transition still running finishes at once.
    if (transitioning_ && from && from->isViewLoaded()) from->view()->layer()->removeAllAnimations();
    // When changes follow closely, `from` is usually the screen that was just sliding in, and
    // finishingFrom_ the one sliding out. If the first removal already ran finish, both
    // transitioning_ and finishingFrom_ are cleared and this step is skipped.
    if (transitioning_ && finishingFrom_ && finishingFrom_->isViewLoaded())
        finishingFrom_->view()->layer()->removeAllAnimations();
    auto self = std::static_pointer_cast<NavigationController>(shared_from_this());
    // Taken once and captured by finish, so each beginAppearanceTransition is matched by an end
    // call even if visibility changes during the animation.
    bool visible = isViewLoaded() && view()->window() && appearState() != AppearState::Disappeared;
    if (auto d = delegate_.lock()) if (to) d->navigationControllerWillShowViewControllerAnimated(*this, *to, animated);

    if (push && to) to->setMovingToParent(true);
    if (!push && from) from->setMovingFromParent(true);
    // Shared by the immediate and the animated path. It captures by value, so `self` and both
    // screens stay alive until the animation completes.
    auto finish = [self, from, to, push, animated, visible]() {
        self->transitioning_ = false;
        self->finishingFrom_.reset();
        if (from && from->isViewLoaded() && from->view()->superview() == self->container_) from->view()->removeFromSuperview();
        if (from) ViewAnimation::performWithoutAnimation([&] { from->view()->setTransform({}); });
        if (visible) {
            if (from) from->endAppearanceTransition();
            if (to) to->endAppearanceTransition();
        }
        if (!push && from) {
            // Ends the parent link that popToViewControllerAnimated left in place, before the
            // screen is told that it has no parent.
            from->setParentInternal(nullptr);
            from->didMoveToParentViewController(nullptr);
            from->setMovingFromParent(false);
        }
        if (push && to) {
            to->didMoveToParentViewController(self.get());
            to->setMovingToParent(false);
        }
        self->placeTop();
        if (auto d = self->delegate_.lock()) if (to) d->navigationControllerDidShowViewControllerAnimated(*self, *to, animated);
    };

    if (!isViewLoaded()) {
        // Not on screen yet: only the stack changes.
        if (!push && from) {
            from->setParentInternal(nullptr);
            from->didMoveToParentViewController(nullptr);
            from->setMovingFromParent(false);
        }
        if (push && to) {
            to->didMoveToParentViewController(this);
            to->setMovingToParent(false);
        }
        return;
    }
    // The incoming screen loads first, then the appearance calls go out.
    if (to) to->view();
    if (visible) {
        if (from) from->beginAppearanceTransition(false, animated);
        if (to) to->beginAppearanceTransition(true, animated);
    }
    if (to) {
        auto v = to->view();
        Rect f = contentFrameFor(*to);
        ViewAnimation::performWithoutAnimation([&] { v->setFrame(f); });
        // A pushed screen goes on top and slides over the old one; on a pop the returning screen
        // goes below, so the old one uncovers it as it leaves.
        if (push || !from || !from->isViewLoaded()) container_->addSubview(v);
        else container_->insertSubviewBelowSubview(v, from->view());
    }
    if (!animated || !from || !to) {
        finish();
        return;
    }
    transitioning_ = true;
    finishingFrom_ = from;
    double w = view()->bounds().width();
    auto toView = to->view(), fromView = from->view();
    ViewAnimation::performWithoutAnimation([&] {
        // The lower screen travels only 0.3 of the width. At 320 wide, a push brings the new
        // screen in from 320 while the old one moves to -96; a pop starts the returning screen at
        // -96 and sends the old one to 320.
        toView->setTransform(AffineTransform::translation(push ? w : -w * 0.3, 0));
    });
    View::animateWithDurationDelayOptionsAnimationsCompletion(
        TransitionDuration, 0, AnimationOptionCurveEaseOut,
        [&] {
            toView->setTransform({});
            fromView->setTransform(AffineTransform::translation(push ? -w * 0.3 : w, 0));
        },
        [finish, toView](bool) {
            ViewAnimation::performWithoutAnimation([&] { toView->setTransform({}); });
            finish();
        });
}

StatusBarStyle NavigationController::preferredStatusBarStyle() const {
    auto top = childViewControllerForVisibleContent();
    return top ? top->preferredStatusBarStyle() : ViewController::preferredStatusBarStyle();
}



namespace {
// One set of answers serves all navigation controllers. The static is created on first use, so it
// exists whenever the setter or a query runs.
NavigationController::RotationAnswers& rotationAnswers() {
    static NavigationController::RotationAnswers answers;
    return answers;
}
}  // namespace

// Set once at launch, before any screen asks.
void NavigationController::setRotationAnswers(RotationAnswers answers) { rotationAnswers() = std::move(answers); }

// An answer that was not set is an empty function, and the query then falls back to the
// ViewController default; the two queries below work the same way.
bool NavigationController::shouldAutorotate() const {
    const auto& answer = rotationAnswers().shouldAutorotate;
    return answer ? answer(*this) : ViewController::shouldAutorotate();
}

unsigned NavigationController::supportedInterfaceOrientations() const {
    const auto& answer = rotationAnswers().supportedInterfaceOrientations;
    return answer ? answer(*this) : ViewController::supportedInterfaceOrientations();
}

InterfaceOrientation NavigationController::preferredInterfaceOrientationForPresentation() const {
    const auto& answer = rotationAnswers().preferredInterfaceOrientationForPresentation;
    return answer ? answer(*this) : ViewController::preferredInterfaceOrientationForPresentation();
}

// Reads the current children without adopting a waiting root, unlike topViewController, so it can
// return null where that one would return the root.
std::shared_ptr<ViewController> NavigationController::lastViewController() const {
    const auto& stack = childViewControllers();
    return stack.empty() ? nullptr : stack.back();
}

}  // namespace platform
