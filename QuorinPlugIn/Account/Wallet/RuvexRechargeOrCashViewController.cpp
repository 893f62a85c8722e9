#include "QuorinPlugIn/Account/Wallet/RuvexRechargeOrCashViewController.h"

#include <cstdio>
#include <cstdlib>

#include "QuorinPlugIn/Account/AccountSelectorRegistry.h"
#include "QuorinPlugIn/Account/RuvexIdcardController.h"
#include "QuorinPlugIn/Account/Wallet/RuvexCashResultViewController.h"
#include "QuorinPlugIn/Account/Wallet/RuvexHTTPVesquinInterface.h"
#include "QuorinPlugIn/Account/Wallet/RuvexVesquinSession.h"
#include "QuorinPlugIn/Account/Wallet/VesquinLook.h"
#include "QuorinPlugIn/core/QuorinReply.h"
#include "QuorinPlugIn/core/RuvexBankInfoData.h"
#include "QuorinPlugIn/core/Session.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"

namespace {

const platform::Color kDark = platform::Color::rgb(19, 37, 46);
const platform::Color kGreyText = platform::Color::rgb(136, 136, 136);

// The number at the start of a text, as the amount field reads it; 0 when
// there is none.
double numericValue(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

std::string twoDecimals(double value) {
    char out[64];
    std::snprintf(out, sizeof out, "%.2f", value);
    return out;
}

std::string cardText(const RuvexBankInfoData& card) { return card.strBankName + "(" + card.strBankCardLast4 + ")"; }

}  // namespace

void RuvexRechargeOrCashViewController::declareConnections(platform::InterfaceConnections& c) {
    c.outlet("lblTextBankcard", lblTextBankcard_);
    c.outlet("lblBankCard", lblBankCard_);
    c.outlet("lblNewcard", lblNewcard_);
    c.outlet("lblFinishTime", lblFinishTime_);
    c.outlet("lblTextAmount", lblTextAmount_);
    c.outlet("tfAmount", tfAmount_);
    c.outlet("btnOK", btnOK_);
    c.action<&RuvexRechargeOrCashViewController::actionBtnOK>(this);
    c.action<&RuvexRechargeOrCashViewController::Buttonbank>(this);
}

void RuvexRechargeOrCashViewController::viewDidLoad() {
    RuvexBaseViewController::viewDidLoad();
    const std::int32_t function = RuvexVesquinSession::Instance()->functionType();
    CreatePayNavWithTitle(function == 2 ? "零钱充值" : function == 4 ? "零钱提现" : "");
    view()->setBackgroundColor(platform::Color::white());
    auto field = tfAmount();
    if (field) {
        field->setDelegate(std::weak_ptr<platform::TextFieldDelegate>(
            std::static_pointer_cast<RuvexRechargeOrCashViewController>(self())));
        field->setTextColor(kDark);
    }
    for (const auto& label : {lblTextBankcard(), lblTextAmount(), lblBankCard()})
        if (label) label->setTextColor(kDark);
    if (auto note = lblFinishTime()) note->setTextColor(kGreyText);
    if (auto ok = btnOK()) ok->layer()->setCornerRadius(3);
    checkBtnNextLight();

    auto s = Session::Instance();
    std::shared_ptr<RuvexBankInfoData> chosen;
    for (const auto& card : s->maBankListBound)
        if (card && card->bIsDefautBankCard) chosen = card;
    if (!chosen && !s->maBankListBound.empty()) chosen = s->maBankListBound.front();
    s->aBankSelected = chosen;
    s->bHasBankCardAgreement = chosen != nullptr;
    s->bPayTypeBank = true;

    if (field && function == 2) field->setPlaceholder("输入充值金额");
    if (field && function == 4) field->setPlaceholder("提现金额");
    if (intoPerfect_ == 1 || intoPerfect_ == 3) {
        showCard();
        if (auto fresh = lblNewcard()) fresh->setHidden(true);
    } else if (intoPerfect_ == 2) {
        if (auto note = lblFinishTime()) note->setHidden(true);
        if (auto card = lblBankCard()) card->setHidden(true);
    }
}

void RuvexRechargeOrCashViewController::showCard() {
    auto card = Session::Instance()->aBankSelected;
    if (auto label = lblBankCard()) label->setText(card ? cardText(*card) : std::string());
}

void RuvexRechargeOrCashViewController::payTypeListDidTapPayTypeAtIndexIsHiddenPasswordPayViewContainer(long payType,
                                                                                                      long index, bool) {
    auto s = Session::Instance();
    if (payType != 3 || index < 0 || static_cast<std::size_t>(index) >= s->maBankListBound.size()) return;
    s->aBankSelected = s->maBankListBound[static_cast<std::size_t>(index)];
    showCard();
    s->bPayTypeAccount = false;
    s->bPayTypeRuvexWallet = false;
    s->bPayTypeBank = true;
}

bool RuvexRechargeOrCashViewController::checkAmountValidiyt() const {
    auto field = tfAmount();
    return field && !field->text().empty();
}

void RuvexRechargeOrCashViewController::checkBtnNextLight() {
    if (auto ok = btnOK()) VesquinLook::light(*ok, checkAmountValidiyt());
}

bool RuvexRechargeOrCashViewController::acceptsAmount(const std::string& current, std::size_t at,
                                                      const std::string& text) const {
    const std::size_t length = platform::utf16::length(current);
    const auto point = current.find('.');
    if (point == std::string::npos) return length < 6;
    if (text == ".") return false;
    const std::size_t d = platform::utf16::unitOffset(current, point);
    if (at > d) return length - d - 1 < 2;
    return d < 6;
}

bool RuvexRechargeOrCashViewController::textFieldShouldChangeCharactersInRangeReplacementString(
    platform::TextField& field, platform::Range range, const std::string& text) {
    if (numericValue(text) == 0 && text != "." && text != "0" && !text.empty()) return false;
    const bool amount = &field == tfAmount().get();
    bool accepted = text.empty() || (amount ? acceptsAmount(field.text(), range.location, text) : text != ".");
    if (amount && accepted) {
        // The button follows the amount as it will stand, deletions included,
        // so that an emptied field cannot be confirmed.
        const auto clamped = platform::utf16::clamp(field.text(), range);
        std::string next = field.text();
        const std::size_t from = platform::utf16::byteOffset(next, clamped.location);
        next.replace(from, platform::utf16::byteOffset(next, clamped.end()) - from, text);
        if (auto ok = btnOK()) VesquinLook::light(*ok, !next.empty());
    }
    return accepted;
}

void RuvexRechargeOrCashViewController::textFieldDidEndEditing(platform::TextField& field) {
    if (&field == tfAmount().get()) field.setText(twoDecimals(numericValue(field.text())));
}

void RuvexRechargeOrCashViewController::actionBtnOK(platform::Control&) {
    // The amount is sent as the field shows it once editing has ended.
    if (auto field = tfAmount()) field->resignFirstResponder();
    auto field = tfAmount();
    const std::string amount = field ? field->text() : std::string();
    auto wallet = RuvexVesquinSession::Instance();
    auto sender = RuvexHTTPVesquinInterface::sharedClient();
    if (wallet->functionType() == 2) {
        wallet->setRechargeAmount(amount);
        sender->requestVesquinQuickVerificationMarkType(asDelegate(), 0);
        setRequest(kRequestVerify);
    } else if (wallet->functionType() == 4) {
        wallet->setCashAmount(amount);
        sender->requestVesquinCash(asDelegate());
        setRequest(kRequestCash);
    }
}

void RuvexRechargeOrCashViewController::showNotice(const std::string& text, bool offersUpload) {
    noticeOffersUpload_ = offersUpload;
    notice_ = offersUpload ? std::make_shared<platform::AlertView>("", text, self(), "取消",
                                                                   std::vector<std::string>{"上传身份证"})
                           : std::make_shared<platform::AlertView>("", text, self(), "知道了");
    notice_->show();
}

void RuvexRechargeOrCashViewController::verified(const QuorinReply& reply) {
    const std::string u = reply.body("USRAUTHTYP");
    const std::string f = reply.body("RRCAUTHFLG");
    Session::Instance()->strSMSJRNNO = reply.body("SMSJRNNO");
    auto sender = RuvexHTTPVesquinInterface::sharedClient();
    if (u == "2") {
        strAuth_ = reply.body("RSTAUTHID");
        if (f == "1") showNotice("身份证以上传,我们将会尽快审核", false);
        else if (f == "2") {
            sender->requestVesquinRecharge(asDelegate());
            setRequest(kRequestRecharge);
        } else if (f == "3") showNotice("您上传身份证未完成完全认证,请重新上传", true);
        else showNotice("基于您当前操作环境的安全,暂时无法直接交易,请通过上传身份证完成完全认证。", true);
    } else if (u == "3") {
        sender->requestVesquinRecharge(asDelegate());
        setRequest(kRequestRecharge);
    } else if (u == "4") {
        sender->requestRedEnvelopePay(asDelegate());
        setRequest(kRequestRedEnvelope);
    } else {
        showNotice("对不起，暂不支持大额", false);
    }
}

void RuvexRechargeOrCashViewController::ProcessSucXML(const QuorinReply& reply) {
    if (request() == kRequestVerify) {
        verified(reply);
        return;
    }
    if (request() != kRequestRecharge && request() != kRequestCash) return;
    auto result = std::make_shared<RuvexCashResultViewController>();
    result->setIntoPerfect(request() == kRequestRecharge ? 1 : 2);
    auto field = tfAmount();
    result->setAmount(field ? field->text() : std::string());
    result->setBankCard(Session::Instance()->aBankSelected);
    if (auto nav = navigationController()) nav->pushViewControllerAnimated(result, true);
}

void RuvexRechargeOrCashViewController::alertViewClickedButtonAtIndex(platform::AlertView& alert, long index) {
    if (&alert != notice_.get()) {
        RuvexBaseViewController::alertViewClickedButtonAtIndex(alert, index);
        return;
    }
    // Only the upload offers have a button 1; every other answer leaves the screen as it is.
    if (!noticeOffersUpload_ || index != 1) return;
    if (auto nav = navigationController()) nav->pushViewControllerAnimated(std::make_shared<RuvexIdcardController>(), true);
}

namespace {
const platform::RegisterViewController<RuvexRechargeOrCashViewController> registeredRuvexRechargeOrCashViewController(
    RuvexRechargeOrCashViewController::kClassName);
}
