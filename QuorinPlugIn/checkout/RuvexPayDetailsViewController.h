#pragma once
// The checkout sheet over the pay-type page: what is paid for, the amount
// after e-coupons, the e-coupon box and the pay means it picked from the
// session (balance, a bound card, the wealth fund, or none). The user may
// change the means in the choose sheet; confirming asks the pay password
// when needed, splits the amount over the means and sends the road's
// requests; the replies end in the result for the caller, the quick-pay
// hand-off, the real-name guide or an alert. Every decision lives in the
// session, where the request builders read it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "QuorinPlugIn/checkout/CardPayRoad.h"
#include "QuorinPlugIn/base/CheckBox.h"
#include "QuorinPlugIn/base/RuvexBasePayViewController.h"

namespace platform {
class Button;
class Control;
class GestureRecognizer;
class Label;
class LayoutConstraint;
}  // namespace platform
struct BasePayTypeData;
struct RuvexBankInfoData;
class YLBusinessViewController;

class RuvexPayTypeChooseViewControllerDelegate {
public:
    virtual ~RuvexPayTypeChooseViewControllerDelegate() = default;
    virtual void payTypeListSelectedPayType(const std::shared_ptr<BasePayTypeData>& payType) = 0;
};

class RuvexPayDetailsViewController : public RuvexBasePayViewController,
                                      public CheckBoxDelegate,
                                      public RuvexPayTypeChooseViewControllerDelegate,
                                      public RuvexBasePayViewControllerDelegate,
                                      public CardPayRoad {
public:
    static constexpr const char* kClassName = "RuvexPayDetailsViewController";
    static constexpr const char* kPasswordChecked = "inputPWSuccessPayDetails";
    static constexpr const char* kNoPayType = "无可用付款方式";
    static constexpr const char* kNameMismatch = "支付信息与实名认证信息不符，请选择其他支付方式";
    static constexpr const char* kBankNotSupported = "暂不支持该银行，请选择其他银行卡进行支付";
    static constexpr const char* kRiskUpload = "检测到登录账号存在交易风险，请先进行身份证上传";
    // Request tags.
    static constexpr std::int32_t kPay = 5;
    static constexpr std::int32_t kPayWCYM = 29;
    static constexpr std::int32_t kCheckCard = 32;
    static constexpr std::int32_t kBankParameter = 33;
    static constexpr std::int32_t kBankSMS = 34;

    RuvexPayDetailsViewController() : RuvexBasePayViewController(kClassName) {}
    ~RuvexPayDetailsViewController() override;
    const char* className() const override { return kClassName; }
    void declareConnections(platform::InterfaceConnections& c) override;
    void viewDidLoad() override;

    // ---- outlets and state ----
    std::shared_ptr<platform::View> ruvexView() const { return ruvexView_.lock(); }
    std::shared_ptr<platform::LayoutConstraint> viewConstraintHeight() const { return viewConstraintHeight_.lock(); }
    std::shared_ptr<platform::Label> lblOrderInfo() const { return lblOrderInfo_.lock(); }
    std::shared_ptr<platform::Label> lblPayAmount() const { return lblPayAmount_.lock(); }
    std::shared_ptr<platform::View> viewECoupon() const { return viewECoupon_.lock(); }
    std::shared_ptr<platform::Label> lblECouponAmount() const { return lblECouponAmount_.lock(); }
    std::shared_ptr<CheckBox> checkBox() const { return checkBox_.lock(); }
    std::shared_ptr<platform::View> viewPayTypeChoose() const { return viewPayTypeChoose_.lock(); }
    std::shared_ptr<platform::Label> lblPaymentInfo() const { return lblPaymentInfo_.lock(); }
    std::shared_ptr<platform::Button> btnOK() const { return btnOK_.lock(); }
    const std::string& payTypeString() const { return payTypeString_; }
    const std::shared_ptr<RuvexBankInfoData>& aBankInfoData() const { return aBankInfoData_; }
    bool bAccountWCYMRoute() const { return bAccountWCYMRoute_; }
    const std::shared_ptr<platform::AlertView>& exitAlertView() const { return exitAlertView_; }
    const std::shared_ptr<platform::AlertView>& uploadAlertView() const { return uploadAlertView_; }
    const std::shared_ptr<platform::AlertView>& myAlertView() const { return myAlertView_; }
    const std::shared_ptr<platform::AlertView>& alertViewNoPayType() const { return alertViewNoPayType_; }
    const std::shared_ptr<YLBusinessViewController>& handOff() const { return handOff_; }

    // ---- the sheet and its means ----
    void initPayType();
    void showPayAmount();
    void showPaymentInfo();
    void didSelectedCheckBoxCheckedIndexed(CheckBox& box, bool checked, std::int32_t index) override;
    void tapActionPayTypeChoose();
    void enterPayTypeChooseVC(bool isNeedCallBackOrderPay);
    std::vector<std::shared_ptr<BasePayTypeData>> payTypeListInit();
    void payTypeListSelectedPayType(const std::shared_ptr<BasePayTypeData>& payType) override;
    void otherPayTypeChoose() { enterPayTypeChooseVC(true); }
    void actionBtnBack(platform::Control&);
    // The sheet sinks and then leaves.
    void closeSheet();
    void dismissView();
    void actionBtnHelp(platform::Control&);

    // ---- confirming and sending ----
    void actionBtnOK(platform::Control&);
    bool HasPayPW() override;
    bool hasWCYMPayPW();
    void callBackOrderPay() override { payOrder(); }
    void payOrder();
    void requestValidBankcardAccountWCYM();
    void requestBankParameterAccountPay() override;
    void requestBankSMS() override;
    void requestAccountWCYMPay(const std::shared_ptr<RuvexBankInfoData>& card) override;
    void requstPay() override;
    std::shared_ptr<RuvexBankInfoData> roadCard() const override;
    void enterSMSCodeView() override;
    void openLargeMoneyUpgrade(const std::shared_ptr<LargeMoneyUpgradeUpgoingSMSViewController>& screen) override;
    void smsRiskStop(const QuorinReply& reply) override;
    void EnterFilloutBankCardInfo() override;
    void enterAddBank();
    void enterFillBankCardVC();
    void bindCardInputPWSuccess() { enterFillBankCardVC(); }
    void assignBankInfo();

    // ---- replies and alerts ----
    bool generalExceptionHandling(const std::string& reply) override;
    void ProcessSucXML(const QuorinReply& reply) override;
    void bankParameterAccountPay(const QuorinReply& reply);
    void enterGuidaCertication(const platform::Value& result);
    void alertViewClickedButtonAtIndex(platform::AlertView& alert, long index) override;

private:
    std::shared_ptr<RuvexPayDetailsViewController> me();
    void openPayPasswordSheet(bool forAddingCard);
    void paid(const QuorinReply& reply);
    void handOffToQuickPay(const QuorinReply& reply);
    void riskStop(const QuorinReply& reply, const char* uploadButton);
    std::shared_ptr<platform::AlertView> alert(const std::string& title, const std::string& message,
                                               std::optional<std::string> cancel, std::vector<std::string> others);
    void showOtherPayAlert(const std::string& message);
    // Every bound card like the selected one (same agreement code for type
    // "0", same number for type "1") is disabled for the session.
    void disableCardsLikeSelected(const std::string& agreementType);
    void afterDelay(double seconds, void (RuvexPayDetailsViewController::*method)());

    std::weak_ptr<platform::View> ruvexView_, viewECoupon_, viewPayTypeChoose_;
    std::weak_ptr<platform::LayoutConstraint> viewConstraintHeight_;
    std::weak_ptr<platform::Label> lblOrderInfo_, lblPayAmount_, lblECouponAmount_, lblPaymentInfo_;
    std::weak_ptr<CheckBox> checkBox_;
    std::weak_ptr<platform::Button> btnOK_;
    std::string payTypeString_;
    std::shared_ptr<RuvexBankInfoData> aBankInfoData_;
    bool bAccountWCYMRoute_ = false;
    std::shared_ptr<platform::AlertView> exitAlertView_, uploadAlertView_, myAlertView_, alertViewNoPayType_;
    std::shared_ptr<YLBusinessViewController> handOff_;
};
