#pragma once
// The common base of the game's full-screen layers: knows the visible size.
#include "engine/2d/Layer.h"

class BaseLayer : public cocos2d::Layer {
public:
    bool init() override;

protected:
    cocos2d::Size visibleSize;
};
