#include "QuorinPlugIn/checkout/RuvexDialogUnwrapPWView.h"

#include "QuorinPlugIn/base/BundleNib.h"
#include "QuorinPlugIn/base/DialogPWTextFieldView.h"
#include "QuorinPlugIn/base/MessageBoxTools.h"
#include "QuorinPlugIn/base/ReplyIntake.h"
#include "QuorinPlugIn/checkout/CheckoutSelectorRegistry.h"
#include "QuorinPlugIn/core/QuorinReply.h"
#include "QuorinPlugIn/core/ResetPayPWAgent.h"
#include "QuorinPlugIn/core/RuvexBankInfoData.h"
#include "QuorinPlugIn/core/Session.h"
#include "QuorinPlugIn/core/VeltoHttpRequest.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"

std::shared_ptr<RuvexDialogUnwrapPWView> RuvexDialogUnwrapPWView::initWithFrame(const platform::Rect& frame) {
    auto dialog = initWithNibName<RuvexDialogUnwrapPWView>(kClassName);
    dialog->setFrame(frame);
    dialog->initNavigationItemWithTitleInContainer("请输入Zendal支付密码", dialog->naviContainerView_.lock());
    dialog->viewPW_ = loadBundleNib<DialogPWTextFieldView>("DialogPWTextFieldView");
    if (auto holder = dialog->pwPayViewContainer_.lock()) {
        dialog->viewPW_->setFrame({0, 0, holder->bounds().width(), holder->bounds().height()});
        holder->addSubview(dialog->viewPW_);
    }
    dialog->viewPW_->setPwTextDelegate(std::weak_ptr<platform::TextFieldDelegate>(dialog));
    return dialog;
}

void RuvexDialogUnwrapPWView::declareConnections(platform::InterfaceConnections& c) {
    c.outlet("centerYConstraint", centerYConstraint_);
    c.outlet("naviContainerView", naviContainerView_);
    c.outlet("lblbankCardInfo", lblbankCardInfo_);
    c.outlet("btnCancel", btnCancel_);
    c.outlet("btnOk", btnOk_);
    c.outlet("pwPayViewContainer", pwPayViewContainer_);
    c.action<&RuvexDialogUnwrapPWView::btnActionOk>(this);
    c.action<&RuvexDialogUnwrapPWView::btnActionCancel>(this);
    c.action<&RuvexDialogUnwrapPWView::TapAction>(this);
}

void RuvexDialogUnwrapPWView::didMoveToSuperview() {
    BaseDialogView::didMoveToSuperview();
    if (!superview()) return;
    if (auto label = lblbankCardInfo(); label && deleteBankCard_)
        label->setText("删除尾号为" + deleteBankCard_->strBankCardLast4 + "的银行卡");
    if (viewPW_) viewPW_->ResetPW();
}

void RuvexDialogUnwrapPWView::moveThePanel(double constant) {
    std::weak_ptr<platform::LayoutConstraint> weak = centerYConstraint_;
    auto self = sharedView();
    animateWithDurationAnimations(0.3, [weak, self, constant] {
        if (auto c = weak.lock()) c->setConstant(constant);
        self->layoutIfNeeded();
    });
}

bool RuvexDialogUnwrapPWView::textFieldShouldBeginEditing(platform::TextField&) {
    moveThePanel(100);
    return true;
}

bool RuvexDialogUnwrapPWView::textFieldShouldEndEditing(platform::TextField&) {
    moveThePanel(0);
    return true;
}

void RuvexDialogUnwrapPWView::TapAction() { endEditing(true); }

void RuvexDialogUnwrapPWView::close() {
    auto self = sharedView();
    animateWithDurationAnimations(0.3, [self] { self->removeFromSuperview(); });
}

void RuvexDialogUnwrapPWView::btnActionCancel(platform::Control&) { close(); }

void RuvexDialogUnwrapPWView::btnActionOk(platform::Control&) {
    endEditing(true);
    auto field = viewPW_ ? viewPW_->tfPW() : nullptr;
    const std::string password = field ? field->text() : std::string();
    if (password.empty()) {
        MessageBoxTools::ShowSysMessageBox("请输入支付密码！");
        return;
    }
    if (password.size() >= PWTextFieldView::kLength) {
        setRequest(kCheckPassword);
        VeltoHttpRequest::sharedClient()->checkPayPWDelegate(password, asDelegate());
        return;
    }
    MessageBoxTools::ShowSysMessageBox("请输入6位支付密码！");
}

void RuvexDialogUnwrapPWView::ProcessSucXML(const QuorinReply&) {
    if (request() == kCheckPassword) {
        auto field = viewPW_ ? viewPW_->tfPW() : nullptr;
        // The password as the field holds it now, for the unbind request only.
        Session::Instance()->strPayPW = field ? field->text() : std::string();
        setRequest(kUnwrap);
        if (deleteBankCard_) VeltoHttpRequest::sharedClient()->requestUnwrapKJorAccountWCYMWithDelegate(*deleteBankCard_, asDelegate());
    } else if (request() == kUnwrap) {
        close();
        platform::NotificationCenter::defaultCenter().post(kUnwrapped);
    }
}

bool RuvexDialogUnwrapPWView::generalExceptionHandling(const std::string& text) {
    auto reply = QuorinReply::parse(platform::toBytes(text));
    if (reply && reply->rspcd() == QuorinReply::kSuccess) return true;
    auto self = std::static_pointer_cast<RuvexDialogUnwrapPWView>(sharedView());
    std::weak_ptr<platform::AlertViewDelegate> delegate = std::static_pointer_cast<platform::AlertViewDelegate>(self);
    if (!ReplyIntake::showPasswordRefusal(text, delegate, passwordAlerts_))
        std::make_shared<platform::AlertView>("", ReplyIntake::errorText(reply), delegate, "确定")->show();
    return false;
}

void RuvexDialogUnwrapPWView::alertViewClickedButtonAtIndex(platform::AlertView& alert, long index) {
    const bool passwordAlert = &alert == passwordAlerts_.wrong.get() || &alert == passwordAlerts_.locked.get();
    if (!passwordAlert && &alert != passwordAlerts_.reset.get()) return;
    if (viewPW_) viewPW_->ResetPW();
    if (&alert == passwordAlerts_.reset.get() || index == 1) resetPayPw();
}

void RuvexDialogUnwrapPWView::resetPayPw() {
    auto screen = vc();
    if (!screen) return;
    auto agent = std::make_shared<ResetPayPWAgent>();
    agent->setIsFromUnwrapPWDialog(true);
    // The agent lives with the screen it leads through the reset.
    if (auto base = std::dynamic_pointer_cast<RuvexBaseViewController>(screen)) base->setAResetPayPWAgent(agent);
    agent->showVC(screen);
    removeFromSuperview();
}

namespace {
const platform::RegisterView<RuvexDialogUnwrapPWView> registeredRuvexDialogUnwrapPWView(
    RuvexDialogUnwrapPWView::kClassName);
}
