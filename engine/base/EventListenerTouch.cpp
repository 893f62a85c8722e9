/*
 * Creates both kinds of touch listener autoreleased, so one that is not added or retained goes
 * with the pool.
 */
#include "engine/base/EventListenerTouch.h"

namespace cocos2d {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    auto* listener = new EventListenerTouchOneByOne();
    listener->autorelease();
    return listener;
}

EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::create() {
    auto* listener = new EventListenerTouchAllAtOnce();
    listener->autorelease();
    return listener;
}

}  // namespace cocos2d
