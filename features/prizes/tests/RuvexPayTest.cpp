#include <gtest/gtest.h>

#include "ZqvLib/ZqvStartViewController.h"
#include "app/UserContext.h"
#include "shell/MyNavigationController.h"
#include "QuorinPlugIn/Account/Wallet/RuvexEnvelopeModel.h"
#include "features/prizes/PartnerWalletViewController.h"
#include "features/prizes/RuvexPayViewController.h"
#include "platform/foundation/SettingOverride.h"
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
    // The server starts before its address goes into the settings, and the user is set before a
    // screen loads, since loading already sends the number and token.
    void SetUp() override {
        UiTest::SetUp();
        server.start();
        overrideSetting("transport.server_base_url", server.baseUrl());
        overrideSetting("net.extra_ca_file", sandbox::SandboxCertificates::shared().caFile().string());
        UserContext::getInstance()->setUserTelNumber("13800000000");
        UserContext::getInstance()->setUserToken("f00dfeedf00dfeedf00dfeedf00dfeed");
    }
    // The user context and the settings are shared by the whole process; left as they are, they
    // would carry over into the next test.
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
    // Exactly one query is expected: a second would mean that loading the screen asks twice.
    int sent = 0;
    for (const auto& m : server.decoded())
        if (m.msgType == "3.9.1") {
            ++sent;
            EXPECT_EQ(m.fields.field("cellphone"), "13800000000");
            EXPECT_EQ(m.fields.field("accessToken"), "f00dfeedf00dfeedf00dfeedf00dfeed");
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

    // The wallet entry still covers the screen; going back brings the pay code button within reach
    // of the next tap.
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

// A failed query and a refusal look alike: a refusal's figures, even when it
// carries some, are not the account's.
TEST_F(RuvexPay, ABalanceThatCannotBeHadSaysSoAndAReloadBringsIt) {
    // The refusal carries a balance of 66.60 on purpose: a screen that took the figure without
    // checking the result code would show it instead of "--".
    const Value refusal{{"msgType", "getPayAccountInfoRsp"},
                        {"content", {{"resultCode", "2001"}, {"resultMsg", "账户已冻结"}, {"wallet_account_balance", "66.60"}}}};
    for (const bool refused : {false, true}) {
        SCOPED_TRACE(refused ? "refused" : "unavailable");
        // The two failures take different paths to the same notice: 503 fails the request itself,
        // while 2001 is a refusal inside a reply that did arrive.
        if (refused) server.setReply("3.9.1", refusal);
        else server.setRawReply("3.9.1", sandbox::Reply::text(503, "unavailable"));
        auto screen = std::dynamic_pointer_cast<RuvexPayViewController>(
            ClassRegistry::shared().makeViewController("RuvexPayViewController"));
        auto nav = MyNavigationController::create(std::make_shared<PelixBaseViewController>());
        window->setRootViewController(nav);
        settle();
        nav->pushViewControllerAnimated(screen, false);
        ASSERT_TRUE(driver.waitForText(RuvexPayViewController::kLoadFailed, 10));
        EXPECT_EQ(screen->balanceLabel()->text(), "--");
        EXPECT_TRUE(driver.tap(screen->chargeButton()));  // what needs no balance stays in reach
        // The tap above pushed the wallet entry, so the payment screen is brought back before its
        // reload is tapped.
        nav->popToViewControllerAnimated(screen, false);
        settle();
        server.clearReplies();
        ASSERT_TRUE(driver.tapText("重新加载"));
        ASSERT_TRUE(driver.waitUntil([&] { return screen->balanceLabel()->text() == "8.20"; }, 10));
        EXPECT_FALSE(driver.findByText(RuvexPayViewController::kLoadFailed));
    }
}

// The change account's door: its functions, each handing the plug-in the
// signed-in number's envelope, top-up and withdrawal told apart by their type.
TEST_F(RuvexPay, OpensTheChangeAccountWhoseEnvelopesNameTheSignedInNumber) {
    auto screen = std::dynamic_pointer_cast<RuvexPayViewController>(
        ClassRegistry::shared().makeViewController("RuvexPayViewController"));
    ASSERT_TRUE(screen);
    auto nav = MyNavigationController::create(screen);
    window->setRootViewController(nav);
    settle();
    ASSERT_TRUE(driver.tapText("零钱"));
    settle();
    auto change = std::dynamic_pointer_cast<PartnerWalletViewController>(nav->topViewController());
    ASSERT_TRUE(change);
    for (const auto& entry : PartnerWalletViewController::entries()) {
        auto button = change->button(entry.function);
        ASSERT_TRUE(button) << entry.title;
        EXPECT_EQ(button->titleForState(ControlStateNormal), entry.title);
    }

    using F = PartnerWalletViewController::Function;
    // TopUp and Withdraw have types of their own; the other rows check the fallback, 1.
    const struct {
        F function;
        std::int32_t type;
    } cases[] = {{F::TopUp, 2}, {F::Withdraw, 4}, {F::Open, 1}, {F::Cards, 1}, {F::ResetPassword, 1}};
    for (const auto& c : cases) {
        auto envelope = PartnerWalletViewController::envelopeFor(c.function);
        EXPECT_EQ(envelope->functionType, c.type);
        EXPECT_EQ(envelope->mobilePhone, "13800000000");
        EXPECT_EQ(envelope->Token, "f00dfeedf00dfeedf00dfeedf00dfeed");
        EXPECT_EQ(envelope->mercid, Settings::shared().string("quorin.merchant_partner"));
        // The pattern yyyyMMddHHmmss gives 4 + 2 + 2 + 2 + 2 + 2 = 14 characters.
        EXPECT_EQ(envelope->reqTime.size(), 14u);
        EXPECT_EQ(envelope->frontSig.size(), 32u);
    }
    // The signature covers the token: another user's envelope is signed otherwise.
    const auto first = PartnerWalletViewController::envelopeFor(F::TopUp);
    UserContext::getInstance()->setUserToken("0123456789abcdef0123456789abcdef");
    const auto second = PartnerWalletViewController::envelopeFor(F::TopUp);
    // Compared only when both envelopes were stamped in the same second: with different times, a
    // different signature would not show that the token made the difference.
    if (first->reqTime == second->reqTime) {
        EXPECT_NE(first->frontSig, second->frontSig);
    }
}

}  // namespace
