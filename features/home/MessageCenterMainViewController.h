#pragma once
// The message centre; showing it marks the mine tab's notifications row seen.
#include "shell/PelixBaseViewController.h"

class MessageCenterMainViewController : public PelixBaseViewController {
public:
    static constexpr const char* kClassName = "MessageCenterMainViewController";
    static constexpr const char* kNotificationsBadge = "06_18";
    const char* className() const override { return kClassName; }
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
};
