/*
 * Timed actions come as leaves, which change one property of a node or just wait, and as wrappers,
 * which hold other actions. ActionManager starts an action on its node, calls step once a frame
 * and calls stop when isDone turns true. ActionInterval keeps the elapsed time, and subclasses
 * turn progress into a change in update. The questions carriesTarget and fadesTarget pass through
 * the single-action wrappers to the action inside, so the manager need only ask the outermost one.
 */
#pragma once
// Actions that run over a duration. The step of a frame adds the frame's time;
// the progress handed to update runs from 0 to 1. (The interval actions share
// this header, as small siblings of one family.)
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/Types.h"

namespace cocos2d {

class ActionInterval : public FiniteTimeAction {
public:
    bool initWithDuration(float duration);
    bool isDone() const override;
    void step(float dt) override;
    void startWithTarget(Node* target) override;
    float getElapsed() const { return static_cast<float>(elapsed_); }
    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override = 0;

protected:
    // A double, because adding many small frame times in float would gather rounding errors;
    // getElapsed narrows it only on the way out.
    double elapsed_ = 0;
};

class Sequence : public ActionInterval {
public:
    // The list ends at the first null (the customary terminator).
    template <class... More>
    static Sequence* create(FiniteTimeAction* first, More... more) {
        // The casts give every further argument the same pointer type, so create(a, b, nullptr)
        // makes a vector of three whose last entry is the closing null. A plain 0 would be deduced
        // as an int, which static_cast cannot turn into a pointer, so end the list with nullptr.
        return create(std::vector<FiniteTimeAction*>{first, static_cast<FiniteTimeAction*>(more)...});
    }
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    static Sequence* createWithTwoActions(FiniteTimeAction* one, FiniteTimeAction* two);
    ~Sequence() override;
    Sequence* clone() const override;
    Sequence* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    // With a RepeatForever around this sequence, ActionManager::carriesTargetForEver ends up here,
    // by way of RepeatForever's forwarding.
    bool carriesTarget() const override;
    bool fadesTarget() const override;

private:
    Sequence() = default;
    FiniteTimeAction* actions_[2] = {nullptr, nullptr};
    float split_ = 0;
    // -1 is no index into actions_, whose slots are 0 and 1, so a fresh sequence points at
    // neither.
    int last_ = -1;
};

class Spawn : public ActionInterval {
public:
    template <class... More>
    static Spawn* create(FiniteTimeAction* first, More... more) {
        // Packs its arguments as Sequence::create does, with a closing nullptr as the vector's
        // last entry.
        return create(std::vector<FiniteTimeAction*>{first, static_cast<FiniteTimeAction*>(more)...});
    }
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    static Spawn* createWithTwoActions(FiniteTimeAction* one, FiniteTimeAction* two);
    ~Spawn() override;
    Spawn* clone() const override;
    Spawn* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    bool carriesTarget() const override;
    bool fadesTarget() const override;

private:
    Spawn() = default;
    FiniteTimeAction* one_ = nullptr;
    FiniteTimeAction* two_ = nullptr;
};

class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned int times);
    ~Repeat() override;
    Repeat* clone() const override;
    Repeat* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    // Done by laps, not by elapsed time. The test is for equality, so total_ must stop exactly at
    // times_: with times_ at 3 the action is done at 3, while a count of 4 would read as
    // unfinished.
    bool isDone() const override { return total_ == times_; }
    // inner_ is followed without a null check here and in fadesTarget, so it has to be set before
    // either is asked.
    bool carriesTarget() const override { return inner_->carriesTarget(); }
    bool fadesTarget() const override { return inner_->fadesTarget(); }

private:
    Repeat() = default;
    FiniteTimeAction* inner_ = nullptr;
    unsigned int times_ = 0, total_ = 0;
    float nextDt_ = 0;
    bool innerInstant_ = false;
};

// ActionManager recognises this type by a dynamic_cast on the outermost action. Inside a Sequence
// it is not noticed, and the Sequence counts as an action that ends.
class RepeatForever : public ActionInterval {
public:
    // Takes an ActionInterval, not any FiniteTimeAction, so an action without the interval clock
    // is refused at compile time.
    static RepeatForever* create(ActionInterval* action);
    ~RepeatForever() override;
    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    // Never done, so ActionManager::update does not stop or remove it by itself; it runs until one
    // of the remove methods takes it out.
    bool isDone() const override { return false; }
    bool carriesTarget() const override { return inner_->carriesTarget(); }
    bool fadesTarget() const override { return inner_->fadesTarget(); }
    const ActionInterval* getInnerAction() const { return inner_; }

private:
    RepeatForever() = default;
    ActionInterval* inner_ = nullptr;
};

class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    DelayTime* clone() const override { return create(duration_); }
    // A wait is the same in both directions, so the reverse is simply another copy.
    DelayTime* reverse() const override { return create(duration_); }
};

class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    MoveBy* clone() const override { return create(duration_, delta_); }
    // The opposite offset over the same time: a move by (30, 0) becomes one by (-30, 0).
    MoveBy* reverse() const override { return create(duration_, -delta_); }
    void startWithTarget(Node* target) override;
    void update(float t) override;
    // MoveTo inherits this answer, so both kinds of move count as carrying the node.
    bool carriesTarget() const override { return true; }

protected:
    Vec2 delta_, start_, previous_;
};

class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, const Vec2& position);
    // Copies the destination, not the inherited delta_, so the clone heads for the same point
    // wherever its own target stands.
    MoveTo* clone() const override { return create(duration_, end_); }
    MoveTo* reverse() const override;
    void startWithTarget(Node* target) override;

private:
    Vec2 end_;
};

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale) { return create(duration, scale, scale); }
    static ScaleTo* create(float duration, float sx, float sy);
    ScaleTo* clone() const override { return create(duration_, endX_, endY_); }
    ScaleTo* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float startX_ = 1, startY_ = 1, endX_ = 1, endY_ = 1, deltaX_ = 0, deltaY_ = 0;
};

class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float scale) { return create(duration, scale, scale); }
    static ScaleBy* create(float duration, float sx, float sy);
    // endX_ and endY_ go back into create as factors, so they must still hold the values first
    // passed in, even once the action has started.
    ScaleBy* clone() const override { return create(duration_, endX_, endY_); }
    ScaleBy* reverse() const override;
    void startWithTarget(Node* target) override;
};

class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
    RotateBy* clone() const override { return create(duration_, delta_); }
    RotateBy* reverse() const override { return create(duration_, -delta_); }
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float delta_ = 0, start_ = 0;
};

// Not derived from RotateBy, which is why ActionManager::turnsTargetForEver tests for both types.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    RotateTo* clone() const override { return create(duration_, end_); }
    RotateTo* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float end_ = 0, start_ = 0, delta_ = 0;
};

class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, GLubyte opacity);
    FadeTo* clone() const override { return create(duration_, to_); }
    FadeTo* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    // FadeIn and FadeOut inherit this, so any of the three marks its target as fading.
    bool fadesTarget() const override { return true; }

protected:
    GLubyte from_ = 255, to_ = 255;
};

class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    FadeIn* clone() const override { return create(duration_); }
    // FadeIn and FadeOut are siblings, so FadeTo is the nearest type that can stand for either.
    FadeTo* reverse() const override;
};

class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    FadeOut* clone() const override { return create(duration_); }
    FadeTo* reverse() const override;
};

// Wraps an action so that it starts fast and slows to its end.
class EaseOut : public ActionInterval {
public:
    static EaseOut* create(ActionInterval* action, float rate);
    ~EaseOut() override;
    EaseOut* clone() const override;
    EaseOut* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    // Easing changes the pace, not what is done to the node, so both answers come from the inner
    // action.
    bool carriesTarget() const override { return inner_->carriesTarget(); }
    bool fadesTarget() const override { return inner_->fadesTarget(); }

private:
    EaseOut() = default;
    ActionInterval* inner_ = nullptr;
    float rate_ = 2;
};

}  // namespace cocos2d
