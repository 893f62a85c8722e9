#pragma once
// The SMS-code step of a pay-password reset: it names the number the code
// went to, has it sent again after the count-down, takes the six-character
// code and sends the reset (801208). Its openers hand it the new password,
// the reset's origin and way, and the number's last digits.
#include <memory>
#include <string>

#include "QuorinPlugIn/Account/ResetStepViewController.h"

namespace platform {
class Label;
}

class SMSCheckResetPWViewController : public ResetStepViewController {
public:
    static constexpr const char* kClassName = "SMSCheckResetPWViewController";
    static constexpr std::int32_t kByCard = 4;
    SMSCheckResetPWViewController() : ResetStepViewController(kClassName) {}
    const char* className() const override { return kClassName; }
    void declareConnections(platform::InterfaceConnections& c) override;
    void viewDidLoad() override;

    // The last digits of the number the code went to.
    std::string mobileNo;

    std::shared_ptr<platform::Label> titleUILabel() const { return titleUILabel_.lock(); }
    std::shared_ptr<platform::TextField> verifycodeTextField() const { return verifycodeTextField_.lock(); }
    std::shared_ptr<platform::Button> getVerifyCodeUIButton() const { return getVerifyCodeUIButton_.lock(); }

    void requestSMSCodeAction(platform::Control* sender) override;
    bool respondsToCountDownAction() const override { return true; }
    void countDownAction() override;
    void showMobileNO();
    void noVerifyCodeReceived(platform::Control&);
    bool textFieldShouldChangeCharactersInRangeReplacementString(platform::TextField& field, platform::Range range,
                                                                 const std::string& text) override;
    bool CheckPW() override;
    void OKAction(platform::Control* sender) override;
    void ProcessSucXML(const QuorinReply& reply) override;

private:
    std::weak_ptr<platform::Label> titleUILabel_;
    std::weak_ptr<platform::TextField> verifycodeTextField_;
    std::weak_ptr<platform::Button> getVerifyCodeUIButton_, btnSMSCode_;
};
