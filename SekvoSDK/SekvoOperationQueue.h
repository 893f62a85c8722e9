#pragma once
// The component's operation queue: starts operations in the order added, at
// most maxConcurrentOperationCount executing at once, and holds each until it
// is finished.
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

#include "SekvoSDK/SekvoOperation.h"

namespace platform {
class DispatchQueue;
}

class SekvoOperationQueue : public std::enable_shared_from_this<SekvoOperationQueue> {
public:
    SekvoOperationQueue();

    void addOperation(std::shared_ptr<SekvoOperation> operation);
    void setMaxConcurrentOperationCount(std::size_t count);
    std::size_t maxConcurrentOperationCount() const;
    // Queued and executing operations.
    std::size_t operationCount() const;

private:
    void startReady();
    void finished(const SekvoOperation* operation);

    mutable std::mutex mutex_;
    std::size_t maxConcurrent_ = 1;
    std::deque<std::shared_ptr<SekvoOperation>> waiting_;
    std::vector<std::shared_ptr<SekvoOperation>> executing_;
    std::shared_ptr<platform::DispatchQueue> starter_;
};
