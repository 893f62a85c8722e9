#pragma once
// The checkout's sheets are child screens of the plug-in's navigation
// controller whose views lie on its view (never pushed): a container 0.66 of
// the screen high with its top at 0.34 of it, rising from the bottom edge
// (the checkout page) or sliding in from the right edge (the side sheets).
#include <memory>

namespace platform {
class LayoutConstraint;
class NavigationController;
class View;
class ViewController;
}  // namespace platform

class CheckoutSheet {
public:
    static constexpr double kHeightShare = 0.66;

    // The screen's view over the whole screen on the navigation controller's
    // view, the screen a child of it, the container sliding to its place
    // from below or from the right edge.
    static void riseFromBottom(const std::shared_ptr<platform::NavigationController>& nav,
                               const std::shared_ptr<platform::ViewController>& screen,
                               const std::shared_ptr<platform::View>& container,
                               const std::shared_ptr<platform::LayoutConstraint>& height, double seconds);
    static void slideInFromRight(const std::shared_ptr<platform::NavigationController>& nav,
                                 const std::shared_ptr<platform::ViewController>& screen,
                                 const std::shared_ptr<platform::View>& container,
                                 const std::shared_ptr<platform::LayoutConstraint>& height, double seconds);
    // The container leaves by the bottom or the right edge.
    static void sinkToBottom(const std::shared_ptr<platform::View>& container, double seconds);
    static void slideOutToRight(const std::shared_ptr<platform::View>& container, double seconds);
    // The view off its superview, the screen off its parent.
    static void dismiss(platform::ViewController& screen);
    // Every child of the navigation controller of that class dismissed.
    template <class T>
    static void dismissAll(const std::shared_ptr<platform::NavigationController>& nav);

private:
    static void place(const std::shared_ptr<platform::NavigationController>& nav,
                      const std::shared_ptr<platform::ViewController>& screen,
                      const std::shared_ptr<platform::View>& container,
                      const std::shared_ptr<platform::LayoutConstraint>& height, bool fromRight, double seconds);
    static void coverBeneath(platform::ViewController& screen);
    static std::shared_ptr<platform::ViewController> childAt(const platform::NavigationController& nav, std::size_t i);
    static std::size_t childCount(const platform::NavigationController& nav);
};

template <class T>
void CheckoutSheet::dismissAll(const std::shared_ptr<platform::NavigationController>& nav) {
    if (!nav) return;
    for (std::size_t i = childCount(*nav); i-- > 0;)
        if (auto child = childAt(*nav, i); child && dynamic_cast<T*>(child.get())) dismiss(*child);
}
