#include "QuorinPlugIn/base/BaseResetPayPWViewController.h"

#include <cmath>

#include "QuorinPlugIn/Account/SMSCheckResetPWViewController.h"
#include "QuorinPlugIn/base/BaseDialogView.h"
#include "QuorinPlugIn/base/BaseSelectorRegistry.h"
#include "QuorinPlugIn/base/NSStringEx.h"
#include "QuorinPlugIn/checkout/RuvexPayPWViewController.h"
#include "QuorinPlugIn/core/PaymentMgr.h"
#include "QuorinPlugIn/core/QuorinReply.h"
#include "QuorinPlugIn/core/Session.h"
#include "QuorinPlugIn/core/TextUtils.h"
#include "QuorinPlugIn/core/VeltoHttpRequest.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Switch.h"
#include "platform/ui/Utf16.h"

void BaseResetPayPWViewController::declareConnections(platform::InterfaceConnections& c) {
    c.outlet("viewPlaceholder", viewPlaceholder_);
    c.outlet("svBase", svBase_);
    c.outlet("tfSMSCode", tfSMSCode_);
    c.outlet("tfAnswer", tfAnswer_);
    c.outlet("tfBankCardNo", tfBankCardNo_);
    c.outlet("tfIDNumber", tfIDNumber_);
    c.action<&BaseResetPayPWViewController::OKAction>(this);
    c.action<&BaseResetPayPWViewController::TapAction>(this);
}

void BaseResetPayPWViewController::viewDidLoad() {
    BaseSMSViewController::viewDidLoad();
    CreateCommonNav("PayNavView");
    AdjustPayPWView();
}

void BaseResetPayPWViewController::AdjustPayPWView() {
    auto objects = platform::InterfaceFile::loadNibNamedOwner(ResetPayPWView::kClassName, self(),
                                                              platform::Bundle::named(kBundle));
    aResetPayPWView_ = platform::InterfaceFile::lastObject<ResetPayPWView>(objects, ResetPayPWView::kClassName);
    aResetPayPWView_->adoptFields();
    aResetPayPWView_->setEnableDelegate(std::static_pointer_cast<BaseResetPayPWViewController>(self()));
    if (auto sw = aResetPayPWView_->swShowPayPW())
        sw->addTargetActionForControlEvents(std::weak_ptr<BaseResetPayPWViewController>(
                                                std::static_pointer_cast<BaseResetPayPWViewController>(self())),
                                            &BaseResetPayPWViewController::swShowPWAction,
                                            platform::ControlEventValueChanged);
    auto holder = viewPlaceholder();
    if (!holder) return;
    aResetPayPWView_->setFrame({0, 0, holder->frame().width(), holder->frame().height()});
    holder->addSubview(aResetPayPWView_);
}

void BaseResetPayPWViewController::viewDidLayoutSubviews() {
    BaseSMSViewController::viewDidLayoutSubviews();
    auto holder = viewPlaceholder();
    if (holder && aResetPayPWView_ && holder->frame().width() > aResetPayPWView_->frame().width())
        aResetPayPWView_->setFrame({0, 0, holder->frame().width(), holder->frame().height()});
}

void BaseResetPayPWViewController::swShowPWAction(platform::Control& sender) {
    auto sw = dynamic_cast<platform::Switch*>(&sender);
    const bool clear = sw && sw->isOn();
    if (!aResetPayPWView_) return;
    if (auto f = aResetPayPWView_->tfPayPW0()) f->setSecureTextEntry(!clear);
    if (auto f = aResetPayPWView_->tfPayPW1()) f->setSecureTextEntry(!clear);
}

void BaseResetPayPWViewController::OKAction(platform::Control*) {
    view()->endEditing(true);
    CheckData();
}

void BaseResetPayPWViewController::CheckData() {
    if (CheckPW()) RequestResetPW();
}

bool BaseResetPayPWViewController::IsPWSame() const {
    if (!aResetPayPWView_) return false;
    auto a = aResetPayPWView_->tfPayPW0(), b = aResetPayPWView_->tfPayPW1();
    return a && b && !a->text().empty() && a->text() == b->text();
}

bool BaseResetPayPWViewController::CheckPW() {
    if (strPayPW0 != strPayPW1) {
        ShowMessageBox(kNotSame);
        return false;
    }
    if (!IsAcceptablePayPW(strPayPW0)) {
        ShowMessageBox(kWeak);
        return false;
    }
    return true;
}

bool BaseResetPayPWViewController::IsAcceptablePayPW(const std::string& password) {
    // Exactly six characters: a shorter entry is no pay password either.
    return platform::utf16::length(password) == 6 && !NSStringEx::IsSequenceNumber(password) &&
           !NSStringEx::IsInvertedSequenceNumber(password) && !NSStringEx::IsSameNumber(password);
}

void BaseResetPayPWViewController::RequestResetPW() {
    auto s = Session::Instance();
    if (!TextUtils::isBlank(strBankCardNo)) s->strCRDNO = strBankCardNo;
    if (!TextUtils::isBlank(strIDCardNo)) s->strIDNO = strIDCardNo;
    if (!TextUtils::isBlank(strAnswer)) s->strSecAnswer1 = strAnswer;
    if (!TextUtils::isBlank(strSMSCode)) s->smsCode = strSMSCode;
    groupNetLoginSent_ = false;
    auto sender = VeltoHttpRequest::sharedClient();
    if ((aResetPWType == 4 || aResetPWType == 1) && bNeedOnceSMSCode) {
        sender->requestSMSByTypeWithDelegate(aResetPWType == 4 ? 99 : 1, asDelegate());
        setRequest(kResetSMS);
        return;
    }
    sender->requestResetPWPasswordWithDelegate(aResetPWType, strPayPW0, asDelegate());
    setRequest(kReset);
}

void BaseResetPayPWViewController::requestGroupNetLogin() {
    groupNetLoginSent_ = true;
    VeltoHttpRequest::sharedClient()->requestGroupNetLogin(asDelegate());
    setRequest(kGroupNetLogin);
}

void BaseResetPayPWViewController::ProcessSucXML(const QuorinReply& reply) {
    BaseSMSViewController::ProcessSucXML(reply);
    auto s = Session::Instance();
    std::weak_ptr<BaseResetPayPWViewController> weak = std::static_pointer_cast<BaseResetPayPWViewController>(self());
    switch (request()) {
    case kRequestSMS:
        return;
    case kReset:
        if (s->aPaySelect != 0) {
            VeltoHttpRequest::sharedClient()->requestLogin(asDelegate());
            setRequest(kLogin);
        } else {
            VeltoHttpRequest::sharedClient()->requestPreLoadNewLogin(asDelegate());
            setRequest(kPreLoadLogin);
        }
        return;
    case kResetSMS: {
        auto next = std::make_shared<SMSCheckResetPWViewController>();
        next->strPayPW0 = strPayPW0;
        next->strPayPW1 = strPayPW1;
        next->setIsFromInit(isFromInit_);
        next->setIsFromUnwrapPWDialog(isFromUnwrapPWDialog_);
        next->setVcBase(vcBase_);
        next->aResetPWType = aResetPWType;
        next->mobileNo = reply.body("SMS_MBL_NO_LAST");
        next->setNotNeedSendSMSWhenLoad(true);
        if (auto nav = navigationController()) nav->pushViewControllerAnimated(next, true);
        return;
    }
    case kLogin:
    case kPreLoadLogin:
        s->strPayPWStatus = reply.body("PAYPSWDSTS");
        ShowMessageBoxCompletion("重置成功", [weak] {
            if (auto screen = weak.lock()) screen->endingA();
        });
        return;
    default:
        if (s->strPayPWStatus == "2" && !groupNetLoginSent_) {
            requestGroupNetLogin();
            return;
        }
        ShowMessageBoxCompletion("重置成功", [weak] {
            if (auto screen = weak.lock()) screen->endingB();
        });
    }
}

void BaseResetPayPWViewController::endingA() {
    auto s = Session::Instance();
    s->smsCode.clear();
    if (isFromInit_) {
        PaymentMgr manager;
        manager.ShowPaymentIsFromDialogPay(self(), false);
        return;
    }
    auto nav = navigationController();
    if (s->isResetPWFromPay) {
        if (nav)
            nav->dismissViewControllerAnimatedCompletion(true, [] {
                platform::NotificationCenter::defaultCenter().post(RuvexPayPWViewController::kResetPayPwView);
            });
        return;
    }
    auto base = vcBase_;
    const bool unwrap = isFromUnwrapPWDialog_;
    if (nav)
        nav->dismissViewControllerAnimatedCompletion(true, [base, unwrap] {
            auto dialog = Session::Instance()->ruvexDialogUnwrapPWView;
            if (!unwrap || !base || !dialog) return;
            if (auto baseNav = base->navigationController()) baseNav->view()->addSubview(dialog);
        });
    resetDone();
}

void BaseResetPayPWViewController::endingB() {
    auto s = Session::Instance();
    if (auto nav = navigationController()) {
        if (s->isVcResetPWParentDialog) nav->dismissViewControllerAnimatedCompletion(false);
        else if (s->vcResetPWParent) nav->popToViewControllerAnimated(s->vcResetPWParent, true);
    }
    resetDone();
}

void BaseResetPayPWViewController::resetDone() {
    auto s = Session::Instance();
    s->vcResetPWParent = nullptr;
    s->isResumeFromResetPswSucess = true;
}

void BaseResetPayPWViewController::TapAction() {
    view()->endEditing(true);
    if (auto scroll = svBase()) scroll->setContentOffsetAnimated({0, 0}, true);
}

void BaseResetPayPWViewController::textFieldDidBeginEditing(platform::TextField& field) {
    auto scroll = svBase();
    auto parent = field.superview();
    if (!scroll || !parent) return;
    const double y = parent->convertPointToView(field.center(), scroll.get()).y;
    // The field's centre in the middle of what the 216-point keyboard leaves.
    const double offset = std::trunc(y - (view()->frame().height() - 216) / 2);
    if (offset >= 1) scroll->setContentOffsetAnimated({0, offset}, true);
}

void BaseResetPayPWViewController::textFieldDidEndEditing(platform::TextField& field) {
    const std::string text = field.text();
    if (aResetPayPWView_ && &field == aResetPayPWView_->tfPayPW0().get()) strPayPW0 = text;
    else if (aResetPayPWView_ && &field == aResetPayPWView_->tfPayPW1().get()) strPayPW1 = text;
    else if (&field == tfSMSCode().get()) strSMSCode = text;
    else if (&field == tfAnswer().get()) strAnswer = text;
    else if (&field == tfIDNumber().get()) strIDCardNo = text;
    else if (&field == tfBankCardNo().get()) strBankCardNo = text;
}

namespace {
const platform::RegisterViewController<BaseResetPayPWViewController> registeredBaseResetPayPWViewController(
    "BaseResetPayPWViewController");
}
