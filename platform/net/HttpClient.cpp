#include "platform/net/HttpClient.h"

#include <mutex>
#include <vector>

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
    // An engine of the pool for the time of the fetch: one engine for each
    // fetch under way at once, its connections kept for the next, whichever
    // thread makes it. An engine of each thread kept its wake-up sockets and
    // its connections for every worker of a pool that had ever fetched.
    struct Pool {
        std::mutex mutex;
        std::vector<std::shared_ptr<net_detail::Engine>> idle;
    };
    static auto* pool = new Pool();  // never destroyed: a worker may fetch while the statics of the exit go
    std::shared_ptr<net_detail::Engine> engine;
    {
        std::lock_guard lock(pool->mutex);
        if (!pool->idle.empty()) {
            engine = std::move(pool->idle.back());
            pool->idle.pop_back();
        }
    }
    if (!engine) engine = std::make_shared<net_detail::Engine>();
    struct GiveBack {
        Pool& pool;
        std::shared_ptr<net_detail::Engine>& engine;
        ~GiveBack() {
            std::lock_guard lock(pool.mutex);
            pool.idle.push_back(std::move(engine));
        }
    } giveBack{*pool, engine};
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
