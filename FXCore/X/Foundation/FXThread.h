#pragma once
// A thread as the framework sees it: something work can be posted to. The
// framework's permanent threads run a run loop of their own (posted items one
// at a time, and timers); the main thread is reached through the main run
// loop; any other thread gets a handle whose run loop runs only if that thread
// runs it.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

namespace platform {
class Timer;
}

class FXThread : public std::enable_shared_from_this<FXThread> {
public:
    using Task = std::function<void()>;
    using TimerId = std::uint64_t;
    enum class Kind { Main, RunLoop, Other };

    // The handle of the calling thread.
    static std::shared_ptr<FXThread> current();
    static std::shared_ptr<FXThread> mainThread();
    static bool isMainThread();

    // A new thread that runs `body` once and ends.
    static std::shared_ptr<FXThread> detachNewThread(Task body);
    // A new thread that runs `onStart` and then its run loop until the process
    // ends (stopped and joined at exit, platform::Shutdown); `onException`
    // sees every exception that escapes an item before it ends the process.
    static std::shared_ptr<FXThread> startRunLoopThread(Task onStart,
                                                        std::function<void(std::exception_ptr)> onException);

    Kind kind() const { return kind_; }
    bool isCurrent() const;
    // The operating system's number of the thread, once it has started.
    std::uint32_t osThreadId() const { return osThreadId_; }

    // Runs the task on a later pass of this thread's run loop.
    void post(Task task);
    // Runs the task there and waits for it; at once when called on this thread.
    void postAndWait(Task task);
    // At once when called on this thread, otherwise posted without waiting.
    void postAndWaitIfCurrent(Task task);

    // A timer of this thread's run loop; add and remove on this thread only.
    TimerId addTimer(double intervalSeconds, bool repeats, Task fire);
    void removeTimer(TimerId id);

    // Serves one posted item or due timer, waiting up to `timeout` for one;
    // false when nothing was served. Called on this thread.
    bool runOnce(std::chrono::milliseconds timeout);

    // Ends a run-loop thread: the items posted before it still run, its
    // timers no longer fire, and later items are dropped (postAndWait runs
    // its task on the caller). Returns once the thread has ended.
    void stop();

    ~FXThread();

private:
    explicit FXThread(Kind kind);
    void runLoopForever(const std::function<void(std::exception_ptr)>& onException);

    using Clock = std::chrono::steady_clock;
    struct TimerEntry {
        TimerId id;
        Clock::duration interval;
        bool repeats;
        std::shared_ptr<Task> fire;
    };

    const Kind kind_;
    std::thread::id id_;
    std::uint32_t osThreadId_ = 0;

    std::mutex mutex_;
    std::condition_variable cond_;
    std::deque<Task> tasks_;
    std::multimap<Clock::time_point, TimerEntry> timers_;
    bool stopping_ = false;
    std::thread thread_;  // a run-loop thread's own
    TimerId nextTimer_ = 1;
    std::map<TimerId, std::shared_ptr<platform::Timer>> mainTimers_;
};

std::uint32_t FXCurrentOsThreadId();
