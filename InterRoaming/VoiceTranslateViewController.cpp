/*
 * Dresses the base translation screen in the application's navigation bar style once it has
 * loaded, and pops the screen when the back button is tapped.
 */
#include "InterRoaming/VoiceTranslateViewController.h"

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"

using namespace platform;

namespace {
const RegisterViewController<VoiceTranslateViewController> registered(VoiceTranslateViewController::kClassName);
}

void VoiceTranslateViewController::viewDidLoad() {
    // Must come first: the right button tinted at the end of initNavigationBarItems is not made
    // here, so it has to exist by then.
    VMFrameTransformViewController::viewDidLoad();
    initNavigationBarItems();
}

void VoiceTranslateViewController::initNavigationBarItems() {
    if (auto nav = navigationController()) {
        // Starts from the bar's current attributes, so those other than colour and font are kept.
        TextAttributes title = nav->navigationBar()->titleTextAttributes();
        title.foregroundColor = Color::white();
        title.font = Font::systemFontOfSize(20);
        nav->navigationBar()->setTitleTextAttributes(title);
    }
    auto back = std::make_shared<Button>(Rect{0, 0, 22, 22});
    back->setContentHorizontalAlignment(ControlContentHorizontalAlignment::Left);
    back->setImageForState(Image::named("back"));
    // The opposite insets move the image 10 points right and leave the content width at 22 - 10 +
    // 10 = 22.
    back->setContentEdgeInsets({0, 10, 0, -10});
    std::weak_ptr<VoiceTranslateViewController> weak = sharedAs<VoiceTranslateViewController>();
    back->addTargetActionForControlEvents([weak](Control&) { if (auto self = weak.lock()) self->leftButtonTouch(); },
                                          ControlEventTouchUpInside);
    navigationItem()->setLeftBarButtonItem(std::make_shared<BarButtonItem>(back));
    if (auto right = navigationItem()->rightBarButtonItem()) right->setTintColor(Color::white());
}

void VoiceTranslateViewController::leftButtonTouch() {
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}
