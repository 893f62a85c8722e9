#include "platform/foundation/Shutdown.h"

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/foundation/RunLoop.h"

namespace platform {
namespace {

struct PendingStop {
    Shutdown::Token token;
    std::string what;
    std::function<void()> stop;
};

// Never destroyed: threads that end after the exit still count themselves out here.
struct ShutdownState {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<PendingStop> stops;
    Shutdown::Token next = 1;
    int detachedPlacings = 0;
    bool running = false;
    Shutdown::Token executing = 0;
    std::thread::id exiting;
    long detached = 0;
    std::chrono::milliseconds limit{10000};
};

ShutdownState& shutdownState() {
    static auto* r = new ShutdownState();
    return *r;
}

void runShutdownAtExit() { Shutdown::run(); }

// The run is placed at exit once more, behind every static constructed so
// far (the ones the new thread may use). Threads of their own start often:
// they place it when none is running, a bounded number of times.
void placeRunAtExit() { std::atexit(runShutdownAtExit); }

// Waits until `done` holds, up to the limit. On the main thread the main run
// loop goes on meanwhile: a worker being stopped may wait for it.
bool waitServingMain(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + Shutdown::waitLimit();
    const bool main = RunLoop::isMainThread();
    while (!done()) {
        if (std::chrono::steady_clock::now() >= end) return false;
        if (main)
            RunLoop::main().runOnce(std::chrono::milliseconds(5));
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// A stop runs on a thread of its own, so that the exiting thread can serve
// the main loop and give up on a stop that never returns.
void executeStop(PendingStop stop) {
    struct State {
        std::mutex mutex;
        bool done = false;
    };
    auto state = std::make_shared<State>();
    std::thread runner([state, body = std::move(stop.stop)] {
        body();
        std::lock_guard lock(state->mutex);
        state->done = true;
    });
    const bool ended = waitServingMain([&] {
        std::lock_guard lock(state->mutex);
        return state->done;
    });
    if (ended) {
        runner.join();
    } else {
        runner.detach();
        std::fprintf(stderr, "shutdown: %s did not stop within %lld ms\n", stop.what.c_str(),
                     static_cast<long long>(Shutdown::waitLimit().count()));
    }
}

}  // namespace

Shutdown::Token Shutdown::add(std::string what, std::function<void()> stop) {
    auto& r = shutdownState();
    {
        std::unique_lock lock(r.mutex);
        if (r.running) {
            lock.unlock();
            stop();
            return 0;
        }
    }
    placeRunAtExit();
    std::lock_guard lock(r.mutex);
    const Token token = r.next++;
    r.stops.push_back(PendingStop{token, std::move(what), std::move(stop)});
    return token;
}

void Shutdown::remove(Token token) {
    if (!token) return;
    auto& r = shutdownState();
    std::unique_lock lock(r.mutex);
    r.stops.erase(std::remove_if(r.stops.begin(), r.stops.end(), [&](const PendingStop& s) { return s.token == token; }),
                  r.stops.end());
    if (std::this_thread::get_id() == r.exiting) return;
    r.changed.wait(lock, [&] { return r.executing != token; });
}

void Shutdown::detach(std::function<void()> body) {
    auto& r = shutdownState();
    bool placing = false;
    {
        std::unique_lock lock(r.mutex);
        if (r.running) {
            lock.unlock();
            body();
            return;
        }
        placing = r.detached++ == 0 && r.detachedPlacings < 256;
        if (placing) ++r.detachedPlacings;
    }
    if (placing) placeRunAtExit();
    try {
        std::thread([body = std::move(body)]() mutable {
            body();
            body = nullptr;  // what it holds goes before it counts as ended
            auto& r = shutdownState();
            std::lock_guard lock(r.mutex);
            --r.detached;
            r.changed.notify_all();
        }).detach();
    } catch (...) {
        std::lock_guard lock(r.mutex);
        --r.detached;
        throw;
    }
}

void Shutdown::join(std::thread& thread) {
    if (!thread.joinable()) return;
    const auto id = thread.get_id();
    bool exiting;
    {
        auto& r = shutdownState();
        std::lock_guard lock(r.mutex);
        exiting = r.running && id == r.exiting;
    }
    if (id == std::this_thread::get_id() || exiting)
        thread.detach();
    else
        thread.join();
}

void Shutdown::run() {
    auto& r = shutdownState();
    {
        std::lock_guard lock(r.mutex);
        if (r.running) return;
        r.running = true;
        r.exiting = std::this_thread::get_id();
    }
    for (;;) {
        PendingStop stop;
        {
            std::lock_guard lock(r.mutex);
            if (r.stops.empty()) break;
            stop = std::move(r.stops.back());
            r.stops.pop_back();
            r.executing = stop.token;
        }
        executeStop(std::move(stop));
        std::lock_guard lock(r.mutex);
        r.executing = 0;
        r.changed.notify_all();
    }
    long left = 0;
    if (!waitServingMain([&] {
            std::lock_guard lock(r.mutex);
            left = r.detached;
            return left == 0;
        }))
        std::fprintf(stderr, "shutdown: %ld detached threads still running after %lld ms\n", left,
                     static_cast<long long>(waitLimit().count()));
}

bool Shutdown::running() {
    auto& r = shutdownState();
    std::lock_guard lock(r.mutex);
    return r.running;
}

std::chrono::milliseconds Shutdown::waitLimit() {
    auto& r = shutdownState();
    std::lock_guard lock(r.mutex);
    return r.limit;
}

void Shutdown::setWaitLimit(std::chrono::milliseconds limit) {
    auto& r = shutdownState();
    std::lock_guard lock(r.mutex);
    r.limit = limit;
}

}  // namespace platform
