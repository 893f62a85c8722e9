/*
 * Styles the navigation bar once its view has loaded and limits the stack to portrait. The bar's
 * background, tint and bar tint all come from kBarColour, so a new colour needs a change in one
 * place only.
 */
#include "shell/MyNavigationController.h"

#include "app/UIColorExtend.h"
#include "app/UIImageBt.h"
#include "app/UserContext.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Screen.h"

using namespace platform;

namespace {
const RegisterViewController<MyNavigationController> registeredMyNavigationController(
    MyNavigationController::kClassName);
}

void MyNavigationController::viewDidLoad() {
    NavigationController::viewDidLoad();
    const double width = Screen::mainScreen().bounds().width();
    const Color blue = UIColorExtend::getColor(kBarColour);
    auto bar = navigationBar();
    bar->setBackgroundImageForBarMetrics(UserContext::buttonImageFromColorFrame(blue, {0, 0, width, 64}));
    bar->setTintColor(blue);
    bar->setBarTintColor(blue);
    // A clear picture takes the place of the bar's own shadow line.
    bar->setShadowImage(UIImageBt::imageWithColorRect(Color::clear(), {0, 0, width, 3}));
    // The gesture asks this controller as its delegate; the weak pointer keeps the two from owning
    // each other.
    if (auto pop = interactivePopGestureRecognizer())
        pop->setDelegate(std::weak_ptr<GestureRecognizerDelegate>(sharedAs<MyNavigationController>()));
}

unsigned MyNavigationController::supportedInterfaceOrientations() const { return InterfaceOrientationMaskPortrait; }

bool MyNavigationController::shouldAutorotateToInterfaceOrientation(InterfaceOrientation o) const {
    return o == InterfaceOrientation::Portrait;
}
