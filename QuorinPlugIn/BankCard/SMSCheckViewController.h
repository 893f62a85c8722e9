#pragma once
// The SMS-code check in one of four modes set by its opener: an account
// registration, the registration of a payer without an account during card
// entry, the security (identity) check titled "安全认证", or a card payment.
// The first code goes out at load unless the opener already sent it.
#include <cstdint>
#include <memory>
#include <string>

#include "QuorinPlugIn/base/BaseSMSViewController.h"
#include "platform/foundation/Value.h"
#include "platform/ui/TextField.h"

namespace platform {
class Button;
class Label;
}  // namespace platform
class FillBankCardNoQuorinRegisterDelegate;

class SMSCheckViewController : public BaseSMSViewController, public platform::TextFieldDelegate {
public:
    static constexpr const char* kClassName = "SMSCheckViewController";
    static constexpr const char* kBadCode = "请输入6位验证码！";
    // What `request` holds while each confirm request is out.
    static constexpr std::int32_t kRequestPay = 6;
    static constexpr std::int32_t kRequestRegister = 8;
    static constexpr std::int32_t kRequestIdentify = 12;
    static constexpr std::int32_t kRequestOpen = 50;

    explicit SMSCheckViewController(const std::string& nibName = kClassName) : BaseSMSViewController(nibName) {}
    const char* className() const override { return kClassName; }
    void declareConnections(platform::InterfaceConnections& c) override;
    void viewDidLoad() override;

    bool isRegister() const { return isRegister_; }
    void setIsRegister(bool value) { isRegister_ = value; }
    bool isQuorinRegister() const { return isQuorinRegister_; }
    void setIsQuorinRegister(bool value) { isQuorinRegister_ = value; }
    bool identifyRequired() const { return identifyRequired_; }
    void setIdentifyRequired(bool value) { identifyRequired_ = value; }
    bool isFromDialog() const { return isFromDialog_; }
    void setIsFromDialog(bool value) { isFromDialog_ = value; }
    std::int64_t intoPerfect() const { return intoPerfect_; }
    void setIntoPerfect(std::int64_t value) { intoPerfect_ = value; }
    const std::string& mobile() const { return mobile_; }
    void setMobile(std::string value) { mobile_ = std::move(value); }
    const std::string& loginPW() const { return loginPW_; }
    void setLoginPW(std::string value) { loginPW_ = std::move(value); }
    const std::string& payPW() const { return payPW_; }
    void setPayPW(std::string value) { payPW_ = std::move(value); }
    const std::weak_ptr<FillBankCardNoQuorinRegisterDelegate>& QuorinRegisterDelegate() const { return quorinRegisterDelegate_; }
    void setQuorinRegisterDelegate(std::weak_ptr<FillBankCardNoQuorinRegisterDelegate> delegate) {
        quorinRegisterDelegate_ = std::move(delegate);
    }
    // The payment's result, handed on when the security check ends the run;
    // null: none.
    const platform::Value& dicPayResult() const { return dicPayResult_; }
    void setDicPayResult(platform::Value result) { dicPayResult_ = std::move(result); }
    const std::string& usedMobile() const { return usedMobile_; }

    std::shared_ptr<platform::TextField> tfSMS() const { return tfSMS_.lock(); }
    std::shared_ptr<platform::Button> btnRequireSMS() const { return btnRequireSMS_.lock(); }
    std::shared_ptr<platform::Button> btnNext() const { return btnNext_.lock(); }
    std::shared_ptr<platform::Button> btnSMSCode() const { return btnSMSCode_.lock(); }
    std::shared_ptr<platform::Label> lblSMSPrompt() const { return lblSMSPrompt_.lock(); }

    void requestSMSCodeAction(platform::Control* sender) override;
    bool respondsToCountDownAction() const override { return true; }
    void countDownAction() override;
    void NextAction(platform::Control& sender);
    void RequestRegister();
    void RequestPay();
    virtual void requestPay();
    void ProcessSucXML(const QuorinReply& reply) override;
    void ProcessFailXML(const QuorinReply& reply) override;
    void navBackAction();
    void backToGuidaCertificationView();
    void naviReturnToCaller(std::optional<platform::Value> result);
    void noSMSCodeReceived(platform::Control& sender);
    void alertViewClickedButtonAtIndex(platform::AlertView& alert, long index) override;
    bool textFieldShouldChangeCharactersInRangeReplacementString(platform::TextField& field, platform::Range range,
                                                                 const std::string& text) override;
    bool textFieldShouldClear(platform::TextField& field) override;
    void TapAction();
    void resetPayPwView();

protected:
    // "请填写<number>收到的短信验证码", the number's place in the darker grey.
    void showPrompt(const std::string& number);
    void enableNext(bool enabled);
    // The help text for a code that did not come: the operator's or the bank's.
    virtual bool helpAboutOwnNumber() const { return isRegister_ || identifyRequired_ || isAccountOpening(); }
    // The wallet mode's account opening (its pay-password step opens this
    // screen with intoPerfect 1): the code confirms the opening, not a payment.
    bool isAccountOpening() const { return intoPerfect_ == 1 && !isRegister_ && !isQuorinRegister_ && !identifyRequired_; }
    virtual void payReply(const QuorinReply& reply);

private:
    std::shared_ptr<SMSCheckViewController> me();
    void identifyReply(const QuorinReply& reply);
    void registerReply(const QuorinReply& reply);

    std::weak_ptr<platform::TextField> tfSMS_;
    std::weak_ptr<platform::Button> btnRequireSMS_, btnNext_, btnSMSCode_;
    std::weak_ptr<platform::Label> lblSMSPrompt_;
    bool isRegister_ = false, isQuorinRegister_ = false, identifyRequired_ = false, isFromDialog_ = false;
    std::int64_t intoPerfect_ = 0;
    std::string mobile_, loginPW_, payPW_, usedMobile_;
    std::weak_ptr<FillBankCardNoQuorinRegisterDelegate> quorinRegisterDelegate_;
    platform::Value dicPayResult_;
};
