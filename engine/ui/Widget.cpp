/*
 * Turns touches into highlight changes and callbacks. setTouchEnabled ties a listener to the node,
 * and its four handlers update the highlight through setHighlighted, which calls
 * onPressStateChanged for subclasses, and then call report. The highlight also records whether the
 * finger is inside, which decides between ENDED and CANCELED on release.
 */
#include "engine/ui/Widget.h"

#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListenerTouch.h"
#include "engine/base/Macros.h"
#include "engine/base/Touch.h"

namespace cocos2d::ui {

Widget::Widget() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
}

Widget::~Widget() { CC_SAFE_RELEASE(listener_); }

void Widget::setTouchEnabled(bool enabled) {
    // Without this check, enabling twice would add a second listener and lose track of the first.
    if (enabled == touchEnabled_) return;
    touchEnabled_ = enabled;
    if (!enabled) {
        getEventDispatcher()->removeEventListener(listener_);
        CC_SAFE_RELEASE_NULL(listener_);
        return;
    }
    listener_ = EventListenerTouchOneByOne::create();
    // The widget holds its own reference, so listener_ stays valid until it is released here, in
    // cleanup or in the destructor.
    listener_->retain();
    listener_->setSwallowTouches(swallow_);
    listener_->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    listener_->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    listener_->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    listener_->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_, this);
}

void Widget::setSwallowTouches(bool swallow) {
    swallow_ = swallow;
    if (listener_) listener_->setSwallowTouches(swallow);
}

void Widget::cleanup() {
    Node::cleanup();
    CC_SAFE_RELEASE_NULL(listener_);
    // Clearing the flag lets a later setTouchEnabled(true) get past its check and build a new
    // listener.
    touchEnabled_ = false;
}

bool Widget::hitTest(const Vec2& world) const {
    Vec2 local = convertToNodeSpace(world);
    return Rect(0, 0, getContentSize().width, getContentSize().height).containsPoint(local);
}

void Widget::setHighlighted(bool highlighted) {
    if (highlighted == highlighted_) return;
    highlighted_ = highlighted;
    onPressStateChanged(highlighted);
}

void Widget::report(TouchEventType type) {
    retain();  // a handler may remove the widget
    if (touchCallback_) {
        // The callback is copied because a handler may replace it while it is running.
        auto cb = touchCallback_;
        cb(this, type);
    }
    if (type == TouchEventType::ENDED && clickCallback_) {
        auto cb = clickCallback_;
        cb(this);
    }
    release();
}

bool Widget::onTouchBegan(Touch* touch, Event*) {
    if (!enabled_ || !touchEnabled_ || !isVisible()) return false;
    // A widget under a hidden ancestor is not on screen, so it takes no touch even if it is
    // visible itself.
    for (Node* p = getParent(); p; p = p->getParent())
        if (!p->isVisible()) return false;
    touchBegan_ = touch->getLocation();
    if (!hitTest(touchBegan_)) return false;
    setHighlighted(true);
    report(TouchEventType::BEGAN);
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event*) {
    // Dragging out of the box drops the highlight and dragging back in restores it.
    setHighlighted(hitTest(touch->getLocation()));
    report(TouchEventType::MOVED);
}

void Widget::onTouchEnded(Touch*, Event*) {
    // This must be read before the highlight is cleared, or every release would be reported as
    // CANCELED.
    bool inside = highlighted_;
    setHighlighted(false);
    report(inside ? TouchEventType::ENDED : TouchEventType::CANCELED);
}

void Widget::onTouchCancelled(Touch*, Event*) {
    setHighlighted(false);
    report(TouchEventType::CANCELED);
}

}  // namespace cocos2d::ui
