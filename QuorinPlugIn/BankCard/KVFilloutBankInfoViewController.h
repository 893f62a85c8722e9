#pragma once
// The form for what a card's bank holds (name, ID number, bank mobile number,
// CVV2 and validity of a credit card, or where a debit card was opened, and
// the first pay password of a payer who registers on the way), for a card
// payment on the account route. It shows only the rows the bank asks for,
// checks the entries, then hands them to the server and follows its
// decision: an SMS code, an upstream SMS for a large amount, paying at once,
// an ID-card upload first, a refusal, or the account payment in WCYM mode
// that ends in the card network's quick pay. The card-number entry and the
// pay dialog push it as a page; the checkout slides in its sheet twin.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "QuorinPlugIn/BankCard/BankInfoFormViewController.h"
#include "QuorinPlugIn/checkout/AddBankCardViewController.h"

class BankInfoProvinceCityCell;
class LargeMoneyUpgradeUpgoingSMSViewController;
class YLBusinessViewController;
struct RuvexBankInfoData;

class KVFilloutBankInfoViewController : public BankInfoFormViewController, public AddBankCardViewControllerDelegate {
public:
    static constexpr const char* kClassName = "KVFilloutBankInfoViewController";
    static constexpr const char* kTitle = "填写银行预留信息";
    static constexpr const char* kBadMobile = "请您输入有效的手机号";
    static constexpr const char* kNoIDNumber = "请填写身份证";
    static constexpr const char* kNoName = "请填写持卡人信息";
    static constexpr const char* kWeakPassword = "Zendal支付密码由不连续的6位数字组合";
    static constexpr const char* kNoCVV2 = "请填写CVV2";
    static constexpr const char* kNoValidity = "请填写有效日期";
    static constexpr const char* kNoProvinceCity = "请选择省/市";
    // What `request` holds while each request is out.
    static constexpr std::int32_t kRequestPay = 14;
    static constexpr std::int32_t kRequestAccountWCYMPay = 29;
    static constexpr std::int32_t kRequestCardBin = 32;
    static constexpr std::int32_t kRequestBankSMS = 34;
    static constexpr std::int32_t kRequestSetPassword = 37;
    // The modify type of a registering payer's first pay password.
    static constexpr std::int32_t kFirstPasswordType = 98;

    KVFilloutBankInfoViewController() : KVFilloutBankInfoViewController(kClassName) {}
    const char* className() const override { return kClassName; }
    void declareConnections(platform::InterfaceConnections& c) override;
    void viewDidLoad() override;

    // ---- set by the opener ----
    bool isFromDialog() const { return isFromDialog_; }
    void setIsFromDialog(bool value) { isFromDialog_ = value; }
    const std::shared_ptr<RuvexBankInfoData>& aBankInfoDataQuick() const { return aBankInfoDataQuick_; }
    void setABankInfoDataQuick(std::shared_ptr<RuvexBankInfoData> card) { aBankInfoDataQuick_ = std::move(card); }
    bool isQuorinRegister() const { return isQuorinRegister_; }
    void setIsQuorinRegister(bool value) { isQuorinRegister_ = value; }

    // ---- state ----
    std::int64_t seltype() const { return seltype_; }
    bool bNeedProvinceCity() const { return bNeedProvinceCity_; }
    const std::vector<std::string>& arProvinces() const { return arProvinces_; }
    const std::vector<std::string>& arCities() const { return arCities_; }
    const std::string& strProvinceId() const { return strProvinceId_; }
    const std::string& strCityId() const { return strCityId_; }
    const std::shared_ptr<BankInfoProvinceCityCell>& cellProvinceCity() const { return cellProvinceCity_; }
    const std::string& staus() const { return staus_; }
    const std::string& message() const { return message_; }
    const std::shared_ptr<platform::AlertView>& exitAlertView() const { return exitAlertView_; }
    const std::shared_ptr<platform::AlertView>& uploadAlertView() const { return uploadAlertView_; }
    const std::shared_ptr<YLBusinessViewController>& handOff() const { return handOff_; }

    // ---- actions ----
    void NextAction(platform::Control& sender) override;
    void agreementAction(platform::Control& sender) override;
    void AgreementAction(platform::Control& sender) { agreementAction(sender); }
    void registerAgreementAction(platform::Control& sender);
    void selectProvinceAndCity(platform::Control& sender);
    void navBackToDialog();
    std::vector<std::string> dropPickerViewDidTap(std::int64_t row) override;
    void DropPickerViewDidTapViewToShowAtFirstIndexAtSecondIndex(DropPickerView& picker,
                                                                 const std::shared_ptr<platform::View>& shown,
                                                                 std::uint64_t first, std::uint64_t second) override;

    // ---- submission ----
    void requestBankSMS();
    void requestPay();
    void requestCardBin();
    void requestAccountWCYMPayHighRisk(const std::shared_ptr<RuvexBankInfoData>& card, bool highRisk);
    void accountWCYMPay(AddBankCardViewController&) override { accountWCYMPay(); }
    void accountWCYMPay();
    void ProcessSucXML(const QuorinReply& reply) override;
    void ProcessFailXML(const QuorinReply& reply) override;
    void newRquestSms(const QuorinReply& reply);
    void validBankcardAccountWCYMProcessSucXML(const QuorinReply& reply);
    void uploadIDCardWithStausMessage(const std::string& staus, const std::string& message);
    virtual void enterSMSCheck();
    void alertViewClickedButtonAtIndex(platform::AlertView& alert, long index) override;

protected:
    explicit KVFilloutBankInfoViewController(const std::string& nibName) : BankInfoFormViewController(nibName) {}
    // The twin's differences.
    virtual bool isSheet() const { return false; }
    // The payer registers here and still has no pay password.
    virtual bool registering() const;
    virtual void enterLargeMoneyUpgrade(const std::shared_ptr<LargeMoneyUpgradeUpgoingSMSViewController>& page);

    bool nextRuleHolds() const override;
    bool dropsRow(const platform::TableViewCell& row) const override;
    void prepareRow(platform::TableViewCell& row) override;
    void fillRow(platform::TableViewCell& row) override;
    std::string cardDescription() const override;
    void validityChosen(const std::string& validity) override;
    void textFieldDidEndEditing(platform::TextField& field) override;

private:
    std::shared_ptr<KVFilloutBankInfoViewController> me();
    void loadCities(const std::string& province);
    // Only the card pays: no account, wallet or coupon-free share.
    static void cardOnlyPayMeans();
    void decideRisk(const QuorinReply& reply, bool paid);
    void showExitAlert(const std::string& text);
    void showUploadAlert();
    std::string fieldText(const std::shared_ptr<platform::TextField>& field) const;

    bool isFromDialog_ = false;
    bool isQuorinRegister_ = false;
    std::shared_ptr<RuvexBankInfoData> aBankInfoDataQuick_;
    std::int64_t seltype_ = 0;
    bool bNeedProvinceCity_ = false;
    std::map<std::string, std::string> mdProvinces_, mdCities_;
    std::vector<std::string> arProvinces_, arCities_;
    std::string strProvinceId_, strCityId_;
    std::string strPassword_;
    std::shared_ptr<BankInfoProvinceCityCell> cellProvinceCity_;
    std::string staus_, message_;
    std::shared_ptr<platform::AlertView> exitAlertView_, uploadAlertView_;
    std::shared_ptr<YLBusinessViewController> handOff_;
};
