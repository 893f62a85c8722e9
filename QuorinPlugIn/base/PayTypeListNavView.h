#pragma once
// The pay-type list's bar view: the base bar as it is.
#include "QuorinPlugIn/base/BaseNavView.h"

class PayTypeListNavView : public BaseNavView {
public:
    const char* className() const override { return "PayTypeListNavView"; }
};
