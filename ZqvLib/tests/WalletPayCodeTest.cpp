#include <gtest/gtest.h>

#include <algorithm>

#include "RuvexSession/RuvexSession.h"
#include "ZqvLib/FvnWebViewController.h"
#include "ZqvLib/PayPwdInputPanelViewController.h"
#include "ZqvLib/SafeCertiViewController.h"
#include "ZqvLib/ZQVMainViewController.h"
#include "ZqvLib/ZQVModifyBalanceViewController.h"
#include "ZqvLib/ZQVOpenViewController.h"
#include "ZqvLib/ZendalAgreementViewController.h"
#include "ZqvLib/ZqvStartViewController.h"
#include "ZqvLib/tests/WalletScreenSupport.h"
#include "ZqvLib/zqv_deleg.h"
#include "platform/crypto/Keychain.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/kit/PopupMenu.h"
#include "sandbox/AccountBalances.h"
#include "sandbox/PayPasswordTries.h"

using namespace platform;

namespace {

constexpr const char* kOpen = "13800000000";
constexpr const char* kClosed = "13800000001";
using sandbox::WalletServerStandIn;

std::optional<std::string> cachedCode(const std::string& user) {
    return Keychain::standard().passwordText(ZQVMainViewController::kCacheService, user + "-BARCODE");
}

class WalletPayCode : public wallettest::WalletScreenTest {
protected:
    // The wallet opened on the pay code for `number`, through its entry.
    std::shared_ptr<ZqvStartViewController> enter(const std::string& number) {
        auto entry = std::make_shared<ZqvStartViewController>();
        entry->setPhoneNumber(number);
        entry->setTargetVC(std::string("QRCODE"));
        entry->setSourceVC(host);
        nav->pushViewControllerAnimated(entry, true);
        settle();
        return entry;
    }
    std::shared_ptr<ZQVMainViewController> home(const std::string& number = kOpen) {
        enter(number);
        EXPECT_TRUE(until([&] { return top<ZQVMainViewController>() != nullptr; }));
        return top<ZQVMainViewController>();
    }
    std::size_t refreshes() const { return server.walletRequests("2201202").size(); }
    static std::string shortage(const std::string& payResult) {
        return WalletServerStandIn::replyText("000000", "<SHORTAGEFLG>1</SHORTAGEFLG><PAYRESULT>" + payResult + "</PAYRESULT>");
    }
};

}  // namespace

TEST_F(WalletPayCode, TheCodeIsDrawnGroupedCachedAndRefreshedEveryFiveSeconds) {
    Screen::mainScreen().setBrightness(0.3);
    auto screen = home();
    ASSERT_TRUE(screen);
    EXPECT_EQ(Screen::mainScreen().brightness(), 1.0);
    ASSERT_TRUE(until([&] { return screen->labeOfBarcodeNumber()->text() == "123456    7890    1234    5678"; }));
    EXPECT_EQ(server.walletRequests("2201202").at(0).bodyValue("BARCODE"), "");
    EXPECT_EQ(cachedCode(kOpen), "123456789012345678");
    EXPECT_EQ(screen->labelOfRestamt()->text(), "您当月付款码免密限额为:  300元");
    ASSERT_TRUE(screen->imageViewOfBarcode()->image());
    ASSERT_TRUE(screen->imageViewOfQRcode()->image());
    EXPECT_EQ(screen->qrCodeImage()->pixelWidth(), 300);
    EXPECT_EQ(screen->usrmlyamt(), "300");

    driver.wait(5);
    ASSERT_TRUE(until([&] { return refreshes() >= 2; }));
    EXPECT_EQ(server.walletRequests("2201202").at(1).bodyValue("BARCODE"), "123456789012345678");

    // A tap shows the bar code turned, the number beside it in groups of five blanks.
    ASSERT_TRUE(driver.tap(screen->imageViewOfBarcode()));
    ASSERT_TRUE(screen->ivBarView());
    EXPECT_EQ(screen->labelInIvBarView()->text(), "123456     7890     1234     5678");
    ASSERT_TRUE(driver.tap(screen->ivBarView()));
    EXPECT_FALSE(screen->ivBarView());

    // Leaving gives back the brightness found.
    nav->popToViewControllerAnimated(host, false);
    settle();
    EXPECT_EQ(Screen::mainScreen().brightness(), 0.3);
}

TEST_F(WalletPayCode, RefreshFailuresAlertByTheirCode) {
    auto screen = home();
    ASSERT_TRUE(until([&] { return refreshes() >= 1 && !screen->barcode_temp().empty(); }));

    // A network failure is silent and the next refresh sends no code. The
    // loop clock also moves with real time, so on a loaded machine a wait can
    // span two ticks: counts are read from where each step began.
    server.script("2201202", {"500"});
    const auto before = refreshes();
    driver.wait(5);
    ASSERT_TRUE(until([&] { return refreshes() > before && screen->barcode_temp().empty(); }));
    settle();
    EXPECT_FALSE(alertShowing());
    // ... but under the codes, which stay, the user reads that they could not
    // be refreshed, until a refresh comes through.
    EXPECT_FALSE(screen->refreshFailureLabel()->isHidden());
    EXPECT_EQ(screen->refreshFailureLabel()->text(), "刷新条形码失败，请稍后再试！");
    EXPECT_EQ(screen->labeOfBarcodeNumber()->text(), "123456    7890    1234    5678");
    server.script("2201202", {});
    driver.wait(5);
    ASSERT_TRUE(until([&] { return refreshes() > before + 1; }));
    EXPECT_EQ(server.walletRequests("2201202").at(before + 1).bodyValue("BARCODE"), "");
    ASSERT_TRUE(until([&] { return screen->refreshFailureLabel()->isHidden(); }));

    // A shortage prompt is raised once while it stands, whatever the ticks.
    server.script("2201202", {shortage("余额不足，请绑定银行卡"), shortage("余额不足，请绑定银行卡")});
    driver.wait(5);
    ASSERT_TRUE(alertSays("余额不足，请绑定银行卡"));
    const auto prompted = refreshes();
    driver.wait(5);
    ASSERT_TRUE(until([&] { return refreshes() > prompted; }));
    settle();
    EXPECT_EQ(AlertView::visibleAlerts().size(), 1u);
    ASSERT_TRUE(driver.answerAlert("是"));
    ASSERT_TRUE(until([&] { return top<FvnWebViewController>() != nullptr; }));
    EXPECT_EQ(top<FvnWebViewController>()->title(), "银行卡管理");
    nav->popViewControllerAnimated(false);
    settle();

    // CLI01009 offers the certification.
    ASSERT_TRUE(until([&] { return top<ZQVMainViewController>() == screen; }));
    server.script("2201202", {WalletServerStandIn::replyText("CLI01009")});
    driver.wait(5);
    ASSERT_TRUE(alertSays("刷新条形码失败，请稍后再试！"));
    EXPECT_EQ(alertShowing()->tag(), 3);
    EXPECT_EQ(alertShowing()->buttonTitleAtIndex(1), "确定");
    EXPECT_TRUE(screen->refreshFailureLabel()->isHidden());  // the prompt tells it
}

// A till's payment by the code shown is told by the code's next refresh:
// within the account's balance a notice over the code, which stays; over it
// the question whether to pay by a card, with no new code. A closed code
// cannot be scanned.
TEST_F(WalletPayCode, ATillsPaymentIsToldByTheNextRefresh) {
    auto& balances = sandbox::AccountBalances::shared();
    balances.set(kOpen, 1000);
    EXPECT_TRUE(server.merchantTakes(kClosed, 100));
    for (const auto& words : std::vector<std::vector<std::string>>{
             {"scan", kOpen, "0"}, {"scan", kOpen, "1.005"}, {"scan", kOpen}, {"take", kOpen, "1.00"}})
        EXPECT_TRUE(server.command(words)) << words.size();
    auto screen = home();
    ASSERT_TRUE(until([&] { return !screen->barcode_temp().empty(); }));
    const std::string shown = screen->labeOfBarcodeNumber()->text();

    EXPECT_FALSE(server.command({"scan", kOpen, "2.5"}));
    EXPECT_EQ(balances.of(kOpen), 750u);
    driver.wait(5);
    ASSERT_TRUE(alertSays("您已使用付款码成功付款2.50元"));
    EXPECT_EQ(alertShowing()->tag(), 0);
    EXPECT_EQ(screen->labeOfBarcodeNumber()->text(), shown);
    EXPECT_EQ(screen->labelOfRestamt()->text(), "您当月付款码免密限额为:  297.50元");  // what is left this month
    ASSERT_TRUE(driver.answerAlert("确定"));

    EXPECT_FALSE(server.merchantTakes(kOpen, 800));
    EXPECT_EQ(balances.of(kOpen), 750u);
    driver.wait(5);
    ASSERT_TRUE(alertSays("您的Zendal账户余额不足，本次付款8.00元未能完成，是否绑定银行卡付款？"));
    EXPECT_EQ(alertShowing()->tag(), 2);
    EXPECT_EQ(alertShowing()->buttonTitleAtIndex(1), "是");
    ASSERT_TRUE(driver.answerAlert("否"));
    EXPECT_TRUE(until([&] { return nav->topViewController() == host; }));
    balances.reset();
}

TEST_F(WalletPayCode, ARefusedRefreshAsksOnceAndNeverOverAnotherScreen) {
    auto screen = home();
    ASSERT_TRUE(until([&] { return refreshes() >= 1 && !screen->barcode_temp().empty(); }));
    server.script("2201202", {WalletServerStandIn::replyText("CLI01009")});
    driver.wait(5);
    ASSERT_TRUE(alertSays("刷新条形码失败，请稍后再试！"));
    // The ticks go on while the user reads it: the same refusal again raises no second prompt.
    const auto asked = refreshes();
    driver.wait(5);
    driver.wait(5);
    ASSERT_TRUE(until([&] { return refreshes() >= asked + 2; }));
    EXPECT_FALSE(driver.waitUntil([] { return AlertView::visibleAlerts().size() > 1; }, 2));
    EXPECT_EQ(AlertView::visibleAlerts().size(), 1u);

    // A refusal still under way when the certification's password page comes over the codes
    // is not told there.
    auto held = server.holdNext([](const httplib::Request& r) { return r.path.ends_with("/2201202.dor"); });
    driver.wait(5);
    ASSERT_TRUE(until([&] { return held->caught(); }));
    ASSERT_TRUE(driver.answerAlert("确定"));
    ASSERT_TRUE(until([&] { return top<SafeCertiViewController>() != nullptr; }));
    const auto covered = refreshes();
    held->release();
    EXPECT_FALSE(driver.waitUntil([] { return !AlertView::visibleAlerts().empty(); }, 2));
    // Nor does a refresh run under it.
    driver.wait(10);
    EXPECT_FALSE(driver.waitUntil([] { return !AlertView::visibleAlerts().empty(); }, 1));
    EXPECT_EQ(refreshes(), covered);
}

// The wallet's session, started from the number, keeps no password to sign
// in again with: an expired session is told in the server's words on the way
// in (the state check) and over the codes (a refresh), never as a refused
// sign-in; once the server takes the session again the way in works.
TEST_F(WalletPayCode, AnExpiredSessionIsToldInTheServersWords) {
    server.setFault(sandbox::Fault::Expired);
    enter(kOpen);
    ASSERT_TRUE(alertSays("会话超时，请重新登录"));
    ASSERT_TRUE(driver.answerAlert("确定"));
    ASSERT_TRUE(until([&] { return nav->topViewController() == host; }));

    server.setFault(sandbox::Fault::None);
    auto screen = home();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(until([&] { return refreshes() >= 1 && !screen->barcode_temp().empty(); }));
    server.setFault(sandbox::Fault::Expired);
    driver.wait(5);
    ASSERT_TRUE(alertSays("会话超时，请重新登录"));
    EXPECT_TRUE(server.walletRequests("2201191").empty());
    server.setFault(sandbox::Fault::None);
}

TEST_F(WalletPayCode, AStateAnsweredAfterTheUserLeftStartsNoRefresh) {
    auto screen = home();
    ASSERT_TRUE(until([&] { return refreshes() >= 1 && !screen->barcode_temp().empty(); }));
    ASSERT_TRUE(driver.tap(screen->menuButton()));
    ASSERT_TRUE(driver.tapText("帮助中心"));
    ASSERT_TRUE(until([&] { return top<FvnWebViewController>() != nullptr; }));
    // Back on the codes, whose state query is held, and off to the help page again before it is answered.
    auto held = server.holdNext([](const httplib::Request& r) { return r.path.ends_with("/2201206.dor"); });
    nav->popViewControllerAnimated(false);
    ASSERT_TRUE(until([&] { return held->caught(); }));
    ASSERT_EQ(top<ZQVMainViewController>(), screen);
    ASSERT_TRUE(driver.tap(screen->menuButton()));
    ASSERT_TRUE(driver.tapText("帮助中心"));
    ASSERT_TRUE(until([&] { return top<FvnWebViewController>() != nullptr; }));
    const auto before = refreshes();
    held->release();
    EXPECT_FALSE(driver.waitUntil([&] { return refreshes() > before; }, 2));
    driver.wait(10);
    EXPECT_FALSE(driver.waitUntil([&] { return refreshes() > before; }, 1));
    EXPECT_TRUE(AlertView::visibleAlerts().empty());
}

TEST_F(WalletPayCode, AClosedStateOpensTheOpeningScreenAndForgetsTheCache) {
    Keychain::standard().setPasswordText(ZQVMainViewController::kCacheService, std::string(kOpen) + "-BARCODE", "999");
    server.script("2201206", {WalletServerStandIn::replyText("000000", "<BARPAY>1</BARPAY>"),
                              WalletServerStandIn::replyText("000000", "<BARPAY>0</BARPAY>")});
    enter(kOpen);
    ASSERT_TRUE(until([&] { return top<ZQVOpenViewController>() != nullptr; }));
    EXPECT_FALSE(cachedCode(kOpen));
    EXPECT_TRUE(std::dynamic_pointer_cast<ZQVMainViewController>(top<ZQVOpenViewController>()->sourceController()));
}

TEST_F(WalletPayCode, TheMenuChangesTheMonthlyLimitWithThePayPassword) {
    auto screen = home();
    ASSERT_TRUE(until([&] { return !screen->usrmlyamt().empty(); }));
    ASSERT_TRUE(driver.tap(screen->menuButton()));
    ASSERT_TRUE(PopupMenu::current());
    ASSERT_TRUE(driver.tapText("修改月限额"));
    ASSERT_TRUE(until([&] { return top<ZQVModifyBalanceViewController>() != nullptr; }));
    auto limit = top<ZQVModifyBalanceViewController>();
    EXPECT_EQ(limit->currentUserBalance(), 300);
    EXPECT_EQ(limit->chosenBalance(), 300);
    EXPECT_TRUE(limit->bts().at(2)->isSelected());

    ASSERT_TRUE(driver.tap(limit->btChangeBalance()));
    ASSERT_TRUE(alertSays("您的当前月限额已是300元，无需变更"));
    ASSERT_TRUE(driver.answerAlert("确定"));

    ASSERT_TRUE(driver.tap(limit->bts().at(1)));
    EXPECT_EQ(limit->chosenBalance(), 200);
    ASSERT_TRUE(driver.tap(limit->pwdTextField()));
    ASSERT_TRUE(driver.type("12a3456"));  // the letter is refused
    ASSERT_TRUE(driver.type("7"));        // a seventh digit too
    EXPECT_EQ(limit->pwdTextField()->text(), "123456");
    EXPECT_TRUE(limit->btChangeBalance()->isEnabled());
    driver.wait(0.3);  // the keyboard goes 0.2 s after the sixth digit
    EXPECT_FALSE(limit->pwdTextField()->isFirstResponder());
    ASSERT_TRUE(driver.tap(limit->btChangeBalance()));
    ASSERT_TRUE(alertSays("您将要变更付款码的月限额到200元，确定要变更吗？"));
    ASSERT_TRUE(driver.answerAlert("确定"));
    ASSERT_TRUE(alertSays("付款码月限额度变更成功！"));
    auto sent = server.walletRequests("2201204").at(0);
    EXPECT_EQ(sent.bodyValue("USRMLYAMT"), "200");
    EXPECT_EQ(sent.payPassword, "123456");
    ASSERT_TRUE(driver.answerAlert("确定"));
    ASSERT_TRUE(until([&] { return top<ZQVMainViewController>() == screen; }));

    // A pay password that must be reset offers the reset page.
    ASSERT_TRUE(driver.tap(screen->menuButton()));
    ASSERT_TRUE(driver.tapText("修改月限额"));
    ASSERT_TRUE(until([&] { return top<ZQVModifyBalanceViewController>() != nullptr; }));
    limit = top<ZQVModifyBalanceViewController>();
    server.script("2201204", {WalletServerStandIn::replyText("CLI00107")});
    ASSERT_TRUE(driver.tap(limit->bts().at(4)));
    ASSERT_TRUE(driver.tap(limit->btChangeBalance()));
    ASSERT_TRUE(driver.answerAlert("确定"));
    ASSERT_TRUE(alertSays("您的支付密码需要重置后，方能使用！"));
    ASSERT_TRUE(driver.answerAlert("重置密码"));
    ASSERT_TRUE(until([&] { return top<FvnWebViewController>() != nullptr; }));
    EXPECT_EQ(top<FvnWebViewController>()->title(), "忘记密码");
    EXPECT_EQ(top<FvnWebViewController>()->targetUrl(), server.url("/wallet/pages/password.html"));
}

TEST_F(WalletPayCode, OpeningNeedsTheAgreementAndSixDigits) {
    enter(kClosed);
    ASSERT_TRUE(alertSays("您当前尚未开通付款码,是否立即开通?"));
    ASSERT_TRUE(driver.answerAlert("确定"));
    ASSERT_TRUE(until([&] { return top<ZQVOpenViewController>() != nullptr; }));
    auto open = top<ZQVOpenViewController>();
    EXPECT_EQ(open->sourceController(), host);

    ASSERT_TRUE(driver.tap(open->agreeBox()));
    EXPECT_FALSE(open->agree());
    open->goNextStep(*open->btNextStep());
    ASSERT_TRUE(alertSays("您需要阅读并同意付款码功能协议才能开通此功能。"));
    ASSERT_TRUE(driver.answerAlert("确定"));
    ASSERT_TRUE(driver.tap(open->agreeBox()));

    auto row = open->pwdPanelCtl()->payPwdCtrl();
    ASSERT_TRUE(driver.tap(row->payPwd().at(0)));
    ASSERT_TRUE(driver.type("12345"));
    EXPECT_FALSE(open->btNextStep()->isEnabled());
    EXPECT_EQ(row->payPwd().at(4)->titleForState(ControlStateNormal), "•");
    ASSERT_TRUE(driver.type("6"));
    EXPECT_TRUE(open->btNextStep()->isEnabled());
    // Unticking with a whole password disables next; ticking enables it at once.
    ASSERT_TRUE(driver.tap(open->agreeBox()));
    EXPECT_FALSE(open->btNextStep()->isEnabled());
    ASSERT_TRUE(driver.tap(open->agreeBox()));
    EXPECT_TRUE(open->btNextStep()->isEnabled());

    ASSERT_TRUE(driver.tap(open->btNextStep()));
    ASSERT_TRUE(alertSays("您将要开通付款码功能，确定要开通吗？"));
    ASSERT_TRUE(driver.answerAlert("确定"));
    // The new home asks the state and then the code: waited for until the code shows, so no
    // answer still under way can change the screen after the wait.
    std::shared_ptr<ZQVMainViewController> opened;
    ASSERT_TRUE(until([&] {
        opened = top<ZQVMainViewController>();
        return opened && !opened->barcode_temp().empty();
    }));
    auto sent = server.walletRequests("2201200").at(0);
    EXPECT_EQ(sent.bodyValue("OPRFLG"), "0");
    EXPECT_EQ(sent.bodyValue("DYNSMS"), "");
    EXPECT_EQ(sent.payPassword, "123456");
    EXPECT_EQ(opened->sourceController(), host);
    EXPECT_EQ(top<ZQVMainViewController>(), opened);  // open now: the home does not send the user back to opening
}

// The keyboard goes 0.2 s after the sixth digit, unless the user has come
// back to the row since: a tap on it then keeps the keyboard up.
TEST_F(WalletPayCode, TheKeyboardStaysForATapAfterTheSixthDigit) {
    enter(kClosed);
    ASSERT_TRUE(alertSays("您当前尚未开通付款码,是否立即开通?"));
    ASSERT_TRUE(driver.answerAlert("确定"));
    ASSERT_TRUE(until([&] { return top<ZQVOpenViewController>() != nullptr; }));
    auto row = top<ZQVOpenViewController>()->pwdPanelCtl()->payPwdCtrl();
    ASSERT_TRUE(driver.tap(row->payPwd().at(0)));
    ASSERT_TRUE(driver.type("123456"));
    driver.wait(0.4);
    EXPECT_FALSE(row->tfPayPwd()->isFirstResponder());

    row->emptyInput();
    ASSERT_TRUE(driver.tap(row->payPwd().at(0)));
    ASSERT_TRUE(driver.type("123456"));
    ASSERT_TRUE(driver.tap(row->payPwd().at(0)));
    driver.wait(0.4);
    EXPECT_TRUE(row->tfPayPwd()->isFirstResponder());
    ASSERT_TRUE(driver.type("1"));  // still the field's: a seventh digit is refused, not lost
    EXPECT_EQ(row->tfPayPwd()->text(), "123456");
}

// The server locks the pay password after wrong tries in a row: the opening
// shows its words with the single "确定", the right password is refused so
// too and opens nothing, and the pad's forgotten-password link leads to the
// reset page.
TEST_F(WalletPayCode, ALockedPayPasswordIsShownAndTheResetPageIsAtHand) {
    enter(kClosed);
    ASSERT_TRUE(alertSays("您当前尚未开通付款码,是否立即开通?"));
    ASSERT_TRUE(driver.answerAlert("确定"));
    ASSERT_TRUE(until([&] { return top<ZQVOpenViewController>() != nullptr; }));
    auto open = top<ZQVOpenViewController>();
    auto row = open->pwdPanelCtl()->payPwdCtrl();
    auto tryPassword = [&](const std::string& password, const std::string& answer) {
        row->emptyInput();
        EXPECT_TRUE(driver.tap(row->payPwd().at(0)));
        EXPECT_TRUE(driver.type(password));
        EXPECT_TRUE(driver.tap(open->btNextStep()));
        EXPECT_TRUE(alertSays("您将要开通付款码功能，确定要开通吗？"));
        EXPECT_TRUE(driver.answerAlert("确定"));
        EXPECT_TRUE(alertSays(answer)) << password;
        auto alert = alertShowing();
        if (!alert) return;
        EXPECT_EQ(alert->title(), "温馨提示");
        EXPECT_EQ(alert->numberOfButtons(), 1);
        EXPECT_EQ(alert->buttonTitleAtIndex(0), "确定");
        EXPECT_TRUE(driver.answerAlert("确定"));
        EXPECT_TRUE(until([&] { return !alertShowing(); }));
        EXPECT_EQ(top<ZQVOpenViewController>(), open);
    };
    for (int i = 1; i < sandbox::PayPasswordTries::kTries; ++i) tryPassword("111111", "支付密码错误，请重新输入");
    tryPassword("111111", sandbox::PayPasswordTries::kLockedText);
    tryPassword("123456", sandbox::PayPasswordTries::kLockedText);
    EXPECT_EQ(server.walletRequests("2201200").back().payPassword, "123456");

    ASSERT_TRUE(driver.tapText("忘记支付密码?"));
    ASSERT_TRUE(until([&] { return top<FvnWebViewController>() != nullptr; }));
    EXPECT_EQ(top<FvnWebViewController>()->title(), "忘记密码");
    EXPECT_EQ(top<FvnWebViewController>()->targetUrl(), server.url("/wallet/pages/password.html"));
}

TEST_F(WalletPayCode, AnAnswerAfterTheScreenHasGoneReachesNothing) {
    auto screen = home();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(until([&] { return refreshes() >= 1 && !screen->barcode_temp().empty(); }));
    server.script("2201202", {"silence"});  // the answer is still under way when the user leaves
    screen->loopToRefreshBarcode();
    std::weak_ptr<ZQVMainViewController> gone = screen;
    screen.reset();
    nav->popToViewControllerAnimated(host, false);
    auto agreement = std::make_shared<ZendalAgreementViewController>();
    agreement->setFileName("ZQV_CTPA");
    agreement->setTitleName("付款码用户服务协议");
    nav->pushViewControllerAnimated(agreement, false);
    settle();
    // Not kept for its answer, so the answer can push nothing and raise no alert over this screen.
    EXPECT_TRUE(gone.expired());
}

TEST_F(WalletPayCode, TheAgreementIndentsItsLines) {
    auto agreement = std::make_shared<ZendalAgreementViewController>();
    agreement->setFileName("ZQV_CTPA");
    agreement->setTitleName("付款码用户服务协议");
    nav->pushViewControllerAnimated(agreement, false);
    settle();
    const std::string& text = agreement->tvAgreement()->text();
    EXPECT_EQ(text.rfind("Zendal付款码用户服务协议\n\t一、", 0), 0u);
    EXPECT_TRUE(driver.findByText("付款码用户服务协议"));
    auto missing = std::make_shared<ZendalAgreementViewController>();
    missing->setFileName("../settings");
    nav->pushViewControllerAnimated(missing, false);
    settle();
    EXPECT_EQ(missing->tvAgreement()->text(), "");
}

TEST_F(WalletPayCode, TheQueryObjectTellsThePayCodeState) {
    struct Told : zqv_delege {
        void respond(int state) override { states.push_back(state); }
        std::vector<int> states;
    };
    home();  // the session is the wallet's now
    ASSERT_TRUE(until([&] { return refreshes() >= 1; }));  // the screen's own query is answered
    auto told = std::make_shared<Told>();
    auto query = std::make_shared<zqv_deleg>();
    query->setZqv_delege(told);
    server.script("2201206", {WalletServerStandIn::replyText("000000", "<BARPAY>1</BARPAY>"),
                              WalletServerStandIn::replyText("000000", "<BARPAY>0</BARPAY>"), "500"});
    query->chaxun();
    query->chaxun();
    query->chaxun();
    ASSERT_TRUE(until([&] { return told->states.size() == 3; }));
    std::sort(told->states.begin(), told->states.end());  // the answers may come in any order
    EXPECT_EQ(told->states, (std::vector<int>{-1, 0, 1}));
}

namespace {

// The pay code and the opening screen's password boxes stand in the middle of
// the phone, on the larger phone as on the smaller.
class WalletPayCodeWidth : public platform::testing::AtPhoneSize<WalletPayCode> {
protected:
    // Whether the view's frame on the screen leaves as much room on its left as on its right.
    static bool centred(const std::shared_ptr<View>& view, const std::shared_ptr<View>& in) {
        const Rect r = view->convertRectToView(view->bounds(), in.get());
        return std::abs(r.minX() - (in->bounds().width() - r.maxX())) < 0.01;
    }
};

}  // namespace

TEST_P(WalletPayCodeWidth, TheCodesAndThePasswordBoxesAreCentred) {
    auto screen = home();
    ASSERT_TRUE(screen);
    ASSERT_EQ(screen->view()->bounds().width(), width());
    for (const std::shared_ptr<View>& v : std::initializer_list<std::shared_ptr<View>>{
             screen->imageViewOfBarcode(), screen->imageViewOfQRcode(), screen->labeOfBarcodeNumber()})
        EXPECT_TRUE(centred(v, screen->view())) << v->frame().x();

    nav->popToRootViewControllerAnimated(false);
    settle();
    enter(kClosed);
    ASSERT_TRUE(alertSays("您当前尚未开通付款码,是否立即开通?"));
    ASSERT_TRUE(driver.answerAlert("确定"));
    ASSERT_TRUE(until([&] { return top<ZQVOpenViewController>() != nullptr; }));
    auto open = top<ZQVOpenViewController>();
    settle();
    const auto& boxes = open->pwdPanelCtl()->payPwdCtrl()->payPwd();
    ASSERT_EQ(boxes.size(), 6u);
    const Rect first = boxes.front()->convertRectToView(boxes.front()->bounds(), open->view().get());
    const Rect last = boxes.back()->convertRectToView(boxes.back()->bounds(), open->view().get());
    EXPECT_NEAR(first.minX(), width() - last.maxX(), 0.01);
}

TEST_P(WalletPayCodeWidth, TheLimitsSpreadAcrossThePhoneWithTheirMargins) {
    auto screen = home();
    ASSERT_TRUE(until([&] { return !screen->usrmlyamt().empty(); }));
    ASSERT_TRUE(driver.tap(screen->menuButton()));
    ASSERT_TRUE(driver.tapText("修改月限额"));
    ASSERT_TRUE(until([&] { return top<ZQVModifyBalanceViewController>() != nullptr; }));
    const auto& amounts = top<ZQVModifyBalanceViewController>()->bts();
    ASSERT_EQ(amounts.size(), 5u);
    // The row's room on each side as on the smaller phone, the amounts evenly apart.
    EXPECT_DOUBLE_EQ(amounts.front()->frame().minX(), 10);
    EXPECT_DOUBLE_EQ(width() - amounts.back()->frame().maxX(), 11);
    const double step = amounts[1]->frame().minX() - amounts[0]->frame().minX();
    for (std::size_t i = 2; i < amounts.size(); ++i)
        EXPECT_DOUBLE_EQ(amounts[i]->frame().minX() - amounts[i - 1]->frame().minX(), step) << i;
}

INSTANTIATE_TEST_SUITE_P(PhoneSizes, WalletPayCodeWidth,
                         ::testing::Values(platform::testing::kSmallPhone, platform::testing::kLargePhone));
