#include "QuorinPlugIn/BankCard/BankSupportListViewController.h"

#include "QuorinPlugIn/BankCard/BankCardSelectorRegistry.h"
#include "QuorinPlugIn/BankCard/BankListViewController.h"
#include "QuorinPlugIn/BankCard/BankSupportListViewCell.h"
#include "QuorinPlugIn/BankCard/FillPreBankCardInfoViewController.h"
#include "QuorinPlugIn/base/BaseDialogView.h"
#include "QuorinPlugIn/base/PayLook.h"
#include "QuorinPlugIn/core/QuorinBankInfoData.h"
#include "QuorinPlugIn/core/Session.h"
#include "QuorinPlugIn/core/VeltoHttpRequest.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/NavigationController.h"

void BankSupportListViewController::declareConnections(platform::InterfaceConnections& c) {
    RuvexBaseViewController::declareConnections(c);
    c.outlet("bankTableView", bankTableView_);
    c.outlet("btnDeposit", btnDeposit_);
    c.outlet("btnCredit", btnCredit_);
    c.outlet("lineDeposit", lineDeposit_);
    c.outlet("lineCredit", lineCredit_);
    c.outlet("viewBtnContainer", viewBtnContainer_);
    c.action<&BankSupportListViewController::displayDepositCardList>(this);
    c.action<&BankSupportListViewController::displayCreditCardList>(this);
}

void BankSupportListViewController::viewDidLoad() {
    RuvexBaseViewController::viewDidLoad();
    CreatePayNavWithTitle(kTitle);
    if (!isFromAddBankPage_ && !isFromPayType_) {
        if (isFromDialog_) ReplaceLeftTarget(&BankSupportListViewController::backToDialog);
        else ReplaceLeftTarget(&BankSupportListViewController::exit);
    }
    auto s = Session::Instance();
    bPayTypeBank_ = s->bPayTypeBank;
    bPayTypeAccount_ = s->bPayTypeAccount;
    bPayTypeRuvexWallet_ = s->bPayTypeRuvexWallet;
    if (auto table = bankTableView()) {
        auto self = std::static_pointer_cast<BankSupportListViewController>(this->self());
        table->setDataSource(std::weak_ptr<platform::TableViewDataSource>(self));
        table->setDelegate(std::weak_ptr<platform::TableViewDelegate>(self));
        table->setHidden(true);
        table->setSeparatorInset({});
    }
    if (auto tabs = viewBtnContainer()) tabs->setHidden(true);
    VeltoHttpRequest::sharedClient()->requestBankList(asDelegate());
}

void BankSupportListViewController::viewWillDisappear(bool animated) {
    RuvexBaseViewController::viewWillDisappear(animated);
    auto s = Session::Instance();
    s->bPayTypeBank = bPayTypeBank_;
    s->bPayTypeAccount = bPayTypeAccount_;
    s->bPayTypeRuvexWallet = bPayTypeRuvexWallet_;
}

void BankSupportListViewController::viewDidDisappear(bool animated) {
    RuvexBaseViewController::viewDidDisappear(animated);
    isFromAddBankPage_ = false;
    isFromPayType_ = false;
}

void BankSupportListViewController::backToDialog() {
    RemoveCommonNav();
    auto nav = navigationController();
    if (!nav) return;
    nav->popViewControllerAnimated(true);
    if (auto dialog = Session::Instance()->payPWDialogController) nav->view()->addSubview(dialog);
}

void BankSupportListViewController::exit() { BackToMainVC(std::nullopt); }

void BankSupportListViewController::ProcessSucXML(const QuorinReply& reply) {
    bankListDepositCard_.clear();
    bankListCreditCard_.clear();
    // A debit-only order lists no credit cards.
    const bool debitOnly = Session::Instance()->anOrderType == 6;
    for (auto& bank : BankListViewController::readBankRecords(reply, true)) {
        if (bank->strBankCardType == "0") bankListDepositCard_.push_back(std::move(bank));
        else if (bank->strBankCardType == "1" && !debitOnly) bankListCreditCard_.push_back(std::move(bank));
    }
    if (auto table = bankTableView()) table->setHidden(false);
    if (auto tabs = viewBtnContainer()) tabs->setHidden(false);
    showTab(true);
}

void BankSupportListViewController::displayDepositCardList(platform::Control&) { showTab(true); }

void BankSupportListViewController::displayCreditCardList(platform::Control&) { showTab(false); }

void BankSupportListViewController::showTab(bool deposit) {
    if (auto button = btnDeposit()) button->setTitleColorForState(deposit ? PayLook::kChosenTab : PayLook::kOtherTab);
    if (auto button = btnCredit()) button->setTitleColorForState(deposit ? PayLook::kOtherTab : PayLook::kChosenTab);
    if (auto line = lineDeposit()) line->setHidden(!deposit);
    if (auto line = lineCredit()) line->setHidden(deposit);
    tableData_ = deposit ? bankListDepositCard_ : bankListCreditCard_;
    if (auto table = bankTableView()) table->reloadData();
}

platform::TableViewCellPtr BankSupportListViewController::tableViewCellForRowAtIndexPath(
    platform::TableView& table, const platform::IndexPath& path) {
    return BankSupportListViewCell::cellForBank(table, *tableData_.at(std::size_t(path.row)));
}

double BankSupportListViewController::tableViewHeightForRowAtIndexPath(platform::TableView& table,
                                                                       const platform::IndexPath& path) {
    return tableViewCellForRowAtIndexPath(table, path)->frame().height();
}

void BankSupportListViewController::tableViewDidSelectRowAtIndexPath(platform::TableView& table,
                                                                     const platform::IndexPath& path) {
    table.deselectRowAtIndexPathAnimated(path, true);
    BankListViewController::selectBankInSession(*tableData_.at(std::size_t(path.row)));
    auto form = std::make_shared<FillPreBankCardInfoViewController>();
    form->setIsFromDialog(isFromDialog_);
    if (auto nav = navigationController()) nav->pushViewControllerAnimated(form, true);
}

namespace {
const platform::RegisterViewController<BankSupportListViewController> registeredBankSupportListViewController(
    BankSupportListViewController::kClassName);
}
