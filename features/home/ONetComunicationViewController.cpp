/*
 * Builds a tab screen with a greeting header over two stacked buttons, each of which opens another
 * screen made by name through the class registry. The layout and the home services are set up in
 * viewDidLoad, while viewWillAppear asks for the red badges and the home's data on each showing.
 * The data request goes out only with a token, and its reply does not change the screen: a failed
 * one is logged and a good one passes without effect. Both openers return quietly when the screen
 * cannot be made or there is no navigation stack.
 */
#include "features/home/ONetComunicationViewController.h"

#include "app/UIColorExtend.h"
#include "app/UserContext.h"
#include "shell/PXTracer.h"
#include "shell/RedBadgeManager.h"
#include "shell/TabHomeSupport.h"
#include "app/transport/PostUtil.h"
#include "messages/reply/PortReply.h"
#include "messages/rewards/QueryYwMainpageInfo.pb.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Value.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Label.h"

using namespace platform;

namespace {
// Runs during static initialisation and registers the class under kClassName, so that it can be
// made from its name, as the openers below do with other screens.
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
    // Each button is placed from the bottom edge of the view above it: the header ends at 100, so
    // this one spans 115 to 159 and the growth button 174 to 218. A change to the header's height
    // moves both.
    earnings_ = std::make_shared<Button>(Rect{margin(), header->frame().maxY() + 15, contentWidth(), 44});
    earnings_->setTag(3);
    earnings_->setTitleForState(localized("title_get_coin_everyday"),
                                ControlStateNormal);
    earnings_->setTitleColorForState(Color::white(), ControlStateNormal);
    earnings_->setBackgroundColor(UIColorExtend::getColor("0091ea"));
    earnings_->layer()->setCornerRadius(4);
    // The target is held weakly, because the screen owns the button and a strong reference back
    // would keep both alive.
    earnings_->addTargetActionForControlEvents(weakSelf<ONetComunicationViewController>(),
                                               &ONetComunicationViewController::openEarnings, ControlEventTouchUpInside);
    view()->addSubview(earnings_);
    growth_ = std::make_shared<Button>(Rect{margin(), earnings_->frame().maxY() + 15, contentWidth(), 44});
    growth_->setTag(4);
    growth_->setTitleForState("成长", ControlStateNormal);
    growth_->setTitleColorForState(Color::white(), ControlStateNormal);
    growth_->setBackgroundColor(UIColorExtend::getColor("0091ea"));
    growth_->layer()->setCornerRadius(4);
    growth_->addTargetActionForControlEvents(weakSelf<ONetComunicationViewController>(),
                                             &ONetComunicationViewController::openGrowth, ControlEventTouchUpInside);
    view()->addSubview(growth_);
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

void ONetComunicationViewController::openGrowth(Control&) {
    // The click is recorded before the checks, so a tap counts even when the screen cannot be
    // opened.
    PXTracer::clickCaptureRecordWithSubSystemIdSubModuleIdFunctionId("7", "8", "");
    auto growth = ClassRegistry::shared().makeViewController("ONetChengzhangBacViewController");
    auto nav = navigationController();
    if (!growth || !nav) return;
    // The game's view is sized to this home less the bars it does not show.
    growth->view()->setFrame(Rect{0, 0, double(width()), double(height() - 113)});
    growth->setHidesBottomBarWhenPushed(true);
    nav->pushViewControllerAnimated(growth, true);
}

void ONetComunicationViewController::viewWillAppear(bool animated) {
    PelixBaseViewController::viewWillAppear(animated);
    // This call is made with or without a token; only the home's data below depends on one.
    RedBadgeManager::defaultManager()->requestRedBadgeList();
    // The home's data is asked again each time it comes into view.
    queryYwMainpageInfo();
}

void ONetComunicationViewController::queryYwMainpageInfo() {
    auto user = UserContext::getInstance();
    if (user->userToken().empty()) return;
    const Bytes request = QueryYwMainpageInfo::builder()
                              .setCellphone(user->userTelNumber())
                              .setAccessToken(user->userToken())
                              .setType("ios")
                              .build()
                              ->data();
    PostUtil::create()->newMsgTypeContentCallBack(kMainpageType, request, [](const Value* reply, const std::string& code) {
        // The block status is tested first, so the reply's content is read only under code "1".
        // The lambda captures nothing of the screen and may run after it is gone.
        const bool given = code == "1" && messages::replySucceeded(reply, messages::TextRule::TextOnly);
        if (!given) Log::system().info("other-network home: its data was not given (block status {})", code);
    });
}
