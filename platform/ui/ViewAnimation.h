#pragma once
// View animation blocks: the changes that an animation block makes to views
// (frame, bounds, centre, alpha, transform, background colour, also through
// layoutIfNeeded) become layer animations from the old to the new value.
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Animation.h"

namespace platform {

class Layer;
class View;

enum AnimationOptions : unsigned {
    AnimationOptionNone = 0,
    AnimationOptionLayoutSubviews = 1u << 0,
    AnimationOptionAllowUserInteraction = 1u << 1,
    AnimationOptionBeginFromCurrentState = 1u << 2,
    AnimationOptionRepeat = 1u << 3,
    AnimationOptionAutoreverse = 1u << 4,
    AnimationOptionCurveEaseInOut = 0u << 16,
    AnimationOptionCurveEaseIn = 1u << 16,
    AnimationOptionCurveEaseOut = 2u << 16,
    AnimationOptionCurveLinear = 3u << 16,
    AnimationOptionTransitionNone = 0u << 20,
    AnimationOptionTransitionFlipFromLeft = 1u << 20,
    AnimationOptionTransitionFlipFromRight = 2u << 20,
    AnimationOptionTransitionCurlUp = 3u << 20,
    AnimationOptionTransitionCurlDown = 4u << 20,
    AnimationOptionTransitionCrossDissolve = 5u << 20,
    AnimationOptionTransitionFlipFromTop = 6u << 20,
    AnimationOptionTransitionFlipFromBottom = 7u << 20,
};

class ViewAnimation {
public:
    using Block = std::function<void()>;
    using Completion = std::function<void(bool finished)>;

    static void animate(double duration, double delay, unsigned options, const Block& animations,
                        Completion completion);
    // A cross-dissolve (or other transition) of `view`'s content: the view fades in again.
    static void transition(const std::shared_ptr<View>& view, double duration, unsigned options,
                           const Block& animations, Completion completion);
    static void performWithoutAnimation(const Block& block);
    static bool areAnimationsEnabled();
    static void setAnimationsEnabled(bool enabled);
    static bool isInsideAnimationBlock();

    // Called by view-backed layers before an animatable value changes.
    static void recordChange(Layer& layer, const std::string& key, const AnimValue& oldValue);
};

}  // namespace platform
