/*
 * Makes one object the row list, the receiver of the logout reply and the delegate of the
 * question, so the whole sign-out keeps its state here.
 */
#pragma once
// The settings: the about page and the sign-out ("1.4.1"), sent once the user
// confirms it in an alert.
#include <memory>

#include "app/transport/PostCallBackDelegate.h"
#include "features/account/RowListViewController.h"
#include "platform/ui/AlertView.h"

class SettingsViewController : public RowListViewController,
                               public PostCallBackDelegate,
                               public platform::AlertViewDelegate {
public:
    static constexpr const char* kClassName = "SettingsViewController";
    static constexpr const char* kLogoutType = "1.4.1";
    const char* className() const override { return kClassName; }
    void viewDidLoad() override;

    static constexpr const char* kSignOutQuestion = "确定要退出登录吗？";

    void callBackStringErrorCode(const platform::Value* reply, long code) override;
    // Opts in to the callback without a name, which is enough because this screen sends a single
    // kind of request.
    bool respondsToCallBackStringErrorCode() const override { return true; }
    void alertViewClickedButtonAtIndex(platform::AlertView& alert, long index) override;

protected:
    void didSelectRow(const Row& row) override;

private:
    void signOut();
    // Held while the question is open; its address identifies the alert that reports a press.
    std::shared_ptr<platform::AlertView> signOutAlert_;
};
