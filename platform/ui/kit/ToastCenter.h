#pragma once
// The process's queue of toasts: short messages shown one at a time near the
// bottom of the key window, each for as long as it takes to read, then the
// next. Toasts outlive the screens that queued them. Main thread only, but for
// addMessage, which hands a message from another thread to the main loop.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "platform/foundation/RunLoop.h"

namespace platform {

class View;
class Label;

class ToastCenter {
public:
    static ToastCenter& defaultCenter();

    // Queues the message; it shows at once when no toast is on screen.
    void addMessage(const std::string& text);

    // A toast is on screen or about to be.
    bool isActive() const { return active_; }
    // The messages not yet gone, the one on screen first.
    const std::deque<std::string>& messages() const { return queue_; }
    // The toast on screen (its label holds the message), or nothing.
    std::shared_ptr<View> toastView() const;

    // How long a message stays: 0.3 s for every blank-separated word, each
    // Chinese, Japanese or Korean character a word of its own, at least 1 s.
    static double readingTime(const std::string& text);
    // The fade in and the fade out.
    static constexpr double kFadeSeconds = 0.15;

    // Drops the queue and the toast on screen (a fresh start in tests).
    void reset();

private:
    ToastCenter() = default;
    void showNext();
    void finish(std::uint64_t generation);

    std::deque<std::string> queue_;
    std::shared_ptr<View> view_;
    bool active_ = false;
    std::uint64_t generation_ = 0;
    RunLoop::CallId pendingHide_ = 0;
};

}  // namespace platform
