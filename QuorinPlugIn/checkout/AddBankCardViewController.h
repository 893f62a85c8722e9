#pragma once
// The page "添加银行卡" before the card number when e-coupons take part: how
// the order splits between the coupons and the card (the coupons can be left
// out), and the pay password checked with the server before a new card is
// added. Verified, it opens the card number, or hands back to the account
// road's bank-information screen through its delegate.
#include <memory>
#include <string>

#include "QuorinPlugIn/base/BasePayViewController.h"
#include "QuorinPlugIn/base/CheckBox.h"
#include "QuorinPlugIn/base/PWTextFieldView.h"

namespace platform {
class Label;
class LayoutConstraint;
}  // namespace platform
class DialogPWTextFieldView;
class AddBankCardViewController;

class AddBankCardViewControllerDelegate {
public:
    virtual ~AddBankCardViewControllerDelegate() = default;
    virtual void accountWCYMPay(AddBankCardViewController& page) = 0;
    virtual bool respondsToAccountWCYMPay() const { return true; }
};

class AddBankCardViewController : public BasePayViewController, public PWTextFieldDelegate, public CheckBoxDelegate {
public:
    static constexpr const char* kClassName = "AddBankCardViewController";
    static constexpr const char* kStoryboard = "Bank";
    static constexpr const char* kTitle = "添加银行卡";

    AddBankCardViewController() : BasePayViewController(kClassName) {}
    const char* className() const override { return kClassName; }
    // The scene of that name in the storyboard "Bank" of the bundle, as every
    // opener makes the page.
    static std::shared_ptr<AddBankCardViewController> initWithNibNameBundle(const std::string& nibName = kClassName,
                                                                           const std::string& bundle = kBundle);
    void declareConnections(platform::InterfaceConnections& c) override;
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

    bool isFromDialog() const { return isFromDialog_; }
    void setIsFromDialog(bool value) { isFromDialog_ = value; }
    bool isFromPayType() const { return isFromPayType_; }
    void setIsFromPayType(bool value) { isFromPayType_ = value; }
    bool isFromAccountWCYM() const { return isFromAccountWCYM_; }
    void setIsFromAccountWCYM(bool value) { isFromAccountWCYM_ = value; }
    bool bInvokeYLPay() const { return bInvokeYLPay_; }
    std::weak_ptr<AddBankCardViewControllerDelegate> delegate;

    std::shared_ptr<platform::Label> payAmountUILabel() const { return payAmountUILabel_.lock(); }
    std::shared_ptr<platform::View> payTypeUIView() const { return payTypeUIView_.lock(); }
    std::shared_ptr<platform::Label> payTypeBankUILabel() const { return payTypeBankUILabel_.lock(); }
    std::shared_ptr<CheckBox> payTypeEcouponCheckBox() const { return payTypeEcouponCheckBox_.lock(); }
    std::shared_ptr<platform::Label> ecouponUILabel() const { return ecouponUILabel_.lock(); }
    std::shared_ptr<platform::View> pswUIView() const { return pswUIView_.lock(); }
    std::shared_ptr<platform::LayoutConstraint> pswUIViewMarginTop() const { return pswUIViewMarginTop_.lock(); }
    std::shared_ptr<platform::Button> payUIButton() const { return payUIButton_.lock(); }
    const std::shared_ptr<DialogPWTextFieldView>& viewPW() const { return viewPW_; }
    const std::shared_ptr<platform::AlertView>& resetAlertView() const { return resetAlertView_; }

    void nextStep(platform::Control& sender);
    void ecouponPayInfo(platform::Control& sender);
    void TapAction();
    void LongPressAction() {}
    void enterPayTypeChoose();
    void navBackAction();
    void backToDialog();
    void resetPayPwView() override;

    void PayTypeListDidTapPayTypeAtIndex(PayTypeListViewController&, std::int32_t, std::uint64_t) override {}
    void didSelectedCheckBoxCheckedIndexed(CheckBox& box, bool checked, std::int32_t index) override;
    bool textFieldShouldChangeCharactersInRangeReplacementString(platform::TextField& field, platform::Range range,
                                                                 const std::string& text) override;
    bool generalExceptionHandling(const std::string& reply) override;
    void ProcessSucXML(const QuorinReply& reply) override;
    void alertViewClickedButtonAtIndex(platform::AlertView& alert, long index) override;

private:
    std::shared_ptr<AddBankCardViewController> me();
    void enablePay(bool enabled);
    void restoreMeans();
    void showSupAmount();

    std::weak_ptr<platform::Label> payAmountUILabel_, payTypeBankUILabel_, ecouponUILabel_;
    std::weak_ptr<platform::View> payTypeUIView_, pswUIView_;
    std::weak_ptr<CheckBox> payTypeEcouponCheckBox_;
    std::weak_ptr<platform::LayoutConstraint> pswUIViewMarginTop_;
    std::weak_ptr<platform::Button> payUIButton_;
    std::shared_ptr<DialogPWTextFieldView> viewPW_;
    std::shared_ptr<platform::AlertView> resetAlertView_;
    bool bPayTypeBank_ = false, bPayTypeAccount_ = false, bPayTypeRuvexWallet_ = false, bPayTypeEcoupon_ = false;
    bool bInvokeYLPay_ = false;
    bool isFromDialog_ = false, isFromPayType_ = false, isFromAccountWCYM_ = false;
};
