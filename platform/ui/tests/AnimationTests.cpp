// View animations and layer animations on the run loop's clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "platform/ui/Driver.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/testing/UiTest.h"

using namespace platform;
using platform::testing::UiTest;

namespace {
using platform::testing::advance;

// The loop clock also runs in real time, so a loaded machine adds its own share to what a test
// advanced. A value moving at `perSecond` is expected between its figure at the advanced time and
// that figure moved on by the real time that passed beyond it.
class Drift {
public:
    // Real time beyond what the test advanced: a clock that moved 1.03 s after an advance of 1.0
    // gives 0.03. It never goes below 0. `advanced` must be the sum of all advances since this
    // object was made.
    double seconds(double advanced) const {
        return std::max(0.0, std::chrono::duration<double>(RunLoop::main().now() - start_).count() - advanced);
    }
    // With 100 expected, 100 a second and 0.03 s of extra time, `moved` is 103, and a tolerance of
    // 0.5 accepts 99.5 to 103.5. For a falling value `perSecond` is negative, and min and max then
    // widen the range downwards.
    void expectNear(double value, double expected, double perSecond, double advanced, double tolerance) const {
        const double moved = expected + perSecond * seconds(advanced);
        EXPECT_GE(value, std::min(expected, moved) - tolerance);
        EXPECT_LE(value, std::max(expected, moved) + tolerance);
    }

private:
    // The clock is read when the object is made, so make it just before the animation starts.
    RunLoop::TimePoint start_ = RunLoop::main().now();
};

class StopLog : public AnimationDelegate {
public:
    void animationDidStart(Animation&) override { ++started; }
    void animationDidStopFinished(Animation&, bool f) override { stops.push_back(f); }
    int started = 0;
    std::vector<bool> stops;
};

class SplitView : public View {
public:
    using View::View;
    double split = 0.5;
    std::shared_ptr<View> left = std::make_shared<View>();
    // Changing `split` alone moves nothing; the width is worked out here, at the next layout. At
    // 200 points wide, 0.5 gives 100 and 1 gives 200. The owner has to add `left` as a subview
    // itself.
    void layoutSubviews() override { left->setFrame({0, 0, bounds().width() * split, bounds().height()}); }
};
}  // namespace

class Animations : public UiTest {};

TEST_F(Animations, BlocksMoveTheModelAtOnceAndThePresentationOverTime) {
    auto v = std::make_shared<View>(Rect{0, 0, 100, 100});
    window->addSubview(v);
    bool finished = false;
    int completions = 0;
    const Drift drift;
    View::animateWithDurationDelayOptionsAnimationsCompletion(1.0, 0.5, AnimationOptionCurveLinear, [&] {
        v->setFrame({100, 0, 100, 100});
        v->setAlpha(0.5);
    }, [&](bool f) {
        finished = f;
        ++completions;
    });
    EXPECT_EQ(v->frame().x(), 100);  // the model value is the new one at once
    // A layer's position is its centre here: the 100-point frame starts at 50 and ends at 150.
    // After 1.0 s, 0.5 s went to the delay and half of the duration has run, so it stands at 100,
    // and opacity is half way from 1 to 0.5.
    EXPECT_EQ(v->layer()->presentationState().position.x, 50);  // still waiting for the delay
    advance(1.0);
    drift.expectNear(v->layer()->presentationState().position.x, 100, 100, 1.0, 0.5);  // half way, linear
    drift.expectNear(v->layer()->presentationState().opacity, 0.75, -0.5, 1.0, 0.01);
    EXPECT_EQ(completions, 0);
    // 1.6 s in all, past the delay and duration of 1.5 s together, so the completion has come.
    advance(0.6);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(finished);
    EXPECT_EQ(v->layer()->presentationState().position.x, 150);

    // A new animation of the same property stops the old one unfinished.
    std::vector<bool> flags;
    View::animateWithDurationAnimationsCompletion(1, [&] { v->setCenter({0, 50}); }, [&](bool f) { flags.push_back(f); });
    View::animateWithDurationAnimationsCompletion(1, [&] { v->setCenter({200, 50}); }, [&](bool f) { flags.push_back(f); });
    // No turn of the loop lies between the two calls, so the first completion is called with false
    // from within the second call.
    EXPECT_EQ(flags, (std::vector<bool>{false}));
    Driver().settle();
    EXPECT_EQ(flags, (std::vector<bool>{false, true}));

    // No change in the block: the completion still comes, finished.
    bool called = false;
    View::animateWithDurationAnimationsCompletion(0.3, [] {}, [&](bool f) { called = f; });
    EXPECT_FALSE(called);
    // One turn is enough: with nothing to animate, the completion does not wait out the 0.3 s, but
    // it is not called from inside the call either.
    RunLoop::main().runOnce();
    EXPECT_TRUE(called);
}

TEST_F(Animations, LayoutIfNeededInsideABlockAnimatesTheNewLayout) {
    auto split = std::make_shared<SplitView>(Rect{0, 0, 200, 100});
    split->addSubview(split->left);
    window->addSubview(split);
    split->layoutIfNeeded();
    EXPECT_EQ(split->left->frame().width(), 100);
    split->split = 1;
    split->setNeedsLayout();
    const Drift drift;
    View::animateWithDurationDelayOptionsAnimationsCompletion(1, 0, AnimationOptionCurveLinear,
                                                              [&] { split->layoutIfNeeded(); }, nullptr);
    // The layout runs inside the block, so the width it sets, from 100 to 200, is what gets
    // animated. Half way through the second it shows 150 and moves at 100 a second.
    EXPECT_EQ(split->left->frame().width(), 200);
    advance(0.5);
    drift.expectNear(split->left->layer()->presentationState().bounds.width(), 150, 100, 0.5, 0.5);
    Driver().settle();
    EXPECT_EQ(split->left->layer()->presentationState().bounds.width(), 200);
}

TEST_F(Animations, KeyframesRepeatsAndTheDidStopCallback) {
    auto v = std::make_shared<View>(Rect{0, 0, 10, 10});
    window->addSubview(v);
    auto log = std::make_shared<StopLog>();
    auto shake = KeyframeAnimation::animationWithKeyPath("position.x");
    // Four values make three spans of 0.1 s each. At 0.05 s the position is half way from 5 to 15,
    // at 10, and moves 100 points a second.
    shake->values = {5.0, 15.0, -5.0, 5.0};
    shake->setDuration(0.3);
    shake->setRepeatCount(2);
    shake->setTimingFunction(TimingFunction::Linear);
    shake->setDelegate(log);
    const Drift drift;
    v->layer()->addAnimationForKey(shake, "shake");
    EXPECT_EQ(log->started, 1);
    advance(0.05);
    drift.expectNear(v->layer()->presentationState().position.x, 10, 100, 0.05, 0.1);
    // 0.35 s so far, and a round takes 0.3 s. The next step brings it to 0.65 s, past both rounds,
    // and the animation is then gone with one stop told as finished.
    advance(0.3);  // into the second round
    EXPECT_TRUE(v->layer()->animationForKey("shake"));
    advance(0.3);
    EXPECT_EQ(log->stops, (std::vector<bool>{true}));
    EXPECT_FALSE(v->layer()->animationForKey("shake"));

    auto spin = BasicAnimation::animationWithKeyPath("transform.rotation.z");
    spin->toValue = M_PI;
    spin->setRepeatCount(Animation::RepeatForever);
    spin->setDelegate(log);
    v->layer()->addAnimationForKey(spin, "spin");
    advance(100);
    EXPECT_TRUE(v->layer()->animationForKey("spin"));
    // An endless animation ends only by being removed, which the delegate hears as not finished.
    v->layer()->removeAllAnimations();
    EXPECT_EQ(log->stops, (std::vector<bool>{true, false}));

    // Scale and opacity with a fill mode that keeps the end.
    auto grow = BasicAnimation::animationWithKeyPath("transform.scale");
    grow->fromValue = 1.0;
    grow->toValue = 2.0;
    grow->setRemovedOnCompletion(false);
    grow->setFillMode(FillMode::Forwards);
    v->layer()->addAnimationForKey(grow, "grow");
    Driver().settle();
    EXPECT_NEAR(v->layer()->presentationState().transform.a, 2, 1e-6);
    // Keeping the end value holds the picture at twice the size, while the view's own transform
    // was never touched.
    EXPECT_EQ(v->transform(), AffineTransform{});
}

TEST_F(Animations, RenderedFramesFollowThePresentation) {
    auto root = std::make_shared<View>(Rect{0, 0, 40, 20});
    root->setBackgroundColor(Color::white());
    auto box = std::make_shared<View>(Rect{0, 0, 20, 20});
    box->setBackgroundColor(Color::rgb(255, 0, 0));
    root->addSubview(box);
    View::animateWithDurationDelayOptionsAnimationsCompletion(1, 0, AnimationOptionCurveLinear,
                                                              [&] { box->setFrame({20, 0, 20, 20}); }, nullptr);
    auto start = Renderer::imageOfView(*root, 1);
    // Green tells the two apart: the red box has none of it and the white root is full of it. The
    // root is on no window, so the frames come from the layers alone.
    EXPECT_LT(start->colorAtPixel(5, 10).green, 0.1);  // still on the left
    Driver().settle();
    auto end = Renderer::imageOfView(*root, 1);
    EXPECT_GT(end->colorAtPixel(5, 10).green, 0.9);
    EXPECT_LT(end->colorAtPixel(30, 10).green, 0.1);
}
