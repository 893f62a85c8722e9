#pragma once
// A further SMS pay screen that only loads as the base does.
#include "QuorinPlugIn/base/RuvexBaseViewController.h"

class SMSPayViewControllerViewController : public RuvexBaseViewController {
public:
    static constexpr const char* kClassName = "SMSPayViewControllerViewController";
    SMSPayViewControllerViewController() : RuvexBaseViewController(kClassName) {}
    const char* className() const override { return kClassName; }
};
