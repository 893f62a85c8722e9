#pragma once
// The first-run guide over the garden (first form): covers the garden and
// goes at the first tap.
#include "engine/2d/Layer.h"

class NewbieGuide : public cocos2d::Layer {
public:
    CREATE_FUNC(NewbieGuide);
    bool init() override;
};
