#pragma once
// A timer bound to the display's refresh: calls its target once a frame on
// the main run loop, in every mode (a drag does not stop a game), until
// invalidated.
#include <functional>
#include <memory>

#include "platform/foundation/Timer.h"

namespace platform {

class DisplayLink {
public:
    // The target gets the frame's time stamp in seconds on the loop clock.
    using Target = std::function<void(double timestamp)>;
    static constexpr int kMaximumFramesPerSecond = 60;

    explicit DisplayLink(Target target);
    ~DisplayLink();
    DisplayLink(const DisplayLink&) = delete;
    DisplayLink& operator=(const DisplayLink&) = delete;

    void start();
    void invalidate();
    bool isRunning() const { return timer_ && timer_->isValid() && !paused_; }

    bool isPaused() const { return paused_; }
    void setPaused(bool paused);
    // Frames between two calls (1: every frame).
    int frameInterval() const { return frameInterval_; }
    void setFrameInterval(int interval);
    double duration() const { return static_cast<double>(frameInterval_) / kMaximumFramesPerSecond; }
    double timestamp() const { return timestamp_; }

private:
    void schedule();

    Target target_;
    std::shared_ptr<Timer> timer_;
    int frameInterval_ = 1;
    bool paused_ = false;
    double timestamp_ = 0;
};

}  // namespace platform
