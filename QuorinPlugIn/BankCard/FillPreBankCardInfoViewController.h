#pragma once
// Binding a new card outside a payment: the cardholder and the card number
// for the bank that the session holds as chosen. The server checks the card,
// which must be of a kind the merchant takes and of that bank and card type,
// before the reserved-information form opens.
#include <cstdint>
#include <memory>
#include <string>

#include "QuorinPlugIn/base/RuvexBaseViewController.h"
#include "platform/ui/TextField.h"

namespace platform {
class Button;
class Label;
class LayoutConstraint;
}  // namespace platform
struct QuorinBankInfoData;

class FillPreBankCardInfoViewController : public RuvexBaseViewController, public platform::TextFieldDelegate {
public:
    static constexpr const char* kClassName = "FillPreBankCardInfoViewController";
    static constexpr const char* kTitle = "填写银行卡号";
    static constexpr const char* kNoName = "请输入持卡人姓名";
    static constexpr const char* kBadLength = "请您输入有效的15-19位银行号";
    static constexpr const char* kNoQuickPay = "该卡暂不能开通快捷支付，请用其他卡";
    static constexpr const char* kNoGatewayQuickPay = "该卡暂不能开通网关快捷支付，请用其他卡";
    static constexpr const char* kNoDebitCard = "该业务暂不能支持储蓄卡，请用其他卡";
    static constexpr const char* kNoCreditCard = "该业务暂不能支持信用卡，请用其他卡";
    static constexpr const char* kHintKeepHolder = "提醒：如需更换持卡人姓名，须到银行卡管理解绑所有的银行卡";
    static constexpr const char* kHintOnlyHolder = "提醒：后续只能绑定该持卡人的银行卡";
    static constexpr const char* kHolderTitle = "持卡人说明";
    static constexpr const char* kHolderText = "为了您的账户资金安全，只能添加持卡人的银行卡";

    FillPreBankCardInfoViewController() : RuvexBaseViewController(kClassName) {}
    const char* className() const override { return kClassName; }
    void declareConnections(platform::InterfaceConnections& c) override;
    void viewDidLoad() override;

    bool isFromDialog() const { return isFromDialog_; }
    void setIsFromDialog(bool value) { isFromDialog_ = value; }
    // Carried for the openers; the screen itself does not read them.
    bool isFromAddBankPage() const { return isFromAddBankPage_; }
    void setIsFromAddBankPage(bool value) { isFromAddBankPage_ = value; }
    bool isFromPayType() const { return isFromPayType_; }
    void setIsFromPayType(bool value) { isFromPayType_ = value; }
    std::int64_t intoPerfect() const { return intoPerfect_; }
    void setIntoPerfect(std::int64_t value) { intoPerfect_ = value; }
    std::int32_t markType() const { return markType_; }
    void setMarkType(std::int32_t value) { markType_ = value; }
    const std::shared_ptr<QuorinBankInfoData>& aDefautBank() const { return aDefautBank_; }
    void setADefautBank(std::shared_ptr<QuorinBankInfoData> bank) { aDefautBank_ = std::move(bank); }

    bool isNameValid() const { return isNameValid_; }
    bool isIDValid() const { return isIDValid_; }
    const std::string& strBankNO() const { return strBankNO_; }

    std::shared_ptr<platform::Label> titleUILabel() const { return titleUILabel_.lock(); }
    std::shared_ptr<platform::TextField> ownerNameUITextField() const { return ownerNameUITextField_.lock(); }
    std::shared_ptr<platform::TextField> cardNumberUITextField() const { return cardNumberUITextField_.lock(); }
    std::shared_ptr<platform::Label> tipUILabel() const { return tipUILabel_.lock(); }
    std::shared_ptr<platform::Button> nextUIButton() const { return nextUIButton_.lock(); }
    std::shared_ptr<platform::LayoutConstraint> nextBtnTopMargin() const { return nextBtnTopMargin_.lock(); }

    bool textFieldShouldChangeCharactersInRangeReplacementString(platform::TextField& field, platform::Range range,
                                                                 const std::string& text) override;
    void textFieldDidEndEditing(platform::TextField& field) override;
    void nextStep(platform::Control& sender);
    void ProcessSucXML(const QuorinReply& reply) override;
    bool CheckIfHasEXPDT() const { return true; }
    bool CheckIfHasCVV2() const { return true; }
    void EnterFilloutBankCardInfo();
    void click(platform::Control& sender);
    void TapAction();
    // Left from the screen's first form; its flow no longer calls them.
    bool CheckIfBankCardBound() const;
    bool CheckIfBankMobileNo() const;
    void EnterSMSCheck();

private:
    std::shared_ptr<FillPreBankCardInfoViewController> me();
    void lightNext();

    std::weak_ptr<platform::Label> titleUILabel_, tipUILabel_, lblCardholder_, lblCardNumber_;
    std::weak_ptr<platform::TextField> ownerNameUITextField_, cardNumberUITextField_;
    std::weak_ptr<platform::Button> nextUIButton_;
    std::weak_ptr<platform::LayoutConstraint> nextBtnTopMargin_;
    bool isNameValid_ = false, isIDValid_ = false;
    std::string strBankNO_;
    bool isFromDialog_ = false, isFromAddBankPage_ = false, isFromPayType_ = false;
    std::int64_t intoPerfect_ = 0;
    std::int32_t markType_ = 0;
    std::shared_ptr<QuorinBankInfoData> aDefautBank_;
};
