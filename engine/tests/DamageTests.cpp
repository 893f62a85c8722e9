// Frames that draw only what changed: what reaches the host is the frame a
// whole redraw would have drawn, pixel for pixel.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/2d/ClippingNode.h"
#include "engine/2d/Label.h"
#include "engine/2d/LayerColor.h"
#include "engine/2d/ParticleSystem.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/TextureCache.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/RandomHelper.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/tests/EngineTestSupport.h"
#include "platform/ui/Image.h"

using namespace cocos2d;
using cocos2d::testing::EngineTest;

namespace {

class DamageTest : public EngineTest {
protected:
    // The director afresh on the same host: caches emptied, nothing kept of the last run.
    void restartDirector() {
        director()->end();
        auto* glview = GLViewImpl::createWithEAGLView(host);
        glview->setFrameSize(750, 1236);
        glview->setDesignResolutionSize(720, 1168, ResolutionPolicy::NO_BORDER);
        director()->setOpenGLView(glview);
        FileUtils::getInstance()->setSearchPaths({fixtures()});
    }

    // The frame's colour bytes (RGB24: the fourth byte of each pixel is not the picture's).
    static std::vector<std::uint32_t> pixels(const platform::Image& image) {
        cairo_surface_t* s = image.surface();
        cairo_surface_flush(s);
        const unsigned char* data = cairo_image_surface_get_data(s);
        const int stride = cairo_image_surface_get_stride(s), w = cairo_image_surface_get_width(s);
        std::vector<std::uint32_t> out;
        for (int y = 0; y < cairo_image_surface_get_height(s); ++y)
            for (int x = 0; x < w; ++x) {
                std::uint32_t px;
                std::memcpy(&px, data + y * stride + x * 4, 4);
                out.push_back(px & 0xffffff);
            }
        return out;
    }

    // A garden in small: a full-screen background, pictures that move, turn,
    // grow and fade, a text that blinks and one that counts, falling
    // particles, a posing skeleton, a picture that comes and goes, all under
    // a dimming with a hole whose text blinks, as a first-run guide.
    Scene* busyScene() {
        auto* scene = Scene::create();
        scene->addChild(LayerColor::create(Color4B(30, 90, 40, 255)), -5);
        for (int i = 0; i < 6; ++i) {
            auto* s = Sprite::create(i % 2 ? "bar.png" : "particle.png");
            s->setPosition(80.f + 100 * i, 200.f + 130 * i);
            s->setScale(1.5f + 0.3f * i);
            if (i % 3 == 0) s->runAction(RepeatForever::create(RotateBy::create(2, 360)));
            if (i % 3 == 1)
                s->runAction(RepeatForever::create(
                    Sequence::create(MoveBy::create(0.7f, Vec2(90, -40)), MoveBy::create(0.7f, Vec2(-90, 40)), nullptr)));
            if (i % 3 == 2)
                s->runAction(RepeatForever::create(
                    Sequence::create(ScaleTo::create(0.5f, 3), FadeTo::create(0.4f, 60), FadeTo::create(0.3f, 255),
                                     ScaleTo::create(0.5f, 1.2f), nullptr)));
            scene->addChild(s, i % 3);
        }
        auto* counter = Label::createWithSystemFont("0", "", 34);
        counter->setPosition(600, 1050);
        scene->addChild(counter, 3);
        counter->schedule([counter, n = 0](float) mutable { counter->setString(std::to_string(++n * 7)); }, 0.25f,
                          "count");
        // Pictures, as the garden's weather has: a picture is drawn alike
        // through any clip, where a shape's antialiased edge cut by the
        // damage's clip may come out a shade apart (a level or two of 255).
        auto* rain = ParticleSystemQuad::create("particles/rain.plist");
        rain->setTexture(TextureCache::getInstance()->addImage("particle.png"));
        rain->setPosition(360, 1100);
        scene->addChild(rain, 4);
        auto* skeleton = spine::SkeletonAnimation::createWithJsonFile("skeleton/fx.json", "skeleton/fx.atlas", 1);
        skeleton->setAnimation(0, "animation", true);
        skeleton->setPosition(300, 500);
        scene->addChild(skeleton, 2);
        auto* mesh = spine::SkeletonAnimation::createWithJsonFile("skeleton/mesh.json", "skeleton/fx.atlas", 1);
        EXPECT_TRUE(mesh && mesh->setSkin("weighted") && mesh->setAnimation(0, "up", true));
        mesh->setPosition(500, 300);
        mesh->setRotation(20);
        scene->addChild(mesh, 2);
        // Comes and goes, and an overlapping pair swaps order.
        auto* visitor = Sprite::create("bar.png");
        visitor->retain();
        visitor->setPosition(420, 640);
        std::shared_ptr<Sprite> held(visitor, [](Sprite* s) { s->release(); });
        auto* under = Sprite::create("particle.png");
        under->setPosition(200, 900);
        under->setScale(3);
        auto* over = Sprite::create("bar.png");
        over->setPosition(210, 905);
        over->setScale(2);
        scene->addChild(under, 1);
        scene->addChild(over, 1);
        scene->schedule(
            [scene, visitor, held, under, n = 0](float) mutable {
                if (visitor->getParent()) visitor->removeFromParent();
                else scene->addChild(visitor, 1);
                scene->reorderChild(under, ++n % 2 ? 1 : 0);
            },
            0.3f, "visit");

        auto* hole = Sprite::create();
        hole->setTextureRect(Rect(0, 0, 160, 120));
        hole->setPosition(420, 640);
        auto* guide = ClippingNode::create(hole);
        guide->setInverted(true);
        guide->addChild(LayerColor::create(Color4B(0, 0, 0, 160)));
        auto* blink = Label::createWithSystemFont("点击继续", "", 30);
        blink->setPosition(360, 420);
        blink->runAction(RepeatForever::create(
            Sequence::create(FadeOut::create(0.6f), FadeIn::create(0.6f), nullptr)));
        guide->addChild(blink);
        scene->addChild(guide, 10);
        return scene;
    }
};

TEST_F(DamageTest, FramesDrawnOnlyWhereThingsChangedMatchWholeRedraws) {
    constexpr int kTicks = 100, kEvery = 5;
    // Every fifth tick's frame, as drawn whole and as drawn in part.
    auto pass = [&](bool changesOnly, std::vector<std::vector<std::uint32_t>>& frames) {
        restartDirector();
        director()->setDrawsChangesOnly(changesOnly);
        RandomHelper::getEngine().seed(20261230);
        clock = 100;
        run(busyScene());
        int partial = 0;  // ticks that drew less than the whole frame
        const unsigned wholeBefore = director()->getWholeFrames();
        for (int i = 0; i < kTicks; ++i) {
            step(1.0 / 60);
            if (i % kEvery == kEvery - 1) frames.push_back(pixels(*director()->lastFrame()));
            if (director()->getLastDrawnPixels() < 750LL * 1236) ++partial;
        }
        director()->setDrawsChangesOnly(true);
        return std::pair{partial, director()->getWholeFrames() - wholeBefore};
    };
    std::vector<std::vector<std::uint32_t>> whole, changes;
    const auto [partialOfWhole, wholeOfWhole] = pass(false, whole);
    EXPECT_EQ(partialOfWhole, 0);
    EXPECT_EQ(wholeOfWhole, static_cast<unsigned>(kTicks));
    const int partial = pass(true, changes).first;
    EXPECT_GT(partial, kTicks * 3 / 4) << "most ticks draw only part of the frame";
    ASSERT_EQ(whole.size(), changes.size());
    for (std::size_t f = 0; f < whole.size(); ++f) {
        SCOPED_TRACE("tick " + std::to_string(f * kEvery + kEvery - 1));
        ASSERT_EQ(whole[f].size(), changes[f].size());
        // The same pixels, but where an antialiased edge is cut by the
        // damage's clip: Cairo fills it a level or two of 255 apart there.
        std::size_t apart = 0, far = 0;
        for (std::size_t k = 0; k < whole[f].size(); ++k) {
            const std::uint32_t a = whole[f][k], b = changes[f][k];
            if (a == b) continue;
            ++apart;
            for (int shift : {0, 8, 16})
                if (std::abs(int((a >> shift) & 255) - int((b >> shift) & 255)) > 2) ++far;
        }
        EXPECT_EQ(far, 0u) << "pixels unlike a whole redraw";
        EXPECT_LT(apart, whole[f].size() / 2000) << "pixels a shade apart";
    }
}

// A still scene draws nothing; a small change draws little more than itself,
// and one with nothing to compare with (a new frame size) draws all.
TEST_F(DamageTest, AStillSceneDrawsNothingAndAChangeDrawsOnlyItsPlace) {
    auto* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(30, 90, 40, 255)), -1);
    auto* sprite = Sprite::create("bar.png");
    sprite->setPosition(200, 200);
    scene->addChild(sprite);
    auto* label = Label::createWithSystemFont("点击继续", "", 30);
    label->setPosition(360, 800);
    scene->addChild(label);
    run(scene);
    // The kept bitmaps' first frames are drawn whole: two changes fill them.
    for (float x : {201.f, 202.f}) {
        sprite->setPositionX(x);
        step(1.0 / 60);
    }
    steps(0.1, 1.0 / 60);
    const unsigned drawn = director()->getDrawnFrames(), whole = director()->getWholeFrames();
    steps(1, 1.0 / 60);
    EXPECT_EQ(director()->getDrawnFrames(), drawn) << "a second of still ticks drew frames";

    const long long all = 750LL * 1236;
    for (auto change : std::vector<std::function<void()>>{[&] { sprite->setPositionX(215); },
                                                          [&] { label->setOpacity(120); },
                                                          [&] { sprite->setVisible(false); }}) {
        const unsigned before = director()->getDrawnFrames();
        change();
        step(1.0 / 60);
        EXPECT_EQ(director()->getDrawnFrames(), before + 1);
        EXPECT_LT(director()->getLastDrawnPixels(), all / 20);
    }
    EXPECT_EQ(director()->getWholeFrames(), whole);
    director()->getOpenGLView()->setFrameSize(740, 1236);
    step(1.0 / 60);
    EXPECT_EQ(director()->getWholeFrames(), whole + 1);
    EXPECT_EQ(director()->getLastDrawnPixels(), 740LL * 1236);
}

}  // namespace
