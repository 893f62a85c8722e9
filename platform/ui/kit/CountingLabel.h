#pragma once
// A label that counts to a new value over a duration on the run loop's
// clock, showing each step through its format ("%d", "%.2f", ...) or a
// format block.
#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/Timer.h"
#include "platform/ui/Label.h"

namespace platform {

enum class CountingMethod { EaseInOut, EaseIn, EaseOut, Linear };

class CountingLabel : public Label {
public:
    using Label::Label;
    ~CountingLabel() override;
    const char* className() const override { return "CountingLabel"; }

    void countFromTo(double from, double to) { countFromToWithDuration(from, to, animationDuration_); }
    void countFromToWithDuration(double from, double to, double duration);
    void countFromCurrentValueTo(double to) { countFromToWithDuration(currentValue(), to, animationDuration_); }
    void countFromCurrentValueToWithDuration(double to, double duration) { countFromToWithDuration(currentValue(), to, duration); }
    void countFromZeroTo(double to) { countFromToWithDuration(0, to, animationDuration_); }
    double currentValue() const;

    // One printf conversion of an integer (d, i, u, x) or a floating value (f, e, g).
    const std::string& format() const { return format_; }
    void setFormat(std::string f);
    void setFormatBlock(std::function<std::string(double)> b) { formatBlock_ = std::move(b); }
    CountingMethod method() const { return method_; }
    void setMethod(CountingMethod m) { method_ = m; }
    double animationDuration() const { return animationDuration_; }
    void setAnimationDuration(double d) { animationDuration_ = d; }
    void setCompletionBlock(std::function<void()> b) { completion_ = std::move(b); }
    bool isCounting() const { return timer_ != nullptr; }

    std::string textForValue(double v) const;

private:
    void tick();
    void stop();

    std::string format_ = "%f";
    std::function<std::string(double)> formatBlock_;
    CountingMethod method_ = CountingMethod::EaseInOut;
    double animationDuration_ = 2;
    double from_ = 0, to_ = 0, start_ = 0, duration_ = 0;
    std::shared_ptr<Timer> timer_;
    std::function<void()> completion_;
};

}  // namespace platform
