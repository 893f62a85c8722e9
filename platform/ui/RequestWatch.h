#pragma once
// The requests the program makes, as the HTTP engine tells their start and
// end to the request observers, at any log level. The simulated phone waits
// with it for the replies a screen waits for, and tells requests that failed.
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/foundation/RequestObserver.h"

namespace platform {

class RequestWatch : public RequestObserver {
public:
    // The one watch, on the system log from its first use.
    static RequestWatch& shared();

    // "METHOD /path" of each request started since the last take.
    std::vector<std::string> take();
    // No request started is still waiting for its answer.
    bool idle() const;
    // How many have started so far: a mark for failedSince().
    std::size_t started() const;
    // Those started after the mark that ended failed: no reply, or a status
    // of 400 or above; each as "METHOD /path: why".
    std::vector<std::string> failedSince(std::size_t mark) const;

    // As the engine tells them (tests tell them directly).
    void requestStarted(std::uint64_t id, std::string_view method, std::string_view url) override;
    void requestEnded(std::uint64_t id, End how, int status, std::string_view why) override;

private:
    RequestWatch() = default;
    struct Request {
        std::size_t number;
        std::string what;
    };
    mutable std::mutex mutex_;
    std::vector<std::string> seen_;
    std::map<std::uint64_t, Request> open_;
    std::vector<std::pair<std::size_t, std::string>> failed_;
    std::size_t started_ = 0;
};

}  // namespace platform
