#pragma once
// The card and reserved mobile number page of a payment by a card that is
// not bound yet (for a card chosen before, only the mobile number): the
// server checks the card and the page takes the gateway quick pay (agreement
// check, then the card form, or the gateway SMS and its check, or the payment
// at once) or the card-network road (the bank's reserved information, then
// its form). It also lists the banks of gateway quick pay. A scene of the
// storyboard "BankPay".
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "QuorinPlugIn/base/RuvexBaseViewController.h"
#include "platform/ui/TextField.h"

namespace platform {
class Button;
class Label;
}  // namespace platform
struct QuorinBankInfoData;
struct YLBankReservedInfoObject;

class BankMobileFillViewController : public RuvexBaseViewController, public platform::TextFieldDelegate {
public:
    static constexpr const char* kClassName = "BankMobileFillViewController";
    static constexpr const char* kStoryboard = "BankPay";
    static constexpr const char* kTitleNewCard = "填写银行卡号";
    static constexpr const char* kTitleChosenCard = "填写银行预留手机号";
    static constexpr const char* kBadMobile = "请输入正确的手机号";
    static constexpr const char* kNotReservedMobile = "请输入正确的银行预留手机号";
    static constexpr const char* kBadLength = "请您输入有效的15-19位银行号";
    static constexpr const char* kNotSupported = "暂不支持该银行卡";
    // What `request` holds while each request is out.
    static constexpr std::int32_t kRequestPay = 6;
    static constexpr std::int32_t kRequestCheckBoth = 13;
    static constexpr std::int32_t kRequestBankList = 17;
    static constexpr std::int32_t kRequestAgreement = 18;
    static constexpr std::int32_t kRequestCheckWCYM = 23;
    static constexpr std::int32_t kRequestCheckGateway = 24;
    static constexpr std::int32_t kRequestReservedInfo = 25;
    static constexpr std::int32_t kRequestGatewaySMS = 36;

    BankMobileFillViewController() : RuvexBaseViewController(kClassName) {}
    const char* className() const override { return kClassName; }
    // The scene of that name in the storyboard "BankPay" of the bundle.
    static std::shared_ptr<BankMobileFillViewController> initWithNibNameBundle(const std::string& nibName = kClassName,
                                                                              const std::string& bundle = kBundle);
    void declareConnections(platform::InterfaceConnections& c) override;
    void viewDidLoad() override;

    bool isSelectedBankCard() const { return isSelectedBankCard_; }
    void setIsSelectedBankCard(bool value) { isSelectedBankCard_ = value; }
    const std::shared_ptr<QuorinBankInfoData>& selectedBankCard() const { return selectedBankCard_; }
    void setSelectedBankCard(std::shared_ptr<QuorinBankInfoData> value) { selectedBankCard_ = std::move(value); }
    bool isBankNoValid() const { return isBankNoValid_; }
    bool isMobileValid() const { return isMobileValid_; }
    const std::string& strBankCardNumber() const { return strBankCardNumber_; }
    const std::shared_ptr<QuorinBankInfoData>& selectBankCard() const { return selectBankCard_; }
    const std::shared_ptr<YLBankReservedInfoObject>& reservedInfo() const { return reservedInfo_; }
    // Nothing until the first bank-list reply.
    using BankList = std::optional<std::vector<std::shared_ptr<QuorinBankInfoData>>>;
    const BankList& bankListDepositCard() const { return bankListDepositCard_; }
    const BankList& bankListCreditCard() const { return bankListCreditCard_; }

    std::shared_ptr<platform::TextField> bankNoUITextField() const { return bankNoUITextField_.lock(); }
    std::shared_ptr<platform::TextField> mobileUITextField() const { return mobileUITextField_.lock(); }
    std::shared_ptr<platform::Button> nextUIButton() const { return nextUIButton_.lock(); }
    std::shared_ptr<platform::Button> btnBankList() const { return btnBankList_.lock(); }
    std::shared_ptr<platform::Label> lblBankList() const { return lblBankList_.lock(); }
    std::shared_ptr<platform::View> viewBankCardNumber() const { return viewBankCardNumber_.lock(); }
    std::shared_ptr<platform::Label> lblPrompt() const { return lblPrompt_.lock(); }
    std::shared_ptr<platform::View> viewBankName() const { return viewBankName_.lock(); }

    // ---- actions ----
    void nextAction(platform::Control& sender);
    void otherBankPay(platform::Control& sender);
    void TapAction();
    void bankCardNumberDidChanged(platform::Control& sender);
    void phoneNumberDidChanged(platform::Control& sender);
    bool textFieldShouldChangeCharactersInRangeReplacementString(platform::TextField& field, platform::Range range,
                                                                 const std::string& text) override;
    void isBtnNexLighten();

    // ---- requests and replies ----
    void validateBankCard();
    void checkBankCardAgreement();
    void ProcessSucXML(const QuorinReply& reply) override;
    bool CheckIfHasCVV2();
    bool CheckIfHasEXPDT();

    // ---- kept for callers outside the flows ----
    static void clearUserDefaults();
    static std::string processBlank(const std::string& number);
    static bool CheckIfBankMobileNo();

private:
    std::shared_ptr<BankMobileFillViewController> me();
    void cardCheckReply(const QuorinReply& reply);
    void enterGatewayRoute(const QuorinReply& reply, const std::string& type, const std::string& typeName);
    void enterCardNetworkRoute(const std::string& bankName, const std::string& type);
    void agreementReply(const QuorinReply& reply);
    void gatewaySMSReply(const QuorinReply& reply);
    void payReply(const QuorinReply& reply);
    void bankListReply(const QuorinReply& reply);
    // The gateway list's record of the card's bank in the list of its type.
    std::shared_ptr<QuorinBankInfoData> gatewayRecordOfCard() const;
    std::string mobileText() const;

    bool isSelectedBankCard_ = false;
    std::shared_ptr<QuorinBankInfoData> selectedBankCard_;
    bool isBankNoValid_ = false, isMobileValid_ = false;
    std::string previousTextFieldContent_;
    platform::Range previousSelection_{};
    std::string strBankCardNumber_;
    std::shared_ptr<QuorinBankInfoData> selectBankCard_;
    std::shared_ptr<YLBankReservedInfoObject> reservedInfo_;
    BankList bankListDepositCard_, bankListCreditCard_;

    std::weak_ptr<platform::TextField> bankNoUITextField_, mobileUITextField_;
    std::weak_ptr<platform::Button> nextUIButton_, btnBankList_;
    std::weak_ptr<platform::Label> lblBankList_, lblPrompt_, lblBankName_;
    std::weak_ptr<platform::View> viewBankCardNumber_, viewBankName_;
};
