/*
 * Takes the pay password in a dialog field, has the server check it and tells the opener once it
 * is accepted. A text change at full length stores the digits in the session and sends the check;
 * the reply passes through generalExceptionHandling and ProcessSucXML, and verified() then picks
 * the way out. Depending on two flags, that is a notification or the delegate's callBackOrderPay.
 * Refusals raise alerts whose buttons empty the field or open the reset screens. Delayed and
 * observed blocks hold the sheet weakly, so they do nothing once it is gone.
 */
#include "QuorinPlugIn/checkout/RuvexPayPWViewController.h"

#include "QuorinPlugIn/base/BundleNib.h"
#include "QuorinPlugIn/base/DialogPWTextFieldView.h"
#include "QuorinPlugIn/base/ReplyIntake.h"
#include "QuorinPlugIn/checkout/CheckoutSelectorRegistry.h"
#include "QuorinPlugIn/checkout/CheckoutSheet.h"
#include "QuorinPlugIn/checkout/RuvexPayDetailsViewController.h"
#include "QuorinPlugIn/core/QuorinReply.h"
#include "QuorinPlugIn/core/ResetPayPWAgent.h"
#include "QuorinPlugIn/core/Session.h"
#include "QuorinPlugIn/core/VeltoHttpRequest.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"

using namespace std::chrono_literals;

RuvexPayPWViewController::~RuvexPayPWViewController() = default;

std::shared_ptr<RuvexPayPWViewController> RuvexPayPWViewController::me() {
    return std::static_pointer_cast<RuvexPayPWViewController>(self());
}

void RuvexPayPWViewController::declareConnections(platform::InterfaceConnections& c) {
    c.outlet("viewContainer", viewContainer_);
    c.outlet("viewConstraintHeight", viewConstraintHeight_);
    c.outlet("viewPW", viewPW_);
    c.outlet("lblRiskManagementClues", lblRiskManagementClues_);
    c.action<&RuvexPayPWViewController::actionBtnNavBack>(this);
    c.action<&RuvexPayPWViewController::actionBtnForgetPw>(this);
}

void RuvexPayPWViewController::viewDidLoad() {
    RuvexBasePayViewController::viewDidLoad();
    auto s = Session::Instance();
    if (auto hint = lblRiskManagementClues()) {
        hint->setTextColor(platform::Color::rgb(136, 136, 136));
        // With no clues in the session the label keeps the text it already has.
        if (!s->strRiskManagementClues.empty()) hint->setText(s->strRiskManagementClues);
    }
    viewDialogPW_ = loadBundleNib<DialogPWTextFieldView>("DialogPWTextFieldView");
    auto self = me();
    if (auto holder = viewPW(); holder && viewDialogPW_) {
        viewDialogPW_->setFrame(holder->bounds());
        viewDialogPW_->setPwTextDelegate(std::weak_ptr<platform::TextFieldDelegate>(self));
        holder->addSubview(viewDialogPW_);
    }
    auto field = viewDialogPW_ ? viewDialogPW_->tfPW() : nullptr;
    std::weak_ptr<RuvexPayPWViewController> weak = self;
    auto& center = platform::NotificationCenter::defaultCenter();
    // Passing the field as the sender ties this observer to the dialog's own input, so typing in
    // another text field does not start a check.
    center.addObserver(
        platform::TextFieldTextDidChangeNotification,
        [weak](const platform::Notification&) {
            if (auto sheet = weak.lock()) sheet->textFieldTextDidChangeOneCI();
        },
        this, field.get());
    center.addObserver(
        kResetPayPwView,
        [weak](const platform::Notification&) {
            if (auto sheet = weak.lock()) sheet->actionResetPayPwView();
        },
        this);
}

void RuvexPayPWViewController::viewDidAppear(bool animated) {
    RuvexBasePayViewController::viewDidAppear(animated);
    // The keyboard opens as soon as the sheet is on the screen.
    if (viewDialogPW_)
        if (auto field = viewDialogPW_->tfPW()) field->becomeFirstResponder();
}

void RuvexPayPWViewController::textFieldTextDidChangeOneCI() {
    auto field = viewDialogPW_ ? viewDialogPW_->tfPW() : nullptr;
    // Shorter input sends nothing: with a length of six, the fifth digit returns here and the
    // sixth goes on. Deleting the last digit and typing it again sends a new check.
    if (!field || field->text().size() != PWTextFieldView::kLength) return;
    Session::Instance()->strPayPW = field->text();
    VeltoHttpRequest::sharedClient()->checkPayPWDelegate(field->text(), asDelegate());
    // ProcessSucXML compares this tag before it treats a reply as a verified password.
    setRequest(kCheckPassword);
}

// Unlike the change handler, this stores whatever the field holds, so strPayPW may be shorter than
// a full password after editing ends.
bool RuvexPayPWViewController::textFieldShouldEndEditing(platform::TextField& field) {
    // The six-dot view passes only should-end on: the editing ends here.
    Session::Instance()->strPayPW = field.text();
    return true;
}

bool RuvexPayPWViewController::generalExceptionHandling(const std::string& text) {
    auto reply = QuorinReply::parse(platform::toBytes(text));
    // Text that does not parse takes the same path as a refusal. The base handler gets it only
    // when showPasswordRefusal reports that it showed nothing.
    if (reply && reply->rspcd() == QuorinReply::kSuccess) return true;
    std::weak_ptr<platform::AlertViewDelegate> delegate = std::static_pointer_cast<platform::AlertViewDelegate>(me());
    // Any other refusal: the server's text with "确定", as the other pay
    // screens show it; the digits stay, so retyping the last sends again.
    if (!ReplyIntake::showPasswordRefusal(text, delegate, passwordAlerts_))
        RuvexBasePayViewController::generalExceptionHandling(text);
    return false;
}

void RuvexPayPWViewController::ProcessSucXML(const QuorinReply&) {
    if (request() != kCheckPassword) return;
    // Set before verified() runs, so whoever is told there already finds the session marked.
    Session::Instance()->isVerifiedPassWord = true;
    if (viewDialogPW_)
        if (auto field = viewDialogPW_->tfPW()) field->resignFirstResponder();
    std::weak_ptr<RuvexPayPWViewController> weak = me();
    platform::Dispatch::main().after(250ms, [weak] {
        if (auto sheet = weak.lock()) sheet->verified();
    });
}

void RuvexPayPWViewController::verified() {
    // The strong pointer keeps the sheet alive until the end, even if an observer or dismissView
    // lets go of it.
    auto keep = me();
    auto& center = platform::NotificationCenter::defaultCenter();
    // From the choose sheet, the notification is posted and the pay callback is skipped; the same
    // holds for the details flag. With neither flag set, the sheet slides out and the delegate
    // goes on with the payment.
    if (isFromPayTypeChoose_) {
        center.post(kCheckedForChooseSheet);
        dismissView();
    }
    if (isFromPayDetails_) {
        center.post(RuvexPayDetailsViewController::kPasswordChecked);
        dismissView();
    } else if (!isFromPayTypeChoose_) {
        animateRemoveView();
    }
}

void RuvexPayPWViewController::animateRemoveView() {
    CheckoutSheet::slideOutToRight(viewContainer(), 0.2);
    std::weak_ptr<RuvexPayPWViewController> weak = me();
    // The 200 ms match the 0.2 second slide, so the delegate is called when the slide is due to
    // end, and before the sheet is dismissed.
    platform::Dispatch::main().after(200ms, [weak] {
        auto sheet = weak.lock();
        if (!sheet) return;
        if (auto d = sheet->delegatePayOrder_) d->callBackOrderPay();
        sheet->dismissView();
    });
}

void RuvexPayPWViewController::dismissView() { CheckoutSheet::dismiss(*this); }

void RuvexPayPWViewController::alertViewClickedButtonAtIndex(platform::AlertView& alert, long index) {
    // Alerts are told apart by address, so a slot that was never filled matches nothing. For a
    // wrong or locked password both buttons empty the field; index 1 also opens the reset, while
    // index 0 leaves the user to type again.
    if (&alert == passwordAlerts_.wrong.get() || &alert == passwordAlerts_.locked.get()) {
        resetPayPwView();
        if (index == 1) ResetPayPW();
    } else if (&alert == passwordAlerts_.reset.get()) {
        ResetPayPW();
    } else {
        RuvexBasePayViewController::alertViewClickedButtonAtIndex(alert, index);
    }
}

void RuvexPayPWViewController::resetPayPwView() {
    // Session copy and dots are cleared together, so no old digits stay behind when the keyboard
    // returns for the next try.
    Session::Instance()->strPayPW.clear();
    if (!viewDialogPW_) return;
    viewDialogPW_->ResetPW();
    if (auto field = viewDialogPW_->tfPW()) field->becomeFirstResponder();
}

void RuvexPayPWViewController::ResetPayPW() {
    auto s = Session::Instance();
    // An agent already in the session is reused; otherwise a new one is made and handed to the
    // setter, since the local pointer ends with this method.
    auto agent = s->aResetPayPWAgent ? s->aResetPayPWAgent : std::make_shared<ResetPayPWAgent>();
    setAResetPayPWAgent(agent);
    // Both flags are set before showVC, so code run by that call already sees them.
    s->isResumeFromResetPswSucess = true;
    s->isResetPWFromPay = true;
    agent->showVC(self());
}

void RuvexPayPWViewController::actionBtnForgetPw(platform::Control&) {
    Session::Instance()->strPayPW.clear();
    // The field is emptied without taking focus again, because the reset screens open next.
    if (viewDialogPW_) viewDialogPW_->ResetPW();
    ResetPayPW();
}

void RuvexPayPWViewController::actionBtnNavBack(platform::Control&) {
    if (viewDialogPW_)
        if (auto field = viewDialogPW_->tfPW()) field->resignFirstResponder();
    // Going back posts no notification and does not call the pay delegate, so the order is not
    // continued from here.
    std::weak_ptr<RuvexPayPWViewController> weak = me();
    platform::Dispatch::main().after(250ms, [weak] {
        auto sheet = weak.lock();
        if (!sheet) return;
        CheckoutSheet::slideOutToRight(sheet->viewContainer(), 0.2);
        sheet->dismissView();
    });
}

namespace {
const platform::RegisterViewController<RuvexPayPWViewController> registeredRuvexPayPWViewController(
    RuvexPayPWViewController::kClassName);
}
