#pragma once
// The queue entry that starts one background run. The shared background queue
// runs one entry at a time: an entry starts on the framework's background
// thread after a delay that grows with the number of executing foreground
// operations, and finishes only when its session is released.
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

class FXManagerBase;

class FXBackgroundRequest : public std::enable_shared_from_this<FXBackgroundRequest> {
public:
    static std::shared_ptr<FXBackgroundRequest> requestWithSequence(std::uint32_t sequence,
                                                                    const std::shared_ptr<FXManagerBase>& manager);

    // Called by the queue.
    void start();
    void main();
    std::int64_t calculateDelayInterval() const;
    void execute();
    // Called when the operation's session is released (or found gone).
    void finishRequest();

    // Seconds of delay for a count of executing operations.
    static std::int64_t delayIntervalForExecutingCount(std::int64_t count);

    bool isConcurrent() const { return true; }
    bool isExecuting() const { return inProgress_.load(); }
    bool isFinished() const { return finished_.load(); }
    std::uint32_t sequence() const { return sequence_; }
    std::shared_ptr<FXManagerBase> hostManager() const { return hostManager_.lock(); }
    std::shared_ptr<FXBackgroundRequest> copy() const;  // copyWithZone:

    // The queue's hook for the end of the entry.
    void setFinishObserver(std::function<void()> observer);

private:
    FXBackgroundRequest() = default;

    std::uint32_t sequence_ = 0;
    std::weak_ptr<FXManagerBase> hostManager_;
    std::atomic<bool> finished_{false};
    std::atomic<bool> inProgress_{false};
    std::mutex observerLock_;
    std::function<void()> finishObserver_;
};

// An operation queue of width one, never suspended.
class FXBackgroundQueue : public std::enable_shared_from_this<FXBackgroundQueue> {
public:
    static std::shared_ptr<FXBackgroundQueue> create();
    void addOperation(const std::shared_ptr<FXBackgroundRequest>& request);
    std::size_t operationCount() const;

private:
    FXBackgroundQueue() = default;
    void startNextIfIdle();
    void requestFinished(const FXBackgroundRequest* request);

    mutable std::mutex lock_;
    std::deque<std::shared_ptr<FXBackgroundRequest>> waiting_;
    std::shared_ptr<FXBackgroundRequest> running_;
};
