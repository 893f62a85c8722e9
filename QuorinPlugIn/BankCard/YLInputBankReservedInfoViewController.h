#pragma once
// The form on which the payer confirms what the bank holds for a card (the
// holder's name and identity number) and accepts the card-payment agreement
// before a card-network quick payment; Next pays and hands the reply to the
// card network. Its opener sets the record; its screen comes from its
// interface file in QuorinLibBundle.bundle.
#include <cstdint>
#include <memory>
#include <string>

#include "QuorinPlugIn/base/CheckBox.h"
#include "QuorinPlugIn/base/RuvexBaseViewController.h"
#include "platform/ui/TextField.h"

namespace platform {
class Button;
}
class YLBusinessViewController;
struct YLBankReservedInfoObject;

class YLInputBankReservedInfoViewController : public RuvexBaseViewController,
                                              public platform::TextFieldDelegate,
                                              public CheckBoxDelegate {
public:
    static constexpr const char* kClassName = "YLInputBankReservedInfoViewController";
    static constexpr const char* kTitle = "填写银行预留信息";
    // What `request` holds while the payment is out.
    static constexpr std::int32_t kRequestPay = 15;
    static constexpr std::size_t kIDLength = 18;

    YLInputBankReservedInfoViewController() : RuvexBaseViewController(kClassName) {}
    const char* className() const override { return kClassName; }
    void declareConnections(platform::InterfaceConnections& c) override;
    void viewDidLoad() override;

    const std::shared_ptr<YLBankReservedInfoObject>& reservedInfo() const { return reservedInfo_; }
    void setReservedInfo(std::shared_ptr<YLBankReservedInfoObject> value) { reservedInfo_ = std::move(value); }
    bool isCardOwnerNameValid() const { return isCardOwnerNameValid_; }
    bool isIDNumberValid() const { return isIDNumberValid_; }
    bool isAgreeValid() const { return isAgreeValid_; }
    // The first and last character with a "*" for each one between.
    static std::string maskedIDNumber(const std::string& number);

    std::shared_ptr<platform::TextField> tfCardType() const { return tfCardType_.lock(); }
    std::shared_ptr<platform::TextField> tfCardOwnerName() const { return tfCardOwnerName_.lock(); }
    std::shared_ptr<platform::TextField> tfIDNumber() const { return tfIDNumber_.lock(); }
    std::shared_ptr<CheckBox> agreeCheckBox() const { return agreeCheckBox_.lock(); }
    std::shared_ptr<platform::Button> btnNext() const { return btnNext_.lock(); }

    void TapAction();
    void cardOwnerNameDidChanged(platform::Control& sender);
    void IDNumberDidChanged(platform::Control& sender);
    bool textFieldShouldChangeCharactersInRangeReplacementString(platform::TextField& field, platform::Range range,
                                                                 const std::string& text) override;
    void textFieldDidEndEditing(platform::TextField& field) override;
    void didSelectedCheckBoxCheckedIndexed(CheckBox& box, bool checked, std::int32_t index) override;
    void agreementAction(platform::Control& sender);
    void btnNextAction(platform::Control& sender);
    void isBtnNexLighten();
    void ProcessSucXML(const QuorinReply& reply) override;

private:
    std::shared_ptr<YLInputBankReservedInfoViewController> me();
    // The field's text into the record, unless it is still the masked number shown.
    void takeIDNumber();

    std::shared_ptr<YLBankReservedInfoObject> reservedInfo_{};
    std::weak_ptr<platform::TextField> tfCardType_, tfCardOwnerName_, tfIDNumber_;
    std::weak_ptr<CheckBox> agreeCheckBox_;
    std::weak_ptr<platform::Button> btnNext_;
    bool isCardOwnerNameValid_ = false, isIDNumberValid_ = false, isAgreeValid_ = false;
    std::string previousTextFieldContent_, maskedShown_;
    platform::Range previousSelection_{};
    std::shared_ptr<YLBusinessViewController> handOff_;
};
