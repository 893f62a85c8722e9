/*
 * Opens the wallet's entry page with a phone number and a target, and checks where it leads: to a
 * wallet page, to a prompt, or back to the host screen. The number decides what the test server's
 * lookup answers, and a scripted reply takes its place where a test needs a refusal. Much of the
 * work goes on after the push has settled, so the tests wait for requests, alerts or the top
 * screen before they judge. Some open the page more than once in one test, and request counts then
 * add up.
 */
#include <gtest/gtest.h>

#include "RuvexSession/RuvexSession.h"
#include "ZqvLib/FvnWebViewController.h"
#include "ZqvLib/ZendalLoadingBar.h"
#include "ZqvLib/ZqvStartViewController.h"
#include "ZqvLib/tests/WalletScreenSupport.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"

using namespace platform;

namespace {

// The lookup's answer depends on the number: this one counts as bound and the next as
// unregistered, while wallettest::kUnboundNumber is registered but still has to be certified.
constexpr const char* kBound = "13800000000";
constexpr const char* kUnregistered = "13700000000";
// Compared with the alert's text, so the ASCII comma and full stop must stay as they are.
constexpr const char* kCertify = "为了您的交易安全,请先进行安全认证.";

class WalletEntry : public wallettest::WalletScreenTest {
protected:
    std::shared_ptr<ZqvStartViewController> open(const std::string& number, std::optional<std::string> target) {
        // Made through the registry, so the class's registration is tested as well. The static
        // cast checks nothing: the name must stay registered for exactly this class.
        auto entry = std::static_pointer_cast<ZqvStartViewController>(
            ClassRegistry::shared().makeViewController("ZqvStartViewController"));
        // Number, target and source are set before the push, because the page starts its work as
        // soon as it appears.
        entry->setPhoneNumber(number);
        entry->setTargetVC(std::move(target));
        entry->setSourceVC(host);
        nav->pushViewControllerAnimated(entry, true);
        settle();
        return entry;
    }
};

}  // namespace

TEST_F(WalletEntry, TopUpForABoundNumberOpensTheTopUpPage) {
    auto entry = open(kBound, "CHARGE");
    EXPECT_TRUE(nav->isNavigationBarHidden());
    EXPECT_TRUE(driver.findByText("Zendal充值"));  // the banner
    ASSERT_TRUE(until([&] { return top<FvnWebViewController>() != nullptr; }));
    auto page = top<FvnWebViewController>();
    EXPECT_EQ(page->title(), "Zendal充值");
    EXPECT_EQ(page->targetUrl(), server.url("/wallet/pages/charge.html"));
    EXPECT_EQ(page->sourceVC(), host);
    // A bound number takes one initialisation and one lookup, and nothing may go out under
    // 2201206.
    EXPECT_EQ(server.walletRequests("2100000").size(), 1u);
    EXPECT_EQ(server.walletRequests("2107000").size(), 1u);
    EXPECT_EQ(server.walletRequests("2107000").at(0).bodyValue("MBLNO"), kBound);
    EXPECT_TRUE(server.walletRequests("2201206").empty());
    // A first start keeps what the initialisation gave back: its own empty device id, the MCID it made.
    auto init = server.walletRequests("2100000").at(0);
    EXPECT_EQ(UserDefaults::standard().stringForKey("DEVICEID"), "");
    EXPECT_EQ(UserDefaults::standard().stringForKey("MCID"), init.headValue("MCID"));
    EXPECT_EQ(init.headValue("MCID").size(), 32u);
    EXPECT_EQ(UserDefaults::standard().stringForKey("ZqvPASSWORDURL"), server.url("/wallet/pages/password.html"));
    auto session = ZendalBaseViewController::currentWalletSession();
    ASSERT_TRUE(session);
    EXPECT_EQ(session->m_username(), kBound);
    EXPECT_EQ(session->m_sessionid(), "WS1");  // the stand-in's first session id

    // The page loads from the wallet host; a ".zip" link stays on it and goes outside.
    ASSERT_TRUE(until([&] { return page->webview()->engine()->pageText().find("充值页面") != std::string::npos; }));
    // Emptied first, so that the entry read at index 0 below can only come from the link clicked
    // here.
    Application::sharedApplication().clearOpenedURLs();
    ASSERT_TRUE(page->webview()->engine()->clickLinkWithText("下载客户端"));
    ASSERT_TRUE(until([] { return !Application::sharedApplication().openedURLs().empty(); }));
    EXPECT_EQ(Application::sharedApplication().openedURLs().at(0), server.url("/wallet/pages/client.zip"));
    EXPECT_NE(page->webview()->engine()->pageText().find("充值页面"), std::string::npos);
    // Back on the first page returns to the source screen, with the bar the wallet hid.
    ASSERT_TRUE(driver.tap(page->backButton()));
    settle();
    EXPECT_EQ(nav->topViewController(), host);
    EXPECT_FALSE(nav->isNavigationBarHidden());
}

// A page the server fails leaves the page before it in place, and says it
// could not be loaded over it, until a load that works.
TEST_F(WalletEntry, APageThatFailsToLoadSaysSoOverThePageBefore) {
    open(kBound, "CHARGE");
    ASSERT_TRUE(until([&] { return top<FvnWebViewController>() != nullptr; }));
    auto page = top<FvnWebViewController>();
    // Reads the text the engine holds at the moment of the call, so the same check proves that the
    // old page stayed and that a new one came.
    auto shows = [&](const char* text) { return page->webview()->engine()->pageText().find(text) != std::string::npos; };
    ASSERT_TRUE(until([&] { return shows("充值页面"); }));
    EXPECT_TRUE(page->failureLabel()->isHidden());
    // Each round fails a link, loads the same link with the fault removed, and goes back to the
    // first page. The good load has to hide the failure label again, which gives the next fault a
    // clean start.
    for (auto fault : {sandbox::Fault::Error, sandbox::Fault::Drop, sandbox::Fault::Garbage}) {
        SCOPED_TRACE(sandbox::faultName(fault));
        server.setFault(fault);
        ASSERT_TRUE(page->webview()->engine()->clickLinkWithText("银行卡"));
        ASSERT_TRUE(until([&] { return !page->failureLabel()->isHidden(); }));
        EXPECT_EQ(page->failureLabel()->text(), "页面加载失败，请检查网络后重试");
        EXPECT_FALSE(page->juhua()->isAnimating());
        EXPECT_TRUE(shows("充值页面"));
        server.setFault(sandbox::Fault::None);
        ASSERT_TRUE(page->webview()->engine()->clickLinkWithText("银行卡"));
        ASSERT_TRUE(until([&] { return shows("银行卡管理页面"); }));
        EXPECT_TRUE(page->failureLabel()->isHidden());
        page->webview()->goBack();
        // Waiting for the text alone is not enough: the spinner must have stopped too, or the next
        // round's fault could strike a load that is still running.
        ASSERT_TRUE(until([&] { return shows("充值页面") && !page->juhua()->isAnimating(); }));
    }
}

TEST_F(WalletEntry, AnUnboundNumberIsOfferedCertificationOnce) {
    auto entry = open(wallettest::kUnboundNumber, "QRCODE");
    EXPECT_TRUE(driver.findByText("Zendal付款码"));
    ASSERT_TRUE(alertSays(kCertify));
    EXPECT_EQ(alertShowing()->title(), "温馨提示");
    // The page asks the user now: its spinner no longer turns under the alert.
    EXPECT_FALSE(entry->spinner()->isAnimating());
    EXPECT_FALSE(driver.findShowing("正在加载,请稍候..."));
    EXPECT_EQ(entry->alterCount(), 1);
    // Together with the alter count of 1 this shows that the prompt came once, with no second
    // alert lying over the first.
    EXPECT_EQ(AlertView::visibleAlerts().size(), 1u);
    EXPECT_TRUE(server.walletRequests("2201206").empty());
    // "取消" leaves the wallet and gives the navigation bar back.
    ASSERT_TRUE(driver.answerAlert("取消"));
    settle();
    EXPECT_EQ(nav->topViewController(), host);
    EXPECT_FALSE(nav->isNavigationBarHidden());

    // A lookup refused with CLI90004 is offered certification as well.
    server.script("2107000", {sandbox::WalletServerStandIn::replyText("CLI90004", "<ERRORINFO>需认证</ERRORINFO>")});
    open(kBound, "CHARGE");
    ASSERT_TRUE(alertSays(kCertify));
    // Any other refusal shows its own text.
    ASSERT_TRUE(driver.answerAlert("取消"));
    settle();
    server.script("2107000", {sandbox::WalletServerStandIn::replyText("CLI00003", "<ERRORINFO>系统繁忙</ERRORINFO>")});
    open(kBound, "CHARGE");
    ASSERT_TRUE(alertSays("系统繁忙"));
    // A plain refusal leaves the user nothing to choose, so there is one button instead of the
    // prompt's two.
    EXPECT_EQ(alertShowing()->numberOfButtons(), 1);
}

TEST_F(WalletEntry, AnUnregisteredNumberIsOfferedRegistration) {
    auto entry = open(kUnregistered, std::nullopt);
    // Without a target the banner falls back to the bank-card text, and registration is offered
    // all the same.
    EXPECT_TRUE(driver.findByText("Zendal银行卡管理"));
    ASSERT_TRUE(alertSays("尚未注册,是否进行注册"));
    EXPECT_FALSE(entry->spinner()->isAnimating());
    ASSERT_TRUE(driver.answerAlert("确定"));
    ASSERT_TRUE(until([&] { return top<FvnWebViewController>() != nullptr; }));
    EXPECT_EQ(top<FvnWebViewController>()->title(), "Zendal注册");
    EXPECT_EQ(top<FvnWebViewController>()->targetUrl(), server.url("/wallet/pages/register.html"));
    EXPECT_TRUE(driver.waitForText("Zendal注册", 5));
}

TEST_F(WalletEntry, ABoundNumberWithoutTargetLeavesAndUnknownTargetsWait) {
    // With no target there is nothing to open, so the page leaves by itself once the number proves
    // to be bound.
    open(kBound, std::nullopt);
    ASSERT_TRUE(until([&] { return nav->topViewController() == host; }));
    EXPECT_FALSE(nav->isNavigationBarHidden());

    auto entry = open(kBound, "ELSEWHERE");
    // Two lookups, because the first opening in this test has already made one.
    ASSERT_TRUE(until([&] { return server.walletRequests("2107000").size() == 2; }));
    // The bar counts its shows, and zero means that each has been matched by a hide. Only when the
    // page is idle does finding it still on top prove that an unknown target opens nothing and
    // does not leave.
    ASSERT_TRUE(until([&] { return entry->loadBar()->showTimes() == 0; }));
    settle();
    EXPECT_EQ(nav->topViewController(), entry);
    EXPECT_FALSE(alertShowing());
}

TEST_F(WalletEntry, TheBackButtonWaitsTwoSecondsAndLeavingClosesTheAlert) {
    auto entry = open(kBound, "ELSEWHERE");
    // Tapped as soon as the page shows: the loop clock runs in real time too,
    // and a loaded machine's requests outlast the two seconds.
    driver.tap(entry->backButton());
    settle();
    EXPECT_EQ(nav->topViewController(), entry);
    ASSERT_TRUE(until([&] { return server.walletRequests("2107000").size() == 1 && entry->loadBar()->showTimes() == 0; }));
    settle();
    // Just over the two seconds, counted from a point where the requests are already finished, so
    // the next tap must work.
    driver.wait(2.1);
    ASSERT_TRUE(driver.tap(entry->backButton()));
    settle();
    EXPECT_EQ(nav->topViewController(), host);
    EXPECT_FALSE(nav->isNavigationBarHidden());

    entry = open(wallettest::kUnboundNumber, "CHARGE");
    ASSERT_TRUE(alertSays(kCertify));
    // Popped directly, with the alert unanswered, so that its closing can come only from the
    // screen's disappearance.
    nav->popViewControllerAnimated(false);
    settle();
    EXPECT_FALSE(alertShowing());
    EXPECT_TRUE(entry->m_alertView());  // dismissed quietly, still remembered
}

TEST_F(WalletEntry, AFailedInitialisationTellsNetworkFromServer) {
    const std::string refusal = sandbox::WalletServerStandIn::replyText("CLI00002");
    struct Case {
        ReachabilityStatus status;
        const char* message;
    };
    // Both cases get the same refusal from the server and differ only in the reported network
    // state, so it is that state which chooses the message.
    for (const Case& c : {Case{ReachabilityStatus::None, "网络链接失败，请检查当前网络是否可用！"},
                          Case{ReachabilityStatus::WiFi, "无法从服务器上获取初始化参数，点击确定进行重试！"}}) {
        SCOPED_TRACE(c.message);
        // Taken anew in each round and compared after the refusal: a failed initialisation must
        // neither replace the current session nor store an MCID.
        auto before = ZendalBaseViewController::currentWalletSession();
        Reachability::setStatusOverride(c.status);
        server.script("2100000", {refusal});
        open(kBound, "CHARGE");
        ASSERT_TRUE(alertSays(c.message));
        EXPECT_EQ(ZendalBaseViewController::currentWalletSession(), before);
        EXPECT_FALSE(UserDefaults::standard().stringForKey("MCID"));
        ASSERT_TRUE(driver.answerAlert("确定"));
        settle();
        EXPECT_EQ(nav->topViewController(), host);
    }
}
