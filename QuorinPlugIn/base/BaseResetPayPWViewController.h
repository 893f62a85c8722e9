#pragma once
// The base of the pay-password reset screens: the two new-password fields
// (a ResetPayPWView in the screen's placeholder), their rules, the chain of
// requests that resets the password and signs the user in again, and the
// way back to where the reset started. Each reset way sets aResetPWType and
// bNeedOnceSMSCode in its viewDidLoad.
#include <cstdint>
#include <memory>
#include <string>

#include "QuorinPlugIn/Account/ResetPayPWView.h"
#include "QuorinPlugIn/base/BaseSMSViewController.h"
#include "QuorinPlugIn/base/KarvonResetPayPWDelegate.h"

namespace platform {
class ScrollView;
class Switch;
}  // namespace platform

class BaseResetPayPWViewController : public BaseSMSViewController, public EnableDelegate {
public:
    // Request tags of the chain.
    static constexpr std::int32_t kGroupNetLogin = 1;
    static constexpr std::int32_t kLogin = 2;
    static constexpr std::int32_t kPreLoadLogin = 3;
    static constexpr std::int32_t kResetSMS = 10;
    static constexpr std::int32_t kReset = 20;
    static constexpr const char* kNotSame = "两次输入的密码不一致";
    static constexpr const char* kWeak = "Zendal支付密码由不连续的6位数字组合";

    using BaseSMSViewController::BaseSMSViewController;
    const char* className() const override { return "BaseResetPayPWViewController"; }
    void declareConnections(platform::InterfaceConnections& c) override;
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

    // ---- set by the openers and the ways ----
    bool isFromInit() const { return isFromInit_; }
    void setIsFromInit(bool value) { isFromInit_ = value; }
    bool isFromLoginDialog() const { return isFromLoginDialog_; }
    void setIsFromLoginDialog(bool value) { isFromLoginDialog_ = value; }
    bool isFromUnwrapPWDialog() const { return isFromUnwrapPWDialog_; }
    void setIsFromUnwrapPWDialog(bool value) { isFromUnwrapPWDialog_ = value; }
    bool isFromDialog() const { return isFromDialog_; }
    void setIsFromDialog(bool value) { isFromDialog_ = value; }
    bool isFromH5Web() const { return isFromH5Web_; }
    void setIsFromH5Web(bool value) { isFromH5Web_ = value; }
    bool bIsInitPW() const { return bIsInitPW_; }
    void setBIsInitPW(bool value) { bIsInitPW_ = value; }
    std::weak_ptr<KarvonResetPayPWDelegate> delegate;
    const std::shared_ptr<platform::ViewController>& vcBase() const { return vcBase_; }
    void setVcBase(std::shared_ptr<platform::ViewController> value) { vcBase_ = std::move(value); }
    std::int32_t aResetPWType = 0;
    bool bNeedOnceSMSCode = false;
    // The entries as last entered (each stored when its field ends editing).
    std::string strPayPW0, strPayPW1, strSMSCode, strAnswer, strBankCardNo, strIDCardNo;

    const std::shared_ptr<ResetPayPWView>& aResetPayPWView() const { return aResetPayPWView_; }
    std::shared_ptr<platform::View> viewPlaceholder() const { return viewPlaceholder_.lock(); }
    std::shared_ptr<platform::ScrollView> svBase() const { return svBase_.lock(); }
    std::shared_ptr<platform::TextField> tfSMSCode() const { return tfSMSCode_.lock(); }
    std::shared_ptr<platform::TextField> tfAnswer() const { return tfAnswer_.lock(); }
    std::shared_ptr<platform::TextField> tfBankCardNo() const { return tfBankCardNo_.lock(); }
    std::shared_ptr<platform::TextField> tfIDNumber() const { return tfIDNumber_.lock(); }

    void AdjustPayPWView();
    void swShowPWAction(platform::Control& sender);
    virtual void OKAction(platform::Control* sender);
    virtual void CheckData();
    bool IsPWSame() const;
    virtual bool CheckPW();
    // Six characters that are no run up or down and not one digit repeated.
    static bool IsAcceptablePayPW(const std::string& password);
    void RequestResetPW();
    void ProcessSucXML(const QuorinReply& reply) override;
    void requestGroupNetLogin();
    void TapAction();
    void textFieldDidBeginEditing(platform::TextField& field) override;
    void textFieldDidEndEditing(platform::TextField& field) override;

private:
    void endingA();
    void endingB();
    void resetDone();

    bool isFromInit_ = false;
    bool isFromLoginDialog_ = false;
    bool isFromUnwrapPWDialog_ = false;
    bool isFromDialog_ = false;
    bool isFromH5Web_ = false;
    bool bIsInitPW_ = false;
    // The group-net login goes once per reset: a status still "2" after it
    // must not send it again.
    bool groupNetLoginSent_ = false;
    std::shared_ptr<platform::ViewController> vcBase_;
    std::shared_ptr<ResetPayPWView> aResetPayPWView_;
    std::weak_ptr<platform::View> viewPlaceholder_;
    std::weak_ptr<platform::ScrollView> svBase_;
    std::weak_ptr<platform::TextField> tfSMSCode_, tfAnswer_, tfBankCardNo_, tfIDNumber_;
};
