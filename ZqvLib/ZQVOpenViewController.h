/*
 * The screen is the target of its own buttons, the delegate of the password pad and the receiver
 * of the action's reply, so all three meet in one object on shared state. agree_ and the pad's
 * text together decide whether btNextStep_ is enabled. viewDidLoad creates the controls and must
 * have run before the input and tap methods are called, as these use the button unchecked.
 */
#pragma once
// Switches the pay code on: the user accepts the service agreement, enters
// the six-digit pay password on the pad and confirms; success moves on to
// the pay-code screen.
#include <memory>
#include <string>

#include "ZqvLib/PayPwdInputViewController.h"
#include "ZqvLib/ZendalBaseViewController.h"

class PayPwdInputPanelViewController;
class ZendalLoadingBar;
namespace platform {
class Button;
}

class ZQVOpenViewController : public ZendalBaseViewController, public PayPwdInputDelegate {
public:
    const char* className() const override { return "ZQVOpenViewController"; }

    bool agree() const { return agree_; }
    const std::string& passwordUrl() const { return passwordUrl_; }
    void setPasswordUrl(std::string url) { passwordUrl_ = std::move(url); }
    // This and the two getters below give null until viewDidLoad has run.
    const std::shared_ptr<PayPwdInputPanelViewController>& pwdPanelCtl() const { return pwdPanelCtl_; }
    const std::shared_ptr<platform::Button>& btNextStep() const { return btNextStep_; }
    const std::shared_ptr<platform::Button>& agreeBox() const { return agreeBox_; }

    void viewDidLoad() override;
    void payPwdInputComplete(const std::string& text) override;
    void changeAgreeState(platform::Control& sender);
    void openAgreement(platform::Control&);
    void goNextStep(platform::Control&);
    // `view` is where the loading bar is shown; the reply hides it again.
    void tryToOpenBarpay(const std::shared_ptr<platform::View>& view);
    void goback(platform::Control&);
    void alertViewClickedButtonAtIndex(platform::AlertView& alert, long index) override;
    void refreshUIWithResultWithActionResponseWithErrorAtProgress(const std::string& name, int result,
                                                                  const std::shared_ptr<DavedActionResponse>& response,
                                                                  const std::exception_ptr& error, int progress) override;
    void touchesBeganWithEvent(const platform::TouchSet& touches, const platform::Event& event) override;

private:
    // Not cached: the pad's field is the one place the password is read from.
    std::string password() const;
    void enableNext(bool on);

    // Consent starts as given; viewDidLoad sets it again together with the ticked box.
    bool agree_ = true;
    std::string passwordUrl_;
    std::shared_ptr<PayPwdInputPanelViewController> pwdPanelCtl_;
    std::shared_ptr<ZendalLoadingBar> loading_;
    std::shared_ptr<platform::View> vPwdInputPanel_;
    std::shared_ptr<platform::Button> btNextStep_, agreeBox_;
};
