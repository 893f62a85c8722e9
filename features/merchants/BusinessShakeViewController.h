#pragma once
// Merchant shake, opened from the merchant tab with {"cityCode"} as its
// exchange JSON.
#include "app/shell/PelixBaseViewController.h"

class BusinessShakeViewController : public PelixBaseViewController {
public:
    static constexpr const char* kClassName = "BusinessShakeViewController";
    const char* className() const override { return kClassName; }
};
