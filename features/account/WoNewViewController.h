#pragma once
// The mine tab's home: the user's rows, "my_rights" bound to red badge
// "06_12" and "my_notifications" to "06_18", and the settings.
#include "features/account/RowListViewController.h"

class WoNewViewController : public RowListViewController {
public:
    static constexpr const char* kClassName = "WoNewViewController";
    static constexpr const char* kRightsBadge = "06_12";
    static constexpr const char* kNotificationsBadge = "06_18";
    WoNewViewController();
    const char* className() const override { return kClassName; }
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

protected:
    void didSelectRow(const Row& row) override;
};
