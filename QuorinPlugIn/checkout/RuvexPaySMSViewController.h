#pragma once
// The SMS side sheet of a card payment: a 90-second count-down before a new
// code may be asked for, the six-digit code, and the account order payment
// with it; its reply ends the checkout (paid, the quick-pay hand-off, a
// risk stop or the ID-card upload request). The code lives only in the
// session's smsCode.
#include <cstdint>
#include <memory>

#include "QuorinPlugIn/base/RuvexBaseViewController.h"
#include "QuorinPlugIn/checkout/PayRiskAlerts.h"
#include "platform/ui/TextField.h"

namespace platform {
class Button;
class Control;
class Label;
class LayoutConstraint;
class Timer;
}  // namespace platform
struct RuvexBankInfoData;
class YLBusinessViewController;

class RuvexPaySMSViewController : public RuvexBaseViewController, public platform::TextFieldDelegate {
public:
    static constexpr const char* kClassName = "RuvexPaySMSViewController";
    static constexpr std::int32_t kPay = 6;
    static constexpr long kCountDownSeconds = 90;

    RuvexPaySMSViewController() : RuvexBaseViewController(kClassName) {}
    ~RuvexPaySMSViewController() override;
    const char* className() const override { return kClassName; }
    void declareConnections(platform::InterfaceConnections& c) override;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

    std::shared_ptr<platform::View> viewContainer() const { return viewContainer_.lock(); }
    std::shared_ptr<platform::LayoutConstraint> viewConstraintHeight() const { return viewConstraintHeight_.lock(); }
    std::shared_ptr<platform::Label> lblPrompt() const { return lblPrompt_.lock(); }
    std::shared_ptr<platform::Button> btnGetSmsCode() const { return btnGetSmsCode_.lock(); }
    std::shared_ptr<platform::TextField> tfSmsCode() const { return tfSmsCode_.lock(); }
    std::shared_ptr<platform::Button> btnOK() const { return btnOK_.lock(); }
    long nCountDown() const { return nCountDown_; }
    const std::shared_ptr<platform::AlertView>& exitAlertView() const { return riskAlerts_.exitAlertView(); }
    const std::shared_ptr<platform::AlertView>& uploadAlertView() const { return riskAlerts_.uploadAlertView(); }
    const std::shared_ptr<RuvexBankInfoData>& aBankInfoDataQuick() const { return aBankInfoDataQuick_; }
    void setABankInfoDataQuick(std::shared_ptr<RuvexBankInfoData> card) { aBankInfoDataQuick_ = std::move(card); }
    const std::shared_ptr<YLBusinessViewController>& handOff() const { return handOff_; }

    void startCountDown();
    void countDownAction();
    void actionBtnGetSmsCode(platform::Control&);
    void actionBtnAlertNoSmsCode(platform::Control&);
    void actionBtnOK(platform::Control&);
    void requestPay();
    void actionBtnNavBack(platform::Control&);
    void dismissView();
    void textFieldTextDidChange();

    bool textFieldShouldChangeCharactersInRangeReplacementString(platform::TextField& field, platform::Range range,
                                                                 const std::string& text) override;
    void ProcessSucXML(const QuorinReply& reply) override;
    void alertViewClickedButtonAtIndex(platform::AlertView& alert, long index) override;

private:
    std::shared_ptr<RuvexPaySMSViewController> me();
    void enableOK(bool enabled);
    void payReply(const QuorinReply& reply);

    std::weak_ptr<platform::View> viewContainer_;
    std::weak_ptr<platform::LayoutConstraint> viewConstraintHeight_;
    std::weak_ptr<platform::Label> lblPrompt_;
    std::weak_ptr<platform::Button> btnGetSmsCode_, btnOK_;
    std::weak_ptr<platform::TextField> tfSmsCode_;
    std::shared_ptr<platform::Timer> timerCountDown_;
    long nCountDown_ = 0;
    PayRiskAlerts riskAlerts_;
    std::shared_ptr<RuvexBankInfoData> aBankInfoDataQuick_;
    std::shared_ptr<YLBusinessViewController> handOff_;
};
