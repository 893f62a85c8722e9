#pragma once
// A scheduled timer of the main run loop, one-shot or repeating. The run loop
// keeps a valid timer alive; `invalidate` ends it.
#include <functional>
#include <memory>

#include "platform/foundation/RunLoop.h"

namespace platform {

class Timer : public std::enable_shared_from_this<Timer> {
public:
    using Handler = std::function<void(Timer&)>;

    // Default-mode timers wait while the loop is tracking a drag; pass
    // commonModes to fire during tracking too.
    static std::shared_ptr<Timer> scheduled(RunLoop::Duration interval, bool repeats, Handler handler,
                                            bool commonModes = false);

    void invalidate();
    bool isValid() const { return valid_; }
    bool repeats() const { return repeats_; }
    RunLoop::Duration interval() const { return interval_; }

    RunLoop::TimePoint fireDate() const { return fireDate_; }
    // Moves the next firing; TimePoint::max() holds the timer until moved again.
    void setFireDate(RunLoop::TimePoint date);
    static RunLoop::TimePoint distantFuture() { return RunLoop::TimePoint::max(); }

    // Fires now; a one-shot timer is invalidated afterwards.
    void fire();

    ~Timer();

private:
    Timer(RunLoop::Duration interval, bool repeats, Handler handler, bool commonModes);
    void arm();

    RunLoop::Duration interval_;
    bool repeats_;
    bool commonModes_;
    Handler handler_;
    bool valid_ = true;
    RunLoop::TimePoint fireDate_{};
    RunLoop::CallId pending_ = 0;
};

}  // namespace platform
