/*
 * Works out what a layer shows at a given moment by running animations over its model values.
 * Animation::applyAt turns elapsed seconds into progress, allowing for fill mode, repeats and
 * reversal, eases it with applyTiming and hands it to the subclass's apply. The property
 * animations then choose or blend values with interpolate and write the result by key path through
 * LayerState::set, while a group passes the time on to its children. Nothing is remembered between
 * calls, so the caller supplies the time and the order: a later animation on the same key path
 * replaces what an earlier one wrote.
 */
#include "platform/ui/Animation.h"

#include <chrono>
#include <algorithm>
#include <cmath>

#include "platform/foundation/RunLoop.h"

namespace platform {
namespace {
double lerp(double a, double b, double t) { return a + (b - a) * t; }

// Rotation angle and uniform scale of a transform, for the sub-key paths.
double rotationOf(const AffineTransform& t) { return std::atan2(t.b, t.a); }
// The length of the transform's (a, b) row, so the result is not negative whatever the rotation.
double scaleXOf(const AffineTransform& t) { return std::hypot(t.a, t.b); }
double scaleYOf(const AffineTransform& t) { return std::hypot(t.c, t.d); }
// Counterpart of rotationOf, scaleXOf and scaleYOf: transforms taken apart by those are rebuilt
// here. The order of scale, rotation, translation has to stay in step with how they read the
// matrix, or setting one sub-key would disturb the others.
AffineTransform compose(double sx, double sy, double rot, double tx, double ty) {
    return AffineTransform::scale(sx, sy).concat(AffineTransform::rotation(rot)).concat(AffineTransform::translation(tx, ty));
}

// Combines a base value with an offset: numbers and points are summed, transforms concatenated,
// and for the remaining kinds b simply replaces a. Both must hold the same kind, because std::get
// throws std::bad_variant_access otherwise.
AnimValue add(const AnimValue& a, const AnimValue& b) {
    if (auto* x = std::get_if<double>(&a)) return *x + std::get<double>(b);
    if (auto* p = std::get_if<Point>(&a)) return *p + std::get<Point>(b);
    if (auto* t = std::get_if<AffineTransform>(&a)) return t->concat(std::get<AffineTransform>(b));
    return b;
}

bool sameKind(const AnimValue& a, const AnimValue& b) { return a.index() == b.index(); }
}  // namespace

double currentMediaTime() {
    return std::chrono::duration<double>(RunLoop::main().now().time_since_epoch()).count();
}

// Each curve maps 0 to 0 and 1 to 1, so easing changes the pace but not the end values. At t =
// 0.25, EaseIn gives 0.0625, EaseOut 0.4375 and EaseInEaseOut 0.15625.
double applyTiming(TimingFunction f, double t) {
    t = std::clamp(t, 0.0, 1.0);
    switch (f) {
        case TimingFunction::Linear: return t;
        case TimingFunction::EaseIn: return t * t;
        case TimingFunction::EaseOut: return 1 - (1 - t) * (1 - t);
        case TimingFunction::EaseInEaseOut:
        case TimingFunction::Default: return t * t * (3 - 2 * t);
    }
    return t;
}

AnimValue interpolate(const AnimValue& a, const AnimValue& b, double t) {
    // Values of different kinds cannot be blended, so they switch at the half way as images do.
    // This check also keeps the std::get calls below from throwing.
    if (!sameKind(a, b)) return t < 0.5 ? a : b;
    if (auto* x = std::get_if<double>(&a)) return lerp(*x, std::get<double>(b), t);
    if (auto* p = std::get_if<Point>(&a)) {
        auto& q = std::get<Point>(b);
        return Point{lerp(p->x, q.x, t), lerp(p->y, q.y, t)};
    }
    if (auto* s = std::get_if<Size>(&a)) {
        auto& q = std::get<Size>(b);
        return Size{lerp(s->width, q.width, t), lerp(s->height, q.height, t)};
    }
    if (auto* r = std::get_if<Rect>(&a)) {
        auto& q = std::get<Rect>(b);
        return Rect{lerp(r->x(), q.x(), t), lerp(r->y(), q.y(), t), lerp(r->width(), q.width(), t),
                    lerp(r->height(), q.height(), t)};
    }
    if (auto* m = std::get_if<AffineTransform>(&a)) {
        auto& n = std::get<AffineTransform>(b);
        // Decompose so rotations turn instead of shrinking through zero.
        double r0 = rotationOf(*m), r1 = rotationOf(n);
        // The angles are blended as plain numbers from atan2, which lie between -pi and pi. Going
        // from 170 to -170 degrees therefore turns 340 degrees back through zero, not 20 degrees
        // onward.
        return compose(lerp(scaleXOf(*m), scaleXOf(n), t), lerp(scaleYOf(*m), scaleYOf(n), t), lerp(r0, r1, t),
                       lerp(m->tx, n.tx, t), lerp(m->ty, n.ty, t));
    }
    if (auto* c = std::get_if<Color>(&a)) {
        auto& d = std::get<Color>(b);
        return Color{lerp(c->red, d.red, t), lerp(c->green, d.green, t), lerp(c->blue, d.blue, t),
                     lerp(c->alpha, d.alpha, t)};
    }
    return t < 0.5 ? a : b;
}

// The kind returned for a key path is the kind set accepts for it, so a value read here can be
// blended and written back. An unknown path gives nullopt, which BasicAnimation takes as nothing
// to animate.
std::optional<AnimValue> LayerState::get(const std::string& k) const {
    if (k == "position") return position;
    if (k == "position.x") return position.x;
    if (k == "position.y") return position.y;
    if (k == "bounds") return bounds;
    if (k == "bounds.size") return bounds.size;
    if (k == "bounds.size.width") return bounds.size.width;
    if (k == "bounds.size.height") return bounds.size.height;
    if (k == "opacity") return opacity;
    if (k == "transform") return transform;
    if (k == "transform.rotation" || k == "transform.rotation.z") return rotationOf(transform);
    // A uniform scale has one number to report, so the x scale stands for both; set writes that
    // number to both axes.
    if (k == "transform.scale") return scaleXOf(transform);
    if (k == "transform.scale.x") return scaleXOf(transform);
    if (k == "transform.scale.y") return scaleYOf(transform);
    if (k == "transform.translation.x") return transform.tx;
    if (k == "transform.translation.y") return transform.ty;
    if (k == "backgroundColor") return backgroundColor;
    if (k == "contents") return contents;
    if (k == "cornerRadius") return cornerRadius;
    if (k == "borderWidth") return borderWidth;
    if (k == "borderColor") return borderColor;
    if (k == "strokeStart") return strokeStart;
    if (k == "strokeEnd") return strokeEnd;
    return std::nullopt;
}

// A value of the wrong kind or an unknown key path leaves the state untouched and raises no error.
void LayerState::set(const std::string& k, const AnimValue& v) {
    auto num = [&](double& out) {
        if (auto* d = std::get_if<double>(&v)) out = *d;
    };
    // Sub-key paths of the transform are not stored on their own. The matrix is split into scale,
    // angle and translation, edit changes the part it is concerned with, and the matrix is
    // rebuilt, so setting the rotation keeps scale and position.
    auto tf = [&](auto edit) {
        if (auto* d = std::get_if<double>(&v)) {
            double sx = scaleXOf(transform), sy = scaleYOf(transform), r = rotationOf(transform);
            double tx = transform.tx, ty = transform.ty;
            edit(*d, sx, sy, r, tx, ty);
            transform = compose(sx, sy, r, tx, ty);
        }
    };
    if (k == "position") {
        if (auto* p = std::get_if<Point>(&v)) position = *p;
    } else if (k == "position.x") num(position.x);
    else if (k == "position.y") num(position.y);
    else if (k == "bounds") {
        if (auto* r = std::get_if<Rect>(&v)) bounds = *r;
    } else if (k == "bounds.size") {
        if (auto* s = std::get_if<Size>(&v)) bounds.size = *s;
    } else if (k == "bounds.size.width") num(bounds.size.width);
    else if (k == "bounds.size.height") num(bounds.size.height);
    else if (k == "opacity") num(opacity);
    else if (k == "transform") {
        if (auto* t = std::get_if<AffineTransform>(&v)) transform = *t;
    } else if (k == "transform.rotation" || k == "transform.rotation.z")
        tf([](double d, double&, double&, double& r, double&, double&) { r = d; });
    else if (k == "transform.scale") tf([](double d, double& sx, double& sy, double&, double&, double&) { sx = sy = d; });
    else if (k == "transform.scale.x") tf([](double d, double& sx, double&, double&, double&, double&) { sx = d; });
    else if (k == "transform.scale.y") tf([](double d, double&, double& sy, double&, double&, double&) { sy = d; });
    else if (k == "transform.translation.x") tf([](double d, double&, double&, double&, double& tx, double&) { tx = d; });
    else if (k == "transform.translation.y") tf([](double d, double&, double&, double&, double&, double& ty) { ty = d; });
    else if (k == "backgroundColor") {
        if (auto* c = std::get_if<Color>(&v)) backgroundColor = *c;
    } else if (k == "contents") {
        if (auto* i = std::get_if<ImagePtr>(&v)) contents = *i;
    } else if (k == "cornerRadius") num(cornerRadius);
    else if (k == "borderWidth") num(borderWidth);
    else if (k == "borderColor") {
        if (auto* c = std::get_if<Color>(&v)) borderColor = *c;
    } else if (k == "strokeStart") num(strokeStart);
    else if (k == "strokeEnd") num(strokeEnd);
}

// A repeat count below 1, including the default 0, still counts as one run. With a duration of
// 0.25, autoreverse and a count of 3, the result is 0.5 * 3 = 1.5 seconds.
double Animation::activeDuration() const {
    double once = duration_ * (autoreverses_ ? 2 : 1);
    // Tested before multiplying, since a zero duration times infinity would be NaN.
    if (std::isinf(repeatCount_)) return std::numeric_limits<double>::infinity();
    return once * std::max(1.0, repeatCount_);
}

void Animation::applyAt(LayerState& state, double elapsed, const LayerState& model) const {
    if (elapsed < 0) {
        // Before its start an animation shows its first frame if it fills backwards; otherwise the
        // state keeps what it had.
        if (fillMode_ == FillMode::Backwards || fillMode_ == FillMode::Both) apply(state, 0, model);
        return;
    }
    double total = activeDuration();
    double local;
    if (elapsed >= total) {
        // Past the end, the last frame stays if the animation fills forwards or is not removed on
        // completion; otherwise the state is left alone.
        if (fillMode_ != FillMode::Forwards && fillMode_ != FillMode::Both && removedOnCompletion_) return;
        // An autoreversed run finishes back at its beginning. Without reversal, a fractional count
        // stops part way: 2.5 repeats end at progress 0.5.
        local = autoreverses_ ? 0 : 1;
        if (!autoreverses_ && repeatCount_ > 0 && std::floor(repeatCount_) != repeatCount_)
            local = repeatCount_ - std::floor(repeatCount_);
    } else if (duration_ <= 0) {
        // Reached when an endless animation has no duration; it shows its end value, and the fmod
        // by zero below is avoided.
        local = 1;
    } else {
        double cycle = duration_ * (autoreverses_ ? 2 : 1);
        // With a duration of 2, autoreverse and 3 seconds elapsed, the cycle is 4, within is 3 and
        // local is 1.5, which folds back to 0.5.
        double within = std::fmod(elapsed, cycle);
        local = within / duration_;
        if (local > 1) local = 2 - local;  // the way back
    }
    // Easing comes after the fold, so the way back retraces the same curve in reverse.
    apply(state, applyTiming(timing_, local), model);
}

std::shared_ptr<BasicAnimation> BasicAnimation::animationWithKeyPath(const std::string& keyPath) {
    return std::make_shared<BasicAnimation>(keyPath);
}

void BasicAnimation::apply(LayerState& state, double t, const LayerState& model) const {
    // Read from the model and not from the state being built, so a missing end of the animation
    // falls back to the layer's own value, untouched by animations applied earlier.
    auto current = model.get(keyPath_);
    if (!current) return;
    AnimValue from = fromValue ? *fromValue : *current;
    // Without toValue the target is from plus byValue, and without either it is the model value.
    // From 10 by 5 heads for 15 and shows 12.5 half way.
    AnimValue to = toValue ? *toValue : (byValue ? add(from, *byValue) : *current);
    if (!fromValue && byValue && toValue) from = add(to, *byValue);
    AnimValue v = interpolate(from, to, t);
    state.set(keyPath_, additive_ ? add(*current, v) : v);
}

std::shared_ptr<KeyframeAnimation> KeyframeAnimation::animationWithKeyPath(const std::string& keyPath) {
    return std::make_shared<KeyframeAnimation>(keyPath);
}

void KeyframeAnimation::apply(LayerState& state, double t, const LayerState&) const {
    if (values.empty()) return;
    std::size_t n = values.size();
    // Key times may be fewer than the values; the rest are spread evenly. Discrete frames each get
    // an equal slot, so four start at 0, 0.25, 0.5 and 0.75, while interpolated frames reach 1
    // with the last: five lie at 0, 0.25, 0.5, 0.75 and 1.
    auto timeOf = [&](std::size_t i) {
        if (i < keyTimes.size()) return keyTimes[i];
        if (calculationMode == CalculationMode::Discrete) return double(i) / double(n);
        return n > 1 ? double(i) / double(n - 1) : 0.0;
    };
    if (calculationMode == CalculationMode::Discrete) {
        std::size_t pick = 0;
        // Picks the last frame whose time has come: with four evenly spread frames, t = 0.6 picks
        // index 2.
        for (std::size_t i = 0; i < n; ++i)
            if (t >= timeOf(i)) pick = i;
        if (t >= 1) pick = n - 1;
        state.set(keyPath_, values[pick]);
        return;
    }
    if (n == 1 || t <= timeOf(0)) {
        state.set(keyPath_, values[0]);
        return;
    }
    for (std::size_t i = 1; i < n; ++i) {
        double t0 = timeOf(i - 1), t1 = timeOf(i);
        if (t <= t1) {
            // Progress within the segment: between key times 0.25 and 0.75, t = 0.5 gives 0.5. Two
            // equal key times would divide by zero, so such a segment jumps to its later value.
            double local = t1 > t0 ? (t - t0) / (t1 - t0) : 1;
            state.set(keyPath_, interpolate(values[i - 1], values[i], local));
            return;
        }
    }
    // Key times that stop short of 1 leave the last value standing for the remainder.
    state.set(keyPath_, values[n - 1]);
}

void AnimationGroup::apply(LayerState& state, double t, const LayerState& model) const {
    // Progress, already eased by the group's own curve, becomes seconds again so that children run
    // on the group's time. In a 2 second group at 0.5, a child with beginTime 0.25 is 0.75 seconds
    // in; its own repeats, easing and fill mode then apply.
    double elapsed = t * duration();
    for (const auto& a : animations) a->applyAt(state, elapsed - a->beginTime(), model);
}

}  // namespace platform
