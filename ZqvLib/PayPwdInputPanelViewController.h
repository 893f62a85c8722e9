/*
 * Ties a host screen to the password row. The host owns the panel, while the panel refers to the
 * host and the moved view without keeping them alive.
 */
#pragma once
// The panel a wallet screen puts into its layout: the pay-password row and
// the link for a forgotten pay password.
#include <memory>

#include "platform/ui/ViewController.h"

class PayPwdInputViewController;
class ZendalBaseViewController;
namespace platform {
class Control;
}

class PayPwdInputPanelViewController : public platform::ViewController {
public:
    const char* className() const override { return "PayPwdInputPanelViewController"; }

    // Null until viewDidLoad has run, so a host has to load the view before it sets the row's
    // delegate.
    const std::shared_ptr<PayPwdInputViewController>& payPwdCtrl() const { return payPwdCtrl_; }
    const std::shared_ptr<platform::View>& vPayPwdControl() const { return vPayPwdControl_; }
    std::shared_ptr<ZendalBaseViewController> m_ctlInStack() const { return host_.lock(); }
    void setM_ctlInStack(const std::shared_ptr<ZendalBaseViewController>& host) { host_ = host; }
    std::shared_ptr<platform::View> movedView() const { return movedView_.lock(); }
    void setMovedView(const std::shared_ptr<platform::View>& v) { movedView_ = v; }

    void viewDidLoad() override;
    void forgetPayPwd(platform::Control&);
    void touchesBeganWithEvent(const platform::TouchSet& touches, const platform::Event& event) override;

private:
    std::shared_ptr<PayPwdInputViewController> payPwdCtrl_;
    std::shared_ptr<platform::View> vPayPwdControl_;
    // Weak, as the host holds the panel by a shared pointer and a strong link back would keep both
    // alive.
    std::weak_ptr<ZendalBaseViewController> host_;
    std::weak_ptr<platform::View> movedView_;
};
