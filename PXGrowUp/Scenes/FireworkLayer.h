#pragma once
// The level-up panel's fireworks: 21 bursts, one every 0.5 s, cycling
// pink, green and yellow around the panel's centre.
#include "engine/2d/Layer.h"

class FireworkLayer : public cocos2d::Layer {
public:
    CREATE_FUNC(FireworkLayer);
    ~FireworkLayer() override = default;
    bool init() override;
    // One burst.
    void fire(float dt);

    int burstCountForTest() const { return burstCount; }

protected:
    FireworkLayer() = default;
    int burstCount = 0;
};
