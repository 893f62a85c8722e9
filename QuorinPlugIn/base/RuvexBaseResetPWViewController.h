#pragma once
// The base of the pay-password reset screens opened from the login dialog:
// going back returns to that dialog over the screen that opened the reset.
#include <memory>

#include "QuorinPlugIn/base/RuvexBaseViewController.h"

class RuvexBaseResetPWViewController : public RuvexBaseViewController {
public:
    using RuvexBaseViewController::RuvexBaseViewController;
    const char* className() const override { return "RuvexBaseResetPWViewController"; }
    void viewDidLoad() override;

    const std::shared_ptr<platform::ViewController>& vcBase() const { return vcBase_; }
    void setVcBase(std::shared_ptr<platform::ViewController> vc) { vcBase_ = std::move(vc); }
    bool isFromLoginDialog() const { return isFromLoginDialog_; }
    void setIsFromLoginDialog(bool value) { isFromLoginDialog_ = value; }
    // Pops this screen and lays the login dialog over vcBase again.
    void navbackAction();

private:
    std::shared_ptr<platform::ViewController> vcBase_;
    bool isFromLoginDialog_ = false;
};
