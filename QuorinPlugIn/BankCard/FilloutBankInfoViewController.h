#pragma once
// The reserved-information form of an account payment on the WCYM card
// road: the cardholder's name and ID number (the account's own unless the
// server lets them be changed), the mobile number for the card and, for a
// payer who registers on the way, the first pay password. Next sets that
// password, has the pay password verified, pays, and follows the server's
// risk decision or hands the order to the card network. Opened also to bind
// a new card outside a payment, where Next only keeps the entries.
#include <memory>
#include <string>

#include "QuorinPlugIn/BankCard/BankInfoFormViewController.h"
#include "QuorinPlugIn/checkout/AddBankCardViewController.h"
#include "QuorinPlugIn/checkout/PayRiskAlerts.h"

struct RuvexBankInfoData;
class YLBusinessViewController;

class FilloutBankInfoViewController : public BankInfoFormViewController, public AddBankCardViewControllerDelegate {
public:
    static constexpr const char* kClassName = "FilloutBankInfoViewController";
    static constexpr const char* kTitle = "填写银行预留信息";
    static constexpr const char* kBadMobile = "请您输入有效的手机号";
    static constexpr const char* kNoIDNumber = "请填写身份证";
    static constexpr const char* kWeakPassword = "Zendal支付密码由不连续的6位数字组合";
    static constexpr const char* kNetworkAgreement = "《银联支付协议》";
    static constexpr const char* kHolderTitle = "持卡人说明";
    static constexpr const char* kHolderText = "为了您的账户资金安全，只能添加持卡人的银行卡";
    // What `request` holds while each request is out.
    static constexpr std::int32_t kRequestSetPassword = 37;
    static constexpr std::int32_t kRequestPay = 29;
    static constexpr std::int32_t kModifyTypeFirstPassword = 98;

    FilloutBankInfoViewController() : BankInfoFormViewController(kClassName) {}
    const char* className() const override { return kClassName; }
    void viewDidLoad() override;

    bool isFromDialog() const { return isFromDialog_; }
    void setIsFromDialog(bool value) { isFromDialog_ = value; }
    bool isQuorinRegister() const { return isQuorinRegister_; }
    void setIsQuorinRegister(bool value) { isQuorinRegister_ = value; }
    const std::shared_ptr<platform::AlertView>& exitAlertView() const { return riskAlerts_.exitAlertView(); }
    const std::shared_ptr<platform::AlertView>& uploadAlertView() const { return riskAlerts_.uploadAlertView(); }
    const std::shared_ptr<YLBusinessViewController>& handOff() const { return handOff_; }

    void textFieldDidEndEditing(platform::TextField& field) override;
    void checkAgreementAction(platform::Control& sender) override;
    void agreementAction(platform::Control& sender) override;
    void registerAgreementAction(platform::Control& sender);
    void clickCardOwnerInfoAction(platform::Control& sender);
    void NextAction(platform::Control& sender) override;
    void requestAccountWCYMPay(const std::shared_ptr<RuvexBankInfoData>& card, bool highRisk);
    void accountWCYMPay(AddBankCardViewController& page) override;
    void ProcessSucXML(const QuorinReply& reply) override;
    void ProcessFailXML(const QuorinReply& reply) override;
    void alertViewClickedButtonAtIndex(platform::AlertView& alert, long index) override;

protected:
    bool nextRuleHolds() const override;
    bool dropsRow(const platform::TableViewCell& cell) const override;
    bool storesRowReference(const platform::TableViewCell& cell) const override;
    void prepareRow(platform::TableViewCell& cell) override;
    void fillRow(platform::TableViewCell& cell) override;
    std::string cardDescription() const override;

private:
    std::shared_ptr<FilloutBankInfoViewController> me();
    // The payer registers in this payment and has no pay password yet.
    bool registering() const;
    void passwordSet();
    void payReply(const QuorinReply& reply);

    bool isFromDialog_ = false;
    bool isQuorinRegister_ = false;
    PayRiskAlerts riskAlerts_;
    std::shared_ptr<YLBusinessViewController> handOff_;
};
