#pragma once
// The settings: the about page and the sign-out ("1.4.1").
#include "app/transport/PostCallBackDelegate.h"
#include "features/account/RowListViewController.h"

class SettingsViewController : public RowListViewController, public PostCallBackDelegate {
public:
    static constexpr const char* kClassName = "SettingsViewController";
    static constexpr const char* kLogoutType = "1.4.1";
    const char* className() const override { return kClassName; }
    void viewDidLoad() override;

    void callBackStringErrorCodeWithName(const platform::Value* reply, long code, const std::string& name) override;
    bool respondsToCallBackStringErrorCodeWithName() const override { return true; }

protected:
    void didSelectRow(const Row& row) override;
};
