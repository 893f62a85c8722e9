/*
 * Loads pages into a WebEngine from a local HTTP server and checks what the delegate hears, what
 * the page's scripts answer and which requests reached the server. A test sets the server's
 * replies, starts a load, runs the main loop until the delegate's counters move, and then compares
 * events, title, address and history. The fixture gives a test its own server, engine and
 * recorder, but the address cache, the registered defaults and the default opener are shared by
 * the process and have to be put back. Page timers follow the run loop's clock, which the tests
 * push forward by hand. Two tables at the side check address resolving and the detection of cut
 * pages without an engine.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/foundation/CacheCensus.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/SettingOverride.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/Value.h"
#include "platform/ui/web/URLCache.h"
#include "platform/ui/web/WebAddress.h"
#include "platform/ui/web/WebEngine.h"
#include "platform/ui/web/WebDom.h"
#include "sandbox/StandInServer.h"
#include "sandbox/WebPages.h"
#include "platform/testing/TestSupport.h"

using namespace platform;
using namespace std::chrono_literals;

namespace {

// Records what the engine tells its delegate, and refuses the addresses it is told to.
struct Recorder : WebEngineDelegate {
    // One line of text per call, in order of arrival: a question reads "should", the address and
    // the navigation type's number, as in "should tel:10086 0". Tests compare the whole list, so
    // they clear it first to leave out an earlier load's events.
    std::vector<std::string> events;
    std::vector<std::string> refuse;  // prefixes
    // Tests do not reset these counters when they clear the events, so a wait for finished == 2
    // means the second finished load since the recorder was made.
    int finished = 0, failed = 0;
    Error lastError;
    std::string lastFailingURL;

    bool webViewShouldStartLoadWithRequestNavigationType(WebEngine&, const URLRequest& r, WebViewNavigationType t) override {
        // Recorded before the refusal is decided, so a refused address shows up in the events too.
        events.push_back("should " + r.URL + " " + std::to_string(static_cast<int>(t)));
        for (const auto& p : refuse)
            if (r.URL.rfind(p, 0) == 0) return false;
        return true;
    }
    void webViewDidStartLoad(WebEngine&) override { events.push_back("start"); }
    void webViewDidFinishLoad(WebEngine&) override {
        events.push_back("finish");
        ++finished;
    }
    void webViewDidFailLoadWithError(WebEngine&, const Error& e, const std::string& url) override {
        events.push_back("fail " + std::to_string(e.code));
        // A later failure overwrites both the error and the address, so a test has to read them
        // before it provokes the next one.
        lastError = e;
        lastFailingURL = url;
        ++failed;
    }
    void webViewRunJavaScriptAlert(WebEngine&, const std::string& m) override { events.push_back("alert " + m); }
    void webViewDidStopUnresponsiveScript(WebEngine&) override { events.push_back("stopped"); }
};

// GoogleTest builds a new fixture object for every test, so counters, events and opened addresses
// start empty while process-wide state carries over.
class WebEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        server_.start();
        engine_->setDelegate(recorder_);
        // Answering true tells the engine that the address was taken care of; the list lets a test
        // see which addresses left the page.
        engine_->setURLOpener([this](const std::string& url) {
            opened_.push_back(url);
            return true;
        });
        // The cache is shared by the whole process: a page kept by an earlier test would be
        // answered without the server and upset the exact request counts.
        URLCache::sharedURLCache().removeAllCachedResponses();
    }
    void TearDown() override {
        server_.stop();
        // The default opener is static and may hold a lambda that refers to a test's local
        // variables, so it must not outlive the test, even one that stopped early at a failed
        // assertion.
        WebEngine::setDefaultURLOpener(nullptr);
    }

    // Waits for a load to end either way, so callers check title or error themselves. A failed
    // assertion in here leaves this helper and not the test that called it.
    void loadAndWait(const std::string& path) {
        // Taken before the request goes out, so that a load ending inside loadRequest is noticed
        // as well. With one finished and one failed load behind it, the wait ends when the sum
        // reaches 3.
        const int before = recorder_->finished + recorder_->failed;
        engine_->loadRequest(URLRequest::requestWithURL(server_.url(path)));
        ASSERT_TRUE(platform::testing::waitFor([&] { return recorder_->finished + recorder_->failed > before; }));
    }
    // Lets posted work (script navigations, dialogs) run.
    static void settle() { RunLoop::main().runFor(50ms); }

    // Static because it is called to initialise server_, while the fixture is still being
    // constructed; tests use it for their second servers too.
    static sandbox::StandInServer::Options plainHttp() {
        sandbox::StandInServer::Options o;
        o.scheme = sandbox::StandInServer::Scheme::Http;
        return o;
    }
    static sandbox::Reply html(std::string body) {
        auto r = sandbox::Reply::text(200, std::move(body));
        // The charset is stated so that the Chinese titles and texts in the pages are read as the
        // UTF-8 they are written in.
        r.contentType = "text/html; charset=utf-8";
        return r;
    }

    sandbox::StandInServer server_{plainHttp()};
    std::shared_ptr<WebEngine> engine_ = WebEngine::create();
    std::shared_ptr<Recorder> recorder_ = std::make_shared<Recorder>();
    std::vector<std::string> opened_;
};

TEST_F(WebEngineTest, ScriptNavigationReachesTheDelegateAndRefusingKeepsThePage) {
    server_.reply("GET", "/pay.html",
                  html("<html><head><title>Pay</title></head><body>Total 5.00"
                       "<a id='more' href='cmd://pay?x=2'>more</a>"
                       "<script>var ready = 'yes'; setTimeout(function(){ location.href = 'cmd://pay?x=1'; }, 100);</script>"
                       "</body></html>"));
    // Set before the load because the page's timer navigates by itself. Both the script's address
    // and the link's start with this prefix.
    recorder_->refuse = {"cmd://"};
    loadAndWait("/pay.html");
    EXPECT_EQ(engine_->title(), "Pay");
    // Drops the page's own load events, so the exact comparison below sees the script's navigation
    // alone.
    recorder_->events.clear();

    RunLoop::main().advanceClock(100ms);  // the page's timer
    settle();
    // Refused: asked once with the script's address as navigation "other", nothing loads.
    EXPECT_EQ(recorder_->events, (std::vector<std::string>{"should cmd://pay?x=1 5"}));
    EXPECT_EQ(engine_->currentURL(), server_.url("/pay.html"));
    EXPECT_EQ(engine_->stringByEvaluatingJavaScriptFromString("ready"), "yes");  // the same page and context
    EXPECT_TRUE(opened_.empty());

    // A tapped link is asked about as a link.
    recorder_->events.clear();
    ASSERT_TRUE(engine_->clickElementWithId("more"));
    settle();
    EXPECT_EQ(recorder_->events, (std::vector<std::string>{"should cmd://pay?x=2 0"}));

    // Allowed, a custom scheme goes to the application, not into the page.
    recorder_->refuse.clear();
    engine_->evaluateJavaScript("window.location = 'cmd://pay?x=3';");
    settle();
    // The list holds just the third address, which also shows that the two refused ones were not
    // handed to the opener.
    EXPECT_EQ(opened_, (std::vector<std::string>{"cmd://pay?x=3"}));
    EXPECT_EQ(engine_->currentURL(), server_.url("/pay.html"));
}

TEST_F(WebEngineTest, TelephoneLinksGoToTheURLOpenerInsteadOfLoading) {
    engine_->loadHTMLStringBaseURL("<a href='tel:10086'>Call 10086</a><a href='help.html'>Help</a>",
                                   server_.url("/base/index.html"));
    // A page given as a string reports its finish like one from the network, so it counts as the
    // first finished load.
    ASSERT_TRUE(platform::testing::waitFor([&] { return recorder_->finished == 1; }));
    recorder_->events.clear();

    ASSERT_TRUE(engine_->clickLinkWithText("Call 10086"));
    settle();
    EXPECT_EQ(opened_, (std::vector<std::string>{"tel:10086"}));
    EXPECT_EQ(recorder_->events, (std::vector<std::string>{"should tel:10086 0"}));  // no start: nothing loads
    // The base address serves for resolving links and is not fetched itself.
    EXPECT_EQ(server_.requestCount(), 0u);

    // Without an opener of its own the engine uses the default one; without any, the load fails.
    engine_->setURLOpener(nullptr);
    std::vector<std::string> viaDefault;
    // The lambda refers to a local vector, so it is taken out again below before that vector goes
    // out of scope.
    WebEngine::setDefaultURLOpener([&](const std::string& u) { viaDefault.push_back(u); return true; });
    engine_->loadRequest(URLRequest::requestWithURL("tel:95188"));
    // Checked without running the loop: the opener is called within loadRequest. The same holds
    // for the error two statements further down.
    EXPECT_EQ(viaDefault, (std::vector<std::string>{"tel:95188"}));
    WebEngine::setDefaultURLOpener(nullptr);
    engine_->loadRequest(URLRequest::requestWithURL("weixin://pay"));
    EXPECT_EQ(recorder_->lastError.code, kWebEngineErrorCannotShowURL);

    // Relative links resolve against the base address.
    server_.reply("GET", "/base/help.html", html("<title>Help</title>"));
    // The refused scheme left the string page in place, so its second link can still be clicked.
    // Against /base/index.html, "help.html" becomes /base/help.html.
    ASSERT_TRUE(engine_->clickLinkWithText("Help"));
    ASSERT_TRUE(platform::testing::waitFor([&] { return recorder_->finished == 2; }));
    EXPECT_EQ(engine_->title(), "Help");
    EXPECT_EQ(engine_->currentURL(), server_.url("/base/help.html"));
}

TEST_F(WebEngineTest, UserAgentIsTheRegisteredDefaultForScriptsAndRequests) {
    const std::string plain = engine_->stringByEvaluatingJavaScriptFromString("navigator.userAgent");
    EXPECT_FALSE(plain.empty());  // a web view that loaded nothing answers too
    // Registered before the page loads, since the page's script reads the agent while loading and
    // the request header is sent even earlier.
    UserDefaults::standard().registerDefaults(Value{{"UserAgent", plain + ";pelix_IOS"}});
    server_.reply("GET", "/ua.html", html("<script>var ua = navigator.userAgent;</script>"));
    loadAndWait("/ua.html");
    EXPECT_EQ(engine_->stringByEvaluatingJavaScriptFromString("ua"), plain + ";pelix_IOS");
    EXPECT_EQ(server_.requests("/ua.html").at(0).header("User-Agent"), plain + ";pelix_IOS");
    // Registered defaults outlast the test, so the suffixed agent is replaced before other tests
    // ask for theirs.
    UserDefaults::standard().registerDefaults(Value{{"UserAgent", ""}});
}

TEST_F(WebEngineTest, ScriptResultsAsTextAndAsValues) {
    struct Case {
        const char* script;
        const char* text;
    };
    // As text, undefined, null and a thrown error all come back empty, so a caller who must tell
    // them apart needs evaluateJavaScript and its error.
    for (const Case& c : {Case{"1 + 2", "3"}, Case{"'a' + 'b'", "ab"}, Case{"undefined", ""}, Case{"null", ""},
                          Case{"true", "true"}, Case{"throw new Error('x')", ""}, Case{"[1,2].join('-')", "1-2"}}) {
        SCOPED_TRACE(c.script);
        EXPECT_EQ(engine_->stringByEvaluatingJavaScriptFromString(c.script), c.text);
    }
    Error error;
    // Nested arrays and nulls keep their structure here instead of being flattened to text.
    EXPECT_EQ(engine_->evaluateJavaScript("({a: [1, 'x'], b: null})"), (Value{{"a", {1, "x"}}, {"b", nullptr}}));
    EXPECT_FALSE(engine_->evaluateJavaScript("nosuchthing()", &error));
    EXPECT_NE(error.message.find("nosuchthing"), std::string::npos);

    // Native globals a bridge installs are there for the page's scripts.
    struct Bridge : Recorder {
        // Called when the script context is made, before the page's own scripts run; the inline
        // script below relies on that, since it calls nativeAdd while the page is still being
        // read.
        void webViewDidCreateJavaScriptContext(WebEngine&, JSContext& js) override {
            js.setGlobalValue("session", Value{{"phone", "13800000000"}});
            js.setGlobalFunction("nativeAdd", [](const std::vector<Value>& a) { return Value(a.at(0).get<int>() + a.at(1).get<int>()); });
        }
    };
    // A new Bridge starts with its own counters at zero, so the wait below looks at bridge and not
    // at recorder_, which stops being the delegate.
    auto bridge = std::make_shared<Bridge>();
    engine_->setDelegate(bridge);
    engine_->loadHTMLStringBaseURL("<script>var sum = nativeAdd(2, 3) + ':' + session.phone;</script>", "");
    ASSERT_TRUE(platform::testing::waitFor([&] { return bridge->finished == 1; }));
    // The addition happens natively as numbers, 2 + 3 = 5, and joining with ':' then turns the
    // result into text.
    EXPECT_EQ(engine_->stringByEvaluatingJavaScriptFromString("sum"), "5:13800000000");
}

TEST_F(WebEngineTest, RedirectsAreTheDelegatesDecision) {
    server_.reply("GET", "/login", sandbox::Reply::redirect("/callback?code=abc"));
    server_.reply("GET", "/callback", html("<title>Done</title>"));
    // Refuses the redirect's target but not /login, so the load begins normally and is interrupted
    // halfway.
    recorder_->refuse = {server_.url("/callback")};
    loadAndWait("/login");
    // The redirect is the third event: /login brought the two before it. It is asked about with
    // the same number as a script's navigation, 5, and not as a tapped link.
    EXPECT_EQ(recorder_->events[2], "should " + server_.url("/callback?code=abc") + " 5");
    EXPECT_EQ(recorder_->lastError.code, kWebEngineErrorFrameLoadInterrupted);
    EXPECT_EQ(recorder_->lastFailingURL, server_.url("/callback?code=abc"));
    // The question comes before the request, so a refused target is not contacted and the code in
    // its address does not reach the server.
    EXPECT_EQ(server_.requestCount("/callback"), 0u);

    recorder_->refuse.clear();
    loadAndWait("/login");
    EXPECT_EQ(engine_->title(), "Done");
    EXPECT_EQ(engine_->currentURL(), server_.url("/callback?code=abc"));
}

TEST_F(WebEngineTest, BackAndForwardWalkTheHistory) {
    server_.reply("GET", "/a.html", html("<title>A</title><a href='/b.html'>b</a>"));
    server_.reply("GET", "/b.html", html("<title>B</title>"));
    loadAndWait("/a.html");
    ASSERT_TRUE(engine_->clickLinkWithText("b"));
    // Finished loads are counted through the whole test: a is 1, b is 2, back is 3, forward is 4
    // and the script's history.back() is 5.
    ASSERT_TRUE(platform::testing::waitFor([&] { return recorder_->finished == 2; }));
    EXPECT_TRUE(engine_->canGoBack());
    EXPECT_FALSE(engine_->canGoForward());

    recorder_->events.clear();
    engine_->goBack();
    ASSERT_TRUE(platform::testing::waitFor([&] { return recorder_->finished == 3; }));
    // Moves through the history are asked about too, under their own navigation number, 2.
    EXPECT_EQ(recorder_->events.front(), "should " + server_.url("/a.html") + " 2");
    EXPECT_EQ(engine_->title(), "A");
    EXPECT_TRUE(engine_->canGoForward());

    // history.back() from a page script does the same; a new page drops the forward entries.
    engine_->goForward();
    ASSERT_TRUE(platform::testing::waitFor([&] { return recorder_->finished == 4; }));
    engine_->evaluateJavaScript("history.back()");
    ASSERT_TRUE(platform::testing::waitFor([&] { return recorder_->finished == 5; }));
    EXPECT_EQ(engine_->title(), "A");
    // The history is a, b with a current. Loading b as a new page drops the old b ahead and
    // appends the new one, so the list is again two long.
    loadAndWait("/b.html");
    EXPECT_FALSE(engine_->canGoForward());
    EXPECT_EQ(engine_->backForwardList().size(), 2u);
}

// A person who taps back again before the page before has come goes on back
// from that page: the second tap is not spent on asking for it once more.
TEST_F(WebEngineTest, BackWhileThePageBeforeIsComingGoesOnFromIt) {
    for (const char* page : {"a", "b", "c"}) {
        auto reply = html(std::string("<title>") + page + "</title>");
        reply.delay = 300ms;  // still coming when the next tap lands
        server_.reply("GET", std::string("/") + page + ".html", reply);
    }
    // Leaves the history at a, b, c with c current, index 2.
    for (const char* page : {"/a.html", "/b.html", "/c.html"}) loadAndWait(page);

    engine_->goBack();
    EXPECT_TRUE(engine_->canGoBack());
    // The first tap aims at b, index 1. This one counts from that aim and not from c, which is
    // still showing, and so reaches a, index 0.
    engine_->goBack();
    EXPECT_FALSE(engine_->canGoBack()) << "the first page is under way: nothing lies before it";
    EXPECT_TRUE(engine_->canGoForward());
    // Waits for the title and for quiet instead of a number of finished loads, so the test does
    // not depend on how the overtaken move to b is reported.
    ASSERT_TRUE(platform::testing::waitFor([&] { return engine_->title() == "a" && !engine_->isLoading(); }));
    EXPECT_EQ(engine_->historyIndex(), 0);

    // Forward from a move under way counts from it too.
    engine_->goForward();
    engine_->goForward();
    EXPECT_FALSE(engine_->canGoForward());
    ASSERT_TRUE(platform::testing::waitFor([&] { return engine_->title() == "c" && !engine_->isLoading(); }));
    EXPECT_EQ(engine_->historyIndex(), 2);
}

TEST_F(WebEngineTest, AFailedLoadKeepsThePageAndReportsTheAddress) {
    server_.reply("GET", "/a.html", html("<title>A</title>"));
    loadAndWait("/a.html");
    // Started just to be given a real address and stopped again, so that nothing listens there and
    // the connection is refused.
    sandbox::StandInServer gone{plainHttp()};
    gone.start();
    const std::string url = gone.url("/x.html");
    gone.stop();
    engine_->loadRequest(URLRequest::requestWithURL(url));
    ASSERT_TRUE(platform::testing::waitFor([&] { return recorder_->failed == 1; }));
    EXPECT_EQ(recorder_->lastError.domain, NSURLErrorDomain);
    EXPECT_EQ(recorder_->lastError.code, NSURLErrorCannotConnectToHost);
    EXPECT_EQ(recorder_->lastFailingURL, url);
    EXPECT_EQ(engine_->title(), "A");

    // Bytes that are no text are no page.
    auto junk = html("");
    // The length is passed because the bytes contain zeros: built from the bare literal, the
    // string would end at the first of them.
    junk.body = std::string("\xff\xfe\x00\x17<p>x\x80\x00", 10);
    server_.reply("GET", "/junk.html", junk);
    engine_->loadRequest(URLRequest::requestWithURL(server_.url("/junk.html")));
    ASSERT_TRUE(platform::testing::waitFor([&] { return recorder_->failed == 2; }));
    EXPECT_EQ(recorder_->lastError.code, NSURLErrorCannotDecodeContentData);
    EXPECT_EQ(engine_->title(), "A");
    // A server's bare error is no page either; its own error page is one.
    server_.reply("GET", "/broken.html", sandbox::Reply::text(500, "internal server error"));
    engine_->loadRequest(URLRequest::requestWithURL(server_.url("/broken.html")));
    ASSERT_TRUE(platform::testing::waitFor([&] { return recorder_->failed == 3; }));
    EXPECT_EQ(recorder_->lastError.code, NSURLErrorBadServerResponse);
    auto refusal = html("<title>支付失败</title>");
    // Status 400 alone does not make a load fail: this answer comes as text/html and is shown,
    // whereas the plain text 500 above was reported as an error.
    refusal.status = 400;
    server_.reply("GET", "/refused.html", refusal);
    loadAndWait("/refused.html");
    EXPECT_EQ(engine_->title(), "支付失败");

    // A page from the network may not open the phone's files.
    engine_->evaluateJavaScript("location.href = 'file:///etc/passwd'");
    // The script's navigation is posted to the loop, so the refusal arrives only once the loop has
    // run.
    settle();
    EXPECT_EQ(recorder_->lastError.code, NSURLErrorNoPermissionsToReadFile);
}

// A reply cut short answers 200 with only the first part of the page: the
// load fails as one that could not be read, the page before stays, and the
// half is not kept to be shown later from the cache.
TEST_F(WebEngineTest, APageCutShortIsAFailedLoad) {
    server_.reply("GET", "/a.html", html("<title>A</title>"));
    loadAndWait("/a.html");
    const auto page = sandbox::operatorPage("红包分享", {"升级4G，分享红包给好友，好友领取后双方均得流量。"});
    // Three places to stop: the middle, a third of the way, and two characters into "<h1>", which
    // leaves an unfinished "<h" at the end.
    for (const std::size_t size : {page.size() / 2, page.size() / 3, page.find("<h1>") + 2}) {
        SCOPED_TRACE(page.substr(0, size));
        const int failed = recorder_->failed;
        // The answer allows caching for a minute, so a half that was wrongly kept would answer the
        // next load in place of the server.
        server_.reply("GET", "/half.html", html(page.substr(0, size)).withHeader("Cache-Control", "max-age=60"));
        engine_->loadRequest(URLRequest::requestWithURL(server_.url("/half.html")));
        ASSERT_TRUE(platform::testing::waitFor([&] { return recorder_->failed > failed; }));
        EXPECT_EQ(recorder_->lastError.code, NSURLErrorNetworkConnectionLost);
        EXPECT_EQ(engine_->title(), "A");
    }
    server_.reply("GET", "/half.html", html(page));
    loadAndWait("/half.html");
    EXPECT_EQ(engine_->title(), "红包分享");
    // Three halves and one whole page make four requests, so none of these loads was answered from
    // the cache.
    EXPECT_EQ(server_.requestCount("/half.html"), 4u);
}

// What decides is whether the standard lets the open element go without its end tag.
// "<ul><li>a<li>b</ul>" is whole because li may stay open, while the same text without "</ul>" is
// cut because ul may not. Empty text counts as whole.
TEST(WebDomTest, APageEndsCutShortOnlyWhereNoWholePageEnds) {
    const struct {
        const char* html;
        bool cut;
    } cases[] = {
        // Whole pages, with the end tags the standard lets them leave out.
        {"<!DOCTYPE html><html><body><div>x</div></body></html>\n", false},
        {"<title>A</title>", false},
        {"<html><body><p>one<p>two", false},
        {"<ul><li>a<li>b</ul>", false},
        {"<table><tr><td>1<td>2</table>", false},
        {"", false},
        // Pages that stop inside a tag, or inside an element no page ends in.
        {"<html><body><div class=\"banner\">", true},
        {"<html><body><p>abc<img src=\"/static/lo", true},
        {"<html><head><title>红包", true},
        {"<body><script>var a = 1", true},
        {"<body><div><p>text</p>", true},
        {"<ul><li>a<li>b", true},
        {"<body><ul><li>a</li></ul></bo", true},
    };
    for (const auto& c : cases) EXPECT_EQ(WebDom::endsCutShort(c.html), c.cut) << c.html;
}

TEST_F(WebEngineTest, PageScriptsRunInOrderWithTimersDialogsAndRequests) {
    // The array is created in the outside file and the inline script pushes to it at once, so the
    // test breaks if the inline script does not wait for the file.
    server_.reply("GET", "/lib.js", sandbox::Reply::text(200, "var order = ['lib'];"));
    server_.reply("GET", "/data.json", sandbox::Reply::json(Value{{"balance", "12.50"}}));
    server_.reply("GET", "/page.html",
                  html("<body onload=\"order.push('onload')\"><script src='/lib.js'></script>"
                       "<script>order.push('inline'); document.addEventListener('DOMContentLoaded', function(){ order.push('ready'); });"
                       "setTimeout(function(){ alert('later'); }, 1000);"
                       "var x = new XMLHttpRequest(); x.open('GET', '/data.json'); x.onload = function(){ order.push(JSON.parse(x.responseText).balance); }; x.send();"
                       "</script></body>"));
    loadAndWait("/page.html");
    // The request's answer may come after the page has finished, so the test waits for the fifth
    // entry before it compares the order.
    ASSERT_TRUE(platform::testing::waitFor([&] { return engine_->stringByEvaluatingJavaScriptFromString("order.length") == "5"; }));
    EXPECT_EQ(engine_->stringByEvaluatingJavaScriptFromString("order.join()"), "lib,inline,ready,onload,12.50");

    RunLoop::main().advanceClock(800ms);  // the loop clock runs in real time too: leave a margin
    EXPECT_EQ(std::count(recorder_->events.begin(), recorder_->events.end(), "alert later"), 0);
    // Brings the clock to the full 1000 ms the page asked for: no alert after 800, exactly one
    // now.
    RunLoop::main().advanceClock(200ms);
    EXPECT_EQ(std::count(recorder_->events.begin(), recorder_->events.end(), "alert later"), 1);
    // An interval fires again and again until it is cleared.
    engine_->evaluateJavaScript("var ticks = 0; var every = setInterval(function(){ if (++ticks == 3) clearInterval(every); }, 100);");
    // Six steps of 100 ms leave room for six turns, so a count of 3 shows that clearing the
    // interval from inside its own function works.
    for (int i = 0; i < 6; ++i) RunLoop::main().advanceClock(100ms);
    EXPECT_EQ(engine_->stringByEvaluatingJavaScriptFromString("ticks"), "3");

    // A request to another origin is not answered unless that server allows it.
    sandbox::StandInServer other{plainHttp()};
    // Another server has another port, and that alone makes it a different origin for the page's
    // scripts.
    other.start();
    other.reply("GET", "/secret", sandbox::Reply::text(200, "secret"));
    other.reply("GET", "/open", sandbox::Reply::text(200, "open").withHeader("Access-Control-Allow-Origin", "*"));
    engine_->evaluateJavaScript("var got = []; ['" + other.url("/secret") + "', '" + other.url("/open") +
                                "'].forEach(function(u){ var r = new XMLHttpRequest(); r.open('GET', u);"
                                " r.onloadend = function(){ got.push(r.status + ':' + r.responseText); }; r.send(); });");
    ASSERT_TRUE(platform::testing::waitFor([&] { return engine_->stringByEvaluatingJavaScriptFromString("got.length") == "2"; }));
    // onloadend runs after success and after refusal, so both requests add an entry. The refused
    // one shows status 0 and no text, and sorting removes the chance of which came first.
    EXPECT_EQ(engine_->stringByEvaluatingJavaScriptFromString("got.sort().join()"), "0:,200:open");
    other.stop();
}

// Going back to a form's answer shows it as it came: the form is not sent again.
TEST_F(WebEngineTest, BackToAFormsAnswerDoesNotSendTheFormAgain) {
    server_.reply("GET", "/order.html", html("<form method=post action='/pay'><input name=amount value=12.50>"
                                             "<input type=submit id=go value='支付'></form>"));
    server_.reply("POST", "/pay", html("<p>支付成功</p><a id=more href='/records.html'>账单</a>"));
    server_.reply("GET", "/records.html", html("<p>账单记录</p>"));
    loadAndWait("/order.html");
    // Asks for quiet as well as for the words, so that the text of a page still being replaced
    // does not count. The reload below needs this: its words are on the page beforehand.
    const auto waitForText = [&](const std::string& text) {
        return platform::testing::waitFor([&] { return !engine_->isLoading() && engine_->pageText().find(text) != std::string::npos; });
    };
    ASSERT_TRUE(engine_->clickElementWithId("go"));
    ASSERT_TRUE(waitForText("支付成功"));
    ASSERT_TRUE(engine_->clickElementWithId("more"));
    ASSERT_TRUE(waitForText("账单记录"));
    engine_->goBack();
    ASSERT_TRUE(waitForText("支付成功"));
    // Reloading the answer must not send the payment a second time either; the count below covers
    // going back and reloading together.
    engine_->reload();
    ASSERT_TRUE(waitForText("支付成功"));
    EXPECT_EQ(server_.requestCount("/pay"), 1u);
    engine_->goBack();
    ASSERT_TRUE(platform::testing::waitFor([&] { return !engine_->isLoading() && engine_->currentURL() == server_.url("/order.html"); }));
    // The form's page was the first entry, so two steps back from the records end at the start of
    // the history.
    EXPECT_FALSE(engine_->canGoBack());
}

// A script that never ends is stopped at its time limit: the page goes on
// (its later scripts run, it finishes loading, it answers), and a timer that
// never ends stops with its timers, so the user is told once.
TEST_F(WebEngineTest, AScriptThatNeverEndsIsStoppedAndThePageGoesOn) {
    // Kept in a named variable so that the short limit holds until the end of the test; a script
    // here has to run into it twice.
    ScopedSetting limit("web.script_time_limit", 0.3);
    server_.reply("GET", "/loop.html",
                  html("<body><p id='p'>x</p><script>document.title = 'before'; for (;;) {}</script>"
                       "<script>var after = 'ran'; setInterval(function(){ for (;;) {} }, 20);</script></body>"));
    loadAndWait("/loop.html");
    EXPECT_EQ(recorder_->finished, 1);
    EXPECT_EQ(engine_->stringByEvaluatingJavaScriptFromString("after"), "ran");
    // The first script and the looping timer's first turn are stopped; no second turn comes.
    ASSERT_TRUE(platform::testing::waitFor([&] { return std::count(recorder_->events.begin(), recorder_->events.end(), "stopped") == 2; }));
    // Much longer than the timer's 20 ms interval, so a timer left running would have had time for
    // another turn and another report.
    RunLoop::main().runFor(700ms);
    EXPECT_EQ(std::count(recorder_->events.begin(), recorder_->events.end(), "stopped"), 2);
    // The context still answers after two stopped scripts: the paragraph's text "x" joined with 1
    // gives "x1".
    EXPECT_EQ(engine_->stringByEvaluatingJavaScriptFromString("document.getElementById('p').textContent + 1"), "x1");
}

TEST_F(WebEngineTest, FreshCachedPagesLoadWithoutTheServerUntilTheCacheIsCleared) {
    server_.reply("GET", "/cached.html", html("<title>C</title>").withHeader("Cache-Control", "max-age=60"));
    loadAndWait("/cached.html");
    // A page answered from the cache is reported as finished like any other, so this wait ends
    // while the server's count stays at 1.
    loadAndWait("/cached.html");
    EXPECT_EQ(server_.requestCount("/cached.html"), 1u);
    URLRequest reload = URLRequest::requestWithURL(server_.url("/cached.html"));
    // Skips the kept answer although it is still fresh, which brings the server's count to 2.
    reload.cachePolicy = URLRequestCachePolicy::ReloadIgnoringLocalCacheData;
    engine_->loadRequest(reload);
    ASSERT_TRUE(platform::testing::waitFor([&] { return recorder_->finished == 3; }));
    EXPECT_EQ(server_.requestCount("/cached.html"), 2u);
    // The census reads what the cache holds and its bound.
    auto census = [] {
        for (const auto& cache : CacheCensus::read())
            if (cache.name == "web answers") return cache;
        // Marks the test as failed and goes on with an empty entry, as a lambda that returns a
        // value cannot use a fatal assertion.
        ADD_FAILURE() << "the web answers are not in the census";
        return CacheSize{};
    };
    auto& answers = URLCache::sharedURLCache();
    EXPECT_GT(census().bytes, 0u);
    EXPECT_EQ(census().bytes, answers.currentMemoryUsage());
    EXPECT_EQ(census().bound, answers.memoryCapacity());
    // Still one entry after the forced reload: the new answer took the old one's place under the
    // same address.
    EXPECT_EQ(census().entries, 1u);
    answers.removeAllCachedResponses();
    EXPECT_EQ(census().bytes, 0u);
    loadAndWait("/cached.html");
    EXPECT_EQ(server_.requestCount("/cached.html"), 3u);
}

TEST(WebAddressTest, ReferencesResolveAgainstTheBase) {
    const auto base = *WebAddress::parse("http://a/b/c/d;p?q");
    struct Case {
        const char* reference;
        const char* expected;
    };
    for (const Case& c : {Case{"g", "http://a/b/c/g"}, Case{"./g", "http://a/b/c/g"}, Case{"g/", "http://a/b/c/g/"},
                          Case{"/g", "http://a/g"}, Case{"//g", "http://g/"}, Case{"?y", "http://a/b/c/d;p?y"},
                          Case{"#s", "http://a/b/c/d;p?q#s"}, Case{"..", "http://a/b/"}, Case{"../../g", "http://a/g"},
                          Case{"../../../g", "http://a/g"}, Case{"", "http://a/b/c/d;p?q"},
                          Case{"cmd://pay?x=1", "cmd://pay?x=1"}, Case{"tel:10086", "tel:10086"},
                          Case{"HTTP://WWW.Example.COM/A", "http://www.example.com/A"},
                          Case{"app://getLocation?A=B", "app://getLocation?A=B"}}) {
        SCOPED_TRACE(c.reference);
        EXPECT_EQ(base.resolve(c.reference).absoluteString(), c.expected);
    }
    EXPECT_FALSE(WebAddress::parse("no/scheme"));
    // An escape needs two hex digits: %20 becomes a space, while %zz and the unfinished %4 stay as
    // they are written.
    EXPECT_EQ(WebAddress::percentUnescape("a%20b%zz%4"), "a b%zz%4");
    // The slash is escaped too, so this suits a single part of an address and not a whole one. The
    // ideograph becomes three escapes, one for each of its UTF-8 bytes.
    EXPECT_EQ(WebAddress::percentEscape("a b/中"), "a%20b%2F%E4%B8%AD");
}

}  // namespace
