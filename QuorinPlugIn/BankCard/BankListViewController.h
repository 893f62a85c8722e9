#pragma once
// The banks of gateway quick pay, in a debit and a credit tab under a header
// with a sliding guide line. A chosen bank goes to the session and to the
// delegate, or on to the card and mobile number page. A scene of the
// storyboard "BankPay"; the caller starts its request.
#include <cstdint>
#include <memory>
#include <vector>

#include "QuorinPlugIn/BankCard/BankListViewControllerDelegate.h"
#include "QuorinPlugIn/base/RuvexBaseViewController.h"
#include "platform/ui/TableView.h"

class BankListHeader;

class BankListViewController : public RuvexBaseViewController,
                               public platform::TableViewDataSource,
                               public platform::TableViewDelegate {
public:
    static constexpr const char* kClassName = "BankListViewController";
    static constexpr const char* kStoryboard = "BankPay";
    static constexpr const char* kTitle = "选择银行卡";
    static constexpr std::int32_t kRequestBankList = 17;
    using Banks = std::vector<std::shared_ptr<QuorinBankInfoData>>;

    BankListViewController() : RuvexBaseViewController(kClassName) {}
    const char* className() const override { return kClassName; }
    static std::shared_ptr<BankListViewController> initWithNibNameBundle(const std::string& nibName = kClassName,
                                                                        const std::string& bundle = kBundle);
    void declareConnections(platform::InterfaceConnections& c) override;
    void viewDidLoad() override;

    std::weak_ptr<BankListViewControllerDelegate> delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<BankListViewControllerDelegate> value) { delegate_ = std::move(value); }
    std::shared_ptr<platform::TableView> bankTableView() const { return bankTableView_.lock(); }
    const Banks& tableData() const { return tableData_; }
    const Banks& bankListDepositCard() const { return bankListDepositCard_; }
    const Banks& bankListCreditCard() const { return bankListCreditCard_; }
    // Made on first use.
    std::shared_ptr<BankListHeader> headerView();

    void requestWGQuickBankList();
    void ProcessSucXML(const QuorinReply& reply) override;
    void displayDepositCardList(platform::Control& sender);
    void displayCreditCardList(platform::Control& sender);

    long tableViewNumberOfRowsInSection(platform::TableView&, long) override { return long(tableData_.size()); }
    platform::TableViewCellPtr tableViewCellForRowAtIndexPath(platform::TableView& table,
                                                             const platform::IndexPath& path) override;
    double tableViewHeightForRowAtIndexPath(platform::TableView& table, const platform::IndexPath& path) override;
    double tableViewHeightForHeaderInSection(platform::TableView&, long) override { return 44; }
    std::shared_ptr<platform::View> tableViewViewForHeaderInSection(platform::TableView&, long) override;
    void tableViewDidSelectRowAtIndexPath(platform::TableView& table, const platform::IndexPath& path) override;

    // The "REC" records of a bank-list reply: the gateway list (801220) or
    // the binding list (801211, with "BNKNM" and "BINDTYPE").
    static Banks readBankRecords(const QuorinReply& reply, bool bindingList);
    // The chosen bank as the session's card record for the card entry.
    static void selectBankInSession(const QuorinBankInfoData& bank);

private:
    void showTab(bool deposit);

    std::weak_ptr<platform::TableView> bankTableView_;
    std::weak_ptr<BankListViewControllerDelegate> delegate_;
    std::shared_ptr<BankListHeader> headerView_;
    Banks tableData_, bankListDepositCard_, bankListCreditCard_;
};
