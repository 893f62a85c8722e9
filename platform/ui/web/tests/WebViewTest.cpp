#include <gtest/gtest.h>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Application.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Image.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/web/WebDocument.h"
#include "platform/ui/web/WebView.h"
#include "platform/ui/web/layout/PageLayout.h"
#include "platform/ui/web/URLCache.h"
#include "platform/testing/TestSupport.h"
#include "platform/ui/testing/UiTest.h"
#include "sandbox/StandInServer.h"

using namespace platform;

namespace {

struct Delegate : WebViewDelegate {
    std::vector<std::string> events;
    std::string body;  // of the last request asked about
    WebView* seen = nullptr;
    bool webViewShouldStartLoadWithRequestNavigationType(WebView& v, const URLRequest& r, WebViewNavigationType t) override {
        seen = &v;
        body = toString(r.HTTPBody);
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

std::vector<std::string> itemTexts(const WebView& view, const char* kind = nullptr) {
    std::vector<std::string> out;
    for (auto& v : view.pageItemViews())
        if (!kind || std::string(v->className()) == kind) out.push_back(v->outlineText());
    return out;
}

// The item that reads as the text, or (a field) is labelled so.
std::shared_ptr<View> itemNamed(const WebView& view, const std::string& text) {
    for (auto& v : view.pageItemViews())
        if (v->outlineText() == text) return v;
    for (auto& v : view.pageItemViews())
        if (v->accessibilityLabel() == text) return v;
    return nullptr;
}

std::vector<std::string> fieldLabels(const WebView& view) {
    std::vector<std::string> out;
    for (auto& v : view.pageItemViews())
        if (std::string(v->className()) == "WebField") out.push_back(v->accessibilityLabel());
    return out;
}

// A tap on a field at rest starts its editing: its native control comes over it.
std::shared_ptr<View> editField(WebView& view, const std::string& selector) {
    view.layoutIfNeeded();
    auto nodes = view.engine()->dom()->querySelectorAll(selector);
    if (nodes.empty()) return nullptr;
    const long node = nodes.front()->id();
    auto frame = view.engine()->layout().frameOf(node);
    if (!frame || view.fieldForNode(node) || view.textAreaForNode(node)) return nullptr;  // at rest, none
    view.tapPagePoint(frame->center());
    std::shared_ptr<View> control;
    platform::testing::waitFor([&] {
        control = view.fieldForNode(node);
        if (!control) control = view.textAreaForNode(node);
        return control != nullptr;
    });
    return control;
}

// A person reads the page: its blocks in order, white space collapsed,
// scripts, styles and what is hidden left out; a new page replaces them.
TEST(WebViewTest, ShowsThePagesBlocksInReadingOrder) {
    auto view = std::make_shared<WebView>(Rect(0, 64, 320, 504));
    view->loadHTMLStringBaseURL(
        "<html><head><title>T</title><style>.gone{display:none}</style></head><body><h1>特别\n  声明</h1>"
        "<p>第一段 <b>加粗</b>文字</p><script>var x = 1;</script><p class='gone'>看不见</p>"
        "<div style='display:none'><p>也看不见</p></div><ul><li>一</li><li>二</li></ul>尾</body></html>",
        "");
    ASSERT_TRUE(platform::testing::waitFor([&] { view->layoutIfNeeded(); return !view->pageItemViews().empty(); }));
    EXPECT_EQ(itemTexts(*view), (std::vector<std::string>{"特别 声明", "第一段 加粗文字", "一", "二", "尾"}));
    auto heading = itemNamed(*view, "特别 声明"), first = itemNamed(*view, "第一段 加粗文字");
    ASSERT_TRUE(heading && first);
    EXPECT_GE(first->frame().y(), heading->frame().maxY());
    EXPECT_GT(heading->frame().height(), first->frame().height());  // the heading's letters are larger
    EXPECT_EQ(heading->superview().get(), view->scrollView().get());

    view->loadHTMLStringBaseURL("<p>另一页</p>", "");
    ASSERT_TRUE(platform::testing::waitFor([&] { view->layoutIfNeeded(); return itemTexts(*view) == std::vector<std::string>{"另一页"}; }));
    EXPECT_EQ(heading->superview(), nullptr);
}

// Two links side by side in one line are two things to tap; a tap on one asks the delegate about its address.
TEST(WebViewTest, EachLinkOfALineIsTappedOnItsOwn) {
    auto view = std::make_shared<WebView>(Rect(0, 0, 320, 504));
    auto delegate = std::make_shared<Delegate>();
    view->setDelegate(delegate);
    view->loadHTMLStringBaseURL("<p>下载<a href='cyberaction://client'>客户端</a><a href='/card?x=1'>银行卡</a></p>",
                                "https://wallet.example/top-up");
    ASSERT_TRUE(platform::testing::waitFor([&] { view->layoutIfNeeded(); return itemTexts(*view, "WebLink").size() == 2; }));
    EXPECT_EQ(itemTexts(*view, "WebLink"), (std::vector<std::string>{"客户端", "银行卡"}));
    EXPECT_EQ(itemTexts(*view, "WebText"), (std::vector<std::string>{"下载客户端银行卡"}));
    auto card = itemNamed(*view, "银行卡"), client = itemNamed(*view, "客户端");
    EXPECT_GE(card->frame().x(), client->frame().maxX() - 1);
    delegate->events.clear();
    view->tapPagePoint(card->frame().center());
    ASSERT_TRUE(platform::testing::waitFor([&] { return delegate->events.size() >= 2; }));
    EXPECT_EQ(delegate->events, (std::vector<std::string>{"should https://wallet.example/card?x=1 0", "start"}));
}

// What a script changes, from the page or from the application, shows at the next frame.
TEST(WebViewTest, WhatScriptsChangeShows) {
    auto view = std::make_shared<WebView>(Rect(0, 0, 320, 504));
    view->loadHTMLStringBaseURL(
        "<p id=s>等待</p><div id=list></div><script>"
        "function daved_refreshUI(r) { document.getElementById('s').textContent = r.state; }"
        "var p = document.createElement('p'); p.textContent = '脚本加的'; document.getElementById('list').appendChild(p);"
        "</script>",
        "");
    ASSERT_TRUE(platform::testing::waitFor([&] { view->layoutIfNeeded(); return !view->pageItemViews().empty(); }));
    EXPECT_EQ(itemTexts(*view), (std::vector<std::string>{"等待", "脚本加的"}));
    view->stringByEvaluatingJavaScriptFromString("daved_refreshUI({state: '已完成'}); document.getElementById('list').innerHTML = '<p>一</p><p style=\"display:none\">二</p>'");
    view->layoutIfNeeded();
    EXPECT_EQ(itemTexts(*view), (std::vector<std::string>{"已完成", "一"}));
    // Words changed where they stand: a longer text takes more lines and
    // pushes what follows down; markup after them is read as markup.
    const double below = itemNamed(*view, "一")->frame().y();
    view->stringByEvaluatingJavaScriptFromString(
        "document.getElementById('s').firstChild.data = '" + std::string(60, 'x') + " " + std::string(60, 'y') + "'");
    view->layoutIfNeeded();
    EXPECT_GT(itemNamed(*view, "一")->frame().y(), below + 10);
    view->stringByEvaluatingJavaScriptFromString("document.getElementById('s').innerHTML = '12:00:01'");
    view->layoutIfNeeded();
    EXPECT_EQ(itemTexts(*view), (std::vector<std::string>{"12:00:01", "一"}));
    EXPECT_EQ(itemNamed(*view, "一")->frame().y(), below);
    view->stringByEvaluatingJavaScriptFromString("var s = document.getElementById('s'); s.textContent = '甲'; s.innerHTML = '<i>乙</i>丙'");
    view->layoutIfNeeded();
    EXPECT_EQ(itemTexts(*view), (std::vector<std::string>{"乙丙", "一"}));
}

// Pixels that differ between two pictures of the same size (all of them when the sizes differ).
int pixelsApart(const Image& a, const Image& b) {
    if (a.pixelWidth() != b.pixelWidth() || a.size().height != b.size().height) return a.pixelWidth() * int(a.size().height);
    int apart = 0;
    for (int y = 0; y < int(a.size().height); ++y)
        for (int x = 0; x < a.pixelWidth(); ++x) {
            const Color p = a.colorAtPixel(x, y), q = b.colorAtPixel(x, y);
            if (std::abs(p.red - q.red) + std::abs(p.green - q.green) + std::abs(p.blue - q.blue) > 0.02) ++apart;
        }
    return apart;
}

// Each kind of script change (attributes, classes, style, children, markup)
// is followed in the page as it was laid out, without reading the page
// again, and draws what the changed page draws when read afresh.
TEST(WebViewTest, EveryKindOfScriptChangeDrawsAsThePageReadAfresh) {
    const std::string sheet =
        "<style>body{margin:0;font-size:14px} td{padding:3px;border-bottom:1px solid #ccc} .hot{background:#ffd0d0;color:#c00}"
        "#rows .hot td{font-weight:bold} .wide td{padding:12px} .dark #box{background:#333;color:#fff} li{padding:2px}</style>";
    struct Case {
        const char* what;
        const char* script;
    };
    const std::vector<Case> cases = {
        {"a class set", "document.getElementById('r2').className = 'hot'"},
        {"a class added", "document.getElementById('r3').classList.add('hot')"},
        {"an attribute removed", "document.getElementById('r1').removeAttribute('class')"},
        {"a style set", "document.getElementById('box').style.border = '4px solid #00f'"},
        {"a class on the table changes its cells", "document.getElementById('table').className = 'wide'"},
        {"a row appended", "var r = document.createElement('tr'); r.className = 'hot'; r.innerHTML = '<td>新增</td><td>9.90元</td>';"
                           "document.getElementById('rows').appendChild(r)"},
        {"a row put first", "var r = document.createElement('tr'); r.innerHTML = '<td>首行</td><td>0.10元</td>';"
                            "var t = document.getElementById('rows'); t.insertBefore(r, t.firstChild)"},
        {"a row removed", "var r = document.getElementById('r2'); r.parentNode.removeChild(r)"},
        {"markup set", "document.getElementById('box').innerHTML = '<b class=hot>加粗</b> 与 <i>斜体</i><br>下一行'"},
        {"a class on the body", "document.body.className = 'dark'"},
        {"an item added where they stripe by place", "var li = document.createElement('li'); li.textContent = '零';"
                                                     "var l = document.getElementById('list'); l.insertBefore(li, l.firstChild)"},
        {"an item moved to the front", "var l = document.getElementById('list'); l.insertBefore(l.lastElementChild, l.firstChild)"},
        {"a box moved into a cell", "document.querySelector('#r1 td').appendChild(document.getElementById('box'))"},
    };
    // With a sheet that matches by place among siblings, they are styled anew too.
    for (bool byPlace : {false, true}) {
        SCOPED_TRACE(byPlace ? "a sheet matching by place" : "a sheet of classes");
        auto view = std::make_shared<WebView>(Rect(0, 0, 320, 504));
        view->loadHTMLStringBaseURL(
            "<html><head>" + sheet + (byPlace ? "<style>.striped li:nth-child(odd){background:#dde}</style>" : "") + "</head><body><table id=table><tbody id=rows><tr id=r1 class=hot><td>一月</td><td>1.20元</td></tr>"
            "<tr id=r2><td>二月</td><td>2.20元</td></tr><tr id=r3><td>三月</td><td>3.20元</td></tr></tbody></table>"
            "<div id=box>盒子</div><ul id=list class=striped><li>甲</li><li>乙</li><li>丙</li></ul></body></html>",
            "https://portal.example/");
        ASSERT_TRUE(platform::testing::waitFor([&] { view->layoutIfNeeded(); return itemNamed(*view, "盒子") != nullptr; }));
        const auto read = view->engine()->layout(0, 0).pagesRead();
        auto before = view->snapshotImage(1);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            view->stringByEvaluatingJavaScriptFromString(c.script);
            view->layoutIfNeeded();
            auto shot = view->snapshotImage(1);
            EXPECT_GT(pixelsApart(*before, *shot), 20);
            const std::string html = view->stringByEvaluatingJavaScriptFromString("document.documentElement.outerHTML");
            auto fresh = std::make_shared<WebView>(Rect(0, 0, 320, 504));
            fresh->loadHTMLStringBaseURL(html, "https://portal.example/");
            ASSERT_TRUE(platform::testing::waitFor([&] { fresh->layoutIfNeeded(); return !fresh->isLoading() && !fresh->pageItemViews().empty(); }));
            EXPECT_EQ(pixelsApart(*shot, *fresh->snapshotImage(1)), 0);
            EXPECT_EQ(itemTexts(*view), itemTexts(*fresh));
            EXPECT_EQ(view->engine()->layout(0, 0).pagesRead(), read);
            before = shot;
        }
    }
}

// A field being edited gets a native control with its placeholder and kind;
// what is typed is the field's value when the form is sent.
TEST(WebViewTest, FormFieldsAreNativeControlsWhileEdited) {
    auto view = std::make_shared<WebView>(Rect(0, 0, 320, 504));
    auto delegate = std::make_shared<Delegate>();
    view->setDelegate(delegate);
    view->loadHTMLStringBaseURL(
        "<form action='/top-up' method=post><input name=phone type=tel placeholder='手机号'>"
        "<input name=pw type=password placeholder='密码'><label><input type=checkbox name=agree value=1>同意</label>"
        "<input type=submit value='充值'></form>",
        "https://wallet.example/");
    ASSERT_TRUE(platform::testing::waitFor([&] { view->layoutIfNeeded(); return itemTexts(*view, "WebButton").size() == 1; }));
    // At rest the fields are the page's, each labelled by its placeholder and reading as its value.
    EXPECT_EQ(fieldLabels(*view), (std::vector<std::string>{"手机号", "密码", ""}));
    EXPECT_EQ(itemTexts(*view, "WebField"), (std::vector<std::string>{"", "", ""}));
    auto phone = std::dynamic_pointer_cast<TextField>(editField(*view, "[name=phone]"));
    ASSERT_TRUE(phone);
    EXPECT_EQ(phone->placeholder(), "手机号");
    EXPECT_EQ(phone->keyboardType(), KeyboardType::PhonePad);
    EXPECT_EQ(phone->superview().get(), view->scrollView().get());
    phone->setText("13800000000");
    phone->sendActionsForControlEvents(ControlEventEditingChanged);
    // A tap on the next field ends the first one's editing: its control goes, the page shows what was typed.
    auto pw = std::dynamic_pointer_cast<TextField>(editField(*view, "[name=pw]"));
    ASSERT_TRUE(pw);
    EXPECT_TRUE(pw->isSecureTextEntry());
    pw->setText("123456");
    pw->sendActionsForControlEvents(ControlEventEditingChanged);
    pw->sendActionsForControlEvents(ControlEventEditingDidEnd);
    ASSERT_TRUE(platform::testing::waitFor([&] { return !phone->superview() && !pw->superview(); }));
    view->layoutIfNeeded();
    EXPECT_EQ(itemTexts(*view, "WebField"), (std::vector<std::string>{"13800000000", "••••••", ""}));
    auto agree = std::find_if(view->pageItemViews().begin(), view->pageItemViews().end(),
                              [](auto& v) { return std::string(v->className()) == "WebField" && v->accessibilityLabel().empty(); });
    ASSERT_NE(agree, view->pageItemViews().end());
    view->tapPagePoint((*agree)->frame().center());
    EXPECT_EQ(view->stringByEvaluatingJavaScriptFromString("document.querySelector('[name=agree]').checked"), "true");
    delegate->events.clear();
    auto submit = std::find_if(view->pageItemViews().begin(), view->pageItemViews().end(),
                               [](auto& v) { return v->outlineText() == "充值"; });
    view->tapPagePoint((*submit)->frame().center());
    ASSERT_TRUE(platform::testing::waitFor([&] { return !delegate->events.empty(); }));
    EXPECT_EQ(delegate->events.front(), "should https://wallet.example/top-up 1");
    EXPECT_EQ(delegate->body, "phone=13800000000&pw=123456&agree=1");
}

// A page making its fields as wide as itself does not make them taller, as it would a picture.
TEST(WebViewTest, AFieldAsWideAsThePageKeepsItsHeight) {
    auto view = std::make_shared<WebView>(Rect(0, 0, 320, 504));
    view->loadHTMLStringBaseURL("<style>body{margin:0} input{width:100%}</style><form><input name=amount placeholder='金额'>"
                                "<input type=submit value='确认充值'><input type=checkbox name=agree></form>",
                                "");
    ASSERT_TRUE(platform::testing::waitFor([&] { view->layoutIfNeeded(); return itemTexts(*view, "WebButton").size() == 1; }));
    for (auto& item : view->pageItemViews()) {
        if (std::string(item->className()) == "WebButton" || item->accessibilityLabel() == "金额") {
            EXPECT_EQ(item->frame().width(), 320);
            EXPECT_EQ(item->frame().height(), 32);
        } else if (std::string(item->className()) == "WebField") {
            EXPECT_EQ(item->frame().height(), 18);
        }
    }
    auto amount = editField(*view, "[name=amount]");
    ASSERT_TRUE(amount);
    EXPECT_EQ(amount->frame().width(), 318);
    EXPECT_EQ(amount->frame().height(), 30);
}

// A form's controls wear the page's style: a submit button the page paints
// blue with white words is blue through and through, not a grey button in a
// blue frame; a field the page does not style keeps the phone's look.
TEST(WebViewTest, FormControlsWearThePagesStyle) {
    auto view = std::make_shared<WebView>(Rect(0, 0, 320, 504));
    view->loadHTMLStringBaseURL(
        "<style>body{margin:0} .pay{background:#005eb8;color:#fff;border:0;border-radius:4px;padding:8px 30px;font-size:18px}"
        "input[name=amount]{background:#fff8e0;border:2px solid #e4393c;color:#e4393c;font-family:serif}</style><form>"
        "<input type=submit class=pay value='立即支付'><br><input type=submit value='提交'><br>"
        "<input name=amount placeholder='金额'></form>",
        "");
    std::vector<std::shared_ptr<View>> buttons;
    ASSERT_TRUE(platform::testing::waitFor([&] {
        view->layoutIfNeeded();
        buttons.clear();
        for (auto& v : view->pageItemViews())
            if (std::string(v->className()) == "WebButton") buttons.push_back(v);
        return buttons.size() == 2;
    }));
    auto shot = view->snapshotImage(1);
    const Rect pay = buttons[0]->frame(), plain = buttons[1]->frame();
    // The page's padding and letters make the button: wider and taller than the plain one.
    EXPECT_GT(pay.height(), plain.height());
    int blue = 0, white = 0, grey = 0;
    for (int x = int(pay.minX()) + 3; x < int(pay.maxX()) - 3; ++x)
        for (int y = int(pay.minY()) + 3; y < int(pay.maxY()) - 3; ++y) {
            const Color c = shot->colorAtPixel(x, y);
            if (std::abs(c.red - 0) < 0.05 && std::abs(c.green - 0x5e / 255.0) < 0.05 && std::abs(c.blue - 0xb8 / 255.0) < 0.05) ++blue;
            else if (c.red > 0.95 && c.green > 0.95 && c.blue > 0.95) ++white;
            else if (std::abs(c.red - 0.93) < 0.02 && std::abs(c.green - 0.93) < 0.02 && std::abs(c.blue - 0.93) < 0.02) ++grey;
        }
    EXPECT_EQ(grey, 0);
    EXPECT_GT(blue, white);
    EXPECT_GT(white, 20);  // its words
    const Color plainInside = shot->colorAtPixel(int(plain.minX()) + 4, int(plain.minY()) + 4);
    EXPECT_NEAR(plainInside.red, 0.93, 0.02);
    // A text field at rest is the page's box with its placeholder in the
    // page's colour, paler; being edited, its control lets the box show
    // through and takes the page's letters.
    auto field = itemNamed(*view, "金额");
    ASSERT_TRUE(field);
    const Rect box = field->frame();
    EXPECT_NEAR(shot->colorAtPixel(int(box.maxX()) - 6, int(box.midY())).blue, 0xe0 / 255.0, 0.03);
    int words = 0;
    for (int x = int(box.minX()) + 4; x < int(box.minX()) + 60; ++x)
        for (int y = int(box.minY()) + 4; y < int(box.maxY()) - 4; ++y) {
            const Color c = shot->colorAtPixel(x, y);
            if (c.red - c.blue > 0.15 && c.green < 0.85) ++words;
        }
    EXPECT_GT(words, 10);
    auto amount = std::dynamic_pointer_cast<TextField>(editField(*view, "[name=amount]"));
    ASSERT_TRUE(amount);
    view->layoutIfNeeded();
    auto editing = view->snapshotImage(1);
    EXPECT_NEAR(editing->colorAtPixel(int(amount->frame().maxX()) - 6, int(amount->frame().midY())).blue, 0xe0 / 255.0, 0.03);
    EXPECT_NEAR(amount->textColor().red, 0xe4 / 255.0, 0.01);
    EXPECT_NE(amount->font().pangoDescription().find("Serif"), std::string::npos) << amount->font().pangoDescription();
}

// A field's words stay where the page drew them when its editing starts
// and its control comes over it, whatever border and padding the page gives.
TEST(WebViewTest, AFieldsWordsStayWhereTheyAreWhenItsEditingStarts) {
    for (const char* field : {"<input name=q value='12345'>", "<textarea name=q>12345</textarea>"})
    for (const char* style : {"", "input,textarea{border:3px solid #888;padding:4px 14px}"}) {
        SCOPED_TRACE(std::string(field) + style);
        auto view = std::make_shared<WebView>(Rect(0, 0, 320, 504));
        view->loadHTMLStringBaseURL(std::string("<style>body{margin:0}") + style + "</style>" + field, "");
        ASSERT_TRUE(platform::testing::waitFor([&] { view->layoutIfNeeded(); return !itemTexts(*view, "WebField").empty(); }));
        const Rect box = *view->engine()->layout().frameOf(view->engine()->dom()->querySelectorAll("[name=q]").front()->id());
        auto firstInk = [&](const Image& shot) {
            for (int x = int(box.minX()) + 4; x < int(box.maxX()); ++x)
                for (int y = int(box.minY()) + 5; y < int(box.maxY()) - 5; ++y)
                    if (shot.colorAtPixel(x, y).red < 0.5) return x;
            return -1;
        };
        const int atRest = firstInk(*view->snapshotImage(1));
        ASSERT_TRUE(editField(*view, "[name=q]"));
        view->layoutIfNeeded();
        const int editing = firstInk(*view->snapshotImage(1));
        EXPECT_GT(atRest, int(box.minX()) + 4);
        EXPECT_NEAR(editing, atRest, 1);
    }
}

// A new page of the same form (a sign-in page again after a wrong password)
// has empty controls of its own: what was typed before does not go with it.
TEST(WebViewTest, ANewPageBringsFieldsOfItsOwn) {
    auto view = std::make_shared<WebView>(Rect(0, 0, 320, 504));
    const std::string page = "<form method=post action='/sign-in'><input name=pw type=password placeholder='密码'></form>";
    auto fieldOfPage = [&] { return std::dynamic_pointer_cast<TextField>(editField(*view, "[name=pw]")); };
    view->loadHTMLStringBaseURL(page, "https://portal.example/");
    ASSERT_TRUE(platform::testing::waitFor([&] { view->layoutIfNeeded(); return itemNamed(*view, "密码") != nullptr; }));
    auto first = fieldOfPage();
    ASSERT_TRUE(first);
    const auto firstPage = view->engine()->dom();
    first->setText("654321");
    first->sendActionsForControlEvents(ControlEventEditingChanged);
    view->loadHTMLStringBaseURL(page, "https://portal.example/");
    ASSERT_TRUE(platform::testing::waitFor([&] { view->layoutIfNeeded(); return view->engine()->dom() != firstPage && itemNamed(*view, "密码"); }));
    auto second = fieldOfPage();
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->text(), "");
    EXPECT_FALSE(first->superview());
    // The old control ending its editing as it goes writes into no page, nor ends the new one's.
    first->sendActionsForControlEvents(ControlEventEditingDidEnd);
    RunLoop::main().runFor(std::chrono::milliseconds(20));
    EXPECT_EQ(view->stringByEvaluatingJavaScriptFromString("document.querySelector('[name=pw]').value"), "");
    EXPECT_TRUE(second->superview());
}

// Pictures load through the platform's client and show at their size once they arrive; styles give colours and boxes.
TEST(WebViewTest, PicturesArriveAndShow) {
    sandbox::StandInServer::Options options;
    options.scheme = sandbox::StandInServer::Scheme::Http;
    sandbox::StandInServer server(options);
    server.start();
    URLCache::sharedURLCache().removeAllCachedResponses();
    auto png = Image::imageWithColor(Color::rgb(200, 30, 30), {40, 20})->pngData();
    sandbox::Reply picture;
    picture.body = std::string(png.begin(), png.end());
    picture.contentType = "image/png";
    server.reply("GET", "/logo.png", picture);
    auto page = sandbox::Reply::text(200, "<html><head><style>.box{background-color:#123456;height:30px}</style></head>"
                                          "<body><div class=box></div><img src='logo.png' alt='标志'><p>文</p></body></html>");
    page.contentType = "text/html; charset=utf-8";
    server.reply("GET", "/page.html", page);
    auto view = std::make_shared<WebView>(Rect(0, 0, 320, 504));
    view->loadRequest(URLRequest::requestWithURL(server.url("/page.html")));
    auto pictureItem = [&]() -> std::shared_ptr<View> {
        for (auto& v : view->pageItemViews())
            if (std::string(v->className()) == "WebImage") return v;
        return nullptr;
    };
    ASSERT_TRUE(platform::testing::waitFor([&] {
        view->layoutIfNeeded();
        auto item = pictureItem();
        return item && item->frame().width() == 40;
    }));
    EXPECT_EQ(pictureItem()->frame().height(), 20);
    EXPECT_EQ(pictureItem()->accessibilityLabel(), "标志");
    EXPECT_EQ(server.requestCount("/logo.png"), 1u);
    auto shot = view->snapshotImage(1);
    const Color box = shot->colorAtPixel(20, 20);
    const Color logo = shot->colorAtPixel(int(pictureItem()->frame().midX()), int(pictureItem()->frame().midY()));
    EXPECT_NEAR(box.blue, 0x56 / 255.0, 0.02);
    EXPECT_NEAR(logo.red, 200 / 255.0, 0.02);
    server.stop();
}

// A followed link opens its page at the top; going back shows the page where it was left.
TEST(WebViewTest, ANewPageOpensAtItsTopAndBackRestoresWhereThePageWasLeft) {
    sandbox::StandInServer::Options options;
    options.scheme = sandbox::StandInServer::Scheme::Http;
    sandbox::StandInServer server(options);
    server.start();
    URLCache::sharedURLCache().removeAllCachedResponses();
    const auto page = [](std::string body) {
        auto r = sandbox::Reply::text(200, std::move(body));
        r.contentType = "text/html; charset=utf-8";
        return r;
    };
    server.reply("GET", "/long.html", page("<div style='height:1500px'>长</div><a href='/next.html'>下一页</a><div style='height:600px'></div>"));
    server.reply("GET", "/next.html", page("<h1>下一页的标题</h1><div style='height:2000px'></div>"));
    auto view = std::make_shared<WebView>(Rect(0, 0, 320, 504));
    auto delegate = std::make_shared<Delegate>();
    view->setDelegate(delegate);
    view->loadRequest(URLRequest::requestWithURL(server.url("/long.html")));
    ASSERT_TRUE(platform::testing::waitFor([&] { view->layoutIfNeeded(); return itemNamed(*view, "下一页") != nullptr; }));
    view->scrollView()->setContentOffset({0, 1400});
    view->layoutIfNeeded();
    auto link = itemNamed(*view, "下一页");
    ASSERT_TRUE(link);
    view->tapPagePoint(link->frame().center());
    ASSERT_TRUE(platform::testing::waitFor([&] { view->layoutIfNeeded(); return itemNamed(*view, "下一页的标题") != nullptr; }));
    EXPECT_EQ(view->scrollView()->contentOffset().y, 0);
    ASSERT_TRUE(view->canGoBack());
    view->goBack();
    ASSERT_TRUE(platform::testing::waitFor([&] { view->layoutIfNeeded(); return itemNamed(*view, "长") != nullptr; }));
    EXPECT_EQ(view->scrollView()->contentOffset().y, 1400);
    view->goForward();
    ASSERT_TRUE(platform::testing::waitFor([&] { view->layoutIfNeeded(); return itemNamed(*view, "下一页的标题") != nullptr; }));
    EXPECT_EQ(view->scrollView()->contentOffset().y, 0);
    server.stop();
}

// A list offers its options in a sheet; the one picked is the field's value, and the page hears of the change.
TEST(WebViewTest, AListOffersItsOptionsInASheet) {
    auto view = std::make_shared<WebView>(Rect(0, 0, 320, 504));
    view->loadHTMLStringBaseURL(
        "<select id=s name=city style='width:300px'><option value=a>甲地</option><option value=b>乙地</option></select>"
        "<script>var changed = 0; document.getElementById('s').addEventListener('change', function () { changed++; });</script>",
        "");
    ASSERT_TRUE(platform::testing::waitFor([&] { view->layoutIfNeeded(); return itemTexts(*view, "WebField").size() == 1; }));
    EXPECT_EQ(itemTexts(*view, "WebField"), (std::vector<std::string>{"甲地"}));
    auto field = std::find_if(view->pageItemViews().begin(), view->pageItemViews().end(),
                              [](auto& v) { return std::string(v->className()) == "WebField"; });
    // Its choice at its start and its arrow at its right end, with nothing between, as a phone draws a list.
    const Rect box = (*field)->frame();
    auto shot = view->snapshotImage(1);
    auto ink = [&](double from, double to) {
        int n = 0;
        for (int x = int(from); x < int(to); ++x)
            for (int y = int(box.minY()) + 4; y < int(box.maxY()) - 4; ++y)
                if (shot->colorAtPixel(x, y).red < 0.5) ++n;
        return n;
    };
    EXPECT_GT(ink(box.minX() + 2, box.minX() + 50), 20);
    EXPECT_EQ(ink(box.minX() + 60, box.maxX() - 30), 0);
    EXPECT_GT(ink(box.maxX() - 30, box.maxX() - 2), 5);
    view->tapPagePoint((*field)->frame().center());
    ASSERT_EQ(ActionSheet::visibleSheets().size(), 1u);
    Driver driver;
    ASSERT_TRUE(driver.answerAlert("乙地"));
    EXPECT_EQ(view->stringByEvaluatingJavaScriptFromString("document.getElementById('s').value + ' ' + changed"), "b 1");
    EXPECT_TRUE(ActionSheet::visibleSheets().empty());
    view->layoutIfNeeded();
    EXPECT_EQ(itemTexts(*view, "WebField"), (std::vector<std::string>{"乙地"}));
    // A value a script gives shows as its option, and a person's pick after it is the value.
    view->stringByEvaluatingJavaScriptFromString("document.getElementById('s').value = 'a'");
    view->layoutIfNeeded();
    EXPECT_EQ(itemTexts(*view, "WebField"), (std::vector<std::string>{"甲地"}));
    view->tapPagePoint((*field)->frame().center());
    ASSERT_TRUE(driver.answerAlert("乙地"));
    EXPECT_EQ(view->stringByEvaluatingJavaScriptFromString("document.getElementById('s').value"), "b");
}

// A text area is a field of several lines: a text view as high as its rows,
// its placeholder while it is empty, and the lines typed are its value.
TEST(WebViewTest, ATextAreaTakesLines) {
    auto view = std::make_shared<WebView>(Rect(0, 0, 320, 504));
    view->loadHTMLStringBaseURL("<form><textarea name=note rows=4 placeholder='备注'></textarea><input name=one></form>",
                                "https://shop.example/");
    ASSERT_TRUE(platform::testing::waitFor([&] { view->layoutIfNeeded(); return itemNamed(*view, "备注") != nullptr; }));
    const double lineHeight = itemTexts(*view, "WebField").size() == 2 ? view->pageItemViews().back()->frame().height() : 0;
    auto text = std::dynamic_pointer_cast<TextView>(editField(*view, "textarea"));
    ASSERT_TRUE(text);
    EXPECT_GE(text->frame().height(), 4 * 18);
    EXPECT_GT(text->frame().height(), 2 * lineHeight);
    EXPECT_EQ(text->accessibilityLabel(), "备注");
    auto placeholder = [&]() -> std::shared_ptr<View> {
        for (auto& sub : text->subviews())
            if (auto label = std::dynamic_pointer_cast<Label>(sub); label && label->text() == "备注") return label;
        return nullptr;
    };
    ASSERT_TRUE(placeholder());
    EXPECT_FALSE(placeholder()->isHidden());
    text->insertText("第一行\n第二行");
    EXPECT_TRUE(placeholder()->isHidden());
    EXPECT_EQ(view->stringByEvaluatingJavaScriptFromString("document.querySelector('textarea').value.split('\\n').join('|')"),
              "第一行|第二行");
    // Left, the page draws its lines, one under the other, where the control was.
    const Rect box = text->frame();
    text->textDelegate().lock()->textViewDidEndEditing(*text);
    ASSERT_TRUE(platform::testing::waitFor([&] { return !text->superview(); }));
    view->layoutIfNeeded();
    auto shot = view->snapshotImage(1);
    auto inkInRow = [&](double top, double bottom) {
        int ink = 0;
        for (int y = int(top); y < int(bottom); ++y)
            for (int x = int(box.minX()) + 4; x < int(box.maxX()) - 4; ++x)
                if (shot->colorAtPixel(x, y).red < 0.5) ++ink;
        return ink;
    };
    EXPECT_GT(inkInRow(box.minY() + 2, box.minY() + 22), 20);
    EXPECT_GT(inkInRow(box.minY() + 22, box.minY() + 42), 20);
    EXPECT_EQ(inkInRow(box.minY() + 48, box.maxY() - 4), 0);
}

class WebViewTouchTest : public platform::testing::UiTest {};

// A finger that moves over the page reaches it as touchmove between
// touchstart and touchend while the page scrolls under it, and clicks
// nothing; a finger that stays where it went down is a tap and clicks.
TEST_F(WebViewTouchTest, ADragReachesThePageAsTouchMoves) {
    auto view = std::make_shared<WebView>(window->bounds());
    window->addSubview(view);
    view->loadHTMLStringBaseURL(
        "<div id=pad style='height:2000px'>拖</div><script>var log = [], moved = [];"
        "['touchstart', 'touchmove', 'touchend', 'touchcancel', 'click'].forEach(function (type) {"
        "  document.getElementById('pad').addEventListener(type, function (e) {"
        "    if (log[log.length - 1] !== type) log.push(type);"
        "    if (type === 'touchmove') moved.push(e.touches.length + ':' + Math.round(e.changedTouches[0].clientY));"
        "  }); });</script>",
        "");
    ASSERT_TRUE(waitFor([&] { view->layoutIfNeeded(); return !view->pageItemViews().empty(); }));
    ASSERT_TRUE(driver.drag(view, {0, -200}));
    settle();
    EXPECT_EQ(view->stringByEvaluatingJavaScriptFromString("log.join()"), "touchstart,touchmove,touchend");
    // The finger's place in the window, moving up with it.
    EXPECT_EQ(view->stringByEvaluatingJavaScriptFromString("moved[moved.length - 1]"), "1:84");
    EXPECT_GT(view->scrollView()->contentOffset().y, 100);

    view->stringByEvaluatingJavaScriptFromString("log = []");
    ASSERT_TRUE(driver.tapAt({160, 300}));
    EXPECT_EQ(view->stringByEvaluatingJavaScriptFromString("log.join()"), "touchstart,touchend,click");
    // A page that prevents its touchend keeps the click from happening.
    view->stringByEvaluatingJavaScriptFromString(
        "log = []; document.getElementById('pad').addEventListener('touchend', function (e) { e.preventDefault(); })");
    ASSERT_TRUE(driver.tapAt({160, 300}));
    EXPECT_EQ(view->stringByEvaluatingJavaScriptFromString("log.join()"), "touchstart,touchend");
    view->removeFromSuperview();
}

// A tap on a label's words acts on its control as a tap on the control
// would: the cursor goes into a field, a list offers its options, a box is ticked.
TEST_F(WebViewTouchTest, ALabelActsOnItsControl) {
    auto view = std::make_shared<WebView>(window->bounds());
    window->addSubview(view);
    view->loadHTMLStringBaseURL(
        "<style>label{display:block;height:30px}</style><form>"
        "<label>姓名<input name=t></label><label>密码<input type=password name=p></label>"
        "<label>数量<input type=number name=n></label><label for=note>备注</label><textarea id=note name=a></textarea>"
        "<label>城市<select name=s><option>甲地</option><option>乙地</option></select></label>"
        "<label>同意<input type=checkbox name=c></label><label for=r>单选</label><input type=radio id=r name=r>"
        "<label for=missing>无主</label></form>",
        "");
    ASSERT_TRUE(waitFor([&] { view->layoutIfNeeded(); return itemNamed(*view, "无主") != nullptr; }));
    auto dom = view->engine()->dom();
    auto idOf = [&](const char* name) { return dom->querySelectorAll(std::string("[name=") + name + "]").front()->id(); };
    auto tapLabel = [&](const std::string& words) {
        view->layoutIfNeeded();
        auto label = std::find_if(view->pageItemViews().begin(), view->pageItemViews().end(),
                                  [&](auto& v) { return v->outlineText().rfind(words, 0) == 0; });
        ASSERT_NE(label, view->pageItemViews().end()) << words;
        const Rect f = (*label)->frame();
        view->tapPagePoint({f.minX() + 8, f.midY()});  // on the words, not the control
        RunLoop::main().runFor(std::chrono::milliseconds(30));
    };
    for (const auto& [words, name] : std::vector<std::pair<std::string, const char*>>{{"姓名", "t"}, {"密码", "p"}, {"数量", "n"}}) {
        tapLabel(words);
        auto field = view->fieldForNode(idOf(name));
        ASSERT_TRUE(field);
        EXPECT_TRUE(field->isFirstResponder()) << words;
    }
    tapLabel("备注");
    ASSERT_TRUE(view->textAreaForNode(idOf("a")));
    EXPECT_TRUE(view->textAreaForNode(idOf("a"))->isFirstResponder());
    tapLabel("城市");
    ASSERT_EQ(ActionSheet::visibleSheets().size(), 1u);
    ASSERT_TRUE(driver.answerAlert("乙地"));
    tapLabel("同意");
    tapLabel("单选");
    EXPECT_EQ(view->stringByEvaluatingJavaScriptFromString(
                  "[document.querySelector('[name=s]').value, document.querySelector('[name=c]').checked,"
                  " document.querySelector('[name=r]').checked].join()"),
              "乙地,true,true");
    tapLabel("同意");  // a second tap unticks
    tapLabel("无主");  // names nothing: nothing happens
    EXPECT_EQ(view->stringByEvaluatingJavaScriptFromString("String(document.querySelector('[name=c]').checked)"), "false");
    EXPECT_TRUE(ActionSheet::visibleSheets().empty());
    view->removeFromSuperview();
}

// The keyboard covers the foot of the page: the field typed into shows
// above it, the page scrolls on past it, and all is as before once it goes.
TEST_F(WebViewTouchTest, TheFieldTypedIntoShowsAboveTheKeyboard) {
    auto view = std::make_shared<WebView>(window->bounds());
    window->addSubview(view);
    view->loadHTMLStringBaseURL("<div style='height:440px'>上</div><input name=low placeholder='下面的框'>", "");
    ASSERT_TRUE(waitFor([&] { view->layoutIfNeeded(); return driver.findTappable("下面的框") != nullptr; }));
    ASSERT_TRUE(driver.tap(driver.findTappable("下面的框")));
    settle();
    auto field = view->fieldForNode(view->engine()->dom()->querySelectorAll("[name=low]").front()->id());
    ASSERT_TRUE(field);
    ASSERT_TRUE(Keyboard::shared().isVisible());
    EXPECT_TRUE(field->isFirstResponder());
    const Rect shown = field->convertRectToView(field->bounds(), nullptr);
    EXPECT_LE(shown.maxY(), Keyboard::shared().frame().y());
    // The page's own box, border and all, not only the control inside it.
    const long node = view->engine()->dom()->querySelectorAll("[name=low]").front()->id();
    for (const PageItem& item : view->engine()->layout().items())
        if (item.node == node && item.kind == PageItem::Kind::Field)
            EXPECT_LE(view->scrollView()->convertRectToView(item.frame, nullptr).maxY(), Keyboard::shared().frame().y());
    EXPECT_GT(view->scrollView()->contentInset().bottom, 0);
    ASSERT_TRUE(driver.tapAt({160, 100}));
    settle();
    EXPECT_FALSE(Keyboard::shared().isVisible());
    EXPECT_EQ(view->scrollView()->contentInset().bottom, 0);
    EXPECT_EQ(view->scrollView()->contentOffset().y, 0);
    view->removeFromSuperview();
}

TEST(WebDocumentTest, PlainTextKeepsItsLines) {
    auto doc = WebDocument::plainText("one\r\n\n  \ntwo");
    EXPECT_EQ(doc.blocks, (std::vector<WebBlock>{{0, "one"}, {0, "two"}}));
}

}  // namespace
