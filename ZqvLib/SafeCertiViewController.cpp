/*
 * Runs the certification as a chain of replies. Six digits in the row enable the next button;
 * goNextStep builds the SMS step and has it send the code, naming this controller as the receiver
 * of the result. The reply to zendalGetSmsCode decides whether the step is pushed, the step hands
 * the typed code back through its delegate call, and the reply to zendalSafetyCer decides whether
 * to go back to the asking screen. Alerts join the chain by tag: the number given to showAlert
 * picks the branch in alertViewClickedButtonAtIndex.
 */
#include "ZqvLib/SafeCertiViewController.h"

#include <cmath>

#include "RuvexSession/RuvexResponse.h"
#include "RuvexSession/RuvexSession.h"
#include "ZqvLib/PayPwdInputPanelViewController.h"
#include "ZqvLib/UIScrollViewWithTouchEvent.h"
#include "ZqvLib/ZendalLoadingBar.h"
#include "ZqvLib/ZendalRequestData.h"
#include "framework/DavedActionResponse.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Color.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewAnimation.h"

using namespace platform;

namespace {
const RegisterViewController<SafeCertiViewController> registeredSafeCertiViewController("SafeCertiViewController");
constexpr const char* kSmsFailed = "安全认证短信发送失败，请稍后再试！";
}  // namespace

// The handlers are registered with this as their owner, a raw pointer that must not stay in the
// centre after the object is gone.
SafeCertiViewController::~SafeCertiViewController() { NotificationCenter::defaultCenter().removeObserversOwnedBy(this); }

void SafeCertiViewController::viewDidLoad() {
    ZendalBaseViewController::viewDidLoad();
    view()->setBackgroundColor(Color::rgb(245, 245, 245));
    double W = view()->bounds().width(), H = view()->bounds().height();
    auto self = sharedAs<SafeCertiViewController>();
    std::weak_ptr<SafeCertiViewController> weak = self;
    auto& center = NotificationCenter::defaultCenter();
    // The view moves up while the keyboard is out.
    center.addObserver(
        KeyboardWillShowNotification,
        [weak](const Notification& n) {
            auto s = weak.lock();
            auto end = keyboardFrameEnd(n);
            // A notification without an end frame, or with a height below one point, moves
            // nothing.
            if (!s || !end || std::floor(end->height()) <= 0) return;
            auto v = s->view();
            ViewAnimation::animate(0.2, 0, AnimationOptionNone, [v] {
                // Going up by 64 brings the scroll view, which starts at 64, to the top of the
                // screen. The position is absolute, so repeated notifications do not add up.
                v->setFrame(Rect{0, -64, v->frame().width(), v->frame().height()});
            }, nullptr);
        },
        this);
    center.addObserver(
        KeyboardWillHideNotification,
        [weak](const Notification&) {
            auto s = weak.lock();
            if (!s) return;
            auto v = s->view();
            ViewAnimation::animate(0.2, 0, AnimationOptionNone, [v] {
                v->setFrame(Rect{0, 0, v->frame().width(), v->frame().height()});
            }, nullptr);
        },
        this);

    vMain_ = std::make_shared<UIScrollViewWithTouchEvent>(Rect{0, 64, W, H - 64});
    // Taller than the frame, so there is room to scroll: with H = 568 the content is 681.6 in a
    // frame of 504.
    vMain_->setContentSize(Size{W, 1.2 * H});
    vMain_->setShowsVerticalScrollIndicator(false);
    vMain_->setShowsHorizontalScrollIndicator(false);
    view()->addSubview(vMain_);
    addHeader("安全认证")->addTargetActionForControlEvents(weak, &SafeCertiViewController::goback, ControlEventTouchUpInside);
    auto caption = std::make_shared<Label>(Rect{15, 10, W - 30, 30});
    caption->setText("请输入支付密码，进行安全认证");
    caption->setTextColor(Color::rgb(68, 68, 68));
    vMain_->addSubview(caption);
    vPayPwdPanel_ = std::make_shared<View>(Rect{0, 40, W, 136});
    vMain_->addSubview(vPayPwdPanel_);
    payPwdPanel_ = std::make_shared<PayPwdInputPanelViewController>();
    // Must come before the first payPwdPanel_->view(), whose loading passes the moved view on to
    // the row.
    payPwdPanel_->setMovedView(vMain_);
    loading_ = std::make_shared<ZendalLoadingBar>();
    payPwdPanel_->view()->setFrame(Rect{0, 0, W, 136});
    vPayPwdPanel_->addSubview(payPwdPanel_->view());
    payPwdPanel_->setM_ctlInStack(self);
    // The row exists once the panel's view has loaded, so this has to follow the view() call
    // above.
    payPwdPanel_->payPwdCtrl()->setDelegate(std::static_pointer_cast<PayPwdInputDelegate>(self));
    btNextStep_ = std::make_shared<Button>(Rect{15, 190, W - 30, 44});
    btNextStep_->setTitleForState("下一步");
    btNextStep_->setBackgroundColor(Color::rgb(2, 163, 254));
    btNextStep_->setTitleColorForState(Color::white());
    btNextStep_->addTargetActionForControlEvents(weak, &SafeCertiViewController::goNextStep, ControlEventTouchUpInside);
    enableNext(false);
    vMain_->addSubview(btNextStep_);
}

// Null until viewDidLoad has built the panel; callers check for that.
std::shared_ptr<TextField> SafeCertiViewController::padField() const {
    return payPwdPanel_ && payPwdPanel_->payPwdCtrl() ? payPwdPanel_->payPwdCtrl()->tfPayPwd() : nullptr;
}

void SafeCertiViewController::enableNext(bool on) {
    btNextStep_->setEnabled(on);
    btNextStep_->setUserInteractionEnabled(on);
}

void SafeCertiViewController::viewDidAppear(bool animated) {
    ZendalBaseViewController::viewDidAppear(animated);
    if (auto field = padField()) field->becomeFirstResponder();
}

void SafeCertiViewController::viewWillDisappear(bool animated) {
    ZendalBaseViewController::viewWillDisappear(animated);
    auto& center = NotificationCenter::defaultCenter();
    center.removeObserversOwnedBy(this, KeyboardWillShowNotification);
    center.removeObserversOwnedBy(this, KeyboardWillHideNotification);
}

// The row reports deletions too, so going back from six digits to five disables the button again.
void SafeCertiViewController::payPwdInputComplete(const std::string& text) { enableNext(text.size() == 6); }

void SafeCertiViewController::goNextStep(Control&) {
    loading_->show(view());
    // A fresh step replaces that of an earlier attempt; pushStep later shows this same object,
    // already set up.
    sendSmsCtl_ = std::make_shared<BaseSendSmsCodeViewController>();
    auto session = currentWalletSession();
    sendSmsCtl_->setMobileNo(session ? session->m_username().value_or("") : "");
    sendSmsCtl_->setBarTitle("安全认证");
    sendSmsCtl_->setUsetype(9);
    // Read from the field at the moment of the tap; this class has no member that stores the
    // password.
    sendSmsCtl_->setPayPwd(padField() ? padField()->text() : "");
    sendSmsCtl_->setAlertDesc("点击确定将为您进行安全认证，是否继续？");
    sendSmsCtl_->setDelegate(std::static_pointer_cast<BaseSendSmsCodeViewDelegate>(sharedAs<SafeCertiViewController>()));
    sendSmsCtl_->setBackWhenConfirm(false);
    sendSmsCtl_->sendSmsCode(sharedAs<DavedActionResult>());
}

void SafeCertiViewController::pushStep() {
    if (!sendSmsCtl_) return;
    sendSmsCtl_->setSourceVC(sourceController());
    if (auto nav = navigationController()) nav->pushViewControllerAnimated(sendSmsCtl_, true);
}

void SafeCertiViewController::setSmsCodeUsetypeSendSmsCtrl(const std::string& code, long long,
                                                           BaseSendSmsCodeViewController& step) {
    m_smsCode_ = code;
    // An empty code posts nothing. Otherwise the bar goes over the view of the step that delivered
    // the code, and the member is emptied once the request is posted.
    if (m_smsCode_.empty()) return;
    loading_->show(step.view());
    postActionRequestData("zendalSafetyCer", ZendalList{currentWalletSession(), m_smsCode_});
    m_smsCode_.clear();
}

// Back to the screen that asked; without one, to the screen below this one.
void SafeCertiViewController::backToSource() {
    auto nav = navigationController();
    if (!nav) return;
    if (auto source = sourceController()) {
        returnTo(source);
        return;
    }
    // The SMS step may still stand above this screen, so one pop would not be enough. With the
    // stack [A, this, step] the code pops to A, whereas a plain pop would stop at this screen. The
    // plain pop is left for the case where this screen is not found or is the first one.
    auto stack = nav->viewControllers();
    auto self = sharedAs<ViewController>();
    auto at = std::find(stack.begin(), stack.end(), self);
    if (at != stack.end() && at != stack.begin()) nav->popToViewControllerAnimated(*(at - 1), true);
    else nav->popViewControllerAnimated(true);
}

void SafeCertiViewController::refreshUIWithResultWithActionResponseWithErrorAtProgress(
    const std::string& name, int, const std::shared_ptr<DavedActionResponse>& response, const std::exception_ptr&, int) {
    std::any data = response ? response->responseData() : std::any();
    // The pointer form of any_cast gives null for an empty value or another type; the code is then
    // empty and ends in the general failure branches below.
    const RuvexResponse* r = std::any_cast<RuvexResponse>(&data);
    std::string code = r ? r->RSPCD().value_or("") : "";
    auto message = [r](const char* otherwise) { return r ? r->text("ERRORINFO").value_or(otherwise) : otherwise; };
    if (name == "zendalGetSmsCode") {
        loading_->hide();
        if (code == "000000") {
            pushStep();
        } else if (code == "URM20531") {
            // Alert 2 leads on to the SMS step in spite of the failed sending, whereas alert 1
            // goes back to the source.
            showAlert(2, message(kSmsFailed), "确定");
        } else {
            if (code == "URM20051") {
                // emptyInput does not tell the delegate, so the button has to be disabled here as
                // well.
                payPwdPanel_->payPwdCtrl()->emptyInput();
                enableNext(false);
            }
            showAlert(1, message(kSmsFailed), "确定");
        }
    } else if (name == "zendalSafetyCer") {
        loading_->hide();
        if (code == "000000") {
            Log::system().debug("安全认证已通过！返回sourceVC");
            backToSource();
        } else if (code == "CLI00107") {
            // Index 1 is the added button, which opens the reset; the cancel button has index 0
            // and changes nothing here.
            showAlert(607, message("您的支付密码需要重置！"), "取消", {"重置密码"});
        } else {
            showAlert(1, message("很抱歉，安全认证失败，请稍后再试！"), "确定");
        }
    }
}

void SafeCertiViewController::goback(Control&) { showAlert(0, "确定退出", "取消", {"确定"}); }

void SafeCertiViewController::alertViewClickedButtonAtIndex(AlertView& alert, long index) {
    ZendalBaseViewController::alertViewClickedButtonAtIndex(alert, index);
    switch (alert.tag()) {
    case 0:
        if (index == 1) returnTo(sourceController());
        break;
    case 1:
        backToSource();
        break;
    case 2:
        if (sendSmsCtl_) sendSmsCtl_->setSendAlready(false);
        pushStep();
        break;
    case 607:
        if (index == 1) openPasswordReset(std::string("忘记密码"));
        break;
    default:
        break;
    }
}

void SafeCertiViewController::touchesBeganWithEvent(const TouchSet&, const Event&) {
    if (auto field = padField()) field->resignFirstResponder();
}
