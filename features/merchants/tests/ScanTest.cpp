/*
 * Drives the scan screen with a simulated camera and checks where each scanned text ends up.
 * Without a delegate, a text that is an allowed address opens in the web screen with the terminal
 * id added, and other texts are shown in an alert. With a delegate, the text goes to it as it is
 * and the scan screen closes. Each test shows the screen first and then puts a code in view, and
 * the checks follow the capture session and the line's timer, which must run and stop with the
 * screen.
 */
#include <gtest/gtest.h>

#include "platform/foundation/PercentEscaping.h"
#include "shell/MyWebViewController.h"
#include "features/merchants/MerchantLinks.h"
#include "features/merchants/ScanViewController.h"
#include "features/merchants/tests/MerchantTestSupport.h"
#include "platform/device/camera/AVCaptureDevice.h"
#include "platform/device/camera/AVCaptureSession.h"
#include "platform/device/camera/SimulatedCamera.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/ImageView.h"
#include "sandbox/portal/PortalStandIn.h"

using namespace platform;
using merchanttest::localized;

namespace {

// Keeps the results in the order they come, an absent text included, so that a test can tell one
// delivery from several.
class Recorder : public ScannerDelegate {
public:
    void scannerResultWithString(const std::optional<std::string>& text) override { results.push_back(text); }
    std::vector<std::optional<std::string>> results;
};

class ScanTest : public merchanttest::MerchantTest {
protected:
    // The camera and its authorization are shared by the process. Without this reset, the code
    // left in view or the denied status set by one test would reach the next one.
    void TearDown() override {
        SimulatedCamera::shared().removeCode();
        AVCaptureDevice::setAuthorizationStatus(AVAuthorizationStatusAuthorized);
        MerchantTest::TearDown();
    }
    // The scan screen pushed over a plain root screen.
    std::shared_ptr<ScanViewController> showScan(std::shared_ptr<ScannerDelegate> delegate = nullptr) {
        // The plain root gives the scan screen something to return to: two controllers while it is
        // open, one after it closes.
        nav = MyNavigationController::create(std::make_shared<PelixBaseViewController>());
        window->setRootViewController(nav);
        settle();
        auto scan = std::make_shared<ScanViewController>();
        // Set before the push, so that the screen already has its delegate when it starts to look
        // for codes.
        if (delegate) scan->setScannerDelegate(delegate);
        nav->pushViewControllerAnimated(scan, false);
        settle();
        return scan;
    }
    void showCode(const std::string& text) {
        SimulatedCamera::shared().showCode(AVMetadataObjectTypeQRCode, text);
        settle();
    }
    // Reads the result without a check, so it needs a usable key in the settings. The number is
    // the one whose id the opened pages are expected to carry.
    static std::string terminalId() { return *MerchantLinks::terminalId("13800000000"); }
};

TEST_F(ScanTest, AnAllowedPageOpensWithTheTerminalIdAfterItsAddressOrQuery) {
    // The first address has no query and gets "?terminalId=", the second has "a=1" and gets
    // "&terminalId=". The id itself is added to both when they are compared.
    const struct {
        std::string code, expected;
    } cases[] = {
        {"https://127.0.0.1/pay", "https://127.0.0.1/pay?terminalId="},
        {"https://127.0.0.1/pay?a=1", "https://127.0.0.1/pay?a=1&terminalId="},
    };
    auto scan = showScan();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // Checked on each pass, so the second one also proves that the session was started again
        // after the way back.
        ASSERT_TRUE(scan->session() && scan->session()->isRunning());
        showCode(c.code);
        auto web = top<MyWebViewController>();
        ASSERT_TRUE(web);
        EXPECT_EQ(web->webUrl(), c.expected + terminalId());
        EXPECT_EQ(web->webTitle(), localized("scan_result_title"));
        EXPECT_EQ(web->fromWhat(), "scan");
        // The session stops while the web page covers the scanner.
        EXPECT_FALSE(scan->session()->isRunning());
        // Back on the scanner the camera starts again and reads the next code.
        SimulatedCamera::shared().removeCode();
        ASSERT_TRUE(driver.back());
        EXPECT_EQ(top<ScanViewController>(), scan);
    }
}

TEST_F(ScanTest, OtherTextsAreShownAndOpenNothingAndScanningGoesOn) {
    auto scan = showScan();
    // Three reasons to refuse: plain HTTP on a listed host, HTTPS on a host that is not listed,
    // and a text that is no address.
    for (const std::string text : {"http://127.0.0.1/pay", "https://pay.example.net/pay", "hello"}) {
        SCOPED_TRACE(text);
        showCode(text);
        EXPECT_EQ(top<ScanViewController>(), scan);
        EXPECT_TRUE(driver.findByText(localized("friendly_hint")));
        EXPECT_TRUE(driver.findByText(text));
        // The code leaves the view before the alert is answered, so that the resumed scan starts
        // with nothing in front of it.
        SimulatedCamera::shared().removeCode();
        ASSERT_TRUE(driver.answerAlert(localized("confirm")));
        EXPECT_TRUE(scan->session()->isRunning());
    }
    // The refusals above must not block the scanner: an allowed address still opens on the same
    // screen.
    showCode("https://127.0.0.1/pay");
    EXPECT_TRUE(top<MyWebViewController>());
}

// The stand-in camera, like a phone still pointed at the code, sees the same
// code again as soon as the scanner runs: coming back must not reopen it.
TEST_F(ScanTest, TheCodeStillInViewIsNotTakenAgainOnComingBack) {
    auto scan = showScan();
    showCode("https://127.0.0.1/pay");
    ASSERT_TRUE(top<MyWebViewController>());
    ASSERT_TRUE(driver.back());
    EXPECT_EQ(top<ScanViewController>(), scan);
    EXPECT_TRUE(scan->session()->isRunning());  // looking for the next code
    // The root and the scanner. If the code in view had been taken again, a web screen would be
    // the third.
    EXPECT_EQ(nav->viewControllers().size(), 2u);
    // Another code opens at once; then back, and back again leaves the scanner.
    showCode("https://127.0.0.1/pay?shop=2");
    auto web = top<MyWebViewController>();
    ASSERT_TRUE(web);
    EXPECT_EQ(web->webUrl(), "https://127.0.0.1/pay?shop=2&terminalId=" + terminalId());
    ASSERT_TRUE(driver.back());
    EXPECT_EQ(top<ScanViewController>(), scan);
    ASSERT_TRUE(driver.back());
    EXPECT_EQ(nav->viewControllers().size(), 1u);
    // Leaving the scanner stops the session, whereas coming back to it from the page kept it
    // running.
    EXPECT_FALSE(scan->session()->isRunning());

    // A refused text in view is shown once, not again after its alert.
    SimulatedCamera::shared().removeCode();
    // This builds a new navigation controller and a new scan screen, so the refused text is tried
    // on a scanner that has read nothing before.
    auto again = showScan();
    showCode("hello");
    ASSERT_TRUE(driver.answerAlert(localized("confirm")));
    settle();
    // The text is still in view after the alert was answered; a second alert would show the hint
    // again.
    EXPECT_FALSE(driver.findByText(localized("friendly_hint"))) << driver.outline();
    EXPECT_TRUE(again->session()->isRunning());
}

TEST_F(ScanTest, WithADelegateTheTextGoesToItUnchangedAndTheScreenCloses) {
    auto recorder = std::make_shared<Recorder>();
    auto scan = showScan(recorder);
    // Neither the scheme nor the host would pass the check for opening a page. With a delegate
    // that check is not applied and no terminal id is added.
    showCode("http://pay.example.net/p?MERC_ID=1&USR_OPR_NO=2");
    ASSERT_EQ(recorder->results.size(), 1u);
    EXPECT_EQ(recorder->results[0], "http://pay.example.net/p?MERC_ID=1&USR_OPR_NO=2");
    EXPECT_EQ(nav->viewControllers().size(), 1u);
    // Closing must end the timer as well as the session, since the test still holds the screen and
    // would see it go on.
    EXPECT_FALSE(scan->timer()->isValid());
    EXPECT_FALSE(scan->session()->isRunning());
}

// The web container opens the scan screen as its delegate; a payment code's
// order session, escaped, loads the container's payment page; another text
// loads nothing and leaves the page it had.
TEST_F(ScanTest, TheWebContainerScansAPaymentCodeIntoItsPaymentPage) {
    sandbox::PortalStandIn portal;
    portal.start();
    const std::string page = portal.url("/app/scanpay.html");
    // Set before any code is scanned, because the payment address is built from this setting.
    Settings::shared().set("app.scan_pay_page_url", page);
    nav = MyNavigationController::create(std::make_shared<PelixBaseViewController>());
    window->setRootViewController(nav);
    auto web = std::make_shared<MyWebViewController>();
    web->setWebUrl("https://127.0.0.1/shop");
    nav->pushViewControllerAnimated(web, false);
    settle();
    // The order session is what stands between "MERC_ID=" and "&USR_OPR_NO=". In the first row
    // that is "ORD 1/2&x", so an "&" inside it does not end it, and escaping gives
    // "ORD%201%2F2%26x". An empty operator number is accepted. An empty session, a missing second
    // mark or the two marks in the other order load nothing.
    const struct {
        std::string code, expected;  // empty: the page stays
    } cases[] = {
        {"https://pay.example.net/p?MERC_ID=ORD 1/2&x&USR_OPR_NO=9", page + "?orderSessionId=ORD%201%2F2%26x"},
        {"https://pay.example.net/p?MERC_ID=77&USR_OPR_NO=", page + "?orderSessionId=77"},
        {"https://pay.example.net/p?MERC_ID=&USR_OPR_NO=9", ""},
        {"https://pay.example.net/p?MERC_ID=77", ""},
        {"https://pay.example.net/p?USR_OPR_NO=9&MERC_ID=77", ""},
        {"hello", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // Taken anew on each pass: from the third row on it is the payment page of session 77,
        // which the refused texts must leave in place.
        const std::string before = web->webUrl();
        web->gotoScanView();
        settle();
        auto scan = top<ScanViewController>();
        ASSERT_TRUE(scan);
        // The web screen is cast to the delegate type first, because a base class part of an
        // object can have another address than the object itself.
        EXPECT_EQ(scan->scannerDelegate().get(), static_cast<ScannerDelegate*>(web.get()));
        showCode(c.code);
        SimulatedCamera::shared().removeCode();
        EXPECT_EQ(top<MyWebViewController>(), web);
        EXPECT_EQ(web->webUrl(), c.expected.empty() ? before : c.expected);
        // Nothing was loaded for this text, so there is no request to wait for.
        if (c.expected.empty()) continue;
        // Both conditions are needed: the request has its new address before the page is in, and
        // the text looked for below is there only after loading.
        ASSERT_TRUE(waitFor([&] { return web->webView()->request().URL == c.expected && !web->webView()->isLoading(); }));
        EXPECT_EQ(web->webView()->request().timeoutInterval, MyWebViewController::kPaymentPageTimeout);
        EXPECT_TRUE(driver.findByText("请核对订单信息后完成支付。")) << driver.outline();
    }
    portal.stop();
    // A scan that ends without a text also leaves the page as it was.
    web->scannerResultWithString(std::nullopt);
    EXPECT_EQ(web->webUrl(), page + "?orderSessionId=77");
}

TEST_F(ScanTest, ARefusedCameraShowsTheHintAndNoSession) {
    // The status has to be set before the screen is shown, as it decides whether a session is made
    // at all.
    AVCaptureDevice::setAuthorizationStatus(AVAuthorizationStatusDenied);
    auto scan = showScan();
    EXPECT_TRUE(driver.findByText(localized("friendly_hint")));
    EXPECT_TRUE(driver.findByText(localized("business_camera_auth")));
    ASSERT_TRUE(driver.answerAlert(localized("confirm")));
    // No session exists here, which is more than a stopped one; code that uses it must allow for
    // null.
    EXPECT_FALSE(scan->session());
    // The frame and the moving line stay.
    EXPECT_TRUE(scan->timer()->isValid());
}

TEST_F(ScanTest, TheLineSweepsBothWaysAndTheBackButtonStopsEverything) {
    auto scan = showScan();
    ASSERT_TRUE(scan->timer()->isValid());
    // The timer's steps, taken here one by one so that no real time counts.
    auto ticks = [&](int n) {
        for (int i = 0; i < n; ++i) scan->animation1();
    };
    // Wherever real time has moved it, the line comes back to the top.
    for (int i = 0; i < 300 && (scan->upOrdown() || scan->num() != 0); ++i) ticks(1);
    // One sweep down and up takes 280 steps, so the 300 allowed above are enough to reach the top
    // from any position. From there 139 steps stay one short of the turn.
    ticks(139);
    EXPECT_EQ(scan->num(), 139);
    EXPECT_FALSE(scan->upOrdown());
    ticks(1);
    // The 140th step turns the direction. The line moves 2 points a step from its top at 50, so it
    // stands at 50 + 140 * 2 = 330.
    EXPECT_EQ(scan->num(), 140);
    EXPECT_EQ(scan->line()->frame().minY(), 330);
    ASSERT_TRUE(scan->line()->image());  // the line's picture is found and drawn
    EXPECT_TRUE(scan->upOrdown());
    ticks(140);
    // The same number of steps leads back to 0 and to 50 points, and the direction turns again for
    // the next sweep.
    EXPECT_EQ(scan->num(), 0);
    EXPECT_EQ(scan->line()->frame().minY(), 50);
    EXPECT_FALSE(scan->upOrdown());
    ASSERT_TRUE(driver.tap(scan->backButton()));
    EXPECT_EQ(nav->viewControllers().size(), 1u);
    EXPECT_FALSE(scan->timer()->isValid());
    EXPECT_FALSE(scan->session()->isRunning());
}

TEST_F(ScanTest, TheBillHistoryButtonOpensTheMallPageWithTheTerminalId) {
    auto scan = showScan();
    ASSERT_TRUE(driver.tapText(localized("history_bill")));
    auto web = top<MyWebViewController>();
    ASSERT_TRUE(web);
    EXPECT_EQ(web->webTitle(), localized("history_bill"));
    // The mall page's address has no query of its own, so the id follows a "?".
    EXPECT_EQ(web->webUrl(), MerchantLinks::mallPage(5) + "?terminalId=" + terminalId());
}

}  // namespace
