#pragma once
// The card number and reserved mobile number of a new card for card-network
// quick pay: leaving the card field has the server check the card (and that
// it is of the chosen bank); Next fetches what the bank holds for the card
// and opens its form. A link shows the banks' limits.
#include <cstdint>
#include <memory>
#include <string>

#include "QuorinPlugIn/base/RuvexBaseViewController.h"
#include "platform/ui/TextField.h"

namespace platform {
class Button;
class Label;
}  // namespace platform
struct YLBankReservedInfoObject;

class YLInputBankCardViewController : public RuvexBaseViewController, public platform::TextFieldDelegate {
public:
    static constexpr const char* kClassName = "YLInputBankCardViewController";
    static constexpr const char* kTitle = "输入银行卡号";
    static constexpr const char* kNotSupported = "暂不支持该银行，请选择其他银行卡进行支付";
    static constexpr const char* kOtherBank = "请输入正确的银行卡号";
    static constexpr std::int32_t kRequestCardCheck = 23;
    static constexpr std::int32_t kRequestReservedInfo = 25;

    YLInputBankCardViewController() : RuvexBaseViewController(kClassName) {}
    const char* className() const override { return kClassName; }
    void declareConnections(platform::InterfaceConnections& c) override;
    void viewDidLoad() override;

    bool isOtherBank() const { return isOtherBank_; }
    void setIsOtherBank(bool value) { isOtherBank_ = value; }
    const std::string& strBankName() const { return strBankName_; }
    void setStrBankName(std::string value) { strBankName_ = std::move(value); }
    const std::string& strBankCode() const { return strBankCode_; }
    void setStrBankCode(std::string value) { strBankCode_ = std::move(value); }
    const std::string& strBankCardType() const { return strBankCardType_; }
    bool isCardValid() const { return isCardValid_; }
    bool isPhoneValid() const { return isPhoneValid_; }
    bool isQueryingCardNumberSupportWCYM() const { return isQueryingCardNumberSupportWCYM_; }
    bool isWillBecomeFocusNextButton() const { return isWillBecomeFocusNextButton_; }
    const std::shared_ptr<YLBankReservedInfoObject>& reservedInfo() const { return reservedInfo_; }

    std::shared_ptr<platform::Label> lblBankTip() const { return lblBankTip_.lock(); }
    std::shared_ptr<platform::TextField> tfCardNumber() const { return tfCardNumber_.lock(); }
    std::shared_ptr<platform::TextField> tfPhoneNumber() const { return tfPhoneNumber_.lock(); }
    std::shared_ptr<platform::Button> btnNext() const { return btnNext_.lock(); }

    void TapAction();
    void bankCardNumberDidChanged(platform::Control& sender);
    void phoneNumberDidChanged(platform::Control& sender);
    bool textFieldShouldChangeCharactersInRangeReplacementString(platform::TextField& field, platform::Range range,
                                                                 const std::string& text) override;
    void textFieldDidEndEditing(platform::TextField& field) override;
    void isBtnNexLighten();
    void nextStep(platform::Control& sender);
    void showBankQuotas(platform::Control& sender);
    void requestBankReservedInfo();
    void enterBankQuotas();
    void enterInputBankReservedInfo();
    void CustomBackAction();
    void ProcessSucXML(const QuorinReply& reply) override;
    void ProcessFailXML(const QuorinReply& reply) override;
    void requestFailed(const std::shared_ptr<QuorinHttpRequest>& request) override;

    // What the bank holds for a card, from a reserved-information reply (8020014).
    static void readReservedInfo(const QuorinReply& reply, YLBankReservedInfoObject& info);

private:
    std::shared_ptr<YLInputBankCardViewController> me();
    void queryCard();
    void cardCheckReply(const QuorinReply& reply);
    std::string cardDigits() const;
    std::string phoneText() const;

    bool isOtherBank_ = false;
    std::string strBankName_, strBankCode_, strBankCardType_;
    bool isCardValid_ = false, isPhoneValid_ = false;
    bool isNeedQueryCardNumberSupportWCYM_ = true;
    bool isQueryingCardNumberSupportWCYM_ = false;
    bool isWillBecomeFocusNextButton_ = false;
    std::string previousTextFieldContent_;
    platform::Range previousSelection_{};
    std::shared_ptr<YLBankReservedInfoObject> reservedInfo_;

    std::weak_ptr<platform::Label> lblBankTip_, lblCardNumber_, lblPhoneNumber_;
    std::weak_ptr<platform::TextField> tfCardNumber_, tfPhoneNumber_;
    std::weak_ptr<platform::Button> btnNext_;
};
