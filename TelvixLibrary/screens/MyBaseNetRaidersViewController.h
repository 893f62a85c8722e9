#pragma once
// Base of watch-to-earn: the flow-packet view's tap ends here and does nothing.
#include "TelvixLibrary/screens/TelvixBaseViewController.h"

class MyBaseNetRaidersViewController : public TelvixBaseViewController {
public:
    static constexpr const char* kClassName = "MyBaseNetRaidersViewController";
    const char* className() const override { return kClassName; }

    virtual void gotoKaquan() {}
};
