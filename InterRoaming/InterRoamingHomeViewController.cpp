/*
 * Shows a single outlined button once the view has loaded, and a tap on it pushes a fresh
 * translator screen onto the navigation stack. The class registers itself by name during static
 * initialisation, so the screen can be made from that name without its type being known to the
 * caller.
 */
#include "InterRoaming/InterRoamingHomeViewController.h"

#include "InterRoaming/VoiceTranslateViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"

using namespace platform;

namespace {
const RegisterViewController<InterRoamingHomeViewController> registeredRoamingHome(InterRoamingHomeViewController::kClassName);
}

void InterRoamingHomeViewController::viewDidLoad() {
    PelixBaseViewController::viewDidLoad();
    setTitleString("国际漫游");
    voice_ = std::make_shared<Button>(Rect{margin(), 20, contentWidth(), 44});
    voice_->setTitleForState("语音翻译");
    voice_->setTitleColorForState(Color::rgb(2, 163, 254));
    voice_->titleLabel()->setFont(Font::systemFontOfSize(16));
    voice_->setBackgroundColor(Color::white());
    voice_->layer()->setCornerRadius(4);
    voice_->layer()->setBorderWidth(1);
    voice_->layer()->setBorderColor(Color::rgb(2, 163, 254));
    // The screen owns the button and the button keeps the handler, so a strong capture would form
    // a cycle and the screen would never be freed.
    std::weak_ptr<InterRoamingHomeViewController> weak = sharedAs<InterRoamingHomeViewController>();
    voice_->addTargetActionForControlEvents([weak](Control&) { if (auto self = weak.lock()) self->openVoiceTranslate(); },
                                            ControlEventTouchUpInside);
    view()->addSubview(voice_);
}

void InterRoamingHomeViewController::openVoiceTranslate() {
    auto nav = navigationController();
    // Outside a navigation stack a tap does nothing.
    if (!nav) return;
    // The translator lays its talk button out at the foot of the whole screen.
    auto translate = std::make_shared<VoiceTranslateViewController>();
    translate->setHidesBottomBarWhenPushed(true);
    nav->pushViewControllerAnimated(translate, true);
}
