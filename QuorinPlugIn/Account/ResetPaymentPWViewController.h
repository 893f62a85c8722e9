#pragma once
// The short reset's one page: the new pay password twice, sent as a reset
// (801208) with the identity data the protection check (or nothing) left;
// on success back to the screen that started the reset.
#include <cstdint>
#include <memory>
#include <string>

#include "QuorinPlugIn/base/RuvexBaseViewController.h"
#include "platform/ui/TextField.h"

namespace platform {
class Label;
}

class ResetPaymentPWViewController : public RuvexBaseViewController, public platform::TextFieldDelegate {
public:
    static constexpr const char* kClassName = "ResetPaymentPWViewController";
    static constexpr const char* kTitle = "重置支付密码";
    static constexpr const char* kNotSame = "两次输入的支付密码不同！";
    ResetPaymentPWViewController() : RuvexBaseViewController(kClassName) {}
    ~ResetPaymentPWViewController() override;
    const char* className() const override { return kClassName; }
    void declareConnections(platform::InterfaceConnections& c) override;
    void viewDidLoad() override;

    // 0 none, 1 security question, 2 security phone.
    std::int32_t aResetPWType = 0;
    std::string strPayPW0, strPayPW1;
    std::string strSMSCode, strAnswer;

    std::shared_ptr<platform::TextField> tfPayPW0() const { return tfPayPW0_.lock(); }
    std::shared_ptr<platform::TextField> tfPayPW1() const { return tfPayPW1_.lock(); }
    std::shared_ptr<platform::Label> lblMobileNo() const { return lblMobileNo_.lock(); }

    void textFieldDidEndEditing(platform::TextField& field) override;
    void TapAction();
    void swShowPWAction(platform::Control& sender);
    bool IsPWSame() const;
    void ResetPWAction(platform::Control&);
    void ProcessSucXML(const QuorinReply& reply) override;

private:
    std::weak_ptr<platform::TextField> tfPayPW0_, tfPayPW1_;
    std::weak_ptr<platform::Label> lblMobileNo_;
};
