/*
 * Chooses the means of payment from the amounts in the session, writes the choice back as session
 * flags and opens the password dialog or an add-card screen. Coupons come first, because the
 * account balance only has to cover what they leave. After that the balance, the bound cards and
 * the wallet are tried in this order, and the first branch whose condition holds ends the search.
 */
#include "QuorinPlugIn/core/PaymentMgr.h"

#include <cstdio>

#include "QuorinPlugIn/BankCard/FillBankCardNoViewController.h"
#include "QuorinPlugIn/checkout/AddBankCardViewController.h"
#include "QuorinPlugIn/checkout/DialogPWPayView.h"
#include "QuorinPlugIn/core/BankDataDescriptor.h"
#include "QuorinPlugIn/core/QuorinText.h"
#include "QuorinPlugIn/core/RuvexBankInfoData.h"
#include "QuorinPlugIn/core/Session.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"

namespace {

// The format must hold exactly one floating-point conversion: 1250 with "%.2f" gives 12.50.
// snprintf cuts a longer text to the buffer.
std::string yuanPrompt(const char* format, std::uint64_t fen) {
    char text[96];
    std::snprintf(text, sizeof text, format, static_cast<double>(fen) / 100.0);
    return text;
}

// A card type other than "0" or "1" is refused whatever the flags.
bool allowed(const RuvexBankInfoData& card, bool debit, bool credit) {
    return (card.strBankCardType == "0" && debit) || (card.strBankCardType == "1" && credit);
}

template <class Screen>
void showAddCard(const std::shared_ptr<platform::ViewController>& vc, std::shared_ptr<Screen> screen) {
    screen->setIsFromDialog(false);
    if (!vc) return;
    if (auto nav = vc->navigationController()) {
        nav->setNavigationBarHidden(false);
        nav->pushViewControllerAnimated(screen, true);
        return;
    }
    auto nav = std::make_shared<platform::NavigationController>(screen);
    nav->view()->setBackgroundColor(platform::Color(0, 0, 0, 0.3));
    vc->presentViewControllerAnimatedCompletion(nav, true);
}

}  // namespace

bool PaymentMgr::HasPayPW() const { return BankDataDescriptor::HasPayPW(); }

void PaymentMgr::ShowPaymentIsFromDialogPay(const std::shared_ptr<platform::ViewController>& vc, bool isFromDialogPay) {
    auto s = Session::Instance();
    const std::uint64_t amount = s->nOrderAmount;
    std::string prompt, second;

    s->bAccountWCYMPay = false;
    // Clears the previous choice, as the session outlives the manager and the branches below only
    // ever set these to true.
    s->bPayTypeAccount = s->bPayTypeRuvexWallet = s->bPayTypeBank = false;

    const std::uint64_t coupons = s->nEcouponAvailableAmount;
    if (coupons != 0) {
        second = yuanPrompt("可用电子券(%.2f元)", coupons);
        s->bPayTypeEcoupon = true;
        // For an order of 3500, coupons of 500 cost 500 and leave a rest to pay; coupons of 4000
        // cost 3500 and pay alone.
        s->bPayTypeOnlyEcoupon = coupons >= amount;
        s->nEcouponAmountCosted = coupons < amount ? coupons : amount;
    } else {
        s->bPayTypeEcoupon = false;
    }

    const std::uint64_t balance = s->nUserAvailableBalance;
    // With 500 covered by coupons, a balance of 3000 is enough for 3500. A real-name flag of "0"
    // rules the balance out however large it is.
    if (balance != 0 && balance + s->nEcouponAmountCosted >= amount && s->strRealNameFlag != "0") {
        prompt = "Zendal余额(" + QuorinText::yuan(balance) + "元)";
        s->bPayTypeAccount = true;
    } else if (!s->maBankListBound.empty()) {
        std::shared_ptr<RuvexBankInfoData> chosen;
        // A default card is taken without looking at the pay-way flags, and the last one wins if
        // several are marked. The two loops below run only without a default: the first allowed
        // card by the account flags, then by the WCYM flags.
        for (const auto& card : s->maBankListBound)
            if (card->bIsDefautBankCard) chosen = card;
        for (const auto& card : s->maBankListBound) {
            if (chosen) break;
            if (allowed(*card, s->bIsDepositCardAvailableAccount, s->bIsCreditCardAvailableAccount)) chosen = card;
        }
        for (const auto& card : s->maBankListBound) {
            if (chosen) break;
            if (allowed(*card, s->bIsDepositCardAvailableAccountWCYM, s->bIsCreditCardAvailableAccountWCYM)) chosen = card;
        }
        s->bHasBankCardAgreement = chosen != nullptr;
        if (chosen) {
            // The two flags are always set as opposites here, so a card is paid by one route only.
            const bool wcym = chosen->strBankAgreementType == "1";
            s->bAccountPay = !wcym;
            s->bAccountWCYMPay = wcym;
            prompt = chosen->strBankName + "(" + chosen->strBankCardLast4 + ")";
            s->aBankSelected = chosen;
            s->bPayTypeBank = true;
        }
    } else if (s->bIsRuvexWalletAvailable && s->nRuvexWalletBalance >= amount) {
        prompt = "Folvane余额支付";
        s->bPayTypeRuvexWallet = true;
    }

    const bool anyMeans = s->bPayTypeOnlyEcoupon || s->bPayTypeAccount || s->bPayTypeRuvexWallet || s->bPayTypeBank;
    // A call from the pay dialog ends here with just the session flags updated. Otherwise an
    // add-card screen opens when no means was found, and which one depends on whether coupons pay
    // a part. isFromPreBindBank skips all this.
    if (!s->isFromPreBindBank && (isFromDialogPay || !anyMeans)) {
        if (isFromDialogPay) return;
        if (s->bPayTypeEcoupon) showAddCard(vc, AddBankCardViewController::initWithNibNameBundle());
        else showAddCard(vc, std::make_shared<FillBankCardNoViewController>());
        return;
    }

    auto dialog = DialogPWPayView::initWithFrame(platform::Screen::mainScreen().bounds());
    dialog->setBackgroundColor(platform::Color(0, 0, 0, 0.6));
    dialog->setStrPrompt(prompt);
    dialog->setStrPromptSecond(second);
    dialog->setABankInfoData(s->aBankSelected);
    dialog->setVc(vc);
    dialog->setIsFromInit(isFromInit_);
    s->payPWDialogController = dialog;
    if (!vc) return;
    // The navigation controller's view is preferred so that the dimmed dialog covers the
    // navigation bar too.
    auto nav = vc->navigationController();
    (nav ? nav->view() : vc->view())->addSubview(dialog);
}
