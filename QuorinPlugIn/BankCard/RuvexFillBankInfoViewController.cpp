#include "QuorinPlugIn/BankCard/RuvexFillBankInfoViewController.h"

#include <chrono>

#include "QuorinPlugIn/BankCard/BankCardSelectorRegistry.h"
#include "QuorinPlugIn/BankCard/LargeMoneyUpgradeUpgoingSMSViewController.h"
#include "QuorinPlugIn/checkout/BankAgreementViewController.h"
#include "QuorinPlugIn/checkout/CheckoutSheet.h"
#include "QuorinPlugIn/checkout/RuvexPayDetailsViewController.h"
#include "QuorinPlugIn/checkout/RuvexPaySMSViewController.h"
#include "platform/foundation/Dispatch.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationController.h"

using namespace std::chrono_literals;

void RuvexFillBankInfoViewController::declareConnections(platform::InterfaceConnections& c) {
    KVFilloutBankInfoViewController::declareConnections(c);
    c.outlet("viewContainer", viewContainer_);
    c.outlet("viewConstraintHeight", viewConstraintHeight_);
    c.action<&RuvexFillBankInfoViewController::actionBtnNavBack>(this);
}

void RuvexFillBankInfoViewController::viewDidLoad() {
    KVFilloutBankInfoViewController::viewDidLoad();
    view()->setBackgroundColor(platform::Color::clear());
}

void RuvexFillBankInfoViewController::actionBtnNavBack(platform::Control&) {
    CheckoutSheet::slideOutToRight(viewContainer(), kSlideOut);
    dismissLater();
}

void RuvexFillBankInfoViewController::dismissLater() {
    std::weak_ptr<RuvexFillBankInfoViewController> weak =
        std::static_pointer_cast<RuvexFillBankInfoViewController>(self());
    platform::Dispatch::main().after(250ms, [weak] {
        if (auto sheet = weak.lock()) sheet->dismissView();
    });
}

void RuvexFillBankInfoViewController::dismissView() { CheckoutSheet::dismiss(*this); }

void RuvexFillBankInfoViewController::agreementAction(platform::Control&) {
    auto page = std::make_shared<BankAgreementViewController>();
    page->setIsFromDialogFillBank(true);
    presentViewControllerAnimatedCompletion(std::make_shared<platform::NavigationController>(page), true);
}

void RuvexFillBankInfoViewController::enterSMSCheck() {
    auto sheet = std::make_shared<RuvexPaySMSViewController>();
    sheet->setABankInfoDataQuick(aBankInfoDataQuick());
    sheet->view();
    CheckoutSheet::slideInFromRight(navigationController(), sheet, sheet->viewContainer(), sheet->viewConstraintHeight(),
                                    0.4);
}

void RuvexFillBankInfoViewController::enterLargeMoneyUpgrade(
    const std::shared_ptr<LargeMoneyUpgradeUpgoingSMSViewController>& page) {
    page->setIsFromDialog(true);
    auto nav = navigationController();
    if (nav) nav->pushViewControllerAnimated(page, true);
    CheckoutSheet::dismissAll<RuvexPayDetailsViewController>(nav);
    dismissLater();
}

namespace {
const platform::RegisterViewController<RuvexFillBankInfoViewController> registeredRuvexFillBankInfoViewController(
    RuvexFillBankInfoViewController::kClassName);
}
