#pragma once
// The mine tab's home: the user's rows, "my_rights" bound to red badge
// "06_12" and "my_notifications" to "06_18", and the settings. The payment
// account's row shows the account's balance and its electronic coupons
// ("3.9.1"), asked for when the tab loads, on a pull and when the payment
// account's screen has closed.
#include <memory>

#include "app/transport/PostCallBackDelegate.h"
#include "features/account/RowListViewController.h"

namespace platform {
class RefreshHeader;
}

class WoNewViewController : public RowListViewController, public PostCallBackDelegate {
public:
    static constexpr const char* kClassName = "WoNewViewController";
    static constexpr const char* kRightsBadge = "06_12";
    static constexpr const char* kNotificationsBadge = "06_18";
    static constexpr const char* kPayAccountType = "3.9.1";
    static constexpr const char* kWalletRow = "my_wallet";
    WoNewViewController();
    const char* className() const override { return kClassName; }
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // Asks for the payment account's balances.
    void getPayAccountInfo();
    void callBackStringErrorCodeWithName(const platform::Value* reply, long code, const std::string& name) override;
    bool respondsToCallBackStringErrorCodeWithName() const override { return true; }

    // The wallet row's text for the two balances, each as the server wrote it.
    static std::string payAccountText(const std::string& balance, const std::string& coupons);
    const std::shared_ptr<platform::RefreshHeader>& refreshHeader() const { return header_; }

protected:
    void didSelectRow(const Row& row) override;

private:
    std::shared_ptr<platform::RefreshHeader> header_;
    bool payAccountOpen_ = false;
};
