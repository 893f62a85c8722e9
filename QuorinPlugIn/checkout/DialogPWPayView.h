#pragma once
// The pay dialog of the pre-login road, laid over the calling screen: the
// amount, the chosen means and the e-coupon row, a location tip, the six-dot
// pay password (or a confirmation without it) and the pay button. Its layout
// follows the payment route each time it is shown. The pay button splits the
// order over the means and sends the route's requests; the replies end in
// the result for the caller, a follow-up screen or dialog in the dialog's
// place, or an alert. The means row opens the pay-type list.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "QuorinPlugIn/base/BaseDialogView.h"
#include "QuorinPlugIn/base/CheckBox.h"
#include "QuorinPlugIn/base/PWTextFieldView.h"
#include "QuorinPlugIn/checkout/CardPayRoad.h"
#include "QuorinPlugIn/checkout/DialogDelegate.h"
#include "QuorinPlugIn/checkout/PayTypeListViewController.h"

namespace platform {
class Button;
class Label;
class LayoutConstraint;
class TextView;
}  // namespace platform
class DialogPWTextFieldView;
class ResetPayPWAgent;

class DialogPWPayView : public BaseDialogView,
                        public PWTextFieldDelegate,
                        public DialogDelegate,
                        public CheckBoxDelegate,
                        public PayTypeListViewControllerDelegate,
                        public CardPayRoad {
public:
    static constexpr const char* kClassName = "DialogPWPayView";
    static constexpr const char* kTitle = "请输入Zendal支付密码";
    static constexpr const char* kNoCard = "您还未添加任何银行卡，请先添加银行卡再支付";
    static constexpr const char* kUnknownAgreement = "未知的银行卡协议类型";
    // Request tags.
    static constexpr std::int32_t kCheckPassword = 4;
    static constexpr std::int32_t kPay = 5;
    static constexpr std::int32_t kWCYMPay = 29;
    static constexpr std::int32_t kCheckCard = 32;
    static constexpr std::int32_t kBankParameter = 33;
    static constexpr std::int32_t kBankSMS = 34;

    using BaseDialogView::BaseDialogView;
    ~DialogPWPayView() override;
    const char* className() const override { return kClassName; }
    // From its interface file, framed and laid out, with its bar.
    static std::shared_ptr<DialogPWPayView> initWithFrame(const platform::Rect& frame);
    void declareConnections(platform::InterfaceConnections& c) override;

    // ---- state ----
    bool isFromInit() const { return isFromInit_; }
    void setIsFromInit(bool value) { isFromInit_ = value; }
    bool isPayPWReady() const { return isPayPWReady_; }
    bool bAccountWCYMRoute() const { return bAccountWCYMRoute_; }
    double pwPayViewContainerHeight() const { return pwPayViewContainerHeight_; }
    const std::shared_ptr<DialogPWTextFieldView>& viewPW() const { return viewPW_; }
    const std::shared_ptr<ResetPayPWAgent>& aResetPayPWAgent() const { return aResetPayPWAgent_; }
    const std::vector<std::shared_ptr<RuvexBankInfoData>>& marrUsableBankCardList() const { return marrUsableBankCardList_; }
    const std::vector<std::shared_ptr<RuvexBankInfoData>>& marrDisableBankCardList() const { return marrDisableBankCardList_; }
    // The SMS-code dialog that took the dialog's place last.
    const std::shared_ptr<BaseDialogView>& smsCodeView() const { return smsCodeView_; }

    // ---- alerts ----
    std::shared_ptr<platform::AlertView> myAlertView, errorPWAlertView, avPWLocked, exitAlertView, uploadAlertView,
        resetlertView, ruvexWalletPWAlertView;

    // ---- outlets ----
    std::shared_ptr<platform::View> containerUIView() const { return containerUIView_.lock(); }
    std::shared_ptr<platform::LayoutConstraint> containerHeight() const { return containerHeight_.lock(); }
    std::shared_ptr<platform::LayoutConstraint> centerYConstraint() const { return centerYConstraint_.lock(); }
    std::shared_ptr<platform::View> naviContainerView() const { return naviContainerView_.lock(); }
    const std::shared_ptr<platform::Label>& amountUILabel() const { return amountUILabel_; }
    std::shared_ptr<platform::View> payTypeUIView() const { return payTypeUIView_.lock(); }
    std::shared_ptr<platform::Label> payTypeUILabel() const { return payTypeUILabel_.lock(); }
    std::shared_ptr<platform::LayoutConstraint> payTypeUIViewMarginTop() const { return payTypeUIViewMarginTop_.lock(); }
    std::shared_ptr<platform::View> ecouponUIView() const { return ecouponUIView_.lock(); }
    std::shared_ptr<platform::Label> ecouponPayUILabel() const { return ecouponPayUILabel_.lock(); }
    std::shared_ptr<CheckBox> checkBox() const { return checkBox_.lock(); }
    std::shared_ptr<platform::LayoutConstraint> ecouponViewMarginTop() const { return ecouponViewMarginTop_.lock(); }
    std::shared_ptr<platform::View> pwPayViewContainer() const { return pwPayViewContainer_.lock(); }
    std::shared_ptr<platform::LayoutConstraint> bottomMarginTop() const { return bottomMarginTop_.lock(); }
    std::shared_ptr<platform::TextView> tvTip() const { return tvTip_.lock(); }
    std::shared_ptr<platform::LayoutConstraint> constraintTvTipHeiht() const { return constraintTvTipHeiht_.lock(); }
    std::shared_ptr<platform::Button> btnForgetPassword() const { return btnForgetPassword_.lock(); }
    std::shared_ptr<platform::Button> payUIButton() const { return payUIButton_.lock(); }

    // ---- view, layout and password state ----
    void didMoveToSuperview() override;
    void layoutUIWithFrame(const platform::Rect& frame);
    bool HasPayPW();
    bool hasWCYMPayPW();
    void checkPayButtonStatus();
    void resetPayPwView();
    bool textFieldShouldBeginEditing(platform::TextField& field) override;
    bool textFieldShouldEndEditing(platform::TextField& field) override;
    bool textFieldShouldChangeCharactersInRangeReplacementString(platform::TextField& field, platform::Range range,
                                                                 const std::string& text) override;
    void didSelectedCheckBoxCheckedIndexed(CheckBox& box, bool checked, std::int32_t index) override;
    void ecouponPayInfo();
    void TapAction();
    void LongPressAction() {}
    void dismiss() override;
    void remove() override;

    // ---- the pay road ----
    void PayAction();
    void disposeAccountayAction();
    void disposeCommonPayAction();
    void requestValidBankcardAccountWCYM();
    void requestBankParameterAccountPay() override;
    void requestBankSMS() override;
    void requestAccountWCYMPay(const std::shared_ptr<RuvexBankInfoData>& card) override;
    void requstPay() override;
    std::shared_ptr<RuvexBankInfoData> roadCard() const override { return aBankInfoData(); }
    void EnterFilloutBankCardInfo() override;
    void assignBankInfo();
    void ProcessSucXML(const QuorinReply& reply) override;
    void bankParameterAccountPay(const QuorinReply& reply);

    // ---- errors, follow-ups and leaving ----
    bool generalExceptionHandling(const std::string& reply) override;
    void alertViewClickedButtonAtIndex(platform::AlertView& alert, long index) override;
    void BackToMainAction();
    void BackToMainVC(std::optional<platform::Value> result) override;
    // In the dialog's place: pushed on the holding navigation (the dialog
    // leaves), or presented in a new one (the dialog stays).
    void pushViewController(const std::shared_ptr<platform::ViewController>& screen);
    void pushVC();
    void enterSMSCodeView() override;
    void openLargeMoneyUpgrade(const std::shared_ptr<LargeMoneyUpgradeUpgoingSMSViewController>& screen) override;
    void smsRiskStop(const QuorinReply& reply) override { riskStop(reply); }
    void enterGuidaCertication(const platform::Value& result);
    void ResetPayPW();
    void enterResetPayPWPage();
    void exitQuorin();

    // ---- another means ----
    void payTypeChoose();
    void payTypeListDidTapPayTypeIsHiddenPasswordPayViewContainer(PayTypeListViewController& list,
                                                                  const std::shared_ptr<BasePayTypeData>& payType,
                                                                  bool hidden) override;

private:
    std::shared_ptr<DialogPWPayView> me();
    void setTitle(const std::string& title);
    void moveThePanel(double constant, bool animated);
    void putPasswordField();
    void clearPasswordArea();
    void dressPayButton(bool enabled);
    void rowsA(double s, double t);
    void rowsB(double height);
    bool realNameMismatch(std::shared_ptr<platform::AlertView>& slot);
    void disableCards(const std::string& agreementType);
    void riskStop(const QuorinReply& reply);
    void handOff(const QuorinReply& reply);
    void later(void (DialogPWPayView::*method)());
    // The view a follow-up dialog goes into: the holding navigation's, else the holding screen's.
    std::shared_ptr<platform::View> followUpHost() const;

    bool isFromInit_ = false;
    bool isPayPWReady_ = false;
    std::shared_ptr<DialogPWTextFieldView> viewPW_;
    std::shared_ptr<ResetPayPWAgent> aResetPayPWAgent_;
    double pwPayViewContainerHeight_ = 0;
    double pwPayViewContainerWidth_ = 0;
    std::vector<std::shared_ptr<RuvexBankInfoData>> marrUsableBankCardList_, marrDisableBankCardList_;
    bool bAccountWCYMRoute_ = false;
    std::shared_ptr<BaseDialogView> smsCodeView_;

    std::weak_ptr<platform::View> containerUIView_, naviContainerView_, payTypeUIView_, ecouponUIView_,
        pwPayViewContainer_;
    std::weak_ptr<platform::LayoutConstraint> containerHeight_, centerYConstraint_, payTypeUIViewMarginTop_,
        ecouponViewMarginTop_, bottomMarginTop_, constraintTvTipHeiht_;
    std::shared_ptr<platform::Label> amountUILabel_;
    std::weak_ptr<platform::Label> payTypeUILabel_, ecouponPayUILabel_;
    std::weak_ptr<CheckBox> checkBox_;
    std::weak_ptr<platform::TextView> tvTip_;
    std::weak_ptr<platform::Button> btnForgetPassword_, payUIButton_;
};
