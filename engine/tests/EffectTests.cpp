#include <gtest/gtest.h>

#include "engine/2d/ParticleBatchNode.h"
#include "engine/2d/ParticleSystem.h"
#include "engine/2d/Texture2D.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/tests/EngineTestSupport.h"
#include "platform/ui/Image.h"

using namespace cocos2d;
using cocos2d::testing::EngineTest;

namespace {
class EffectTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = Scene::create();
        run(scene);
    }
    Scene* scene = nullptr;
};

void expectNear(const spine::Bone* bone, float x, float y) {
    ASSERT_TRUE(bone);
    EXPECT_NEAR(bone->worldX, x, 0.05);
    EXPECT_NEAR(bone->worldY, y, 0.05);
}
}  // namespace

TEST_F(EffectTest, ASkeletonPlaysLoopsQueuesAndScalesTime) {
    auto* skeleton = spine::SkeletonAnimation::createWithJsonFile("skeleton/fx.json", "skeleton/fx.atlas", 1);
    ASSERT_TRUE(skeleton);
    skeleton->setPosition(360, 500);
    scene->addChild(skeleton);
    expectNear(skeleton->findBone("2"), 0, 50);  // the setup pose
    ASSERT_TRUE(skeleton->setAnimation(0, "animation", true));
    steps(0.5, 0.05);
    // root turned 45 degrees, bone 2 moved to (50, 50) in it
    expectNear(skeleton->findBone("2"), 0, 70.7107f);
    steps(1, 0.05);  // looped round
    expectNear(skeleton->findBone("2"), 0, 70.7107f);
    auto world = skeleton->convertToWorldSpace(Vec2(skeleton->findBone("2")->worldX, skeleton->findBone("2")->worldY));
    EXPECT_NEAR(world.x, 360, 0.05);

    skeleton->setAnimation(0, "animation", false);  // played once, it holds its last pose
    steps(1.5, 0.05);
    expectNear(skeleton->findBone("2"), -50, 100);

    skeleton->setAnimation(0, "animation", false);
    skeleton->addAnimation(0, "idle", true);
    skeleton->setTimeScale(0.5f);
    steps(1, 0.05);
    EXPECT_EQ(skeleton->getCurrent(0)->animation, "animation");
    expectNear(skeleton->findBone("2"), 0, 70.7107f);
    steps(1.1, 0.05);
    EXPECT_EQ(skeleton->getCurrent(0)->animation, "idle");
    expectNear(skeleton->findBone("2"), -10, 50);  // stepped key holds

    EXPECT_EQ(skeleton->setAnimation(0, "missing", true), nullptr);
    EXPECT_EQ(spine::SkeletonAnimation::createWithJsonFile("skeleton/missing.json", "skeleton/fx.atlas"), nullptr);
    EXPECT_EQ(spine::SkeletonAnimation::createWithJsonFile("skeleton/fx.json", "skeleton/missing.atlas"), nullptr);
}

TEST_F(EffectTest, ASkeletonDrawsItsRegionsAtItsBones) {
    auto* skeleton = spine::SkeletonAnimation::createWithJsonFile("skeleton/fx.json", "skeleton/fx.atlas", 2);
    ASSERT_TRUE(skeleton);
    skeleton->setPosition(360, 500);
    scene->addChild(skeleton);
    auto frame = director()->renderScene();
    auto at = [&](float x, float y) {
        auto p = director()->getOpenGLView()->designToFrameTransform().apply(Vec2(x, y));
        return frame->colorAtPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    };
    EXPECT_GT(at(360, 600).red, 0.99);    // bone 2 at 2 x 50 above the node
    EXPECT_LT(at(360 + 20, 600).red, 0.01);  // a 32-point picture
}

TEST_F(EffectTest, AParticleBurstEmitsForItsDurationAndRemovesItselfWhenFinished) {
    auto* ring = ParticleSystemQuad::create("particles/ring.plist");
    ASSERT_TRUE(ring);
    EXPECT_TRUE(ring->getTexture());
    EXPECT_TRUE(ring->isBlendAdditive());
    ring->setStartColor(Color4F(1, 0, 0, 1));
    ring->setEndColor(Color4F(1, 0, 0, 1));
    ring->setBlendAdditive(false);
    ring->setAutoRemoveOnFinish(true);
    ring->setPosition(360, 584);
    scene->addChild(ring);
    steps(0.3, 0.05);
    EXPECT_GT(ring->getParticleCount(), 5);
    EXPECT_TRUE(ring->isActive());
    auto frame = director()->renderScene();
    auto p = director()->getOpenGLView()->designToFrameTransform().apply(Vec2(360, 584));
    auto c = frame->colorAtPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    EXPECT_GT(c.red, 0.5);
    EXPECT_LT(c.green, 0.1);
    steps(0.4, 0.05);
    EXPECT_FALSE(ring->isActive());
    steps(1.2, 0.05);
    EXPECT_EQ(scene->getChildrenCount(), 0);
    EXPECT_EQ(ParticleSystemQuad::create("particles/missing.plist"), nullptr);
}

TEST_F(EffectTest, ABatchNodeLendsItsTextureAndTheRainRunsForEver) {
    auto* batch = ParticleBatchNode::create("particle.png", 500);
    ASSERT_TRUE(batch);
    auto* rain = ParticleSystemQuad::create("particles/rain.plist");
    ASSERT_TRUE(rain);
    EXPECT_EQ(rain->getTexture(), nullptr);
    batch->addChild(rain);
    EXPECT_EQ(rain->getTexture(), batch->getTexture());
    batch->setPosition(300, 600);
    scene->addChild(batch);
    steps(3, 0.1);
    EXPECT_TRUE(rain->isActive());
    EXPECT_GT(rain->getParticleCount(), 80);
    EXPECT_EQ(ParticleBatchNode::create("missing.png"), nullptr);
}
