#include "QuorinPlugIn/BankCard/KVSMSCheckViewController.h"

#include "QuorinPlugIn/BankCard/YLBusinessViewController.h"
#include "QuorinPlugIn/base/BaseDialogView.h"
#include "QuorinPlugIn/checkout/RuvexPayResult.h"
#include "QuorinPlugIn/core/MaskedMobileNo.h"
#include "QuorinPlugIn/core/QuorinReply.h"
#include "QuorinPlugIn/core/RuvexBankInfoData.h"
#include "QuorinPlugIn/core/Session.h"
#include "QuorinPlugIn/core/VeltoHttpRequest.h"
#include "QuorinPlugIn/core/WCYMRequestParameter.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/NavigationController.h"

KVSMSCheckViewController::KVSMSCheckViewController() : SMSCheckViewController(kClassName) {
    // The form has sent the first code.
    setNotNeedSendSMSWhenLoad(true);
}

void KVSMSCheckViewController::viewDidLoad() {
    SMSCheckViewController::viewDidLoad();
    showPrompt(MaskedMobileNo(Session::Instance()->strBankMobileNoForShow));
}

void KVSMSCheckViewController::viewWillAppear(bool animated) {
    SMSCheckViewController::viewWillAppear(animated);
    if (auto nav = navigationController()) nav->setNavigationBarHiddenAnimated(false, false);
}

void KVSMSCheckViewController::requestSMSCodeAction(platform::Control*) {
    if (auto field = tfSMS()) field->setText("");
    setRequest(kRequestSMS);
    if (aBankInfoDataQuick_) VeltoHttpRequest::sharedClient()->requestAccountSMSDelegate(*aBankInfoDataQuick_, asDelegate());
}

void KVSMSCheckViewController::requestPay() {
    auto s = Session::Instance();
    auto flags = std::make_shared<WCYMRequestParameter>();
    flags->bPhoneModifyFlag = !s->aBankSelected || s->strMobileNo != s->aBankSelected->strBankMobileNo;
    flags->bSmsValidateFlag = true;
    flags->bAccountWCYMAllSupportFlag = s->bAccountPay && s->bAccountWCYMPay;
    setRequest(kRequestPay);
    VeltoHttpRequest::sharedClient()->requestAccountOrderPayAccountWCYMRequestParameterDelegate(aBankInfoDataQuick_, flags,
                                                                                              asDelegate());
}

void KVSMSCheckViewController::payReply(const QuorinReply& reply) {
    dismissLoadingBox();
    auto result = RuvexPayResult::dictionDataWithXml(reply);
    if (reply.body("NCUFLG") == "Y") {
        handOff_ = YLBusinessViewController::handOffFromScreen(reply, self(), result);
        return;
    }
    if (riskAlerts_.showFor(reply, std::static_pointer_cast<KVSMSCheckViewController>(self()))) return;
    const bool fromDialog = isFromDialog();
    BackToMainVCCallBack(result, [fromDialog] {
        if (!fromDialog) return;
        if (auto dialog = Session::Instance()->payPWDialogController) dialog->removeFromSuperview();
    });
}

void KVSMSCheckViewController::alertViewClickedButtonAtIndex(platform::AlertView& alert, long index) {
    if (!riskAlerts_.answerOnPage(*this, alert, index)) SMSCheckViewController::alertViewClickedButtonAtIndex(alert, index);
}

void KVSMSCheckViewController::exit() {
    view()->endEditing(true);
    BackToMainVC(std::nullopt);
}

void KVSMSCheckViewController::exitQuorinWithoutResult() {
    // The host is told (with no result) before the session goes, so it never
    // waits for a payment that has been left.
    setDictData(std::nullopt);
    RuvexBaseViewController::exitQuorin();
}

namespace {
const platform::RegisterViewController<KVSMSCheckViewController> registeredKVSMSCheckViewController(
    KVSMSCheckViewController::kClassName);
}
