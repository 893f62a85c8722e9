/*
 * Takes a web page from its request to running scripts. A navigation passes through navigate,
 * beginLoad, fetch, receive, commit, runScripts and finishPage; text handed in by the application
 * starts at beginLoad and goes from fetch straight to commit. The old page stays in place until
 * commit, so a load that fails or is refused before then leaves it shown. Two numbers guard work
 * that returns later: the load's id and page_.generation; a reply or timer whose number no longer
 * fits is dropped. Scripts change the WebDom, and its revision tells layout() and the document
 * observer that there is something new.
 */
#include "platform/ui/web/WebEngine.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/crypto/Base64.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Locale.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/TextEncoding.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/CookieStore.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/web/URLCache.h"
#include "platform/ui/web/WebAddress.h"
#include "platform/ui/web/WebDocument.h"
#include "platform/ui/Image.h"
#include "platform/ui/web/WebPrelude.h"
#include "platform/ui/web/WebScriptDom.h"
#include "platform/ui/web/layout/PageLayout.h"
#include "platform/ui/web/detail/AsciiLowercase.h"

namespace platform {

namespace {

constexpr int kMaxRedirects = 10;

// Being a static inside a function, the opener shared by all engines is built at its first use, so
// setDefaultURLOpener may be called at any point of the program's start. It is empty until then,
// which openExternally tests before calling it.
WebEngine::URLOpener& defaultOpener() {
    static WebEngine::URLOpener opener;
    return opener;
}

using detail::asciiLowercase;

// "text/html; charset=gbk" -> ("text/html", "gbk")
std::pair<std::string, std::string> contentType(const std::string& header) {
    std::string type = asciiLowercase(header.substr(0, header.find(';')));
    type.erase(std::remove(type.begin(), type.end(), ' '), type.end());
    std::string charset;
    // The search runs on a lowered copy, but the position is used in the header itself: lowering
    // ASCII letters keeps the length, so both line up. The charset therefore keeps its own case,
    // and callers lower it before they compare. In `text/html; Charset="GBK"; x=1` the text after
    // the 8 letters of "charset=" is cut at ";" and loses its quotes, leaving GBK.
    if (auto at = asciiLowercase(header).find("charset="); at != std::string::npos) {
        charset = header.substr(at + 8);
        charset = charset.substr(0, charset.find_first_of("; "));
        charset.erase(std::remove(charset.begin(), charset.end(), '"'), charset.end());
    }
    return {type, charset};
}

// application/x-www-form-urlencoded: letters, digits and *-._ stay, a space is "+".
std::string formEncode(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // The bytes are read as unsigned so that c >> 4 stays within 0 to 15 for bytes above 127; a
    // signed char would index before the table. Text goes out byte by byte: "a&b ü" in UTF-8
    // becomes "a%26b+%C3%BC".
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '*' || c == '-' || c == '.' || c == '_') out += static_cast<char>(c);
        else if (c == ' ') out += '+';
        else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// An answer that names no type counts as HTML, and so does XHTML. Whatever fails this test is
// shown by commit as plain text.
bool isHtml(const std::string& mime) { return mime.empty() || mime == "text/html" || mime == "application/xhtml+xml"; }

// Addresses in logs lose their query: pages pass tokens there.
std::string loggable(const std::string& url) { return url.substr(0, url.find_first_of("?#")); }

Error urlError(long code, std::string message) { return Error{NSURLErrorDomain, code, std::move(message)}; }

// Turns the HTTP client's kinds of failure into the NSURLError codes a web view's delegate
// expects. A kind not listed keeps the code -1, and the client's message is passed on in either
// case.
Error fromHttpError(const Error& e) {
    long code = -1;
    if (isHttpError(e, HttpErrorCode::BadRequest)) code = NSURLErrorBadURL;
    else if (isHttpError(e, HttpErrorCode::CannotConnect)) code = NSURLErrorCannotConnectToHost;
    else if (isHttpError(e, HttpErrorCode::TimedOut)) code = NSURLErrorTimedOut;
    else if (isHttpError(e, HttpErrorCode::TlsFailure)) code = NSURLErrorServerCertificateUntrusted;
    else if (isHttpError(e, HttpErrorCode::Cancelled)) code = NSURLErrorCancelled;
    else if (isHttpError(e, HttpErrorCode::ConnectionLost)) code = NSURLErrorNetworkConnectionLost;
    else if (isHttpError(e, HttpErrorCode::TooManyRedirects)) code = NSURLErrorHTTPTooManyRedirects;
    return urlError(code, e.message);
}

// Two addresses are one document when they differ at most in what follows the "#": "/p?a=1#x" and
// "/p?a=1#y" are, "/p?a=1" and "/p?a=2" are not. An address that cannot be parsed equals nothing,
// itself included, so navigate then loads instead of jumping.
bool sameDocument(const std::string& a, const std::string& b) {
    auto x = WebAddress::parse(a), y = WebAddress::parse(b);
    return x && y && x->withoutFragment() == y->withoutFragment();
}

// The scheme with host and port, the unit by which requests to other sites are told apart.
// Addresses without a host part, such as about:blank, give an empty string, and so do those that
// cannot be parsed.
std::string originOf(const std::string& url) {
    auto a = WebAddress::parse(url);
    return a && a->hasAuthority() ? a->scheme() + "://" + a->hostAndPort() : std::string();
}

// A page's HTML read as UTF-8, from the charset it names.
std::string htmlAsUtf8(const std::string& content, const std::string& charset) {
    if (charset.empty() || asciiLowercase(charset) == "utf-8" || asciiLowercase(charset) == "utf8") return content;
    // A charset the decoder does not know, or bytes it cannot read, leave the content as it came
    // rather than losing the page.
    return TextEncoding::decode(toBytes(content), charset).value_or(content);
}

// Whether a stored answer may stand in for the network under the request's policy. The two "return
// cache data" policies take it however old it is; the protocol policy needs an expiry time that
// still lies ahead, so an answer stored without one is not used; any other policy goes to the
// network.
bool usableCachedResponse(const URLRequest& request, RunLoop::TimePoint now, const CachedURLResponse& cached) {
    switch (request.cachePolicy) {
        case URLRequestCachePolicy::ReturnCacheDataElseLoad:
        case URLRequestCachePolicy::ReturnCacheDataDontLoad:
            return true;
        case URLRequestCachePolicy::UseProtocolCachePolicy:
            return cached.freshUntil && now < *cached.freshUntil;
        default:
            return false;
    }
}

}  // namespace

// An engine must be owned by a shared_ptr from the start: fetch, runScripts and scriptRequest call
// shared_from_this, which throws for an object that has no such owner. Their callbacks then hold
// weak pointers, so a slow transfer does not keep a closed engine alive.
std::shared_ptr<WebEngine> WebEngine::create() { return std::shared_ptr<WebEngine>(new WebEngine()); }

// Handlers are cleared together with the cancelling, so that no transfer reports to an engine
// being destroyed. The run loop's calls were registered under this object's plain pointer and have
// to be withdrawn by it as well.
WebEngine::~WebEngine() {
    if (load_ && load_->task) load_->task->clearHandlersAndCancel();
    for (auto& t : scriptTasks_) t->clearHandlersAndCancel();
    for (auto& [url, r] : resources_)
        if (r.task) r.task->clearHandlersAndCancel();
    RunLoop::main().cancelPerformRequests(this);
}

void WebEngine::setDefaultURLOpener(URLOpener opener) { defaultOpener() = std::move(opener); }

// The application's own "UserAgent" default wins over the built-in setting unless it is empty. It
// is read anew for each request and each new script context, so a change takes effect from the
// next one without restarting the engine.
std::string WebEngine::userAgent() {
    if (auto agent = UserDefaults::standard().stringForKey("UserAgent"); agent && !agent->empty()) return *agent;
    return Settings::shared().string("web.user_agent");
}

std::vector<std::string> WebEngine::backForwardList() const {
    std::vector<std::string> out;
    for (const auto& e : history_) out.push_back(e.request.URL);
    return out;
}

// The offset belongs to the entry being shown, so it has to be stored before index_ moves to
// another entry. With no history yet, there is nowhere to keep it and the call does nothing.
void WebEngine::setHistoryScroll(Point offset) {
    if (index_ >= 0 && index_ < static_cast<long>(history_.size())) history_[index_].scroll = offset;
}

std::optional<Point> WebEngine::historyScroll() const {
    if (index_ < 0 || index_ >= static_cast<long>(history_.size())) return std::nullopt;
    return history_[index_].scroll;
}

// The single gate for navigations, used for the first request and again for each redirect. Without
// a delegate everything is allowed. The delegate may start or stop loads from inside this call, so
// a caller that relies on load_ has to check it again afterwards.
bool WebEngine::askDelegate(const URLRequest& request, WebViewNavigationType type) {
    auto d = delegate_.lock();
    return !d || d->webViewShouldStartLoadWithRequestNavigationType(*this, request, type);
}

// ---- starting navigations ----

void WebEngine::loadRequest(const URLRequest& request) { navigate(request, WebViewNavigationType::Other, Origin::Application); }

void WebEngine::loadHTMLStringBaseURL(const std::string& html, const std::string& baseURL) {
    loadDataMIMETypeTextEncodingNameBaseURL(toBytes(html), "text/html", "utf-8", baseURL);
}

void WebEngine::loadDataMIMETypeTextEncodingNameBaseURL(const Bytes& data, const std::string& mimeType,
                                                        const std::string& textEncodingName,
                                                        const std::string& baseURL) {
    std::string text = toString(data);
    const std::string charset = asciiLowercase(textEncodingName);
    // The text is kept as UTF-8 from here on, which is why fetch later hands commit an empty
    // charset for it. A name the decoder cannot use leaves the bytes unchanged.
    if (!charset.empty() && charset != "utf-8" && charset != "utf8")
        text = TextEncoding::decode(data, textEncodingName).value_or(text);
    auto load = std::make_unique<Load>();
    load->request = URLRequest::requestWithURL(baseURL.empty() ? "about:blank" : baseURL);
    load->type = WebViewNavigationType::Other;
    // A load that already has its html is what tells fetch to skip both cache and network. The
    // same text goes into the history entry, so reloading or coming back shows it again without
    // asking a server.
    load->html = std::move(text);
    load->mimeType = asciiLowercase(mimeType);
    if (!askDelegate(load->request, load->type)) return;
    beginLoad(std::move(load));
}

void WebEngine::reload() {
    if (index_ < 0) return;
    // The entry is copied, not referenced: the delegate is asked next, and if it changes history_
    // a reference into it could be left dangling.
    const HistoryEntry entry = history_[index_];
    URLRequest request = entry.request;
    if (!askDelegate(request, WebViewNavigationType::Reload)) return;
    auto load = std::make_unique<Load>();
    load->request = std::move(request);
    load->type = WebViewNavigationType::Reload;
    // A load with a history target reuses that entry in commit instead of adding one, and keeps
    // its scroll offset. The kept html, when the entry has any, is shown again, so reloading a
    // form's answer does not send the form a second time.
    load->historyTarget = index_;
    load->html = entry.html;
    load->mimeType = entry.mimeType;
    beginLoad(std::move(load));
}

// Moves to a stored entry; an index outside the list or equal to the current position does
// nothing, so callers may pass a sum such as position minus one without testing it. The position
// itself changes only in commit: going back to a page that cannot be loaded leaves the history
// where it was.
void WebEngine::goToHistory(long index) {
    if (index < 0 || index >= static_cast<long>(history_.size()) || index == historyPosition()) return;
    const HistoryEntry entry = history_[index];
    if (!askDelegate(entry.request, WebViewNavigationType::BackForward)) return;
    auto load = std::make_unique<Load>();
    load->request = entry.request;
    load->type = WebViewNavigationType::BackForward;
    load->historyTarget = index;
    load->html = entry.html;
    load->mimeType = entry.mimeType;
    beginLoad(std::move(load));
}

// Decides what becomes of an address, in an order that matters. It is made absolute first, so the
// delegate sees the full address, and the delegate is asked before the scheme is looked at, so it
// can also refuse script addresses, external schemes and frames. What is left after the special
// cases becomes a new Load.
void WebEngine::navigate(URLRequest request, WebViewNavigationType type, Origin origin,
                         std::optional<long> historyTarget, bool replace, bool frame) {
    auto address = WebAddress::resolve(page_.url, request.URL);
    if (!address) {
        Log::system().info("web: no address in \"{}\"", loggable(request.URL));
        if (auto d = delegate_.lock()) d->webViewDidFailLoadWithError(*this, urlError(NSURLErrorBadURL, "bad address"), request.URL);
        return;
    }
    request.URL = address->absoluteString();
    // A frame belongs to the page that holds it, so its main document is that page; any other
    // navigation is its own main document. A value the caller has set is kept.
    if (request.mainDocumentURL.empty()) request.mainDocumentURL = frame ? page_.url : request.URL;
    if (!askDelegate(request, type)) return;  // refused: the page stays as it is

    if (address->scheme() == "javascript") {
        // The 11 characters cut off are "javascript:". Such an address runs only when the page
        // itself asks for it; one passed to loadRequest ends here without effect. Either way no
        // load begins and the history stays the same.
        if (origin == Origin::Page) evaluateJavaScript(WebAddress::percentUnescape(request.URL.substr(11)));
        return;
    }
    if (!address->isLoadable()) {
        openExternally(request.URL);
        return;
    }
    if (frame) return;  // frames are asked about but not loaded: nothing is rendered
    // A web page may not reach into the phone's files.
    if (origin == Origin::Page && address->scheme() == "file" && WebAddress::parse(page_.url).value_or(*address).scheme() != "file") {
        if (auto d = delegate_.lock())
            d->webViewDidFailLoadWithError(*this, urlError(NSURLErrorNoPermissionsToReadFile, "a page may not open files"),
                                           request.URL);
        return;
    }
    // A jump within the page loads nothing.
    if (type != WebViewNavigationType::Reload && !historyTarget && address->fragment() && sameDocument(request.URL, page_.url)) {
        page_.url = request.URL;
        if (index_ >= 0) {
            // A jump drops the entries ahead of the current one, as a new page does. With entries
            // A, B, C and B shown, a jump to B#x leaves A, B, B#x with index_ at 2. With `replace`
            // no entry is added, and B's own address becomes B#x.
            history_.resize(index_ + 1);
            if (!replace) {
                // The new entry starts as a copy, taken before push_back because growing the
                // vector may move its elements. It carries over the kept html, so returning to a
                // page that was given as text still works after a jump.
                HistoryEntry jump = history_[index_];
                history_.push_back(std::move(jump));
                ++index_;
            }
            history_[index_].request.URL = request.URL;
        }
        // The page goes on running through a jump, so its scripts have to be told the new address
        // and history length; a new page gets both from installEnvironment instead.
        if (page_.context) page_.context->callGlobalFunction("__pelixSetPage", {page_.url, static_cast<long>(history_.size())});
        return;
    }
    auto load = std::make_unique<Load>();
    load->request = std::move(request);
    load->type = type;
    load->historyTarget = historyTarget;
    load->replace = replace;
    beginLoad(std::move(load));
}

void WebEngine::openExternally(const std::string& url) {
    // The engine's own opener takes the place of the shared one and is not tried in addition to
    // it. An opener that answers false counts like having none: the delegate then hears that the
    // address can't be shown.
    const URLOpener& opener = opener_ ? opener_ : defaultOpener();
    if (opener && opener(url)) return;
    Log::system().info("web: nothing opens {}", loggable(url));
    if (auto d = delegate_.lock())
        d->webViewDidFailLoadWithError(*this, Error{kWebEngineErrorDomain, kWebEngineErrorCannotShowURL, "The URL can't be shown"}, url);
}

void WebEngine::cancelLoad() {
    if (!load_) return;
    // The load is taken out of load_ before the delegate is told. A delegate that answers by
    // starting another load or by calling stopLoading then finds no load under way, and is not
    // told of this one twice.
    auto old = std::move(load_);
    if (old->task) old->task->clearHandlersAndCancel();
    if (auto d = delegate_.lock()) d->webViewDidFailLoadWithError(*this, urlError(NSURLErrorCancelled, "cancelled"), old->request.URL);
}

void WebEngine::stopLoading() { cancelLoad(); }

void WebEngine::beginLoad(std::unique_ptr<Load> load) {
    cancelLoad();
    load->id = nextLoadId_++;
    const std::uint64_t id = load->id;
    load_ = std::move(load);
    if (auto d = delegate_.lock()) d->webViewDidStartLoad(*this);
    // An example with numbers: load 7 is set and the delegate, hearing of it, starts load 8. That
    // inner call has already fetched 8 when control returns here, and going on would fetch it
    // again under the wrong id. A delegate that stopped the load leaves load_ null, which ends
    // here too.
    if (!load_ || load_->id != id) return;  // the delegate started another load
    fetch(id);
}

// Finds the content for the load under way, from kept text, a local scheme, the cache or the
// network. The sources that need no network still deliver on a later turn of the main loop, so the
// caller of loadRequest always returns before the page changes. receive calls this again with the
// same id after a redirect.
void WebEngine::fetch(std::uint64_t loadId) {
    Load& load = *load_;
    // A page given as text, or kept as text in the history.
    if (load.html) {
        std::weak_ptr<WebEngine> weak = shared_from_this();
        Dispatch::main().async([weak, loadId] {
            auto self = weak.lock();
            if (!self || !self->load_ || self->load_->id != loadId) return;
            auto l = std::move(self->load_);
            // These are copied out before the load is moved into commit: function arguments have
            // no fixed order of evaluation, so reading from `l` in the same call could meet an
            // emptied pointer.
            std::string content = *l->html, url = l->request.URL, mime = l->mimeType;
            self->commit(std::move(l), url, std::move(content), mime, "");
        });
        return;
    }
    const auto address = WebAddress::parse(load.request.URL);
    const std::string scheme = address ? address->scheme() : "";
    if (scheme == "about" || scheme == "data" || scheme == "file") {
        std::weak_ptr<WebEngine> weak = shared_from_this();
        Dispatch::main().async([weak, loadId] {
            auto self = weak.lock();
            if (!self || !self->load_ || self->load_->id != loadId) return;
            const std::string url = self->load_->request.URL;
            if (url.rfind("about:", 0) == 0) {
                auto l = std::move(self->load_);
                self->commit(std::move(l), url, "", "text/html", "");
            } else if (url.rfind("data:", 0) == 0) {
                const auto comma = url.find(',');
                // In "data:text/plain;base64,SGk=" the comma is at 22, so the description is the
                // 17 characters from 5, "text/plain;base64". Its last 7 are ";base64", the body
                // decodes to "Hi", and contentType keeps "text/plain". Without a comma both parts
                // are empty, and the result is an empty page of plain text; base64 that cannot be
                // decoded gives an empty body too.
                const std::string meta = url.substr(5, comma == std::string::npos ? 0 : comma - 5);
                std::string body = comma == std::string::npos ? "" : WebAddress::percentUnescape(url.substr(comma + 1));
                if (meta.size() >= 7 && meta.compare(meta.size() - 7, 7, ";base64") == 0) {
                    auto decoded = Base64::decode(body);
                    body = decoded.ok() ? toString(decoded.value()) : "";
                }
                auto [mime, charset] = contentType(meta.empty() ? "text/plain" : meta);
                auto l = std::move(self->load_);
                self->commit(std::move(l), url, std::move(body), mime, charset);
            } else {
                const std::string path = WebAddress::percentUnescape(WebAddress::parse(url)->path());
                auto text = Files::readText(path);
                if (!text) {
                    self->fail(loadId, urlError(NSURLErrorFileDoesNotExist, "no file at " + path), url);
                    return;
                }
                // Files bring no content type, so the extension decides: .html and .htm are parsed
                // as pages, and anything else is shown as text, a script's source included.
                const std::string ext = asciiLowercase(std::filesystem::path(path).extension().string());
                const std::string mime = ext == ".html" || ext == ".htm" ? "text/html" : ext == ".js" ? "application/javascript" : "text/plain";
                auto l = std::move(self->load_);
                self->commit(std::move(l), url, std::move(*text), mime, "");
            }
        });
        return;
    }

    // The network, or the cache when the request allows it.
    const bool cacheable = load.request.HTTPMethod == "GET";
    if (cacheable) {
        auto cached = URLCache::sharedURLCache().cachedResponseForRequest(load.request.URL);
        if (cached && usableCachedResponse(load.request, RunLoop::main().now(), *cached)) {
            std::weak_ptr<WebEngine> weak = shared_from_this();
            // A stored answer takes the same way through receive as one from the network, so its
            // redirect, type and wholeness checks apply to it too. The response is captured by
            // value because `cached` ends with this scope.
            Dispatch::main().async([weak, loadId, response = cached->response] {
                if (auto self = weak.lock(); self && self->load_ && self->load_->id == loadId) self->receive(loadId, response);
            });
            return;
        }
        if (load.request.cachePolicy == URLRequestCachePolicy::ReturnCacheDataDontLoad) {
            std::weak_ptr<WebEngine> weak = shared_from_this();
            Dispatch::main().async([weak, loadId] {
                if (auto self = weak.lock())
                    self->fail(loadId, urlError(NSURLErrorResourceUnavailable, "not in the cache"), self->load_ ? self->load_->request.URL : "");
            });
            return;
        }
    }
    HttpRequest http;
    http.method = load.request.HTTPMethod;
    http.url = load.request.URL;
    http.replyKind = HttpReplyKind::Page;
    http.headers = load.request.allHTTPHeaderFields;
    // Headers the application has set itself are kept; these two are filled in only where they are
    // missing.
    if (!http.headers.contains("User-Agent")) http.headers.set("User-Agent", userAgent());
    if (!http.headers.contains("Accept")) http.headers.set("Accept", "text/html,application/xhtml+xml,*/*;q=0.8");
    http.body = load.request.HTTPBody;
    http.idleTimeout = load.request.timeoutInterval;
    http.followRedirects = false;  // every redirect is the delegate's decision
    std::weak_ptr<WebEngine> weak = shared_from_this();
    http.onCompletion = [weak, loadId](const HttpResponse& response) {
        if (auto self = weak.lock()) self->receive(loadId, response);
    };
    http.onFailure = [weak, loadId](const Error& error) {
        auto self = weak.lock();
        // The id is tested here, although fail tests it too, because the failing address is read
        // from load_ in the call itself and load_ may be null by now.
        if (!self || !self->load_ || self->load_->id != loadId) return;
        self->fail(loadId, fromHttpError(error), self->load_->request.URL);
    };
    load.task = HttpClient::shared().start(std::move(http));
}

// Handles an answer from the network or the cache: follows a redirect, turns an unusable answer
// into a failure, or hands the content to commit. The checks come before commit because commit
// throws the old page away; an answer that fails one leaves that page standing.
void WebEngine::receive(std::uint64_t loadId, const HttpResponse& response) {
    if (!load_ || load_->id != loadId) return;
    Load& load = *load_;
    load.task.reset();
    const int s = response.status;
    // A redirect status without a Location header is not followed; it falls through and its body
    // is treated like any other answer.
    if ((s == 301 || s == 302 || s == 303 || s == 307 || s == 308) && response.headers.contains("Location")) {
        auto next = WebAddress::resolve(load.request.URL, *response.headers.value("Location"));
        if (!next) {
            fail(loadId, urlError(NSURLErrorBadURL, "bad redirect address"), load.request.URL);
            return;
        }
        // The count lives in the Load, which stays the same across redirects. It is raised before
        // the comparison, so ten redirects are followed and the eleventh ends the load, which also
        // breaks a ring of pages pointing at each other.
        if (++load.redirects > kMaxRedirects) {
            fail(loadId, urlError(NSURLErrorHTTPTooManyRedirects, "too many redirects"), next->absoluteString());
            return;
        }
        // The next request is prepared as a copy, so the load still describes the old address
        // while the delegate decides.
        URLRequest redirected = load.request;
        redirected.URL = next->absoluteString();
        // After a 303 the next request is a GET whatever came before, and after 301 or 302 a POST
        // becomes one, without its body. 307 and 308 repeat the same method and body at the new
        // address, so a POST is sent again there.
        if (s == 303 || ((s == 301 || s == 302) && redirected.HTTPMethod == "POST")) {
            redirected.HTTPMethod = "GET";
            redirected.HTTPBody.clear();
        }
        redirected.mainDocumentURL = redirected.URL;
        if (!askDelegate(redirected, WebViewNavigationType::Other)) {
            // The page stays, and the load that was under way ends as interrupted.
            fail(loadId, Error{kWebEngineErrorDomain, kWebEngineErrorFrameLoadInterrupted, "Frame load interrupted"},
                 redirected.URL);
            return;
        }
        // The delegate may have cancelled or replaced the load while it was asked. The reference
        // `load` would then point to a destroyed object, so from here on the code goes through
        // load_ again.
        if (!load_ || load_->id != loadId) return;
        if (!next->isLoadable()) {
            // A redirect to a scheme the engine does not load, one meant for another application
            // for instance, ends the load first and is then passed to the opener. Taking the load
            // out before the delegate hears of it lets the delegate start a new one.
            auto l = std::move(load_);
            if (auto d = delegate_.lock())
                d->webViewDidFailLoadWithError(*this, Error{kWebEngineErrorDomain, kWebEngineErrorFrameLoadInterrupted,
                                                            "Frame load interrupted"}, redirected.URL);
            openExternally(redirected.URL);
            return;
        }
        load_->request = std::move(redirected);
        // The load keeps its id, so the delegate hears no second start, and the new address may
        // again be answered from the cache.
        fetch(loadId);
        return;
    }
    auto [mime, charset] = contentType(response.headers.value("Content-Type").value_or("text/html"));
    std::string content = response.text();
    // Only text that is not HTML is decoded here. HTML keeps its raw bytes together with its
    // charset, since both the parse below and the one in commit do their own decoding; converting
    // it now would have them decode it twice.
    if (!charset.empty() && asciiLowercase(charset) != "utf-8" && !isHtml(mime))
        content = TextEncoding::decode(response.body, charset).value_or(content);
    // A server's error without a page of its own (its bare words, not the
    // site's error page) is a page that could not be loaded.
    if (s >= 400 && !isHtml(mime)) {
        fail(loadId, urlError(NSURLErrorBadServerResponse, "the server answered " + std::to_string(s)), load.request.URL);
        return;
    }
    // Bytes that are no text at all (a NUL among them, and not UTF-8) are no
    // page to show: the load fails instead of drawing them.
    if ((isHtml(mime) || mime.starts_with("text/")) && content.find('\0') != std::string::npos &&
        !Text::isValidUtf8(content)) {
        fail(loadId, urlError(NSURLErrorCannotDecodeContentData, "the page is no text"), load.request.URL);
        return;
    }
    // Half a page would show as a blank or a half screen with no word of
    // the failure: a reply cut short fails as the load of the page.
    std::shared_ptr<WebDom> parsed;
    // The tree made for this check is handed on to commit, so a page from the network is parsed
    // into a WebDom once. Other content leaves `parsed` null, and commit builds a tree of its own
    // for it.
    if (isHtml(mime)) {
        bool cut = false;
        parsed = WebDom::parse(htmlAsUtf8(content, charset), &cut);
        if (cut) {
            fail(loadId, urlError(NSURLErrorNetworkConnectionLost, "the page ends before it is whole"), load.request.URL);
            return;
        }
    }
    // Only a page that is shown stands in for it when the network is away.
    if (load.request.HTTPMethod == "GET" && s == 200) URLCache::sharedURLCache().storeCachedResponse(load.request.URL, response);
    auto l = std::move(load_);
    const std::string url = l->request.URL;
    commit(std::move(l), url, std::move(content), mime, charset, std::move(parsed));
}

// Ends the load under way with an error. A load that has been replaced or cancelled is ignored, so
// a late failure cannot end its successor. failingURL is taken by value because callers pass the
// address held in load_, which is destroyed two lines on, before the delegate gets it.
void WebEngine::fail(std::uint64_t loadId, const Error& error, std::string failingURL) {
    if (!load_ || load_->id != loadId) return;
    load_.reset();
    Log::system().info("web: loading {} failed: {}", loggable(failingURL), error.message);
    if (auto d = delegate_.lock()) d->webViewDidFailLoadWithError(*this, error, failingURL);
}

// ---- the new page ----

void WebEngine::commit(std::unique_ptr<Load> load, std::string finalURL, std::string content, std::string mimeType,
                       std::string charset, std::shared_ptr<WebDom> parsed) {
    // The history first: the page's scripts see their place in it.
    if (load->historyTarget) {
        index_ = *load->historyTarget;
    } else if (load->replace && index_ >= 0) {
        history_.resize(index_ + 1);
    } else {
        // A new page drops the entries ahead of the one shown: with three entries and index_ at 0,
        // the list shrinks to one, gains the new entry, and index_ becomes 1. In an empty history
        // index_ ends at 0.
        if (index_ + 1 < static_cast<long>(history_.size())) history_.resize(index_ + 1);
        history_.push_back({});
        index_ = static_cast<long>(history_.size()) - 1;
    }
    // The reference is used only until the page is replaced below, and nothing in between adds to
    // history_. The entry gets the final address, so going back asks for the page where the
    // redirects ended.
    HistoryEntry& entry = history_[index_];
    if (!load->historyTarget) entry.scroll.reset();  // a page opened anew starts at its top
    entry.request = load->request;
    entry.request.URL = finalURL;
    entry.html = load->html;
    entry.mimeType = load->mimeType;
    // A form's answer comes back from the history as it was: going back to
    // it must not send the form (a payment) again.
    if (load->request.HTTPMethod == "POST" && !load->html && isHtml(mimeType)) {
        entry.html = htmlAsUtf8(content, charset);
        entry.mimeType = "text/html";
    }

    // Everything that belongs to the old page is stopped before page_ is replaced. Transfers and
    // timers test the generation as well, but cancelling them here spares the network and the loop
    // work whose result nobody would take.
    RunLoop::main().cancelPerformRequests(this);  // the old page's timers
    timers_.clear();
    for (auto& t : scriptTasks_) t->clearHandlersAndCancel();
    scriptTasks_.clear();
    for (auto& [url, r] : resources_)
        if (r.task) r.task->clearHandlersAndCancel();
    resources_.clear();
    page_ = Page{};
    page_.request = load->request;
    page_.url = std::move(finalURL);
    // The new generation has to be set before style sheets, scripts and the environment are
    // started, since each of them captures it to recognise its own page later.
    page_.generation = nextGeneration_++;
    // A page is kept in two forms: the WebDocument supplies the title, base address and list of
    // scripts to run, while the WebDom is the tree that scripts change and the layout reads.
    page_.document = std::make_shared<const WebDocument>(isHtml(mimeType) ? WebDocument::parseHTML(content, page_.url, charset)
                                                                         : WebDocument::plainText(content));
    if (isHtml(mimeType)) {
        page_.dom = parsed ? std::move(parsed) : WebDom::parse(htmlAsUtf8(content, charset));
    } else {
        page_.dom = WebDom::parse("");
        auto pre = page_.dom->createElement("pre");
        // The content goes in as a text node, not through setInnerHTML, so "<b>" in a plain file
        // shows as those three characters instead of becoming an element.
        pre->appendChild(page_.dom->createText(content));
        page_.dom->body()->appendChild(pre);
    }
    // A WebDom counts its revisions from 1, so 0 means that this tree was never laid out, and
    // layout() then reads it whole. notifiedRevision_ starts at the present count instead:
    // building the page is no change for the observer to hear of, only what happens after it.
    laidOutRevision_ = 0;
    notifiedRevision_ = page_.dom->revision();
    fetchStyleSheets();
    // The order is deliberate for scripts: the native functions exist first, then the delegate can
    // add its own to the context, and only then does the page's first script run and find both.
    installEnvironment(page_, static_cast<long>(history_.size()));
    if (auto d = delegate_.lock()) d->webViewDidCreateJavaScriptContext(*this, *page_.context);
    runScripts(page_.generation, 0);
}

// Runs the page's scripts in document order, starting at `next`. Scripts in the page run one after
// another in this loop; an external one ends the call, and its reply resumes from the script after
// it. With an external script at 2, `next` is already 3 when the handlers capture it. The
// generation is tested on each round, so a page that has been replaced runs no more scripts.
void WebEngine::runScripts(std::uint64_t generation, std::size_t next) {
    while (page_.generation == generation && next < document().scripts.size()) {
        const WebScript& script = document().scripts[next++];
        if (!script.src) {
            page_.context->evaluateScript(script.text, nullptr, page_.url);
            continue;
        }
        // An external script is fetched before the scripts after it run.
        auto address = WebAddress::resolve(document().baseHref.empty() ? page_.url : WebAddress::resolve(page_.url, document().baseHref)->absoluteString(), *script.src);
        if (!address || (address->scheme() != "http" && address->scheme() != "https")) continue;
        HttpRequest http;
        http.url = address->absoluteString();
    http.replyKind = HttpReplyKind::Page;
        http.replyKind = HttpReplyKind::Page;
        http.headers.set("User-Agent", userAgent());
        http.idleTimeout = std::chrono::seconds(30);
        std::weak_ptr<WebEngine> weak = shared_from_this();
        const std::string url = http.url;
        http.onCompletion = [weak, generation, next, url](const HttpResponse& response) {
            auto self = weak.lock();
            if (!self || self->page_.generation != generation) return;
            if (response.status >= 200 && response.status < 300) {
                self->page_.context->evaluateScript(response.text(), nullptr, url);
                // Scripts may change the tree long before the page is finished, so the observer is
                // told after each one fetched and need not wait for those still to come.
                self->documentMayHaveChanged();
            }
            else
                Log::system().info("web: script {} answered {}", loggable(url), response.status);
            // A script that failed or was answered with an error does not hold up the page: both
            // handlers go on with the next one, and finishPage is still reached.
            self->runScripts(generation, next);
        };
        http.onFailure = [weak, generation, next, url](const Error& error) {
            auto self = weak.lock();
            if (!self || self->page_.generation != generation) return;
            Log::system().info("web: script {} not loaded: {}", loggable(url), error.message);
            self->runScripts(generation, next);
        };
        scriptTasks_.push_back(HttpClient::shared().start(std::move(http)));
        return;
    }
    // Reached when no script is left to wait for, which makes this the single place that ends a
    // page's loading; a page without scripts gets here within commit itself.
    if (page_.generation == generation) finishPage(generation);
}

void WebEngine::finishPage(std::uint64_t generation) {
    page_.context->callGlobalFunction("__pelixPageLoaded", {document().bodyOnload});
    documentMayHaveChanged();
    // The page's load handlers and the document observer have just run and may have led to another
    // page; the delegate must not be told that this one finished in its place.
    if (page_.generation != generation) return;
    if (auto d = delegate_.lock()) d->webViewDidFinishLoad(*this);
}

// ---- scripts ----

void WebEngine::ensureContext() {
    // Lets scripts and clicks work before anything was loaded, by setting up an empty about:blank
    // page. A page that came through commit already has its context and returns here, so callers
    // can use this freely before they touch page_.context.
    if (page_.context) return;
    page_.url = "about:blank";
    page_.generation = nextGeneration_++;
    if (!page_.dom) page_.dom = WebDom::parse("");
    installEnvironment(page_, static_cast<long>(history_.size()));
    page_.context->callGlobalFunction("__pelixPageLoaded", {""});
}

JSContext& WebEngine::javaScriptContext() {
    ensureContext();
    return *page_.context;
}

std::string WebEngine::stringByEvaluatingJavaScriptFromString(const std::string& script) {
    ensureContext();
    // The result is kept in `out` before the observer is told, since the observer may run scripts
    // of its own.
    std::string out = page_.context->evaluateScriptToString(script);
    documentMayHaveChanged();
    return out;
}

std::optional<Value> WebEngine::evaluateJavaScript(const std::string& script, Error* error) {
    ensureContext();
    auto out = page_.context->evaluateScript(script, error);
    documentMayHaveChanged();
    return out;
}

// ---- the document, its layout and what it shows ----

const WebDocument& WebEngine::documentOf(const Page& page) {
    static const WebDocument none;
    return page.document ? *page.document : none;
}

const WebDocument& WebEngine::document() const { return documentOf(page_); }

const std::string& WebEngine::title() const { return document().title; }

const std::shared_ptr<WebDom>& WebEngine::dom() {
    if (!page_.dom) page_.dom = WebDom::parse("");
    return page_.dom;
}

// The words of the body as the tree holds them now, changes by scripts included. Texts are joined
// without anything between them, so "<p>a</p><p>b</p>" gives "ab" unless the source has space
// there. Without a tree, the text found by WebDocument is used instead.
std::string WebEngine::pageText() const {
    if (!page_.dom) return document().text;
    auto body = page_.dom->body();
    if (!body) return "";
    // Scripts and styles are not text a person reads.
    std::string out;
    std::function<void(const WebNode&)> walk = [&](const WebNode& n) {
        for (const auto& c : n.children()) {
            if (c->kind() == WebNode::Kind::Text) out += c->data();
            else if (c->isElement() && c->tag() != "script" && c->tag() != "style") walk(*c);
        }
    };
    walk(*body);
    return out;
}

void WebEngine::documentMayHaveChanged() {
    if (!page_.dom || page_.dom->revision() == notifiedRevision_) return;
    // The revision is noted before the observer is called. An observer that runs a script comes
    // back into this method, and would otherwise be told of the same change again and again.
    notifiedRevision_ = page_.dom->revision();
    if (documentObserver_) documentObserver_();
}

// Returns the layout brought up to date with the tree, the size and the resources. There are three
// ways, from cheap to costly: return the kept one, follow the listed changes in place, or write
// the tree out and lay it out anew. Scripts that measure, taps and the view all come through here,
// so none of them sees positions older than the last change.
PageLayout& WebEngine::layout(double width, double height) {
    dom();
    if (!layout_) {
        PageLayout::Resources r;
        std::weak_ptr<WebEngine> weak = weak_from_this();
        r.picture = [weak](const std::string& url) -> std::shared_ptr<Image> {
            auto self = weak.lock();
            if (!self) return nullptr;
            auto it = self->resources_.find(url);
            // The first request for a picture starts its transfer and answers with nothing. When
            // it arrives, resourcesArrived_ makes the next layout() read the page again, and that
            // second request finds it here. Style sheets work the same way.
            if (it == self->resources_.end()) {
                self->fetchResource(url, false);
                return nullptr;
            }
            return it->second.picture;
        };
        r.styleSheet = [weak](const std::string& url) -> std::optional<std::string> {
            auto self = weak.lock();
            if (!self) return std::nullopt;
            auto it = self->resources_.find(url);
            if (it == self->resources_.end()) {
                self->fetchResource(url, true);
                return std::nullopt;
            }
            return it->second.styleSheet;
        };
        r.resolve = [weak](const std::string& base, const std::string& url) {
            auto self = weak.lock();
            return self ? self->resolveForPage(base, url) : url;
        };
        r.fieldValue = [weak](long node) -> std::string {
            auto self = weak.lock();
            auto n = self && self->page_.dom ? self->page_.dom->node(node) : nullptr;
            return n ? WebDom::shownValueOf(*n) : std::string();
        };
        r.fieldChecked = [weak](long node) {
            auto self = weak.lock();
            auto n = self && self->page_.dom ? self->page_.dom->node(node) : nullptr;
            return n && WebDom::checkedOf(*n);
        };
        layout_ = std::make_unique<PageLayout>(std::move(r));
    }
    // A width or height of zero or less keeps the last size, which is how layout() without a size
    // serves hit tests and scripts.
    if (width > 0 && height > 0) layoutSize_ = {width, height};
    const bool reread = laidOutRevision_ != page_.dom->revision() || resourcesArrived_;
    // What a script changed (words, attributes, children) changes in the kept layout.
    if (reread && !resourcesArrived_ && laidOutRevision_ != 0 && page_.dom->structuralRevision() <= laidOutRevision_) {
        bool inPlace = true;
        for (const auto& change : page_.dom->changesSince(laidOutRevision_)) {
            auto node = page_.dom->node(change.node);
            // A node the tree no longer knows needs no update of its own.
            if (!node) continue;
            using Kind = WebDom::Change::Kind;
            // New words in an element of texts only are the cheapest change. If the element has
            // gained other children since, or the layout cannot take the text, the change is
            // followed as one of its children instead.
            if (change.kind == Kind::Words && WebDom::holdsOnlyText(*node) && layout_->setTextOf(change.node, node->textContent())) continue;
            inPlace = layout_->follow(*node, change.kind == Kind::Element ? PageLayout::Change::Element : PageLayout::Change::Children);
            // Changes already applied do no harm when a later one fails: the full read below
            // replaces the whole layout.
            if (!inPlace) break;
        }
        if (inPlace) {
            laidOutRevision_ = page_.dom->revision();
            laidOutSize_ = layoutSize_;
            layout_->relayout(layoutSize_.width, layoutSize_.height);
            ++layoutCount_;
            return *layout_;
        }
    }
    if (reread) {
        laidOutRevision_ = page_.dom->revision();
        // Cleared before the page is loaded into the layout; resources requested during that load
        // arrive on a later turn and set it again.
        resourcesArrived_ = false;
        laidOutSize_ = layoutSize_;
        std::string html;
        page_.dom->document()->writeForLayout(html);
        layout_->load(html, layoutSize_.width, layoutSize_.height);
        ++layoutCount_;
    } else if (laidOutSize_ != layoutSize_) {
        laidOutSize_ = layoutSize_;
        layout_->relayout(layoutSize_.width, layoutSize_.height);
        ++layoutCount_;
    }
    return *layout_;
}

// Makes an address absolute for this page. With an empty `base` it counts from the page's base
// href, or from the page's own address without one; a style sheet passes its own address as
// `base`. What cannot be resolved comes back unchanged.
std::string WebEngine::resolveForPage(const std::string& base, const std::string& url) const {
    std::string pageBase = page_.url;
    if (!document().baseHref.empty())
        if (auto b = WebAddress::resolve(page_.url, document().baseHref)) pageBase = b->absoluteString();
    auto r = WebAddress::resolve(base.empty() ? pageBase : base, url);
    return r ? r->absoluteString() : url;
}

std::shared_ptr<Image> WebEngine::pictureForURL(const std::string& url) const {
    auto it = resources_.find(url);
    return it == resources_.end() ? nullptr : it->second.picture;
}

// The page's style sheets load with it, so that its first layout has them.
void WebEngine::fetchStyleSheets() {
    for (const auto& link : page_.dom->querySelectorAll("link[rel=stylesheet]"))
        if (const std::string* href = link->attribute("href"); href && !href->empty())
            fetchResource(resolveForPage("", *href), true);
}

// A picture or style sheet through the same client, cookies and cache as the page itself.
void WebEngine::fetchResource(const std::string& url, bool styleSheet) {
    // The entry itself marks the address as asked for, before any answer, so a picture used in ten
    // places, or asked for by each layout until it arrives, is fetched once. Entries are cleared
    // with the page in commit.
    if (resources_.count(url)) return;
    Resource& resource = resources_[url];
    const std::uint64_t generation = page_.generation;
    std::weak_ptr<WebEngine> weak = weak_from_this();
    auto arrive = [weak, generation, url, styleSheet](const Bytes& body) {
        auto self = weak.lock();
        if (!self || self->page_.generation != generation) return;
        auto it = self->resources_.find(url);
        if (it == self->resources_.end()) return;
        it->second.task.reset();
        // A failed transfer counts as arrived too, with an empty body: it leaves a null picture or
        // an empty style sheet, is not requested again by this page, and does not keep isSettled
        // waiting.
        it->second.arrived = true;
        if (styleSheet) it->second.styleSheet = toString(body);
        else it->second.picture = body.empty() ? nullptr : Image::imageWithData(body);
        self->resourcesArrived_ = true;
        if (self->documentObserver_) self->documentObserver_();
    };
    auto address = WebAddress::parse(url);
    const std::string scheme = address ? address->scheme() : "";
    if (scheme == "data") {
        const auto comma = url.find(',');
        std::string body = comma == std::string::npos ? "" : WebAddress::percentUnescape(url.substr(comma + 1));
        if (comma != std::string::npos && comma >= 7 && url.compare(comma - 7, 7, ";base64") == 0) {
            auto decoded = Base64::decode(body);
            body = decoded.ok() ? toString(decoded.value()) : "";
        }
        // Even a resource written out in its address arrives on a later turn, because the request
        // often comes from within a layout that must not be told to start over while it is being
        // made.
        Dispatch::main().async([arrive, body = toBytes(body)] { arrive(body); });
        return;
    }
    if (scheme == "file") {
        // Only a page of the phone's own files reads files.
        if (WebAddress::parse(page_.url).value_or(*address).scheme() != "file") return;
        auto bytes = Files::read(WebAddress::percentUnescape(address->path()));
        Dispatch::main().async([arrive, body = bytes.value_or(Bytes{})] { arrive(body); });
        return;
    }
    if (scheme != "http" && scheme != "https") return;
    if (auto cached = URLCache::sharedURLCache().cachedResponseForRequest(url);
        cached && cached->freshUntil && RunLoop::main().now() < *cached->freshUntil) {
        Dispatch::main().async([arrive, body = cached->response.body] { arrive(body); });
        return;
    }
    HttpRequest http;
    http.url = url;
    http.headers.set("User-Agent", userAgent());
    http.replyKind = HttpReplyKind::Page;
    if (const std::string cookies = cookiesForPage(); !cookies.empty() && originOf(url) == originOf(page_.url))
        http.headers.set("Cookie", cookies);
    http.idleTimeout = std::chrono::seconds(30);
    http.onCompletion = [arrive, url](const HttpResponse& response) {
        if (response.status == 200) URLCache::sharedURLCache().storeCachedResponse(url, response);
        else Log::system().info("web: {} answered {}", loggable(url), response.status);
        arrive(response.status == 200 ? response.body : Bytes{});
    };
    http.onFailure = [arrive, url](const Error& error) {
        Log::system().info("web: {} not loaded: {}", loggable(url), error.message);
        arrive(Bytes{});
    };
    resource.task = HttpClient::shared().start(std::move(http));
}

// True when no page is loading, the transfers started for scripts, their own requests included,
// are finished, and each resource asked for has arrived. Timers are not counted, so a settled page
// may still change by itself.
bool WebEngine::isSettled() const {
    if (load_) return false;
    for (const auto& task : scriptTasks_)
        if (task && !task->isFinished()) return false;
    for (const auto& [url, resource] : resources_)
        if (!resource.arrived) return false;
    return true;
}

bool WebEngine::tapAtPoint(Point pagePoint) {
    auto node = layout().nodeAt(pagePoint);
    return node && clickNode(*node);
}

bool WebEngine::clickNode(long node) {
    ensureContext();
    Value done;
    // The answer is compared with true instead of being converted, so a script function that
    // returns nothing or some other value counts as not tapped.
    const bool tapped = page_.context->callGlobalFunction("__pelixTap", {node}, &done) && done == true;
    documentMayHaveChanged();
    return tapped;
}

// Passes a finger's movement to the page's scripts and returns true only when it ends as a tap
// that the page has not taken for itself. The caller then performs the click; this method sends
// touch events alone.
bool WebEngine::touchPage(TouchPhase phase, Point pagePoint, Point scroll) {
    // Past this distance from where it went down, a finger drags instead of tapping.
    constexpr double kTapSlop = 10;
    if (phase == TouchPhase::Began) {
        touch_.reset();
        // The node under the finger at the start receives all later events of the touch, wherever
        // the finger goes. When nothing lies there, touch_ stays empty and the later phases are
        // ignored.
        if (auto node = layout().nodeAt(pagePoint)) touch_ = Touch{*node, pagePoint};
    }
    if (!touch_) return false;
    // Indexed by the phase's number, so the order of these names must follow the order of
    // TouchPhase.
    static constexpr const char* kTypes[] = {"touchstart", "touchmove", "touchend", "touchcancel"};
    // A move of (6, 8) is exactly 10 and still a tap; (8, 7) is about 10.6 and a drag. The mark is
    // not taken back, so a finger that returns to its start does not tap after all.
    if (std::hypot(pagePoint.x - touch_->start.x, pagePoint.y - touch_->start.y) > kTapSlop) touch_->moved = true;
    ensureContext();
    Value go;
    const bool sent = page_.context->callGlobalFunction(
        "__pelixTouch",
        {touch_->node, kTypes[static_cast<int>(phase)], pagePoint.x, pagePoint.y, pagePoint.x - scroll.x, pagePoint.y - scroll.y},
        &go);
    documentMayHaveChanged();
    if (phase != TouchPhase::Ended && phase != TouchPhase::Cancelled) return false;
    const bool tap = phase == TouchPhase::Ended && !touch_->moved && sent && go == true;
    touch_.reset();
    return tap;
}

bool WebEngine::clickAtPoint(Point pagePoint) {
    auto node = layout().nodeAt(pagePoint);
    if (!node) return false;
    ensureContext();
    Value done;
    const bool clicked = page_.context->callGlobalFunction("__pelixClickNode", {*node}, &done) && done == true;
    documentMayHaveChanged();
    return clicked;
}

void WebEngine::fieldChosen(long node, long option) {
    ensureContext();
    page_.context->callGlobalFunction("__pelixFieldChosen", {node, option});
    documentMayHaveChanged();
}

void WebEngine::fieldEdited(long node, const std::string& value, bool finished) {
    ensureContext();
    page_.context->callGlobalFunction("__pelixFieldEdited", {node, value, finished});
    documentMayHaveChanged();
}

// A form sends its fields as a person filled them: in the address for GET, in the body for POST.
void WebEngine::submitForm(const WebNode& form, const WebNode* submitter) {
    std::string query;
    for (const auto& [name, value] : page_.dom->formData(form, submitter)) {
        if (!query.empty()) query += '&';
        query += formEncode(name) + "=" + formEncode(value);
    }
    std::string action = form.attributeOr("action");
    if (submitter && submitter->hasAttribute("formaction")) action = submitter->attributeOr("formaction");
    if (action.empty()) action = page_.url;
    // An action is resolved against the page's base href when there is one, otherwise against the
    // page's address.
    auto address = WebAddress::resolve(resolveForPage("", ""), action);
    if (!address) return;
    URLRequest request = URLRequest::requestWithURL(address->absoluteString());
    const std::string method = asciiLowercase(form.attributeOr("method", "get"));
    if (method == "post") {
        request.HTTPMethod = "POST";
        request.HTTPBody = toBytes(query);
        request.allHTTPHeaderFields.set("Content-Type", "application/x-www-form-urlencoded");
    } else {
        std::string url = address->absoluteString();
        // For GET the fields replace the query the action had: "/find?x=1#top" with q set to "a b"
        // becomes "/find?q=a+b". The fragment is cut first, so that a "?" inside it is not taken
        // for the start of a query.
        url = url.substr(0, url.find('#'));
        url = url.substr(0, url.find('?')) + "?" + query;
        request.URL = url;
    }
    navigate(std::move(request), WebViewNavigationType::FormSubmitted, Origin::Page);
}

bool WebEngine::clickElementWithId(const std::string& id) {
    ensureContext();
    Value found;
    const std::string script = "(function(id){var e=document.getElementById(id);if(!e)return false;e.click();return true;})";
    page_.context->evaluateScript("var __pelixClick = " + script + ";");
    // The id goes in as an argument and not as part of the script's text, so quotes or backslashes
    // in it need no escaping. clickLinkWithText passes its text the same way.
    const bool clicked = page_.context->callGlobalFunction("__pelixClick", {id}, &found) && found == true;
    documentMayHaveChanged();
    return clicked;
}

bool WebEngine::clickLinkWithText(const std::string& text) {
    ensureContext();
    Value found;
    // Only the first link whose whole text matches, apart from space at its ends, is clicked:
    // "Next" does not match a link reading "Next page".
    page_.context->evaluateScript(
        "var __pelixClickText = function(t){var a=Array.prototype.filter.call(document.getElementsByTagName('a'),function(e){"
        "return e.textContent.trim()===t;})[0];if(!a)return false;a.click();return true;};");
    const bool clicked = page_.context->callGlobalFunction("__pelixClickText", {text}, &found) && found == true;
    documentMayHaveChanged();
    return clicked;
}

// The cookies a page's scripts may see, as "a=1; b=2". HttpOnly cookies are left out because they
// are hidden from scripts, and secure ones unless the page came by https. A page without a host
// has none.
std::string WebEngine::cookiesForPage() const {
    auto address = WebAddress::parse(page_.url);
    if (!address || !address->hasAuthority()) return "";
    std::string out;
    const std::string host = address->host();
    for (const auto& c : CookieStore::shared().cookies()) {
        if (c.httpOnly || (c.secure && address->scheme() != "https")) continue;
        std::string domain = c.domain;
        if (!domain.empty() && domain[0] == '.') domain.erase(0, 1);
        const bool matches = host == domain || (c.includeSubdomains && host.size() > domain.size() &&
                                                host.compare(host.size() - domain.size() - 1, std::string::npos, "." + domain) == 0);
        if (!matches || address->path().rfind(c.path.empty() ? "/" : c.path, 0) != 0) continue;
        if (!out.empty()) out += "; ";
        out += c.name + "=" + c.value;
    }
    return out;
}

// Gives a page its script context: the page's values, the native functions and the link to its
// tree, and last the prelude, which runs once all of these are in place. It needs the page's
// address, generation and document set beforehand, as it reads or captures them here.
void WebEngine::installEnvironment(Page& page, long historyLength) {
    page.context = std::make_unique<JSContext>();
    JSContext& js = *page.context;
    const std::uint64_t generation = page.generation;
    std::weak_ptr<WebEngine> weak = weak_from_this();
    js.setStoppedHandler([weak, generation] {
        if (auto e = weak.lock()) e->scriptStopped(generation);
    });
    // The native functions reach the engine through this. It gives null once the engine is gone or
    // shows another page, so a function left over from an old page has no effect on the new one.
    const auto self = [weak, generation]() -> std::shared_ptr<WebEngine> {
        auto s = weak.lock();
        return s && s->page_.generation == generation ? s : nullptr;
    };
    std::string language = Locale::current().identifier();
    std::replace(language.begin(), language.end(), '_', '-');
    js.setGlobalValue("__pelixPage", Value{{"href", page.url},
                                          {"title", documentOf(page).title},
                                          {"referrer", ""},
                                          {"userAgent", userAgent()},
                                          {"platform", "Phone"},
                                          {"language", language},
                                          {"screenWidth", Settings::shared().real("ui.screen_width")},
                                          {"screenHeight", Settings::shared().real("ui.screen_height")},
                                          {"screenScale", Settings::shared().real("ui.screen_scale")},
                                          {"historyLength", historyLength},
                                          {"bodyText", documentOf(page).text},
                                          {"elements", documentOf(page).elementsValue()}});
    // Navigations a script starts happen after the script, as in a browser.
    js.setGlobalFunction("__pelixNativeNavigate", [self, generation](const std::vector<Value>& a) -> Value {
        if (auto s = self(); s && a.size() >= 2 && a[0].is_string() && a[1].is_string()) {
            std::weak_ptr<WebEngine> w = s;
            Dispatch::main().async([w, generation, url = a[0].get<std::string>(), kind = a[1].get<std::string>()] {
                if (auto e = w.lock()) e->scriptNavigation(generation, url, kind);
            });
        }
        return nullptr;
    });
    // Arguments are the timer's number, the delay in milliseconds and whether it repeats; the
    // script side chooses the number and gets it back through __pelixFireTimer. A fraction of a
    // millisecond is cut off, so 16.7 waits 16.
    js.setGlobalFunction("__pelixNativeTimer", [self](const std::vector<Value>& a) -> Value {
        auto s = self();
        if (!s || a.size() < 3 || !a[0].is_number() || !a[1].is_number()) return nullptr;
        const long id = a[0].get<long>();
        const auto delay = std::chrono::milliseconds(static_cast<long long>(a[1].get<double>()));
        const bool repeat = a[2] == true;
        std::weak_ptr<WebEngine> w = s;
        const std::uint64_t generation = s->page_.generation;
        // Only the timer's turn on the loop holds the function: one that held
        // itself would outlive its timer and its page.
        auto fire = std::make_shared<std::function<void()>>();
        *fire = [w, generation, id, delay, repeat, again = std::weak_ptr(fire)] {
            auto e = w.lock();
            if (!e || e->page_.generation != generation) return;
            // The next turn is booked before the script's function runs, so a function that clears
            // its own interval finds the booking in timers_ and can cancel it. A single timer is
            // removed first for the like reason: its number no longer stands for a pending call.
            // Repeats wait at least 1 ms, so an interval of 0 leaves the loop time for other work.
            if (repeat) {
                if (auto next = again.lock())
                    e->timers_[id] = RunLoop::main().performAfter(
                        e.get(), std::max(delay, std::chrono::milliseconds(1)), [next] { (*next)(); });
            } else {
                e->timers_.erase(id);
            }
            e->page_.context->callGlobalFunction("__pelixFireTimer", {id});
            e->documentMayHaveChanged();
        };
        s->timers_[id] = RunLoop::main().performAfter(s.get(), delay, [fire] { (*fire)(); });
        return nullptr;
    });
    js.setGlobalFunction("__pelixNativeClearTimer", [self](const std::vector<Value>& a) -> Value {
        if (auto s = self(); s && !a.empty() && a[0].is_number()) {
            // A number that was never set, or whose timer has already run, is simply not found, so
            // scripts may clear a timer twice.
            if (auto it = s->timers_.find(a[0].get<long>()); it != s->timers_.end()) {
                RunLoop::main().cancel(it->second);
                s->timers_.erase(it);
            }
        }
        return nullptr;
    });
    js.setGlobalFunction("__pelixNativeLog", [](const std::vector<Value>& a) -> Value {
        if (a.size() >= 2 && a[1].is_string()) Log::system().debug("page console {}: {}", a[0].is_string() ? a[0].get<std::string>() : "log", a[1].get<std::string>());
        return nullptr;
    });
    js.setGlobalFunction("__pelixNativeAlert", [self](const std::vector<Value>& a) -> Value {
        auto s = self();
        const std::string message = !a.empty() && a[0].is_string() ? a[0].get<std::string>() : "";
        if (auto d = s ? s->delegate_.lock() : nullptr)
            d->webViewRunJavaScriptAlert(*s, message);
        else
            Log::system().info("page alert: {}", message);
        return nullptr;
    });
    js.setGlobalFunction("__pelixNativeConfirm", [self](const std::vector<Value>& a) -> Value {
        auto s = self();
        auto d = s ? s->delegate_.lock() : nullptr;
        // With nobody to ask, the answer is false, as if the person had declined; a prompt
        // likewise gives null.
        return d && d->webViewRunJavaScriptConfirm(*s, !a.empty() && a[0].is_string() ? a[0].get<std::string>() : "");
    });
    js.setGlobalFunction("__pelixNativePrompt", [self](const std::vector<Value>& a) -> Value {
        auto s = self();
        auto d = s ? s->delegate_.lock() : nullptr;
        if (!d) return nullptr;
        auto answer = d->webViewRunJavaScriptPrompt(*s, a.size() > 0 && a[0].is_string() ? a[0].get<std::string>() : "",
                                                    a.size() > 1 && a[1].is_string() ? a[1].get<std::string>() : "");
        return answer ? Value(*answer) : Value(nullptr);
    });
    js.setGlobalFunction("__pelixNativeHistory", [self](const std::vector<Value>& a) -> Value {
        if (auto s = self(); s && !a.empty() && a[0].is_number()) {
            std::weak_ptr<WebEngine> w = s;
            const long delta = a[0].get<long>();
            // The move waits until the script has returned, and the position is read then.
            // goToHistory ignores a step past either end of the list.
            Dispatch::main().async([w, delta] {
                if (auto e = w.lock(); e && delta != 0) e->goToHistory(e->historyPosition() + delta);
            });
        }
        return nullptr;
    });
    js.setGlobalFunction("__pelixNativeReload", [self](const std::vector<Value>&) -> Value {
        if (auto s = self()) {
            std::weak_ptr<WebEngine> w = s;
            Dispatch::main().async([w] {
                if (auto e = w.lock()) e->reload();
            });
        }
        return nullptr;
    });
    js.setGlobalFunction("__pelixNativeResolve", [self](const std::vector<Value>& a) -> Value {
        auto s = self();
        if (!s || a.empty() || !a[0].is_string()) return "";
        auto r = WebAddress::resolve(s->page_.url, a[0].get<std::string>());
        // An address that cannot be resolved is given back as the script wrote it, so the script
        // still has something to show or compare.
        return r ? r->absoluteString() : a[0].get<std::string>();
    });
    js.setGlobalFunction("__pelixNativeCookie", [self](const std::vector<Value>&) -> Value {
        auto s = self();
        return s ? s->cookiesForPage() : "";
    });
    js.setGlobalFunction("__pelixNativeXhr", [self](const std::vector<Value>& a) -> Value {
        if (auto s = self()) s->scriptRequest(s->page_.generation, a);
        return nullptr;
    });
    if (!page.dom) page.dom = WebDom::parse("");
    WebScriptDom::Hooks hooks;
    hooks.layout = [weak]() -> PageLayout& { return weak.lock()->layout(); };
    hooks.submit = [weak, generation](long form, long submitter) {
        // The form is sent after the script's turn and looked up by number then, so its fields
        // hold what the script put there last, and a form that is gone is not sent. Node numbers
        // start at 1, which leaves 0 free to mean that no button sent it.
        Dispatch::main().async([weak, generation, form, submitter] {
            auto e = weak.lock();
            if (!e || e->page_.generation != generation) return;
            auto f = e->page_.dom->node(form);
            if (f) e->submitForm(*f, submitter ? e->page_.dom->node(submitter).get() : nullptr);
        });
    };
    // After the script's turn, once its changes are laid out.
    hooks.focus = [weak, generation](long field) {
        Dispatch::main().async([weak, generation, field] {
            auto e = weak.lock();
            if (e && e->page_.generation == generation && e->fieldFocusObserver_) e->fieldFocusObserver_(field);
        });
    };
    // A frame's address goes through navigate with the frame mark: the delegate is asked about it,
    // but no content is loaded for it.
    hooks.frame = [weak, generation](long, const std::string& url) {
        Dispatch::main().async([weak, generation, url] {
            if (auto e = weak.lock()) e->scriptNavigation(generation, url, "frame");
        });
    };
    auto scriptDom = std::make_shared<WebScriptDom>(page.dom, std::move(hooks));
    js.setGlobalFunction("__pelixNativeDom", [scriptDom](const std::vector<Value>& a) -> Value { return scriptDom->call(a); });
    js.evaluateScript(webPreludeScript(), nullptr, "pelix:prelude");
}

// A timer that ran too long would run too long again at its next turn: the
// page's timers stop with the script; its events still run.
void WebEngine::scriptStopped(std::uint64_t generation) {
    if (page_.generation != generation) return;
    for (auto& [id, call] : timers_) RunLoop::main().cancel(call);
    timers_.clear();
    std::weak_ptr<WebEngine> weak = weak_from_this();
    // The delegate hears of it on a later turn, when the stopped script has left the stack, so it
    // may load another page or show a question from there. If the page was replaced in between, it
    // is not told.
    Dispatch::main().async([weak, generation] {
        auto e = weak.lock();
        if (!e || e->page_.generation != generation) return;
        if (auto d = e->delegate_.lock()) d->webViewDidStopUnresponsiveScript(*e);
    });
}

void WebEngine::scriptNavigation(std::uint64_t generation, const std::string& url, const std::string& kind) {
    if (page_.generation != generation) return;  // the page that asked is gone
    URLRequest request = URLRequest::requestWithURL(url);
    // The kind chosen by the script side decides two things: "link" is reported to the delegate as
    // a click, and "replace" takes over the current history entry. Any other kind that loads a
    // page adds an entry.
    const WebViewNavigationType type = kind == "link" ? WebViewNavigationType::LinkClicked : WebViewNavigationType::Other;
    navigate(std::move(request), type, Origin::Page, std::nullopt, kind == "replace", kind == "frame");
}

// A page's XMLHttpRequest: the same origin as the page, or one whose answer allows the page's origin.
void WebEngine::scriptRequest(std::uint64_t generation, const std::vector<Value>& a) {
    // Expects the request's number, method, address, headers and body, and optionally a time limit
    // in milliseconds. The number is how the answer finds its request again in __pelixRequestDone.
    // A call without the first three in their proper types is dropped without an answer.
    if (a.size() < 5 || !a[0].is_number() || !a[1].is_string() || !a[2].is_string()) return;
    const long id = a[0].get<long>();
    // Holds the engine as a plain pointer, so each caller must first make sure through a weak
    // pointer that the engine still exists. A status of 0 with no headers and no body is how a
    // script learns that the request failed.
    const auto done = [this, generation, id](int status, Value headers, std::string body, std::string url) {
        if (page_.generation != generation || !page_.context) return;
        page_.context->callGlobalFunction("__pelixRequestDone", {id, status, std::move(headers), std::move(body), std::move(url)});
        documentMayHaveChanged();
    };
    auto address = WebAddress::resolve(page_.url, a[2].get<std::string>());
    if (!address || (address->scheme() != "http" && address->scheme() != "https")) {
        std::weak_ptr<WebEngine> w = shared_from_this();
        // Even a refusal known at once is reported later, so the script's handler does not run
        // while the script is still inside the call that sent the request.
        Dispatch::main().async([w, done] {
            if (w.lock()) done(0, Value::object(), "", "");
        });
        return;
    }
    HttpRequest http;
    http.method = a[1].get<std::string>();
    http.url = address->absoluteString();
    http.replyKind = HttpReplyKind::Page;
    if (a[3].is_object())
        for (const auto& [k, v] : a[3].items())
            if (v.is_string()) http.headers.set(k, v.get<std::string>());
    // Set after the page's own headers, so a script cannot replace the engine's user agent with
    // another; the Origin header below follows the same order.
    http.headers.set("User-Agent", userAgent());
    const std::string pageOrigin = originOf(page_.url);
    const bool crossOrigin = originOf(http.url) != pageOrigin;
    if (crossOrigin && !pageOrigin.empty()) http.headers.set("Origin", pageOrigin);
    if (a[4].is_string()) http.body = toBytes(a[4].get<std::string>());
    // A limit that is missing, zero or negative leaves the client's own idle time in force.
    if (a.size() > 5 && a[5].is_number() && a[5].get<double>() > 0)
        http.idleTimeout = std::chrono::milliseconds(static_cast<long long>(a[5].get<double>()));
    std::weak_ptr<WebEngine> weak = shared_from_this();
    http.onCompletion = [weak, done, crossOrigin, pageOrigin](const HttpResponse& r) {
        if (!weak.lock()) return;
        if (crossOrigin) {
            const std::string allowed = r.headers.value("Access-Control-Allow-Origin").value_or("");
            if (allowed != "*" && allowed != pageOrigin) {
                Log::system().info("web: a page's request to another origin was not allowed by {}", loggable(r.url));
                done(0, Value::object(), "", "");
                return;
            }
        }
        Value headers = Value::object();
        // Header names are lowered so that a script's lookup need not know how the server wrote
        // them. Two names that differ only in case end up as one, holding the later value.
        for (const auto& [k, v] : r.headers) headers[asciiLowercase(k)] = v;
        done(r.status, std::move(headers), r.text(), r.url);
    };
    http.onFailure = [weak, done](const Error&) {
        if (weak.lock()) done(0, Value::object(), "", "");
    };
    scriptTasks_.push_back(HttpClient::shared().start(std::move(http)));
}

}  // namespace platform
