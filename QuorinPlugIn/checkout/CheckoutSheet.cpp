#include "QuorinPlugIn/checkout/CheckoutSheet.h"

#include <algorithm>
#include <functional>

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Color.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"

namespace {

platform::Rect screenBounds() { return platform::Screen::mainScreen().bounds(); }
double sheetTop() { return screenBounds().height() - CheckoutSheet::kHeightShare * screenBounds().height(); }

bool holdsFirstResponder(const platform::View& v) {
    if (v.isFirstResponder()) return true;
    for (auto& s : v.subviews())
        if (!s->isHidden() && holdsFirstResponder(*s)) return true;
    return false;
}

// The lowest edge of what the container shows (its lower part is blank room).
double contentBottom(const platform::View& container) {
    double bottom = 0;
    for (auto& s : container.subviews())
        if (!s->isHidden() && s->alpha() > 0.01) bottom = std::max(bottom, s->frame().maxY());
    return bottom;
}

// A sheet whose field is being typed into rises until what it shows ends
// above the keyboard (its top kept on the screen).
double riseTop(const platform::View& container, double keyboardTop) {
    const double gap = 8;
    // The keyboard's top where the container's superview has it.
    if (auto parent = container.superview()) keyboardTop -= parent->convertPointToView({0, 0}, nullptr).y;
    return std::max(0.0, std::min(sheetTop(), keyboardTop - contentBottom(container) - gap));
}

double restingTop(const platform::View& container) {
    auto& keyboard = platform::Keyboard::shared();
    if (!keyboard.isVisible() || !holdsFirstResponder(container)) return sheetTop();
    return riseTop(container, keyboard.frame().y());
}

// While it is in place, the sheet follows the keyboard up and back down.
void followTheKeyboard(const void* owner, const std::shared_ptr<platform::View>& container) {
    auto& center = platform::NotificationCenter::defaultCenter();
    std::weak_ptr<platform::View> weak = container;
    center.removeObserversOwnedBy(owner, platform::KeyboardWillShowNotification);
    center.removeObserversOwnedBy(owner, platform::KeyboardWillHideNotification);
    auto moveTo = [weak](double y) {
        auto c = weak.lock();
        // Not yet in place (its rise takes the keyboard in), gone, or slid aside.
        if (!c || !c->superview() || c->frame().x() != 0 || c->frame().y() >= screenBounds().height()) return;
        if (c->frame().y() == y) return;
        platform::View::animateWithDurationAnimations(0.25, [weak, y] {
            if (auto c = weak.lock()) c->setFrame({c->frame().x(), y, c->frame().width(), c->frame().height()});
        });
    };
    center.addObserver(
        platform::KeyboardWillShowNotification,
        [weak, moveTo](const platform::Notification& n) {
            auto c = weak.lock();
            auto end = platform::keyboardFrameEnd(n);
            if (!c || !holdsFirstResponder(*c) || !end) return;
            moveTo(riseTop(*c, end->y()));
        },
        owner);
    center.addObserver(
        platform::KeyboardWillHideNotification, [moveTo](const platform::Notification&) { moveTo(sheetTop()); },
        owner);
}

}  // namespace

void CheckoutSheet::place(const std::shared_ptr<platform::NavigationController>& nav,
                          const std::shared_ptr<platform::ViewController>& screen,
                          const std::shared_ptr<platform::View>& container,
                          const std::shared_ptr<platform::LayoutConstraint>& height, bool fromRight, double seconds) {
    if (!nav || !screen) return;
    const auto bounds = screenBounds();
    const double w = bounds.width(), h = bounds.height();
    auto view = screen->view();
    // Added as a child, the screen tops the navigation stack, which lays its
    // view out below the opaque bar; the sheet's place is measured from the
    // screen's top, so its view covers the whole screen.
    screen->setEdgesForExtendedLayout(platform::RectEdgeAll);
    screen->setExtendedLayoutIncludesOpaqueBars(true);
    view->setFrame({0, 0, w, h});
    view->setBackgroundColor(platform::Color::clear());
    if (container) container->setFrame(fromRight ? platform::Rect{w, sheetTop(), w, h} : platform::Rect{0, h, w, h});
    if (height) height->setConstant(kHeightShare * h);
    if (container) followTheKeyboard(screen.get(), container);
    nav->view()->addSubview(view);
    nav->addChildViewController(screen);
    // Topping the stack, the sheet's item is the bar's top item once a screen
    // pushed over it is popped: its back button would stand under the page's.
    screen->navigationItem()->setHidesBackButton(true);
    if (!container) return;
    std::weak_ptr<platform::View> weak = container;
    // Where the navigation controller lays the screen out, before the rise is measured.
    nav->view()->layoutIfNeeded();
    const double top = restingTop(*container);
    platform::View::animateWithDurationAnimations(seconds, [weak, w, h, top] {
        if (auto c = weak.lock()) c->setFrame({0, top, w, h});
    });
}

void CheckoutSheet::riseFromBottom(const std::shared_ptr<platform::NavigationController>& nav,
                                   const std::shared_ptr<platform::ViewController>& screen,
                                   const std::shared_ptr<platform::View>& container,
                                   const std::shared_ptr<platform::LayoutConstraint>& height, double seconds) {
    place(nav, screen, container, height, false, seconds);
}

void CheckoutSheet::slideInFromRight(const std::shared_ptr<platform::NavigationController>& nav,
                                     const std::shared_ptr<platform::ViewController>& screen,
                                     const std::shared_ptr<platform::View>& container,
                                     const std::shared_ptr<platform::LayoutConstraint>& height, double seconds) {
    place(nav, screen, container, height, true, seconds);
}

void CheckoutSheet::sinkToBottom(const std::shared_ptr<platform::View>& container, double seconds) {
    if (!container) return;
    std::weak_ptr<platform::View> weak = container;
    const auto bounds = screenBounds();
    platform::View::animateWithDurationAnimations(seconds, [weak, bounds] {
        if (auto c = weak.lock()) c->setFrame({0, bounds.height(), bounds.width(), kHeightShare * bounds.height()});
    });
}

void CheckoutSheet::slideOutToRight(const std::shared_ptr<platform::View>& container, double seconds) {
    if (!container) return;
    std::weak_ptr<platform::View> weak = container;
    const auto bounds = screenBounds();
    platform::View::animateWithDurationAnimations(seconds, [weak, bounds] {
        if (auto c = weak.lock())
            c->setFrame({bounds.width(), c->frame().y(), bounds.width(), kHeightShare * bounds.height()});
    });
}

void CheckoutSheet::dismiss(platform::ViewController& screen) {
    auto& center = platform::NotificationCenter::defaultCenter();
    center.removeObserversOwnedBy(&screen, platform::KeyboardWillShowNotification);
    center.removeObserversOwnedBy(&screen, platform::KeyboardWillHideNotification);
    if (screen.isViewLoaded()) screen.view()->removeFromSuperview();
    coverBeneath(screen);
    screen.removeFromParentViewController();
}

void CheckoutSheet::coverBeneath(platform::ViewController& screen) {
    // A screen pushed over the sheet covered the sheet, not the page beneath
    // it: with the sheet gone that page would stand as never covered, its bar
    // hidden or taken by the pushed screen, and get no word when it is the top
    // again, so its back button never came back.
    auto nav = screen.navigationController();
    if (!nav) return;
    const auto& stack = nav->childViewControllers();
    auto at = std::find_if(stack.begin(), stack.end(), [&](const auto& c) { return c.get() == &screen; });
    if (at == stack.end() || at == stack.begin() || at + 1 == stack.end()) return;
    auto beneath = *(at - 1);
    if (beneath->appearState() != platform::AppearState::Appeared) return;
    beneath->beginAppearanceTransition(false, false);
    beneath->endAppearanceTransition();
}

std::shared_ptr<platform::ViewController> CheckoutSheet::childAt(const platform::NavigationController& nav, std::size_t i) {
    const auto& children = nav.childViewControllers();
    return i < children.size() ? children[i] : nullptr;
}

std::size_t CheckoutSheet::childCount(const platform::NavigationController& nav) { return nav.childViewControllers().size(); }
