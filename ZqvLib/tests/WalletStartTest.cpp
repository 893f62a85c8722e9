#include <gtest/gtest.h>

#include "ZqvLib/AppStartViewController.h"
#include "ZqvLib/ZQVMainViewController.h"
#include "ZqvLib/tests/WalletScreenSupport.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"

using namespace platform;

namespace {
using sandbox::WalletServerStandIn;

class WalletStart : public wallettest::WalletScreenTest {
protected:
    void TearDown() override {
        Settings::shared().set("wallet.start_phone_number", number);
        WalletScreenTest::TearDown();
    }
    std::shared_ptr<AppStartViewController> start(const std::string& phone) {
        Settings::shared().set("wallet.start_phone_number", phone);
        auto screen = std::make_shared<AppStartViewController>();
        nav->pushViewControllerAnimated(screen, false);
        settle();
        return screen;
    }
    Value number = Settings::shared().value("wallet.start_phone_number");
};

}  // namespace

TEST_F(WalletStart, AnUnboundNumberIsAskedOnEveryLookupAndLaterFailuresStayQuiet) {
    auto screen = start("13900000000");
    EXPECT_EQ(screen->TFOfPhoneNumber()->text(), "13900000000");
    ASSERT_TRUE(alertSays("为了您的交易安全,请先进行安全认证."));
    alertShowing()->dismissWithClickedButtonIndexAnimated(0, false);
    screen->clickLogin(*std::make_shared<Button>());
    ASSERT_TRUE(until([&] { return server.walletRequests("2107000").size() == 2 && alertShowing(); }));
    EXPECT_EQ(alertShowing()->message(), "为了您的交易安全,请先进行安全认证.");
    alertShowing()->dismissWithClickedButtonIndexAnimated(0, false);

    // The remembered alert keeps a failed lookup quiet.
    server.script("2107000", {WalletServerStandIn::replyText("CLI00003", "<ERRORINFO>系统繁忙</ERRORINFO>")});
    screen->clickLogin(*std::make_shared<Button>());
    ASSERT_TRUE(until([&] { return server.walletRequests("2107000").size() == 3; }));
    settle();
    EXPECT_FALSE(alertShowing());
    EXPECT_EQ(nav->topViewController(), screen);
}

TEST_F(WalletStart, AnOpenPayCodeIsPresented) {
    auto screen = start("13800000000");
    auto presented = [&] {
        auto shown = screen->presentedViewController() ? screen->presentedViewController() : nav->presentedViewController();
        return std::dynamic_pointer_cast<ZQVMainViewController>(shown);
    };
    ASSERT_TRUE(until([&] { return presented() != nullptr; }));
    auto home = presented();
    EXPECT_EQ(home->CARDMNGURL(), server.url("/wallet/pages/card.html"));
    home->dismissViewControllerAnimatedCompletion(false);
    settle();
}

TEST_F(WalletStart, AClosedPayCodeIsOfferedAndCancellingStays) {
    auto closed = start("13800000001");
    ASSERT_TRUE(alertSays("您当前尚未开通付款码,是否立即开通?"));
    ASSERT_TRUE(driver.answerAlert("取消"));
    settle();
    EXPECT_EQ(nav->topViewController(), closed);
}
