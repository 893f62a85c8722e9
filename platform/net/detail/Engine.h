#pragma once
// One curl multi handle and the transfers it runs. The thread that calls
// turn() owns it; submit(), wake() and cancelAll() are safe from any thread.
#include <chrono>
#include <memory>
#include <mutex>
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
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    void submit(std::shared_ptr<HttpTask> task);
    void wake();
    void cancelAll();
    std::size_t liveCount() const;

    // Starts what was submitted, drops what was cancelled, moves the
    // transfers on and ends idle ones.
    void turn();
    // Waits up to `maxWait` for socket activity, a wake() or the next idle deadline.
    void wait(std::chrono::milliseconds maxWait);

private:
    void intake();
    void start(const std::shared_ptr<HttpTask>& task, int attemptNumber);
    void finishMessages();
    void finish(CURL* easy, CURLcode code);
    void dropCancelled();
    void expireIdle();
    void retire(CURL* easy);
    void forget(const std::shared_ptr<HttpTask>& task);
    std::chrono::milliseconds untilNextDeadline(std::chrono::milliseconds cap) const;

    CURLM* multi_ = nullptr;
    mutable std::mutex mutex_;
    std::vector<std::shared_ptr<HttpTask>> inbox_;
    std::unordered_set<std::shared_ptr<HttpTask>> live_;
    std::unordered_map<CURL*, std::unique_ptr<Attempt>> attempts_;  // owning thread only
};

}  // namespace platform::net_detail
