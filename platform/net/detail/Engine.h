#pragma once
// One curl multi handle and the transfers it runs. Polled, the thread that
// calls turn() and wait() owns it; on the main loop, the main run loop watches
// the transfers' sockets and curl's timer, and runs them there, so a request
// and its reply cost no hand-over between threads. submit(), wake() and
// cancelAll() are safe from any thread.
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <curl/curl.h>

namespace platform {
class HttpTask;
}

namespace platform::net_detail {

struct Attempt;

class Engine : public std::enable_shared_from_this<Engine> {
public:
    enum class Mode { Polled, OnMainLoop };
    explicit Engine(Mode mode = Mode::Polled);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    void submit(std::shared_ptr<HttpTask> task);
    void wake();
    // A task of this engine's was cancelled: the next turn looks for what to drop.
    void cancelled();
    void cancelAll();
    std::size_t liveCount() const;

    // Starts what was submitted, drops what was cancelled, moves the
    // transfers on and ends idle ones.
    void turn();
    // Waits up to `maxWait` for socket activity, a wake() or the next idle deadline.
    void wait(std::chrono::milliseconds maxWait);

private:
    struct Watch;
    struct Loop;
    static int onSocket(CURL* easy, curl_socket_t socket, int what, void* self, void* watch);
    static int onTimer(CURLM* multi, long timeoutMs, void* self);
    // A connection's socket, as curl opens it (`self` is the transfer's
    // Attempt) and closes it (on the main loop only; `self` is the engine).
    static int onOpened(void* self, curl_socket_t socket, curlsocktype purpose);
    static int onClose(void* self, curl_socket_t socket);
    // On the main loop: what turn() does, without waiting on the sockets.
    void kick();
    // Brackets a turn on the main loop and its delivery (see Engine.cpp).
    class Turn;
    // kick()'s work, inside a turn.
    void takeIn();
    // After a turn's delivery: a round for what the delivery submitted.
    void endTurn();
    // The main loop's kick, posted once for whatever comes until it runs.
    void postKick();
    void socketAction(curl_socket_t socket, int events);
    // `betweenTransfers`: a kept connection that no transfer wants is watched
    // for the server closing it.
    void arm(const std::shared_ptr<Watch>& watch, bool betweenTransfers = false);
    // False when the server sent data and has not closed its side (yet).
    static bool letGoIfClosedByPeer(curl_socket_t socket);
    void awaitPeerClose(const std::shared_ptr<Watch>& watch);
    void drop(std::unordered_map<curl_socket_t, std::shared_ptr<Watch>>::iterator watch);
    void scheduleIdleCheck();

    void intake();
    // `settingsChanges`: Settings::changes() as the caller read it for a batch of starts; none: read here.
    void start(const std::shared_ptr<HttpTask>& task, int attemptNumber, bool freshConnection = false,
               std::optional<std::uint64_t> settingsChanges = std::nullopt);
    void finishMessages();
    void finish(CURL* easy, CURLcode code);
    void dropCancelled();
    void expireIdle();
    // Whether a transfer failed on a kept-alive connection before any byte of its reply.
    static bool closedBeforeReply(const Attempt& a, CURLcode code);
    // Takes the transfer out of the multi handle and keeps its easy handle for a later one.
    void retire(CURL* easy);
    // A kept handle of the kind `withShare` asks for (with the cookie store's share or without), or a new one.
    std::unique_ptr<Attempt> takeHandle(bool withShare);
    // Ends the handle's try and keeps it, while there is room.
    void keep(std::unique_ptr<Attempt> handle);
    void forget(const std::shared_ptr<HttpTask>& task);
    std::chrono::milliseconds untilNextDeadline(std::chrono::milliseconds cap) const;

    Mode mode_;
    std::atomic<bool> kickPosted_{false};
    bool idleArmed_ = false;
    bool inKick_ = false, timeoutDue_ = false;  // curl asked for an action at once while kick() took transfers in
    // Turns under way on the loop's thread (more than one only when a handler
    // runs the loop itself), and whether a wake() came during one: loop's thread only.
    int turns_ = 0;
    bool intakeDue_ = false;
    // Watches for the loop turning inside one of our turns (a handler that
    // runs the loop itself, waiting for what it started): made at the first
    // intake deferred to a turn's end.
    std::optional<std::uint64_t> turnObserver_;
    std::uint64_t idleGeneration_ = 0;
    // Whether a task was cancelled since the transfers were last looked over for one.
    std::atomic<bool> cancelSeen_{false};
    // No transfer runs out before this: at most the earliest of their idle and
    // whole-request deadlines (activity only moves them later), so that a turn
    // looks them over only once one may be due. Owning thread only.
    std::chrono::steady_clock::time_point nextDue_ = std::chrono::steady_clock::time_point::max();
    // The setting "net.request_deadline_seconds" as read under Settings::changes() `deadlineSettingSeen_`
    // (0: never). Owning thread only.
    std::uint64_t deadlineSettingSeen_ = 0;
    std::chrono::milliseconds deadlineFromSetting_{0};
    // The settings of the reply limits by HttpReplyKind, then of downloads, read as the deadline's is. Owning thread only.
    std::uint64_t replyLimitsSeen_ = 0;
    std::array<std::uint64_t, 5> replyLimitsFromSetting_{};
    std::unique_ptr<Loop> loop_;  // on the main loop: its timers and socket watches
    CURLM* multi_ = nullptr;
    mutable std::mutex mutex_;
    std::vector<std::shared_ptr<HttpTask>> inbox_;
    // Every task not yet forgotten; each knows its place (HttpTask::liveSlot_), so
    // that going in and out costs no allocation.
    std::vector<std::shared_ptr<HttpTask>> live_;
    std::vector<std::shared_ptr<HttpTask>> taking_;  // what intake() took from the inbox; owning thread only
    // The transfers in the multi handle; each knows its place (Attempt::slot). Owning thread only.
    std::vector<std::unique_ptr<Attempt>> attempts_;
    // The transfer of an easy handle of this engine's, or null.
    Attempt* attemptOf(CURL* easy) const;
    // Easy handles out of the multi handle, kept by whether they carry the share; owning thread only.
    // As many as connections are kept: a burst that drains makes none anew for the next (an idle
    // handle is some 25 KB).
    static constexpr std::size_t kKeptHandles = 64;
    // Idle connections kept for the next requests (until their server closes them).
    static constexpr std::size_t kKeptConnections = 64;
    // How often a kept connection whose server said goodbye is looked at until its close comes.
    static constexpr std::chrono::milliseconds kPeerCloseLookInterval{100};
    std::vector<std::unique_ptr<Attempt>> keptHandles_, keptSharedHandles_;
};

}  // namespace platform::net_detail
