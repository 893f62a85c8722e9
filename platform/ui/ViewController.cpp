/*
 * Runs a screen from view loading through appearance calls, containment, presentation and
 * dismissal. The appear_ state ties these together: a begin call opens a transition and an end
 * call closes it, whether a container, a presentation or a window move drives it. Presenting and
 * dismissing open transitions on the screens before moving their views, so the window hooks find a
 * transition under way and stay out. Work on view_ goes through view(), which loads it on demand,
 * or checks it first where loading is not wanted.
 */
#include "platform/ui/ViewController.h"

#include "platform/ui/ScreenAppearance.h"

#include <algorithm>

#include "platform/foundation/Log.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/Window.h"

namespace platform {
namespace {
constexpr double PresentDuration = 0.3;
}

ViewController::ViewController() = default;

// Other owners may keep the view alive longer than its screen, so the view's link back is cleared
// here.
ViewController::~ViewController() {
    if (view_) view_->setViewController(nullptr);
}

// ---- the view ----

std::shared_ptr<View> ViewController::view() {
    // loading_ stops recursion: a loadView override that calls view() gets null back instead of
    // starting a second load.
    if (!view_ && !loading_) {
        loading_ = true;
        loadView();
        // Covers an override of loadView that sets no view.
        if (!view_) setView(std::make_shared<View>(Screen::mainScreen().bounds()));
        loading_ = false;
        // Runs with view_ set and loading_ cleared, so calls to view() inside viewDidLoad return
        // the new view at once.
        viewDidLoad();
    }
    return view_;
}

// Needs the screen to be owned by a shared_ptr already, so it can't be called from a constructor.
// Setting null unloads the screen: the next view() loads again and viewDidLoad runs a second time.
void ViewController::setView(std::shared_ptr<View> view) {
    if (view_) view_->setViewController(nullptr);
    view_ = std::move(view);
    if (view_) view_->setViewController(std::static_pointer_cast<ViewController>(shared_from_this()));
}

void ViewController::loadView() { setView(std::make_shared<View>(Screen::mainScreen().bounds())); }

// Creates the navigation item if there is none, but updates a tab bar item only where one exists;
// tabBarItem() copies title_ when it makes one later.
void ViewController::setTitle(const std::string& t) {
    title_ = t;
    navigationItem()->setTitle(t);
    if (tabBarItem_) tabBarItem_->setTitle(t);
}

std::shared_ptr<NavigationItem> ViewController::navigationItem() {
    if (!navigationItem_) {
        navigationItem_ = std::make_shared<NavigationItem>();
        navigationItem_->setTitle(title_);
    }
    return navigationItem_;
}

std::shared_ptr<TabBarItem> ViewController::tabBarItem() {
    if (!tabBarItem_) {
        tabBarItem_ = std::make_shared<TabBarItem>();
        tabBarItem_->setTitle(title_);
    }
    return tabBarItem_;
}

void ViewController::setTabBarItem(std::shared_ptr<TabBarItem> item) { tabBarItem_ = std::move(item); }

// ---- containment ----

void ViewController::addChildViewController(const std::shared_ptr<ViewController>& child) {
    if (!child || child.get() == this) return;
    // Adding a child again to the same parent keeps its place in children_ and sends no calls.
    if (child->parentViewController().get() == this) return;
    // A screen has one parent at a time. Leaving the old one first means
    // didMoveToParentViewController(nullptr) arrives before the willMove call for the new one.
    child->removeFromParentViewController();
    child->willMoveToParentViewController(this);
    children_.push_back(child);
    child->parent_ = std::static_pointer_cast<ViewController>(shared_from_this());
}

void ViewController::removeFromParentViewController() {
    auto parent = parent_.lock();
    if (!parent) return;
    // The parent's list may hold the last reference, so self keeps this screen alive past the
    // erase.
    auto self = std::static_pointer_cast<ViewController>(shared_from_this());
    std::erase(parent->children_, self);
    parent_.reset();
    didMoveToParentViewController(nullptr);
}

std::shared_ptr<NavigationController> ViewController::navigationController() const {
    // The search starts at the parent, so a navigation controller doesn't find itself, only one
    // that encloses it.
    for (auto p = parent_.lock(); p; p = p->parent_.lock())
        if (auto n = std::dynamic_pointer_cast<NavigationController>(p)) return n;
    // A screen presented inside a navigation stack's screen sees none (as on the phone).
    return nullptr;
}

std::shared_ptr<TabBarController> ViewController::tabBarController() const {
    for (auto p = parent_.lock(); p; p = p->parent_.lock())
        if (auto t = std::dynamic_pointer_cast<TabBarController>(p)) return t;
    return nullptr;
}

// ---- appearance ----

void ViewController::beginAppearanceTransition(bool appearing, bool animated) {
    // Loads the view first, so viewWillAppear overrides and the descendant test below have one.
    view();
    if (appearing) {
        // A repeated begin in the same direction is dropped. A reversal is let through: from
        // Disappearing the screen goes to Appearing and gets viewWillAppear without a
        // viewDidDisappear between.
        if (appear_ == AppearState::Appeared || appear_ == AppearState::Appearing) return;
        appear_ = AppearState::Appearing;
        appearAnimated_ = animated;
        viewWillAppear(animated);
    } else {
        if (appear_ == AppearState::Disappeared || appear_ == AppearState::Disappearing) return;
        appear_ = AppearState::Disappearing;
        appearAnimated_ = animated;
        viewWillDisappear(animated);
    }
    if (!shouldAutomaticallyForwardAppearanceMethods()) return;
    // Works on a copy, because an appearance callback may add or remove children. Children whose
    // view is not loaded or lies outside this view are left out.
    for (auto& c : std::vector<std::shared_ptr<ViewController>>(children_))
        if (c->isViewLoaded() && c->view_->isDescendantOfView(view_.get())) c->beginAppearanceTransition(appearing, animated);
}

void ViewController::endAppearanceTransition() {
    // Reads the flag stored by the begin call, before a callback can open another transition and
    // overwrite it.
    bool animated = appearAnimated_;
    if (appear_ == AppearState::Appearing) {
        appear_ = AppearState::Appeared;
        viewDidAppear(animated);
        // Comes before the forwarding below, so a container is reported ahead of the children it
        // holds.
        notifyScreenAppeared(*this);
    } else if (appear_ == AppearState::Disappearing) {
        appear_ = AppearState::Disappeared;
        viewDidDisappear(animated);
    } else {
        // No transition is open, so an extra end call does nothing, for this screen or its
        // children.
        return;
    }
    if (!shouldAutomaticallyForwardAppearanceMethods()) return;
    // Chosen by state and not by view position: a child whose view has left the tree since the
    // begin call still gets its end call.
    for (auto& c : std::vector<std::shared_ptr<ViewController>>(children_))
        if (c->appear_ == AppearState::Appearing || c->appear_ == AppearState::Disappearing) c->endAppearanceTransition();
}

// Starts a transition only from a settled state. If a container or a presentation has already
// called begin, the state is Appearing or Disappearing and the move changes nothing here.
void ViewController::rootViewWillMoveToWindow(Window* window) {
    if (window && appear_ == AppearState::Disappeared) {
        windowDriven_ = true;
        beginAppearanceTransition(true, false);
    } else if (!window && appear_ == AppearState::Appeared) {
        windowDriven_ = true;
        beginAppearanceTransition(false, false);
    }
}

void ViewController::rootViewDidMoveToWindow(Window*) {
    // Ends only what rootViewWillMoveToWindow began; a transition opened by other code is left for
    // that code to end.
    if (!windowDriven_) return;
    windowDriven_ = false;
    endAppearanceTransition();
}

// Events pass from the screen to its view's superview, or, when there is none, to the presenter.
std::shared_ptr<Responder> ViewController::nextResponder() const {
    if (view_)
        if (auto s = view_->superview()) return s;
    if (auto p = presenting_.lock()) return p;
    return nullptr;
}

// ---- presenting ----

std::shared_ptr<ViewController> ViewController::presentationHost() {
    auto self = std::static_pointer_cast<ViewController>(shared_from_this());
    // The root of this screen's containment, or the nearest one that defines the context.
    std::shared_ptr<ViewController> host = self;
    // With screen C in navigation N in tabs T, the host is T if no flag is set and N if N defines
    // the context. C's own flag is ignored.
    for (auto p = self; p; p = p->parent_.lock()) {
        host = p;
        if (p->definesPresentationContext_ && p != self) break;
    }
    return host;
}

void ViewController::presentViewControllerAnimatedCompletion(const std::shared_ptr<ViewController>& vc, bool animated,
                                                             std::function<void()> completion) {
    if (!vc) return;
    auto host = presentationHost();
    // A host presents one screen at a time. A refused request returns without calling its
    // completion.
    if (host->presented_) {
        Log::system().warn("present: {} is already presenting {}", host->className(), host->presented_->className());
        return;
    }
    auto window = host->isViewLoaded() ? host->view_->window() : nullptr;
    if (!window) window = Application::sharedApplication().keyWindow();
    if (!window) {
        Log::system().warn("present: {} is not in a window", host->className());
        return;
    }
    // The presenter owns the presented screen and the link back is weak, so the two don't keep
    // each other alive.
    host->presented_ = vc;
    vc->presenting_ = host;
    vc->beingPresented_ = true;
    // Under an "over" style the presenter stays visible, so it gets no disappearance calls and
    // keeps its view in the window.
    bool over = vc->presentationStyle_ == ModalPresentationStyle::OverCurrentContext ||
                vc->presentationStyle_ == ModalPresentationStyle::OverFullScreen;
    auto v = vc->view();
    Rect target = window->bounds();
    // The presented view is added to the window itself, so the host's area has to be converted to
    // window coordinates.
    if (vc->presentationStyle_ == ModalPresentationStyle::CurrentContext ||
        vc->presentationStyle_ == ModalPresentationStyle::OverCurrentContext)
        target = host->view_->convertRectToView(host->view_->bounds(), window.get());
    // Both begin calls must come before addSubview below. Otherwise the window hook would find the
    // screen Disappeared and run its own, unanimated transition.
    vc->beginAppearanceTransition(true, animated);
    if (!over) host->beginAppearanceTransition(false, animated);
    bool dissolve = vc->transitionStyle_ == ModalTransitionStyle::CrossDissolve;
    // Sets the starting point without animating it, even inside a caller's animation block. With a
    // target of height 480 at y 0, a sliding view starts at y 480, just below; a dissolving one
    // starts in place at alpha 0.
    ViewAnimation::performWithoutAnimation([&] {
        v->setFrame(dissolve || !animated ? target : target.offsetBy(0, target.height()));
        if (dissolve && animated) v->setAlpha(0);
    });
    window->addSubview(v);
    // Holds both screens by shared pointer until the animation ends. If an unanimated dismissal
    // has finished meanwhile, presented_ no longer matches and the end calls find settled states,
    // so only the completion still has an effect.
    auto done = [vc, host, over, completion]() {
        vc->beingPresented_ = false;
        // Dismissed before its presentation finished moving, or being dismissed: the presenter stays.
        if (!over && host->isViewLoaded() && host->presented_ == vc && !vc->beingDismissed_) host->view_->removeFromSuperview();
        vc->endAppearanceTransition();
        if (!over) host->endAppearanceTransition();
        if (completion) completion();
    };
    if (!animated) {
        done();
        return;
    }
    View::animateWithDurationAnimationsCompletion(PresentDuration, [&] {
        v->setFrame(target);
        v->setAlpha(1);
    }, [done](bool) { done(); });
}

void ViewController::dismissViewControllerAnimatedCompletion(bool animated, std::function<void()> completion) {
    // Called on the presenter: dismiss what it presents. On the presented screen: ask its presenter.
    std::shared_ptr<ViewController> host, vc;
    // What this screen presents goes first: if B was presented by A and itself presents C, calling
    // this on B dismisses C and leaves B. A contained screen with neither link passes the request
    // up to its parent.
    if (presented_) {
        host = std::static_pointer_cast<ViewController>(shared_from_this());
        vc = presented_;
    } else if (auto p = presenting_.lock()) {
        host = p;
        vc = std::static_pointer_cast<ViewController>(shared_from_this());
    } else if (auto parent = parent_.lock()) {
        parent->dismissViewControllerAnimatedCompletion(animated, std::move(completion));
        return;
    } else {
        // Nothing to dismiss, yet the completion still runs, posted to the main run loop instead
        // of called inline.
        if (completion) RunLoop::main().post(completion);
        return;
    }
    // If A presents B and B presents C, dismissing from A first removes C at once, then animates
    // B. This must precede the window lookup below: a full-screen C took B's view out of the
    // window, and this puts it back.
    if (vc->presented_) vc->dismissViewControllerAnimatedCompletion(false);
    auto window = vc->view_ ? vc->view_->window() : nullptr;
    bool over = vc->presentationStyle_ == ModalPresentationStyle::OverCurrentContext ||
                vc->presentationStyle_ == ModalPresentationStyle::OverFullScreen;
    // Also tells a presentation still animating not to remove the presenter's view when it
    // finishes.
    vc->beingDismissed_ = true;
    vc->beginAppearanceTransition(false, animated);
    if (!over) host->beginAppearanceTransition(true, animated);
    if (!over && window && host->view_ && !host->view_->window()) {
        // Back under the presented screen: the presenter's view returns where it was.
        if (window->rootViewController() == host) host->view_->setFrame(window->bounds());
        window->insertSubviewBelowSubview(host->view_, vc->view_);
    }
    // The view leaves while the screen is still Disappearing, so the window hook ignores the move.
    // The links are cut before the end calls, so viewDidDisappear and the completion can already
    // present another screen from this host.
    auto done = [vc, host, over, completion]() {
        vc->beingDismissed_ = false;
        if (vc->view_) vc->view_->removeFromSuperview();
        host->presented_.reset();
        vc->presenting_.reset();
        vc->endAppearanceTransition();
        if (!over) host->endAppearanceTransition();
        if (completion) completion();
    };
    if (!animated || !vc->view_) {
        done();
        return;
    }
    bool dissolve = vc->transitionStyle_ == ModalTransitionStyle::CrossDissolve;
    auto v = vc->view_;
    View::animateWithDurationAnimationsCompletion(PresentDuration, [&] {
        if (dissolve) v->setAlpha(0);
        else v->setFrame(v->frame().offsetBy(0, v->bounds().height()));
    }, [done](bool) { done(); });
}

bool ViewController::isInTransition() const {
    if (beingPresented_ || beingDismissed_) return true;
    if (auto* nav = dynamic_cast<const NavigationController*>(this); nav && nav->isTransitioning()) return true;
    if (presented_ && presented_->isInTransition()) return true;
    // Uses the virtual childViewControllers(), not children_, so containers that override the list
    // are searched too.
    for (const auto& child : childViewControllers())
        if (child && child->isInTransition()) return true;
    return false;
}

bool ViewController::anyInTransition() {
    for (const auto& w : Application::sharedApplication().windows())
        if (!w->isHidden())
            if (auto root = w->rootViewController(); root && root->isInTransition()) return true;
    return false;
}

// ---- status bar, orientation, insets ----

StatusBarStyle ViewController::preferredStatusBarStyle() const { return StatusBarStyle::Default; }

void ViewController::setNeedsStatusBarAppearanceUpdate() {
    auto& app = Application::sharedApplication();
    app.setStatusBarStyle(preferredStatusBarStyle());
    app.setStatusBarHidden(prefersStatusBarHidden());
}

InterfaceOrientation ViewController::interfaceOrientation() const {
    return Application::sharedApplication().statusBarOrientation();
}

void ViewController::adjustScrollViewInsets(double top, double bottom) {
    if (!adjustsInsets_ || !view_) return;
    std::shared_ptr<ScrollView> scroll = std::dynamic_pointer_cast<ScrollView>(view_);
    if (!scroll && !view_->subviews().empty()) scroll = std::dynamic_pointer_cast<ScrollView>(view_->subviews().front());
    if (!scroll) return;
    EdgeInsets in = scroll->contentInset();
    EdgeInsets wanted{top, 0, bottom, 0};
    // Containers may call this repeatedly; unchanged bars return here, before the inset or the
    // scroll position is touched.
    if (wanted == appliedInsets_) return;
    // Adds only the change since last time, so insets the screen set itself survive. With its own
    // 10 and a bar of 64 the top is 74; when the bar shrinks to 44 it becomes 74 + (44 - 64) = 54.
    in.top += top - appliedInsets_.top;
    in.bottom += bottom - appliedInsets_.bottom;
    // Must be read before the inset changes. Content resting at the top (offset 0, inset 0) moves
    // to -64 under a new inset of 64 and stays fully visible; content scrolled to 100 keeps its
    // offset. The 0.5 absorbs rounding.
    bool atTop = scroll->contentOffset().y <= -scroll->contentInset().top + 0.5;
    scroll->setContentInset(in);
    scroll->setScrollIndicatorInsets(in);
    if (atTop) scroll->setContentOffset({scroll->contentOffset().x, -in.top});
    appliedInsets_ = wanted;
}

namespace {
// Built on first use, so an observer can be set during static initialisation in another file.
ScreenAppearedObserver& screenAppearedObserver() {
    static ScreenAppearedObserver observer;
    return observer;
}
}  // namespace

void setScreenAppearedObserver(ScreenAppearedObserver observer) { screenAppearedObserver() = std::move(observer); }

void notifyScreenAppeared(ViewController& screen) {
    if (auto& observer = screenAppearedObserver()) observer(screen);
}

}  // namespace platform
