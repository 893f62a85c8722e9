/*
 * Holds a listener's callbacks and settings next to the registration state, which EventDispatcher
 * writes directly as a friend. Set the callbacks before adding the listener, because
 * checkAvailable is asked at that moment.
 */
#pragma once
// Listeners of the event dispatcher; the one-by-one touch listener takes a
// touch by answering true to onTouchBegan and then sees its moves and end;
// the all-at-once listener sees, at each phase, every touch of it that no
// one-by-one listener swallowed.
#include <functional>
#include <vector>

#include "engine/base/Ref.h"

namespace cocos2d {

class Event;
class Node;
class Touch;

class EventListener : public Ref {
public:
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // A false answer makes the dispatcher refuse the listener.
    virtual bool checkAvailable() { return true; }
    Node* getAssociatedNode() const { return node_; }
    bool isRegistered() const { return registered_; }
    int getFixedPriority() const { return fixedPriority_; }
    void setPaused(bool paused) { paused_ = paused; }
    bool isPaused() const { return paused_; }

protected:
    EventListener() = default;

private:
    friend class EventDispatcher;
    // Not retained here or by the dispatcher, which reads through it, so the listener has to be
    // removed before its node is destroyed.
    Node* node_ = nullptr;
    // Zero for a listener bound to a node; a removal leaves the last value in place.
    int fixedPriority_ = 0;
    bool registered_ = false;
    bool enabled_ = true;
    // Separate from enabled_, so resuming a node's listeners leaves a disabled one disabled.
    bool paused_ = false;
};

class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();
    // Without onTouchBegan no touch could be claimed, and the other callbacks would never run.
    bool checkAvailable() override { return static_cast<bool>(onTouchBegan); }

    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

private:
    friend class EventDispatcher;
    EventListenerTouchOneByOne() = default;
    bool swallow_ = false;
    // Touches taken at BEGAN and not yet over. They are matched by pointer, so one Touch object
    // has to stand for a touch through all its phases.
    std::vector<Touch*> claimed_;
};

class EventListenerTouchAllAtOnce : public EventListener {
public:
    static EventListenerTouchAllAtOnce* create();
    bool checkAvailable() override {
        // Any one callback is enough, as phases without one are skipped.
        return onTouchesBegan || onTouchesMoved || onTouchesEnded || onTouchesCancelled;
    }

    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesBegan;
    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesMoved;
    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesEnded;
    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesCancelled;

private:
    EventListenerTouchAllAtOnce() = default;
};

}  // namespace cocos2d
