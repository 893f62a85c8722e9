#pragma once
// The pay-password dialog over the checkout: it takes the pay password and
// pays with the means the session records.
#include "QuorinPlugIn/base/BaseDialogView.h"

class DialogPWPayView : public BaseDialogView {
public:
    using BaseDialogView::BaseDialogView;
    const char* className() const override { return "DialogPWPayView"; }

    // The payment follows the start-up.
    bool isFromInit() const { return isFromInit_; }
    void setIsFromInit(bool value) { isFromInit_ = value; }

private:
    bool isFromInit_ = false;
};
