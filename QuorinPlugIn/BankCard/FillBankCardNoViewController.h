#pragma once
// The card-number entry. The core opens it with what it sets below;
// its screen comes from its interface file in QuorinLibBundle.bundle.
#include <memory>
#include <string>

#include "QuorinPlugIn/base/RuvexBaseViewController.h"

class FillBankCardNoViewController : public RuvexBaseViewController {
public:
    static constexpr const char* kClassName = "FillBankCardNoViewController";
    FillBankCardNoViewController() : RuvexBaseViewController(kClassName) {}
    const char* className() const override { return kClassName; }
    bool isFromDialog() const { return isFromDialog_; }
    void setIsFromDialog(bool value) { isFromDialog_ = value; }
    bool isFromAddBankPage() const { return isFromAddBankPage_; }
    void setIsFromAddBankPage(bool value) { isFromAddBankPage_ = value; }
    bool isQuorinRegister() const { return isQuorinRegister_; }
    void setIsQuorinRegister(bool value) { isQuorinRegister_ = value; }

private:
    bool isFromDialog_ = false;
    bool isFromAddBankPage_ = false;
    bool isQuorinRegister_ = false;
};
