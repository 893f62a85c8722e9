#include "FXCore/X/Foundation/FXThread.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <future>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"

namespace {
thread_local std::shared_ptr<FXThread> tCurrent;
}

std::uint32_t FXCurrentOsThreadId() { return static_cast<std::uint32_t>(::syscall(SYS_gettid)); }

FXThread::FXThread(Kind kind) : kind_(kind) {}

FXThread::~FXThread() = default;

bool FXThread::isMainThread() { return platform::RunLoop::isMainThread(); }

std::shared_ptr<FXThread> FXThread::mainThread() {
    static auto* main = new std::shared_ptr<FXThread>(new FXThread(Kind::Main));
    return *main;
}

std::shared_ptr<FXThread> FXThread::current() {
    if (isMainThread()) return mainThread();
    if (!tCurrent) {
        tCurrent.reset(new FXThread(Kind::Other));
        tCurrent->id_ = std::this_thread::get_id();
        tCurrent->osThreadId_ = FXCurrentOsThreadId();
    }
    return tCurrent;
}

bool FXThread::isCurrent() const {
    if (kind_ == Kind::Main) return isMainThread();
    return std::this_thread::get_id() == id_;
}

std::shared_ptr<FXThread> FXThread::detachNewThread(Task body) {
    std::shared_ptr<FXThread> thread(new FXThread(Kind::Other));
    std::promise<void> started;
    auto ready = started.get_future();
    std::thread([thread, body = std::move(body), &started]() mutable {
        thread->id_ = std::this_thread::get_id();
        thread->osThreadId_ = FXCurrentOsThreadId();
        tCurrent = thread;
        started.set_value();
        body();
        body = nullptr;
        tCurrent.reset();
    }).detach();
    ready.wait();
    return thread;
}

std::shared_ptr<FXThread> FXThread::startRunLoopThread(Task onStart,
                                                       std::function<void(std::exception_ptr)> onException) {
    std::shared_ptr<FXThread> thread(new FXThread(Kind::RunLoop));
    std::promise<void> started;
    auto ready = started.get_future();
    std::thread([thread, onStart = std::move(onStart), onException = std::move(onException), &started] {
        thread->id_ = std::this_thread::get_id();
        thread->osThreadId_ = FXCurrentOsThreadId();
        tCurrent = thread;
        started.set_value();
        if (onStart) onStart();
        thread->runLoopForever(onException);
    }).detach();
    ready.wait();
    return thread;
}

void FXThread::runLoopForever(const std::function<void(std::exception_ptr)>& onException) {
    for (;;) {
        try {
            runOnce(std::chrono::hours(24));
        } catch (...) {
            if (onException) onException(std::current_exception());
            throw;  // ends the process, as an uncaught exception does
        }
    }
}

void FXThread::post(Task task) {
    if (kind_ == Kind::Main) {
        platform::RunLoop::main().post(std::move(task));
        return;
    }
    {
        std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
    }
    cond_.notify_one();
}

void FXThread::postAndWait(Task task) {
    if (isCurrent()) {
        task();
        return;
    }
    auto done = std::make_shared<std::promise<void>>();
    auto finished = done->get_future();
    post([task = std::move(task), done] {
        try {
            task();
            done->set_value();
        } catch (...) {
            done->set_exception(std::current_exception());
        }
    });
    finished.get();
}

void FXThread::postAndWaitIfCurrent(Task task) {
    if (isCurrent())
        task();
    else
        post(std::move(task));
}

FXThread::TimerId FXThread::addTimer(double intervalSeconds, bool repeats, Task fire) {
    auto interval = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(intervalSeconds));
    if (kind_ == Kind::Main) {
        // The main thread's timers live on the main run loop.
        auto timer = platform::Timer::scheduled(interval, repeats, [fire = std::move(fire)](platform::Timer&) { fire(); });
        std::lock_guard lock(mutex_);
        TimerId id = nextTimer_++;
        mainTimers_[id] = timer;
        return id;
    }
    std::lock_guard lock(mutex_);
    TimerId id = nextTimer_++;
    timers_.emplace(Clock::now() + interval, TimerEntry{id, interval, repeats, std::make_shared<Task>(std::move(fire))});
    cond_.notify_one();
    return id;
}

void FXThread::removeTimer(TimerId id) {
    std::lock_guard lock(mutex_);
    if (auto it = mainTimers_.find(id); it != mainTimers_.end()) {
        it->second->invalidate();
        mainTimers_.erase(it);
        return;
    }
    for (auto it = timers_.begin(); it != timers_.end(); ++it) {
        if (it->second.id == id) {
            timers_.erase(it);
            return;
        }
    }
}

bool FXThread::runOnce(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    auto deadline = Clock::now() + timeout;
    for (;;) {
        auto now = Clock::now();
        if (!timers_.empty() && timers_.begin()->first <= now) {
            auto node = timers_.extract(timers_.begin());
            auto entry = node.mapped();
            if (entry.repeats) {
                node.key() = now + entry.interval;
                timers_.insert(std::move(node));
            }
            auto fire = entry.fire;
            lock.unlock();
            (*fire)();
            return true;
        }
        if (!tasks_.empty()) {
            Task task = std::move(tasks_.front());
            tasks_.pop_front();
            lock.unlock();
            task();
            return true;
        }
        if (now >= deadline) return false;
        auto wake = deadline;
        if (!timers_.empty() && timers_.begin()->first < wake) wake = timers_.begin()->first;
        cond_.wait_until(lock, wake);
    }
}
