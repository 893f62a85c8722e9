#pragma once
// A queue of HTTP requests that runs at most a fixed number at a time (six for
// the shared queue); the others wait in the order they came. Each request
// keeps its own handlers and queue; an operation cancelled while it waits or
// runs reports nothing.
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>

#include "platform/net/HttpRequest.h"

namespace platform {

class HttpTask;
class HttpOperationQueue;

class HttpOperation : public std::enable_shared_from_this<HttpOperation> {
public:
    // Drops the handlers and stops the request; nothing is reported.
    void cancel();
    // True once the request has reported its outcome, or was cancelled.
    bool isFinished() const;
    bool isExecuting() const;
    bool isCancelled() const;

private:
    friend class HttpOperationQueue;
    struct Private {};

public:
    explicit HttpOperation(Private) {}

private:
    mutable std::mutex mutex_;
    HttpRequest request_;  // until started
    std::shared_ptr<HttpTask> task_;
    std::weak_ptr<HttpOperationQueue> queue_;
    bool started_ = false, finished_ = false, cancelled_ = false;
};

class HttpOperationQueue : public std::enable_shared_from_this<HttpOperationQueue> {
public:
    static constexpr std::size_t kDefaultMaxConcurrent = 6;
    static HttpOperationQueue& shared();
    static std::shared_ptr<HttpOperationQueue> create(std::size_t maxConcurrent = kDefaultMaxConcurrent);

    // Queues the request; it starts at once when fewer than the maximum run.
    std::shared_ptr<HttpOperation> enqueue(HttpRequest request);

    std::size_t maxConcurrentOperationCount() const { return max_; }
    std::size_t runningCount() const;
    std::size_t waitingCount() const;

private:
    friend class HttpOperation;
    explicit HttpOperationQueue(std::size_t maxConcurrent) : max_(maxConcurrent == 0 ? 1 : maxConcurrent) {}
    void startNext();
    void finished(const std::shared_ptr<HttpOperation>& operation);
    void launch(const std::shared_ptr<HttpOperation>& operation);

    const std::size_t max_;
    mutable std::mutex mutex_;
    std::deque<std::shared_ptr<HttpOperation>> waiting_;
    std::size_t running_ = 0;
};

}  // namespace platform
