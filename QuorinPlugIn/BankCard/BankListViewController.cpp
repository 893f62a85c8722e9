#include "QuorinPlugIn/BankCard/BankListViewController.h"

#include "QuorinPlugIn/BankCard/BankListHeader.h"
#include "QuorinPlugIn/BankCard/BankMobileFillViewController.h"
#include "QuorinPlugIn/BankCard/BankSupportListViewCell.h"
#include "QuorinPlugIn/base/BundleNib.h"
#include "QuorinPlugIn/base/PayLook.h"
#include "QuorinPlugIn/core/QuorinBankInfoData.h"
#include "QuorinPlugIn/core/QuorinReply.h"
#include "QuorinPlugIn/core/RuvexBankInfoData.h"
#include "QuorinPlugIn/core/Session.h"
#include "QuorinPlugIn/core/VeltoHttpRequest.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"

std::shared_ptr<BankListViewController> BankListViewController::initWithNibNameBundle(const std::string& nibName,
                                                                                    const std::string& bundle) {
    return loadStoryboardScene<BankListViewController>(kStoryboard, nibName, bundle);
}

void BankListViewController::declareConnections(platform::InterfaceConnections& c) {
    RuvexBaseViewController::declareConnections(c);
    c.outlet("bankTableView", bankTableView_);
}

void BankListViewController::viewDidLoad() {
    RuvexBaseViewController::viewDidLoad();
    CreatePayNavWithTitle(kTitle);
    if (auto table = bankTableView()) {
        auto self = std::static_pointer_cast<BankListViewController>(this->self());
        table->setDataSource(std::weak_ptr<platform::TableViewDataSource>(self));
        table->setDelegate(std::weak_ptr<platform::TableViewDelegate>(self));
    }
}

void BankListViewController::requestWGQuickBankList() {
    setRequest(kRequestBankList);
    VeltoHttpRequest::sharedClient()->requestWGQuickBankList(asDelegate());
}

BankListViewController::Banks BankListViewController::readBankRecords(const QuorinReply& reply, bool bindingList) {
    Banks banks;
    for (const auto& record : reply.records("//ROOT/BODY/REC")) {
        auto bank = std::make_shared<QuorinBankInfoData>();
        auto read = [&](const char* name, std::string& into) {
            if (auto found = record.find(name); found != record.end()) into = found->second;
        };
        read("BNKNO", bank->strBankNO);
        read(bindingList ? "BNKNM" : "BANKNAME", bank->strBankName);
        if (record.count("CRDTYPE")) {
            bank->strBankCardType = record.at("CRDTYPE");
            bank->strBankCardTypeName = bank->strBankCardType == "0" ? "储蓄卡" : "信用卡";
        }
        read("SMSTYP", bank->strSMSType);
        if (bindingList) read("BINDTYPE", bank->strBindType);
        read("SIGNFLG", bank->strSignFlag);
        read("SIGNCVV", bank->strSIGNCVV);
        read("SIGNEXPDT", bank->strSIGNEXPDT);
        banks.push_back(std::move(bank));
    }
    return banks;
}

void BankListViewController::selectBankInSession(const QuorinBankInfoData& bank) {
    // The card entry reads the bank of its card record.
    auto card = std::make_shared<RuvexBankInfoData>();
    card->strBankNO = bank.strBankNO;
    card->strBankName = bank.strBankName;
    card->strBankCardType = bank.strBankCardType;
    card->strBankCardTypeName = bank.strBankCardTypeName;
    card->strBindType = bank.strBindType;
    Session::Instance()->aBankSelected = std::move(card);
}

void BankListViewController::ProcessSucXML(const QuorinReply& reply) {
    if (request() != kRequestBankList) return;
    bankListDepositCard_.clear();
    bankListCreditCard_.clear();
    for (auto& bank : readBankRecords(reply, false))
        (bank->strBankCardType == "0" ? bankListDepositCard_ : bankListCreditCard_).push_back(std::move(bank));
    if (auto table = bankTableView()) table->setHidden(false);
    if (auto header = headerView())
        if (auto button = header->depositUIButton()) displayDepositCardList(*button);
}

std::shared_ptr<BankListHeader> BankListViewController::headerView() {
    if (headerView_) return headerView_;
    headerView_ = loadBundleNib<BankListHeader>(BankListHeader::kClassName);
    auto self = std::static_pointer_cast<BankListViewController>(this->self());
    if (auto button = headerView_->depositUIButton())
        button->addTargetActionForControlEvents(std::weak_ptr<BankListViewController>(self),
                                                &BankListViewController::displayDepositCardList,
                                                platform::ControlEventTouchUpInside);
    if (auto button = headerView_->creditUIButton())
        button->addTargetActionForControlEvents(std::weak_ptr<BankListViewController>(self),
                                                &BankListViewController::displayCreditCardList,
                                                platform::ControlEventTouchUpInside);
    return headerView_;
}

void BankListViewController::displayDepositCardList(platform::Control&) { showTab(true); }

void BankListViewController::displayCreditCardList(platform::Control&) { showTab(false); }

void BankListViewController::showTab(bool deposit) {
    auto header = headerView();
    auto chosen = deposit ? header->depositUIButton() : header->creditUIButton();
    auto other = deposit ? header->creditUIButton() : header->depositUIButton();
    if (chosen) chosen->setTitleColorForState(PayLook::kChosenTab, platform::ControlStateNormal);
    if (other) other->setTitleColorForState(PayLook::kOtherTab, platform::ControlStateNormal);
    const double screen = platform::Screen::mainScreen().bounds().width();
    auto line = header->guideLineUIView();
    const double width = line ? line->frame().width() : 0;
    // The line centred under the left or the right half.
    const double offset = deposit ? (screen - 2 * width) * 0.25 : (screen - 2 * width) * 0.75 + width;
    std::weak_ptr<BankListViewController> weak = std::static_pointer_cast<BankListViewController>(self());
    platform::View::animateWithDurationAnimationsCompletion(
        0.25,
        [weak, offset] {
            auto screen = weak.lock();
            if (!screen) return;
            if (auto constraint = screen->headerView_->guideLineMarginLeftConstraint()) constraint->setConstant(offset);
            screen->headerView_->layoutIfNeeded();
        },
        [weak, deposit](bool) {
            auto screen = weak.lock();
            if (!screen) return;
            screen->tableData_ = deposit ? screen->bankListDepositCard_ : screen->bankListCreditCard_;
            if (auto table = screen->bankTableView()) table->reloadData();
        });
}

platform::TableViewCellPtr BankListViewController::tableViewCellForRowAtIndexPath(platform::TableView& table,
                                                                                 const platform::IndexPath& path) {
    return BankSupportListViewCell::cellForBank(table, *tableData_.at(std::size_t(path.row)));
}

double BankListViewController::tableViewHeightForRowAtIndexPath(platform::TableView& table,
                                                                const platform::IndexPath& path) {
    return tableViewCellForRowAtIndexPath(table, path)->frame().height();
}

std::shared_ptr<platform::View> BankListViewController::tableViewViewForHeaderInSection(platform::TableView&, long) {
    return headerView();
}

void BankListViewController::tableViewDidSelectRowAtIndexPath(platform::TableView& table,
                                                              const platform::IndexPath& path) {
    table.deselectRowAtIndexPathAnimated(path, true);
    auto bank = tableData_.at(std::size_t(path.row));
    selectBankInSession(*bank);
    auto nav = navigationController();
    if (auto listener = delegate_.lock()) {
        RemoveCommonNav();
        listener->bankListViewControllerDidTap(bank);
        if (nav) nav->popViewControllerAnimated(true);
        return;
    }
    if (nav) nav->pushViewControllerAnimated(BankMobileFillViewController::initWithNibNameBundle(), true);
}

namespace {
const platform::RegisterViewController<BankListViewController> registeredBankListViewController(
    BankListViewController::kClassName);
}
