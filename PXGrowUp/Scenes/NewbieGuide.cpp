#include "PXGrowUp/Scenes/NewbieGuide.h"

#include "engine/2d/LayerColor.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListenerTouch.h"

using namespace cocos2d;

bool NewbieGuide::init() {
    if (!Layer::init()) return false;
    setName("NewbieGuide");
    Size visible = Director::getInstance()->getVisibleSize();
    addChild(LayerColor::create(Color4B(0, 0, 0, 120), visible.width, visible.height));
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](Touch*, Event*) { return true; };
    listener->onTouchEnded = [this](Touch*, Event*) { removeFromParent(); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}
