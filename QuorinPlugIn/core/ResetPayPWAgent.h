#pragma once
// Starts a pay-password reset: asks the server which reset ways the account
// has ("801204"), keeps the security data in the session and opens the direct
// reset, the list of reset ways or, for a number without account, the
// registration, on the screen handed to it. A base screen that is never
// shown: it borrows the base screen's reply handling.
#include <memory>

#include "QuorinPlugIn/base/RuvexBaseViewController.h"

class BaseResetPayPWViewController;

class ResetPayPWAgent : public RuvexBaseViewController {
public:
    static constexpr const char* kNotRegistered = "CLI90001";
    const char* className() const override { return "ResetPayPWAgent"; }

    bool isFromInit() const { return isFromInit_; }
    void setIsFromInit(bool v) { isFromInit_ = v; }
    bool isFromH5Web() const { return isFromH5Web_; }
    void setIsFromH5Web(bool v) { isFromH5Web_ = v; }
    bool isFromLoginDialog() const { return isFromLoginDialog_; }
    void setIsFromLoginDialog(bool v) { isFromLoginDialog_ = v; }
    bool isFromUnwrapPWDialog() const { return isFromUnwrapPWDialog_; }
    void setIsFromUnwrapPWDialog(bool v) { isFromUnwrapPWDialog_ = v; }
    bool isLoading() const { return isLoading_; }
    void setIsLoading(bool v) { isLoading_ = v; }
    bool isFromDialog() const { return isFromDialog_; }
    void setIsFromDialog(bool v) { isFromDialog_ = v; }
    bool isFromAddBank() const { return isFromAddBank_; }
    void setIsFromAddBank(bool v) { isFromAddBank_ = v; }
    // Held weakly: the agent belongs to that screen (or to its dialog), and a
    // strong hold back would keep both, and the screen's window, for ever.
    std::shared_ptr<platform::ViewController> vcBase() const { return vcBase_.lock(); }
    void setVcBase(std::shared_ptr<platform::ViewController> vc) { vcBase_ = std::move(vc); }
    const std::shared_ptr<platform::AlertView>& notRegAlertView() const { return notRegAlertView_; }

    void ShowVCIsLoading(const std::shared_ptr<platform::ViewController>& vc, bool loading);
    void showVC(const std::shared_ptr<platform::ViewController>& vc);
    void RequestResetPWCheck();

    bool generalExceptionHandling(const std::string& reply) override;
    void ProcessSucXML(const QuorinReply& reply) override;
    void alertViewClickedButtonAtIndex(platform::AlertView& alert, long index) override;

    void gotoRegister();
    void EnterResetPayPWTypeList();
    void EnterResetPaymentPW() override;
    void enterDVServiceServiceReset();

private:
    // The agent's flags and screen to a reset screen, which becomes the
    // session's next reset screen when the reset began in a payment.
    void handOver(BaseResetPayPWViewController& screen);
    // Pushed on vcBase's navigation (bar shown), else presented without animation.
    void pushOrPresent(const std::shared_ptr<platform::ViewController>& screen);

    bool isFromInit_ = false, isFromH5Web_ = false, isFromLoginDialog_ = false, isFromUnwrapPWDialog_ = false;
    bool isLoading_ = false, isFromDialog_ = false, isFromAddBank_ = false;
    std::weak_ptr<platform::ViewController> vcBase_;
    std::shared_ptr<platform::AlertView> notRegAlertView_;
};
