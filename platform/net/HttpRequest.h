#pragma once
// One HTTP request: what to send, how long to wait, where the body goes, and
// the handlers that hear about it. Handlers run on `queue` (the main queue
// when none is named), in order, and are dropped once the request has
// reported; the hooks marked "network thread" run where the transfer runs
// (the main loop for HttpClient::start, the calling thread for fetch), while
// the response is being read.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/Bytes.h"
#include "platform/net/HttpHeaders.h"
#include "platform/net/HttpResponse.h"

namespace platform {

// Bytes first..last of the resource (inclusive); no last means to the end.
struct HttpRange {
    std::uint64_t first = 0;
    std::optional<std::uint64_t> last;

    std::string text() const {
        return std::to_string(first) + "-" + (last ? std::to_string(*last) : std::string());
    }
};

struct HttpFormFile {
    std::string name;                 // the form field
    std::filesystem::path path;       // streamed from disk
    std::string fileName;             // empty: the path's file name
    std::string contentType;          // empty: application/octet-stream
};

struct HttpForm {
    enum class Encoding { UrlEncoded, Multipart };
    Encoding encoding = Encoding::Multipart;  // files always go multipart
    std::vector<std::pair<std::string, std::string>> fields;
    std::vector<HttpFormFile> files;
};

// The body goes into `temporary` and is moved onto `destination` when the
// transfer completes with a 2xx status and the whole body. Other statuses keep
// their body in memory and leave both files alone.
struct HttpDownload {
    std::filesystem::path destination;
    std::filesystem::path temporary;  // empty: destination + ".temp"
    // Continue a temporary file left by an earlier transfer: its bytes are kept
    // only when the server answers 206 from exactly that offset.
    bool resume = false;
    // Network thread: picks the destination once the head is known (a name
    // from Content-Disposition); nothing keeps `destination`. The temporary
    // file is then the new destination + ".temp".
    std::function<std::optional<std::filesystem::path>(const HttpResponse& head)> nameDestination;
    // The file's bound in bytes, a resumed part included: a longer body fails
    // the request with ReplyTooLarge, before a byte is written when its
    // Content-Length says so. Zero: the setting "net.max_download_bytes"
    // (zero there: none). Whatever the bound, a body whose Content-Length is
    // more than the room left on the disk fails with FileError unwritten.
    std::uint64_t maxBytes = 0;
};

struct HttpTlsOptions {
    // Trusted besides the system store and the setting "net.extra_ca_file".
    // Verification of chain and host name cannot be turned off.
    std::optional<std::filesystem::path> extraCaFile;
    // When set, the certificates of this file are the only trust anchors: the
    // system store, the setting and `extraCaFile` are not consulted. A file
    // that cannot be read refuses the connection.
    std::optional<std::filesystem::path> onlyAnchorFile;
};

// What a reply read into memory is, for the bound on its size: the settings
// "net.max_reply_bytes" (Other: configuration, lists and whatever else),
// "net.max_message_reply_bytes", "net.max_picture_reply_bytes" and
// "net.max_page_reply_bytes".
enum class HttpReplyKind { Other, Message, Picture, Page };
// The settings of those bounds, by HttpReplyKind.
inline constexpr const char* kHttpReplyBoundSettings[] = {"net.max_reply_bytes", "net.max_message_reply_bytes",
                                                          "net.max_picture_reply_bytes", "net.max_page_reply_bytes"};

struct HttpRequest {
    std::string method = "GET";
    std::string url;
    HttpHeaders headers;  // an empty value is sent as an empty header

    // The body: one of these (none for a plain GET).
    Bytes body;
    std::optional<std::filesystem::path> bodyFile;  // streamed from disk
    std::uint64_t bodyFileOffset = 0;               // leading bytes of bodyFile not sent
    std::optional<HttpForm> form;

    // Fails with TimedOut when neither a byte goes out nor one comes in for
    // this long; a timed-out attempt is repeated `retries` times, as long as
    // nothing of its response has reached a handler. No other failure is retried.
    std::chrono::milliseconds idleTimeout{60'000};
    int retries = 0;
    // Besides, the request fails with TimedOut, without a retry, once it has
    // taken this long in all, however its bytes come (a reply trickled byte by
    // byte). Zero: the setting "net.request_deadline_seconds". A transfer of a
    // file, whose length has no bound a caller can name, may say kNoDeadline.
    std::chrono::milliseconds deadline{0};
    static constexpr std::chrono::milliseconds kNoDeadline = std::chrono::milliseconds::max();

    // Redirects are followed only where the caller asks. A followed one never
    // leads from HTTPS to HTTP, and never takes the body or the request's own
    // headers to another origin: 301, 302 and 303 go there as a plain GET,
    // 307 and 308 (which would send the body again) fail with RedirectRefused.
    // On the same origin 303, and 301 or 302 of a POST, go on as a GET.
    bool followRedirects = false;
    int maxRedirects = 10;
    // A body kept in memory (the response's own, not a download's, a sink's
    // or onData's) fails the request with ReplyTooLarge, and its transfer
    // stops, as soon as it is known to be longer than this: from its
    // Content-Length, or once that many bytes came. Zero: the setting of `replyKind`.
    HttpReplyKind replyKind = HttpReplyKind::Other;
    std::uint64_t maxReplyBytes = 0;
    std::optional<HttpRange> range;
    bool acceptCompressed = true;  // advertise gzip and friends, hand over the inflated body
    bool useCookies = true;        // the shared CookieStore
    HttpTlsOptions tls;
    std::optional<HttpDownload> download;

    std::shared_ptr<DispatchQueue> queue;  // where handlers run; null: Dispatch::main()

    // Exactly one of these two ends every request that was not silently
    // cancelled. Completion covers every HTTP status.
    std::function<void(const HttpResponse&)> onCompletion;
    std::function<void(const Error&)> onFailure;
    // The head of the final response, before any of its body.
    std::function<void(const HttpResponse& head)> onResponse;
    // Streams the body in pieces instead of keeping it in the response.
    std::function<void(const Bytes& chunk)> onData;
    // Upload and download counts; reports that pile up are merged.
    std::function<void(const HttpProgress&)> onProgress;
    // Network thread: false completes the request at once with the head only
    // (the body is not read, no download file is touched).
    std::function<bool(const HttpResponse& head)> acceptBody;
    // Network thread: takes each piece of the body as it is read, in place of
    // onData and of the response's body (not for a download); nothing is
    // copied or queued for it. False fails the request with FileError. The
    // handlers hear of the pieces through onProgress, whose reports pile up
    // into one while the queue is busy.
    std::function<bool(const std::uint8_t* data, std::size_t size)> bodySink;

    // Handlers on a queue that outlives the request (the global queue).
    void deliverOn(DispatchQueue& q) { queue = std::shared_ptr<DispatchQueue>(&q, [](DispatchQueue*) {}); }
};

}  // namespace platform
