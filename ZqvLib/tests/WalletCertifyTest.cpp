/*
 * Takes the wallet's certification from the entry page's prompt through the pay password and the
 * SMS code, checking both what the screens show and what the requests to the test server carry.
 * The fixture's certify() leads to the password screen, and the tests go on from there with typed
 * digits and taps. One test pushes the code step by itself instead, with a session of its own. The
 * last test measures the password boxes and the reset link on two phone widths.
 */
#include <gtest/gtest.h>

#include "RuvexSession/RuvexSession.h"
#include "ZqvLib/BaseSendSmsCodeViewController.h"
#include "ZqvLib/FvnWebViewController.h"
#include "ZqvLib/PayPwdInputPanelViewController.h"
#include "ZqvLib/SafeCertiViewController.h"
#include "ZqvLib/ZqvStartViewController.h"
#include "ZqvLib/tests/WalletScreenSupport.h"
#include "platform/foundation/Clock.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"

using namespace platform;

namespace {

using sandbox::WalletServerStandIn;

class WalletCertify : public wallettest::WalletScreenTest {
protected:
    void TearDown() override {
        // The first test pins the clock; it has to run freely again before the next test, whose
        // waits and count-downs would otherwise start from a fixed time.
        Clock::release();
        WalletScreenTest::TearDown();
    }
    // The certification screen, opened from the entry's prompt.
    std::shared_ptr<SafeCertiViewController> certify() {
        entry = std::make_shared<ZqvStartViewController>();
        entry->setPhoneNumber(wallettest::kUnboundNumber);
        entry->setTargetVC(std::string("CHARGE"));
        entry->setSourceVC(host);
        nav->pushViewControllerAnimated(entry, true);
        settle();
        // EXPECT is used because ASSERT cannot stand in a function that returns a value. If the
        // prompt or the screen fails to come, the result is null, so callers assert on it before
        // they use it.
        EXPECT_TRUE(alertSays("为了您的交易安全,请先进行安全认证."));
        EXPECT_TRUE(driver.answerAlert("确定"));
        EXPECT_TRUE(until([&] { return top<SafeCertiViewController>() != nullptr; }));
        return top<SafeCertiViewController>();
    }
    // Kept after certify() so that a test can compare it with the screen's source and find it
    // again in the navigation stack.
    std::shared_ptr<ZqvStartViewController> entry;
};

}  // namespace

TEST_F(WalletCertify, PayPasswordThenSmsCodeCertifiesAndReturnsToTheSource) {
    auto screen = certify();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->sourceController(), entry);
    // Five digits leave the button off and the sixth turns it on. The deletion further down goes
    // from six back to five and must turn it off again.
    ASSERT_TRUE(driver.type("13579"));  // the pad's field has the keyboard on appearance
    EXPECT_FALSE(screen->btNextStep()->isEnabled());
    ASSERT_TRUE(driver.type("0"));
    EXPECT_TRUE(screen->btNextStep()->isEnabled());
    // The pay password never shows as text, not even from the pad's hidden field.
    EXPECT_EQ(driver.outline().find("135790"), std::string::npos) << driver.outline();
    ASSERT_TRUE(driver.deleteBackward());
    EXPECT_FALSE(screen->btNextStep()->isEnabled());
    ASSERT_TRUE(driver.type("0"));

    // Pinned before the code is requested, so that the count-down moves by the advance below and
    // not by the machine's speed: 90 seconds less 85 leaves the "05s" in the button's title.
    Clock::setNow(Clock::now());
    ASSERT_TRUE(driver.tap(screen->btNextStep()));
    ASSERT_TRUE(until([&] { return top<BaseSendSmsCodeViewController>() != nullptr; }));
    auto step = top<BaseSendSmsCodeViewController>();
    auto request = server.walletRequests("2201110").at(0);
    EXPECT_EQ(request.bodyValue("USETYP"), "9");
    EXPECT_EQ(request.payPassword, "135790");
    EXPECT_EQ(step->lbTitle()->text(), "安全认证");
    EXPECT_EQ(step->lbTargetMobileNO()->text(), "139****0000");

    // The count-down reads the clock each second.
    Clock::advance(85);
    ASSERT_TRUE(until([&] { return step->btGetSmsAgain()->titleForState(ControlStateDisabled) == std::optional<std::string>("05s后重新获取"); }));
    EXPECT_FALSE(step->btGetSmsAgain()->isEnabled());
    ASSERT_TRUE(driver.tapText("返回"));
    ASSERT_TRUE(alertSays("短信验证码发送间隔为90秒，确定不继续等待并返回吗？"));
    // "取消" keeps the step on the screen, which the typing below depends on.
    ASSERT_TRUE(driver.answerAlert("取消"));

    ASSERT_TRUE(driver.tap(step->tfSmsCode()));
    // The code is digits: letters are not taken.
    driver.type("6a5b4c");
    // Of the six characters typed, the digits 6, 5 and 4 remain. The field is cleared next so that
    // the full code starts from empty.
    EXPECT_EQ(step->tfSmsCode()->text(), "654");
    ASSERT_TRUE(driver.clearText());
    ASSERT_TRUE(driver.type("654321"));
    EXPECT_TRUE(step->btNextStep()->isEnabled());
    ASSERT_TRUE(driver.tap(step->btNextStep()));
    ASSERT_TRUE(until([&] { return server.walletRequests("2201142").size() == 1; }));
    EXPECT_EQ(server.walletRequests("2201142").at(0).bodyValue("MSGPSW"), "654321");
    EXPECT_TRUE(server.walletRequests("2201111").empty());
    // Back on the entry, bound now: it starts again at once and opens the
    // top-up page over itself, without asking a second time.
    ASSERT_TRUE(until([&] { return top<FvnWebViewController>() != nullptr; }));
    const auto stack = nav->viewControllers();
    // Checked before the index below: with fewer than two controllers the unsigned size() - 2
    // would wrap round to a huge value.
    ASSERT_GE(stack.size(), 2u);
    EXPECT_EQ(stack[stack.size() - 2], entry);
    EXPECT_EQ(top<FvnWebViewController>()->targetUrl(), server.url("/wallet/pages/charge.html"));
    EXPECT_FALSE(alertShowing());
}

TEST_F(WalletCertify, RefusedCodeRequestsTellTheirCase) {
    auto screen = certify();
    ASSERT_TRUE(screen);
    // Scripted after certify(), just before the password is sent, so the refusal meets this one
    // request. The pad must then be empty again: no hidden text, a blank first box and the button
    // off, while the alert is still up.
    server.script("2201110", {WalletServerStandIn::replyText("URM20051")});
    ASSERT_TRUE(driver.type("123456"));
    ASSERT_TRUE(driver.tap(screen->btNextStep()));
    ASSERT_TRUE(alertSays("安全认证短信发送失败，请稍后再试！"));
    auto row = screen->payPwdPanel()->payPwdCtrl();
    EXPECT_EQ(row->tfPayPwd()->text(), "");
    EXPECT_EQ(row->payPwd().at(0)->titleForState(ControlStateNormal), std::optional<std::string>(""));
    EXPECT_FALSE(screen->btNextStep()->isEnabled());
    ASSERT_TRUE(driver.answerAlert("确定"));
    // Either screen may be on top by now, because the entry starts again when it reappears and may
    // itself have left. What matters is that the password screen is gone.
    ASSERT_TRUE(until([&] { return nav->topViewController() == entry || nav->topViewController() == host; }));
}

TEST_F(WalletCertify, ACodeStepWithoutAnEarlierRequestLetsTheUserAskAndLeave) {
    // No entry page runs in this test, so the wallet session it would have set up is put in place
    // by hand before the step is made.
    auto session = std::make_shared<RuvexSession>();
    ZendalBaseViewController::setCurrentWalletSession(session);
    auto step = std::make_shared<BaseSendSmsCodeViewController>();
    step->setMobileNo("13900000000");
    step->setSendAlready(false);
    nav->pushViewControllerAnimated(step, false);
    settle();
    EXPECT_TRUE(step->btGetSmsAgain()->isEnabled());
    EXPECT_EQ(step->lbDesc()->text(), "请点击按钮获取短信验证码到");
    ASSERT_TRUE(driver.tap(step->tfSmsCode()));
    ASSERT_TRUE(driver.type("1a"));
    EXPECT_EQ(step->tfSmsCode()->text(), "1");
    step->goback(*step->btNextStep());  // no code asked on this step: leaves at once
    settle();
    EXPECT_EQ(nav->topViewController(), host);
}

// The pad's six boxes sit in the middle of the phone and the reset link at its
// right, on the larger phone as on the smaller.
using WalletCertifyWidth = platform::testing::AtPhoneSize<WalletCertify>;

TEST_P(WalletCertifyWidth, PasswordBoxesAreCentredAndTheResetLinkKeepsToTheRight) {
    const double width = this->width();
    auto screen = certify();
    ASSERT_TRUE(screen);
    settle();
    ASSERT_EQ(screen->view()->bounds().width(), width);
    const auto& boxes = screen->payPwdPanel()->payPwdCtrl()->payPwd();
    ASSERT_EQ(boxes.size(), 6u);
    // A box's bounds are in its own coordinates; converting both ends to the screen's view makes
    // them comparable with the phone's width.
    const Rect first = boxes.front()->convertRectToView(boxes.front()->bounds(), screen->view().get());
    const Rect last = boxes.back()->convertRectToView(boxes.back()->bounds(), screen->view().get());
    // Centred means equal margins: on a width of 320, for example, a row of 276 runs from 22 to
    // 298 and leaves 22 on either side.
    EXPECT_NEAR(first.minX(), width - last.maxX(), 0.01);
    EXPECT_NEAR(last.maxX() - first.minX(), 276, 0.01);
    auto link = driver.findByText("忘记支付密码?");
    ASSERT_TRUE(link);
    // The link's text keeps the room it has at the right of the smaller phone.
    EXPECT_NEAR(width - link->convertRectToView(link->bounds(), screen->view().get()).maxX(), 19.5, 0.01);
}

// A TEST_P runs only for the values given here; a further phone size is added to this list.
INSTANTIATE_TEST_SUITE_P(PhoneSizes, WalletCertifyWidth,
                         ::testing::Values(platform::testing::kSmallPhone, platform::testing::kLargePhone));
