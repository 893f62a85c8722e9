#pragma once
// The dialog "填写短信验证码" that confirms a card payment of the pay dialog
// with the code the bank's reserved number received: a 90-second count-down
// before another code, the six-digit code and the account order payment
// with it. Its reply ends the payment (paid, the quick-pay hand-off, a risk
// stop or the identity upload); its back button returns to the pay dialog.
#include <cstdint>
#include <memory>
#include <string>

#include "QuorinPlugIn/base/BaseDialogView.h"
#include "QuorinPlugIn/checkout/PayRiskAlerts.h"
#include "platform/ui/TextField.h"

namespace platform {
class Button;
class LayoutConstraint;
class Timer;
}  // namespace platform
class DialogDelegate;

class DialogSMSCodeView : public BaseDialogView, public platform::TextFieldDelegate {
public:
    static constexpr const char* kClassName = "DialogSMSCodeView";
    static constexpr const char* kTitle = "填写短信验证码";
    static constexpr std::int32_t kPay = 6;
    static constexpr std::int32_t kSMS = 9;

    using BaseDialogView::BaseDialogView;
    ~DialogSMSCodeView() override;
    const char* className() const override { return kClassName; }
    // From its interface file, framed, with its bar; the count-down runs.
    static std::shared_ptr<DialogSMSCodeView> initWithFrame(const platform::Rect& frame);
    void declareConnections(platform::InterfaceConnections& c) override;

    bool is90sError() const { return is90sError_; }
    void setDismissDelegate(std::weak_ptr<DialogDelegate> delegate) { dismissDelegate_ = std::move(delegate); }
    std::shared_ptr<platform::LayoutConstraint> centerYConstraint() const { return centerYConstraint_.lock(); }
    std::shared_ptr<platform::Button> payUIButton() const { return payUIButton_.lock(); }
    std::shared_ptr<platform::TextField> smsCodeTextField() const { return smsCodeTextField_.lock(); }
    std::shared_ptr<platform::Button> smsUIButton() const { return smsUIButton_.lock(); }
    const std::shared_ptr<platform::Timer>& timerCountDown() const { return timerCountDown_; }
    std::int64_t nCountDown() const { return nCountDown_; }
    const std::shared_ptr<platform::AlertView>& exitAlertView() const { return riskAlerts_.exitAlertView(); }
    const std::shared_ptr<platform::AlertView>& uploadAlertView() const { return riskAlerts_.uploadAlertView(); }

    void startCountDown();
    void countDownAction();
    void requestSMSCodeAction();
    void PayAction();
    void TapAction();
    void noVerifyCodeReceived();
    void exitQuorin();
    void backPressed() override;

    bool textFieldShouldChangeCharactersInRangeReplacementString(platform::TextField& field, platform::Range range,
                                                                 const std::string& text) override;
    void textFieldDidBeginEditing(platform::TextField& field) override;
    void textFieldDidEndEditing(platform::TextField& field) override;
    void ProcessSucXML(const QuorinReply& reply) override;
    void ProcessFailXML(const QuorinReply& reply) override;
    void alertViewClickedButtonAtIndex(platform::AlertView& alert, long index) override;

private:
    std::shared_ptr<DialogSMSCodeView> me();
    void enablePay(bool enabled);
    void moveThePanel(double constant);

    bool is90sError_ = false;
    std::weak_ptr<DialogDelegate> dismissDelegate_;
    std::weak_ptr<platform::LayoutConstraint> centerYConstraint_;
    std::weak_ptr<platform::View> naviContainerView_;
    std::weak_ptr<platform::Button> payUIButton_, smsUIButton_;
    std::weak_ptr<platform::TextField> smsCodeTextField_;
    std::shared_ptr<platform::Timer> timerCountDown_;
    std::int64_t nCountDown_ = 0;
    PayRiskAlerts riskAlerts_;
};
