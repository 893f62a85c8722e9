/*
 * Carries the state of one dispatch to the callbacks: the dispatcher sets the phase, the touches
 * and the current target, and a callback reads them back. Nodes and touches are held as plain
 * pointers and are not retained here.
 */
#pragma once
// What a listener is handed with a touch: the event and its current target.
#include <vector>

#include "engine/base/Ref.h"

namespace cocos2d {

class Node;
class Touch;

class Event : public Ref {
public:
    enum class Type { TOUCH, CUSTOM };
    explicit Event(Type type) : type_(type) {}
    Type getType() const { return type_; }
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }
    // Null while a fixed-priority listener is being called, as it has no node.
    Node* getCurrentTarget() const { return currentTarget_; }
    void setCurrentTarget(Node* node) { currentTarget_ = node; }

private:
    Type type_;
    bool stopped_ = false;
    Node* currentTarget_ = nullptr;
};

class EventTouch : public Event {
public:
    // Kept in the order of EventDispatcher::TouchPhase, which dispatchTouches casts straight to
    // this type.
    enum class EventCode { BEGAN, MOVED, ENDED, CANCELLED };
    EventTouch() : Event(Type::TOUCH) {}
    EventCode getEventCode() const { return code_; }
    void setEventCode(EventCode code) { code_ = code; }
    const std::vector<Touch*>& getTouches() const { return touches_; }
    void setTouches(std::vector<Touch*> touches) { touches_ = std::move(touches); }

private:
    EventCode code_ = EventCode::BEGAN;
    std::vector<Touch*> touches_;
};

}  // namespace cocos2d
