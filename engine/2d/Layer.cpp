/*
 * Lets a node receive touches through a listener that it creates on demand and owns by reference
 * count. The listener pointer doubles as the enabled flag, while swallows_ outlives the listener
 * and is applied to the next one.
 */
#include "engine/2d/Layer.h"

#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListenerTouch.h"
#include "engine/base/Macros.h"

namespace cocos2d {

Layer::Layer() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

Layer::~Layer() { CC_SAFE_RELEASE(touchListener_); }


bool Layer::init() {
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

void Layer::setTouchEnabled(bool enabled) {
    // Stops a second enabling from registering another listener and losing the first pointer.
    if (enabled == isTouchEnabled()) return;
    if (!enabled) {
        getEventDispatcher()->removeEventListener(touchListener_);
        touchListener_->release();
        touchListener_ = nullptr;
        return;
    }
    touchListener_ = EventListenerTouchOneByOne::create();
    // The layer's own reference, given back on disabling, in cleanup or in the destructor.
    touchListener_->retain();
    touchListener_->setSwallowTouches(swallows_);
    touchListener_->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    touchListener_->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    touchListener_->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    touchListener_->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener_, this);
}

void Layer::setSwallowsTouches(bool swallows) {
    swallows_ = swallows;
    if (touchListener_) touchListener_->setSwallowTouches(swallows);
}

void Layer::cleanup() {
    Node::cleanup();
    // Nulling the pointer makes the destructor's release a no-op and isTouchEnabled() false.
    CC_SAFE_RELEASE_NULL(touchListener_);
}

}  // namespace cocos2d
