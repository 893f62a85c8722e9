#pragma once
// The card-number entry: the number, grouped in fours, decides with the
// server which card road the payment takes (the account road through the
// card's bank parameters, or the WCYM road through the card check) and opens
// the form for the bank's reserved information. A payer without an account
// is registered by SMS and logged in first.
#include <cstdint>
#include <memory>
#include <string>

#include "QuorinPlugIn/BankCard/FillBankCardNoQuorinRegisterDelegate.h"
#include "QuorinPlugIn/base/RuvexBaseViewController.h"
#include "platform/ui/TextField.h"

namespace platform {
class Button;
class ImageView;
class Label;
}  // namespace platform
struct RuvexBankInfoData;

class FillBankCardNoViewController : public RuvexBaseViewController,
                                     public platform::TextFieldDelegate,
                                     public FillBankCardNoQuorinRegisterDelegate {
public:
    static constexpr const char* kClassName = "FillBankCardNoViewController";
    static constexpr const char* kTitle = "填写银行卡号";
    static constexpr const char* kBadLength = "请您输入有效的15-19位银行号";
    static constexpr const char* kNoRoute = "该银行系统升级，请选择其他银行的卡进行支付";
    // What `request` holds while each request is out.
    static constexpr std::int32_t kRequestLogin = 2;
    static constexpr std::int32_t kRequestCardBin = 32;
    static constexpr std::int32_t kRequestBankParameter = 33;
    static constexpr std::int32_t kRequestIsRegistered = 38;

    FillBankCardNoViewController() : RuvexBaseViewController(kClassName) {}
    const char* className() const override { return kClassName; }
    void declareConnections(platform::InterfaceConnections& c) override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    bool isFromDialog() const { return isFromDialog_; }
    void setIsFromDialog(bool value) { isFromDialog_ = value; }
    bool isFromAddBankPage() const { return isFromAddBankPage_; }
    void setIsFromAddBankPage(bool value) { isFromAddBankPage_ = value; }
    bool isQuorinRegister() const { return isQuorinRegister_; }
    void setIsQuorinRegister(bool value) { isQuorinRegister_ = value; }
    bool isFromPayType() const { return isFromPayType_; }
    void setIsFromPayType(bool value) { isFromPayType_ = value; }
    std::int64_t intoPerfect() const { return intoPerfect_; }
    void setIntoPerfect(std::int64_t value) { intoPerfect_ = value; }
    std::int32_t markType() const { return markType_; }
    void setMarkType(std::int32_t value) { markType_ = value; }
    const std::string& strBankCardNumber() const { return strBankCardNumber_; }

    std::shared_ptr<platform::TextField> cardNumberUITextField() const { return cardNumberUITextField_.lock(); }
    std::shared_ptr<platform::Button> nextUIButton() const { return nextUIButton_.lock(); }
    std::shared_ptr<platform::View> viewBankName() const { return viewBankName_.lock(); }

    void TapAction();
    void actionBackNav();
    void nextStep(platform::Control& sender);
    void queryIsZendalAccount();
    void requestRegisterSMS();
    void callBackQuorinRegisterSuccess(const std::string& mobileNo) override;
    void requestHTTPLogin();
    void requestBankCardBin();
    void requestBankParameter();
    void requestCardBin();
    void ProcessSucXML(const QuorinReply& reply) override;
    void bankParameterAccountPayBankInfo(const QuorinReply& reply, const std::shared_ptr<RuvexBankInfoData>& card);
    void bankParameterAccountWCYMProcessSucXML(const QuorinReply& reply);
    void validBankcardAccountWCYMProcessSucXML(const QuorinReply& reply);
    void enterFilloutBankCardInfo(const std::shared_ptr<RuvexBankInfoData>& card);
    void enterFilloutBankCardInfoForWCYM();
    // Reads a login reply into the session: who the payer is, balances and
    // limits, bound cards and the banks still to bind, the starting card.
    static void parseLogin(const QuorinReply& reply);

    bool textFieldShouldChangeCharactersInRangeReplacementString(platform::TextField& field, platform::Range range,
                                                                 const std::string& text) override;

private:
    std::shared_ptr<FillBankCardNoViewController> me();
    void enableNext(bool enabled);
    // The card record of the WCYM road: a new one, or the bank chosen before
    // the number (nothing when the number belongs to another bank or type).
    std::shared_ptr<RuvexBankInfoData> wcymCard(const std::string& bankNo, const std::string& bankName,
                                                const std::string& cardType, const std::string& typeName);
    void fillWCYMSession(const std::shared_ptr<RuvexBankInfoData>& card, const std::string& typeName,
                         bool modifyUserInfo);

    std::weak_ptr<platform::TextField> cardNumberUITextField_;
    std::weak_ptr<platform::Button> nextUIButton_;
    std::weak_ptr<platform::Label> lblCardholder_, lblCardNumber_, lblTextBankName_;
    std::weak_ptr<platform::View> viewBankName_;
    std::weak_ptr<platform::ImageView> imageBankIcon_;
    std::string strBankCardNumber_;
    bool bPayTypeBank_ = false, bPayTypeAccount_ = false, bPayTypeRuvexWallet_ = false;
    bool isFromDialog_ = false, isFromAddBankPage_ = false, isQuorinRegister_ = false, isFromPayType_ = false;
    std::int64_t intoPerfect_ = 0;
    std::int32_t markType_ = 0;
};
