#include "QuorinPlugIn/BankCard/SMSCheckViewController.h"

#include "QuorinPlugIn/Account/Wallet/RuvexHTTPVesquinInterface.h"
#include "QuorinPlugIn/Account/Wallet/RuvexSuccessfulController.h"
#include "QuorinPlugIn/Account/Wallet/RuvexVesquinSession.h"
#include "QuorinPlugIn/BankCard/BankCardSelectorRegistry.h"
#include "QuorinPlugIn/BankCard/FillBankCardNoQuorinRegisterDelegate.h"
#include "QuorinPlugIn/base/AlertViewTools.h"
#include "QuorinPlugIn/base/BaseDialogView.h"
#include "QuorinPlugIn/base/SMSCountDown.h"
#include "QuorinPlugIn/base/SixCharacterEntry.h"
#include "QuorinPlugIn/checkout/DialogGuidaCertificationView.h"
#include "QuorinPlugIn/checkout/WebChoosePayTypeViewController.h"
#include "QuorinPlugIn/core/FilloutQuorinBankInfoData.h"
#include "QuorinPlugIn/core/MaskedMobileNo.h"
#include "QuorinPlugIn/core/QuorinBankInfoData.h"
#include "QuorinPlugIn/core/QuorinReply.h"
#include "QuorinPlugIn/core/QuorinText.h"
#include "QuorinPlugIn/core/RuvexBankInfoData.h"
#include "QuorinPlugIn/core/Session.h"
#include "QuorinPlugIn/core/VeltoHttpRequest.h"
#include "QuorinPlugIn/core/WCYMRequestParameter.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Utf16.h"

namespace {

const char* const kOwnNumberHelp =
    "1、请确认当前手机号是否已停机或停用;\n2、请检查短信是否被安全软件拦截;\n3、请确认手机信号是否良好。";
const char* const kBankNumberHelp =
    "验证码发送至你的银行预留手机号\n1、请确认当前填写的手机号是否为银行预留的手机号码;\n2、请检查短信是否被安全软件拦截；\n"
    "3、若银行预留手机号码已停用，请联系银行客服咨询。";

// The account SMS request takes the bank-list form of a card.
QuorinBankInfoData asBankListCard(const RuvexBankInfoData& card) {
    QuorinBankInfoData out;
    out.strBankNO = card.strBankNO;
    out.strBankCardLast4 = card.strBankCardLast4;
    out.strBankCardNumber = card.strBankCardNumber;
    out.strBankName = card.strBankName;
    out.strBankAgreementCode = card.strBankAgreementCode;
    out.strBankCardType = card.strBankCardType;
    out.strBankCardTypeName = card.strBankCardTypeName;
    out.strBindType = card.strBindType;
    out.strBankMobileNo = card.strBankMobileNo;
    return out;
}

}  // namespace

std::shared_ptr<SMSCheckViewController> SMSCheckViewController::me() {
    return std::static_pointer_cast<SMSCheckViewController>(self());
}

void SMSCheckViewController::declareConnections(platform::InterfaceConnections& c) {
    BaseSMSViewController::declareConnections(c);
    c.outlet("tfSMS", tfSMS_);
    c.outlet("btnRequireSMS", btnRequireSMS_);
    c.outlet("btnNext", btnNext_);
    c.outlet("btnSMSCode", btnSMSCode_);
    c.outlet("lblSMSPrompt", lblSMSPrompt_);
    c.action<&SMSCheckViewController::requestSMSCodeAction>(this);
    c.action<&SMSCheckViewController::NextAction>(this);
    c.action<&SMSCheckViewController::noSMSCodeReceived>(this);
    c.action<&SMSCheckViewController::TapAction>(this);
}

void SMSCheckViewController::viewDidLoad() {
    BaseSMSViewController::viewDidLoad();
    if (auto field = tfSMS()) field->setDelegate(std::weak_ptr<platform::TextFieldDelegate>(me()));
    CreatePayNavWithTitle(identifyRequired_ ? "安全认证" : "填写短信验证码");
    auto s = Session::Instance();
    if (identifyRequired_ || isAccountOpening() || s->bAccountPay) usedMobile_ = s->strMobileNo;
    else if (s->dataFilloutBankInfo) usedMobile_ = s->dataFilloutBankInfo->strMobileNumber;
    if (usedMobile_.size() >= 11) showPrompt(MaskedMobileNo(usedMobile_));
    if (auto next = btnNext()) next->layer()->setCornerRadius(3);
    enableNext(false);
    if (auto resend = btnRequireSMS()) resend->setTitleColorForState(platform::Color::rgb(174, 175, 175));
    if (auto help = btnSMSCode()) {
        help->setTitleColorForState(platform::Color::rgb(2, 163, 254));
        help->setBackgroundColor(platform::Color::clear());
    }
    if (identifyRequired_) ReplaceLeftTarget(&SMSCheckViewController::navBackAction);
    if (auto next = btnNext(); next && (identifyRequired_ || isRegister_ || isQuorinRegister_ || isAccountOpening()))
        next->setTitleForState("确认");
    if (notNeedSendSMSWhenLoad()) startCountDown(kCountDownSeconds);
}

void SMSCheckViewController::showPrompt(const std::string& number) {
    auto prompt = lblSMSPrompt();
    if (!prompt) return;
    platform::TextAttributes grey;
    grey.foregroundColor = platform::Color::rgb(136, 136, 136);
    platform::AttributedString styled("请填写" + number + "收到的短信验证码", grey);
    platform::TextAttributes dark;
    dark.foregroundColor = platform::Color::rgb(90, 97, 100);
    const std::size_t length = styled.length();
    if (length > 3) styled.addAttributes(dark, {3, std::min<std::size_t>(11, length - 3)});
    prompt->setAttributedText(styled);
}

void SMSCheckViewController::enableNext(bool enabled) {
    auto next = btnNext();
    if (!next) return;
    next->setEnabled(enabled);
    next->setBackgroundColor(enabled ? platform::Color::rgb(1, 133, 208) : platform::Color::rgb(219, 219, 219));
}

void SMSCheckViewController::requestSMSCodeAction(platform::Control*) {
    if (auto field = tfSMS()) field->setText("");
    auto s = Session::Instance();
    auto sender = VeltoHttpRequest::sharedClient();
    setRequest(kRequestSMS);
    if (isRegister_ || isQuorinRegister_) {
        s->strMobileNo = mobile_;
        sender->requestSMSByTypeWithDelegate(3, asDelegate());
    } else if (identifyRequired_) {
        sender->requestIdentifySMSCode(asDelegate());
    } else if (isAccountOpening()) {
        // The opening's code goes to the account's own number, as a registration's does.
        sender->requestSMSByTypeWithDelegate(3, asDelegate());
    } else if (s->bAccountPay) {
        if (s->aBankSelected) sender->requestAccountSMSWithDelegate(asBankListCard(*s->aBankSelected), asDelegate());
    } else if (s->dataFilloutBankInfo) {
        sender->requestGatewaySMSOprMarkDelegate(*s->dataFilloutBankInfo, "3", asDelegate());
    }
}

void SMSCheckViewController::countDownAction() {
    const std::uint64_t left = nCountDown() > 0 ? nCountDown() - 1 : 0;
    setNCountDown(left);
    if (left == 0) stopCountDown();
    SMSCountDown::showTick(btnRequireSMS(), long(left));
}

void SMSCheckViewController::NextAction(platform::Control&) {
    auto field = tfSMS();
    const std::string code = field ? field->text() : std::string();
    if (platform::utf16::length(code) != 6) {
        ShowMessageBox(kBadCode);
        return;
    }
    auto s = Session::Instance();
    s->smsCode = code;
    view()->endEditing(true);
    if (isRegister_ || isQuorinRegister_) {
        RequestRegister();
    } else if (identifyRequired_) {
        setRequest(kRequestIdentify);
        VeltoHttpRequest::sharedClient()->requestIdentifyWithDelegate(code, asDelegate());
    } else if (isAccountOpening()) {
        RuvexVesquinSession::Instance()->setVerification(code);
        setRequest(kRequestOpen);
        RuvexHTTPVesquinInterface::sharedClient()->requestVesquinRegistered(asDelegate());
    } else {
        if (s->bAccountPay) requestPay();
        else RequestPay();
        showLoadingBox("支付结果确认中");
    }
}

void SMSCheckViewController::RequestRegister() {
    auto s = Session::Instance();
    if (auto field = tfSMS()) s->smsCode = field->text();
    setRequest(kRequestRegister);
    auto sender = VeltoHttpRequest::sharedClient();
    if (isRegister_) sender->requestRegisterPayPasswordLoginPasswordWithDelegate(mobile_, payPW_, loginPW_, asDelegate());
    else sender->requestRegisterWithDelegate(mobile_, asDelegate());
}

void SMSCheckViewController::RequestPay() {
    setRequest(kRequestPay);
    VeltoHttpRequest::sharedClient()->requestPayWithDelegate(Session::Instance()->smsCode, asDelegate());
}

void SMSCheckViewController::requestPay() {
    auto s = Session::Instance();
    auto flags = std::make_shared<WCYMRequestParameter>();
    flags->bPhoneModifyFlag = !s->aBankSelected || s->strMobileNo != s->aBankSelected->strBankMobileNo;
    flags->bSmsValidateFlag = true;
    flags->bAccountWCYMAllSupportFlag = s->bAccountWCYMPay;
    setRequest(kRequestPay);
    VeltoHttpRequest::sharedClient()->requestAccountOrderPayAccountWCYMRequestParameterDelegate(s->aBankSelected, flags,
                                                                                              asDelegate());
}

void SMSCheckViewController::ProcessSucXML(const QuorinReply& reply) {
    BaseSMSViewController::ProcessSucXML(reply);
    auto s = Session::Instance();
    s->smsCode.clear();
    switch (request()) {
        case kRequestSMS:
            s->strSMSJRNNO = reply.body("SMSJRNNO");
            break;
        case kRequestIdentify:
            identifyReply(reply);
            break;
        case kRequestPay:
            payReply(reply);
            break;
        case kRequestRegister:
            registerReply(reply);
            break;
        case kRequestOpen:
            stopCountDown();
            if (auto nav = navigationController())
                nav->pushViewControllerAnimated(std::make_shared<RuvexSuccessfulController>(), true);
            break;
        default:
            break;
    }
}

void SMSCheckViewController::ProcessFailXML(const QuorinReply& reply) {
    BaseSMSViewController::ProcessFailXML(reply);
    dismissLoadingBox();
}

void SMSCheckViewController::identifyReply(const QuorinReply& reply) {
    std::weak_ptr<SMSCheckViewController> weak = me();
    if (QuorinText::flag(reply.body("CUSEXISTFLG"))) {
        ShowMessageBoxCompletion("安全认证成功", [weak] {
            auto screen = weak.lock();
            if (!screen) return;
            screen->stopCountDown();
            if (auto field = screen->tfSMS()) field->resignFirstResponder();
            const auto& result = screen->dicPayResult_;
            screen->naviReturnToCaller(result.is_null() ? std::nullopt : std::optional<platform::Value>(result));
        });
        return;
    }
    ShowMessageBoxCompletion("安全认证失败", [weak] {
        auto screen = weak.lock();
        if (!screen) return;
        auto field = screen->tfSMS();
        if (field) field->setText("");
        screen->stopCountDown();
        screen->setNCountDown(0);
        SMSCountDown::showTick(screen->btnRequireSMS(), 0);
        screen->enableNext(false);
        if (field) field->becomeFirstResponder();
    });
}

void SMSCheckViewController::payReply(const QuorinReply& reply) {
    dismissLoadingBox();
    auto result = platform::Value::object();
    result["Success"] = "支付成功";
    if (auto url = reply.text("//ROOT/BODY/BACKURL")) result["BackURL"] = *url;
    if (auto data = reply.text("//ROOT/BODY/BACKDATA")) result["BackData"] = *data;
    const bool fromDialog = isFromDialog_;
    BackToMainVCCallBack(result, [fromDialog] {
        if (!fromDialog) return;
        if (auto dialog = Session::Instance()->payPWDialogController) dialog->removeFromSuperview();
    });
}

void SMSCheckViewController::registerReply(const QuorinReply& reply) {
    if (isQuorinRegister_) {
        if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
        if (auto listener = quorinRegisterDelegate_.lock()) listener->callBackQuorinRegisterSuccess(mobile_);
        return;
    }
    if (!isRegister_) return;
    const std::string sessionId = reply.body("SESSIONID");
    std::weak_ptr<SMSCheckViewController> weak = me();
    ShowMessageBoxCompletion("注册成功", [weak, sessionId] {
        auto screen = weak.lock();
        if (!screen) return;
        auto s = Session::Instance();
        if (!sessionId.empty()) s->strSessionID = sessionId;
        s->smsCode.clear();
        s->strRegisterMobileNo = screen->mobile_;
        if (auto nav = screen->navigationController())
            for (const auto& page : nav->viewControllers())
                if (std::dynamic_pointer_cast<WebChoosePayTypeViewController>(page)) {
                    nav->popToViewControllerAnimated(page, false);
                    break;
                }
        platform::NotificationCenter::defaultCenter().post(WebChoosePayTypeViewController::kRegisterSuccess);
    });
}

void SMSCheckViewController::navBackAction() {
    if (identifyRequired_) backToGuidaCertificationView();
    else BackAction();
}

void SMSCheckViewController::backToGuidaCertificationView() {
    RemoveCommonNav();
    auto nav = navigationController();
    if (!nav) return;
    nav->popViewControllerAnimated(true);
    if (auto guide = Session::Instance()->dialogGuidaCertificationView) nav->view()->addSubview(guide);
}

void SMSCheckViewController::naviReturnToCaller(std::optional<platform::Value> result) {
    if (auto guide = Session::Instance()->dialogGuidaCertificationView) guide->removeFromSuperview();
    setDictData(std::move(result));
    RuvexBaseViewController::naviReturnToCaller();
}

void SMSCheckViewController::noSMSCodeReceived(platform::Control&) {
    if (auto field = tfSMS()) field->resignFirstResponder();
    AlertViewTools::showSystemAlertView("收不到验证码", helpAboutOwnNumber() ? kOwnNumberHelp : kBankNumberHelp);
}

void SMSCheckViewController::alertViewClickedButtonAtIndex(platform::AlertView& alert, long index) {
    if (isIdCardError()) {
        RemoveCommonNav();
        if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
        return;
    }
    BaseSMSViewController::alertViewClickedButtonAtIndex(alert, index);
}

bool SMSCheckViewController::textFieldShouldChangeCharactersInRangeReplacementString(platform::TextField& field,
                                                                                     platform::Range range,
                                                                                     const std::string& text) {
    const std::size_t held = platform::utf16::length(field.text());
    if (text.empty()) {
        enableNext(held >= 7);
        return true;
    }
    // The field takes six characters at most, a paste as well as a key.
    const auto edit = SixCharacterEntry::insertion(field, range, text);
    enableNext(edit.full);
    return edit.taken;
}

bool SMSCheckViewController::textFieldShouldClear(platform::TextField&) {
    enableNext(false);
    return true;
}

void SMSCheckViewController::TapAction() { view()->endEditing(true); }

void SMSCheckViewController::resetPayPwView() { dismissLoadingBox(); }

namespace {
const platform::RegisterViewController<SMSCheckViewController> registeredSMSCheckViewController(
    SMSCheckViewController::kClassName);
}
