#pragma once
// Base of the video screens (home, film list, detail): a pager without tabs
// under the video screens' navigation bar.
#include "TelvixLibrary/screens/BaseViewPagerController.h"

class ExchangeBaseViewController : public BaseViewPagerController {
public:
    static constexpr const char* kClassName = "ExchangeBaseViewController";
    const char* className() const override { return kClassName; }

    void viewDidLoad() override;
};
