/*
 * Adapts the inherited game screen to a visible navigation bar. Loading sets the smaller game view
 * and a stored flag once, each appearance dresses the bar and installs a fresh back button, and a
 * tap on that button pops the screen.
 */
#include "PXGrowUp/ONetChengzhangBacViewController.h"

#include "PXGrowUp/MyCocos2dxManager.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"

using namespace platform;

namespace {
// A namespace-scope constant, so the class is registered under its name during static
// initialization.
const RegisterViewController<ONetChengzhangBacViewController> registeredONetChengzhangBacViewController(
    ONetChengzhangBacViewController::kClassName);
}

void ONetChengzhangBacViewController::viewDidLoad() {
    MyChengzhangBacViewController::viewDidLoad();
    // Comes after the base's set-up so that this size is the one that stands. The name means this
    // class's own 64 points here, which hide the base's 49.
    sizeGameView(kBarsHeight);
    MyCocos2dxManager::shareInstance().setUserDefautValueForKey("no", "showMessageButton");
}

void ONetChengzhangBacViewController::viewWillAppear(bool animated) {
    MyChengzhangBacViewController::viewWillAppear(animated);
    if (auto nav = navigationController()) {
        nav->setNavigationBarHidden(false);
        auto bar = nav->navigationBar();
        bar->setHidden(false);
        TextAttributes title;
        title.font = Font::systemFontOfSize(20);
        title.foregroundColor = Color::white();
        bar->setTitleTextAttributes(title);
    }
    Application::sharedApplication().setStatusBarHiddenWithAnimation(false, false);
    setTitle("成长");
    auto back = Button::buttonWithType(ButtonType::Custom);
    back->setFrame(Rect{{0, 0}, {22, 22}});
    back->setContentHorizontalAlignment(ControlContentHorizontalAlignment::Left);
    back->titleLabel()->setFont(Font::systemFontOfSize(16));
    back->setTitleColorForState(Color::white());
    back->setImageForState(Image::named("back.png"));
    back->setAccessibilityIdentifier("back");
    back->setAccessibilityLabel("back");
    // The button gets a weak reference: the controller owns the button through its navigation
    // item, and a strong one back would keep both alive.
    std::weak_ptr<ONetChengzhangBacViewController> self =
        sharedAs<ONetChengzhangBacViewController>();
    back->addTargetActionForControlEvents(self, &ONetChengzhangBacViewController::leftButtonTouch,
                                          ControlEventTouchUpInside);
    navigationItem()->setLeftBarButtonItem(std::make_shared<BarButtonItem>(back));
}

void ONetChengzhangBacViewController::leftButtonTouch(Control&) {
    // Without a navigation controller the tap does nothing.
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}
