/*
 * Declares a screen that joins three roles: a wallet screen receiving replies and alert taps, the
 * delegate of the password row, and the delegate of the SMS step. payPwdInputComplete and
 * setSmsCodeUsetypeSendSmsCtrl are the ways in from those two child controllers, and the refreshUI
 * method is the way in for request results. The panel and the step are held by shared pointers, so
 * they stay alive between these calls.
 */
#pragma once
// Safety certification: the pay password on the pad, an SMS code sent for
// use type 9 with that password, the code typed in the SMS-code step, then
// the certification; success returns to the screen that asked for it.
#include <memory>
#include <string>

#include "ZqvLib/BaseSendSmsCodeViewController.h"
#include "ZqvLib/PayPwdInputViewController.h"
#include "ZqvLib/ZendalBaseViewController.h"

class PayPwdInputPanelViewController;
class UIScrollViewWithTouchEvent;
class ZendalLoadingBar;

class SafeCertiViewController : public ZendalBaseViewController,
                                public PayPwdInputDelegate,
                                public BaseSendSmsCodeViewDelegate {
public:
    ~SafeCertiViewController() override;
    const char* className() const override { return "SafeCertiViewController"; }

    const std::shared_ptr<platform::Button>& btNextStep() const { return btNextStep_; }
    const std::shared_ptr<PayPwdInputPanelViewController>& payPwdPanel() const { return payPwdPanel_; }
    // Null until goNextStep has run; a further run replaces it.
    const std::shared_ptr<BaseSendSmsCodeViewController>& sendSmsCtl() const { return sendSmsCtl_; }
    const std::shared_ptr<UIScrollViewWithTouchEvent>& vMain() const { return vMain_; }

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void payPwdInputComplete(const std::string& text) override;
    void setSmsCodeUsetypeSendSmsCtrl(const std::string& code, long long usetype,
                                      BaseSendSmsCodeViewController& step) override;
    void goNextStep(platform::Control&);
    void goback(platform::Control&);
    void refreshUIWithResultWithActionResponseWithErrorAtProgress(const std::string& name, int result,
                                                                  const std::shared_ptr<DavedActionResponse>& response,
                                                                  const std::exception_ptr& error, int progress) override;
    void alertViewClickedButtonAtIndex(platform::AlertView& alert, long index) override;
    void touchesBeganWithEvent(const platform::TouchSet& touches, const platform::Event& event) override;

private:
    // The row's text field, reached through the panel, or null while the panel is not built.
    std::shared_ptr<platform::TextField> padField() const;
    void enableNext(bool on);
    void pushStep();
    void backToSource();

    std::shared_ptr<UIScrollViewWithTouchEvent> vMain_;
    std::shared_ptr<platform::View> vPayPwdPanel_;
    std::shared_ptr<platform::Button> btNextStep_;
    // Filled only between the step's delegate call and the posting of the request.
    std::string m_smsCode_;
    std::shared_ptr<PayPwdInputPanelViewController> payPwdPanel_;
    // One bar for both requests: over this view while the SMS is sent, over the step's view during
    // the certification.
    std::shared_ptr<ZendalLoadingBar> loading_;
    std::shared_ptr<BaseSendSmsCodeViewController> sendSmsCtl_;
};
