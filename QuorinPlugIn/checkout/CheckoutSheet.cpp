#include "QuorinPlugIn/checkout/CheckoutSheet.h"

#include "platform/ui/Color.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"

namespace {

platform::Rect screenBounds() { return platform::Screen::mainScreen().bounds(); }
double sheetTop() { return screenBounds().height() - CheckoutSheet::kHeightShare * screenBounds().height(); }

}  // namespace

void CheckoutSheet::place(const std::shared_ptr<platform::NavigationController>& nav,
                          const std::shared_ptr<platform::ViewController>& screen,
                          const std::shared_ptr<platform::View>& container,
                          const std::shared_ptr<platform::LayoutConstraint>& height, bool fromRight, double seconds) {
    if (!nav || !screen) return;
    const auto bounds = screenBounds();
    const double w = bounds.width(), h = bounds.height();
    auto view = screen->view();
    view->setFrame({0, 0, w, h});
    view->setBackgroundColor(platform::Color::clear());
    if (container) container->setFrame(fromRight ? platform::Rect{w, sheetTop(), w, h} : platform::Rect{0, h, w, h});
    if (height) height->setConstant(kHeightShare * h);
    nav->view()->addSubview(view);
    nav->addChildViewController(screen);
    if (!container) return;
    std::weak_ptr<platform::View> weak = container;
    const double top = sheetTop();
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
    const double top = sheetTop();
    platform::View::animateWithDurationAnimations(seconds, [weak, bounds, top] {
        if (auto c = weak.lock()) c->setFrame({bounds.width(), top, bounds.width(), kHeightShare * bounds.height()});
    });
}

void CheckoutSheet::dismiss(platform::ViewController& screen) {
    if (screen.isViewLoaded()) screen.view()->removeFromSuperview();
    screen.removeFromParentViewController();
}

std::shared_ptr<platform::ViewController> CheckoutSheet::childAt(const platform::NavigationController& nav, std::size_t i) {
    const auto& children = nav.childViewControllers();
    return i < children.size() ? children[i] : nullptr;
}

std::size_t CheckoutSheet::childCount(const platform::NavigationController& nav) { return nav.childViewControllers().size(); }
