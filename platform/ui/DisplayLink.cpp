/*
 * Drives a callback from a repeating main-loop timer, which is replaced whenever the period
 * changes.
 */
#include "platform/ui/DisplayLink.h"

#include <algorithm>
#include <chrono>

namespace platform {

DisplayLink::DisplayLink(Target target) : target_(std::move(target)) {}

// The timer's callback holds a bare this, so the timer must be stopped before the object goes.
DisplayLink::~DisplayLink() { invalidate(); }

void DisplayLink::start() {
    if (!timer_ || !timer_->isValid()) schedule();
}

void DisplayLink::schedule() {
    if (timer_) timer_->invalidate();
    // An interval of 2 gives 2/60, about 0.033 seconds.
    auto period = std::chrono::duration_cast<RunLoop::Duration>(std::chrono::duration<double>(duration()));
    timer_ = Timer::scheduled(
        period, true,
        [this](Timer&) {
            // Pausing leaves the timer running; calls are skipped and timestamp_ keeps its last
            // value.
            if (paused_) return;
            timestamp_ = std::chrono::duration<double>(RunLoop::main().now().time_since_epoch()).count();
            if (target_) target_(timestamp_);
        },
        true);
}

void DisplayLink::invalidate() {
    if (timer_) timer_->invalidate();
    timer_.reset();
}

void DisplayLink::setPaused(bool paused) { paused_ = paused; }

void DisplayLink::setFrameInterval(int interval) {
    frameInterval_ = std::max(1, interval);
    // A link not yet started stays stopped.
    if (timer_ && timer_->isValid()) schedule();
}

}  // namespace platform
