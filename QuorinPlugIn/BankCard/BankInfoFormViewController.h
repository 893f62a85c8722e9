#pragma once
// What the forms for a card's bank-reserved information share: a one-section
// table whose rows are the cells of a cell-set interface file (loaded once,
// then only ever thinned out by class), the length rules and validity flags
// of the fields, the Next button's look, the consent box, the password eye,
// the validity picker and its explanation, and keeping the edited field in
// sight above the keyboard. A form says which rows it drops, what it does to
// a row when preparing and showing it, and when Next lights up.
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "QuorinPlugIn/base/DropPickerView.h"
#include "QuorinPlugIn/base/RuvexBaseViewController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"

namespace platform {
class Button;
}  // namespace platform
class BankInfoAgreementCell;
class BankInfoCVV2Cell;
class BankInfoIDCardCell;
class BankInfoMobileNOCell;
class BankInfoNameCell;
class BankInfoValidTimeCell;
class RuvexBankInfoSettingPwdCell;

class BankInfoFormViewController : public RuvexBaseViewController,
                                   public platform::TableViewDataSource,
                                   public platform::TableViewDelegate,
                                   public platform::TextFieldDelegate,
                                   public DropPickerViewDelegate {
public:
    // The cell sets of the account and WCYM forms, and of the gateway form.
    static constexpr const char* kDebitCells = "BankInfoCell";
    static constexpr const char* kCreditCells = "BankInfoCreditCardCell";
    static constexpr const char* kFillOutDebitCells = "BankFillOutInfoCell";
    static constexpr const char* kFillOutCreditCells = "BankFillOutInfoCreditCardCell";
    // The titles the choice buttons start with; Next rules compare with them.
    static constexpr const char* kValidityPlaceholder = "月份/年份";
    static constexpr const char* kProvincePlaceholder = "银行卡开户省市";
    static constexpr const char* kHeading = "请填写银行预留的实名信息";
    static constexpr const char* kValidityInfoTitle = "有效期";
    static constexpr const char* kValidityInfo =
        "有效期是打印在信用卡正面卡号下方，标准格式为月份在前，年份在后的一串数字，如03/07。";
    static constexpr double kKeyboardHeight = 216;

    explicit BankInfoFormViewController(const std::string& nibName) : RuvexBaseViewController(nibName) {}
    ~BankInfoFormViewController() override;
    void declareConnections(platform::InterfaceConnections& c) override;

    // "0" is a debit card; any other type is handled as a credit card.
    static bool isDebitCard(const std::string& cardType) { return cardType == "0"; }
    static std::string cellNameForCardType(const std::string& cardType) {
        return isDebitCard(cardType) ? kDebitCells : kCreditCells;
    }
    // The length a text field's change would leave: the replaced range's
    // length off when that range is not empty, else the inserted text's on.
    static std::size_t wouldBeLength(const platform::TextField& field, platform::Range range,
                                     const std::string& replacement);
    // The picker's texts of a month ("03月") and a year ("2017年") as the
    // validity "03/17".
    static std::string validityFromPicker(const std::string& month, const std::string& year);
    static void setNextButtonEnabled(platform::Button& next, bool enabled);
    static platform::Color editableTextColor() { return platform::Color::rgb(19, 37, 46); }
    static platform::Color readOnlyTextColor() { return platform::Color::rgb(90, 97, 100); }
    static platform::Color chosenTitleColor() { return platform::Color::rgb(51, 51, 51); }

    // ---- shared state ----
    const std::string& strCellName() const { return strCellName_; }
    void setStrCellName(std::string name) { strCellName_ = std::move(name); }
    const std::vector<platform::TableViewCellPtr>& arCells() const { return arCells_; }
    std::shared_ptr<platform::TableView> tvFilloutBankInfo() const { return tvFilloutBankInfo_.lock(); }
    const std::shared_ptr<BankInfoNameCell>& cellName() const { return cellName_; }
    const std::shared_ptr<BankInfoIDCardCell>& cellIDCard() const { return cellIDCard_; }
    const std::shared_ptr<BankInfoMobileNOCell>& cellMobileNO() const { return cellMobileNO_; }
    const std::shared_ptr<BankInfoCVV2Cell>& cellCVV2() const { return cellCVV2_; }
    const std::shared_ptr<BankInfoValidTimeCell>& cellValidTime() const { return cellValidTime_; }
    const std::shared_ptr<RuvexBankInfoSettingPwdCell>& cellSettingPwd() const { return cellSettingPwd_; }
    const std::shared_ptr<BankInfoAgreementCell>& cellAgreement() const { return cellAgreement_; }
    bool isNameValid() const { return isNameValid_; }
    bool isIDCard() const { return isIDCard_; }
    bool isMobileValid() const { return isMobileValid_; }
    bool isCVV2Valid() const { return isCVV2Valid_; }
    bool isPwd() const { return isPwd_; }
    bool isAgree() const { return isAgree_; }
    bool isShowPwd() const { return isShowPwd_; }
    const std::vector<std::string>& maMonth() const { return maMonth_; }
    const std::vector<std::string>& maYear() const { return maYear_; }

    // ---- table ----
    long tableViewNumberOfRowsInSection(platform::TableView&, long section) override;
    platform::TableViewCellPtr tableViewCellForRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override;
    double tableViewHeightForRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override;

    // ---- fields ----
    void textFieldDidBeginEditing(platform::TextField& field) override;
    bool textFieldShouldChangeCharactersInRangeReplacementString(platform::TextField& field, platform::Range range,
                                                                 const std::string& text) override;
    bool textFieldShouldClear(platform::TextField& field) override;

    // ---- actions ----
    void TapAction();
    virtual void checkAgreementAction(platform::Control& sender);
    void showPwdAction(platform::Control& sender);
    void selectMonthAndYear(platform::Control& sender);
    void selectInfoAction(platform::Control& sender);
    void dialogBankMoblileCheckInfo() {}
    virtual void agreementAction(platform::Control&) {}
    virtual void NextAction(platform::Control&) {}
    // Next enabled exactly when the form's rule holds.
    void isBtnNexLighten();

    // ---- the validity picker ----
    std::vector<std::string> dropPickerViewDidTap(std::int64_t row) override;
    void DropPickerViewDidTapViewToShowAtFirstIndexAtSecondIndex(DropPickerView&, const std::shared_ptr<platform::View>& shown,
                                                                 std::uint64_t first, std::uint64_t second) override;

protected:
    // The form's own parts.
    virtual bool nextRuleHolds() const = 0;
    // Whether a row goes, asked at every count.
    virtual bool dropsRow(const platform::TableViewCell&) const { return false; }
    // Whether every text field of a row has the form as its delegate.
    virtual bool delegatesEveryField() const { return true; }
    // Whether the fields of the row take the shared length rules and flags.
    virtual bool storesRowReference(const platform::TableViewCell&) const { return true; }
    // Once per row, after the shared preparation.
    virtual void prepareRow(platform::TableViewCell&) {}
    // Every time a row is shown.
    virtual void fillRow(platform::TableViewCell&) {}
    // The bank and card-type names the card row shows.
    virtual std::string cardDescription() const { return ""; }
    // A validity was chosen.
    virtual void validityChosen(const std::string&) {}
    virtual bool scrollsBackAnimated() const { return false; }

    // The month column and the years "20%ld年" from `first` to `last` (two digits).
    void fillMonthsAndYears(int first, int last);
    // Takes input in the editable colour with the form as its delegate, or
    // shows read-only.
    void makeEditable(platform::TextField& field, bool editable);
    // The row of that class goes for good (the table row too, when shown).
    void removeRowOfClass(const std::string& className);
    std::shared_ptr<BankInfoFormViewController> form();

    std::string strCellName_;
    bool isNameValid_ = false, isIDCard_ = false, isMobileValid_ = false, isCVV2Valid_ = false, isPwd_ = false;
    bool isAgree_ = false, isShowPwd_ = false;
    std::vector<std::string> maMonth_, maYear_;

private:
    void prepare(const platform::TableViewCellPtr& cell);
    void storeReference(const platform::TableViewCellPtr& cell);

    std::weak_ptr<platform::TableView> tvFilloutBankInfo_;
    std::vector<platform::TableViewCellPtr> arCells_;
    bool cellsLoaded_ = false;
    std::set<const platform::TableViewCell*> prepared_;
    std::shared_ptr<BankInfoNameCell> cellName_;
    std::shared_ptr<BankInfoIDCardCell> cellIDCard_;
    std::shared_ptr<BankInfoMobileNOCell> cellMobileNO_;
    std::shared_ptr<BankInfoCVV2Cell> cellCVV2_;
    std::shared_ptr<BankInfoValidTimeCell> cellValidTime_;
    std::shared_ptr<RuvexBankInfoSettingPwdCell> cellSettingPwd_;
    std::shared_ptr<BankInfoAgreementCell> cellAgreement_;
};
