#include <gtest/gtest.h>

#include "shell/MyWebViewController.h"
#include "shell/tests/ShellScreenTest.h"
#include "platform/crypto/Base64.h"
#include "platform/device/photos/ALAssetsLibrary.h"
#include "platform/foundation/Value.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Image.h"
#include "platform/foundation/Settings.h"
#include "platform/testing/TestSupport.h"
#include "sandbox/SandboxCertificates.h"
#include "sandbox/generic/GenericHttpStandIn.h"

using namespace platform;
using platform::testing::waitFor;

namespace {

class WebContainerTest : public shelltest::ShellScreenTest {
protected:
    void SetUp() override {
        ShellScreenTest::SetUp();
        Settings::shared().set("net.extra_ca_file", sandbox::SandboxCertificates::shared().caFile().string());
        server.start();
    }
    void TearDown() override {
        server.stop();
        ShellScreenTest::TearDown();
        // The overrides are cleared last, once the server has stopped and the screen harness is
        // down.
        Settings::shared().clearOverrides();
    }
    // Title and address are set before the screen is shown, so the first load already has its
    // address.
    std::shared_ptr<MyWebViewController> open(const std::string& url) {
        auto screen = std::make_shared<MyWebViewController>();
        screen->setWebTitle("页面");
        screen->setWebUrl(url);
        show(screen);
        return screen;
    }
    sandbox::GenericHttpStandIn server;
};

// A page that cannot be reached says so instead of a blank screen; one that
// loads shows no such word, and a reload that works takes the word away.
TEST_F(WebContainerTest, APageThatCannotBeReachedSaysSo) {
    auto screen = open(server.url("/status/200?body=hello"));
    ASSERT_TRUE(waitFor([&] { return !screen->webView()->isLoading(); }));
    EXPECT_TRUE(screen->failureLabel()->isHidden());

    // The address is taken while the server still runs; after the stop nothing answers there,
    // which makes the load fail.
    const std::string gone = server.url("/status/200");
    server.stop();
    screen->setWebUrl(gone);
    ASSERT_TRUE(waitFor([&] { return !screen->failureLabel()->isHidden(); }));
    EXPECT_EQ(screen->failureLabel()->text(), "页面加载失败，请检查网络后重试");

    server.start();
    // The address is asked for again after the restart, so the test does not rely on the server
    // coming back at the old one.
    screen->setWebUrl(server.url("/status/200?body=again"));
    ASSERT_TRUE(waitFor([&] { return !screen->webView()->isLoading(); }));
    EXPECT_TRUE(screen->failureLabel()->isHidden());
}

// Back walks the page's history and leaves only from its first page; close leaves from any page.
TEST_F(WebContainerTest, BackGoesBackInThePageAndCloseLeaves) {
    // Reply::text is relabelled as HTML so that the body is shown as a page with a link to tap and
    // not as plain text.
    const auto page = [](std::string body) {
        auto r = sandbox::Reply::text(200, std::move(body));
        r.contentType = "text/html; charset=utf-8";
        return r;
    };
    server.reply("GET", "/a.html", page("<a href='/b.html'>去乙页</a>"));
    server.reply("GET", "/b.html", page("<p>乙页</p>"));
    // The first pass leaves with the back button, the second with the close button; both begin
    // from the second page of the history.
    for (const bool close : {false, true}) {
        auto below = std::make_shared<PelixBaseViewController>();
        show(below);
        auto screen = std::make_shared<MyWebViewController>();
        screen->setWebUrl(server.url("/a.html"));
        push(screen);
        ASSERT_FALSE(screen->closeButton()->isHidden());
        ASSERT_TRUE(waitFor([&] { return driver.findByText("去乙页") != nullptr; }));
        ASSERT_TRUE(driver.tap(driver.findByText("去乙页")));
        ASSERT_TRUE(waitFor([&] { return driver.findByText("乙页") != nullptr; }));
        if (close) {
            screen->closeButton()->sendActionsForControlEvents(ControlEventTouchUpInside);
            // One touch on close is enough although the history holds two pages; the steps for
            // back are then skipped.
            ASSERT_TRUE(waitFor([&] { return nav->topViewController() == below; }));
            continue;
        }
        screen->backButton()->sendActionsForControlEvents(ControlEventTouchUpInside);
        ASSERT_TRUE(waitFor([&] { return driver.findByText("去乙页") != nullptr; }));
        // The first back returned to the first page inside the same screen, so the screen must
        // still be on top. Only the second back uncovers the one below.
        EXPECT_EQ(nav->topViewController(), screen);
        screen->backButton()->sendActionsForControlEvents(ControlEventTouchUpInside);
        ASSERT_TRUE(waitFor([&] { return nav->topViewController() == below; }));
    }
}

// With the touch bridge's tag a long press on a picture of the page saves it in the album; without it nothing is saved.
TEST_F(WebContainerTest, TheTouchBridgeSavesAPictureOnALongPress) {
    ALAssetsLibrary::setAuthorizationStatus(ALAuthorizationStatusAuthorized);
    const auto png = Image::imageWithColor(Color::rgb(10, 120, 200), {60, 40})->pngData();
    const std::string page = "<p>海报</p><img alt='活动海报' src='data:image/png;base64," + Base64::encode(png) + "'>";
    for (const bool bridge : {false, true}) {
        // The album outlives a pass, so the checks compare with the count at its start and not
        // with a fixed number.
        const std::size_t before = ALAssetsLibrary().savedPhotos().size();
        auto screen = std::make_shared<MyWebViewController>();
        screen->setWebTitle("活动");
        // The tag is the one difference between the passes, and it is set before the screen is
        // shown.
        if (bridge) screen->setNameStr(MyWebViewController::kTouchBridgeTag);
        show(screen);
        screen->webView()->loadHTMLStringBaseURL(page, "https://portal.example/");
        Driver driver;
        std::shared_ptr<View> poster;
        // The picture was made 60 by 40, so a width of 60 shows that it has been decoded and laid
        // out. A press before that could miss it.
        ASSERT_TRUE(waitFor([&] { return (poster = driver.findByAccessibilityLabel("活动海报")) && poster->frame().width() == 60; }));
        ASSERT_TRUE(driver.longPress(poster));
        if (bridge) {
            ASSERT_TRUE(waitFor([&] { return ALAssetsLibrary().savedPhotos().size() == before + 1; }));
            EXPECT_TRUE(waitForToast(MyWebViewController::kPictureSaved));
            // Without the album's permission the person is told why nothing was kept.
            ALAssetsLibrary::setAuthorizationStatus(ALAuthorizationStatusDenied);
            // The same picture is pressed again with access denied: the toast must give the reason
            // and the count must stay at before + 1, the one saved above.
            ASSERT_TRUE(driver.longPress(poster));
            EXPECT_TRUE(waitForToast(MyWebViewController::kPictureNotSavedNoAccess));
            ALAssetsLibrary::setAuthorizationStatus(ALAuthorizationStatusAuthorized);
            EXPECT_EQ(ALAssetsLibrary().savedPhotos().size(), before + 1);
        } else {
            // Nothing is expected to happen here, so there is no result to wait for; settling
            // gives an unwanted save the time to appear before the count.
            settle();
            EXPECT_EQ(ALAssetsLibrary().savedPhotos().size(), before);
        }
    }
}

}  // namespace
