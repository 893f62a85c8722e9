/*
 * A node that takes the director's window size as its own when init runs.
 */
#include "engine/2d/Scene.h"

#include "engine/base/Director.h"

namespace cocos2d {

Scene::Scene() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
}


bool Scene::init() {
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

}  // namespace cocos2d
