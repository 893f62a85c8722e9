#pragma once
// The base of the pay-password reset screens: where the reset was started
// from and the screen it returns to.
#include <memory>
#include <string>

#include "QuorinPlugIn/base/RuvexBaseViewController.h"

class BaseResetPayPWViewController : public RuvexBaseViewController {
public:
    using RuvexBaseViewController::RuvexBaseViewController;
    const char* className() const override { return "BaseResetPayPWViewController"; }

    bool isFromInit() const { return isFromInit_; }
    void setIsFromInit(bool value) { isFromInit_ = value; }
    bool isFromLoginDialog() const { return isFromLoginDialog_; }
    void setIsFromLoginDialog(bool value) { isFromLoginDialog_ = value; }
    bool isFromUnwrapPWDialog() const { return isFromUnwrapPWDialog_; }
    void setIsFromUnwrapPWDialog(bool value) { isFromUnwrapPWDialog_ = value; }
    const std::shared_ptr<platform::ViewController>& vcBase() const { return vcBase_; }
    void setVcBase(std::shared_ptr<platform::ViewController> value) { vcBase_ = std::move(value); }

private:
    bool isFromInit_ = false;
    bool isFromLoginDialog_ = false;
    bool isFromUnwrapPWDialog_ = false;
    std::shared_ptr<platform::ViewController> vcBase_;
};
