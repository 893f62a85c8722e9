#include "QuorinPlugIn/Account/PWAuthorizationViewController.h"

#include "QuorinPlugIn/Account/AccountSelectorRegistry.h"
#include "QuorinPlugIn/Account/PWProtectPhoneView.h"
#include "QuorinPlugIn/Account/PWProtectQuestionView.h"
#include "QuorinPlugIn/Account/ResetPaymentPWViewController.h"
#include "QuorinPlugIn/base/BundleNib.h"
#include "QuorinPlugIn/core/Session.h"
#include "QuorinPlugIn/core/VeltoHttpRequest.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"

PWAuthorizationViewController::~PWAuthorizationViewController() = default;

void PWAuthorizationViewController::declareConnections(platform::InterfaceConnections& c) {
    RuvexBaseViewController::declareConnections(c);
    c.outlet("viewPlaceholder", viewPlaceholder_);
    c.action<&PWAuthorizationViewController::SelectPWQuestionAction>(this);
    c.action<&PWAuthorizationViewController::NextAction>(this);
    c.action<&PWAuthorizationViewController::TapAction>(this);
}

void PWAuthorizationViewController::viewDidLoad() {
    RuvexBaseViewController::viewDidLoad();
    CreatePayNavWithTitle(kTitle);
    maText_ = {"密保问题", "密保手机"};
    auto self = std::static_pointer_cast<PWAuthorizationViewController>(this->self());
    std::weak_ptr<platform::TextFieldDelegate> delegate = std::static_pointer_cast<platform::TextFieldDelegate>(self);
    const platform::Rect frame = viewPlaceholder() ? viewPlaceholder()->frame() : view()->bounds();

    aPWProtectQuestionView_ = loadBundleNibLast<PWProtectQuestionView>(PWProtectQuestionView::kClassName);
    auto answer = aPWProtectQuestionView_->tfQuestion();
    if (answer) answer->setDelegate(delegate);
    aPWProtectQuestionView_->setFrame(frame);
    if (auto label = aPWProtectQuestionView_->lblQuestion()) label->setText(Session::Instance()->strSecQuestion1);
    view()->addSubview(aPWProtectQuestionView_);
    focusWhenShown(answer);

    aPWProtectPhoneView_ = loadBundleNibLast<PWProtectPhoneView>(PWProtectPhoneView::kClassName);
    if (auto code = aPWProtectPhoneView_->tfSMSCode()) code->setDelegate(delegate);
    aPWProtectPhoneView_->setFrame(frame);
    if (auto send = aPWProtectPhoneView_->btnrequestSMSCode())
        send->addTargetActionForControlEvents(std::weak_ptr<PWAuthorizationViewController>(self),
                                              &PWAuthorizationViewController::requestSMSCodeAction,
                                              platform::ControlEventTouchUpInside);
}

bool PWAuthorizationViewController::questionShown() const {
    return aPWProtectQuestionView_ && aPWProtectQuestionView_->superview();
}

void PWAuthorizationViewController::SelectPWQuestionAction(platform::Control& sender) {
    auto menu = DropMenuView::Instance();
    menu->setDelegate(std::weak_ptr<DropMenuViewDelegate>(std::static_pointer_cast<PWAuthorizationViewController>(self())));
    menu->ShowTexts(std::static_pointer_cast<platform::View>(sender.shared_from_this()), maText_);
}

void PWAuthorizationViewController::DropMenuViewDidTapViewToShowAtIndex(DropMenuView&,
                                                                        const std::shared_ptr<platform::View>& anchor,
                                                                        std::uint64_t index) {
    if (index >= maText_.size()) return;
    if (auto button = std::dynamic_pointer_cast<platform::Button>(anchor)) button->setTitleForState(maText_[index]);
    if (index == 0) {
        aPWProtectPhoneView_->removeFromSuperview();
        if (auto code = aPWProtectPhoneView_->tfSMSCode()) code->setText("");
        strSMSCode.clear();
        view()->addSubview(aPWProtectQuestionView_);
    } else {
        aPWProtectQuestionView_->removeFromSuperview();
        if (auto answer = aPWProtectQuestionView_->tfQuestion()) answer->setText("");
        strAnswer.clear();
        view()->addSubview(aPWProtectPhoneView_);
    }
}

void PWAuthorizationViewController::requestSMSCodeAction(platform::Control&) {
    VeltoHttpRequest::sharedClient()->requestPWMobileSMSCode(asDelegate());
}

void PWAuthorizationViewController::textFieldDidEndEditing(platform::TextField& field) {
    if (&field == aPWProtectPhoneView_->tfSMSCode().get()) strSMSCode = field.text();
    else strAnswer = field.text();
}

void PWAuthorizationViewController::TapAction() { view()->endEditing(true); }

void PWAuthorizationViewController::NextAction(platform::Control&) {
    // The entries as they stand, even while a field is still being edited.
    view()->endEditing(true);
    const bool byQuestion = questionShown();
    if (byQuestion) {
        if (auto answer = aPWProtectQuestionView_->tfQuestion()) strAnswer = answer->text();
    } else if (auto code = aPWProtectPhoneView_->tfSMSCode()) {
        strSMSCode = code->text();
    }
    if (byQuestion && strAnswer.empty()) {
        ShowMessageBox("请输入密保问题答案！");
        return;
    }
    if (!byQuestion && strSMSCode.empty()) {
        ShowMessageBox("请输入验证码！");
        return;
    }
    auto reset = std::make_shared<ResetPaymentPWViewController>();
    reset->strSMSCode = strSMSCode;
    reset->strAnswer = strAnswer;
    reset->aResetPWType = byQuestion ? 1 : 2;
    if (auto nav = navigationController()) nav->pushViewControllerAnimated(reset, true);
}

namespace {
const platform::RegisterViewController<PWAuthorizationViewController> registeredPWAuthorizationViewController(
    PWAuthorizationViewController::kClassName);
}
