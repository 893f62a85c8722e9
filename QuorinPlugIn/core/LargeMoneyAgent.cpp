/*
 * Turns the payment SMS reply into stored fields and a session flag, and lets that flag choose the
 * check screen put on top of the base screen. The opening methods build their screen and leave the
 * pushing to show, which needs the base screen that ShowVC keeps, so ShowVC has to come first.
 */
#include "QuorinPlugIn/core/LargeMoneyAgent.h"

#include "QuorinPlugIn/BankCard/LargeMoneyProvinceChoose.h"
#include "QuorinPlugIn/BankCard/LargeMoneyUpgradeUpgoingSMSViewController.h"
#include "QuorinPlugIn/BankCard/SMSCheckViewController.h"
#include "QuorinPlugIn/core/QuorinReply.h"
#include "QuorinPlugIn/core/Session.h"
#include "QuorinPlugIn/core/VeltoHttpRequest.h"
#include "platform/ui/NavigationController.h"

void LargeMoneyAgent::requestUpgradeSMS() { VeltoHttpRequest::sharedClient()->requestSMS(asDelegate()); }

void LargeMoneyAgent::ProcessSucXML(const QuorinReply& reply) {
    strSMSJRNNO_ = reply.body("SMSJRNNO");
    strSMSPort_ = reply.body("SMS_PORT");
    strSMSAnswerURL_ = reply.body("CAPTCHA_URL");
    Session::Instance()->strSMSUpFlag = reply.body("RELSMSTYP");
    RuvexBaseViewController::ProcessSucXML(reply);
    // "1" opens the upstream check; other texts, the empty one included, open the ordinary one.
    if (Session::Instance()->strSMSUpFlag == "1") EnterUpgoingSMSCheck();
    else EnterSMSCheck();
}

void LargeMoneyAgent::show(const std::shared_ptr<platform::ViewController>& screen) {
    // The base screen may itself be the navigation controller, so that is tried before asking it
    // for its own. With neither, nothing opens.
    if (auto nav = std::dynamic_pointer_cast<platform::NavigationController>(vcBase_)) {
        nav->setNavigationBarHidden(false);
        nav->pushViewControllerAnimated(screen, true);
    } else if (auto own = vcBase_ ? vcBase_->navigationController() : nullptr) {
        own->pushViewControllerAnimated(screen, true);
    }
}

void LargeMoneyAgent::enterLargeMoneyProvinceChoose() {
    auto screen = std::make_shared<LargeMoneyProvinceChoose>();
    screen->setIsFromDialog(isFromDialog_);
    show(screen);
}

void LargeMoneyAgent::EnterSMSCheck() { show(std::make_shared<SMSCheckViewController>()); }

void LargeMoneyAgent::EnterUpgoingSMSCheck() {
    Session::Instance()->strSMSJRNNO = strSMSJRNNO_;
    show(LargeMoneyUpgradeUpgoingSMSViewController::forUpgrade(strSMSJRNNO_, strSMSPort_, strSMSAnswerURL_));
}
