#pragma once
// A second way into the wallet, for the number it holds: the start sequence
// of the entry screen once per load, then the pay-code screen presented
// when the account is ready and the pay code open. No screen of the
// application opens it.
#include <memory>
#include <string>

#include "ZqvLib/ZendalBaseViewController.h"

namespace platform {
class TextField;
}

class AppStartViewController : public ZendalBaseViewController {
public:
    const char* className() const override { return "AppStartViewController"; }

    const std::shared_ptr<platform::TextField>& TFOfPhoneNumber() const { return tfOfPhoneNumber_; }
    const std::string& phoneNumber() const { return phoneNumber_; }
    void loginWithPhoneNumber(std::string number) { phoneNumber_ = std::move(number); }
    const std::string& PASSWORDURL() const { return passwordUrl_; }
    const std::string& CHARGEURL() const { return chargeUrl_; }
    const std::string& CARDMNGURL() const { return cardMngUrl_; }

    void viewDidLoad() override;
    void tryToGetInitParams();
    void clickLogin(platform::Control&);
    void refreshUIWithResultWithActionResponseWithErrorAtProgress(const std::string& name, int result,
                                                                  const std::shared_ptr<DavedActionResponse>& response,
                                                                  const std::exception_ptr& error, int progress) override;
    // Answered here alone: the alert stays remembered.
    void alertViewClickedButtonAtIndex(platform::AlertView& alert, long index) override;

private:
    void lookUp();
    std::shared_ptr<platform::TextField> tfOfPhoneNumber_;
    std::string phoneNumber_, regUrl_, passwordUrl_, chargeUrl_, cardMngUrl_;
    std::string mcid_, deviceId_, ver_;
};
