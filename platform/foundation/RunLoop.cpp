#include "platform/foundation/RunLoop.h"

#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>
#include <asio/post.hpp>

namespace platform {

RunLoop& RunLoop::main() {
    static RunLoop loop;
    return loop;
}

bool RunLoop::isMainThread() { return std::this_thread::get_id() == main().thread_; }

struct RunLoop::Io {
    asio::io_context context;
    asio::executor_work_guard<asio::io_context::executor_type> guard{asio::make_work_guard(context)};
};

RunLoop::RunLoop() : io_(std::make_unique<Io>()), thread_(std::this_thread::get_id()) {}

RunLoop::~RunLoop() = default;

asio::io_context& RunLoop::context() { return io_->context; }

void RunLoop::post(Task task) { asio::post(io_->context, std::move(task)); }

namespace {
long long steadyNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(RunLoop::Clock::now().time_since_epoch()).count();
}
}  // namespace

RunLoop::TimePoint RunLoop::now() const {
    const long long held = heldAtNs_.load();
    const long long base = held == kNotHeld ? steadyNs() : held;
    return TimePoint(std::chrono::duration_cast<Duration>(std::chrono::nanoseconds(base + offsetNs_.load())));
}

void RunLoop::holdClock() {
    long long expected = kNotHeld;
    heldAtNs_.compare_exchange_strong(expected, steadyNs());
}

void RunLoop::releaseClock() {
    const long long held = heldAtNs_.load();
    if (held == kNotHeld) return;
    // The real time that passed while held is no time to the loop clock.
    offsetNs_ -= steadyNs() - held;
    heldAtNs_ = kNotHeld;
}

RunLoop::CallId RunLoop::addEntry(TimePoint when, Task task, bool commonModes, const void* target) {
    CallId id;
    {
        std::lock_guard lock(mutex_);
        id = nextId_++;
        auto it = calls_.emplace(when, Entry{id, std::move(task), commonModes, target});
        byId_.emplace(id, it);
    }
    if (!isMainThread()) asio::post(io_->context, [] {});  // wake the loop so it waits for the new due time
    return id;
}

RunLoop::CallId RunLoop::schedule(Duration delay, Task task, bool commonModes) {
    return addEntry(now() + delay, std::move(task), commonModes, nullptr);
}

RunLoop::CallId RunLoop::scheduleAt(TimePoint when, Task task, bool commonModes) {
    return addEntry(when, std::move(task), commonModes, nullptr);
}

RunLoop::CallId RunLoop::performAfter(const void* target, Duration delay, Task task) {
    return addEntry(now() + delay, std::move(task), false, target);
}

bool RunLoop::cancel(CallId id) {
    std::lock_guard lock(mutex_);
    auto it = byId_.find(id);
    if (it == byId_.end()) return false;
    calls_.erase(it->second);
    byId_.erase(it);
    return true;
}

void RunLoop::cancelPerformRequests(const void* target) {
    std::lock_guard lock(mutex_);
    for (auto it = calls_.begin(); it != calls_.end();) {
        if (it->second.target == target) {
            byId_.erase(it->second.id);
            it = calls_.erase(it);
        } else {
            ++it;
        }
    }
}

std::optional<RunLoop::TimePoint> RunLoop::nextDue() const {
    std::lock_guard lock(mutex_);
    for (const auto& [when, entry] : calls_)
        if (mode_ == RunLoopMode::Default || entry.commonModes) return when;
    return std::nullopt;
}

void RunLoop::fireDueCalls() {
    const TimePoint limit = now();
    // Calls scheduled by a firing call, even with no delay, wait for the next turn.
    CallId lastExisting;
    {
        std::lock_guard lock(mutex_);
        lastExisting = nextId_ - 1;
    }
    for (;;) {
        Task task;
        {
            std::lock_guard lock(mutex_);
            auto it = calls_.begin();
            for (; it != calls_.end() && it->first <= limit; ++it) {
                const Entry& e = it->second;
                if (e.id <= lastExisting && (mode_ == RunLoopMode::Default || e.commonModes)) break;
            }
            if (it == calls_.end() || it->first > limit) return;
            task = std::move(it->second.task);
            byId_.erase(it->second.id);
            calls_.erase(it);
        }
        task();
    }
}

void RunLoop::runObservers() {
    std::shared_ptr<const Observers> observers;
    {
        std::lock_guard lock(mutex_);
        observers = observers_;
    }
    for (const auto& [id, fn] : *observers) fn();
}

void RunLoop::runOnce(Duration maxWait) {
    Duration wait = maxWait;
    if (auto due = nextDue()) wait = std::min(wait, std::max(Duration::zero(), *due - now()));
    if (io_->context.stopped()) io_->context.restart();
    if (wait > Duration::zero())
        io_->context.run_one_for(wait);
    io_->context.poll();
    fireDueCalls();
    runObservers();
}

bool RunLoop::runUntil(const std::function<bool()>& done, Duration timeout) {
    const auto deadline = Clock::now() + timeout;
    while (!done()) {
        auto left = deadline - Clock::now();
        if (left <= Duration::zero()) return false;
        runOnce(std::min<Duration>(left, 20ms));
    }
    return true;
}

void RunLoop::runFor(Duration duration) {
    const auto deadline = Clock::now() + duration;
    for (auto left = duration; left > Duration::zero(); left = deadline - Clock::now())
        runOnce(std::min<Duration>(left, 20ms));
}

void RunLoop::run() {
    stopped_ = false;
    while (!stopped_) runOnce(100ms);
}

void RunLoop::stop() {
    stopped_ = true;
    asio::post(io_->context, [] {});
}

void RunLoop::advanceClock(Duration by) {
    offsetNs_ += std::chrono::duration_cast<std::chrono::nanoseconds>(by).count();
    io_->context.poll();
    fireDueCalls();
    runObservers();
}

RunLoop::CallId RunLoop::addTurnObserver(Task observer) {
    std::lock_guard lock(mutex_);
    CallId id = nextId_++;
    auto changed = std::make_shared<Observers>(*observers_);
    changed->emplace_back(id, std::move(observer));
    observers_ = std::move(changed);
    return id;
}

void RunLoop::removeTurnObserver(CallId id) {
    std::lock_guard lock(mutex_);
    auto changed = std::make_shared<Observers>(*observers_);
    std::erase_if(*changed, [id](const auto& o) { return o.first == id; });
    observers_ = std::move(changed);
}

void RunLoop::setMode(RunLoopMode mode) {
    mode_ = mode;
    if (mode == RunLoopMode::Default) asio::post(io_->context, [] {});
}

}  // namespace platform
