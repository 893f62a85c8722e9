/*
 * Runs the payment sheet: it picks a means of payment, shows what is left to pay, and sends the
 * order once confirmed. The choice lives in the shared Session, whose bPayType flags, coupon
 * amounts and selected card drive the labels, the chooser list and the split made in payOrder.
 * Confirming leads to adding a card, to the pay-password sheet or straight to payOrder. Each send
 * records a request tag, by which generalExceptionHandling and ProcessSucXML tell the replies
 * apart. Alerts with a follow-up are kept in members, because the click handler recognises them by
 * address.
 */
#include "QuorinPlugIn/checkout/RuvexPayDetailsViewController.h"

#include <cstdio>

#include "QuorinPlugIn/BankCard/FillBankCardNoViewController.h"
#include "QuorinPlugIn/BankCard/LargeMoneyUpgradeUpgoingSMSViewController.h"
#include "QuorinPlugIn/BankCard/RuvexFillBankInfoViewController.h"
#include "QuorinPlugIn/BankCard/YLBusinessViewController.h"
#include "QuorinPlugIn/checkout/CheckoutSelectorRegistry.h"
#include "QuorinPlugIn/checkout/CheckoutSheet.h"
#include "QuorinPlugIn/checkout/DialogGuidaCertificationView.h"
#include "QuorinPlugIn/checkout/RuvexPayPWViewController.h"
#include "QuorinPlugIn/checkout/RuvexPayResult.h"
#include "QuorinPlugIn/checkout/RuvexPaySMSViewController.h"
#include "QuorinPlugIn/checkout/RuvexPayTypeChooseViewController.h"
#include "QuorinPlugIn/checkout/RuvexWebAgreementViewController.h"
#include "QuorinPlugIn/core/BasePayTypeData.h"
#include "QuorinPlugIn/core/FilloutQuorinBankInfoData.h"
#include "QuorinPlugIn/core/KVAddBankInfoModel.h"
#include "QuorinPlugIn/core/QuorinReply.h"
#include "QuorinPlugIn/core/QuorinText.h"
#include "QuorinPlugIn/core/RuvexBankInfoData.h"
#include "QuorinPlugIn/core/Session.h"
#include "QuorinPlugIn/core/VeltoHttpRequest.h"
#include "QuorinPlugIn/core/WCYMRequestParameter.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"

using platform::Value;

namespace {

// True when at least one card type is open on either route. It decides whether a user without a
// usable means is offered a new card or told that nothing can pay.
bool anyCardType(const Session& s) {
    return s.bIsDepositCardAvailableAccount || s.bIsCreditCardAvailableAccount || s.bIsDepositCardAvailableAccountWCYM ||
           s.bIsCreditCardAvailableAccountWCYM;
}

// Card type "0" is checked against the deposit flag and "1" against the credit flag; a card with
// any other type string is unusable on this route.
bool usableOnAccountRoute(const Session& s, const RuvexBankInfoData& card) {
    return (card.strBankCardType == "0" && s.bIsDepositCardAvailableAccount) ||
           (card.strBankCardType == "1" && s.bIsCreditCardAvailableAccount);
}

// Same test as usableOnAccountRoute, but against the WCYM flags, so one card can fail there and
// pass here.
bool usableOnWCYMRoute(const Session& s, const RuvexBankInfoData& card) {
    return (card.strBankCardType == "0" && s.bIsDepositCardAvailableAccountWCYM) ||
           (card.strBankCardType == "1" && s.bIsCreditCardAvailableAccountWCYM);
}

std::string yuanOf(std::uint64_t fen) { return RuvexBaseViewController::FormatAmount(fen); }

}  // namespace

RuvexPayDetailsViewController::~RuvexPayDetailsViewController() = default;

// The static cast suffices because self() refers to this very object. The callbacks below take a
// weak pointer from it.
std::shared_ptr<RuvexPayDetailsViewController> RuvexPayDetailsViewController::me() {
    return std::static_pointer_cast<RuvexPayDetailsViewController>(self());
}

void RuvexPayDetailsViewController::declareConnections(platform::InterfaceConnections& c) {
    c.outlet("ruvexView", ruvexView_);
    c.outlet("viewConstraintHeight", viewConstraintHeight_);
    c.outlet("lblOrderInfo", lblOrderInfo_);
    c.outlet("lblPayAmount", lblPayAmount_);
    c.outlet("viewECoupon", viewECoupon_);
    c.outlet("lblECouponAmount", lblECouponAmount_);
    c.outlet("checkBox", checkBox_);
    c.outlet("viewPayTypeChoose", viewPayTypeChoose_);
    c.outlet("lblPaymentInfo", lblPaymentInfo_);
    c.outlet("btnOK", btnOK_);
    c.action<&RuvexPayDetailsViewController::actionBtnOK>(this);
    c.action<&RuvexPayDetailsViewController::actionBtnBack>(this);
    c.action<&RuvexPayDetailsViewController::actionBtnHelp>(this);
    c.action<&RuvexPayDetailsViewController::tapActionPayTypeChoose>(this);
}

void RuvexPayDetailsViewController::viewDidLoad() {
    RuvexBasePayViewController::viewDidLoad();
    view()->setBackgroundColor(platform::Color::clear());
    if (auto ok = btnOK()) {
        ok->layer()->setCornerRadius(3);
        ok->setBackgroundColor(platform::Color::rgb(1, 133, 208));
        ok->setAlpha(1);
    }
    // Fills the labels and may already raise the no-pay-type alert, so it has to follow the base
    // class's viewDidLoad.
    initPayType();
    // The observer holds the page weakly: a strong capture would let the notification center keep
    // a closed sheet alive, and a notice that arrives after closing does nothing.
    std::weak_ptr<RuvexPayDetailsViewController> weak = me();
    platform::NotificationCenter::defaultCenter().addObserver(
        kPasswordChecked,
        [weak](const platform::Notification&) {
            if (auto page = weak.lock()) page->bindCardInputPWSuccess();
        },
        this);
}

// Runs a member function later on the main queue, unless the page is gone by then. Seconds become
// whole milliseconds by truncation, so 0.25 waits 250 ms.
void RuvexPayDetailsViewController::afterDelay(double seconds, void (RuvexPayDetailsViewController::*method)()) {
    std::weak_ptr<RuvexPayDetailsViewController> weak = me();
    platform::Dispatch::main().after(std::chrono::milliseconds(long(seconds * 1000)), [weak, method] {
        if (auto page = weak.lock()) ((*page).*method)();
    });
}

std::shared_ptr<platform::AlertView> RuvexPayDetailsViewController::alert(const std::string& title,
                                                                          const std::string& message,
                                                                          std::optional<std::string> cancel,
                                                                          std::vector<std::string> others) {
    // The alert gets the page as a weak delegate. Callers that need the answer must store the
    // returned pointer in the member that alertViewClickedButtonAtIndex compares against; an alert
    // that matches none of them falls through to the base class.
    auto shown = std::make_shared<platform::AlertView>(title, message, std::weak_ptr<platform::AlertViewDelegate>(me()),
                                                       std::move(cancel), std::move(others));
    shown->show();
    return shown;
}

// ---- the sheet and its means

void RuvexPayDetailsViewController::initPayType() {
    auto s = Session::Instance();
    // Start with no means chosen. At most one of the account, bank and wallet flags is set again
    // below, and payOrder relies on that when it assigns the whole share to one of them.
    s->bAccountWCYMPay = s->bPayTypeAccount = s->bPayTypeRuvexWallet = s->bPayTypeBank = false;

    if (s->bMerchantSupportAccountBalance && s->nEcouponAvailableAmount != 0) {
        if (auto l = lblECouponAmount()) {
            char text[48];
            // Amounts are held in fen, so 1250 is shown as "-12.50元".
            std::snprintf(text, sizeof text, "-%.2f元", double(s->nEcouponAvailableAmount) / 100);
            l->setText(text);
        }
        s->bPayTypeEcoupon = true;
        // Coupons below the order amount are used up and leave a rest for another means; otherwise
        // they pay everything. With 3000 in coupons, an order of 5000 leaves 2000 to pay, while an
        // order of 2000 costs 2000 in coupons and nothing else.
        if (s->nEcouponAvailableAmount < s->nOrderAmount) {
            s->bPayTypeOnlyEcoupon = false;
            s->nEcouponAmountCosted = s->nEcouponAvailableAmount;
        } else {
            s->bPayTypeOnlyEcoupon = true;
            s->nEcouponAmountCosted = s->nOrderAmount;
        }
    } else {
        s->bPayTypeEcoupon = false;
    }

    // The balance comes first, counted together with the coupons: 3000 of balance and 2000 of
    // coupons cover an order of 5000. A real-name flag of "0" rules it out whatever the amount.
    if (s->bMerchantSupportAccountBalance && s->nUserAvailableBalance + s->nEcouponAmountCosted >= s->nOrderAmount &&
        s->strRealNameFlag != "0") {
        s->bPayTypeAccount = true;
    } else if (!s->maBankListBound.empty()) {
        std::shared_ptr<RuvexBankInfoData> found;
        // Walks from the back, so the last card marked as default is the one considered. The loop
        // stops there even if that card is unusable on the account route, which leaves the choice
        // to the two passes below.
        for (auto it = s->maBankListBound.rbegin(); it != s->maBankListBound.rend(); ++it)
            if ((*it)->bIsDefautBankCard) {
                if (usableOnAccountRoute(*s, **it)) found = *it;
                break;
            }
        // Without a usable default, the first card that fits the account route wins. The WCYM
        // route is tried in a second full pass, so a later account-route card still beats an
        // earlier WCYM one.
        for (const auto& card : s->maBankListBound)
            if (!found && usableOnAccountRoute(*s, *card)) found = card;
        for (const auto& card : s->maBankListBound)
            if (!found && usableOnWCYMRoute(*s, *card)) found = card;
        s->bHasBankCardAgreement = found != nullptr;
        if (found) {
            // Agreement type "1" selects the WCYM route and every other value the account route,
            // so exactly one of the two flags is true for a found card.
            s->bAccountPay = found->strBankAgreementType != "1";
            s->bAccountWCYMPay = found->strBankAgreementType == "1";
            s->aBankSelected = found;
            s->bPayTypeBank = true;
        }
    } else if (s->bIsRuvexWalletAvailable && s->nRuvexWalletBalance >= s->nOrderAmount) {
        // Reached only when no card is bound: a non-empty card list takes the branch above even if
        // none of its cards fits. The wallet must cover the full order without help from coupons.
        s->bPayTypeRuvexWallet = true;
    }

    if (auto line = viewECoupon()) line->setHidden(!s->bPayTypeEcoupon);
    if (s->bPayTypeEcoupon)
        if (auto box = checkBox()) {
            box->setDelegateWithNormalImageAndSelectedImageWithStyleAndIndex(
                std::weak_ptr<CheckBoxDelegate>(me()), CheckBox::kNormalImage, CheckBox::kSelectedImage, 1, 0);
            // The coupon handler has to run once at the start so that colours and amounts match
            // the flags. A box that is already checked gets it by a direct call; an unchecked one
            // is ticked instead.
            if (box->checked()) didSelectedCheckBoxCheckedIndexed(*box, true, 0);
            else box->setChecked(true);
        }
    if (auto l = lblOrderInfo()) l->setText("为" + (s->strGoodsName.empty() ? std::string("购买的商品") : s->strGoodsName) + "付款");
    showPayAmount();
    showPaymentInfo();
}

// Shows what remains after coupons. The subtraction cannot go below zero, because the
// partial-coupon case holds only while the coupons are worth less than the order: 10000 minus 2500
// leaves 7500 fen.
void RuvexPayDetailsViewController::showPayAmount() {
    auto s = Session::Instance();
    std::string text;
    if (s->bPayTypeEcoupon && s->bPayTypeOnlyEcoupon) text = "0.00元";
    else if (s->bPayTypeEcoupon) text = yuanOf(s->nOrderAmount - s->nEcouponAvailableAmount) + "元";
    else text = yuanOf(s->nOrderAmount) + "元";
    if (auto l = lblPayAmount()) l->setText(text);
}

// Describes the chosen means, testing balance, then card, then wallet. With none of them set it
// offers a new card if some card type is open, and otherwise shows kNoPayType.
void RuvexPayDetailsViewController::showPaymentInfo() {
    auto s = Session::Instance();
    if (s->bPayTypeAccount) {
        payTypeString_ = "账户余额(" + yuanOf(s->nUserAvailableBalance) + "元)";
    } else if (s->bPayTypeBank && s->aBankSelected) {
        const auto& card = *s->aBankSelected;
        payTypeString_ = card.strBankName + card.strBankCardTypeName + "(" + card.strBankCardLast4 + ")";
    } else if (s->bPayTypeRuvexWallet) {
        payTypeString_ = "Folvane余额(" + yuanOf(s->nRuvexWalletBalance) + "元)";
    } else if (anyCardType(*s)) {
        payTypeString_ = "使用新卡支付";
    } else {
        payTypeString_ = kNoPayType;
        // Coupons that pay the whole order need no second means, so the alert is skipped for them.
        // Otherwise any button on it closes the sheet.
        if (!(s->bPayTypeEcoupon && s->bPayTypeOnlyEcoupon)) alertViewNoPayType_ = alert("", kNoPayType, std::nullopt, {"知道了"});
    }
    if (auto l = lblPaymentInfo()) l->setText(payTypeString_);
}

// Keeps the coupon flags and amount in step with the check box. It changes neither the chosen
// means nor the card, so toggling the box leaves the user's earlier pick in place.
void RuvexPayDetailsViewController::didSelectedCheckBoxCheckedIndexed(CheckBox&, bool checked, std::int32_t) {
    auto s = Session::Instance();
    auto info = lblPaymentInfo();
    if (checked) {
        if (s->nEcouponAvailableAmount != 0) {
            s->bPayTypeEcoupon = true;
            s->nEcouponAmountCosted = s->nEcouponAvailableAmount;
        } else {
            s->bPayTypeEcoupon = false;
            s->nEcouponAmountCosted = 0;
        }
        // The darker text marks a means that still has something to pay; the greyer one shows that
        // coupons cover the order, in which case tapActionPayTypeChoose also ignores taps.
        if (s->nEcouponAmountCosted < s->nOrderAmount) {
            s->bPayTypeOnlyEcoupon = false;
            if (info) info->setTextColor(platform::Color::rgb(51, 51, 51));
        } else {
            if (info) info->setTextColor(platform::Color::rgb(90, 97, 100));
            s->bPayTypeOnlyEcoupon = true;
        }
    } else {
        // Giving up the coupons puts the full order amount on the other means, so both flags and
        // the used amount are cleared before the amount is shown again.
        s->bPayTypeOnlyEcoupon = s->bPayTypeEcoupon = false;
        s->nEcouponAmountCosted = 0;
        if (auto row = viewPayTypeChoose()) row->setUserInteractionEnabled(true);
        if (info) info->setTextColor(platform::Color::rgb(51, 51, 51));
        const bool balancePays = s->bMerchantSupportAccountBalance && s->nUserAvailableBalance >= s->nOrderAmount;
        // With no bound card and a balance below the order, the user is asked to add a card if a
        // card type is open. Declining that alert ticks the box again, which brings the coupons
        // back.
        if (s->maBankListBound.empty() && !balancePays) {
            if (anyCardType(*s))
                myAlertView_ = alert("", "您还未添加任何银行卡，请先添加银行卡再支付", "取消", {"添加银行卡"});
            else
                alertViewNoPayType_ = alert("", kNoPayType, std::nullopt, {"知道了"});
        }
    }
    showPayAmount();
}

void RuvexPayDetailsViewController::tapActionPayTypeChoose() {
    auto s = Session::Instance();
    // Nothing is left for another means when coupons cover the order, so the chooser stays shut.
    if (s->bPayTypeEcoupon && s->bPayTypeOnlyEcoupon) return;
    enterPayTypeChooseVC(false);
}

void RuvexPayDetailsViewController::enterPayTypeChooseVC(bool isNeedCallBackOrderPay) {
    auto sheet = std::make_shared<RuvexPayTypeChooseViewController>();
    sheet->setDelegate(me());
    sheet->setDelegatePayOrder(me());
    sheet->setMaPayTypeList(payTypeListInit());
    sheet->setIsNeedCallBackOrderPay(isNeedCallBackOrderPay);
    // Called for its effect, not its result: the interface has to be loaded before the list view
    // and height constraint are read for the slide.
    sheet->view();
    CheckoutSheet::slideInFromRight(navigationController(), sheet, sheet->viewPayTypeList(), sheet->viewConstraintHeight(),
                                    0.3);
}

// Builds the chooser rows in display order: balance, bound cards, wallet, then the new-card entry
// if a card type is open. Means that cannot pay stay in the list but are disabled.
std::vector<std::shared_ptr<BasePayTypeData>> RuvexPayDetailsViewController::payTypeListInit() {
    auto s = Session::Instance();
    std::vector<std::shared_ptr<BasePayTypeData>> list;
    const bool certified = s->strRealNameFlag != "0";

    auto account = std::make_shared<AccountPayTypeData>();
    // Coupons count towards the order here too, but an empty balance is refused even when they
    // would cover it alone.
    const bool balanceUsable = s->nUserAvailableBalance + s->nEcouponAmountCosted >= s->nOrderAmount &&
                               s->nUserAvailableBalance != 0 && certified && s->bMerchantSupportAccountBalance;
    account->mainTitle = balanceUsable ? "账户余额(" + yuanOf(s->nUserAvailableBalance) + "元)" : "账户余额";
    account->isDisable = !balanceUsable;
    account->isSelect = s->bPayTypeAccount;
    list.push_back(account);

    for (const auto& card : s->maBankListBound) {
        auto row = std::make_shared<BankPayTypeData>();
        row->mainTitle = card->strBankName + card->strBankCardTypeName + " (尾号" + card->strBankCardLast4 + ")";
        row->isDisable = card->isDisable;
        row->bankCardSel = card;
        // aBankInfoData_ is the card last picked in the chooser. Cards of agreement type "0" are
        // matched by agreement code and those of type "1" by card number, the same keys that
        // disableCardsLikeSelected uses.
        if (s->bPayTypeBank && aBankInfoData_)
            row->isSelect = (aBankInfoData_->strBankAgreementType == "0" &&
                             aBankInfoData_->strBankAgreementCode == card->strBankAgreementCode) ||
                            (aBankInfoData_->strBankAgreementType == "1" &&
                             aBankInfoData_->strBankCardNumber == card->strBankCardNumber);
        list.push_back(row);
    }

    auto fund = std::make_shared<RuvexWalletPayTypeData>();
    // The wallet cannot be combined with coupons: its row is disabled for as long as the coupon
    // box is ticked, however high its balance.
    const bool fundUsable = s->bIsRuvexWalletAvailable &&
                            s->nRuvexWalletBalance + s->nEcouponAmountCosted >= s->nOrderAmount &&
                            s->nRuvexWalletBalance != 0 && certified && !s->bPayTypeEcoupon;
    fund->mainTitle = fundUsable ? "Folvane余额(" + yuanOf(s->nRuvexWalletBalance) + "元)" : "Folvane";
    fund->isDisable = !fundUsable;
    fund->isSelect = s->bPayTypeRuvexWallet;
    list.push_back(fund);

    if (anyCardType(*s)) {
        auto more = std::make_shared<MoreBankPayTypeData>();
        more->mainTitle = "使用新卡支付";
        list.push_back(more);
    }
    return list;
}

// Takes the row picked in the chooser and turns its dynamic type into Session flags. The coupon
// flags are left alone, since coupons can go along with another means.
void RuvexPayDetailsViewController::payTypeListSelectedPayType(const std::shared_ptr<BasePayTypeData>& payType) {
    auto s = Session::Instance();
    // Clearing all three first keeps them exclusive. A row that matches no branch, such as the
    // new-card entry, leaves them false, and actionBtnOK then goes to adding a card.
    s->bPayTypeAccount = s->bPayTypeRuvexWallet = s->bPayTypeBank = false;
    if (std::dynamic_pointer_cast<AccountPayTypeData>(payType)) {
        s->bPayTypeAccount = true;
    } else if (std::dynamic_pointer_cast<RuvexWalletPayTypeData>(payType)) {
        s->bPayTypeRuvexWallet = true;
    } else if (auto bank = std::dynamic_pointer_cast<BankPayTypeData>(payType)) {
        s->bPayTypeBank = true;
        aBankInfoData_ = bank->bankCardSel;
        s->aBankSelected = bank->bankCardSel;
        const bool wcym = bank->bankCardSel && bank->bankCardSel->strBankAgreementType == "1";
        // The route follows the card's agreement type; a row without a card counts as the account
        // route.
        s->bAccountPay = !wcym;
        s->bAccountWCYMPay = wcym;
    }
    showPaymentInfo();
}

void RuvexPayDetailsViewController::actionBtnBack(platform::Control&) { closeSheet(); }

void RuvexPayDetailsViewController::closeSheet() {
    CheckoutSheet::sinkToBottom(ruvexView(), 0.2);
    // The wait equals the sinking time, so the page is dismissed when the animation has run its
    // 0.2 seconds.
    afterDelay(0.2, &RuvexPayDetailsViewController::dismissView);
}

void RuvexPayDetailsViewController::dismissView() { CheckoutSheet::dismiss(*this); }

void RuvexPayDetailsViewController::actionBtnHelp(platform::Control&) {
    auto help = std::make_shared<RuvexWebAgreementViewController>();
    help->setIsPayHelp(true);
    presentViewControllerAnimatedCompletion(std::make_shared<platform::NavigationController>(help), true);
}

// ---- confirming and sending

void RuvexPayDetailsViewController::actionBtnOK(platform::Control&) {
    auto s = Session::Instance();
    const bool onlyCoupons = s->bPayTypeEcoupon && s->bPayTypeOnlyEcoupon;
    // Without any means and with something left to pay, confirming leads to adding a card, or does
    // nothing if no card type is open.
    if (!onlyCoupons && !s->bPayTypeAccount && !s->bPayTypeRuvexWallet && !s->bPayTypeBank) {
        if (anyCardType(*s)) enterAddBank();
        return;
    }
    // A password already verified in this session is not asked for again. Otherwise the sheet
    // opens only if the route in use has a pay password; without one the order goes out directly.
    if (s->isVerifiedPassWord) payOrder();
    else if (s->bAccountPay && HasPayPW()) openPayPasswordSheet(false);
    else if (!s->bAccountWCYMPay) payOrder();
    else if (hasWCYMPayPW()) openPayPasswordSheet(false);
    else payOrder();
}

void RuvexPayDetailsViewController::openPayPasswordSheet(bool forAddingCard) {
    auto sheet = std::make_shared<RuvexPayPWViewController>();
    // The two uses differ in what follows the password. When paying, this page is set as the
    // delegate that sends the order; when adding a card, no such delegate is set, so the password
    // must not trigger a payment.
    if (forAddingCard) sheet->setIsFromPayDetails(true);
    else sheet->setDelegatePayOrder(me());
    sheet->view();
    CheckoutSheet::slideInFromRight(navigationController(), sheet, sheet->viewContainer(), sheet->viewConstraintHeight(),
                                    0.4);
}

bool RuvexPayDetailsViewController::HasPayPW() { return accountRouteHasPayPW(); }

bool RuvexPayDetailsViewController::hasWCYMPayPW() { return wcymRouteHasPayPW(); }

// Splits the order and picks the way to send it. The part not covered by coupons goes to the one
// chosen means: an order of 10000 with 2500 in coupons and a bank card gives nSupAmountCosted 7500
// and zero for the others.
void RuvexPayDetailsViewController::payOrder() {
    auto s = Session::Instance();
    const bool onlyCoupons = s->bPayTypeEcoupon && s->bPayTypeOnlyEcoupon;
    std::uint64_t share = s->nOrderAmount;
    if (onlyCoupons) share = 0;
    else if (s->bPayTypeEcoupon) share = s->nOrderAmount - s->nEcouponAvailableAmount;
    s->nAccountAmountCosted = s->bPayTypeAccount ? share : 0;
    s->nRuvexWalletAmountCosted = s->bPayTypeRuvexWallet ? share : 0;
    s->nSupAmountCosted = s->bPayTypeBank ? share : 0;
    // A coupon-only order needs no card checks and is sent at once, with all three shares at zero.
    if (onlyCoupons) {
        requstPay();
        return;
    }
    // Worked out again from the card itself, so that a route flag left by an earlier choice cannot
    // send a balance or wallet payment down the WCYM route.
    s->bAccountWCYMPay = s->bPayTypeBank && s->aBankSelected && s->aBankSelected->strBankAgreementType == "1";
    if (s->bAccountWCYMPay) requestValidBankcardAccountWCYM();
    else disposePayAction();
}

std::shared_ptr<RuvexBankInfoData> RuvexPayDetailsViewController::roadCard() const { return Session::Instance()->aBankSelected; }

// First step of the WCYM route: the card is checked with the server, and the kCheckCard reply
// decides whether requestAccountWCYMPay follows. Without a selected card nothing is sent.
void RuvexPayDetailsViewController::requestValidBankcardAccountWCYM() {
    auto s = Session::Instance();
    auto card = s->aBankSelected;
    if (!card) return;
    // For a user whose real-name flag is not "0", the card owner must match the user name. A
    // mismatch ends here, before any request goes out.
    if (s->strRealNameFlag != "0" && s->strUserName != card->strOwnerName) {
        showOtherPayAlert(kNameMismatch);
        return;
    }
    if (!s->dataFilloutBankInfo) s->dataFilloutBankInfo = std::make_shared<FilloutQuorinBankInfoData>();
    s->dataFilloutBankInfo->strBankCardNumber = card->strBankCardNumber;
    VeltoHttpRequest::sharedClient()->validateBankCardBankCardNumberQuickCheckTypeIsQuickDetail(
        asDelegate(), card->strBankCardNumber, "3", "0");
    setRequest(kCheckCard);
}

void RuvexPayDetailsViewController::requestBankParameterAccountPay() {
    auto card = Session::Instance()->aBankSelected;
    if (!card) return;
    VeltoHttpRequest::sharedClient()->requestBankParameterBankInfo(asDelegate(), bankParameterModel(*card));
    // Tags the request so that its reply reaches bankParameterAccountPay, and so that a failure
    // can disable the card.
    setRequest(kBankParameter);
}

void RuvexPayDetailsViewController::requestBankSMS() {
    auto card = Session::Instance()->aBankSelected;
    if (!card) return;
    prepareForSMS(*card);
    VeltoHttpRequest::sharedClient()->requestAccountSMSDelegate(*card, asDelegate());
    setRequest(kBankSMS);
}

void RuvexPayDetailsViewController::requestAccountWCYMPay(const std::shared_ptr<RuvexBankInfoData>& card) {
    // The sender shows the loading window with the request; a show of our own
    // would count as a request that never ends and keep the window up.
    auto flags = std::make_shared<WCYMRequestParameter>();
    // The request carries the opposite of the Session flag: true means that no password is needed.
    flags->bAccountWCYMNoPWFlag = !Session::Instance()->bNeedWCYMPassword;
    VeltoHttpRequest::sharedClient()->requestAccountOrderPayAccountWCYMRequestParameterDelegate(card, flags, asDelegate());
    setRequest(kPayWCYM);
}

// Uses the same sender as the WCYM payment but passes no flags. The kPay tag is what makes its
// reply end in paid() and gives its failure an alert with other means. The card may be null, as
// with a coupon-only order.
void RuvexPayDetailsViewController::requstPay() {
    VeltoHttpRequest::sharedClient()->requestAccountOrderPayAccountWCYMRequestParameterDelegate(
        Session::Instance()->aBankSelected, nullptr, asDelegate());
    setRequest(kPay);
}

void RuvexPayDetailsViewController::enterSMSCodeView() {
    auto sheet = std::make_shared<RuvexPaySMSViewController>();
    sheet->view();
    CheckoutSheet::slideInFromRight(navigationController(), sheet, sheet->viewContainer(), sheet->viewConstraintHeight(),
                                    0.4);
}

void RuvexPayDetailsViewController::EnterFilloutBankCardInfo() {
    auto sheet = std::make_shared<RuvexFillBankInfoViewController>();
    sheet->setABankInfoDataQuick(Session::Instance()->aBankSelected);
    sheet->view();
    CheckoutSheet::slideInFromRight(navigationController(), sheet, sheet->viewContainer(), sheet->viewConstraintHeight(),
                                    0.3);
}

void RuvexPayDetailsViewController::enterAddBank() {
    // While coupons are in use, the pay password is asked for before a card can be added;
    // otherwise the card number screen opens directly.
    if (Session::Instance()->bPayTypeEcoupon) openPayPasswordSheet(true);
    else enterFillBankCardVC();
}

void RuvexPayDetailsViewController::enterFillBankCardVC() {
    if (auto nav = navigationController()) nav->pushViewControllerAnimated(std::make_shared<FillBankCardNoViewController>(), true);
    // The new screen is pushed first and this page goes away 0.25 seconds later, since the push
    // needs the page's navigation controller.
    afterDelay(0.25, &RuvexPayDetailsViewController::dismissView);
}

// Replaces the Session's card form with one built from the selected card and the user's name and
// ID number. The type name is set again here: "1" gives the credit card wording, anything else the
// debit one.
void RuvexPayDetailsViewController::assignBankInfo() {
    auto s = Session::Instance();
    if (!s->aBankSelected) return;
    auto info = FilloutQuorinBankInfoData::fromBoundCard(*s->aBankSelected, s->strUserName, s->strIDNO);
    info->strBankCardTypeName = s->aBankSelected->strBankCardType == "1" ? "信用卡" : "储蓄卡";
    s->dataFilloutBankInfo = info;
}

// ---- replies

void RuvexPayDetailsViewController::disableCardsLikeSelected(const std::string& agreementType) {
    // Marks every bound card that stands for the same agreement as the selected one, so duplicates
    // in the list are disabled together. The mark sits on the shared card objects, and
    // payTypeListInit copies it into each new chooser list.
    auto s = Session::Instance();
    auto selected = s->aBankSelected;
    if (!selected) return;
    for (const auto& card : s->maBankListBound) {
        if (card->strBankAgreementType != agreementType) continue;
        // Type "0" compares agreement codes, other types compare card numbers. Two type "1"
        // entries with the same number are therefore both disabled, while a type "0" entry with
        // that number was already skipped.
        const bool same = agreementType == "0" ? card->strBankAgreementCode == selected->strBankAgreementCode
                                               : card->strBankCardNumber == selected->strBankCardNumber;
        if (same) card->isDisable = true;
    }
}

void RuvexPayDetailsViewController::showOtherPayAlert(const std::string& message) {
    // The second button has index 1 and opens the choice of other means in
    // alertViewClickedButtonAtIndex.
    alertViewOtherPay = alert("", message, "返回", {"其他支付方式"});
}

// Returns true only for a reply that parses and carries the success code. Text that cannot be
// parsed counts as a failure, with an empty message when the order itself was being paid.
bool RuvexPayDetailsViewController::generalExceptionHandling(const std::string& text) {
    auto reply = QuorinReply::parse(platform::toBytes(text));
    if (reply && reply->rspcd() == QuorinReply::kSuccess) return true;
    if (request() == kPay) alertViewBackstagePayErr = alert("", reply ? reply->body("ERRORINFO") : "", "取消", {"其他付款方式"});
    else RuvexBasePayViewController::generalExceptionHandling(text);
    // This runs after the base class has dealt with the error: a refused bank-parameter request
    // with this flag at "1" also takes the card out of the chooser.
    if (request() == kBankParameter && reply && reply->body("QUICKOPENFLG") == "1") disableCardsLikeSelected("0");
    return false;
}

// Continues the flow by the tag of the last request. Tags not listed here are ignored.
void RuvexPayDetailsViewController::ProcessSucXML(const QuorinReply& reply) {
    switch (request()) {
        case kBankParameter:
            bankParameterAccountPay(reply);
            break;
        case kPay:
            // The hand-off flag is tested before the risk flag, so a reply carrying both is handed
            // off. Only a reply with neither counts as paid.
            if (reply.body("NCUFLG") == "Y") handOffToQuickPay(reply);
            else if (auto risk = reply.body("RRCAUTHFLG"); risk == "1" || risk == "3" || risk == "4") riskStop(reply, "上传身份证");
            else paid(reply);
            break;
        case kBankSMS:
            newRquestSms(reply);
            break;
        case kCheckCard: {
            auto s = Session::Instance();
            bAccountWCYMRoute_ = QuorinText::flag(reply.body("NOMAGONLYUSRSUP"));
            // A card that the WCYM route does not take is disabled before the alert, so the
            // chooser opened from that alert already shows it greyed.
            if (!bAccountWCYMRoute_) {
                disableCardsLikeSelected("1");
                showOtherPayAlert(kBankNotSupported);
            } else if (s->aBankSelected && s->strRealNameFlag != "0" && s->strUserName != s->aBankSelected->strOwnerName) {
                showOtherPayAlert(kNameMismatch);
            } else {
                requestAccountWCYMPay(s->aBankSelected);
            }
            break;
        }
        case kPayWCYM:
            if (auto risk = reply.body("RRCAUTHFLG"); risk == "1" || risk == "3" || risk == "4") riskStop(reply, "上传身份证");
            else handOffToQuickPay(reply);
            break;
        default:
            break;
    }
}

// Flag "1" shows the server's own text with a single button that leaves the plug-in. Every other
// value offers the upload of identity papers and can be cancelled.
void RuvexPayDetailsViewController::riskStop(const QuorinReply& reply, const char* uploadButton) {
    if (reply.body("RRCAUTHFLG") == "1") exitAlertView_ = alert("", reply.body("RRCAUTHFLGINF"), std::nullopt, {"确定"});
    else uploadAlertView_ = alert("温馨提示", kRiskUpload, "取消", {uploadButton});
}

void RuvexPayDetailsViewController::bankParameterAccountPay(const QuorinReply& reply) {
    auto s = Session::Instance();
    s->bAccountPay = true;
    auto card = s->aBankSelected;
    if (!card) return;
    card->readBankParameter(reply);
    // The payment goes on if the card supports WCYM or the flag is anything but "1", a missing one
    // included. Only an unsupported card with flag "1" is refused and disabled.
    if (card->isSupportWCYM || reply.body("QUICKOPENFLG") != "1") {
        disposeBankParameter();
        return;
    }
    showOtherPayAlert(kBankNotSupported);
    disableCardsLikeSelected("0");
}


void RuvexPayDetailsViewController::handOffToQuickPay(const QuorinReply& reply) {
    handOff_ = YLBusinessViewController::handOffFromScreen(reply, self(), RuvexPayResult::dictionDataWithXml(reply));
}

void RuvexPayDetailsViewController::paid(const QuorinReply& reply) {
    // The result is built now and copied into the callback, because the reply is only a reference
    // and need not outlive this call, while the box finishes later.
    const Value result = RuvexPayResult::dictionDataWithXml(reply);
    std::weak_ptr<RuvexPayDetailsViewController> weak = me();
    showPayDoneBoxCompletion(RuvexPayResult::kPaid, [weak, result] {
        auto page = weak.lock();
        if (!page) return;
        // A user who is not yet bound sees the certification guide first, and the guide carries
        // the result; otherwise the result goes back to the caller at once.
        if (!Session::Instance()->bIsBound) {
            page->enterGuidaCertication(result);
            return;
        }
        page->setDictData(result);
        page->naviReturnToCaller();
    });
}

void RuvexPayDetailsViewController::enterGuidaCertication(const Value& result) {
    auto guide = DialogGuidaCertificationView::initWithFrame(platform::Screen::mainScreen().bounds());
    guide->setDicPayResult(result);
    guide->setBackgroundColor(platform::Color(0, 0, 0, 0.3));
    Session::Instance()->dialogGuidaCertificationView = guide;
    // The guide is attached to the navigation controller's view and not to this page's, because
    // the page is dismissed right after and would take the guide with it.
    if (auto nav = navigationController()) nav->view()->addSubview(guide);
    dismissView();
}

void RuvexPayDetailsViewController::alertViewClickedButtonAtIndex(platform::AlertView& shown, long index) {
    // Alerts are told apart by address. A member that was never set is null and so cannot match,
    // and an alert unknown here is passed to the base class.
    if (&shown == alertViewNoPayType_.get()) {
        closeSheet();
    } else if (&shown == avBase().get()) {
        if (index == 0) afterDelay(0.25, &RuvexPayDetailsViewController::naviReturnToCaller);
    } else if (&shown == myAlertView_.get()) {
        // Index 1 is the button that adds a card. Any other answer ticks the coupon box again,
        // undoing the change that raised the alert.
        if (index == 1) enterAddBank();
        else if (auto box = checkBox()) box->setChecked(true);
    } else if (&shown == alertViewBackstagePayErr.get() || &shown == alertViewOtherPay.get()) {
        if (index == 1) otherPayTypeChoose();
    } else if (&shown == uploadAlertView_.get()) {
        if (index == 1) uploadIdInfo();
    } else if (&shown == exitAlertView_.get()) {
        // The risk-stop alert has one button, so the index is not looked at.
        afterDelay(0.25, &RuvexPayDetailsViewController::exitQuorin);
    } else {
        RuvexBasePayViewController::alertViewClickedButtonAtIndex(shown, index);
    }
}

void RuvexPayDetailsViewController::openLargeMoneyUpgrade(
    const std::shared_ptr<LargeMoneyUpgradeUpgoingSMSViewController>& screen) {
    if (auto nav = navigationController()) nav->pushViewControllerAnimated(screen, true);
    afterDelay(0.25, &RuvexPayDetailsViewController::dismissView);
}

// Shares riskStop with the payment replies, differing only in the label of the upload button.
void RuvexPayDetailsViewController::smsRiskStop(const QuorinReply& reply) { riskStop(reply, "身份证上传"); }

namespace {
const platform::RegisterViewController<RuvexPayDetailsViewController> registeredRuvexPayDetailsViewController(
    RuvexPayDetailsViewController::kClassName);
}
