#pragma once
// The HTTP client: one curl multi handle, driven by the main run loop (the
// loop watches its sockets and timers), runs every asynchronous request, so a
// request costs no hand-over between threads; handlers run on the request's
// queue (the main queue by default). Requests move while the main loop runs.
// TLS is always verified, chain and host name, against the system store, the
// setting "net.extra_ca_file" and the request's own CA.
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/net/HttpError.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/HttpResponse.h"
#include "platform/net/HttpTask.h"

namespace platform {

namespace net_detail {
class Engine;
}

class HttpClient {
public:
    static HttpClient& shared();

    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Starts the request; its handlers are in place before anything can be
    // reported. Safe from any thread.
    std::shared_ptr<HttpTask> start(HttpRequest request);

    // Runs the request on the calling thread and returns its outcome; the
    // request's handlers run on this thread too, before it returns. For worker
    // threads: it needs nothing of the main loop, so it cannot deadlock on it,
    // but it blocks whatever thread calls it.
    static HttpResult fetch(HttpRequest request);
    // The same; `started` gets the request before it goes out, so that
    // another thread can cancel it (the fetch then ends with Cancelled).
    static HttpResult fetch(HttpRequest request, const std::function<void(const std::shared_ptr<HttpTask>&)>& started);

    // The bound a reply of `kind` read into memory has, from its setting (0:
    // none). A caller that inflates or decodes a reply itself holds what
    // comes out to it, as the client holds a body it inflates.
    static std::uint64_t replyBound(HttpReplyKind kind);

    // cancel() on every request in flight.
    void cancelAll();
    std::size_t requestsInFlight() const;

private:
    std::shared_ptr<net_detail::Engine> engine_;
};

}  // namespace platform
