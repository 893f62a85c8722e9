/*
 * Keeps the registered listeners in one list, each retained while it is there, and works out the
 * calling order anew from the node tree at each dispatch. Adding binds a listener to a node, or to
 * a fixed priority with no node, and sets its registered flag; removing clears the flag and the
 * node and hands the reference to the autorelease pool. Loops that can lead to a removal run over
 * a copy of the list, so callbacks may add or remove listeners midway. One added during a dispatch
 * is first called in the next.
 */
#include "engine/base/EventDispatcher.h"

#include <algorithm>

#include "engine/2d/Node.h"
#include "engine/2d/Scene.h"
#include "engine/base/Director.h"
#include "engine/base/EngineLog.h"
#include "engine/base/Event.h"
#include "engine/base/EventListenerTouch.h"
#include "engine/base/NodeOutline.h"
#include "engine/base/Touch.h"

namespace cocos2d {

EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher() { removeAllEventListeners(); }

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node) {
        engineLog("addEventListenerWithSceneGraphPriority: null listener or node; nothing added");
        return;
    }
    // A listener has room for one node or priority and one set of claimed touches, so it can be in
    // the list once. After a removal it can be added again.
    if (listener->registered_) {
        engineLog("an event listener can be added only once");
        return;
    }
    if (!listener->checkAvailable()) {
        engineLog("an event listener without its callbacks is not added");
        return;
    }
    listener->retain();
    listener->node_ = node;
    listener->fixedPriority_ = 0;
    listener->registered_ = true;
    listeners_.push_back(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority) {
    // Zero is the value scene-graph listeners carry, and orderedTouchListeners would rank it among
    // the priorities above zero.
    if (!listener || fixedPriority == 0) {
        engineLog("addEventListenerWithFixedPriority: null listener or priority 0; nothing added");
        return;
    }
    if (listener->registered_ || !listener->checkAvailable()) {
        engineLog("an event listener can be added only once, with its callbacks");
        return;
    }
    listener->retain();
    // The null node is what makes orderedTouchListeners rank this listener by its priority.
    listener->node_ = nullptr;
    listener->fixedPriority_ = fixedPriority;
    listener->registered_ = true;
    listeners_.push_back(listener);
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener) return;
    auto it = std::find(listeners_.begin(), listeners_.end(), listener);
    // A listener not in the list has no reference held here, so a second removal ends now instead
    // of giving one back twice.
    if (it == listeners_.end()) return;
    listeners_.erase(it);
    listener->registered_ = false;
    listener->node_ = nullptr;
    listener->autorelease();  // it may be the one being called right now
}

// Applies `f` to the listeners bound to `target` and, if recursive, to those of its whole subtree.
// Fixed-priority listeners have no node, so they never match.
void EventDispatcher::forTarget(Node* target, bool recursive, void (*f)(EventDispatcher&, EventListener*)) {
    if (!target) return;
    // A copy, because `f` may remove the listener and so erase from listeners_ during the loop.
    auto listeners = listeners_;
    for (auto* l : listeners)
        if (l->node_ == target) f(*this, l);
    if (recursive)
        for (auto* child : target->getChildren()) forTarget(child, true, f);
}

void EventDispatcher::removeEventListenersForTarget(Node* target, bool recursive) {
    forTarget(target, recursive, [](EventDispatcher& d, EventListener* l) { d.removeEventListener(l); });
}

void EventDispatcher::pauseEventListenersForTarget(Node* target, bool recursive) {
    forTarget(target, recursive, [](EventDispatcher&, EventListener* l) { l->setPaused(true); });
}

void EventDispatcher::resumeEventListenersForTarget(Node* target, bool recursive) {
    forTarget(target, recursive, [](EventDispatcher&, EventListener* l) { l->setPaused(false); });
}

// A node appears once for each matching listener, in the order the listeners were added, not in
// drawing order. Fixed-priority listeners have no node to report and are left out.
std::vector<const Node*> EventDispatcher::swallowingTouchNodes() const {
    std::vector<const Node*> out;
    for (auto* l : listeners_) {
        auto* touch = dynamic_cast<const EventListenerTouchOneByOne*>(l);
        if (touch && touch->swallow_ && l->node_ && l->registered_ && l->enabled_ && !l->paused_ && l->node_->isRunning())
            out.push_back(l->node_);
    }
    return out;
}

void EventDispatcher::removeAllEventListeners() {
    auto listeners = listeners_;
    for (auto* l : listeners) removeEventListener(l);
}

// Picks the listeners of one kind and sorts them by group, then by key. With fixed priorities 3,
// -1 and -5 and nodes drawn as numbers 2 and 7, the keys in the middle group are -2 and -7, and
// the result is -5, -1, node 7, node 2, 3.
template <class Listener>
std::vector<Listener*> EventDispatcher::orderedTouchListeners() const {
    Scene* scene = Director::getInstance()->getRunningScene();
    const auto order = NodeOutline::drawingOrder(scene);
    struct Ranked {
        Listener* listener;
        int group;  // 0 fixed below zero, 1 scene graph, 2 fixed above zero
        int key;
    };
    std::vector<Ranked> ranked;
    for (auto* l : listeners_) {
        auto* touch = dynamic_cast<Listener*>(l);
        if (!touch) continue;
        if (l->node_) {
            auto it = order.find(l->node_);
            if (it == order.end() || !l->node_->isRunning()) continue;  // not in the running scene
            ranked.push_back({touch, 1, -it->second});
        } else {
            ranked.push_back({touch, l->fixedPriority_ < 0 ? 0 : 2, l->fixedPriority_});
        }
    }
    // Stable, so listeners with equal group and key, such as two on one node, keep the order in
    // which they were added.
    std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
        return a.group != b.group ? a.group < b.group : a.key < b.key;
    });
    std::vector<Listener*> out;
    out.reserve(ranked.size());
    for (const auto& r : ranked) out.push_back(r.listener);
    return out;
}

// At BEGAN a one-by-one listener claims a touch by answering true; in later phases it is called
// just for touches it has claimed. If A comes before B and both claim a touch without swallowing,
// both follow it and the all-at-once listeners see it too. If A swallows, the walk stops at A, and
// neither B nor the all-at-once listeners get that touch.
void EventDispatcher::dispatchTouches(TouchPhase phase, const std::vector<Touch*>& touches) {
    if (!enabled_) return;
    auto listeners = orderedTouchListeners<EventListenerTouchOneByOne>();
    auto allAtOnce = orderedTouchListeners<EventListenerTouchAllAtOnce>();
    // Held until the releases at the end, so a callback that removes a listener cannot free one
    // the loops have yet to visit.
    for (auto* l : listeners) l->retain();
    for (auto* l : allAtOnce) l->retain();
    // Lives on the stack, so callbacks must not keep the pointer they are given.
    EventTouch event;
    event.setEventCode(static_cast<EventTouch::EventCode>(phase));
    event.setTouches(touches);
    std::vector<Touch*> unswallowed;
    for (auto* touch : touches) {
        bool swallowed = false;
        for (auto* l : listeners) {
            // Checked before each call, since an earlier callback may have removed, disabled or
            // paused this listener.
            if (!l->registered_ || !l->enabled_ || l->paused_) continue;
            event.setCurrentTarget(l->node_);
            if (phase == TouchPhase::BEGAN) {
                if (l->onTouchBegan && l->onTouchBegan(touch, &event)) {
                    // The callback may have removed its own listener. No claim is recorded then,
                    // but the touch still counts as swallowed if the listener swallows.
                    if (l->registered_) l->claimed_.push_back(touch);
                    if (l->swallow_) {
                        swallowed = true;
                        break;
                    }
                }
                continue;
            }
            auto claimed = std::find(l->claimed_.begin(), l->claimed_.end(), touch);
            if (claimed == l->claimed_.end()) continue;
            // On an end or a cancel the claim is dropped before the callback runs; a move keeps it
            // for the next phase.
            if (phase != TouchPhase::MOVED) l->claimed_.erase(claimed);
            switch (phase) {
            case TouchPhase::MOVED:
                if (l->onTouchMoved) l->onTouchMoved(touch, &event);
                break;
            case TouchPhase::ENDED:
                if (l->onTouchEnded) l->onTouchEnded(touch, &event);
                break;
            default:
                if (l->onTouchCancelled) l->onTouchCancelled(touch, &event);
                break;
            }
            // Swallowing holds in later phases as well, even when the listener has no callback for
            // this one.
            if (l->swallow_) {
                swallowed = true;
                break;
            }
        }
        if (!swallowed) unswallowed.push_back(touch);
    }
    if (!unswallowed.empty()) {
        event.setTouches(unswallowed);
        for (auto* l : allAtOnce) {
            if (!l->registered_ || !l->enabled_ || l->paused_) continue;
            event.setCurrentTarget(l->node_);
            const auto& handler = phase == TouchPhase::BEGAN   ? l->onTouchesBegan
                                  : phase == TouchPhase::MOVED ? l->onTouchesMoved
                                  : phase == TouchPhase::ENDED ? l->onTouchesEnded
                                                               : l->onTouchesCancelled;
            if (handler) handler(unswallowed, &event);
        }
    }
    // A touch that ended is forgotten by every listener, taking part or not.
    if (phase == TouchPhase::ENDED || phase == TouchPhase::CANCELLED)
        for (auto* l : listeners_)
            if (auto* t = dynamic_cast<EventListenerTouchOneByOne*>(l))
                for (auto* touch : touches) std::erase(t->claimed_, touch);
    for (auto* l : listeners) l->release();
    for (auto* l : allAtOnce) l->release();
}

}  // namespace cocos2d
