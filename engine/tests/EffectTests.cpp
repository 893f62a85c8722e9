#include <gtest/gtest.h>

#include <array>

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
    // The colour a freshly rendered frame shows at a point of the design.
    platform::Color renderedAt(const Vec2& design) {
        auto frame = director()->renderScene();
        auto p = director()->getOpenGLView()->designToFrameTransform().apply(design);
        return frame->colorAtPixel(static_cast<int>(p.x), static_cast<int>(p.y));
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

// A key's bezier curve eases the way to the next key, written as a list of
// four numbers or as curve, c2, c3 and c4: slow at first, whole at the end.
TEST_F(EffectTest, ABezierKeyEasesTheWayToTheNextKey) {
    auto* skeleton = spine::SkeletonAnimation::createWithJsonFile("skeleton/fx.json", "skeleton/fx.atlas", 1);
    ASSERT_TRUE(skeleton);
    scene->addChild(skeleton);
    for (const char* name : {"eased", "easedByNumbers"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(skeleton->setAnimation(0, name, false));
        steps(0.25, 0.05);
        expectNear(skeleton->findBone("2"), 4.008f, 50);  // linear would be 25
        steps(0.25, 0.05);
        expectNear(skeleton->findBone("2"), 15.998f, 50);
        steps(0.5, 0.05);
        expectNear(skeleton->findBone("2"), 100, 50);
    }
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

// Slots follow their attachment and tint keys; a skin shows its own picture
// under a name where it has one, the default skin's elsewhere.
TEST_F(EffectTest, SlotsTakeTheirAttachmentAndTintKeysAndASkinItsOwnPictures) {
    auto* skeleton = spine::SkeletonAnimation::createWithJsonFile("skeleton/fx.json", "skeleton/fx.atlas", 2);
    ASSERT_TRUE(skeleton);
    skeleton->setPosition(360, 500);
    scene->addChild(skeleton);
    auto at = [&](float x, float y) { return renderedAt(Vec2(x, y)); };
    EXPECT_EQ(skeleton->getSlotAttachment("body"), "red");
    EXPECT_GT(at(360, 600).red, 0.99);
    ASSERT_TRUE(skeleton->setSkin("dressed"));
    EXPECT_GT(at(360, 600).green, 0.99);
    EXPECT_LT(at(360, 600).red, 0.01);
    EXPECT_FALSE(skeleton->setSkin("missing"));
    ASSERT_TRUE(skeleton->setSkin("default"));
    EXPECT_GT(at(360, 600).red, 0.99);

    ASSERT_TRUE(skeleton->setAnimation(0, "blink", false));
    steps(0.25, 0.05);
    EXPECT_EQ(skeleton->getSlotAttachment("body"), "green");
    EXPECT_NEAR(skeleton->getSlotColor("body")[3], 0.75, 1e-4);
    EXPECT_NEAR(at(360, 600).green, 0.75, 0.02);  // tinted three quarters opaque
    steps(0.5, 0.05);
    EXPECT_EQ(skeleton->getSlotAttachment("body"), "");  // keyed to none
    EXPECT_LT(at(360, 600).green, 0.01);
    steps(0.5, 0.05);
    EXPECT_EQ(skeleton->getSlotColor("body")[3], 0);
    skeleton->clearTracks();  // back to the setup pose
    EXPECT_EQ(skeleton->getSlotAttachment("body"), "red");
    EXPECT_EQ(skeleton->getSlotColor("body"), (std::array<float, 4>{1, 1, 1, 1}));
    EXPECT_EQ(skeleton->getSlotAttachment("no such slot"), "");
}

// A mesh stretches its region's picture over its triangles, at places in
// its slot's bone or blended from several bones, and follows them.
TEST_F(EffectTest, AMeshStretchesItsPictureOverItsTrianglesAndFollowsItsBones) {
    auto* skeleton = spine::SkeletonAnimation::createWithJsonFile("skeleton/mesh.json", "skeleton/fx.atlas", 1);
    ASSERT_TRUE(skeleton);
    skeleton->setPosition(360, 500);
    scene->addChild(skeleton);
    auto at = [&](float x, float y) { return renderedAt(Vec2(360 + x, 500 + y)); };
    EXPECT_GT(at(0, 50).green, 0.99);
    EXPECT_GT(at(18, 68).green, 0.99);  // 40 points wide, not the picture's 16
    EXPECT_LT(at(0, 75).green, 0.01);
    ASSERT_TRUE(skeleton->setSkin("weighted"));
    EXPECT_GT(at(100, 50).red, 0.99);
    EXPECT_LT(at(0, 50).green, 0.01);
    ASSERT_TRUE(skeleton->setAnimation(0, "up", false));
    steps(1.2, 0.05);  // bone 2 rose 100: the corners it holds alone rose with it
    EXPECT_GT(at(115, 135).red, 0.99);
    EXPECT_LT(at(100, 50).red, 0.01);
}

// The region "halves" lies a quarter turn in the page over the red and the
// green squares: its picture is green above and red below, the mesh too.
TEST_F(EffectTest, AMeshOverARegionStoredTurnedShowsItsPictureUpright) {
    auto* skeleton = spine::SkeletonAnimation::createWithJsonFile("skeleton/mesh.json", "skeleton/fx.atlas", 1);
    ASSERT_TRUE(skeleton);
    skeleton->setPosition(360, 500);
    scene->addChild(skeleton);
    ASSERT_TRUE(skeleton->setSkin("rotated"));
    auto at = [&](float x, float y) { return renderedAt(Vec2(360 + x, 500 + y)); };
    for (float x : {-15.f, 0.f, 15.f}) {
        SCOPED_TRACE(x);
        EXPECT_GT(at(x, 65).green, 0.99);
        EXPECT_LT(at(x, 65).red, 0.01);
        EXPECT_GT(at(x, 35).red, 0.99);
        EXPECT_LT(at(x, 35).green, 0.01);
    }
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

// A free system's particles stay in the world where they were emitted, a
// relative one's in its parent, a grouped one's move with the system.
TEST_F(EffectTest, ParticlesStayInTheSpaceOfTheirPositionType) {
    using Type = ParticleSystem::PositionType;
    const struct {
        Type type;
        Vec2 expected;  // after the system moved right and its parent up
    } cases[] = {{Type::FREE, Vec2(100, 300)}, {Type::RELATIVE, Vec2(100, 400)}, {Type::GROUPED, Vec2(300, 400)}};
    auto white = [&](const Vec2& at) { return renderedAt(at).red > 0.9; };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        auto* parent = Node::create();
        scene->addChild(parent);
        auto* system = ParticleSystemQuad::createWithTotalParticles(1);
        system->setEmissionRate(10);
        system->setLife(100);
        system->setStartSize(20);
        system->setStartColor(Color4F(1, 1, 1, 1));
        system->setEndColor(Color4F(1, 1, 1, 1));
        system->setPositionType(c.type);
        system->setPosition(100, 300);
        parent->addChild(system);
        steps(0.3, 0.05);
        ASSERT_EQ(system->getParticleCount(), 1);
        EXPECT_TRUE(white(Vec2(100, 300)));
        system->setPosition(300, 300);
        parent->setPosition(0, 100);
        EXPECT_TRUE(white(c.expected));
        for (const auto& other : cases) {
            if (other.expected != c.expected) {
                EXPECT_FALSE(white(other.expected));
            }
        }
        parent->removeFromParent();
    }
    EXPECT_EQ(ParticleSystemQuad::createWithTotalParticles(1)->getPositionType(), Type::GROUPED);
}

// A file may carry its picture inside, gzipped and in Base64: it is the
// texture when the named file is missing.
TEST_F(EffectTest, AnEmbeddedPictureIsTheTextureWhenTheNamedOneIsMissing) {
    auto* ring = ParticleSystemQuad::create("particles/embedded.plist");
    ASSERT_TRUE(ring);
    ASSERT_TRUE(ring->getTexture());
    const auto& picture = ring->getTexture()->getImage();
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->pixelWidth(), 4);
    EXPECT_EQ(picture->pixelHeight(), 4);
    EXPECT_GT(picture->colorAtPixel(1, 1).green, 0.99);
    EXPECT_LT(picture->colorAtPixel(1, 1).red, 0.01);
    EXPECT_TRUE(ParticleSystemQuad::create("particles/ring.plist")->getTexture());  // the named file first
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
