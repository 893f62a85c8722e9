/*
 * Schedules repeated bursts at set-up; each adds a ring that removes itself, with colour and place
 * picked from a table by a running count.
 */
#include "PXGrowUp/Scenes/FireworkLayer.h"

#include "engine/2d/ParticleSystem.h"

using namespace cocos2d;

bool FireworkLayer::init() {
    if (!Layer::init()) return false;
    setName("FireworkLayer");
    // The repeats come on top of the first run: 20 repeats make 21 bursts.
    schedule(&FireworkLayer::fire, 0.5f, 20);
    return true;
}

void FireworkLayer::fire(float) {
    static const struct {
        Color4B colour;
        Vec2 at;  // in fractions of the layer, from its origin (the panel's centre)
    } kBursts[3] = {{Color4B(255, 166, 170, 255), Vec2(-0.4f, 0.48f)},
                    {Color4B(181, 255, 144, 255), Vec2(0, 0.6f)},
                    {Color4B(255, 237, 166, 255), Vec2(0.4f, 0.4f)}};
    const auto& burst = kBursts[burstCount % 3];
    if (auto* ring = ParticleSystemQuad::create("Particles/ExplodingRing.plist")) {
        Color4F colour(burst.colour);
        ring->setStartColor(colour);
        ring->setEndColor(colour);
        ring->setBlendAdditive(false);
        ring->setAutoRemoveOnFinish(true);
        Size size = getContentSize();
        // In a layer of 400 by 600, the first burst lands at (-160, 288).
        ring->setPosition(Vec2(burst.at.x * size.width, burst.at.y * size.height));
        addChild(ring);
    }
    // Counted even if the ring failed to load, so the cycle moves on.
    ++burstCount;
}
