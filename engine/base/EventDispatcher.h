#pragma once
// Hands touches to listeners: fixed priorities below zero first, then the
// listeners of nodes from the front-most drawn node back, then fixed
// priorities above zero. Only nodes in the running scene take part. The
// one-by-one listeners come first; the touches none of them swallowed then go
// to the all-at-once listeners, in the same order.
#include <vector>

#include "engine/base/Ref.h"

namespace cocos2d {

class EventListener;
class EventListenerTouchAllAtOnce;
class EventListenerTouchOneByOne;
class Node;
class Touch;

class EventDispatcher : public Ref {
public:
    EventDispatcher();
    ~EventDispatcher() override;

    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* target, bool recursive = false);
    void removeAllEventListeners();
    void pauseEventListenersForTarget(Node* target, bool recursive = false);
    void resumeEventListenersForTarget(Node* target, bool recursive = false);
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    std::size_t listenerCount() const { return listeners_.size(); }
    // The nodes whose one-by-one listener, taking part now, swallows what it takes.
    std::vector<const Node*> swallowingTouchNodes() const;

    enum class TouchPhase { BEGAN, MOVED, ENDED, CANCELLED };
    void dispatchTouches(TouchPhase phase, const std::vector<Touch*>& touches);

private:
    template <class Listener>
    std::vector<Listener*> orderedTouchListeners() const;
    void forTarget(Node* target, bool recursive, void (*f)(EventDispatcher&, EventListener*));

    std::vector<EventListener*> listeners_;
    bool enabled_ = true;
};

}  // namespace cocos2d
