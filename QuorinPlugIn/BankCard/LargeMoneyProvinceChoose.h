#pragma once
// The province and city choice of the large-amount upgrade. The core opens it with what it sets below;
// its screen comes from its interface file in QuorinLibBundle.bundle.
#include <memory>
#include <string>

#include "QuorinPlugIn/base/RuvexBaseViewController.h"

class LargeMoneyProvinceChoose : public RuvexBaseViewController {
public:
    static constexpr const char* kClassName = "LargeMoneyProvinceChoose";
    LargeMoneyProvinceChoose() : RuvexBaseViewController(kClassName) {}
    const char* className() const override { return kClassName; }
    bool isFromDialog() const { return isFromDialog_; }
    void setIsFromDialog(bool value) { isFromDialog_ = value; }

private:
    bool isFromDialog_ = false;
};
