#pragma once
// Who hears requests begin and end, whatever the log level: the network
// layer tells each request once as its first try goes out and once as its
// outcome is decided (an answer, a failure, a give-up, a cancel), so that a
// driver can wait until none is under way. Safe from any thread; a listener
// is called on the network's thread (or a cancelling one) and must neither
// start nor cancel requests, nor add or remove listeners, from inside a call.
#include <atomic>
#include <cstdint>
#include <string_view>

namespace platform {

class RequestObserver {
public:
    enum class End { Answered, Failed, Cancelled };

    virtual ~RequestObserver() = default;
    // `url` without its credentials and query.
    virtual void requestStarted(std::uint64_t id, std::string_view method, std::string_view url) = 0;
    // `status` of an answer (0 otherwise), `why` of a failure.
    virtual void requestEnded(std::uint64_t id, End how, int status, std::string_view why) = 0;

    // Once remove() returns, `observer` is called no more (it waits for a call under way).
    static void add(RequestObserver& observer);
    static void remove(RequestObserver& observer);
    // Whether anyone listens: what the network asks before it builds what it would tell.
    static bool listening() { return listeners_.load(std::memory_order_relaxed) > 0; }

    // From the network layer.
    static void started(std::uint64_t id, std::string_view method, std::string_view url);
    static void ended(std::uint64_t id, End how, int status, std::string_view why);

private:
    static std::atomic<int> listeners_;
};

}  // namespace platform
