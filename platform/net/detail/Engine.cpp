#include "platform/net/detail/Engine.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <asio/post.hpp>
#include <asio/posix/stream_descriptor.hpp>
#include <asio/steady_timer.hpp>
#include <fmt/format.h>

#include "platform/foundation/Log.h"
#include "platform/foundation/RequestObserver.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Settings.h"
#include "platform/net/CookieStore.h"
#include "platform/net/HttpError.h"
#include "platform/net/HttpTask.h"
#include "platform/net/detail/Curl.h"
#include "platform/net/detail/TrustBundle.h"

namespace platform::net_detail {
namespace {

// Takes the entry at `slot` out of a list whose entries each know their place
// (`place`): the last one moves into the gap, so nothing else moves.
template <class List, class Place>
void removeAt(List& list, std::size_t slot, Place place) {
    if (slot + 1 != list.size()) {
        list[slot] = std::move(list.back());
        (*list[slot]).*place = slot;
    }
    list.pop_back();
}

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The URL without credentials and query, for log lines.
std::string loggableUrl(const std::string& url) {
    std::string out = url.substr(0, url.find_first_of("?#"));
    auto scheme = out.find("://");
    if (scheme != std::string::npos) {
        auto hostStart = scheme + 3;
        auto at = out.find('@', hostStart);
        auto slash = out.find('/', hostStart);
        if (at != std::string::npos && (slash == std::string::npos || at < slash)) out.erase(hostStart, at + 1 - hostStart);
    }
    return out;
}

bool isToken(const std::string& name) {
    if (name.empty()) return false;
    return std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return c > 32 && c < 127 && std::string_view("()<>@,;:\\\"/[]?={}").find(static_cast<char>(c)) == std::string_view::npos;
    });
}

bool isSafeValue(const std::string& value) { return value.find_first_of(std::string("\r\n\0", 3)) == std::string::npos; }

bool isFollowedRedirect(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// Scheme, host and port (the scheme's own when none is written) of an address.
struct Origin {
    std::string scheme, host, port;
    bool operator==(const Origin&) const = default;
};

// Where a redirect from `from` leads: the absolute address of `location` and
// its origin; none when it is not an address curl can read.
struct RedirectTarget {
    std::string url;
    Origin origin;
};

std::optional<RedirectTarget> resolveAddress(const std::string& from, const std::string* location = nullptr) {
    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> u(curl_url(), &curl_url_cleanup);
    if (!u || curl_url_set(u.get(), CURLUPART_URL, from.c_str(), 0) != CURLUE_OK) return std::nullopt;
    // Relative to `from`, as a browser reads a Location; spaces and other raw bytes are escaped.
    if (location && curl_url_set(u.get(), CURLUPART_URL, location->c_str(), CURLU_URLENCODE | CURLU_ALLOW_SPACE) != CURLUE_OK)
        return std::nullopt;
    auto part = [&](CURLUPart which, unsigned flags, std::string& out) {
        char* text = nullptr;
        if (curl_url_get(u.get(), which, &text, flags) != CURLUE_OK) return false;
        out = text;
        curl_free(text);
        return true;
    };
    RedirectTarget target;
    if (!part(CURLUPART_URL, 0, target.url) || !part(CURLUPART_SCHEME, 0, target.origin.scheme) ||
        !part(CURLUPART_HOST, 0, target.origin.host))
        return std::nullopt;
    part(CURLUPART_PORT, CURLU_DEFAULT_PORT, target.origin.port);
    for (auto* text : {&target.origin.scheme, &target.origin.host})
        for (char& c : *text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return target;
}

std::string_view trim(std::string_view s) {
    auto b = s.find_first_not_of(" \t");
    if (b == std::string_view::npos) return {};
    auto e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

std::optional<std::uint64_t> contentLength(const HttpHeaders& headers) {
    const auto value = headers.value("Content-Length");
    if (!value) return std::nullopt;
    std::uint64_t length = 0;
    const auto text = trim(*value);
    if (auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), length);
        ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return length;
}

Error replyTooLarge(std::uint64_t limit, const std::string& what) {
    return makeHttpError(HttpErrorCode::ReplyTooLarge,
                         fmt::format("the reply is larger than the {} bytes a reply of its kind may have ({})", limit, what));
}

Error downloadTooLarge(std::uint64_t limit, const std::string& what) {
    return makeHttpError(HttpErrorCode::ReplyTooLarge,
                         fmt::format("the download is larger than the {} bytes it may have ({})", limit, what));
}

// Where the download's bound stands among the reply limits read from the settings: after the kinds'.
constexpr std::size_t kDownloadLimitSetting = std::size(kHttpReplyBoundSettings);

// The first byte of "Content-Range: bytes a-b/total".
std::optional<std::uint64_t> contentRangeStart(const HttpHeaders& headers) {
    auto value = headers.value("Content-Range");
    if (!value) return std::nullopt;
    auto pos = value->find("bytes");
    if (pos == std::string::npos) return std::nullopt;
    pos = value->find_first_of("0123456789", pos);
    if (pos == std::string::npos) return std::nullopt;
    try {
        return std::stoull(value->substr(pos));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// The host of an address under the reserved top-level name "invalid", which no
// name server knows: such an address fails at once instead of waiting for a
// look-up that can only say no (slowly, on a network without a name server).
std::optional<std::string> reservedInvalidHost(std::string_view url) {
    const auto scheme = url.find("://");
    if (scheme == std::string_view::npos) return std::nullopt;
    std::string_view authority = url.substr(scheme + 3);
    // One pass over the address, which every request makes (find_first_of searches the set once a character).
    const auto end = std::find_if(authority.begin(), authority.end(), [](char c) { return c == '/' || c == '?' || c == '#'; });
    authority = authority.substr(0, static_cast<std::size_t>(end - authority.begin()));
    if (const auto at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
    if (authority.empty() || authority.front() == '[') return std::nullopt;
    const std::string_view host = authority.substr(0, authority.find(':'));
    std::string_view name = host;
    if (!name.empty() && name.back() == '.') name.remove_suffix(1);
    constexpr std::string_view reserved = "invalid";
    if (name.size() < reserved.size() || !HttpHeaders::sameName(name.substr(name.size() - reserved.size()), reserved) ||
        (name.size() > reserved.size() && name[name.size() - reserved.size() - 1] != '.'))
        return std::nullopt;
    std::string lowered(host);
    for (char& c : lowered) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lowered;
}

Error errorFor(CURLcode code, const char* detail) {
    std::string message = (detail && *detail) ? detail : curl_easy_strerror(code);
    HttpErrorCode kind = HttpErrorCode::Other;
    switch (code) {
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
        kind = HttpErrorCode::BadRequest;
        break;
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
        kind = HttpErrorCode::CannotConnect;
        break;
    case CURLE_OPERATION_TIMEDOUT:
        kind = HttpErrorCode::TimedOut;
        break;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_USE_SSL_FAILED:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_ENGINE_INITFAILED:
        kind = HttpErrorCode::TlsFailure;
        break;
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_PARTIAL_FILE:
    case CURLE_GOT_NOTHING:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM:
        kind = HttpErrorCode::ConnectionLost;
        break;
    case CURLE_TOO_MANY_REDIRECTS:
        kind = HttpErrorCode::TooManyRedirects;
        break;
    case CURLE_READ_ERROR:
    case CURLE_WRITE_ERROR:
    case CURLE_FILE_COULDNT_READ_FILE:
        kind = HttpErrorCode::FileError;
        break;
    default:
        break;
    }
    return makeHttpError(kind, message);
}

}  // namespace

// One try of a task: what went out and what came back so far. A handle's
// next request starts from a fresh one, whose times count from its own start.
struct Try {
    std::shared_ptr<HttpTask> task;
    int number = 0;
    bool freshConnection = false;  // a retry after a kept connection turned out closed
    curl_mime* mime = nullptr;
    std::string formBody;
    std::FILE* upload = nullptr;
    std::uint64_t uploadOffset = 0;

    Clock::time_point lastActivity;  // set as the try goes into the multi handle
    std::chrono::milliseconds idle{0};
    HttpProgress lastProgress;
    bool wantsHead = false, wantsData = false, wantsProgress = false;

    HttpResponse response;
    bool headDone = false;
    bool streamed = false;     // a handler saw part of the response: no retry
    bool bodyStopped = false;  // acceptBody said no
    bool redirected = false;   // a redirect is followed: the next try goes to its target
    bool cookiesChanged = false;
    std::optional<Error> failure;  // why a callback stopped the transfer

    // Download.
    std::FILE* file = nullptr;
    fs::path destination, temporary;
    std::uint64_t resumeOffset = 0;
    std::uint64_t written = 0;
    std::uint64_t sunk = 0;  // body bytes the request's sink took
};

// An easy handle with the options every request of its kind shares, set once,
// and its current try. The handle goes from one request to the next with
// what it was last given: `carried` records each option a request may set
// and the next one may not want, so that the next request puts it back.
// Touched only by the engine's thread (curl calls the callbacks from inside
// perform).
struct Attempt : Try {
    Engine* engine = nullptr;
    CURL* easy = nullptr;
    std::size_t slot = 0;  // its place in the engine's transfers while in the multi handle
    bool withShare = false;  // the cookie store's share; a handle serves requests of one kind only
    // curl's words for the last failure, emptied with each try. Beside the try rather than in it:
    // a try is made afresh for every request, and this is most of its size.
    char errorBuffer[CURL_ERROR_SIZE] = {};

    struct Carried {
        bool freshConnect = false, acceptEncoding = false, range = false, customMethod = false;
        bool postFields = false, readsFile = false;
        std::string url;     // empty: none yet
        std::string caFile;  // empty: curl's own default
        // The trust bundle in memory the handle was given (curl keeps a copy);
        // none: only the file and the folder.
        std::shared_ptr<const std::string> caBundle;
        bool noCaPath = false;
    } carried;
    // The header list the handle points at, and the fields it was made of.
    curl_slist* headerList = nullptr;
    std::optional<HttpHeaders> listFields;
    bool listHidesContentType = false;

    const HttpRequest& request() const { return task->request_; }
    void touch() { lastActivity = Clock::now(); }

    ~Attempt() {
        endTry();
        if (easy) curl_easy_cleanup(easy);
        curl_slist_free_all(headerList);  // after the handle that pointed at it
    }

    // Lets go of what the try held: its form (unbound from the handle as it
    // is freed), files and task. The handle is out of the multi handle by now.
    void endTry() {
        curl_mime_free(mime);
        if (upload) std::fclose(upload);
        closeFile();
        static_cast<Try&>(*this) = Try{};
        errorBuffer[0] = '\0';
    }

    bool closeFile() {
        if (!file) return true;
        bool ok = std::fflush(file) == 0;
        ok = std::fclose(file) == 0 && ok;
        file = nullptr;
        return ok;
    }

    // A failed or abandoned attempt keeps a temporary file only for resuming.
    void discardFile() {
        bool had = file != nullptr;
        closeFile();
        if (had && !(request().download && request().download->resume)) {
            std::error_code ec;
            fs::remove(temporary, ec);
        }
    }

    bool endOfHead();
    // Decides on a redirect to `location`; false either way, so that curl ends this answer.
    bool redirectTo(const std::string& location);
    bool openDownload();

    static size_t onHeader(char* data, size_t size, size_t count, void* self);
    static size_t onBody(char* data, size_t size, size_t count, void* self);
    static int onProgress(void* self, curl_off_t dltotal, curl_off_t dlnow, curl_off_t ultotal, curl_off_t ulnow);
    // The connection is ready (after the TLS handshake): the request goes out now.
    static int onConnected(void* self, char*, char*, int, int) {
        static_cast<Attempt*>(self)->touch();
        return CURL_PREREQFUNC_OK;
    }
    static size_t onUploadRead(char* buffer, size_t size, size_t count, void* self);
    static int onUploadSeek(void* self, curl_off_t offset, int origin);
};

size_t Attempt::onHeader(char* data, size_t size, size_t count, void* self) {
    auto& a = *static_cast<Attempt*>(self);
    const size_t length = size * count;
    a.touch();
    if (a.headDone) return length;  // trailers
    std::string_view line(data, length);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);

    if (line.starts_with("HTTP/")) {
        a.response.headers.clear();
        a.response.headers.reserve(16);  // spares growing it field by field
        a.response.statusLine = line;
        auto space = line.find(' ');
        a.response.status = 0;
        if (space != std::string_view::npos) {
            const auto code = line.substr(space + 1, 3);
            int status = 0;
            if (auto [end, ec] = std::from_chars(code.data(), code.data() + code.size(), status); ec == std::errc())
                a.response.status = status;
        }
        return length;
    }
    if (line.empty()) return a.endOfHead() ? length : 0;
    if ((line.front() == ' ' || line.front() == '\t') && !a.response.headers.empty()) {
        // An obsolete folded line continues the field before it.
        auto fields = a.response.headers.fields();
        fields.back().second.append(" ").append(trim(line));
        a.response.headers.clear();
        for (auto& f : fields) a.response.headers.add(std::move(f.first), std::move(f.second));
        return length;
    }
    auto colon = line.find(':');
    if (colon == std::string_view::npos) return length;
    const std::string_view name = trim(line.substr(0, colon));
    if (HttpHeaders::sameName(name, "Set-Cookie")) a.cookiesChanged = true;
    a.response.headers.add(std::string(name), std::string(trim(line.substr(colon + 1))));
    return length;
}

bool Attempt::endOfHead() {
    const int status = response.status;
    if (status >= 100 && status < 200) return true;  // interim reply; the real one follows
    if (request().followRedirects && isFollowedRedirect(status))
        if (auto location = response.headers.value("Location")) return redirectTo(*location);
    headDone = true;
    char* effective = nullptr;
    if (curl_easy_getinfo(easy, CURLINFO_EFFECTIVE_URL, &effective) == CURLE_OK && effective) response.url = effective;

    if (request().acceptBody && !request().acceptBody(response)) {
        bodyStopped = true;
        response.bodySkipped = true;
        return false;
    }
    const bool toFile = request().download && status >= 200 && status < 300;
    if (toFile && !openDownload()) return false;
    // A body that is to be kept in memory and says it is too long is not read at all.
    if (const auto limit = task->replyLimit_;
        limit && !toFile && !request().bodySink && !wantsData && request().method != "HEAD") {
        if (const auto length = contentLength(response.headers); length && *length > limit) {
            failure = replyTooLarge(limit, fmt::format("Content-Length is {}", *length));
            return false;
        }
    }
    if (wantsHead) {
        streamed = true;
        task->postHead(response);
    }
    return true;
}

bool Attempt::redirectTo(const std::string& location) {
    const HttpRequest& r = request();
    HttpTask::Redirected& hop = task->redirected_;
    const int status = response.status;
    auto refuse = [&](HttpErrorCode code, std::string why) {
        Log::system().warn("http {} {}: {}", task->identifier(), loggableUrl(r.url), why);
        failure = makeHttpError(code, std::move(why));
        return false;
    };
    if (hop.count >= r.maxRedirects) return refuse(HttpErrorCode::TooManyRedirects, fmt::format("more than {} redirects", r.maxRedirects));
    const std::string& from = hop.url.empty() ? r.url : hop.url;
    const auto here = resolveAddress(from);
    const auto own = resolveAddress(r.url);
    const auto target = resolveAddress(from, &location);
    if (!here || !own || !target || (target->origin.scheme != "http" && target->origin.scheme != "https"))
        return refuse(HttpErrorCode::BadRequest, "a redirect to an address that cannot be fetched: " + loggableUrl(location));
    if (here->origin.scheme == "https" && target->origin.scheme == "http")
        return refuse(HttpErrorCode::RedirectRefused,
                      "a redirect from HTTPS to plain HTTP (" + loggableUrl(target->url) + ") was refused");
    const bool otherOrigin = target->origin != own->origin;
    if (otherOrigin && (status == 307 || status == 308))
        return refuse(HttpErrorCode::RedirectRefused,
                      fmt::format("a {} redirect to another origin ({}) was refused: it would send the request there again",
                                  status, loggableUrl(target->url)));
    const bool asGet =
        hop.asGet || otherOrigin || status == 303 || ((status == 301 || status == 302) && r.method == "POST");
    Log::system().debug("http {} redirected ({}) to {}", task->identifier(), status, loggableUrl(target->url));
    hop = HttpTask::Redirected{target->url, hop.count + 1, asGet, otherOrigin};
    redirected = true;
    return false;
}

bool Attempt::openDownload() {
    const auto& d = *request().download;
    if (d.nameDestination) {
        if (auto named = d.nameDestination(response)) {
            destination = *named;
            temporary = destination;
            temporary += ".temp";
        }
    }
    const char* mode = "wb";
    if (resumeOffset > 0) {
        if (response.status == 206) {
            auto start = contentRangeStart(response.headers);
            if (!start || *start != resumeOffset) {
                failure = makeHttpError(HttpErrorCode::RangeMismatch,
                                        fmt::format("asked for bytes from {}, got Content-Range {}", resumeOffset,
                                                    response.headers.value("Content-Range").value_or("(none)")));
                std::error_code ec;
                fs::remove(temporary, ec);  // it no longer matches what the server has
                return false;
            }
            mode = "ab";
            response.resumedFrom = resumeOffset;
            written = resumeOffset;
        }
    }
    std::error_code ec;
    if (temporary.has_parent_path()) fs::create_directories(temporary.parent_path(), ec);
    // A body that says it will not fit is not begun: nothing of it is written.
    // An encoded one says only its encoded length, and is held as it comes.
    if (const auto length = contentLength(response.headers);
        length && !response.headers.contains("Content-Encoding") && request().method != "HEAD") {
        const std::uint64_t limit = task->downloadLimit_;
        if (limit && written + *length > limit) {
            failure = downloadTooLarge(limit, fmt::format("Content-Length is {}", *length));
            return false;
        }
        const auto space = fs::space(temporary.has_parent_path() ? temporary.parent_path() : fs::path("."), ec);
        if (!ec && *length > space.available) {
            failure = makeHttpError(HttpErrorCode::FileError,
                                    fmt::format("the download of {} bytes does not fit in the {} bytes free for {}",
                                                *length, space.available, temporary.string()));
            return false;
        }
    }
    file = std::fopen(temporary.c_str(), mode);
    if (!file) {
        failure = makeHttpError(HttpErrorCode::FileError, "cannot write " + temporary.string());
        return false;
    }
    return true;
}

size_t Attempt::onBody(char* data, size_t size, size_t count, void* self) {
    auto& a = *static_cast<Attempt*>(self);
    const size_t length = size * count;
    a.touch();
    if (a.file) {
        if (const auto limit = a.task->downloadLimit_; limit && a.written + length > limit) {
            a.failure = downloadTooLarge(limit, fmt::format("more than {} bytes came", limit));
            return 0;
        }
        if (std::fwrite(data, 1, length, a.file) != length) {
            a.failure = makeHttpError(HttpErrorCode::FileError,
                                      fmt::format("cannot write {}: {}", a.temporary.string(), std::strerror(errno)));
            return 0;
        }
        a.written += length;
    } else if (a.request().bodySink) {
        // Nothing more goes to the sink once the request is cancelled.
        if (a.task->isCancelRequested()) return 0;
        a.streamed = true;
        if (!a.request().bodySink(reinterpret_cast<const std::uint8_t*>(data), length)) {
            a.failure = makeHttpError(HttpErrorCode::FileError, "the body could not be stored");
            return 0;
        }
        a.sunk += length;
        if (a.wantsProgress) {
            HttpProgress now = a.lastProgress;
            now.received = a.sunk;
            a.task->postProgress(now);
        }
    } else if (a.wantsData) {
        a.streamed = true;
        a.task->postData(reinterpret_cast<const std::uint8_t*>(data), length);
    } else {
        if (const auto limit = a.task->replyLimit_; limit && a.response.body.size() + length > limit) {
            a.failure = replyTooLarge(limit, fmt::format("more than {} bytes came", limit));
            return 0;
        }
        a.response.body.insert(a.response.body.end(), data, data + length);
    }
    return length;
}

int Attempt::onProgress(void* self, curl_off_t dltotal, curl_off_t dlnow, curl_off_t ultotal, curl_off_t ulnow) {
    auto& a = *static_cast<Attempt*>(self);
    HttpProgress now{static_cast<std::uint64_t>(dlnow), static_cast<std::uint64_t>(dltotal),
                     static_cast<std::uint64_t>(ulnow), static_cast<std::uint64_t>(ultotal)};
    // curl counts a piece after the sink took it, so it may lag what was reported.
    now.received = std::max(now.received, a.sunk);
    if (now == a.lastProgress) return 0;
    if (now.received != a.lastProgress.received || now.sent != a.lastProgress.sent) a.touch();
    a.lastProgress = now;
    if (a.wantsProgress) a.task->postProgress(now);
    return 0;
}

size_t Attempt::onUploadRead(char* buffer, size_t size, size_t count, void* self) {
    auto& a = *static_cast<Attempt*>(self);
    size_t n = std::fread(buffer, 1, size * count, a.upload);
    if (n == 0 && std::ferror(a.upload)) {
        a.failure = makeHttpError(HttpErrorCode::FileError, "cannot read " + a.request().bodyFile->string());
        return CURL_READFUNC_ABORT;
    }
    return n;
}

int Attempt::onUploadSeek(void* self, curl_off_t offset, int origin) {
    auto& a = *static_cast<Attempt*>(self);
    if (origin != SEEK_SET) return CURL_SEEKFUNC_CANTSEEK;
    return fseeko(a.upload, static_cast<off_t>(a.uploadOffset + offset), SEEK_SET) == 0 ? CURL_SEEKFUNC_OK
                                                                                         : CURL_SEEKFUNC_FAIL;
}

// A socket of curl's as the main loop watches it. The socket stays curl's:
// the watch lets go of it before curl closes it.
struct Engine::Watch {
    Watch(asio::io_context& io, curl_socket_t s) : fd(io, s), socket(s) {}
    asio::posix::stream_descriptor fd;
    curl_socket_t socket;
    int wanted = 0;  // CURL_POLL_IN, _OUT or _INOUT
    bool reading = false, writing = false, gone = false;
    bool everWritten = false;  // a write wait was started on this registration
};

struct Engine::Loop {
    explicit Loop(asio::io_context& io) : curlTimer(io), idleTimer(io) {}
    asio::steady_timer curlTimer, idleTimer;
    std::unordered_map<curl_socket_t, std::shared_ptr<Watch>> watches;
    // Sockets of connections, which curl closes through onClose: their watch
    // stays between transfers while the connection waits in curl's cache.
    std::unordered_set<curl_socket_t> connections;
};

Engine::Engine(Mode mode) : mode_(mode) {
    ensureCurlGlobal();
    multi_ = curl_multi_init();
    if (!multi_) throw std::runtime_error("curl_multi_init failed");
    // curl's own bound on kept connections is four for each transfer under way, so as
    // a burst of requests drains it closes most of the connections the next burst needs
    // again, each a new handshake.
    curl_multi_setopt(multi_, CURLMOPT_MAXCONNECTS, static_cast<long>(kKeptConnections));
    if (mode_ == Mode::OnMainLoop) {
        loop_ = std::make_unique<Loop>(RunLoop::main().context());
        curl_multi_setopt(multi_, CURLMOPT_SOCKETFUNCTION, &Engine::onSocket);
        curl_multi_setopt(multi_, CURLMOPT_SOCKETDATA, this);
        curl_multi_setopt(multi_, CURLMOPT_TIMERFUNCTION, &Engine::onTimer);
        curl_multi_setopt(multi_, CURLMOPT_TIMERDATA, this);
    }
}

Engine::~Engine() {
    for (auto& attempt : attempts_) curl_multi_remove_handle(multi_, attempt->easy);
    attempts_.clear();
    keptHandles_.clear();
    keptSharedHandles_.clear();
    curl_multi_cleanup(multi_);  // says goodbye to the sockets it still had
    if (turnObserver_) RunLoop::main().removeTurnObserver(*turnObserver_);
    if (loop_) {
        for (auto& [socket, watch] : loop_->watches) {
            watch->gone = true;
            watch->fd.release();
        }
        loop_->curlTimer.cancel();
        loop_->idleTimer.cancel();
    }
}

int Engine::onSocket(CURL*, curl_socket_t socket, int what, void* self, void*) {
    auto& engine = *static_cast<Engine*>(self);
    auto& watches = engine.loop_->watches;
    if (what == CURL_POLL_REMOVE) {
        auto it = watches.find(socket);
        if (it == watches.end()) return 0;
        if (engine.loop_->connections.contains(socket)) {
            // A kept connection: the next transfer on it wants it again, and
            // leaving it with the loop spares taking it in and out each time.
            // Meanwhile it is read from only when the server closes it.
            it->second->wanted = 0;
            engine.arm(it->second, true);
            return 0;
        }
        engine.drop(it);
        return 0;
    }
    auto& watch = watches[socket];
    if (watch && watch->everWritten && !(what & CURL_POLL_OUT)) {
        // The loop keeps a descriptor's interest in writing for good once a
        // write wait began: each later wait re-arms it, and a writable socket
        // then wakes the loop for nothing. A fresh registration reads only.
        watch->gone = true;
        watch->fd.release();
        watch.reset();
    }
    if (!watch) watch = std::make_shared<Watch>(RunLoop::main().context(), socket);
    watch->wanted = what;
    engine.arm(watch);
    return 0;
}

void Engine::drop(std::unordered_map<curl_socket_t, std::shared_ptr<Watch>>::iterator it) {
    it->second->gone = true;
    it->second->fd.release();  // the socket stays curl's to close
    loop_->watches.erase(it);
}

int Engine::onOpened(void* self, curl_socket_t socket, curlsocktype purpose) {
    auto& a = *static_cast<Attempt*>(self);
    if (purpose != CURLSOCKTYPE_IPCXN || !a.engine->loop_) return CURL_SOCKOPT_OK;
    auto& engine = *a.engine;
    // The number is free again only if the socket that had it was closed: a
    // watch left from that one goes before the new socket is watched.
    if (auto it = engine.loop_->watches.find(socket); it != engine.loop_->watches.end()) engine.drop(it);
    engine.loop_->connections.insert(socket);
    return CURL_SOCKOPT_OK;
}

int Engine::onClose(void* self, curl_socket_t socket) {
    auto& engine = *static_cast<Engine*>(self);
    // The loop lets go of the socket before it is closed, so that no wait is
    // left on a number the next socket may take.
    if (auto it = engine.loop_->watches.find(socket); it != engine.loop_->watches.end()) engine.drop(it);
    engine.loop_->connections.erase(socket);
    return ::close(socket);
}

bool Engine::letGoIfClosedByPeer(curl_socket_t socket) {
    // curl takes a kept connection for dead, and closes it as the next
    // transfer starts, when a look at it finds its end: over TLS the
    // server's goodbye comes before that end and read as a live connection,
    // which stayed half closed until a request to its server failed on it.
    // Once the server has closed its side nothing more can come, so what it
    // sent last is read away; data without the close is left as it is.
    pollfd state{socket, POLLIN | POLLRDHUP, 0};
    if (::poll(&state, 1, 0) != 1) return true;
    if (!(state.revents & (POLLRDHUP | POLLHUP | POLLERR))) return !(state.revents & POLLIN);
    char buffer[4096];
    while (::recv(socket, buffer, sizeof buffer, MSG_DONTWAIT) > 0) {
    }
    return true;
}

void Engine::awaitPeerClose(const std::shared_ptr<Watch>& watch) {
    // The goodbye came and the close has not yet: the server's close follows
    // it at once, but a busy machine may wake us in between. A wait for
    // reading would end at once on the data left, so look again a little later.
    auto timer = std::make_shared<asio::steady_timer>(RunLoop::main().context(), kPeerCloseLookInterval);
    timer->async_wait([weak = weak_from_this(), watch, timer](const std::error_code& ec) {
        auto e = weak.lock();
        if (ec || !e || watch->gone || watch->wanted != 0 || watch->reading) return;
        if (!letGoIfClosedByPeer(watch->socket)) e->awaitPeerClose(watch);
    });
}

int Engine::onTimer(CURLM*, long timeoutMs, void* self) {
    auto& engine = *static_cast<Engine*>(self);
    auto& timer = engine.loop_->curlTimer;
    timer.cancel();
    if (timeoutMs < 0) return 0;
    if (timeoutMs == 0 && engine.inKick_) {
        // A transfer kick() just added: the kick acts once it is out of curl.
        engine.timeoutDue_ = true;
        return 0;
    }
    // Not from inside curl: the call comes on the loop's next turn at the earliest.
    auto act = [weak = engine.weak_from_this()](const std::error_code& ec) {
        if (ec) return;
        if (auto e = weak.lock()) e->socketAction(CURL_SOCKET_TIMEOUT, 0);
    };
    if (timeoutMs == 0) {
        // At once, as every new transfer asks: a turn without arming a timer.
        asio::post(RunLoop::main().context(), [act] { act({}); });
        return 0;
    }
    timer.expires_after(std::chrono::milliseconds(timeoutMs));
    timer.async_wait(act);
    return 0;
}

void Engine::arm(const std::shared_ptr<Watch>& watch, bool betweenTransfers) {
    std::weak_ptr<Engine> weak = weak_from_this();
    // A wait that curl no longer wants ends once, without being armed again.
    auto ready = [weak, watch](int poll, int select, bool Watch::*armed) {
        return [weak, watch, poll, select, armed](const std::error_code& ec) {
            watch.get()->*armed = false;
            auto e = weak.lock();
            if (ec || !e || watch->gone) return;
            if (!(watch->wanted & poll)) {
                if (poll == CURL_POLL_IN && watch->wanted == 0 && !letGoIfClosedByPeer(watch->socket))
                    e->awaitPeerClose(watch);
                return;
            }
            e->socketAction(watch->socket, select);
            if (!watch->gone) e->arm(watch);
        };
    };
    if ((betweenTransfers || (watch->wanted & CURL_POLL_IN)) && !watch->reading) {
        watch->reading = true;
        watch->fd.async_wait(asio::posix::descriptor_base::wait_read, ready(CURL_POLL_IN, CURL_CSELECT_IN, &Watch::reading));
    }
    if ((watch->wanted & CURL_POLL_OUT) && !watch->writing) {
        watch->writing = true;
        watch->everWritten = true;
        watch->fd.async_wait(asio::posix::descriptor_base::wait_write,
                             ready(CURL_POLL_OUT, CURL_CSELECT_OUT, &Watch::writing));
    }
}

// A turn of the engine on the main loop: its work, then the delivery of what
// the work decided, then endTurn(). Whatever the loop's thread submits or
// cancels meanwhile (a completion handler starting the next request, most
// often) is taken in by the turn once its delivery is over, when no other
// transfer is under way, instead of by a kick posted for the loop's next pass.
class Engine::Turn {
public:
    explicit Turn(Engine& engine) : engine_(engine.shared_from_this()) { ++engine_->turns_; }
    ~Turn() {
        delivery_.reset();
        engine_->endTurn();
    }
    Turn(const Turn&) = delete;
    Turn& operator=(const Turn&) = delete;

private:
    std::shared_ptr<Engine> engine_;
    std::optional<HttpTask::DeliveryBatch> delivery_{std::in_place};
};

void Engine::endTurn() {
    // One round only: requests that fail at once and start again from their
    // handler go on through the posted kick, behind the loop's other handlers.
    // With other transfers under way, their answers may wait in the loop's
    // queue already: the kick, behind them, starts what all their handlers
    // submit in one intake and one action of curl's, instead of one a turn.
    if (intakeDue_ && attempts_.empty() && !std::uncaught_exceptions()) {
        intakeDue_ = false;
        HttpTask::DeliveryBatch delivery;
        takeIn();
    }
    if (--turns_ == 0 && std::exchange(intakeDue_, false)) postKick();
}

void Engine::socketAction(curl_socket_t socket, int events) {
    Turn turn(*this);
    int running = 0;
    curl_multi_socket_action(multi_, socket, events, &running);
    finishMessages();
    expireIdle();
    scheduleIdleCheck();
}

void Engine::kick() {
    kickPosted_ = false;
    Turn turn(*this);
    takeIn();
}

void Engine::takeIn() {
    dropCancelled();
    // What was added starts in this turn, not in one more the timer would post.
    {
        struct Taking {
            bool& flag;
            explicit Taking(bool& f) : flag(f) { flag = true; }
            ~Taking() { flag = false; }
        } taking(inKick_);
        intake();
    }
    if (std::exchange(timeoutDue_, false)) {
        int running = 0;
        curl_multi_socket_action(multi_, CURL_SOCKET_TIMEOUT, 0, &running);
    }
    finishMessages();
    expireIdle();
    scheduleIdleCheck();
}

void Engine::scheduleIdleCheck() {
    auto& timer = loop_->idleTimer;
    if (attempts_.empty()) return;  // an armed check finds nothing and stops
    // Activity only moves deadlines later: a check armed for earlier stays and
    // looks again when it comes, which spares a timer update per turn.
    const auto now = Clock::now();
    const auto cap = now + std::chrono::minutes(1);
    const auto due = nextDue_ >= cap ? cap : std::max(now, nextDue_ + std::chrono::milliseconds(1));
    if (idleArmed_ && timer.expiry() <= due) return;
    idleArmed_ = true;
    timer.expires_at(due);
    timer.async_wait([weak = weak_from_this(), generation = ++idleGeneration_](const std::error_code& ec) {
        auto e = weak.lock();
        if (!e || generation != e->idleGeneration_) return;  // replaced by a later one
        e->idleArmed_ = false;
        if (ec) return;
        Turn turn(*e);
        e->expireIdle();
        e->scheduleIdleCheck();
    });
}

void Engine::submit(std::shared_ptr<HttpTask> task) {
    {
        std::lock_guard taskLock(task->mutex_);
        task->engine_ = weak_from_this();
    }
    {
        std::lock_guard lock(mutex_);
        task->liveSlot_ = live_.size();
        task->live_ = true;
        live_.push_back(task);
        inbox_.push_back(std::move(task));
    }
    wake();
}

void Engine::wake() {
    if (mode_ == Mode::Polled) {
        curl_multi_wakeup(multi_);
        return;
    }
    if (RunLoop::isMainThread() && turns_ > 0) {
        intakeDue_ = true;  // the turn under way takes it in after its delivery
        if (!turnObserver_) {
            // A turn of the loop itself while ours is under way means a handler
            // waits in it, maybe for what it started: at that turn's end, what
            // waits for our turn to end goes to a kick instead.
            turnObserver_ = RunLoop::main().addTurnObserver([weak = weak_from_this()] {
                auto e = weak.lock();
                if (e && e->turns_ > 0 && std::exchange(e->intakeDue_, false)) e->postKick();
            });
        }
        return;
    }
    postKick();
}

void Engine::cancelled() {
    cancelSeen_ = true;
    wake();
}

void Engine::postKick() {
    if (kickPosted_.exchange(true)) return;  // one kick takes whatever came meanwhile
    // Straight to the loop, whose handler memory is reused, instead of a std::function made for each.
    asio::post(RunLoop::main().context(), [weak = weak_from_this()] {
        if (auto e = weak.lock()) e->kick();
    });
}

void Engine::cancelAll() {
    std::vector<std::shared_ptr<HttpTask>> tasks;
    {
        std::lock_guard lock(mutex_);
        tasks = live_;
    }
    for (auto& task : tasks) task->cancel();
}

std::size_t Engine::liveCount() const {
    std::lock_guard lock(mutex_);
    return live_.size();
}

void Engine::forget(const std::shared_ptr<HttpTask>& task) {
    // The hooks that run on this thread may hold what the caller handed in.
    task->request_.acceptBody = nullptr;
    task->request_.bodySink = nullptr;
    if (task->request_.download) task->request_.download->nameDestination = nullptr;
    Bytes().swap(task->request_.body);  // a caller that keeps the handle need not keep the body
    std::lock_guard lock(mutex_);
    if (!task->live_) return;
    task->live_ = false;
    removeAt(live_, task->liveSlot_, &HttpTask::liveSlot_);
}

void Engine::turn() {
    // Cancelled transfers go first: a resumed download started in the same
    // turn must find the file its paused transfer left complete.
    dropCancelled();
    intake();
    int running = 0;
    curl_multi_perform(multi_, &running);
    finishMessages();
    expireIdle();
}

void Engine::wait(std::chrono::milliseconds maxWait) {
    curl_multi_poll(multi_, nullptr, 0, static_cast<int>(untilNextDeadline(maxWait).count()), nullptr);
}

void Engine::intake() {
    // The two lists trade places, so that neither is made afresh for each request.
    {
        std::lock_guard lock(mutex_);
        taking_.swap(inbox_);
    }
    if (!taking_.empty()) {
        // The request's whole time counts from its first try, whatever the tries after it.
        const auto now = Clock::now();
        // One look at the settings for the batch, for the deadline and the trust of each start.
        auto& settings = Settings::shared();
        const std::uint64_t changes = settings.changes();
        for (auto& task : taking_) {
            auto length = task->request_.deadline;
            if (length <= std::chrono::milliseconds::zero()) {
                // Read again only once the settings may have changed.
                if (changes != deadlineSettingSeen_) {
                    deadlineFromSetting_ = std::chrono::milliseconds(
                        std::llround(settings.real("net.request_deadline_seconds") * 1000));
                    deadlineSettingSeen_ = changes;
                }
                length = deadlineFromSetting_;
            }
            if (length > std::chrono::milliseconds::zero() && length != HttpRequest::kNoDeadline) {
                task->deadlineLength_ = length;
                task->deadline_ = now + length;
            }
            const auto fromSetting = [&](std::size_t which) {
                if (changes != replyLimitsSeen_) {
                    // By HttpReplyKind, then the download's.
                    static_assert(std::size(kHttpReplyBoundSettings) + 1 ==
                                  std::tuple_size_v<decltype(replyLimitsFromSetting_)>);
                    for (std::size_t kind = 0; kind < replyLimitsFromSetting_.size(); ++kind)
                        replyLimitsFromSetting_[kind] = static_cast<std::uint64_t>(std::max(
                            0LL, settings.integer(kind < std::size(kHttpReplyBoundSettings) ? kHttpReplyBoundSettings[kind]
                                                                                            : "net.max_download_bytes")));
                    replyLimitsSeen_ = changes;
                }
                return replyLimitsFromSetting_[which];
            };
            task->replyLimit_ = task->request_.maxReplyBytes;
            if (task->replyLimit_ == 0) task->replyLimit_ = fromSetting(static_cast<std::size_t>(task->request_.replyKind));
            if (const auto& download = task->request_.download)
                task->downloadLimit_ = download->maxBytes ? download->maxBytes : fromSetting(kDownloadLimitSetting);
            start(task, 0, false, changes);
        }
    }
    taking_.clear();
}

namespace {

// What a fresh handle trusts, which a handle that was given another trust goes back to.
struct CurlTrustDefaults {
    std::optional<std::string> caFile, caPath;
};

const CurlTrustDefaults& curlTrustDefaults() {
    static const CurlTrustDefaults defaults = [] {
        CurlTrustDefaults d;
        if (CURL* easy = curl_easy_init()) {
            char* info = nullptr;
            if (curl_easy_getinfo(easy, CURLINFO_CAINFO, &info) == CURLE_OK && info) d.caFile = info;
            info = nullptr;
            if (curl_easy_getinfo(easy, CURLINFO_CAPATH, &info) == CURLE_OK && info) d.caPath = info;
            curl_easy_cleanup(easy);
        }
        return d;
    }();
    return defaults;
}

const char* orNull(const std::optional<std::string>& s) { return s ? s->c_str() : nullptr; }

}  // namespace

void Engine::start(const std::shared_ptr<HttpTask>& task, int attemptNumber, bool freshConnection,
                   std::optional<std::uint64_t> settingsChanges) {
    const HttpTask::Wants wants = task->wants();
    if (wants.finished) return forget(task);
    const HttpRequest& r = task->request_;
    // After a redirect the try goes to its target, and takes there only what the redirect lets through.
    const HttpTask::Redirected& hop = task->redirected_;
    const std::string& url = hop.url.empty() ? r.url : hop.url;
    static const std::string get = "GET";
    const std::string& method = hop.asGet && r.method != "HEAD" ? get : r.method;
    static const HttpHeaders noHeaders;
    const HttpHeaders& headers = hop.otherOrigin ? noHeaders : r.headers;
    static const Bytes noBody;
    const Bytes& body = hop.asGet ? noBody : r.body;
    static const std::optional<fs::path> noFile;
    const std::optional<fs::path>& bodyFile = hop.asGet ? noFile : r.bodyFile;
    const HttpForm* form = !hop.asGet && r.form ? &*r.form : nullptr;
    std::unique_ptr<Attempt> a;
    auto refuse = [&](HttpErrorCode code, std::string message) {
        Log::system().warn("http {} {} {}: {}", task->identifier(), method, loggableUrl(url), message);
        task->fail(makeHttpError(code, std::move(message)));
        forget(task);
        if (a) keep(std::move(a));
    };

    if (auto host = reservedInvalidHost(url)) return refuse(HttpErrorCode::CannotConnect, "Could not resolve host: " + *host);
    if (url.empty()) return refuse(HttpErrorCode::BadRequest, "no URL");
    a = takeHandle(r.useCookies);
    if (!a) return refuse(HttpErrorCode::Other, "curl_easy_init failed");
    a->task = task;
    a->number = attemptNumber;
    a->freshConnection = freshConnection;
    a->idle = r.idleTimeout;
    a->wantsHead = wants.head;
    a->wantsData = wants.data;
    a->wantsProgress = wants.progress;
    CURL* e = a->easy;
    Attempt::Carried& carried = a->carried;

    // A handle starts each transfer from the address of its try, whatever the one before was redirected to.
    if (carried.url != url) {
        curl_easy_setopt(e, CURLOPT_URL, url.c_str());
        carried.url = url;
    }
    if (carried.freshConnect != freshConnection) {
        curl_easy_setopt(e, CURLOPT_FRESH_CONNECT, freshConnection ? 1L : 0L);
        carried.freshConnect = freshConnection;
    }

    // TLS: the chain and the host name are always verified (set with the
    // handle); what they are verified against is the request's.
    static const std::string curlsOwn;
    const std::string* caFile = &curlsOwn;
    std::shared_ptr<const std::string> caBundle;  // besides the file: PEM text, which overrides it
    bool noCaPath = false;
    std::shared_ptr<const TrustChoice> trust;
    if (r.tls.onlyAnchorFile) {
        std::error_code ec;
        if (!fs::is_regular_file(*r.tls.onlyAnchorFile, ec))
            return refuse(HttpErrorCode::TlsFailure, "the trust anchor " + r.tls.onlyAnchorFile->string() + " cannot be read");
        caFile = &r.tls.onlyAnchorFile->native();
        noCaPath = true;  // no folder of further anchors
    } else {
        trust = settingsChanges ? trustFor(r.tls.extraCaFile, *settingsChanges) : trustFor(r.tls.extraCaFile);
        if (!trust->error.empty()) return refuse(HttpErrorCode::TlsFailure, trust->error);
        caBundle = trust->bundle;
    }
    if (*caFile != carried.caFile) {
        curl_easy_setopt(e, CURLOPT_CAINFO, caFile->empty() ? orNull(curlTrustDefaults().caFile) : caFile->c_str());
        carried.caFile = *caFile;
    }
    if (caBundle != carried.caBundle) {
        if (caBundle) {
            curl_blob blob{const_cast<char*>(caBundle->data()), caBundle->size(), CURL_BLOB_COPY};
            curl_easy_setopt(e, CURLOPT_CAINFO_BLOB, &blob);
        } else {
            curl_easy_setopt(e, CURLOPT_CAINFO_BLOB, nullptr);
        }
        carried.caBundle = std::move(caBundle);
    }
    if (noCaPath != carried.noCaPath) {
        curl_easy_setopt(e, CURLOPT_CAPATH, noCaPath ? nullptr : orNull(curlTrustDefaults().caPath));
        carried.noCaPath = noCaPath;
    }

    if (carried.acceptEncoding != r.acceptCompressed) {
        curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, r.acceptCompressed ? "" : nullptr);
        carried.acceptEncoding = r.acceptCompressed;
    }

    std::optional<HttpRange> range = r.range;
    if (r.download) {
        a->destination = r.download->destination;
        a->temporary = r.download->temporary;
        if (a->temporary.empty()) {
            a->temporary = a->destination;
            a->temporary += ".temp";
        }
        std::error_code ec;
        if (r.download->resume && !range && fs::is_regular_file(a->temporary, ec)) {
            a->resumeOffset = fs::file_size(a->temporary, ec);
            if (ec) a->resumeOffset = 0;
            if (a->resumeOffset > 0) range = HttpRange{a->resumeOffset, std::nullopt};
        }
    }
    if (range || carried.range) {
        curl_easy_setopt(e, CURLOPT_RANGE, range ? range->text().c_str() : nullptr);
        carried.range = range.has_value();
    }

    const bool hasBody = !body.empty() || bodyFile || form;
    const bool postMode = method != "HEAD" && (hasBody || method == "POST" || method == "PUT" || method == "PATCH");

    // Headers: refused when a name or value could split the request. A
    // handle keeps its list while its requests send the same fields.
    // A raw body goes without the form type curl would add.
    const bool hidesContentType = postMode && !form && !headers.contains("Content-Type");
    if (!a->listFields || a->listHidesContentType != hidesContentType || a->listFields->fields() != headers.fields()) {
        curl_slist* list = nullptr;
        bool hasExpect = false;
        for (const auto& [name, value] : headers) {
            if (!isToken(name) || !isSafeValue(value)) {
                curl_slist_free_all(list);
                return refuse(HttpErrorCode::BadRequest, "header \"" + name + "\" has characters that cannot be sent");
            }
            hasExpect |= HttpHeaders::sameName(name, "Expect");
            std::string line = value.empty() ? name + ";" : name + ": " + value;
            list = curl_slist_append(list, line.c_str());
        }
        if (!hasExpect) list = curl_slist_append(list, "Expect:");
        if (hidesContentType) list = curl_slist_append(list, "Content-Type:");
        curl_easy_setopt(e, CURLOPT_HTTPHEADER, list);
        curl_slist_free_all(std::exchange(a->headerList, list));
        a->listFields = headers;
        a->listHidesContentType = hidesContentType;
    }

    // Body.
    if (form) {
        bool multipart = form->encoding == HttpForm::Encoding::Multipart || !form->files.empty();
        if (multipart) {
            a->mime = curl_mime_init(e);
            for (const auto& file : form->files) {
                std::error_code ec;
                if (!fs::is_regular_file(file.path, ec))
                    return refuse(HttpErrorCode::FileError, "form file " + file.path.string() + " is not a readable file");
                curl_mimepart* part = curl_mime_addpart(a->mime);
                curl_mime_name(part, file.name.c_str());
                if (curl_mime_filedata(part, file.path.c_str()) != CURLE_OK)
                    return refuse(HttpErrorCode::FileError, "cannot read form file " + file.path.string());
                curl_mime_filename(part, file.fileName.empty() ? file.path.filename().c_str() : file.fileName.c_str());
                curl_mime_type(part, file.contentType.empty() ? "application/octet-stream" : file.contentType.c_str());
            }
            for (const auto& [name, value] : form->fields) {
                curl_mimepart* part = curl_mime_addpart(a->mime);
                curl_mime_name(part, name.c_str());
                curl_mime_data(part, value.data(), value.size());
            }
        } else {
            for (const auto& [name, value] : form->fields) {
                char* n = curl_easy_escape(e, name.data(), static_cast<int>(name.size()));
                char* v = curl_easy_escape(e, value.data(), static_cast<int>(value.size()));
                if (!a->formBody.empty()) a->formBody += '&';
                a->formBody += std::string(n ? n : "") + "=" + (v ? v : "");
                curl_free(n);
                curl_free(v);
            }
        }
    }
    const bool readsFile = postMode && !form && bodyFile;
    const bool usesPostFields = postMode && !a->mime && !readsFile;
    std::uintmax_t uploadSize = 0;
    if (readsFile) {
        std::error_code ec;
        uploadSize = fs::file_size(*bodyFile, ec);
        if (ec || !fs::is_regular_file(*bodyFile, ec))
            return refuse(HttpErrorCode::FileError, "cannot read " + bodyFile->string());
        if (r.bodyFileOffset > uploadSize)
            return refuse(HttpErrorCode::BadRequest, "the upload offset lies beyond the end of " + bodyFile->string());
        a->upload = std::fopen(bodyFile->c_str(), "rb");
        if (!a->upload || fseeko(a->upload, static_cast<off_t>(r.bodyFileOffset), SEEK_SET) != 0)
            return refuse(HttpErrorCode::FileError, "cannot read " + bodyFile->string());
        a->uploadOffset = r.bodyFileOffset;
    }
    // What the request before left that this one does not use goes first:
    // dropping the body makes curl's method a POST, which the method below sets right.
    if (carried.postFields && !usesPostFields) {
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, nullptr);
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(-1));
        carried.postFields = false;
    }
    if (carried.readsFile && !readsFile) {
        curl_easy_setopt(e, CURLOPT_READFUNCTION, nullptr);
        curl_easy_setopt(e, CURLOPT_READDATA, stdin);
        curl_easy_setopt(e, CURLOPT_SEEKFUNCTION, nullptr);
        curl_easy_setopt(e, CURLOPT_SEEKDATA, nullptr);
        carried.readsFile = false;
    }
    if (method == "HEAD") {
        curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
    } else if (postMode) {
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        if (a->mime) {
            curl_easy_setopt(e, CURLOPT_MIMEPOST, a->mime);
        } else if (readsFile) {
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(uploadSize - r.bodyFileOffset));
            curl_easy_setopt(e, CURLOPT_READFUNCTION, &Attempt::onUploadRead);
            curl_easy_setopt(e, CURLOPT_READDATA, a.get());
            curl_easy_setopt(e, CURLOPT_SEEKFUNCTION, &Attempt::onUploadSeek);
            curl_easy_setopt(e, CURLOPT_SEEKDATA, a.get());
            carried.readsFile = true;
        } else if (form) {
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(a->formBody.size()));
            curl_easy_setopt(e, CURLOPT_POSTFIELDS, a->formBody.c_str());
            carried.postFields = true;
        } else {
            // The request's own buffer, not a copy.
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
            curl_easy_setopt(e, CURLOPT_POSTFIELDS, body.empty() ? "" : reinterpret_cast<const char*>(body.data()));
            carried.postFields = true;
        }
    } else {
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    }
    const bool customMethod = postMode ? method != "POST" : (method != "GET" && method != "HEAD");
    if (customMethod || carried.customMethod) {
        curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, customMethod ? method.c_str() : nullptr);
        carried.customMethod = customMethod;
    }

    // A kept handle ended its last try long ago: this one is idle from now on.
    a->touch();
    nextDue_ = std::min({nextDue_, a->lastActivity + a->idle, task->deadline_});
    if (CURLMcode mc = curl_multi_add_handle(multi_, e); mc != CURLM_OK)
        return refuse(HttpErrorCode::Other, curl_multi_strerror(mc));
    // The URL is cut only for a line that is written or a start that is told.
    const bool logged = Log::system().should_log(spdlog::level::debug);
    if (logged || RequestObserver::listening()) {
        // Under the task's lock: a cancel from another thread logs and tells its end
        // either after this or before it, and then nothing of its start is.
        std::lock_guard lock(task->mutex_);
        if (!task->decided_) {
            const std::string shown = loggableUrl(url);
            if (logged) Log::system().debug("http {} {} {} (try {})", task->identifier(), method, shown, attemptNumber + 1);
            // Once, however many tries it takes.
            if (!task->announced_ && RequestObserver::listening()) {
                task->announced_ = true;
                RequestObserver::started(task->identifier(), method, shown);
            }
        }
    }
    a->slot = attempts_.size();
    attempts_.push_back(std::move(a));
}

Attempt* Engine::attemptOf(CURL* easy) const {
    void* found = nullptr;
    if (curl_easy_getinfo(easy, CURLINFO_PRIVATE, &found) != CURLE_OK || !found) return nullptr;
    auto* a = static_cast<Attempt*>(found);
    return a->slot < attempts_.size() && attempts_[a->slot].get() == a ? a : nullptr;
}

void Engine::finishMessages() {
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
        if (msg->msg == CURLMSG_DONE) finish(msg->easy_handle, msg->data.result);
    }
}

void Engine::finish(CURL* easy, CURLcode code) {
    Attempt* found = attemptOf(easy);
    if (!found) return;
    Attempt& a = *found;
    auto task = a.task;

    if (a.redirected && !a.failure) {
        if (a.cookiesChanged && a.request().useCookies) CookieStore::shared().flush();
        const int number = a.number;
        retire(easy);
        start(task, number);
        return;
    }
    std::optional<Error> error = a.failure;
    if (!error && code != CURLE_OK && !(a.bodyStopped && code == CURLE_WRITE_ERROR)) {
        if (closedBeforeReply(a, code)) {
            // The server closed the kept connection as the request went out:
            // nothing of it was answered, so it goes once more on a new one.
            Log::system().info("http {} {}: the kept connection was closed before a reply ({}), trying a new one",
                               task->identifier(), loggableUrl(task->url()), curl_easy_strerror(code));
            const int number = a.number;
            a.discardFile();
            retire(easy);
            start(task, number, true);
            return;
        }
        error = errorFor(code, a.errorBuffer);
    }

    HttpResponse& response = a.response;
    if (!error) {
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        if (status) response.status = static_cast<int>(status);
        // The end of the head gave it already: no redirect follows the final head.
        char* effective = nullptr;
        if (!a.headDone && curl_easy_getinfo(easy, CURLINFO_EFFECTIVE_URL, &effective) == CURLE_OK && effective)
            response.url = effective;
        if (a.file) {
            if (!a.closeFile()) {
                error = makeHttpError(HttpErrorCode::FileError, "cannot write " + a.temporary.string());
            } else {
                // A plain body must have arrived whole before it replaces anything.
                auto length = response.headers.value("Content-Length");
                if (length && !response.headers.contains("Content-Encoding")) {
                    std::uint64_t expected = a.resumeOffset > 0 && response.status == 206 ? a.resumeOffset : 0;
                    try {
                        expected += std::stoull(*length);
                    } catch (const std::exception&) {
                    }
                    if (a.written != expected)
                        error = makeHttpError(HttpErrorCode::ConnectionLost,
                                              fmt::format("received {} of {} bytes", a.written, expected));
                }
                std::error_code ec;
                if (!error) fs::rename(a.temporary, a.destination, ec);
                if (ec) error = makeHttpError(HttpErrorCode::FileError, "cannot move the download to " + a.destination.string() + ": " + ec.message());
                if (!error) response.file = a.destination;
            }
        }
    }
    if (error) a.discardFile();
    if (a.cookiesChanged && a.request().useCookies) CookieStore::shared().flush();

    if (error) {
        Log::system().debug("http {} failed: {}", task->identifier(), error->message);
        task->fail(std::move(*error));
    } else {
        Log::system().debug("http {} status {}", task->identifier(), response.status);
        task->complete(std::move(response));
    }
    retire(easy);
    forget(task);
}

bool Engine::closedBeforeReply(const Attempt& a, CURLcode code) {
    if (a.freshConnection || a.failure || a.streamed || a.headDone || !a.response.statusLine.empty()) return false;
    if (code != CURLE_SEND_ERROR && code != CURLE_RECV_ERROR && code != CURLE_GOT_NOTHING) return false;
    long connects = -1, headerBytes = -1;
    curl_off_t bodyBytes = -1;
    curl_easy_getinfo(a.easy, CURLINFO_NUM_CONNECTS, &connects);
    curl_easy_getinfo(a.easy, CURLINFO_HEADER_SIZE, &headerBytes);
    curl_easy_getinfo(a.easy, CURLINFO_SIZE_DOWNLOAD_T, &bodyBytes);
    // No new connection made for it: the one it went on was a kept one.
    return connects == 0 && headerBytes == 0 && bodyBytes == 0;
}

void Engine::retire(CURL* easy) {
    curl_multi_remove_handle(multi_, easy);
    Attempt* a = attemptOf(easy);
    if (!a) return;
    // Out of the multi handle nothing of the transfer calls back any more.
    auto handle = std::move(attempts_[a->slot]);
    removeAt(attempts_, a->slot, &Attempt::slot);
    keep(std::move(handle));
}

void Engine::keep(std::unique_ptr<Attempt> handle) {
    handle->endTry();
    auto& kept = handle->withShare ? keptSharedHandles_ : keptHandles_;
    if (kept.size() < kKeptHandles) kept.push_back(std::move(handle));
}

std::unique_ptr<Attempt> Engine::takeHandle(bool withShare) {
    auto& kept = withShare ? keptSharedHandles_ : keptHandles_;
    if (!kept.empty()) {
        auto handle = std::move(kept.back());
        kept.pop_back();
        return handle;
    }
    auto handle = std::make_unique<Attempt>();
    handle->easy = curl_easy_init();
    if (!handle->easy) return nullptr;
    handle->withShare = withShare;
    CURL* e = handle->easy;
    Attempt* a = handle.get();
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are the engine's to follow (Attempt::redirectTo), each a try of its own, so
    // that what goes to the target is decided here, not carried along by curl.
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    // A transfer given up while its host name is still being looked up lets the
    // look-up finish on its own thread instead of holding the main loop until it does.
    curl_easy_setopt(e, CURLOPT_QUICK_EXIT, 1L);
    curl_easy_setopt(e, CURLOPT_PROXY, "");  // direct, whatever the environment says
    curl_easy_setopt(e, CURLOPT_PRIVATE, a);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, a->errorBuffer);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &Attempt::onHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, a);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Attempt::onBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, a);
    curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &Attempt::onProgress);
    curl_easy_setopt(e, CURLOPT_XFERINFODATA, a);
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(e, CURLOPT_PREREQFUNCTION, &Attempt::onConnected);
    curl_easy_setopt(e, CURLOPT_PREREQDATA, a);
    handle->engine = this;
    curl_easy_setopt(e, CURLOPT_SOCKOPTFUNCTION, &Engine::onOpened);
    curl_easy_setopt(e, CURLOPT_SOCKOPTDATA, a);
    if (loop_) {
        curl_easy_setopt(e, CURLOPT_CLOSESOCKETFUNCTION, &Engine::onClose);
        curl_easy_setopt(e, CURLOPT_CLOSESOCKETDATA, this);
    }
    // TLS: always the chain and the host name.
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
    if (withShare) {
        curl_easy_setopt(e, CURLOPT_SHARE, static_cast<CURLSH*>(CookieStore::shared().curlShare()));
        curl_easy_setopt(e, CURLOPT_COOKIEFILE, "");  // turns the cookie engine on; the cookies are the share's
    } else {
        // A handle keeps its own TLS sessions from one request to the next:
        // without the share, a request resumes none, as a handle made for it alone would not.
        curl_easy_setopt(e, CURLOPT_SSL_SESSIONID_CACHE, 0L);
    }
    return handle;
}

void Engine::dropCancelled() {
    if (!cancelSeen_.exchange(false)) return;
    std::vector<CURL*> gone;
    for (auto& a : attempts_)
        if (a->task->isFinished()) gone.push_back(a->easy);
    for (CURL* easy : gone) {
        Attempt& a = *attemptOf(easy);
        auto task = a.task;
        a.discardFile();
        retire(easy);
        forget(task);
    }
}

void Engine::expireIdle() {
    const auto now = Clock::now();
    if (now < nextDue_) return;
    std::vector<CURL*> expired;
    auto next = Clock::time_point::max();
    for (auto& a : attempts_) {
        if (now - a->lastActivity >= a->idle || now >= a->task->deadline_)
            expired.push_back(a->easy);
        else
            next = std::min({next, a->lastActivity + a->idle, a->task->deadline_});
    }
    nextDue_ = next;  // a try started again below brings it nearer
    for (CURL* easy : expired) {
        Attempt& a = *attemptOf(easy);
        auto task = a.task;
        const int number = a.number;
        const bool overDue = now >= task->deadline_;
        const bool retry = !overDue && !a.streamed && number < a.request().retries;
        const auto idle = a.idle;
        a.discardFile();
        retire(easy);
        if (overDue) {
            // However steadily it went, its time is up: another try would only take longer.
            const auto length = task->deadlineLength_.count();
            Log::system().info("http {} {}: no outcome within {} ms, given up", task->identifier(),
                               loggableUrl(task->url()), length);
            task->fail(makeHttpError(HttpErrorCode::TimedOut,
                                     fmt::format("no outcome within {} ms ({} tries)", length, number + 1)));
            forget(task);
            continue;
        }
        Log::system().info("http {} {}: no progress for {} ms{}", task->identifier(), loggableUrl(task->url()),
                           idle.count(), retry ? ", trying again" : "");
        if (retry) {
            start(task, number + 1);
        } else {
            task->fail(makeHttpError(HttpErrorCode::TimedOut,
                                     fmt::format("no progress for {} ms ({} tries)", idle.count(), number + 1)));
            forget(task);
        }
    }
}

std::chrono::milliseconds Engine::untilNextDeadline(std::chrono::milliseconds cap) const {
    auto wait = cap;
    const auto now = Clock::now();
    for (const auto& a : attempts_) {
        const auto due = std::min(a->lastActivity + a->idle, a->task->deadline_);
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(due - now);
        wait = std::min(wait, left + std::chrono::milliseconds(1));
    }
    return std::max(wait, std::chrono::milliseconds(0));
}

}  // namespace platform::net_detail
