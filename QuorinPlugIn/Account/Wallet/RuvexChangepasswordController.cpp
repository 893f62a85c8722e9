#include "QuorinPlugIn/Account/Wallet/RuvexChangepasswordController.h"

#include "QuorinPlugIn/Account/Wallet/RuvexEnvelopeModel.h"
#include "QuorinPlugIn/Account/Wallet/RuvexRechargeOrCashViewController.h"
#include "QuorinPlugIn/Account/Wallet/RuvexResetpasswordController.h"
#include "QuorinPlugIn/Account/Wallet/RuvexVesquinSession.h"
#include "QuorinPlugIn/Account/Wallet/RuvexVesquinManagement.h"
#include "QuorinPlugIn/BankCard/SMSCheckViewController.h"
#include "QuorinPlugIn/base/WeakAction.h"
#include "QuorinPlugIn/core/Session.h"
#include "QuorinPlugIn/core/VeltoHttpRequest.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/NavigationController.h"

namespace {

const char* barTitle(std::int64_t mode) {
    if (mode == 1) return "设置支付密码";
    if (mode == 2) return "设置新密码";
    return "校验密码";
}

}  // namespace

void RuvexChangepasswordController::viewDidLoad() {
    RuvexBaseViewController::viewDidLoad();
    CreatePayNavWithTitle(barTitle(intoPerfect_));
    auto me = std::static_pointer_cast<RuvexChangepasswordController>(self());
    panel_.build(*view(), intoPerfect_ == 1 ? "请输入支付密码" : "请输入支付密码，以校验身份", 168,
                 std::weak_ptr<platform::TextFieldDelegate>(me),
                 weakControlAction(me.get(), &RuvexChangepasswordController::step));
}

void RuvexChangepasswordController::viewDidAppear(bool animated) {
    RuvexBaseViewController::viewDidAppear(animated);
    panel_.focus();
}

void RuvexChangepasswordController::touchesBeganWithEvent(const platform::TouchSet&, const platform::Event&) {
    panel_.unfocus();
}

bool RuvexChangepasswordController::textFieldShouldChangeCharactersInRangeReplacementString(platform::TextField& field,
                                                                                           platform::Range range,
                                                                                           const std::string&) {
    panel_.keyAnnounced(field, range);
    return true;
}

void RuvexChangepasswordController::step(platform::Control&) {
    const std::string password = panel_.entry();
    if (password.size() != 6) {
        ShowMessageBox(kNotSix);
        return;
    }
    if (intoPerfect_ == 1) {
        RuvexVesquinSession::Instance()->setPayWay(password);
        Session::Instance()->strPayPW = password;
        auto check = std::make_shared<SMSCheckViewController>();
        check->setIntoPerfect(1);
        if (auto nav = navigationController()) nav->pushViewControllerAnimated(check, true);
        return;
    }
    const auto& envelope = RuvexVesquinSession::Instance()->modelEnvelope();
    VeltoHttpRequest::sharedClient()->checkPayPWMobileNoDelegate(password, envelope ? envelope->mobilePhone : "",
                                                                 asDelegate());
    setRequest(kRequestCheck);
}

void RuvexChangepasswordController::ProcessSucXML(const QuorinReply&) {
    if (request() != kRequestCheck) return;
    const std::string password = panel_.entry();
    RuvexVesquinSession::Instance()->setPayWay(password);
    Session::Instance()->strPayPW = password;
    auto nav = navigationController();
    const bool hasCards = !Session::Instance()->maBankListBound.empty();
    if (intoPerfect_ == 2) {
        panel_.unfocus();
        if (nav) nav->pushViewControllerAnimated(std::make_shared<RuvexResetpasswordController>(), true);
    } else if (intoPerfect_ == 4 && !hasCards) {
        noCardAlert_ = std::make_shared<platform::AlertView>("提示", kNoCardToWithdrawTo, self(), "取消",
                                                             std::vector<std::string>{"确定"});
        noCardAlert_->show();
    } else if (intoPerfect_ == 3 || intoPerfect_ == 4) {
        auto amount = std::make_shared<RuvexRechargeOrCashViewController>();
        amount->setIntoPerfect(intoPerfect_ == 4 ? 3 : hasCards ? 1 : 2);
        if (nav) nav->pushViewControllerAnimated(amount, true);
    }
}

void RuvexChangepasswordController::alertViewClickedButtonAtIndex(platform::AlertView& alert, long index) {
    if (&alert != noCardAlert_.get()) {
        RuvexBaseViewController::alertViewClickedButtonAtIndex(alert, index);
        return;
    }
    if (index != 1) return;
    auto nav = navigationController();
    if (auto form = RuvexVesquinManagement::cardBindingForm(); nav && form) nav->pushViewControllerAnimated(form, true);
}

namespace {
const platform::RegisterViewController<RuvexChangepasswordController> registeredRuvexChangepasswordController(
    RuvexChangepasswordController::kClassName);
}
