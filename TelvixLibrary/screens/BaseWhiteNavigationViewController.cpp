/*
 * Paints its screens white each time they appear and, on request, gives the navigation bar the
 * module's title colour with white titles.
 */
#include "TelvixLibrary/screens/BaseWhiteNavigationViewController.h"

#include "TelvixLibrary/TelvixConstants.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"

using namespace platform;

void BaseWhiteNavigationViewController::viewWillAppear(bool animated) {
    TelvixBaseViewController::viewWillAppear(animated);
    // Comes after the base call, so that white wins over any background set there.
    view()->setBackgroundColor(Color::white());
}

void BaseWhiteNavigationViewController::applyDetailNavigationBarStyle() {
    auto nav = navigationController();
    // A screen outside a navigation controller has no bar to style.
    if (!nav) return;
    auto bar = nav->navigationBar();
    bar->setBarTintColor(TelvixConstants::titleColor());
    TextAttributes title;
    title.foregroundColor = Color::white();
    title.font = Font::systemFontOfSize(20);
    bar->setTitleTextAttributes(title);
}

namespace {
const RegisterViewController<BaseWhiteNavigationViewController> registeredBaseWhiteNavigationViewController(
    BaseWhiteNavigationViewController::kClassName);
}
