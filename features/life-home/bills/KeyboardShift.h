#pragma once
// Moves a screen's view up while the keyboard would cover a field, and back
// when it goes: the screen gives the shift for a keyboard height (a shift of
// 0 or more leaves the view where it is). Observers live from start() to
// stop() and end with the owner.
#include <functional>
#include <memory>

namespace platform {
class View;
}

class KeyboardShift {
public:
    // The view's y for a keyboard of the given height, in whole points.
    using Offset = std::function<double(double keyboardHeight)>;

    KeyboardShift(const void* owner, Offset offset) : owner_(owner), offset_(std::move(offset)) {}
    ~KeyboardShift();
    void start(const std::shared_ptr<platform::View>& view);
    void stop();

private:
    const void* owner_;
    Offset offset_;
    std::weak_ptr<platform::View> view_;
    double restingY_ = 0;
    bool moved_ = false;
};
