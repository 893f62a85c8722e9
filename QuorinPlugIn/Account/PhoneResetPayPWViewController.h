#pragma once
// The reset by security phone: a code goes to that phone as the screen opens
// (801206) and again on the code button; six characters of it light OK. The
// code is checked by the reset request itself.
#include <memory>

#include "QuorinPlugIn/Account/ResetStepViewController.h"

namespace platform {
class Label;
}

class PhoneResetPayPWViewController : public ResetStepViewController {
public:
    static constexpr const char* kClassName = "PhoneResetPayPWViewController";
    PhoneResetPayPWViewController() : ResetStepViewController(kClassName) {}
    const char* className() const override { return kClassName; }
    void declareConnections(platform::InterfaceConnections& c) override;
    void viewDidLoad() override;
    void CheckData() override;
    void requestSMSCodeAction(platform::Control* sender) override;
    bool respondsToCountDownAction() const override { return true; }
    void countDownAction() override;
    void noVerifyCodeReceived(platform::Control&);
    bool textFieldShouldChangeCharactersInRangeReplacementString(platform::TextField& field, platform::Range range,
                                                                 const std::string& text) override;

    std::shared_ptr<platform::Button> btnRequireSMS() const { return btnRequireSMS_.lock(); }
    std::shared_ptr<platform::Button> btnSMSCode() const { return btnSMSCode_.lock(); }
    std::shared_ptr<platform::Label> lblPrompt() const { return lblPrompt_.lock(); }

private:
    std::weak_ptr<platform::Button> btnRequireSMS_, btnSMSCode_;
    std::weak_ptr<platform::Label> lblPrompt_;
};
