/*
 * Declares the zero-length actions, which keep the base duration of 0 and do their work in
 * update(). Sequence, Spawn and Repeat drive them through update() directly, while step() serves
 * an action run by itself. Each clone() carries the same settings into a new autoreleased object,
 * and reverse() gives the opposite where there is one, otherwise the same action again.
 */
#pragma once
// Actions that happen at once: in a sequence they take their turn and no time.
// (The instant actions share this header, as small siblings of one family.)
#include <functional>

#include "engine/actions/Action.h"
#include "engine/base/Types.h"

namespace cocos2d {

class ActionInstant : public FiniteTimeAction {
public:
    // Sequence relies on this: once an instant part has run, later updates see it done and do not
    // repeat it.
    bool isDone() const override { return true; }
    void step(float dt) override;
    ActionInstant* clone() const override = 0;
    ActionInstant* reverse() const override = 0;
};

// Does nothing (fills a sequence of one).
class ExtraAction : public ActionInstant {
public:
    static ExtraAction* create();
    ExtraAction* clone() const override { return create(); }
    ExtraAction* reverse() const override { return create(); }
};

class Show : public ActionInstant {
public:
    static Show* create();
    void update(float t) override;
    Show* clone() const override { return create(); }
    // Returns the common base, because the opposite of Show is a Hide.
    ActionInstant* reverse() const override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    void update(float t) override;
    Hide* clone() const override { return create(); }
    ActionInstant* reverse() const override;
};

class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    void update(float t) override;
    RemoveSelf* clone() const override { return create(cleanup_); }
    // Removal has no opposite, so a reversed sequence still removes the node, at its new turn.
    RemoveSelf* reverse() const override { return create(cleanup_); }

private:
    bool cleanup_ = true;
};

// Flips a sprite horizontally.
class FlipX : public ActionInstant {
public:
    static FlipX* create(bool flip);
    void update(float t) override;
    FlipX* clone() const override { return create(flip_); }
    // Sets the opposite state rather than toggling: the reverse of create(true) leaves the sprite
    // unflipped, whatever it was before.
    FlipX* reverse() const override { return create(!flip_); }

private:
    bool flip_ = false;
};

class FlipY : public ActionInstant {
public:
    static FlipY* create(bool flip);
    void update(float t) override;
    FlipY* clone() const override { return create(flip_); }
    FlipY* reverse() const override { return create(!flip_); }

private:
    bool flip_ = false;
};

class Place : public ActionInstant {
public:
    static Place* create(const Vec2& position);
    void update(float t) override;
    Place* clone() const override { return create(position_); }
    // The position before the action is not recorded, so the reverse places the node at the same
    // point.
    Place* reverse() const override { return create(position_); }

private:
    Vec2 position_;
};

class CallFunc : public ActionInstant {
public:
    static CallFunc* create(const std::function<void()>& function);
    void update(float t) override;
    CallFunc* clone() const override { return create(function_); }
    CallFunc* reverse() const override { return create(function_); }

private:
    // Copied into each clone. Objects captured by raw pointer are not kept alive by it and must
    // outlive the action.
    std::function<void()> function_;
};

// Calls with the node that runs it.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(const std::function<void(Node*)>& function);
    void update(float t) override;
    CallFuncN* clone() const override { return create(function_); }
    CallFuncN* reverse() const override { return create(function_); }

private:
    std::function<void(Node*)> function_;
};

}  // namespace cocos2d
