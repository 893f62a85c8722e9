#include "features/home/ONetComunicationViewController.h"

#include "app/UIColorExtend.h"
#include "app/UserContext.h"
#include "app/shell/RedBadgeManager.h"
#include "app/shell/TabHomeSupport.h"
#include "platform/foundation/Bundle.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Label.h"

using namespace platform;

namespace {
const RegisterViewController<ONetComunicationViewController> registeredONetComunicationViewController(
    ONetComunicationViewController::kClassName);
}

ONetComunicationViewController::ONetComunicationViewController() {
    TabHomeSupport::setTabImages(*this, "coin_ONet_normal", "coin_ONet_pressed");
}

void ONetComunicationViewController::viewDidLoad() {
    PelixBaseViewController::viewDidLoad();
    setTitleString("金币");
    setLeftButtonHiden(true);
    auto header = std::make_shared<View>(Rect{0, 0, double(width()), 100});
    header->setBackgroundColor(UIColorExtend::getColor("0091ea"));
    view()->addSubview(header);
    greeting_ = std::make_shared<Label>(Rect{margin(), 30, contentWidth(), 40});
    greeting_->setTextColor(Color::white());
    greeting_->setFont(Font::boldSystemFontOfSize(18));
    greeting_->setText("您好，" + UserContext::getInstance()->userTelNumber());
    header->addSubview(greeting_);
    earnings_ = std::make_shared<Button>(Rect{margin(), header->frame().maxY() + 15, contentWidth(), 44});
    earnings_->setTag(3);
    earnings_->setTitleForState(localized("title_get_coin_everyday"),
                                ControlStateNormal);
    earnings_->setTitleColorForState(Color::white(), ControlStateNormal);
    earnings_->setBackgroundColor(UIColorExtend::getColor("0091ea"));
    earnings_->layer()->setCornerRadius(4);
    earnings_->addTargetActionForControlEvents(weakSelf<ONetComunicationViewController>(),
                                               &ONetComunicationViewController::openEarnings, ControlEventTouchUpInside);
    view()->addSubview(earnings_);
    // This home signs in to the cloud twice, as it always has.
    TabHomeSupport::startHomeServices(sharedAs<ONetComunicationViewController>(), 2);
}

void ONetComunicationViewController::openEarnings(Control&) {
    auto earnings = ClassRegistry::shared().makeViewController("CoinIncreaseViewController");
    auto nav = navigationController();
    if (!earnings || !nav) return;
    earnings->setHidesBottomBarWhenPushed(true);
    nav->pushViewControllerAnimated(earnings, true);
}

void ONetComunicationViewController::viewWillAppear(bool animated) {
    PelixBaseViewController::viewWillAppear(animated);
    RedBadgeManager::defaultManager()->requestRedBadgeList();
}
