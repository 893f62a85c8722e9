/*
 * Admits operations up to a limit and hands them to a serial dispatch queue. Adding an operation,
 * changing the limit and a completion all end in startReady(), which moves operations from
 * waiting_ to executing_ under mutex_ and starts them after letting it go. The handler set on an
 * operation leads to finished(), which frees its slot. The queue must be owned by a shared_ptr, or
 * weak_from_this() is empty and completions free no slot.
 */
#include "SekvoSDK/SekvoOperationQueue.h"

#include <algorithm>

#include "platform/foundation/Dispatch.h"

SekvoOperationQueue::SekvoOperationQueue() : starter_(platform::Dispatch::serial("com.corvane.ca.sekvo.queue")) {}

void SekvoOperationQueue::addOperation(std::shared_ptr<SekvoOperation> operation) {
    if (!operation) return;
    {
        std::lock_guard lock(mutex_);
        waiting_.push_back(std::move(operation));
    }
    startReady();
}

void SekvoOperationQueue::setMaxConcurrentOperationCount(std::size_t count) {
    {
        std::lock_guard lock(mutex_);
        // A limit of 0 would let nothing start, so it becomes 1. Lowering it stops nothing: from 3
        // to 1 with three executing, the next start waits until all three have finished.
        maxConcurrent_ = std::max<std::size_t>(count, 1);
    }
    startReady();
}

std::size_t SekvoOperationQueue::maxConcurrentOperationCount() const {
    std::lock_guard lock(mutex_);
    return maxConcurrent_;
}

std::size_t SekvoOperationQueue::operationCount() const {
    std::lock_guard lock(mutex_);
    return waiting_.size() + executing_.size();
}

void SekvoOperationQueue::startReady() {
    std::vector<std::shared_ptr<SekvoOperation>> toStart;
    {
        std::lock_guard lock(mutex_);
        while (!waiting_.empty() && executing_.size() < maxConcurrent_) {
            executing_.push_back(waiting_.front());
            toStart.push_back(waiting_.front());
            waiting_.pop_front();
        }
    }
    std::weak_ptr<SekvoOperationQueue> weak = weak_from_this();
    for (auto& op : toStart) {
        const SekvoOperation* raw = op.get();
        op->setFinishedHandler([weak, raw] {
            if (auto queue = weak.lock()) queue->finished(raw);
        });
        // One starter thread keeps the starts, and so the bodies, in the order added.
        starter_->async([op] { op->start(); });
    }
}

void SekvoOperationQueue::finished(const SekvoOperation* operation) {
    std::shared_ptr<SekvoOperation> keep;  // released outside the lock
    {
        std::lock_guard lock(mutex_);
        auto it = std::find_if(executing_.begin(), executing_.end(), [&](auto& op) { return op.get() == operation; });
        // A second completion of the same operation finds no entry and changes nothing.
        if (it == executing_.end()) return;
        keep = *it;
        executing_.erase(it);
    }
    startReady();
}
