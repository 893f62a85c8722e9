#pragma once
// The pay-password side sheet of the checkout: the six digits are checked
// with the server (801202) as soon as the sixth is typed; a verified password
// tells the opener (the checkout's pay call, or a notification for the
// add-card roads of the checkout and of the choose sheet); wrong, locked and
// to-be-reset passwords get their alerts and the reset road. The password
// lives only in the session's strPayPW, cleared with the field.
#include <cstdint>
#include <memory>

#include "QuorinPlugIn/base/PWTextFieldView.h"
#include "QuorinPlugIn/base/ReplyIntake.h"
#include "QuorinPlugIn/base/RuvexBasePayViewController.h"

namespace platform {
class Control;
class Label;
class LayoutConstraint;
}  // namespace platform
class DialogPWTextFieldView;

class RuvexPayPWViewController : public RuvexBasePayViewController, public PWTextFieldDelegate {
public:
    static constexpr const char* kClassName = "RuvexPayPWViewController";
    static constexpr const char* kCheckedForChooseSheet = "inputPWSuccessPayTypeChoose";
    static constexpr const char* kResetPayPwView = "ruvexResetPayPwView";
    static constexpr std::int32_t kCheckPassword = 4;

    RuvexPayPWViewController() : RuvexBasePayViewController(kClassName) {}
    ~RuvexPayPWViewController() override;
    const char* className() const override { return kClassName; }
    void declareConnections(platform::InterfaceConnections& c) override;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

    std::shared_ptr<platform::View> viewContainer() const { return viewContainer_.lock(); }
    std::shared_ptr<platform::LayoutConstraint> viewConstraintHeight() const { return viewConstraintHeight_.lock(); }
    std::shared_ptr<platform::View> viewPW() const { return viewPW_.lock(); }
    const std::shared_ptr<DialogPWTextFieldView>& viewDialogPW() const { return viewDialogPW_; }
    std::shared_ptr<platform::Label> lblRiskManagementClues() const { return lblRiskManagementClues_.lock(); }
    const std::shared_ptr<RuvexBasePayViewControllerDelegate>& delegatePayOrder() const { return delegatePayOrder_; }
    void setDelegatePayOrder(std::shared_ptr<RuvexBasePayViewControllerDelegate> d) { delegatePayOrder_ = std::move(d); }
    bool isFromPayTypeChoose() const { return isFromPayTypeChoose_; }
    void setIsFromPayTypeChoose(bool value) { isFromPayTypeChoose_ = value; }
    bool isFromPayDetails() const { return isFromPayDetails_; }
    void setIsFromPayDetails(bool value) { isFromPayDetails_ = value; }
    const std::shared_ptr<platform::AlertView>& errorPWAlertView() const { return passwordAlerts_.wrong; }
    const std::shared_ptr<platform::AlertView>& avPWLocked() const { return passwordAlerts_.locked; }
    const std::shared_ptr<platform::AlertView>& resetlertView() const { return passwordAlerts_.reset; }

    void textFieldTextDidChangeOneCI();
    bool textFieldShouldEndEditing(platform::TextField& field) override;
    bool generalExceptionHandling(const std::string& reply) override;
    void ProcessSucXML(const QuorinReply& reply) override;
    void alertViewClickedButtonAtIndex(platform::AlertView& alert, long index) override;
    void resetPayPwView();
    void actionResetPayPwView() { resetPayPwView(); }
    void ResetPayPW() override;
    void actionBtnForgetPw(platform::Control&);
    void actionBtnNavBack(platform::Control&);
    void animateRemoveView();
    void dismissView();

private:
    std::shared_ptr<RuvexPayPWViewController> me();
    void verified();

    std::weak_ptr<platform::View> viewContainer_, viewPW_;
    std::weak_ptr<platform::LayoutConstraint> viewConstraintHeight_;
    std::weak_ptr<platform::Label> lblRiskManagementClues_;
    std::shared_ptr<DialogPWTextFieldView> viewDialogPW_;
    std::shared_ptr<RuvexBasePayViewControllerDelegate> delegatePayOrder_;
    bool isFromPayTypeChoose_ = false, isFromPayDetails_ = false;
    ReplyIntake::PasswordAlerts passwordAlerts_;
};
