#include <gtest/gtest.h>

#include "shell/AppManager.h"
#include "shell/tests/ShellTestSupport.h"
#include "platform/ui/Application.h"

using namespace platform;

namespace {

class PushRegistrationTest : public shelltest::ShellTest {
protected:
    void TearDown() override {
        auto& application = Application::sharedApplication();
        application.registerUserNotificationSettings({});
        application.unregisterForRemoteNotifications();
        ShellTest::TearDown();
    }
};

// Enabling push asks for badge, sound and alert with the invitation category,
// whose one foreground action is offered in both contexts, then registers.
TEST_F(PushRegistrationTest, TheSettingsCarryTheInvitationCategoryBeforeTheRegistration) {
    auto& application = Application::sharedApplication();
    application.registerUserNotificationSettings({});
    application.unregisterForRemoteNotifications();
    AppManager::defaultManager()->enableXGPush();
    ASSERT_TRUE(waitFor([&] { return application.isRegisteredForRemoteNotifications(); }));

    const auto& settings = application.currentUserNotificationSettings();
    EXPECT_EQ(settings.types, UserNotificationTypeBadge | UserNotificationTypeSound | UserNotificationTypeAlert);
    ASSERT_EQ(settings.categories.size(), 1u);
    const auto* invite = settings.category("INVITE_CATEGORY");
    ASSERT_TRUE(invite);
    UserNotificationAction accept;
    accept.identifier = "ACCEPT_IDENTIFIER";
    accept.title = "Accept";
    accept.activationMode = UserNotificationActivationMode::Foreground;
    for (auto context : {UserNotificationActionContext::Default, UserNotificationActionContext::Minimal})
        EXPECT_EQ(invite->actionsForContext(context), std::vector<UserNotificationAction>{accept});
    EXPECT_FALSE(settings.category("OTHER"));
}

}  // namespace
