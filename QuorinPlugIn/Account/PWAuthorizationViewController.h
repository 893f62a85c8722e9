#pragma once
// The pay-password authorisation screen, opened by the base screen.
// Its screen comes from its interface file in QuorinLibBundle.bundle; the
// screen's own issue fills it.
#include "QuorinPlugIn/base/RuvexBaseViewController.h"

class PWAuthorizationViewController : public RuvexBaseViewController {
public:
    static constexpr const char* kClassName = "PWAuthorizationViewController";
    PWAuthorizationViewController() : RuvexBaseViewController(kClassName) {}
    const char* className() const override { return kClassName; }
    void viewDidLoad() override;
};
