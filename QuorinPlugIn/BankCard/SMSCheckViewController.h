#pragma once
// The SMS-code check; with identifyRequired the identity check titled "安全认证", else the payment SMS check titled "填写短信验证码". The core opens it with what it sets below;
// its screen comes from its interface file in QuorinLibBundle.bundle.
#include <memory>
#include <string>

#include "QuorinPlugIn/base/RuvexBaseViewController.h"

class SMSCheckViewController : public RuvexBaseViewController {
public:
    static constexpr const char* kClassName = "SMSCheckViewController";
    SMSCheckViewController() : RuvexBaseViewController(kClassName) {}
    const char* className() const override { return kClassName; }
    void viewDidLoad() override;
    bool identifyRequired() const { return identifyRequired_; }
    void setIdentifyRequired(bool value) { identifyRequired_ = value; }
    bool isFromDialog() const { return isFromDialog_; }
    void setIsFromDialog(bool value) { isFromDialog_ = value; }
    // The payment's result, handed on when the check ends the run.
    const platform::Value& dicPayResult() const { return dicPayResult_; }
    void setDicPayResult(platform::Value result) { dicPayResult_ = std::move(result); }
    bool notNeedSendSMSWhenLoad() const { return notNeedSendSMSWhenLoad_; }
    void setNotNeedSendSMSWhenLoad(bool value) { notNeedSendSMSWhenLoad_ = value; }
    const std::string& mobile() const { return mobile_; }
    void setMobile(std::string value) { mobile_ = std::move(value); }

private:
    bool identifyRequired_ = false;
    bool isFromDialog_ = false;
    platform::Value dicPayResult_ = platform::Value::object();
    bool notNeedSendSMSWhenLoad_ = false;
    std::string mobile_;
};
