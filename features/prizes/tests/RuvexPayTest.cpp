#include <gtest/gtest.h>

#include "ZqvLib/ZqvStartViewController.h"
#include "app/UserContext.h"
#include "app/shell/MyNavigationController.h"
#include "features/prizes/RuvexPayViewController.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Label.h"
#include "platform/ui/testing/UiTest.h"
#include "sandbox/SandboxCertificates.h"
#include "sandbox/msgport/MsgPortStandIn.h"

using namespace platform;

namespace {

class RuvexPay : public platform::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        server.start();
        Settings::shared().set("transport.server_base_url", server.baseUrl());
        Settings::shared().set("net.extra_ca_file", sandbox::SandboxCertificates::shared().caFile().string());
        UserContext::getInstance()->setUserTelNumber("13800000000");
        UserContext::getInstance()->setUserToken("f00dfeedf00dfeedf00dfeedf00dfeed");
    }
    void TearDown() override {
        server.stop();
        UserContext::getInstance()->setUserTelNumber("");
        UserContext::getInstance()->setUserToken("");
        Settings::shared().clearOverrides();
        UiTest::TearDown();
    }
    sandbox::MsgPortStandIn server;
};

TEST_F(RuvexPay, AsksForTheBalancesAndOpensTheWalletTopUp) {
    auto screen = std::dynamic_pointer_cast<RuvexPayViewController>(
        ClassRegistry::shared().makeViewController("RuvexPayViewController"));
    ASSERT_TRUE(screen);
    auto nav = MyNavigationController::create(std::make_shared<PelixBaseViewController>());
    window->setRootViewController(nav);
    settle();
    nav->pushViewControllerAnimated(screen, false);
    settle();
    ASSERT_TRUE(driver.waitUntil([&] { return screen->balanceLabel()->text() == "8.20"; }, 10));
    int sent = 0;
    for (const auto& m : server.decoded())
        if (m.msgType == "3.9.1") {
            ++sent;
            EXPECT_EQ(m.fields["cellphone"], "13800000000");
            EXPECT_EQ(m.fields["accessToken"], "f00dfeedf00dfeedf00dfeedf00dfeed");
        }
    EXPECT_EQ(sent, 1);

    // The entry runs against no wallet server here: only what it was handed matters.
    ASSERT_TRUE(driver.tap(screen->chargeButton()));
    settle();
    auto entry = std::dynamic_pointer_cast<ZqvStartViewController>(nav->topViewController());
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->phoneNumber(), "13800000000");
    EXPECT_EQ(entry->targetVC(), "CHARGE");
    EXPECT_EQ(entry->sourceVC(), screen);

    nav->popToViewControllerAnimated(screen, false);
    settle();
    ASSERT_TRUE(driver.tapText("付款码"));
    settle();
    entry = std::dynamic_pointer_cast<ZqvStartViewController>(nav->topViewController());
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->phoneNumber(), "13800000000");
    EXPECT_EQ(entry->targetVC(), "QRCODE");
    EXPECT_EQ(entry->sourceVC(), screen);
}

}  // namespace
