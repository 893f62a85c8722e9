/*
 * Turns frame times into progress and applies it to nodes. ActionInterval::step() adds up elapsed
 * time and calls update() with a value from 0 to 1; the move, scale, turn and fade actions
 * interpolate from values read in startWithTarget(), which therefore has to come first. Sequence,
 * Spawn, Repeat and EaseOut map that progress onto the actions they hold and call their update()
 * directly, so those do not run clocks of their own; RepeatForever steps its inner action instead.
 * Holders retain what they hold, and creators return autoreleased objects.
 */
#include "engine/actions/ActionInterval.h"

#include <algorithm>
#include <cmath>

#include "engine/2d/Node.h"
#include "engine/actions/ActionInstant.h"
#include "engine/base/EngineLog.h"
#include "engine/base/Macros.h"

namespace cocos2d {

namespace {
// Frame times add up in floating point: an action of 0.15 s ends on the frame
// that ends at 0.15 s even when the steps sum a hair short.
constexpr double kActionEndEpsilon = 1e-6;

template <class T>
T* madeWithDuration(T* action, float duration) {
    action->initWithDuration(duration);
    action->autorelease();
    return action;
}

// Keeps the actions before the first null, so a list closed with nullptr works: {a, b, null, c}
// gives {a, b}.
std::vector<FiniteTimeAction*> untilNull(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<FiniteTimeAction*> out;
    for (auto* a : actions) {
        if (!a) break;
        out.push_back(a);
    }
    return out;
}
// A list of actions as pairs of pairs: ((a, b), c)...
template <class T>
T* chain(const std::vector<FiniteTimeAction*>& list, const char* kind) {
    auto actions = untilNull(list);
    if (actions.empty()) {
        std::string message = kind;
        message += ": no actions; nothing made";
        engineLog(message);
        return nullptr;
    }
    // A single action is paired with one that does nothing and takes no time, so the result is
    // still a T.
    if (actions.size() == 1) return T::createWithTwoActions(actions[0], ExtraAction::create());
    FiniteTimeAction* prev = actions[0];
    for (std::size_t i = 1; i < actions.size() && prev; ++i) prev = T::createWithTwoActions(prev, actions[i]);
    // The cast holds because with two or more actions the loop has run, and prev is then what
    // T::createWithTwoActions returned.
    return static_cast<T*>(prev);
}
}  // namespace

// ---- ActionInterval ----

bool ActionInterval::initWithDuration(float duration) {
    // A negative duration becomes 0, an action that is over at once.
    duration_ = std::max(0.f, duration);
    elapsed_ = 0;
    return true;
}

bool ActionInterval::isDone() const { return elapsed_ + kActionEndEpsilon >= duration_; }

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
}

void ActionInterval::step(float dt) {
    elapsed_ += dt;
    // Stays 1 for a zero length, which avoids the division, and for a finished action, so the last
    // update lands exactly on the end. With a duration of 0.5, elapsed 0.25 gives 0.5 and elapsed
    // 0.6 gives 1. The clamp also turns a slightly negative elapsed time into 0.
    float t = 1;
    if (duration_ > 0 && elapsed_ + kActionEndEpsilon < duration_)
        t = static_cast<float>(std::clamp(elapsed_ / duration_, 0.0, 1.0));
    update(t);
}

// ---- Sequence ----

Sequence* Sequence::createWithTwoActions(FiniteTimeAction* one, FiniteTimeAction* two) {
    if (!one || !two) {
        engineLog("Sequence: a null action; no sequence made");
        return nullptr;
    }
    auto* s = new Sequence();
    s->initWithDuration(one->getDuration() + two->getDuration());
    s->actions_[0] = one;
    s->actions_[1] = two;
    one->retain();
    two->retain();
    s->autorelease();
    return s;
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& list) { return chain<Sequence>(list, "Sequence"); }

Sequence::~Sequence() {
    CC_RELEASE(actions_[0]);
    CC_RELEASE(actions_[1]);
}

Sequence* Sequence::clone() const { return createWithTwoActions(actions_[0]->clone(), actions_[1]->clone()); }

// Both the order and the parts are reversed: (a, b) becomes (b reversed, a reversed).
Sequence* Sequence::reverse() const { return createWithTwoActions(actions_[1]->reverse(), actions_[0]->reverse()); }

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The share of the progress that belongs to the first part: 1 s followed by 3 s gives 0.25. It
    // is 0 when the first part, or the whole, takes no time.
    split_ = duration_ > 0 ? actions_[0]->getDuration() / duration_ : 0;
    // No part has started yet. The parts are started in update() when their turn comes.
    last_ = -1;
}

void Sequence::stop() {
    // Only the part updated last can still be running; one whose turn has not come was never
    // started.
    if (last_ != -1 && actions_[last_]) actions_[last_]->stop();
    ActionInterval::stop();
}

// Picks the part that t falls in and rescales t to it. With a split of 0.25, t = 0.125 is the
// first part at 0.5 and t = 0.625 the second at 0.5. A split of 1 means the second part takes no
// time, so it gets 1 instead of a division by zero.
void Sequence::update(float t) {
    int found;
    float newT;
    if (t < split_) {
        found = 0;
        newT = split_ != 0 ? t / split_ : 1;
    } else {
        found = 1;
        newT = split_ == 1 ? 1 : (t - split_) / (1 - split_);
    }
    // Read before any part runs, since a part may call code that stops this sequence and clears
    // target_.
    Node* target = target_;
    if (found == 1) {
        if (last_ == -1) {  // the first was skipped over: run it through
            // Happens when one frame jumps past the whole first part, and whenever that part takes
            // no time: a leading CallFunc is called here.
            actions_[0]->startWithTarget(target);
            actions_[0]->update(1);
            actions_[0]->stop();
        } else if (last_ == 0) {
            // The last frame may have left the first part short of its end, say at 0.97, so it is
            // completed before the second begins.
            actions_[0]->update(1);
            actions_[0]->stop();
        }
    } else if (last_ == 1) {
        // The progress went back across the split: the second part is returned to its beginning,
        // and the first is started again below.
        actions_[1]->update(0);
        actions_[1]->stop();
    }
    // Keeps an instant part from running again on each later frame.
    if (found == last_ && actions_[found]->isDone()) return;
    // Started only now, so that a MoveBy or FadeTo in second place reads the state the first part
    // left behind.
    if (found != last_) actions_[found]->startWithTarget(target);
    actions_[found]->update(newT);
    last_ = found;
}

// The part running now: the first until it has begun, and the one updated last.
bool Sequence::carriesTarget() const { return actions_[last_ == 1 ? 1 : 0]->carriesTarget(); }
bool Sequence::fadesTarget() const { return actions_[0]->fadesTarget() || actions_[1]->fadesTarget(); }

// ---- Spawn ----

Spawn* Spawn::createWithTwoActions(FiniteTimeAction* one, FiniteTimeAction* two) {
    if (!one || !two) {
        engineLog("Spawn: a null action; no spawn made");
        return nullptr;
    }
    auto* s = new Spawn();
    float d1 = one->getDuration(), d2 = two->getDuration();
    s->initWithDuration(std::max(d1, d2));
    // The shorter part is followed by a delay, so both take the same t and each keeps its own
    // speed. With 1 s and 3 s, the first becomes itself plus a 2 s delay and is finished when t
    // reaches 1/3.
    if (d1 > d2) two = Sequence::createWithTwoActions(two, DelayTime::create(d1 - d2));
    else if (d2 > d1) one = Sequence::createWithTwoActions(one, DelayTime::create(d2 - d1));
    s->one_ = one;
    s->two_ = two;
    // Retained after the padding, so what is held is the padded sequence, which in turn retains
    // the original action.
    one->retain();
    two->retain();
    s->autorelease();
    return s;
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& list) { return chain<Spawn>(list, "Spawn"); }

Spawn::~Spawn() {
    CC_RELEASE(one_);
    CC_RELEASE(two_);
}

Spawn* Spawn::clone() const { return createWithTwoActions(one_->clone(), two_->clone()); }
// A padded part reverses to the delay followed by the action, so the shorter one now ends together
// with the longer.
Spawn* Spawn::reverse() const { return createWithTwoActions(one_->reverse(), two_->reverse()); }

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    one_->startWithTarget(target);
    two_->startWithTarget(target);
}

void Spawn::stop() {
    one_->stop();
    two_->stop();
    ActionInterval::stop();
}

void Spawn::update(float t) {
    one_->update(t);
    two_->update(t);
}

bool Spawn::carriesTarget() const { return one_->carriesTarget() || two_->carriesTarget(); }
bool Spawn::fadesTarget() const { return one_->fadesTarget() || two_->fadesTarget(); }

// ---- Repeat ----

Repeat* Repeat::create(FiniteTimeAction* action, unsigned int times) {
    if (!action) {
        engineLog("Repeat: the action is null; nothing repeated");
        return nullptr;
    }
    auto* r = new Repeat();
    // An action of 0.5 s repeated 4 times lasts 2 s. With times at 0 the length is 0 and update()
    // runs no round.
    r->initWithDuration(action->getDuration() * static_cast<float>(times));
    r->times_ = times;
    r->inner_ = action;
    r->innerInstant_ = dynamic_cast<ActionInstant*>(action) != nullptr;
    action->retain();
    r->autorelease();
    return r;
}

Repeat::~Repeat() { CC_RELEASE(inner_); }
Repeat* Repeat::clone() const { return create(inner_->clone(), times_); }
Repeat* Repeat::reverse() const { return create(inner_->reverse(), times_); }

void Repeat::startWithTarget(Node* target) {
    total_ = 0;
    // The progress at which the current round ends: 0.25 for four equal rounds.
    nextDt_ = duration_ > 0 ? inner_->getDuration() / duration_ : 1;
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void Repeat::stop() {
    inner_->stop();
    ActionInterval::stop();
}

void Repeat::update(float t) {
    if (duration_ <= 0) {  // instant inner actions: all at once
        // total_ is reset only in startWithTarget(), so further updates do not run the rounds
        // again.
        while (total_ < times_) {
            inner_->startWithTarget(target_);
            inner_->update(1);
            inner_->stop();
            ++total_;
        }
        return;
    }
    float unit = inner_->getDuration() / duration_;
    if (t >= nextDt_) {
        // A long frame can end several rounds. With a unit of 0.25 and t going from 0.1 to 0.6,
        // two rounds are completed, nextDt_ becomes 0.75 and the third round is updated below at
        // (0.6 - 0.5) / 0.25 = 0.4.
        while (t >= nextDt_ && total_ < times_) {
            inner_->update(1);
            ++total_;
            inner_->stop();
            // Restarted so the next round begins from where this one left the node; a repeated
            // MoveBy thus keeps advancing.
            inner_->startWithTarget(target_);
            // Computed from the count rather than added up, so rounding errors do not gather over
            // many rounds.
            nextDt_ = unit * static_cast<float>(total_ + 1);
        }
        // Rounding can put the end of the last round just above 1; that round is completed here.
        if (std::abs(t - 1.f) < 1e-6f && total_ < times_) {
            inner_->update(1);
            ++total_;
        }
        if (!innerInstant_) {
            // The loop restarted the inner action even after the last round, so it is stopped once
            // more.
            if (total_ == times_) inner_->stop();
            else inner_->update(unit > 0 ? (t - (nextDt_ - unit)) / unit : 1);
        }
    } else {
        // The position within the round: with a unit of 0.25, t = 0.3 gives 0.05 / 0.25 = 0.2.
        inner_->update(unit > 0 ? std::fmod(t, unit) / unit : 1);
    }
}

// ---- RepeatForever ----

RepeatForever* RepeatForever::create(ActionInterval* action) {
    if (!action) {
        engineLog("RepeatForever: the action is null; nothing repeated");
        return nullptr;
    }
    auto* r = new RepeatForever();
    r->initWithDuration(0);
    r->inner_ = action;
    action->retain();
    r->autorelease();
    return r;
}

RepeatForever::~RepeatForever() { CC_RELEASE(inner_); }
RepeatForever* RepeatForever::clone() const { return create(inner_->clone()); }
RepeatForever* RepeatForever::reverse() const { return create(inner_->reverse()); }

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    inner_->stop();
    ActionInterval::stop();
}

void RepeatForever::step(float dt) {
    inner_->step(dt);
    if (!inner_->isDone()) return;
    double d = inner_->getDuration();
    // The time past the end is carried into the next round, which keeps the rhythm even: a 0.5 s
    // action at 0.58 restarts at 0.08. When more than a round is left over, the whole rounds are
    // dropped: at 1.7 the excess is 1.2, and the restart is at 0.2. It must be read before the
    // restart, which resets the elapsed time.
    double over = inner_->getElapsed() - d;
    if (d <= 0) over = 0;  // an instant body runs once a frame
    else if (over > d) over = std::fmod(over, d);
    inner_->startWithTarget(target_);
    // Applies the beginning of the new round before the carried time is added.
    inner_->step(0);
    inner_->step(static_cast<float>(over));
}

// ---- DelayTime ----

DelayTime* DelayTime::create(float duration) { return madeWithDuration(new DelayTime(), duration); }

// ---- MoveBy / MoveTo ----

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    auto* a = madeWithDuration(new MoveBy(), duration);
    a->delta_ = delta;
    return a;
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    previous_ = start_ = target->getPosition();
}

void MoveBy::update(float t) {
    if (!target_) return;
    // Other actions may move the node meanwhile: their moves add up.
    Vec2 current = target_->getPosition();
    // Say start is (0, 0), delta (100, 0) and this action left the node at (10, 0). If another has
    // moved it to (10, 5), start becomes (0, 5), and t = 0.2 puts the node at (20, 5).
    start_ += current - previous_;
    Vec2 next = start_ + delta_ * t;
    target_->setPosition(next);
    previous_ = next;
}

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    auto* a = madeWithDuration(new MoveTo(), duration);
    a->end_ = position;
    return a;
}

MoveTo* MoveTo::reverse() const {
    engineLog("MoveTo has no reverse; the same move is used");
    return clone();
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // Worked out at each start, so the same action can run again from another place. From (30, 0)
    // to (100, 0) the delta is (70, 0).
    delta_ = end_ - target->getPosition();
}

// ---- ScaleTo / ScaleBy ----

ScaleTo* ScaleTo::create(float duration, float sx, float sy) {
    auto* a = madeWithDuration(new ScaleTo(), duration);
    a->endX_ = sx;
    a->endY_ = sy;
    return a;
}

ScaleTo* ScaleTo::reverse() const {
    engineLog("ScaleTo has no reverse; the same scale is used");
    return clone();
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
    deltaX_ = endX_ - startX_;
    deltaY_ = endY_ - startY_;
}

void ScaleTo::update(float t) {
    if (target_) target_->setScale(startX_ + deltaX_ * t, startY_ + deltaY_ * t);
}

ScaleBy* ScaleBy::create(float duration, float sx, float sy) {
    auto* a = madeWithDuration(new ScaleBy(), duration);
    a->endX_ = sx;
    a->endY_ = sy;
    return a;
}

ScaleBy* ScaleBy::reverse() const {
    // The inverse factor undoes the scale: 2 becomes 0.5. A factor of 0 has no inverse and stays
    // 0.
    return create(duration_, endX_ != 0 ? 1 / endX_ : 0, endY_ != 0 ? 1 / endY_ : 0);
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // Here endX_ is a factor, so the delta set by ScaleTo is replaced: a scale of 2 with factor
    // 1.5 gets a delta of 1 and ends at 3.
    deltaX_ = startX_ * endX_ - startX_;
    deltaY_ = startY_ * endY_ - startY_;
}

// ---- RotateBy / RotateTo ----

RotateBy* RotateBy::create(float duration, float degrees) {
    auto* a = madeWithDuration(new RotateBy(), duration);
    a->delta_ = degrees;
    return a;
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(float t) {
    if (target_) target_->setRotation(start_ + delta_ * t);
}

RotateTo* RotateTo::create(float duration, float degrees) {
    auto* a = madeWithDuration(new RotateTo(), duration);
    a->end_ = degrees;
    return a;
}

RotateTo* RotateTo::reverse() const {
    engineLog("RotateTo has no reverse; the same turn is used");
    return clone();
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Whole turns are dropped first: 710 becomes 350. Going to 10 the difference is -340, which
    // becomes 20, so the node turns forward and ends at 370, the same angle as 10.
    start_ = std::fmod(target->getRotation(), 360.f);
    delta_ = end_ - start_;
    if (delta_ > 180) delta_ -= 360;
    if (delta_ < -180) delta_ += 360;  // the short way round
}

void RotateTo::update(float t) {
    if (target_) target_->setRotation(start_ + delta_ * t);
}

// ---- fades ----

FadeTo* FadeTo::create(float duration, GLubyte opacity) {
    auto* a = madeWithDuration(new FadeTo(), duration);
    a->to_ = opacity;
    return a;
}

FadeTo* FadeTo::reverse() const {
    engineLog("FadeTo has no reverse; the same fade is used");
    return clone();
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getOpacity();
}

void FadeTo::update(float t) {
    // Rounded to the nearest step: from 0 to 255 at t = 0.5 is 127.5, which gives 128.
    if (target_) target_->setOpacity(static_cast<GLubyte>(std::lround(from_ + (to_ - from_) * t)));
}

FadeIn* FadeIn::create(float duration) {
    auto* a = madeWithDuration(new FadeIn(), duration);
    // Only the end is fixed. The fade starts from the node's current opacity, so a node that is
    // already opaque shows no change.
    a->to_ = 255;
    return a;
}

FadeTo* FadeIn::reverse() const { return FadeOut::create(duration_); }

FadeOut* FadeOut::create(float duration) {
    auto* a = madeWithDuration(new FadeOut(), duration);
    a->to_ = 0;
    return a;
}

FadeTo* FadeOut::reverse() const { return FadeIn::create(duration_); }

// ---- EaseOut ----

EaseOut* EaseOut::create(ActionInterval* action, float rate) {
    if (!action) return nullptr;
    auto* e = madeWithDuration(new EaseOut(), action->getDuration());
    e->inner_ = action;
    e->rate_ = rate;
    action->retain();
    return e;
}

EaseOut::~EaseOut() { CC_RELEASE(inner_); }
EaseOut* EaseOut::clone() const { return create(inner_->clone(), rate_); }
// The inverse rate swaps a quick start for a slow one: rate 2 becomes 0.5, which squares t.
EaseOut* EaseOut::reverse() const { return create(inner_->reverse(), 1 / rate_); }

void EaseOut::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void EaseOut::stop() {
    inner_->stop();
    ActionInterval::stop();
}

// With rate 2 this is the square root: a quarter of the time gives half of the way. For a positive
// rate 0 and 1 are unchanged, so the inner action still begins and ends in its proper places.
void EaseOut::update(float t) { inner_->update(std::pow(t, 1 / rate_)); }

}  // namespace cocos2d
