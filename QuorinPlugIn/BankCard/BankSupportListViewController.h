#pragma once
// The banks a card can be bound with, in a debit and a credit tab. A chosen
// bank goes to the session and on to the cardholder and card number form.
// The pay-type flags leave the screen as they came.
#include <memory>
#include <vector>

#include "QuorinPlugIn/base/RuvexBaseViewController.h"
#include "platform/ui/TableView.h"

namespace platform {
class Button;
}

class BankSupportListViewController : public RuvexBaseViewController,
                                      public platform::TableViewDataSource,
                                      public platform::TableViewDelegate {
public:
    static constexpr const char* kClassName = "BankSupportListViewController";
    static constexpr const char* kTitle = "选择银行卡";
    using Banks = std::vector<std::shared_ptr<QuorinBankInfoData>>;

    BankSupportListViewController() : RuvexBaseViewController(kClassName) {}
    const char* className() const override { return kClassName; }
    void declareConnections(platform::InterfaceConnections& c) override;
    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    bool isFromDialog() const { return isFromDialog_; }
    void setIsFromDialog(bool value) { isFromDialog_ = value; }
    bool isFromAddBankPage() const { return isFromAddBankPage_; }
    void setIsFromAddBankPage(bool value) { isFromAddBankPage_ = value; }
    bool isFromPayType() const { return isFromPayType_; }
    void setIsFromPayType(bool value) { isFromPayType_ = value; }

    std::shared_ptr<platform::TableView> bankTableView() const { return bankTableView_.lock(); }
    std::shared_ptr<platform::Button> btnDeposit() const { return btnDeposit_.lock(); }
    std::shared_ptr<platform::Button> btnCredit() const { return btnCredit_.lock(); }
    std::shared_ptr<platform::View> lineDeposit() const { return lineDeposit_.lock(); }
    std::shared_ptr<platform::View> lineCredit() const { return lineCredit_.lock(); }
    std::shared_ptr<platform::View> viewBtnContainer() const { return viewBtnContainer_.lock(); }
    const Banks& tableData() const { return tableData_; }
    const Banks& bankListDepositCard() const { return bankListDepositCard_; }
    const Banks& bankListCreditCard() const { return bankListCreditCard_; }

    void ProcessSucXML(const QuorinReply& reply) override;
    void displayDepositCardList(platform::Control& sender);
    void displayCreditCardList(platform::Control& sender);
    void backToDialog();
    void exit();

    long tableViewNumberOfRowsInSection(platform::TableView&, long) override { return long(tableData_.size()); }
    platform::TableViewCellPtr tableViewCellForRowAtIndexPath(platform::TableView& table,
                                                             const platform::IndexPath& path) override;
    double tableViewHeightForRowAtIndexPath(platform::TableView& table, const platform::IndexPath& path) override;
    void tableViewDidSelectRowAtIndexPath(platform::TableView& table, const platform::IndexPath& path) override;

private:
    void showTab(bool deposit);

    std::weak_ptr<platform::TableView> bankTableView_;
    std::weak_ptr<platform::Button> btnDeposit_, btnCredit_;
    std::weak_ptr<platform::View> lineDeposit_, lineCredit_, viewBtnContainer_;
    Banks tableData_, bankListDepositCard_, bankListCreditCard_;
    bool bPayTypeAccount_ = false, bPayTypeRuvexWallet_ = false, bPayTypeBank_ = false;
    bool isFromDialog_ = false, isFromAddBankPage_ = false, isFromPayType_ = false;
};
