#pragma once
#include <gtest/gtest.h>

#include <atomic>
#include <future>

#include "FXCore/X/Foundation/FXThread.h"
#include "FXCore/X/Foundation/FXThreadManager.h"
#include "platform/foundation/RunLoop.h"
#include "platform/testing/TestSupport.h"

// Waits, driving the main loop, until `done` holds.
inline bool fxWaitFor(const std::function<bool()>& done, std::chrono::milliseconds timeout = platform::testing::kWaitTimeout) {
    return platform::RunLoop::main().runUntil(done, timeout);
}

// Runs everything already posted to `thread` (its items run in order).
inline void fxDrain(const std::shared_ptr<FXThread>& thread) { thread->postAndWait([] {}); }

// Holds a thread in one long item until released.
class FXThreadBlocker {
public:
    explicit FXThreadBlocker(const std::shared_ptr<FXThread>& thread) {
        auto gate = gate_;
        auto entered = entered_;
        thread->post([gate, entered] {
            entered->store(true);
            gate->get_future().wait();
        });
        fxWaitFor([entered] { return entered->load(); });
    }
    ~FXThreadBlocker() { release(); }
    void release() {
        if (!released_) gate_->set_value();
        released_ = true;
    }

private:
    std::shared_ptr<std::promise<void>> gate_ = std::make_shared<std::promise<void>>();
    std::shared_ptr<std::atomic<bool>> entered_ = std::make_shared<std::atomic<bool>>(false);
    bool released_ = false;
};
