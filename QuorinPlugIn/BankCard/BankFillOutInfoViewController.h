#pragma once
// The card-information form of the gateway quick pay: the holder's name and
// identity number and, when the bank asks for them, the card's validity and
// CVV2, with the quick-pay agreement. Next fetches the bank's key, protects
// the validity and CVV2 as the bank says, starts the quick-pay signing by SMS
// and then pays at once or hands over to the SMS check. The card is the
// session's filled-in card; the opener sets the reserved mobile number. Its
// screen comes from its interface file in QuorinLibBundle.bundle.
#include <cstdint>
#include <memory>
#include <string>

#include "QuorinPlugIn/BankCard/BankInfoFormViewController.h"

class BankFillOutInfoViewController : public BankInfoFormViewController {
public:
    static constexpr const char* kClassName = "BankFillOutInfoViewController";
    static constexpr const char* kTitle = "填写银行预留信息";
    // What `request` holds while each request is out.
    static constexpr std::int32_t kRequestBankKey = 16;
    static constexpr std::int32_t kRequestGatewaySMS = 36;
    static constexpr std::int32_t kRequestPay = 6;
    // The validity years offered: 2015 to 2044.
    static constexpr int kFirstYear = 15;
    static constexpr int kLastYear = 44;

    BankFillOutInfoViewController() : BankInfoFormViewController(kClassName) {}
    ~BankFillOutInfoViewController() override;
    const char* className() const override { return kClassName; }
    void viewDidLoad() override;

    const std::string& mobile() const { return mobile_; }
    void setMobile(std::string value) { mobile_ = std::move(value); }
    bool isFromDialog() const { return isFromDialog_; }
    void setIsFromDialog(bool value) { isFromDialog_ = value; }

    // ---- fields ----
    // After each change of the name, identity and CVV2 fields.
    void textFieldDidChanged(platform::Control& sender);
    bool textFieldShouldChangeCharactersInRangeReplacementString(platform::TextField& field, platform::Range range,
                                                                 const std::string& text) override;
    void textFieldDidEndEditing(platform::TextField& field) override;

    // ---- actions and replies ----
    void agreementAction(platform::Control& sender) override;
    void NextAction(platform::Control& sender) override;
    void RequestBankKey();
    void EnterSMSCheck();
    void ProcessSucXML(const QuorinReply& reply) override;
    void ProcessFailXML(const QuorinReply& reply) override;

protected:
    bool nextRuleHolds() const override;
    bool dropsRow(const platform::TableViewCell& cell) const override;
    void prepareRow(platform::TableViewCell& cell) override;
    std::string cardDescription() const override;
    void validityChosen(const std::string& validity) override;
    bool scrollsBackAnimated() const override { return true; }

private:
    std::shared_ptr<BankFillOutInfoViewController> me();
    std::shared_ptr<platform::TextField> nameField() const;
    std::shared_ptr<platform::TextField> idField() const;
    std::shared_ptr<platform::TextField> cvv2Field() const;
    void bankKeyReply(const QuorinReply& reply);
    void gatewaySMSReply(const QuorinReply& reply);
    void payReply(const QuorinReply& reply);

    std::string mobile_;
    bool isFromDialog_ = false;
};
