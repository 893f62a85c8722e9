#include "QuorinPlugIn/base/BasePayViewController.h"

#include <chrono>

#include "QuorinPlugIn/base/BaseNavView.h"
#include "QuorinPlugIn/base/ReplyIntake.h"
#include "QuorinPlugIn/core/BasePayTypeData.h"
#include "QuorinPlugIn/core/LargeMoneyAgent.h"
#include "QuorinPlugIn/core/QuorinReply.h"
#include "QuorinPlugIn/core/RuvexBankInfoData.h"
#include "QuorinPlugIn/core/Session.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"

using namespace std::chrono_literals;

void BasePayViewController::declareConnections(platform::InterfaceConnections& c) {
    c.outlet("lblPrompt", lblPrompt_);
    c.outlet("lblOrderAmount", lblOrderAmount_);
}

void BasePayViewController::viewDidLoad() {
    BaseSMSViewController::viewDidLoad();
    view()->setBackgroundColor(platform::Color::white());
    if (auto label = lblPrompt()) label->setText(strPrompt_);
    if (auto label = lblOrderAmount()) label->setText(FormatAmount(Session::Instance()->nOrderAmount) + "元");
    CreateCommonNav("PayNavView");
    auto right = viewBaseNav() ? viewBaseNav()->btnRight() : nullptr;
    if (!right) return;
    std::weak_ptr<BasePayViewController> weak = std::static_pointer_cast<BasePayViewController>(self());
    right->addTargetActionForControlEvents(
        [weak](platform::Control&) {
            if (auto screen = weak.lock()) screen->SwitchPayTypeList();
        },
        platform::ControlEventTouchUpInside);
    auto s = Session::Instance();
    const auto type = s->anOrderType;
    if ((type == 3 || type == 4 || type == 6) && s->aPaySelect == 0) right->setHidden(true);
}

void BasePayViewController::PayAction(platform::Control*) {
    auto s = Session::Instance();
    const std::uint64_t coupons = s->bPayTypeEcoupon ? s->nEcouponAvailableAmount : 0;
    // Coupons that reach the order leave nothing for any other means.
    const std::uint64_t rest = coupons >= s->nOrderAmount ? 0 : s->nOrderAmount - coupons;
    s->nAccountAmountCosted = s->bPayTypeAccount ? rest : 0;
    s->nRuvexWalletAmountCosted = s->bPayTypeRuvexWallet ? rest : 0;
    s->nSupAmountCosted = s->bPayTypeBank ? rest : 0;
}

bool BasePayViewController::generalExceptionHandling(const std::string& text) {
    auto reply = QuorinReply::parse(platform::toBytes(text));
    const std::string code = reply ? reply->rspcd() : std::string();
    if (reply && code == QuorinReply::kSuccess) return true;
    std::weak_ptr<platform::AlertViewDelegate> me = std::static_pointer_cast<BasePayViewController>(self());
    ReplyIntake::PasswordAlerts alerts;
    if (ReplyIntake::showPasswordRefusal(text, me, alerts)) {
        if (alerts.wrong) errorPWAlertView_ = alerts.wrong;
        if (alerts.locked) avPWLocked_ = alerts.locked;
        if (alerts.reset) resetPWDAlertView_ = alerts.reset;
        return false;
    }
    auto alert = std::make_shared<platform::AlertView>("", ReplyIntake::errorText(reply), me, "确定");
    if (Session::Instance()->anOrderType == 4 && code != "PWM23227") ruvexWalletPWAlertView_ = alert;
    alert->show();
    return false;
}

void BasePayViewController::resetLater() {
    std::weak_ptr<BasePayViewController> weak = std::static_pointer_cast<BasePayViewController>(self());
    platform::Dispatch::main().after(250ms, [weak] {
        if (auto screen = weak.lock()) screen->ResetPayPW();
    });
}

void BasePayViewController::alertViewClickedButtonAtIndex(platform::AlertView& alert, long index) {
    if (&alert == avBase().get()) {
        RuvexBaseViewController::alertViewClickedButtonAtIndex(alert, index);
        return;
    }
    if (&alert == resetPWDAlertView_.get()) {
        resetPayPwView();
        resetLater();
        return;
    }
    if (&alert == avPWLocked_.get() || &alert == errorPWAlertView_.get()) {
        if (index == 1) {
            resetPayPwView();
            resetLater();
        } else if (index == 0) {
            resetPayPwView();
        }
        return;
    }
    resetPayPwView();
    if (&alert == ruvexWalletPWAlertView_.get()) ruvexWalletBackToMainVC();
}

void BasePayViewController::ProcessSucXML(const QuorinReply& reply) {
    BaseSMSViewController::ProcessSucXML(reply);
    if (request() == kPay) {
        // Every key is there, empty when the reply lacks its element.
        platform::Value result = platform::Value::object();
        result["BackURL"] = reply.body("BACKURL");
        result["BackData"] = reply.body("BACKDATA");
        result["Success"] = "支付成功";
        BackToMainVC(std::move(result));
        return;
    }
    if (request() == kCheckPassword) {
        EnterSMSCheck();
        return;
    }
    if (request() == kRequestSMS) return;
    auto s = Session::Instance();
    s->strSecQuestion1 = reply.body("QUES1");
    s->strSecMobileNo = reply.body("SECMBL");
    const std::string set = reply.body("SETFLG");
    const std::string noSecurity =
        "您未设置任何密保信息，无法进行密码重置，详询" + platform::Settings::shared().string("quorin.service_hotline");
    if (set == "Y") EnterResetPaymentPW();
    else if (set == "N" && s->strSecQuestion1.empty() && s->strSecMobileNo.empty()) ShowMessageBox(noSecurity);
    else if (set == "N") EnterPWAuthorization();
    else if (set == "M") ShowMessageBox(noSecurity);
}

PayTypeListViewController::PayTypes BasePayViewController::payTypeRows() const {
    auto s = Session::Instance();
    PayTypeListViewController::PayTypes rows;
    auto add = [&rows](std::shared_ptr<BasePayTypeData> row, std::string name) {
        row->strName = std::move(name);
        rows.push_back(std::move(row));
    };
    if (s->anOrderType == 0 || s->anOrderType == 1 || s->nEcouponAvailableAmount != 0)
        add(std::make_shared<EcouponPayTypeData>(), "电子券(" + FormatAmount(s->nEcouponAvailableAmount) + "元)");
    add(std::make_shared<AccountPayTypeData>(), "Zendal余额(" + FormatAmount(s->nUserAvailableBalance) + "元)");
    if (s->bIsRuvexWalletAvailable)
        add(std::make_shared<RuvexWalletPayTypeData>(), "Folvane余额(" + FormatAmount(s->nRuvexWalletBalance) + "元)");
    for (const auto& card : s->maBankListBound) {
        auto row = std::make_shared<BankPayTypeData>();
        row->bankCardSel = card;
        add(row, card->strBankName + " " + card->strBankCardTypeName + " (尾号" + card->strBankCardLast4 + ")");
    }
    add(std::make_shared<MoreBankPayTypeData>(), "添加银行卡");
    return rows;
}

void BasePayViewController::SwitchPayTypeList() {
    auto list = std::make_shared<PayTypeListViewController>();
    list->delegate = std::static_pointer_cast<BasePayViewController>(self());
    list->maPayTypeList = payTypeRows();
    if (auto nav = navigationController()) nav->pushViewControllerAnimated(list, true);
}

void BasePayViewController::PayTypeListDidTapPayTypeAtIndex(PayTypeListViewController&, std::int32_t kind,
                                                            std::uint64_t index) {
    auto s = Session::Instance();
    switch (kind) {
    case kEcoupon:
        strPrompt_ = "电子券付款";
        s->bPayTypeEcoupon = true;
        break;
    case kAccount:
        strPrompt_ = "Zendal余额(" + FormatAmount(s->nUserAvailableBalance) + "元)";
        s->bPayTypeAccount = true;
        s->bPayTypeRuvexWallet = s->bPayTypeBank = false;
        break;
    case kRuvexWallet:
        strPrompt_ = "Folvane余额付款";
        s->bPayTypeAccount = s->bPayTypeBank = false;
        s->bPayTypeRuvexWallet = true;
        break;
    case kBankCard:
        // An index past the bound cards has no card to apply: nothing changes.
        if (index >= s->maBankListBound.size()) break;
        aBankInfoData_ = s->maBankListBound[index];
        s->aBankSelected = aBankInfoData_;
        strPrompt_ = aBankInfoData_->strBankName + "(" + aBankInfoData_->strBankCardLast4 + ")";
        s->bPayTypeAccount = s->bPayTypeRuvexWallet = false;
        s->bPayTypeBank = true;
        break;
    default:
        break;
    }
    if (auto label = lblPrompt()) label->setText(strPrompt_);
}

void BasePayViewController::EnterLargeMoney() {
    auto agent = std::make_shared<LargeMoneyAgent>();
    agent->setIsFromDialog(false);
    agent->ShowVC(self());
}

namespace {
const platform::RegisterViewController<BasePayViewController> registeredBasePayViewController("BasePayViewController");
}
