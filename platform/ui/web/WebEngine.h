#pragma once
// The engine of a web view, without the view: it loads an address (through
// platform::HttpClient) or an HTML text with a base address, runs the page's
// scripts in a JavaScriptCore context with a page environment (see WebPrelude),
// keeps the back and forward history, and lets its delegate decide every
// navigation: those the application asks for, links, server redirects and
// those page scripts start (location.href = "cmd://pay?x=1", frames, window.open).
// Addresses a page cannot show ("tel:", custom schemes) go to the URL opener
// instead of loading; the page stays. Pages are not rendered: no layout, no
// pictures, no styles; the page's text and elements are there for scripts and
// callers. Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Error.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/web/JSContext.h"
#include "platform/ui/web/URLRequest.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/web/WebDom.h"

namespace platform {

class HttpTask;
struct HttpResponse;
class Image;
class PageLayout;
struct WebDocument;

enum class WebViewNavigationType { LinkClicked = 0, FormSubmitted = 1, BackForward = 2, Reload = 3, FormResubmitted = 4, Other = 5 };

// Load failures: the phone's URL-loading codes in NSURLErrorDomain, and the
// engine's own in kWebEngineErrorDomain.
inline constexpr const char* NSURLErrorDomain = "NSURLErrorDomain";
inline constexpr long NSURLErrorCancelled = -999;
inline constexpr long NSURLErrorBadURL = -1000;
inline constexpr long NSURLErrorTimedOut = -1001;
inline constexpr long NSURLErrorUnsupportedURL = -1002;
inline constexpr long NSURLErrorCannotFindHost = -1003;
inline constexpr long NSURLErrorCannotConnectToHost = -1004;
inline constexpr long NSURLErrorNetworkConnectionLost = -1005;
inline constexpr long NSURLErrorHTTPTooManyRedirects = -1007;
inline constexpr long NSURLErrorResourceUnavailable = -1008;
inline constexpr long NSURLErrorBadServerResponse = -1011;
inline constexpr long NSURLErrorCannotDecodeContentData = -1016;
inline constexpr long NSURLErrorNoPermissionsToReadFile = -1102;
inline constexpr long NSURLErrorFileDoesNotExist = -1100;
inline constexpr long NSURLErrorServerCertificateUntrusted = -1202;
inline constexpr const char* kWebEngineErrorDomain = "platform.web";
inline constexpr long kWebEngineErrorCannotShowURL = 101;
inline constexpr long kWebEngineErrorFrameLoadInterrupted = 102;

class WebEngine;

class WebEngineDelegate {
public:
    virtual ~WebEngineDelegate() = default;
    // False keeps the page as it is.
    virtual bool webViewShouldStartLoadWithRequestNavigationType(WebEngine&, const URLRequest&, WebViewNavigationType) {
        return true;
    }
    virtual void webViewDidStartLoad(WebEngine&) {}
    virtual void webViewDidFinishLoad(WebEngine&) {}
    virtual void webViewDidFailLoadWithError(WebEngine&, const Error&, const std::string& /*failingURL*/) {}
    // A page's script ran past its time limit ("web.script_time_limit") and
    // was stopped, and the page's timers with it: the page stopped answering.
    virtual void webViewDidStopUnresponsiveScript(WebEngine&) {}
    // A page's context exists and its scripts are about to run: the moment to set globals.
    virtual void webViewDidCreateJavaScriptContext(WebEngine&, JSContext&) {}
    // The page's dialogs; without an answer, alerts are logged, confirm is false, prompt is null.
    virtual void webViewRunJavaScriptAlert(WebEngine&, const std::string& /*message*/) {}
    virtual bool webViewRunJavaScriptConfirm(WebEngine&, const std::string& /*message*/) { return false; }
    virtual std::optional<std::string> webViewRunJavaScriptPrompt(WebEngine&, const std::string& /*message*/,
                                                                  const std::string& /*defaultText*/) {
        return std::nullopt;
    }
};

class WebEngine : public std::enable_shared_from_this<WebEngine> {
public:
    // Answers whether it took the address (the application's open-URL).
    using URLOpener = std::function<bool(const std::string& url)>;

    static std::shared_ptr<WebEngine> create();
    ~WebEngine();
    WebEngine(const WebEngine&) = delete;
    WebEngine& operator=(const WebEngine&) = delete;

    std::weak_ptr<WebEngineDelegate> delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<WebEngineDelegate> delegate) { delegate_ = std::move(delegate); }
    void setURLOpener(URLOpener opener) { opener_ = std::move(opener); }
    // For engines without an opener of their own (the web view sets the application's).
    static void setDefaultURLOpener(URLOpener opener);

    void loadRequest(const URLRequest& request);
    void loadHTMLStringBaseURL(const std::string& html, const std::string& baseURL);
    void loadDataMIMETypeTextEncodingNameBaseURL(const Bytes& data, const std::string& mimeType,
                                                 const std::string& textEncodingName, const std::string& baseURL);
    void reload();
    void stopLoading();
    bool isLoading() const { return load_ != nullptr; }
    // Nothing of the page is still coming: not the page, its scripts, its
    // requests, pictures or style sheets.
    bool isSettled() const;

    // Counted from where a move back or forward under way goes: a second tap on
    // back while the page before is still coming goes on from that page (or
    // finds none before it), not from the page still shown.
    bool canGoBack() const { return historyPosition() > 0; }
    bool canGoForward() const { return historyPosition() + 1 < static_cast<long>(history_.size()); }
    void goBack() { goToHistory(historyPosition() - 1); }
    void goForward() { goToHistory(historyPosition() + 1); }
    // The addresses of the history, oldest first, and where the page stands in it.
    std::vector<std::string> backForwardList() const;
    long historyIndex() const { return index_; }
    // Where the view stood on the page of the history shown (what a move
    // back or forward to it restores); nothing for a page newly opened.
    void setHistoryScroll(Point offset);
    std::optional<Point> historyScroll() const;

    // The page shown: its request, its address (after redirects), title and text.
    const URLRequest& request() const { return page_.request; }
    const std::string& currentURL() const { return page_.url; }
    const std::string& title() const;
    // The text of the page's body as it stands now, scripts' changes included.
    std::string pageText() const;
    // What the page was when it arrived: its scripts, base and first text.
    const WebDocument& document() const;
    // The page's document as scripts left it.
    const std::shared_ptr<WebDom>& dom();

    // The page laid out at `width` points in a window `height` high, read
    // again when the document changed or a picture or style sheet arrived.
    PageLayout& layout(double width, double height);
    PageLayout& layout() { return layout(layoutSize_.width, layoutSize_.height); }
    // Counts the layouts made: what shows changed when it moved on.
    std::uint64_t layoutCount() const { return layoutCount_; }
    // Called after a turn in which the page's document changed, and when a
    // picture or style sheet arrives: the moment to draw again.
    void setDocumentObserver(std::function<void()> observer) { documentObserver_ = std::move(observer); }
    // Where a page puts the person in a field (a label's tap): the view focuses its control.
    void setFieldFocusObserver(std::function<void(long node)> observer) { fieldFocusObserver_ = std::move(observer); }
    // A picture the page shows, by its absolute address, once it arrived.
    std::shared_ptr<Image> pictureForURL(const std::string& url) const;
    // An address the page writes, made absolute against the page (and its <base>).
    std::string absoluteURL(const std::string& url) const { return resolveForPage("", url); }
    // The element under a person's finger (page coordinates) receives the
    // tap: a link is followed, through the delegate.
    bool tapAtPoint(Point pagePoint);
    // The element a person acts on: touches, a click that bubbles, and its
    // default action (a link followed, a box ticked, a form sent).
    bool clickNode(long node);
    // A finger on the page, as it goes down, moves and lifts (page
    // coordinates; `scroll` is where the page's window stands, so that the
    // page reads where the finger is in it). The touch events go to the
    // element the finger went down on. True at the end when the touch was a
    // tap: it did not move away, was not cancelled, and the page did not
    // prevent its touchend; the caller then clicks (`clickAtPoint`).
    enum class TouchPhase { Began, Moved, Ended, Cancelled };
    bool touchPage(TouchPhase phase, Point pagePoint, Point scroll = {0, 0});
    // A click on the element under a point, without touches.
    bool clickAtPoint(Point pagePoint);
    // What a person typed into a field (`finished`: the field was left).
    void fieldEdited(long node, const std::string& value, bool finished);
    // The option a person picked from a <select> (by its place among the options).
    void fieldChosen(long node, long option);

    // The result as text ("" for undefined, null or a script that throws).
    std::string stringByEvaluatingJavaScriptFromString(const std::string& script);
    std::optional<Value> evaluateJavaScript(const std::string& script, Error* error = nullptr);
    JSContext& javaScriptContext();

    // As a person would: follow a link or press an element. False when there is none.
    bool clickElementWithId(const std::string& id);
    bool clickLinkWithText(const std::string& text);

    // The registered user default "UserAgent", else the setting "web.user_agent".
    static std::string userAgent();

private:
    WebEngine() = default;

    enum class Origin { Application, Page };
    struct Page {
        URLRequest request;
        std::string url;
        // Behind a pointer, so that the view's readers need not know a document.
        std::shared_ptr<const WebDocument> document;
        std::shared_ptr<WebDom> dom;
        std::unique_ptr<JSContext> context;
        std::uint64_t generation = 0;
    };
    struct HistoryEntry {
        URLRequest request;
        std::optional<std::string> html;  // a page loaded from text
        std::string mimeType;
        std::optional<Point> scroll;
    };
    struct Load {
        std::uint64_t id;
        URLRequest request;
        WebViewNavigationType type;
        std::optional<long> historyTarget;  // a move within the history
        bool replace = false;               // location.replace: no new history entry
        std::optional<std::string> html;
        std::string mimeType;
        int redirects = 0;
        std::shared_ptr<HttpTask> task;
    };

    // The history entry a move under way goes to, else the one shown.
    long historyPosition() const { return load_ && load_->historyTarget ? *load_->historyTarget : index_; }
    bool askDelegate(const URLRequest& request, WebViewNavigationType type);
    void navigate(URLRequest request, WebViewNavigationType type, Origin origin, std::optional<long> historyTarget = {},
                  bool replace = false, bool frame = false);
    void beginLoad(std::unique_ptr<Load> load);
    void fetch(std::uint64_t loadId);
    void receive(std::uint64_t loadId, const HttpResponse& response);
    // `parsed`: the page's tree when receive has parsed it already.
    void commit(std::unique_ptr<Load> load, std::string finalURL, std::string content, std::string mimeType,
                std::string charset, std::shared_ptr<WebDom> parsed = nullptr);
    void runScripts(std::uint64_t generation, std::size_t next);
    void finishPage(std::uint64_t generation);
    void fail(std::uint64_t loadId, const Error& error, std::string failingURL);  // a copy: it may name the load itself
    void cancelLoad();
    void openExternally(const std::string& url);
    void goToHistory(long index);
    void installEnvironment(Page& page, long historyLength);
    // The page's document, an empty one before the first load.
    static const WebDocument& documentOf(const Page& page);
    void ensureContext();
    void scriptNavigation(std::uint64_t generation, const std::string& url, const std::string& kind);
    void scriptRequest(std::uint64_t generation, const std::vector<Value>& arguments);
    std::string cookiesForPage() const;
    std::string resolveForPage(const std::string& base, const std::string& url) const;
    void submitForm(const WebNode& form, const WebNode* submitter);
    void fetchResource(const std::string& url, bool styleSheet);
    void fetchStyleSheets();
    void documentMayHaveChanged();
    void scriptStopped(std::uint64_t generation);

    struct Resource {
        bool arrived = false;
        std::shared_ptr<Image> picture;
        std::optional<std::string> styleSheet;
        std::shared_ptr<HttpTask> task;
    };

    std::weak_ptr<WebEngineDelegate> delegate_;
    URLOpener opener_;
    Page page_;
    std::unique_ptr<Load> load_;
    std::uint64_t nextLoadId_ = 1;
    std::uint64_t nextGeneration_ = 1;
    std::vector<HistoryEntry> history_;
    long index_ = -1;
    std::vector<std::shared_ptr<HttpTask>> scriptTasks_;  // external scripts and page requests in flight
    std::map<long, RunLoop::CallId> timers_;              // the page's timers by their script id
    std::map<std::string, Resource> resources_;           // the page's pictures and style sheets by address
    std::unique_ptr<PageLayout> layout_;
    std::uint64_t laidOutRevision_ = 0;
    Size laidOutSize_{0, 0};
    Size layoutSize_{320, 568};
    std::uint64_t notifiedRevision_ = 0;
    std::uint64_t layoutCount_ = 0;
    bool resourcesArrived_ = false;
    struct Touch {
        long node;
        Point start;
        bool moved = false;
    };
    std::optional<Touch> touch_;
    std::function<void()> documentObserver_;
    std::function<void(long)> fieldFocusObserver_;
};

}  // namespace platform
