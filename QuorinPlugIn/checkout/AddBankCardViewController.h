#pragma once
// The add-card screen offered when e-coupons are the only other pay means. The core opens it with what it sets below;
// its screen comes from its interface file in QuorinLibBundle.bundle.
#include <memory>
#include <string>

#include "QuorinPlugIn/base/RuvexBaseViewController.h"

class AddBankCardViewController : public RuvexBaseViewController {
public:
    static constexpr const char* kClassName = "AddBankCardViewController";
    AddBankCardViewController() : RuvexBaseViewController(kClassName) {}
    const char* className() const override { return kClassName; }
    bool isFromDialog() const { return isFromDialog_; }
    void setIsFromDialog(bool value) { isFromDialog_ = value; }

private:
    bool isFromDialog_ = false;
};
