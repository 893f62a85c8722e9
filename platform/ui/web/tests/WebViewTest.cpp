#include <gtest/gtest.h>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Application.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/web/WebView.h"
#include "platform/testing/TestSupport.h"

using namespace platform;

namespace {

struct Delegate : WebViewDelegate {
    std::vector<std::string> events;
    WebView* seen = nullptr;
    bool webViewShouldStartLoadWithRequestNavigationType(WebView& v, const URLRequest& r, WebViewNavigationType t) override {
        seen = &v;
        events.push_back("should " + r.URL + " " + std::to_string(static_cast<int>(t)));
        return true;
    }
    void webViewDidStartLoad(WebView&) override { events.push_back("start"); }
    void webViewDidFinishLoad(WebView&) override { events.push_back("finish"); }
};

TEST(WebViewTest, TelephoneLinksReachTheApplicationsOpenURLInsteadOfLoading) {
    Application::sharedApplication().clearOpenedURLs();
    auto view = std::make_shared<WebView>(Rect(0, 0, 320, 504));
    auto delegate = std::make_shared<Delegate>();
    view->setDelegate(delegate);
    view->loadHTMLStringBaseURL("<a href='tel:10086'>10086</a>", "");
    ASSERT_TRUE(platform::testing::waitFor([&] { return delegate->events.size() == 3; }));
    EXPECT_EQ(delegate->seen, view.get());
    delegate->events.clear();

    ASSERT_TRUE(view->engine()->clickLinkWithText("10086"));
    RunLoop::main().runFor(std::chrono::milliseconds(50));
    EXPECT_EQ(Application::sharedApplication().openedURLs(), (std::vector<std::string>{"tel:10086"}));
    EXPECT_EQ(delegate->events, (std::vector<std::string>{"should tel:10086 0"}));
    EXPECT_EQ(view->stringByEvaluatingJavaScriptFromString("document.getElementsByTagName('a').length"), "1");
}

TEST(WebViewTest, InterfaceFilesMakeItByNameAndItsScrollViewFillsIt) {
    auto made = ClassRegistry::shared().makeView("WebView");
    ASSERT_TRUE(made);
    EXPECT_STREQ(made->className(), "WebView");
    auto view = std::static_pointer_cast<WebView>(made);
    view->setFrame(Rect(0, 64, 320, 504));
    auto scroll = view->scrollView();
    view->layoutIfNeeded();
    EXPECT_EQ(scroll->frame(), Rect(0, 0, 320, 504));
}

}  // namespace
