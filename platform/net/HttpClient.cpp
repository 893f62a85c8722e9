#include "platform/net/HttpClient.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/CookieStore.h"
#include "platform/net/detail/Engine.h"

namespace platform {

HttpClient& HttpClient::shared() {
    static HttpClient client;
    return client;
}

HttpClient::HttpClient() {
    CookieStore::shared();  // made first, so that it outlives the client
    RunLoop::main();        // and the loop that runs it
    engine_ = std::make_shared<net_detail::Engine>(net_detail::Engine::Mode::OnMainLoop);
}

HttpClient::~HttpClient() = default;

std::shared_ptr<HttpTask> HttpClient::start(HttpRequest request) {
    auto task = std::make_shared<HttpTask>(HttpTask::Private{}, std::move(request), false);
    engine_->submit(task);
    return task;
}

HttpResult HttpClient::fetch(HttpRequest request) { return fetch(std::move(request), nullptr); }

HttpResult HttpClient::fetch(HttpRequest request,
                             const std::function<void(const std::shared_ptr<HttpTask>&)>& started) {
    if (RunLoop::isMainThread())
        Log::system().warn("HttpClient::fetch on the main thread blocks it until {} answers", request.url);
    // One engine per thread, so that a worker's requests reuse its connections.
    thread_local std::shared_ptr<net_detail::Engine> engine = std::make_shared<net_detail::Engine>();
    auto task = std::make_shared<HttpTask>(HttpTask::Private{}, std::move(request), true);
    if (started) started(task);
    engine->submit(task);
    HttpResult result;
    for (;;) {
        engine->turn();
        task->drain(&result);
        if (task->finalDelivered()) break;
        engine->wait(std::chrono::milliseconds(200));
    }
    return result;
}

void HttpClient::cancelAll() { engine_->cancelAll(); }

std::size_t HttpClient::requestsInFlight() const { return engine_->liveCount(); }

}  // namespace platform
