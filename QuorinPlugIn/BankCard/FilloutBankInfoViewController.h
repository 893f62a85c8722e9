#pragma once
// The reserved-information form of the WCYM card road, filled from the
// session's card data that the card-number entry prepared.
#include "QuorinPlugIn/base/RuvexBaseViewController.h"

class FilloutBankInfoViewController : public RuvexBaseViewController {
public:
    static constexpr const char* kClassName = "FilloutBankInfoViewController";
    FilloutBankInfoViewController() : RuvexBaseViewController(kClassName) {}
    const char* className() const override { return kClassName; }

    bool isFromDialog() const { return isFromDialog_; }
    void setIsFromDialog(bool value) { isFromDialog_ = value; }
    bool isQuorinRegister() const { return isQuorinRegister_; }
    void setIsQuorinRegister(bool value) { isQuorinRegister_ = value; }

private:
    bool isFromDialog_ = false;
    bool isQuorinRegister_ = false;
};
