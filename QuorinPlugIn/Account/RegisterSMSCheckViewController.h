#pragma once
// The last step of a registration made elsewhere: an SMS code to the number
// (asked for at once), the code typed in, the registration sent with the
// chosen passwords, and on success the plug-in's start-up run again for the
// new account. Made from its scene of the storyboard "Register".
#include <cstdint>
#include <memory>
#include <string>

#include "QuorinPlugIn/base/BaseSMSViewController.h"
#include "platform/ui/TextField.h"

namespace platform {
class Button;
class Label;
}  // namespace platform
class LoadingProcess;

class RegisterSMSCheckViewController : public BaseSMSViewController, public platform::TextFieldDelegate {
public:
    static constexpr const char* kClassName = "RegisterSMSCheckViewController";
    static constexpr std::int32_t kRequestRegister = 8;

    // The scene of that name in the storyboard "Register" of the bundle.
    static std::shared_ptr<RegisterSMSCheckViewController> initWithNibNameBundle(const std::string& nibName = kClassName,
                                                                                const std::string& bundle = kBundle);
    RegisterSMSCheckViewController() = default;
    ~RegisterSMSCheckViewController() override;
    const char* className() const override { return kClassName; }
    void declareConnections(platform::InterfaceConnections& c) override;
    void viewDidLoad() override;

    const std::string& mobile() const { return mobile_; }
    void setMobile(std::string value) { mobile_ = std::move(value); }
    const std::string& loginPW() const { return loginPW_; }
    void setLoginPW(std::string value) { loginPW_ = std::move(value); }
    const std::string& payPW() const { return payPW_; }
    void setPayPW(std::string value) { payPW_ = std::move(value); }
    const std::shared_ptr<LoadingProcess>& process() const { return process_; }

    std::shared_ptr<platform::Label> titleUILabel() const { return titleUILabel_.lock(); }
    std::shared_ptr<platform::Button> btnRequireSMS() const { return btnRequireSMS_.lock(); }
    std::shared_ptr<platform::TextField> smsCodeTextField() const { return smsCodeTextField_.lock(); }
    std::shared_ptr<platform::Button> btNext() const { return btNext_.lock(); }

    void requestSMSCodeAction(platform::Control* sender) override;
    bool respondsToCountDownAction() const override { return true; }
    void countDownAction() override;
    void registerButtonClick(platform::Control&);
    void RequestRegister();
    void noSMSCodeReceived(platform::Control&);
    void TapAction();

    bool textFieldShouldChangeCharactersInRangeReplacementString(platform::TextField& field, platform::Range range,
                                                                 const std::string& text) override;
    void ProcessSucXML(const QuorinReply& reply) override;

private:
    void enableNext(bool enabled);

    std::string mobile_, loginPW_, payPW_;
    std::shared_ptr<LoadingProcess> process_;
    std::weak_ptr<platform::Label> titleUILabel_;
    std::weak_ptr<platform::Button> btnRequireSMS_, btNext_;
    std::weak_ptr<platform::TextField> smsCodeTextField_;
};
