#pragma once
// The login screen: phone number, password and SMS code. "获取验证码" asks for
// a code ("1.2.1"); "登录" signs in ("1.21.1") and, on success, runs the
// sign-in sequence and builds the tab shell. A first start shows the guide
// page over it until the user dismisses it.
#include <memory>
#include <string>

#include "shell/PelixBaseViewController.h"
#include "app/transport/PostCallBackDelegate.h"

namespace platform {
class TextField;
}

class LoginNewRsp;

class PelixLoginNewViewController : public PelixBaseViewController, public PostCallBackDelegate {
public:
    static constexpr const char* kClassName = "PelixLoginNewViewController";
    static constexpr const char* kSmsCodeType = "1.2.1";
    static constexpr const char* kLoginType = "1.21.1";

    const char* className() const override { return kClassName; }
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

    // The sign-in sequence after a successful reply: a different user wipes
    // the context first; then token, number, login state and isONet.
    static void runSignInSequence(const std::string& typedNumber, const LoginNewRsp& content);

    void callBackStringErrorCodeWithName(const platform::Value* reply, long code, const std::string& name) override;
    bool respondsToCallBackStringErrorCodeWithName() const override { return true; }

    const std::shared_ptr<platform::TextField>& phoneField() const { return phone_; }
    const std::shared_ptr<platform::TextField>& passwordField() const { return password_; }
    const std::shared_ptr<platform::TextField>& codeField() const { return code_; }

private:
    std::shared_ptr<platform::TextField> field(const std::string& placeholder, const std::string& label, double y);
    void showGuide();
    void dismissGuide(platform::Control&);
    void requestCode(platform::Control&);
    void signIn(platform::Control&);
    void send(const std::string& type, const platform::Bytes& content);
    std::string typedNumber() const;

    std::shared_ptr<platform::TextField> phone_, password_, code_;
    std::shared_ptr<platform::View> guide_;
};
