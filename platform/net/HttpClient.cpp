#include "platform/net/HttpClient.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Settings.h"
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
    // its connections for every worker of a pool that had ever fetched. One
    // left idle for the setting "net.idle_engine_seconds" is closed: by then
    // the servers have closed its connections, which curl would not reuse
    // either, and it would hold their sockets and its own for good.
    using Steady = std::chrono::steady_clock;
    struct Pool {
        struct Idle {
            std::shared_ptr<net_detail::Engine> engine;
            Steady::time_point since;
        };
        std::mutex mutex;
        std::vector<Idle> idle;  // the most recently used last
        std::optional<Steady::time_point> sweepAt;  // the look that counts, of those set
    };
    static auto* pool = new Pool();  // never destroyed: a worker may fetch while the statics of the exit go
    std::shared_ptr<net_detail::Engine> engine;
    {
        std::lock_guard lock(pool->mutex);
        if (!pool->idle.empty()) {
            engine = std::move(pool->idle.back().engine);
            pool->idle.pop_back();
        }
    }
    if (!engine) engine = std::make_shared<net_detail::Engine>();
    struct GiveBack {
        Pool& pool;
        std::shared_ptr<net_detail::Engine>& engine;
        static Steady::duration limit() {
            return std::chrono::milliseconds(
                std::llround(std::max(0.0, Settings::shared().real("net.idle_engine_seconds")) * 1000));
        }
        // A look at the pool at `at`, on a worker of the global queue; with the pool's lock held.
        static void lookAt(Pool& pool, Steady::time_point at) {
            pool.sweepAt = at;
            Dispatch::global().after(std::max(Steady::duration::zero(), at - Steady::now()),
                                     [&pool, at] { sweep(pool, at); });
        }
        // The engines idle past the limit go, and the next look is set for
        // the oldest one left; a look an earlier one replaced does nothing.
        static void sweep(Pool& pool, Steady::time_point at) {
            std::vector<std::shared_ptr<net_detail::Engine>> closing;
            {
                std::lock_guard lock(pool.mutex);
                if (pool.sweepAt != at) return;
                pool.sweepAt.reset();
                const auto now = Steady::now();
                const auto idleFor = limit();
                auto stale = std::find_if(pool.idle.begin(), pool.idle.end(),
                                          [&](const Pool::Idle& i) { return now - i.since < idleFor; });
                for (auto it = pool.idle.begin(); it != stale; ++it) closing.push_back(std::move(it->engine));
                pool.idle.erase(pool.idle.begin(), stale);
                if (!pool.idle.empty()) lookAt(pool, pool.idle.front().since + idleFor);
            }
            closing.clear();  // outside the lock: each says goodbye to its sockets
        }
        ~GiveBack() {
            std::lock_guard lock(pool.mutex);
            const auto now = Steady::now();
            pool.idle.push_back({std::move(engine), now});
            const auto due = now + limit();
            if (!pool.sweepAt || due < *pool.sweepAt) lookAt(pool, due);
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

std::uint64_t HttpClient::replyBound(HttpReplyKind kind) {
    return static_cast<std::uint64_t>(
        std::max(0LL, Settings::shared().integer(kHttpReplyBoundSettings[static_cast<std::size_t>(kind)])));
}

void HttpClient::cancelAll() { engine_->cancelAll(); }

std::size_t HttpClient::requestsInFlight() const { return engine_->liveCount(); }

}  // namespace platform
