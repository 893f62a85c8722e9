#pragma once
// The account registration. The core opens it with what it sets below;
// its screen comes from its interface file in QuorinLibBundle.bundle.
#include <memory>
#include <string>

#include "QuorinPlugIn/base/RuvexBaseViewController.h"

class PassValueDelegate;

class RuvexRegisterViewController : public RuvexBaseViewController {
public:
    static constexpr const char* kClassName = "RuvexRegisterViewController";
    RuvexRegisterViewController() : RuvexBaseViewController(kClassName) {}
    const char* className() const override { return kClassName; }
    bool bIsFirstPage() const { return bIsFirstPage_; }
    void setBIsFirstPage(bool value) { bIsFirstPage_ = value; }
    const std::string& mobileToReg() const { return mobileToReg_; }
    void setMobileToReg(std::string value) { mobileToReg_ = std::move(value); }
    bool isFromLoginDialog() const { return isFromLoginDialog_; }
    void setIsFromLoginDialog(bool value) { isFromLoginDialog_ = value; }
    const std::shared_ptr<platform::ViewController>& vcBase() const { return vcBase_; }
    void setVcBase(std::shared_ptr<platform::ViewController> value) { vcBase_ = std::move(value); }
    // The screen below that takes the number back when the user leaves.
    std::shared_ptr<PassValueDelegate> passDelegate() const { return passDelegate_.lock(); }
    void setPassDelegate(std::weak_ptr<PassValueDelegate> value) { passDelegate_ = std::move(value); }

private:
    bool bIsFirstPage_ = false;
    std::string mobileToReg_{};
    bool isFromLoginDialog_ = false;
    std::shared_ptr<platform::ViewController> vcBase_{};
    std::weak_ptr<PassValueDelegate> passDelegate_;
};
