#pragma once
// The HTTP client: one curl multi handle on a thread of its own runs every
// asynchronous request; handlers run on the request's queue (the main queue
// by default). TLS is always verified, chain and host name, against the
// system store, the setting "net.extra_ca_file" and the request's own CA.
#include <atomic>
#include <functional>
#include <memory>
#include <thread>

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

    // cancel() on every request in flight.
    void cancelAll();
    std::size_t requestsInFlight() const;

private:
    std::shared_ptr<net_detail::Engine> engine_;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

}  // namespace platform
