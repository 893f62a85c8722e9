#pragma once
// What a node runs over time: the base of every action, and the actions with
// a duration.
#include "engine/base/Ref.h"

namespace cocos2d {

class Node;

class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    virtual Action* clone() const = 0;
    virtual Action* reverse() const = 0;
    virtual bool isDone() const { return true; }
    virtual void startWithTarget(Node* target);
    virtual void stop();
    // One frame of `dt` seconds.
    virtual void step(float dt) = 0;
    // Progress from 0 to 1.
    virtual void update(float /*time*/) {}
    // Whether the part of it running now carries its target from place to
    // place (a move, not a pause, a fade or a turn).
    virtual bool carriesTarget() const { return false; }
    // Whether it changes its target's opacity anywhere in its course (a fade,
    // or a sequence or group holding one).
    virtual bool fadesTarget() const { return false; }

    Node* getTarget() const { return target_; }
    void setTarget(Node* target) { target_ = target; }
    Node* getOriginalTarget() const { return originalTarget_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    int tag_ = INVALID_TAG;
};

class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void setDuration(float duration) { duration_ = duration; }
    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override = 0;

protected:
    float duration_ = 0;
};

}  // namespace cocos2d
