/*
 * Adds badge clearing and one usage trace to the tab bar's selection, then lets the base class do
 * the selecting. The tabs stay portrait.
 */
#include "shell/MyTabBarViewController.h"

#include "shell/PXTracer.h"
#include "app/widgets/UIViewBadge.h"
#include "platform/ui/ClassRegistry.h"

using namespace platform;

namespace {
const RegisterViewController<MyTabBarViewController> registeredMyTabBarViewController(
    MyTabBarViewController::kClassName);
}

void MyTabBarViewController::tabBarDidSelectItem(TabBar& bar, TabBarItem& item) {
    const auto& items = bar.items();
    // The item count stands for "not found", since no real position equals it.
    std::size_t index = items.size();
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].get() == &item) index = i;
    // Compared before the base class call, while selectedIndex() can still be the tab being left.
    if (index != selectedIndex()) {
        UIViewBadge::clearBadge(item);
        if (index == 2) PXTracer::clickCaptureRecordWithSubSystemIdSubModuleIdFunctionId("4", "", "");
    }
    TabBarController::tabBarDidSelectItem(bar, item);
}

unsigned MyTabBarViewController::supportedInterfaceOrientations() const { return InterfaceOrientationMaskPortrait; }

bool MyTabBarViewController::shouldAutorotateToInterfaceOrientation(InterfaceOrientation o) const {
    return o == InterfaceOrientation::Portrait;
}
