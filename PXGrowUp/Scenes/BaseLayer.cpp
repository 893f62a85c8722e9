/*
 * Stores the director's visible size once, when the layer is initialized.
 */
#include "PXGrowUp/Scenes/BaseLayer.h"

#include "engine/base/Director.h"

bool BaseLayer::init() {
    if (!Layer::init()) return false;
    visibleSize = cocos2d::Director::getInstance()->getVisibleSize();
    return true;
}
