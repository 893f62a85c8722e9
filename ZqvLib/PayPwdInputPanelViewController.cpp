/*
 * Lays out the pay-password row and, below it, a link that asks the host screen to open its
 * password reset. The row is a controller of its own, created while this view loads; the view to
 * be moved is handed to it at that point, whereas the host is looked up when the link is tapped. A
 * touch on the panel ends the input.
 */
#include "ZqvLib/PayPwdInputPanelViewController.h"

#include "ZqvLib/PayPwdInputViewController.h"
#include "ZqvLib/ZendalBaseViewController.h"
#include "ZqvLib/ZendalTools.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"

using namespace platform;

namespace {
const RegisterViewController<PayPwdInputPanelViewController> registeredPayPwdInputPanelViewController(
    "PayPwdInputPanelViewController");
}

void PayPwdInputPanelViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    view()->setFrame(Rect{0, 0, 320, 136});
    vPayPwdControl_ = std::make_shared<View>(Rect{0, 20, 320, 47});
    // The host gives the panel the screen's width; the pad row and the link follow it.
    vPayPwdControl_->setAutoresizingMask(ViewAutoresizingFlexibleWidth);
    view()->addSubview(vPayPwdControl_);
    payPwdCtrl_ = std::make_shared<PayPwdInputViewController>();
    // Passed on once, so a host must call setMovedView before it first asks for the panel's view;
    // a later call would not reach the row.
    payPwdCtrl_->setMovedView(movedView());
    payPwdCtrl_->view()->setFrame(Rect{0, 0, 320, 47});
    payPwdCtrl_->view()->setAutoresizingMask(ViewAutoresizingFlexibleWidth);
    vPayPwdControl_->addSubview(payPwdCtrl_->view());
    auto forget = std::make_shared<Button>(Rect{200, 80, 110, 30});
    // The right edge stands at 310 of 320, and a wider panel keeps those 10 points beside it: at
    // 375 the link starts at 255.
    forget->setAutoresizingMask(ViewAutoresizingFlexibleLeftMargin);
    forget->setTitleForState("忘记支付密码?");
    forget->setTitleColorForState(Color::rgb(2, 163, 254));
    forget->titleLabel()->setFont(Font::systemFontOfSize(14));
    forget->addTargetActionForControlEvents(std::weak_ptr(sharedAs<PayPwdInputPanelViewController>()),
                                            &PayPwdInputPanelViewController::forgetPayPwd, ControlEventTouchUpInside);
    view()->addSubview(forget);
}

void PayPwdInputPanelViewController::forgetPayPwd(Control&) {
    if (auto host = m_ctlInStack())
        host->openPasswordReset(std::string("忘记密码"));
}

void PayPwdInputPanelViewController::touchesBeganWithEvent(const TouchSet&, const Event&) {
    if (payPwdCtrl_ && payPwdCtrl_->tfPayPwd()) payPwdCtrl_->hideInput();
}
