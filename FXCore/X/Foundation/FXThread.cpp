/*
 * Implements thread handles, their task queues and their timers. post() and addTimer() fill
 * containers guarded by mutex_ and signal cond_; runOnce(), on the thread itself, takes out one
 * due timer or task and runs it with the mutex released. A main-thread handle passes tasks and
 * timers on to the platform's run loop instead. stop() sets stopping_, which lets the queue drain
 * and then ends runLoopForever().
 */
#include "FXCore/X/Foundation/FXThread.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <future>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Shutdown.h"
#include "platform/foundation/Timer.h"

namespace {
// Set by the threads started here and, for a foreign thread, on its first call of current(). The
// main thread does not use it.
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
    // The main handle's id_ is never filled in, so the platform is asked instead.
    if (kind_ == Kind::Main) return isMainThread();
    return std::this_thread::get_id() == id_;
}

std::shared_ptr<FXThread> FXThread::detachNewThread(Task body) {
    std::shared_ptr<FXThread> thread(new FXThread(Kind::Other));
    std::promise<void> started;
    auto ready = started.get_future();
    // Counted, so that the exit waits for it before the statics it uses go.
    platform::Shutdown::detach([thread, body = std::move(body), &started]() mutable {
        thread->id_ = std::this_thread::get_id();
        thread->osThreadId_ = FXCurrentOsThreadId();
        tCurrent = thread;
        // The promise lives on the starter's stack, kept there by ready.wait(), so the lambda must
        // not touch it after this call. The ids are set before it, so the starter gets a handle
        // with both filled in.
        started.set_value();
        body();
        // Releases what the body captured while tCurrent is still set, so destructors that ask for
        // current() get this handle.
        body = nullptr;
        tCurrent.reset();
    });
    ready.wait();
    return thread;
}

std::shared_ptr<FXThread> FXThread::startRunLoopThread(Task onStart,
                                                       std::function<void(std::exception_ptr)> onException) {
    std::shared_ptr<FXThread> thread(new FXThread(Kind::RunLoop));
    std::promise<void> started;
    auto ready = started.get_future();
    // The thread holds its handle (it runs until the exit): the handle's own
    // thread object is reached through it.
    thread->thread_ = std::thread([thread, onStart = std::move(onStart), onException = std::move(onException), &started] {
        thread->id_ = std::this_thread::get_id();
        thread->osThreadId_ = FXCurrentOsThreadId();
        tCurrent = thread;
        // Signalled before onStart, so the caller may have the handle while onStart is still
        // running.
        started.set_value();
        if (onStart) onStart();
        thread->runLoopForever(onException);
        tCurrent.reset();
    });
    ready.wait();
    platform::Shutdown::add("a cloud framework thread", [thread] { thread->stop(); });
    return thread;
}

void FXThread::runLoopForever(const std::function<void(std::exception_ptr)>& onException) {
    for (;;) {
        try {
            // The day is only an upper limit on one wait; a false return without a stop just
            // starts the next one.
            if (!runOnce(std::chrono::hours(24))) {
                std::lock_guard lock(mutex_);
                // Ends only with an empty queue: runOnce() keeps returning true while tasks
                // remain, so those posted before the stop are still served.
                if (stopping_ && tasks_.empty()) return;
            }
        } catch (...) {
            if (onException) onException(std::current_exception());
            throw;  // ends the process, as an uncaught exception does
        }
    }
}

void FXThread::stop() {
    if (kind_ != Kind::RunLoop) return;
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex, so that it cannot slip in between runOnce()'s check and its wait
        // and leave the thread asleep.
        stopping_ = true;
    }
    cond_.notify_all();
    platform::Shutdown::join(thread_);
}

void FXThread::post(Task task) {
    if (kind_ == Kind::Main) {
        platform::RunLoop::main().post(std::move(task));
        return;
    }
    {
        std::lock_guard lock(mutex_);
        // A task still draining may post follow-up work from this thread, because the loop checks
        // the queue again before it ends.
        if (stopping_ && !isCurrent()) return;
        tasks_.push_back(std::move(task));
    }
    cond_.notify_one();
}

void FXThread::postAndWait(Task task) {
    bool ended = false;
    if (kind_ != Kind::Main) {
        std::lock_guard lock(mutex_);
        ended = stopping_;
    }
    // Waiting on its own queue would block this thread for good, and a stopped thread would drop
    // the task, so both cases run it here.
    if (isCurrent() || ended) {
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
            // Hands the exception to the waiting caller, where get() rethrows it; the loop's
            // onException does not see it.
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
    // The callable is shared so that runOnce() can keep it alive while it runs, even if it removes
    // its own timer.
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
    // The map is ordered by due time, so an id takes a scan. An unknown or already fired id
    // changes nothing.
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
        // Due timers go before posted tasks, and none fires once the thread is stopping.
        if (!stopping_ && !timers_.empty() && timers_.begin()->first <= now) {
            auto node = timers_.extract(timers_.begin());
            auto entry = node.mapped();
            if (entry.repeats) {
                // Counts from now, not from the missed due time: a 10 s timer due at 100 but
                // served at 103 is next due at 113, with no burst to catch up. It goes back in
                // before the call, so the callback can remove it by id.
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
            // The mutex is not recursive, so it must be free before the task runs, or a task that
            // posts would block.
            lock.unlock();
            task();
            return true;
        }
        // Checked after timers and tasks, so a zero timeout still serves what is ready.
        if (now >= deadline || stopping_) return false;
        auto wake = deadline;
        // Sleeps until the nearer of the two: with a day's timeout and a timer due in 5 s, it
        // wakes after 5 s and looks again.
        if (!timers_.empty() && timers_.begin()->first < wake) wake = timers_.begin()->first;
        cond_.wait_until(lock, wake);
    }
}
