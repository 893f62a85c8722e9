#pragma once
// The form for a card's reserved information. The core opens it with what it sets below;
// its screen comes from its interface file in QuorinLibBundle.bundle.
#include <memory>
#include <string>

#include "QuorinPlugIn/base/RuvexBaseViewController.h"

class BankFillOutInfoViewController : public RuvexBaseViewController {
public:
    static constexpr const char* kClassName = "BankFillOutInfoViewController";
    BankFillOutInfoViewController() : RuvexBaseViewController(kClassName) {}
    const char* className() const override { return kClassName; }
    const std::string& mobile() const { return mobile_; }
    void setMobile(std::string value) { mobile_ = std::move(value); }

private:
    std::string mobile_{};
};
