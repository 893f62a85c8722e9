#pragma once
// The account sign-in: the number and the six-digit pay password. The number
// is first asked whether it is registered (801102), then the pay password is
// checked (801202); an accepted password stays in the session for this
// payment and the pay-type screen hears "ruvexNormalLoginSuccess". Wrong,
// locked and to-be-reset passwords lead to the reset agent, an unregistered
// number to the registration.
#include <cstdint>
#include <memory>
#include <string>

#include "QuorinPlugIn/base/ReplyIntake.h"
#include "QuorinPlugIn/base/RuvexBaseViewController.h"
#include "QuorinPlugIn/core/PassValueDelegate.h"
#include "platform/ui/TextField.h"

namespace platform {
class Button;
class Control;
}  // namespace platform

class RuvexLoginViewController : public RuvexBaseViewController,
                                 public platform::TextFieldDelegate,
                                 public PassValueDelegate {
public:
    static constexpr const char* kClassName = "RuvexLoginViewController";
    static constexpr const char* kLoginSuccess = "ruvexNormalLoginSuccess";
    static constexpr std::int32_t kCheckRegistered = 38;
    static constexpr std::int32_t kCheckPassword = 4;
    static constexpr std::size_t kMobileLength = 11;
    static constexpr std::size_t kPayPwLength = 6;

    RuvexLoginViewController() : RuvexBaseViewController(kClassName) {}
    ~RuvexLoginViewController() override;
    const char* className() const override { return kClassName; }
    void declareConnections(platform::InterfaceConnections& c) override;
    void viewDidLoad() override;

    bool bIsFirstPage() const { return bIsFirstPage_; }
    void setBIsFirstPage(bool value) { bIsFirstPage_ = value; }
    std::shared_ptr<platform::TextField> mobileUITextField() const { return mobileUITextField_.lock(); }
    std::shared_ptr<platform::TextField> payPwUITextField() const { return payPwUITextField_.lock(); }
    std::shared_ptr<platform::Button> loginUIButton() const { return loginUIButton_.lock(); }
    bool isMobileFilled() const { return isMobileFilled_; }
    bool isPayPwFilled() const { return isPayPwFilled_; }
    const std::shared_ptr<platform::AlertView>& notRegAlertView() const { return notRegAlertView_; }
    const std::shared_ptr<platform::AlertView>& errorPWAlertView() const { return passwordAlerts_.wrong; }
    const std::shared_ptr<platform::AlertView>& avPWLocked() const { return passwordAlerts_.locked; }
    const std::shared_ptr<platform::AlertView>& resetlertView() const { return passwordAlerts_.reset; }

    void RightAction(platform::Control&) override;
    void CustomBackAction();
    // The login button's action; the sign-on request itself stays the base's.
    using RuvexBaseViewController::requestLogin;
    void requestLogin(platform::Control&);
    void TapAction();
    void RegisterAccountAction(platform::Control*);
    void gotoReset(platform::Control*);
    void requestPayment();
    bool passValue(const PassEntity& entity) override;

    bool textFieldShouldChangeCharactersInRangeReplacementString(platform::TextField& field, platform::Range range,
                                                                 const std::string& text) override;
    bool generalExceptionHandling(const std::string& reply) override;
    void ProcessSucXML(const QuorinReply& reply) override;
    void alertViewClickedButtonAtIndex(platform::AlertView& alert, long index) override;

    // The length a field has after an edit: a replaced range counts as a
    // deletion only.
    static std::size_t lengthAfterEdit(std::size_t current, platform::Range range, const std::string& text);

private:
    std::shared_ptr<RuvexLoginViewController> me();
    void paintLogin();
    void clearPayPw();
    void showNotRegistered();

    std::weak_ptr<platform::TextField> mobileUITextField_, payPwUITextField_;
    std::weak_ptr<platform::Button> loginUIButton_;
    bool bIsFirstPage_ = false;
    bool isMobileFilled_ = false, isPayPwFilled_ = false;
    std::shared_ptr<platform::AlertView> notRegAlertView_;
    ReplyIntake::PasswordAlerts passwordAlerts_;
};
