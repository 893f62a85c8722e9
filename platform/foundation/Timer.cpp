#include "platform/foundation/Timer.h"

namespace platform {

Timer::Timer(RunLoop::Duration interval, bool repeats, Handler handler, bool commonModes)
    : interval_(interval), repeats_(repeats), commonModes_(commonModes), handler_(std::move(handler)) {}

Timer::~Timer() {
    if (pending_) RunLoop::main().cancel(pending_);
}

std::shared_ptr<Timer> Timer::scheduled(RunLoop::Duration interval, bool repeats, Handler handler, bool commonModes) {
    std::shared_ptr<Timer> timer(new Timer(interval, repeats, std::move(handler), commonModes));
    timer->fireDate_ = RunLoop::main().now() + interval;
    timer->arm();
    return timer;
}

void Timer::arm() {
    if (pending_) RunLoop::main().cancel(pending_);
    pending_ = 0;
    if (!valid_ || fireDate_ == distantFuture()) return;
    // The pending call holds the timer: a scheduled timer lives until invalidated.
    pending_ = RunLoop::main().scheduleAt(
        fireDate_,
        [self = shared_from_this()] {
            self->pending_ = 0;
            self->fire();
        },
        commonModes_);
}

void Timer::fire() {
    if (!valid_) return;
    auto keep = shared_from_this();  // the handler may drop the last outside reference
    if (repeats_) {
        const auto now = RunLoop::main().now();
        auto step = std::max(interval_, RunLoop::Duration(std::chrono::milliseconds(1)));
        // Missed firings are skipped, not caught up.
        do fireDate_ += step;
        while (fireDate_ <= now);
        arm();
    }
    auto handler = handler_;  // the handler may invalidate the timer while it runs
    handler(*this);
    if (!repeats_) invalidate();
}

void Timer::setFireDate(RunLoop::TimePoint date) {
    fireDate_ = date;
    arm();
}

void Timer::invalidate() {
    valid_ = false;
    if (pending_) RunLoop::main().cancel(pending_);
    pending_ = 0;
    handler_ = nullptr;
}

}  // namespace platform
