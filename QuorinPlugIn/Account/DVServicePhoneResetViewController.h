#pragma once
// The pay-password reset through the operator's service phone. The core opens it with what it sets below;
// its screen comes from its interface file in QuorinLibBundle.bundle.
#include <memory>
#include <string>

#include "QuorinPlugIn/base/RuvexBaseViewController.h"

class DVServicePhoneResetViewController : public RuvexBaseViewController {
public:
    static constexpr const char* kClassName = "DVServicePhoneResetViewController";
    DVServicePhoneResetViewController() : RuvexBaseViewController(kClassName) {}
    const char* className() const override { return kClassName; }

};
