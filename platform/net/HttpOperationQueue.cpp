/*
 * Limits how many requests run at once by counting slots. enqueue() puts an operation in line,
 * startNext() takes a slot for it and launch() hands its request to the shared HttpClient with
 * wrapped handlers. Whichever comes first, the outcome or cancel(), sets finished_ and calls
 * finished(), which frees the slot and starts the next in line. The locks of an operation and of
 * the queue are not held together, so the two sides cannot deadlock.
 */
#include "platform/net/HttpOperationQueue.h"

#include <algorithm>
#include <vector>

#include "platform/net/HttpClient.h"

namespace platform {

void HttpOperation::cancel() {
    std::shared_ptr<HttpTask> task;
    std::shared_ptr<HttpOperationQueue> queue;
    {
        std::lock_guard lock(mutex_);
        if (finished_) return;
        // Setting finished_ here makes the wrapped handlers of launch() return without reporting,
        // and keeps a second cancel() from giving the slot back twice.
        finished_ = cancelled_ = true;
        task = task_;
        queue = queue_.lock();
        // Lets go of the body and of whatever the handlers captured, even if the caller keeps the
        // operation.
        request_ = HttpRequest{};
    }
    if (task) task->clearHandlersAndCancel();
    if (queue) queue->finished(shared_from_this());
}

bool HttpOperation::isFinished() const {
    std::lock_guard lock(mutex_);
    return finished_;
}

bool HttpOperation::isExecuting() const {
    std::lock_guard lock(mutex_);
    return started_ && !finished_;
}

bool HttpOperation::isCancelled() const {
    std::lock_guard lock(mutex_);
    return cancelled_;
}

HttpOperationQueue& HttpOperationQueue::shared() {
    // Never destroyed: requests may still report while the process ends.
    static auto* queue = new std::shared_ptr<HttpOperationQueue>(create());
    return **queue;
}

std::shared_ptr<HttpOperationQueue> HttpOperationQueue::create(std::size_t maxConcurrent) {
    return std::shared_ptr<HttpOperationQueue>(new HttpOperationQueue(maxConcurrent));
}

std::shared_ptr<HttpOperation> HttpOperationQueue::enqueue(HttpRequest request) {
    auto operation = std::make_shared<HttpOperation>(HttpOperation::Private{});
    operation->request_ = std::move(request);
    // Weak, because the queue owns its waiting operations and a strong pointer back would keep
    // both alive. It needs a queue held by a shared_ptr, which create() provides.
    operation->queue_ = weak_from_this();
    {
        std::lock_guard lock(mutex_);
        waiting_.push_back(operation);
    }
    startNext();
    return operation;
}

std::size_t HttpOperationQueue::runningCount() const {
    std::lock_guard lock(mutex_);
    return running_;
}

std::size_t HttpOperationQueue::waitingCount() const {
    std::lock_guard lock(mutex_);
    return waiting_.size();
}

void HttpOperationQueue::startNext() {
    std::vector<std::shared_ptr<HttpOperation>> ready;
    {
        std::lock_guard lock(mutex_);
        // With a maximum of 6, five running and three waiting, one operation leaves the line,
        // running_ becomes 6 and two stay. The slot is counted here, before the launch, so that a
        // concurrent call cannot take it too.
        while (running_ < max_ && !waiting_.empty()) {
            ready.push_back(std::move(waiting_.front()));
            waiting_.pop_front();
            ++running_;
        }
    }
    // Outside the lock, since an operation that ends comes back through finished(), which takes
    // mutex_.
    for (auto& operation : ready) launch(operation);
}

void HttpOperationQueue::launch(const std::shared_ptr<HttpOperation>& operation) {
    HttpRequest request;
    {
        std::lock_guard lock(operation->mutex_);
        if (operation->finished_) return;  // cancelled between the queue and here; its slot is given back
        request = std::move(operation->request_);
        operation->started_ = true;
    }
    // The handlers hold the operation until the request has reported (the
    // client drops them then); the first of them gives the slot back.
    auto finish = [operation]() -> bool {
        {
            std::lock_guard lock(operation->mutex_);
            if (operation->finished_) return false;
            operation->finished_ = true;
        }
        if (auto queue = operation->queue_.lock()) queue->finished(operation);
        return true;
    };
    auto onCompletion = std::move(request.onCompletion);
    auto onFailure = std::move(request.onFailure);
    // finish() runs first, so the slot is free and the next request launched before the caller's
    // handler starts, however long that takes.
    request.onCompletion = [finish, onCompletion](const HttpResponse& response) {
        if (finish() && onCompletion) onCompletion(response);
    };
    request.onFailure = [finish, onFailure](const Error& error) {
        if (finish() && onFailure) onFailure(error);
    };
    auto task = HttpClient::shared().start(std::move(request));
    bool cancelledMeanwhile = false;
    {
        std::lock_guard lock(operation->mutex_);
        operation->task_ = task;
        // A cancel() that came before task_ was set found no task to stop, so the flag is read
        // under the same lock and the task is cancelled below.
        cancelledMeanwhile = operation->cancelled_;
    }
    if (cancelledMeanwhile) task->clearHandlersAndCancel();
}

void HttpOperationQueue::finished(const std::shared_ptr<HttpOperation>& operation) {
    {
        std::lock_guard lock(mutex_);
        // An operation cancelled while it waits never took a slot, so it only leaves the line and
        // running_ stays as it is.
        auto waiting = std::find(waiting_.begin(), waiting_.end(), operation);
        if (waiting != waiting_.end()) waiting_.erase(waiting);
        else if (running_ > 0) --running_;  // it had left the queue: it held a slot
    }
    startNext();
}

}  // namespace platform
