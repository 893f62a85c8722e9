#pragma once
// The requests the program makes, as the HTTP engine's log lines tell them
// (at debug level): "http ID METHOD URL (try 1)" starts one, "http ID status
// N", "http ID failed: ...", "http ID cancelled" and the engine's lines of a
// request that ran out of time end it. The simulated phone waits with it for
// the replies a screen waits for, and tells requests that failed.
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

class RequestWatch {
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

    // A line of the log, as the sink hands it over (tests give lines directly).
    void heard(const std::string& line);

private:
    RequestWatch() = default;
    struct Request {
        std::size_t number;
        std::string what;
    };
    mutable std::mutex mutex_;
    std::vector<std::string> seen_;
    std::map<std::string, Request> open_;
    std::vector<std::pair<std::size_t, std::string>> failed_;
    std::size_t started_ = 0;
};

}  // namespace platform
