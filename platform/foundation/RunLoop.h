#pragma once
// The main run loop: every screen, every server reply and every UI change runs
// on it. Delayed calls and timers run on the loop's own clock, which tests can
// move forward to run them at once.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <vector>

namespace asio {
class io_context;
}

namespace platform {

using Task = std::function<void()>;
using namespace std::chrono_literals;

// Default-mode timers wait while a scroll view is being dragged (tracking mode);
// common-mode timers fire in both.
enum class RunLoopMode { Default, Tracking };

class RunLoop {
public:
    using Clock = std::chrono::steady_clock;
    using TimePoint = Clock::time_point;
    using Duration = Clock::duration;
    using CallId = std::uint64_t;

    // The loop of the main thread: the thread that first asks for it.
    static RunLoop& main();
    static bool isMainThread();

    // Runs `task` on the loop's thread at its next turn. Safe from any thread.
    void post(Task task);

    // Runs `task` after `delay` on the loop clock. Safe from any thread.
    CallId schedule(Duration delay, Task task, bool commonModes = false);
    CallId scheduleAt(TimePoint when, Task task, bool commonModes = false);
    // True when the call was still waiting and now never runs.
    bool cancel(CallId id);

    // A delayed call that its target can cancel before it runs, as screens do
    // with their own pending calls when they go away.
    CallId performAfter(const void* target, Duration delay, Task task);
    void cancelPerformRequests(const void* target);

    // The loop clock: the steady clock plus whatever tests advanced it by.
    TimePoint now() const;
    // Moves the loop clock forward and runs every call that became due.
    void advanceClock(Duration by);
    // Stops the loop clock where it stands (advanceClock still moves it), so a
    // driver can take several steps in what is no time to the phone; released,
    // it runs on from there. Timers and delayed calls wait meanwhile.
    void holdClock();
    void releaseClock();
    bool isClockHeld() const { return heldAtNs_.load() != kNotHeld; }

    // Drive the loop (on its thread). runUntil returns false when `timeout`
    // (real time) passes before `done` holds.
    bool runUntil(const std::function<bool()>& done, Duration timeout = 10s);
    void runFor(Duration duration);
    void run();      // until stop()
    void stop();     // safe from any thread
    // One turn: ready handlers, due calls, then the turn observers.
    void runOnce(Duration maxWait = Duration::zero());

    // Called at the end of every turn (layout and display passes hang here).
    CallId addTurnObserver(Task observer);
    void removeTurnObserver(CallId id);

    RunLoopMode mode() const { return mode_; }
    void setMode(RunLoopMode mode);

    // The event loop itself, for the network engine's sockets and timers.
    asio::io_context& context();

private:
    RunLoop();
    ~RunLoop();
    struct Entry {
        CallId id;
        Task task;
        bool commonModes;
        const void* target;
    };
    CallId addEntry(TimePoint when, Task task, bool commonModes, const void* target);
    void fireDueCalls();
    void runObservers();
    std::optional<TimePoint> nextDue() const;

    // The asio loop and its work guard, kept out of this header: it is seen by
    // nearly every file, and asio is large.
    struct Io;
    std::unique_ptr<Io> io_;
    std::thread::id thread_;
    std::atomic<bool> stopped_{false};
    std::atomic<long long> offsetNs_{0};
    static constexpr long long kNotHeld = -1;
    // The steady clock's reading (ns) when the clock was held, else kNotHeld.
    std::atomic<long long> heldAtNs_{kNotHeld};
    RunLoopMode mode_ = RunLoopMode::Default;

    mutable std::mutex mutex_;
    std::multimap<TimePoint, Entry> calls_;
    std::unordered_map<CallId, std::multimap<TimePoint, Entry>::iterator> byId_;
    CallId nextId_ = 1;

    // Replaced whole on every change, never changed in place: a turn runs the
    // list it took, even while an observer removes itself or adds another.
    using Observers = std::vector<std::pair<CallId, Task>>;
    std::shared_ptr<const Observers> observers_ = std::make_shared<const Observers>();
};

}  // namespace platform
