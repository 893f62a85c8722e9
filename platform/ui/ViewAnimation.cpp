/*
 * Turns property changes made inside a block into animations. While animate runs its block,
 * recordChange keeps the first old value of each changed layer property in the innermost open
 * context; afterwards each property is animated from that value to the one the layer now holds. A
 * shared Group calls the completion once, when the last animation has stopped. The context stack,
 * the enabled flag and the suppression count are plain statics without locking, so calls belong on
 * one thread.
 */
#include "platform/ui/ViewAnimation.h"

#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Layer.h"
#include "platform/ui/View.h"

namespace platform {
namespace {
struct Change {
    std::weak_ptr<Layer> layer;
    std::string key;
    AnimValue from;
};
struct Context {
    double duration, delay;
    unsigned options;
    std::vector<Change> changes;
};
std::vector<Context>& stack() {
    static std::vector<Context> s;
    return s;
}
bool& enabledFlag() {
    static bool enabled = true;
    return enabled;
}
// A count, not a flag, so that leaving an inner performWithoutAnimation does not end an outer one.
int& suppressed() {
    static int n = 0;
    return n;
}

TimingFunction curveOf(unsigned options) {
    // Bits 16 to 19 choose the curve: 0x30000 gives 3, which is linear, while 0 and unlisted
    // values ease in and out.
    switch ((options >> 16) & 0xF) {
        case 1: return TimingFunction::EaseIn;
        case 2: return TimingFunction::EaseOut;
        case 3: return TimingFunction::Linear;
        default: return TimingFunction::EaseInEaseOut;
    }
}

// Counts the animations of one block and calls its completion once all stopped.
struct Group {
    int pending = 0;
    bool finished = true;
    ViewAnimation::Completion completion;
    void done(bool f) {
        finished = finished && f;
        if (--pending == 0 && completion) {
            // Moved out and cleared before the call, so the completion cannot run twice even if it
            // leads back here.
            auto c = std::move(completion);
            completion = nullptr;
            c(finished);
        }
    }
};
}  // namespace

bool ViewAnimation::areAnimationsEnabled() { return enabledFlag(); }
void ViewAnimation::setAnimationsEnabled(bool enabled) { enabledFlag() = enabled; }
bool ViewAnimation::isInsideAnimationBlock() { return !stack().empty() && suppressed() == 0; }

void ViewAnimation::performWithoutAnimation(const Block& block) {
    ++suppressed();
    block();
    --suppressed();
}

void ViewAnimation::recordChange(Layer& layer, const std::string& key, const AnimValue& oldValue) {
    if (stack().empty() || suppressed() > 0 || !enabledFlag()) return;
    auto& ctx = stack().back();
    auto self = layer.shared_from_this();
    // A property set from 1 to 0.5 and then to 0 in one block is recorded once, with 1 as its
    // start.
    for (auto& c : ctx.changes)
        if (c.layer.lock() == self && c.key == key) return;  // the first old value counts
    ctx.changes.push_back({self, key, oldValue});
}

void ViewAnimation::animate(double duration, double delay, unsigned options, const Block& animations,
                            Completion completion) {
    stack().push_back({duration, delay, options, {}});
    if (animations) animations();
    // The context is closed before the animations are built. A nested block has by now taken its
    // own changes, with its own timing.
    Context ctx = std::move(stack().back());
    stack().pop_back();

    auto group = std::make_shared<Group>();
    group->completion = std::move(completion);
    bool animate = enabledFlag() && duration > 0;
    std::vector<std::pair<std::shared_ptr<Layer>, std::shared_ptr<BasicAnimation>>> made;
    if (animate) {
        for (auto& c : ctx.changes) {
            auto layer = c.layer.lock();
            if (!layer) continue;
            // The block has already changed the model, so this is the end value. With animations
            // off or no duration, that change simply stands at once.
            auto to = layer->modelState().get(c.key);
            if (!to) continue;
            auto anim = BasicAnimation::animationWithKeyPath(c.key);
            anim->fromValue = c.from;
            anim->toValue = *to;
            anim->setDuration(duration);
            anim->setBeginTime(delay);
            // Shows the old value during the delay; the model already holds the new one, which
            // would otherwise appear before the start.
            anim->setFillMode(FillMode::Backwards);
            anim->setTimingFunction(curveOf(options));
            if (options & AnimationOptionRepeat) anim->setRepeatCount(Animation::RepeatForever);
            if (options & AnimationOptionAutoreverse) anim->setAutoreverses(true);
            made.emplace_back(layer, anim);
        }
    }
    if (made.empty()) {
        // Nothing to animate: the completion still comes, on the next turn (after the delay).
        group->pending = 1;
        double wait = animate ? delay : 0;
        RunLoop::main().schedule(std::chrono::duration_cast<RunLoop::Duration>(std::chrono::duration<double>(wait)),
                                 [group] { group->done(true); }, true);
        return;
    }
    // Set before the first animation is added, so an early stop cannot bring the count to zero
    // while others are still to come.
    group->pending = static_cast<int>(made.size());
    for (auto& [layer, anim] : made) {
        anim->onStop = [group](bool finished) { group->done(finished); };
        layer->addAnimationForKey(anim, anim->keyPath());
    }
}

void ViewAnimation::transition(const std::shared_ptr<View>& view, double duration, unsigned options,
                               const Block& animations, Completion completion) {
    // The changes take effect at once and are not recorded by an enclosing block; only the fade
    // below is animated.
    if (animations) performWithoutAnimation(animations);
    if (!view || !enabledFlag() || duration <= 0) {
        RunLoop::main().post([completion] {
            if (completion) completion(true);
        });
        return;
    }
    // Every transition style shows as a cross-dissolve of the new content.
    auto fade = BasicAnimation::animationWithKeyPath("opacity");
    fade->fromValue = 0.0;
    fade->toValue = view->layer()->opacity();
    fade->setDuration(duration);
    fade->setTimingFunction(curveOf(options));
    fade->onStop = [completion](bool finished) {
        if (completion) completion(finished);
    };
    view->layer()->addAnimationForKey(fade, "transition");
}

}  // namespace platform
