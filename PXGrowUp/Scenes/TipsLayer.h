#pragma once
// The tips bubble shown over the garden. The game keeps one pointer to the
// bubble on screen; the gateway's release clears it.
#include "engine/2d/Layer.h"

class TipsLayer : public cocos2d::Layer {
public:
    CREATE_FUNC(TipsLayer);
};

extern TipsLayer* g_tipsLayer;
