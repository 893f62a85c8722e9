#pragma once
// Layer animations on the run loop's clock: basic (from/to/by), key-frame and
// groups, with timing curves, repeats, autoreverse and the did-stop callback.
// Advancing the loop clock (RunLoop::advanceClock) runs them to their end.
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Image.h"

namespace platform {

using AnimValue = std::variant<double, Point, Size, Rect, AffineTransform, Color, ImagePtr>;

// What a layer shows at a moment: its model values with the running animations applied.
struct LayerState {
    Point position;
    Rect bounds;
    double opacity = 1;
    AffineTransform transform;
    Color backgroundColor = Color::clear();
    ImagePtr contents;
    double cornerRadius = 0;
    double borderWidth = 0;
    Color borderColor = Color::black();
    double strokeStart = 0, strokeEnd = 1;

    std::optional<AnimValue> get(const std::string& keyPath) const;
    void set(const std::string& keyPath, const AnimValue& v);
};

enum class TimingFunction { Linear, EaseIn, EaseOut, EaseInEaseOut, Default };
enum class FillMode { Removed, Forwards, Backwards, Both };

class Animation;
class AnimationDelegate {
public:
    virtual ~AnimationDelegate() = default;
    virtual void animationDidStart(Animation&) {}
    virtual void animationDidStopFinished(Animation&, bool /*finished*/) {}
};

class Animation : public std::enable_shared_from_this<Animation> {
public:
    static constexpr double RepeatForever = std::numeric_limits<double>::infinity();
    virtual ~Animation() = default;

    double duration() const { return duration_; }
    void setDuration(double d) { duration_ = d; }
    // Seconds after being added (the phone's beginTime relative to now).
    double beginTime() const { return beginTime_; }
    void setBeginTime(double t) { beginTime_ = t; }
    TimingFunction timingFunction() const { return timing_; }
    void setTimingFunction(TimingFunction t) { timing_ = t; }
    double repeatCount() const { return repeatCount_; }
    void setRepeatCount(double n) { repeatCount_ = n; }
    bool autoreverses() const { return autoreverses_; }
    void setAutoreverses(bool v) { autoreverses_ = v; }
    bool isRemovedOnCompletion() const { return removedOnCompletion_; }
    void setRemovedOnCompletion(bool v) { removedOnCompletion_ = v; }
    FillMode fillMode() const { return fillMode_; }
    void setFillMode(FillMode m) { fillMode_ = m; }

    std::weak_ptr<AnimationDelegate> delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<AnimationDelegate> d) { delegate_ = std::move(d); }
    // Called once when the animation stops, with the finished flag.
    std::function<void(bool)> onStop;

    // Whole active time (repeats and reversals); infinite for endless repeats.
    double activeDuration() const;
    // Applies the animation at `elapsed` seconds since its start.
    void applyAt(LayerState& state, double elapsed, const LayerState& model) const;

protected:
    virtual void apply(LayerState& state, double progress, const LayerState& model) const = 0;

private:
    double duration_ = 0.25;
    double beginTime_ = 0;
    TimingFunction timing_ = TimingFunction::Default;
    double repeatCount_ = 0;
    bool autoreverses_ = false;
    bool removedOnCompletion_ = true;
    FillMode fillMode_ = FillMode::Removed;
    std::weak_ptr<AnimationDelegate> delegate_;
};

class PropertyAnimation : public Animation {
public:
    explicit PropertyAnimation(std::string keyPath) : keyPath_(std::move(keyPath)) {}
    const std::string& keyPath() const { return keyPath_; }
    bool isAdditive() const { return additive_; }
    void setAdditive(bool v) { additive_ = v; }

protected:
    std::string keyPath_;
    bool additive_ = false;
};

class BasicAnimation : public PropertyAnimation {
public:
    static std::shared_ptr<BasicAnimation> animationWithKeyPath(const std::string& keyPath);
    explicit BasicAnimation(std::string keyPath) : PropertyAnimation(std::move(keyPath)) {}
    std::optional<AnimValue> fromValue, toValue, byValue;

protected:
    void apply(LayerState& state, double progress, const LayerState& model) const override;
};

enum class CalculationMode { Linear, Discrete, Paced };

class KeyframeAnimation : public PropertyAnimation {
public:
    static std::shared_ptr<KeyframeAnimation> animationWithKeyPath(const std::string& keyPath);
    explicit KeyframeAnimation(std::string keyPath) : PropertyAnimation(std::move(keyPath)) {}
    std::vector<AnimValue> values;
    std::vector<double> keyTimes;  // 0..1, one per value; empty: evenly spread
    CalculationMode calculationMode = CalculationMode::Linear;

protected:
    void apply(LayerState& state, double progress, const LayerState& model) const override;
};

class AnimationGroup : public Animation {
public:
    std::vector<std::shared_ptr<Animation>> animations;

protected:
    void apply(LayerState& state, double progress, const LayerState& model) const override;
};

// Interpolates between two values of one kind; images switch at the half way.
AnimValue interpolate(const AnimValue& a, const AnimValue& b, double t);
double applyTiming(TimingFunction f, double t);
// Seconds on the loop clock, as the phone's media time.
double currentMediaTime();

}  // namespace platform
