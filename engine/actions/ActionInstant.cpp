/*
 * Carries out the actions that take no time. Whatever the frame time, step() makes one call to
 * update(1), and each update() ignores its argument and does its work in full, so the number of
 * calls decides how often the effect happens. The creators return autoreleased objects, which a
 * caller must retain to keep.
 */
#include "engine/actions/ActionInstant.h"

#include "engine/2d/Node.h"
#include "engine/2d/Sprite.h"
#include "engine/base/EngineLog.h"

namespace cocos2d {

namespace {
template <class T>
T* autoreleased(T* action) {
    action->autorelease();
    return action;
}
}  // namespace

void ActionInstant::step(float) { update(1); }

ExtraAction* ExtraAction::create() { return autoreleased(new ExtraAction()); }

Show* Show::create() { return autoreleased(new Show()); }
void Show::update(float) {
    // Without a target, before a start or after stop(), nothing happens.
    if (target_) target_->setVisible(true);
}
ActionInstant* Show::reverse() const { return Hide::create(); }

Hide* Hide::create() { return autoreleased(new Hide()); }
void Hide::update(float) {
    if (target_) target_->setVisible(false);
}
ActionInstant* Hide::reverse() const { return Show::create(); }

RemoveSelf* RemoveSelf::create(bool cleanup) {
    auto* a = autoreleased(new RemoveSelf());
    a->cleanup_ = cleanup;
    return a;
}
void RemoveSelf::update(float) {
    if (target_) target_->removeFromParentAndCleanup(cleanup_);
}

FlipX* FlipX::create(bool flip) {
    auto* a = autoreleased(new FlipX());
    a->flip_ = flip;
    return a;
}
void FlipX::update(float) {
    // The cast gives null both for a missing target and for a node that is no sprite; only the
    // second is logged.
    if (auto* sprite = dynamic_cast<Sprite*>(target_)) sprite->setFlippedX(flip_);
    else if (target_) engineLog("FlipX runs on sprites only");
}

FlipY* FlipY::create(bool flip) {
    auto* a = autoreleased(new FlipY());
    a->flip_ = flip;
    return a;
}
void FlipY::update(float) {
    if (auto* sprite = dynamic_cast<Sprite*>(target_)) sprite->setFlippedY(flip_);
    else if (target_) engineLog("FlipY runs on sprites only");
}

Place* Place::create(const Vec2& position) {
    auto* a = autoreleased(new Place());
    a->position_ = position;
    return a;
}
void Place::update(float) {
    if (target_) target_->setPosition(position_);
}

CallFunc* CallFunc::create(const std::function<void()>& function) {
    auto* a = autoreleased(new CallFunc());
    a->function_ = function;
    return a;
}
void CallFunc::update(float) {
    // Calling an empty std::function would throw, so an empty one is skipped.
    if (function_) function_();
}

CallFuncN* CallFuncN::create(const std::function<void(Node*)>& function) {
    auto* a = autoreleased(new CallFuncN());
    a->function_ = function;
    return a;
}
void CallFuncN::update(float) {
    // Passes target_ as it is, so the function receives null if the action has no target.
    if (function_) function_(target_);
}

}  // namespace cocos2d
