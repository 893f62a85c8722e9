#pragma once
// The sign-in as a dialog over a checkout screen: the number (only checked
// for its form: "1" and eleven characters) and the pay password, checked
// with the server (801202) under the typed number; success hands the number
// to the page's listener and the dialog goes. It leads on to the reset agent
// and the registration of the screen it serves.
#include <memory>
#include <string>

#include "QuorinPlugIn/base/BaseDialogView.h"
#include "platform/ui/TextField.h"

namespace platform {
class Button;
class Label;
class LayoutConstraint;
}  // namespace platform
class WebChoosePayTypeDelegate;

class RuvexDialogLoginView : public BaseDialogView, public platform::TextFieldDelegate {
public:
    static constexpr const char* kClassName = "RuvexDialogLoginView";
    static constexpr std::int32_t kCheckPassword = 4;
    // The dialog from its interface file, set up.
    static std::shared_ptr<RuvexDialogLoginView> create();
    const char* className() const override { return kClassName; }
    void declareConnections(platform::InterfaceConnections& c) override;
    void didMoveToSuperview() override;

    std::shared_ptr<platform::TextField> tfPhone() const { return tfPhone_.lock(); }
    std::shared_ptr<platform::TextField> tfPassword() const { return tfPassword_.lock(); }
    std::shared_ptr<platform::Button> btnLogin() const { return btnLogin_.lock(); }
    std::shared_ptr<platform::Label> lblOrderAmount() const { return lblOrderAmount_.lock(); }
    std::shared_ptr<platform::View> naviContainerView() const { return naviContainerView_.lock(); }
    std::shared_ptr<platform::LayoutConstraint> centerYConstraint() const { return centerYConstraint_.lock(); }
    const std::string& strPhone() const { return strPhone_; }
    const std::string& strPassword() const { return strPassword_; }
    const std::shared_ptr<WebChoosePayTypeDelegate>& webDelegate() const { return webDelegate_; }
    void setWebDelegate(std::shared_ptr<WebChoosePayTypeDelegate> d) { webDelegate_ = std::move(d); }

    void actionLogin(platform::Control&);
    void actionForgetPayPW(platform::Control&);
    void actionRegister(platform::Control&);
    void actionBackKeyboard(platform::Control&);
    void backPressed() override;
    // False, with the alert, for a number that does not begin with "1" or is not eleven characters.
    bool isWrongMobileNo();

    bool textFieldShouldBeginEditing(platform::TextField& field) override;
    bool textFieldShouldChangeCharactersInRangeReplacementString(platform::TextField& field, platform::Range range,
                                                                 const std::string& text) override;
    void textFieldDidEndEditing(platform::TextField& field) override;
    void ProcessSucXML(const QuorinReply& reply) override;

private:
    void setUp();
    void paintLogin();
    void moveTo(double centerY);

    std::weak_ptr<platform::TextField> tfPhone_, tfPassword_;
    std::weak_ptr<platform::Button> btnLogin_;
    std::weak_ptr<platform::Label> lblTextAccount_, lblTextPw_, lblOrderAmount_;
    std::weak_ptr<platform::View> naviContainerView_;
    std::weak_ptr<platform::LayoutConstraint> centerYConstraint_;
    bool isMobileFilled_ = false, isPayPwFilled_ = false;
    std::string strPhone_, strPassword_;
    std::shared_ptr<WebChoosePayTypeDelegate> webDelegate_;
};
