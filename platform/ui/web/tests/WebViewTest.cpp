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

// A person reads the page: its headings and paragraphs one under the other,
// white space collapsed, scripts and styles left out; a new page replaces the text.
TEST(WebViewTest, ShowsThePagesTextInBlocks) {
    auto view = std::make_shared<WebView>(Rect(0, 64, 320, 504));
    view->loadHTMLStringBaseURL(
        "<html><head><title>T</title><style>p{}</style></head><body><h1>特别\n  声明</h1>"
        "<p>第一段 <b>加粗</b>文字</p><script>var x = 1;</script><ul><li>一</li><li>二</li></ul>尾</body></html>",
        "");
    ASSERT_TRUE(platform::testing::waitFor([&] { return !view->textLabels().empty(); }));
    std::vector<std::string> texts;
    for (auto& label : view->textLabels()) texts.push_back(label->text());
    EXPECT_EQ(texts, (std::vector<std::string>{"特别 声明", "第一段 加粗文字", "一", "二", "尾"}));
    const auto labels = view->textLabels();
    EXPECT_GT(labels[0]->font().pointSize(), labels[1]->font().pointSize());
    for (std::size_t i = 1; i < labels.size(); ++i) EXPECT_GE(labels[i]->frame().y(), labels[i - 1]->frame().maxY());
    EXPECT_EQ(labels[0]->superview().get(), view->scrollView().get());

    view->loadHTMLStringBaseURL("<p>另一页</p>", "");
    ASSERT_TRUE(platform::testing::waitFor([&] {
        return view->textLabels().size() == 1 && view->textLabels()[0]->text() == "另一页";
    }));
    EXPECT_EQ(labels[0]->superview(), nullptr);
}

TEST(WebDocumentTest, PlainTextKeepsItsLines) {
    auto doc = WebDocument::plainText("one\r\n\n  \ntwo");
    EXPECT_EQ(doc.blocks, (std::vector<WebBlock>{{0, "one"}, {0, "two"}}));
}

}  // namespace
