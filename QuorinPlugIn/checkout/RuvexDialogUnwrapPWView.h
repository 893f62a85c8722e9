#pragma once
// The in-page dialog that removes a bound card once the pay password is
// confirmed: it checks the password with the server (801202), then unbinds
// (801572), closes and posts "unwrapBankCardSuccess" for the open card
// lists. A wrong or locked password offers the pay-password reset.
#include <memory>

#include "QuorinPlugIn/base/BaseDialogView.h"
#include "QuorinPlugIn/base/ReplyIntake.h"
#include "QuorinPlugIn/base/PWTextFieldView.h"

namespace platform {
class Button;
class Label;
class LayoutConstraint;
}  // namespace platform
class DialogPWTextFieldView;
struct RuvexBankInfoData;

class RuvexDialogUnwrapPWView : public BaseDialogView, public PWTextFieldDelegate {
public:
    static constexpr const char* kClassName = "RuvexDialogUnwrapPWView";
    static constexpr const char* kUnwrapped = "unwrapBankCardSuccess";
    static constexpr std::int32_t kCheckPassword = 4;
    static constexpr std::int32_t kUnwrap = 39;
    using BaseDialogView::BaseDialogView;
    const char* className() const override { return kClassName; }
    // From its interface file, with its bar and the password field.
    static std::shared_ptr<RuvexDialogUnwrapPWView> initWithFrame(const platform::Rect& frame);
    void declareConnections(platform::InterfaceConnections& c) override;

    const std::shared_ptr<RuvexBankInfoData>& deleteBankCard() const { return deleteBankCard_; }
    void setDeleteBankCard(std::shared_ptr<RuvexBankInfoData> card) { deleteBankCard_ = std::move(card); }
    const std::shared_ptr<DialogPWTextFieldView>& viewPW() const { return viewPW_; }
    std::shared_ptr<platform::Label> lblbankCardInfo() const { return lblbankCardInfo_.lock(); }
    const std::shared_ptr<platform::AlertView>& errorPWAlertView() const { return passwordAlerts_.wrong; }

    void btnActionOk(platform::Control& sender);
    void btnActionCancel(platform::Control& sender);
    void TapAction();
    void resetPayPw();

    bool generalExceptionHandling(const std::string& reply) override;
    void ProcessSucXML(const QuorinReply& reply) override;
    void alertViewClickedButtonAtIndex(platform::AlertView& alert, long index) override;
    void didMoveToSuperview() override;
    bool textFieldShouldBeginEditing(platform::TextField& field) override;
    bool textFieldShouldEndEditing(platform::TextField& field) override;

private:
    void moveThePanel(double constant);
    void close();

    std::shared_ptr<DialogPWTextFieldView> viewPW_;
    std::weak_ptr<platform::LayoutConstraint> centerYConstraint_;
    std::weak_ptr<platform::View> naviContainerView_, pwPayViewContainer_;
    std::weak_ptr<platform::Label> lblbankCardInfo_;
    std::weak_ptr<platform::Button> btnCancel_, btnOk_;
    std::shared_ptr<RuvexBankInfoData> deleteBankCard_;
    ReplyIntake::PasswordAlerts passwordAlerts_;
};
