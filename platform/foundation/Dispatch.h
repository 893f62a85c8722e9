#pragma once
// Queues in the manner of the phone's dispatch: the main queue (the main run
// loop), the global queue (a thread pool) and serial queues (one thread each).
#include <memory>
#include <string>

#include "platform/foundation/RunLoop.h"

namespace platform {

class DispatchQueue {
public:
    virtual ~DispatchQueue() = default;
    virtual void async(Task task) = 0;
    virtual void after(RunLoop::Duration delay, Task task) = 0;
    // Runs `task` and waits for it; inline when already on this queue.
    virtual void sync(Task task) = 0;
    // True on a thread that is running this queue's work.
    virtual bool isCurrent() const = 0;
    virtual const std::string& label() const = 0;
};

class Dispatch {
public:
    static DispatchQueue& main();
    static DispatchQueue& global();
    // A new serial queue with its own thread; destroying it runs what was
    // already queued and drops delayed calls that are still waiting.
    static std::shared_ptr<DispatchQueue> serial(std::string label);
};

}  // namespace platform
