#pragma once
// The profile (real-name information) update screen, opened by the base screen.
// Its screen comes from its interface file in QuorinLibBundle.bundle; the
// screen's own issue fills it.
#include "QuorinPlugIn/base/RuvexBaseViewController.h"

class RuvexUpdateInfoViewController : public RuvexBaseViewController {
public:
    static constexpr const char* kClassName = "RuvexUpdateInfoViewController";
    RuvexUpdateInfoViewController() : RuvexBaseViewController(kClassName) {}
    const char* className() const override { return kClassName; }
    void viewDidLoad() override;
};
