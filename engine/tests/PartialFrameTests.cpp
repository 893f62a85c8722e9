// Frames drawn only where something changed: what reaches the host is the
// frame a whole redraw draws, pixel for pixel, and a small change draws little.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/2d/ClippingNode.h"
#include "engine/2d/Label.h"
#include "engine/2d/LayerColor.h"
#include "engine/2d/ParticleBatchNode.h"
#include "engine/2d/ParticleSystem.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/RandomHelper.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/ui/Scale9Sprite.h"
#include "platform/ui/Image.h"

using namespace cocos2d;
using cocos2d::testing::EngineTest;

namespace {

class PartialFrameTest : public EngineTest {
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

    // The frame's colour bytes (the fourth byte of each pixel is not the picture's).
    static std::vector<std::uint32_t> pixels(const platform::Image& image) {
        cairo_surface_t* s = image.surface();
        EXPECT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS) << "the frame's bitmap gave up";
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

    // A garden in small: a background, a text and a still guide's dimming
    // with a hole and its text over all; in one corner, pictures that bob,
    // turn, grow, fade, flip and tint, a nested group that moves as one, a
    // picture that comes and goes, a pair that swaps order and a text that
    // counts now and then; rain falling in a batch, snow over the whole
    // frame, a burst of particles left where they were emitted by a moving
    // emitter, and two skeletons (pictures and a mesh on moving bones).
    Scene* busyScene() {
        auto* scene = Scene::create();
        scene->addChild(LayerColor::create(Color4B(30, 90, 40, 255)), -5);
        auto* title = Label::createWithSystemFont("家园", "", 40);
        title->setPosition(360, 1100);
        scene->addChild(title);
        auto* corner = Node::create();
        corner->setPosition(60, 120);
        scene->addChild(corner, 1);
        for (int i = 0; i < 6; ++i) {
            auto* s = Sprite::create(i % 2 ? "bar.png" : "particle.png");
            s->setPosition(20.f + 40 * i, 30.f + 50 * (i % 3));
            s->setScale(1.5f + 0.3f * i);
            if (i == 4) s->setFlippedX(true);
            if (i == 5) s->setColor(Color3B(250, 120, 60));
            if (i % 3 == 0) s->runAction(RepeatForever::create(RotateBy::create(2, 360)));
            if (i % 3 == 1)
                s->runAction(RepeatForever::create(Sequence::create(MoveBy::create(0.7f, Vec2(9, -4)),
                                                                    MoveBy::create(0.7f, Vec2(-9, 4)), nullptr)));
            if (i % 3 == 2)
                s->runAction(RepeatForever::create(
                    Sequence::create(ScaleTo::create(0.5f, 3), FadeTo::create(0.4f, 60), FadeTo::create(0.3f, 255),
                                     ScaleTo::create(0.5f, 1.2f), nullptr)));
            corner->addChild(s, i % 3);
        }
        // A balloon with its coin and panel, each bobbing on its own.
        auto* balloon = Sprite::create("bar.png");
        balloon->setPosition(150, 200);
        balloon->setScale(2);
        auto* coin = Sprite::create("particle.png");
        coin->setPosition(20, 10);
        coin->runAction(RepeatForever::create(
            Sequence::create(MoveBy::create(0.7f, Vec2(5, 2)), MoveBy::create(0.7f, Vec2(-5, -2)), nullptr)));
        balloon->addChild(coin, 1);
        auto* panel = ui::Scale9Sprite::create("frame9.png");
        panel->setContentSize(Size(60, 30));
        panel->setPosition(10, -20);
        balloon->addChild(panel, -1);
        balloon->runAction(RepeatForever::create(
            Sequence::create(MoveBy::create(0.8f, Vec2(0, -3)), MoveBy::create(0.8f, Vec2(0, 3)), nullptr)));
        corner->addChild(balloon, 2);

        // A text that grows, rests, and shrinks back.
        auto* sign = Label::createWithSystemFont("商城", "", 28);
        sign->setPosition(240, 260);
        sign->runAction(RepeatForever::create(Sequence::create(ScaleTo::create(0.3f, 1.7f), DelayTime::create(0.2f),
                                                               ScaleTo::create(0.25f, 1), DelayTime::create(0.15f),
                                                               nullptr)));
        corner->addChild(sign, 3);

        auto* counter = Label::createWithSystemFont("0", "", 34);
        counter->setPosition(200, 40);
        corner->addChild(counter, 3);
        counter->schedule([counter, n = 0](float) mutable { counter->setString(std::to_string(++n * 7)); }, 0.5f,
                          "count");
        auto* visitor = Sprite::create("bar.png");
        visitor->retain();
        visitor->setPosition(100, 60);
        std::shared_ptr<Sprite> held(visitor, [](Sprite* s) { s->release(); });
        auto* under = Sprite::create("particle.png");
        under->setPosition(60, 150);
        under->setScale(3);
        auto* over = Sprite::create("bar.png");
        over->setPosition(70, 155);
        over->setScale(2);
        corner->addChild(under, 1);
        corner->addChild(over, 1);
        corner->schedule(
            [corner, visitor, held, under, n = 0](float) mutable {
                if (visitor->getParent()) visitor->removeFromParent();
                else corner->addChild(visitor, 1);
                corner->reorderChild(under, ++n % 2 ? 1 : 0);
            },
            0.3f, "visit");

        auto* batch = ParticleBatchNode::create("particle.png", 500);
        if (auto* rain = ParticleSystemQuad::create("particles/rain.plist")) batch->addChild(rain);
        batch->setPosition(330, 420);
        scene->addChild(batch, 2);
        // Snow over the whole frame: flakes that each cover little of it.
        auto* snowfall = ParticleBatchNode::create("particle.png", 500);
        if (auto* snow = ParticleSystemQuad::create("particles/snow.plist")) snowfall->addChild(snow);
        snowfall->setScale(0.7f);
        scene->addChild(snowfall, 2);
        if (auto* burst = ParticleSystemQuad::create("particles/ring.plist")) {
            burst->setDuration(ParticleSystem::DURATION_INFINITY);
            burst->setPositionType(ParticleSystem::PositionType::FREE);
            burst->setPosition(400, 200);
            burst->runAction(RepeatForever::create(Sequence::create(MoveBy::create(0.6f, Vec2(40, 20)),
                                                                    MoveBy::create(0.6f, Vec2(-40, -20)), nullptr)));
            scene->addChild(burst, 2);
        }
        if (auto* figure = spine::SkeletonAnimation::createWithJsonFile("skeleton/fx.json", "skeleton/fx.atlas", 2)) {
            figure->setAnimation(0, "animation", true);
            figure->setPosition(250, 330);
            scene->addChild(figure, 2);
        }
        if (auto* mesh = spine::SkeletonAnimation::createWithJsonFile("skeleton/mesh.json", "skeleton/fx.atlas", 1)) {
            mesh->setSkin("weighted");
            mesh->setAnimation(0, "up", true);
            mesh->setPosition(90, 400);
            scene->addChild(mesh, 2);
        }

        auto* hole = Sprite::create();
        hole->setTextureRect(Rect(0, 0, 160, 120));
        hole->setPosition(420, 640);
        auto* guide = ClippingNode::create(hole);
        guide->setInverted(true);
        guide->addChild(LayerColor::create(Color4B(0, 0, 0, 160)));
        auto* text = Label::createWithSystemFont("点击继续", "", 30);
        text->setPosition(360, 420);
        guide->addChild(text);
        scene->addChild(guide, 10);
        return scene;
    }
};

TEST_F(PartialFrameTest, FramesDrawnOnlyWhereThingsChangedMatchWholeRedraws) {
    constexpr int kTicks = 120, kEvery = 3;
    // Every third tick's frame, as drawn whole and as drawn in part.
    auto pass = [&](bool partial, std::vector<std::vector<std::uint32_t>>& frames) {
        restartDirector();
        director()->setPartialFrames(partial);
        clock = 100;
        // The same particles in both passes.
        RandomHelper::getEngine().seed(81);
        run(busyScene());
        const unsigned before = director()->getPartlyDrawnFrames(), drawnBefore = director()->getDrawnFrames();
        for (int i = 0; i < kTicks; ++i) {
            step(1.0 / 60);
            if (i % kEvery == kEvery - 1) frames.push_back(pixels(*director()->lastFrame()));
        }
        EXPECT_EQ(director()->getDrawnFrames() - drawnBefore, unsigned(kTicks)) << "something moves every tick";
        director()->setPartialFrames(true);
        return director()->getPartlyDrawnFrames() - before;
    };
    std::vector<std::vector<std::uint32_t>> whole, part;
    EXPECT_EQ(pass(false, whole), 0u);
    EXPECT_GT(pass(true, part), unsigned(kTicks * 3 / 4)) << "most ticks draw only part of the frame";
    ASSERT_EQ(whole.size(), part.size());
    for (std::size_t f = 0; f < whole.size(); ++f) {
        SCOPED_TRACE("tick " + std::to_string(f * kEvery + kEvery - 1));
        ASSERT_EQ(whole[f].size(), part[f].size());
        std::size_t apart = 0;
        for (std::size_t k = 0; k < whole[f].size(); ++k) apart += whole[f][k] != part[f][k];
        EXPECT_EQ(apart, 0u) << "pixels unlike a whole redraw";
    }
}

// A text scaled in passes through sizes on a ladder, but once it rests it
// is drawn at its own size, as a text set at that size from the start is:
// in frames drawn in part, and in whole frames under a clipping node, which
// keeps what it drew while nothing under it changes.
TEST_F(PartialFrameTest, ATextThatComesToRestIsDrawnAtItsOwnSize) {
    for (bool clipped : {false, true}) {
        SCOPED_TRACE(clipped ? "under a clipping node, whole frames" : "frames in part");
        auto frameOf = [&](bool animated) {
            restartDirector();
            director()->setPartialFrames(!clipped);
            auto* scene = Scene::create();
            scene->addChild(LayerColor::create(Color4B(30, 90, 40, 255)), -1);
            Node* parent = scene;
            if (clipped) {
                auto* window = Sprite::create();
                window->setTextureRect(Rect(0, 0, 600, 300));
                window->setPosition(360, 600);
                parent = ClippingNode::create(window);
                scene->addChild(parent);
            }
            auto* text = Label::createWithSystemFont("账户余额不足，无法购买", "", 30);
            text->setPosition(360, 600);
            if (animated) text->runAction(ScaleTo::create(0.4f, 1.37f));
            else text->setScale(1.37f);
            parent->addChild(text);
            run(scene);
            steps(0.7, 1.0 / 60);
            director()->setPartialFrames(true);
            return pixels(*director()->lastFrame());
        };
        const auto settled = frameOf(true), still = frameOf(false);
        ASSERT_EQ(settled.size(), still.size());
        std::size_t apart = 0;
        for (std::size_t k = 0; k < still.size(); ++k) apart += settled[k] != still[k];
        EXPECT_EQ(apart, 0u);
    }
}

// A text that grows and shrinks back again and again, at whatever frame
// rate, is drawn at a bounded set of sizes (each new size keeps glyphs in
// the text library), not at a new size every frame of every time.
TEST_F(PartialFrameTest, ATextScaledOverAndOverIsDrawnAtABoundedSetOfSizes) {
    std::set<long> sizes;
    Label::setDrawWatch([&](const Label&, cairo_t* cr, const platform::Rect&, bool after) {
        if (after) return;
        cairo_matrix_t m;
        cairo_get_matrix(cr, &m);
        sizes.insert(std::lround(std::sqrt(std::abs(m.xx * m.yy - m.xy * m.yx)) * 1e6));
    });
    auto* scene = Scene::create();
    auto* text = Label::createWithSystemFont("杀虫剂", "", 28);
    text->setPosition(360, 600);
    scene->addChild(text);
    run(scene);
    for (double dt : {1.0 / 60, 1.0 / 53, 1.0 / 47, 1.0 / 31}) {
        text->runAction(Sequence::create(ScaleTo::create(0.3f, 1.7f), DelayTime::create(0.1f),
                                         ScaleTo::create(0.25f, 1), nullptr));
        steps(0.8, dt);
    }
    Label::setDrawWatch(nullptr);
    // 32 steps a doubling, from 1 to 1.7 times: 25 or 26 rungs, and the two sizes it rests at.
    EXPECT_LE(sizes.size(), 28u);
    EXPECT_GE(sizes.size(), 10u) << "it was drawn as it moved";
}

// A still scene draws nothing; a small change draws a part, and one with
// nothing to compare with (a new frame size, a change under a clipping node)
// draws all.
TEST_F(PartialFrameTest, AStillSceneDrawsNothingAndASmallChangeDrawsAPart) {
    auto* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(30, 90, 40, 255)), -1);
    auto* sprite = Sprite::create("bar.png");
    sprite->setPosition(200, 200);
    scene->addChild(sprite);
    auto* hole = Sprite::create();
    hole->setTextureRect(Rect(0, 0, 100, 100));
    hole->setPosition(500, 700);
    auto* clip = ClippingNode::create(hole);
    auto* inside = LayerColor::create(Color4B(200, 0, 0, 255));
    clip->addChild(inside);
    scene->addChild(clip);
    run(scene);
    // The kept bitmaps' first frames are drawn whole: changes fill them.
    for (float x : {201.f, 202.f, 203.f, 204.f}) {
        sprite->setPositionX(x);
        step(1.0 / 60);
    }
    steps(0.1, 1.0 / 60);
    const unsigned drawn = director()->getDrawnFrames();
    steps(1, 1.0 / 60);
    EXPECT_EQ(director()->getDrawnFrames(), drawn) << "a second of still ticks drew frames";

    struct Case {
        const char* what;
        std::function<void()> change;
        bool part;
    };
    const Case cases[] = {
        {"a picture moves", [&] { sprite->setPositionX(215); }, true},
        {"a picture fades", [&] { sprite->setOpacity(120); }, true},
        {"a picture goes", [&] { sprite->setVisible(false); }, true},
        {"a picture comes back", [&] { sprite->setVisible(true); }, true},
        {"under a clipping node", [&] { inside->setColor(Color3B(0, 0, 200)); }, false},
        {"the frame's size", [&] { director()->getOpenGLView()->setFrameSize(740, 1236); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const unsigned before = director()->getDrawnFrames(), partly = director()->getPartlyDrawnFrames();
        c.change();
        step(1.0 / 60);
        EXPECT_EQ(director()->getDrawnFrames(), before + 1);
        EXPECT_EQ(director()->getPartlyDrawnFrames(), partly + (c.part ? 1 : 0));
        // It settles: a picture first seen at a size is drawn again once, scaled once.
        steps(0.1, 1.0 / 60);
        const unsigned settled = director()->getDrawnFrames();
        steps(0.2, 1.0 / 60);
        EXPECT_EQ(director()->getDrawnFrames(), settled);
    }
}

// Pictures drawn at whole pixels (scaled once) that drift by a tenth of a
// pixel a tick, alone, as a nested group and as a skeleton's: a frame is
// drawn only on the ticks that move one of them onto other pixels, and on
// every tick that draws none the frame shown is what a whole drawing is.
TEST_F(PartialFrameTest, PicturesDriftingLessThanAPixelDrawAFrameOnlyWhenTheyReachOtherPixels) {
    auto* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(30, 90, 40, 255)), -1);
    auto* alone = Sprite::create("bar.png");
    alone->setPosition(200, 200);
    alone->setScale(1.5f);
    scene->addChild(alone);
    // A group that paints nothing itself, holding a picture holding a picture.
    auto* group = Node::create();
    group->setPosition(400, 500);
    auto* balloon = Sprite::create("bar.png");
    balloon->setScale(2);
    auto* coin = Sprite::create("particle.png");
    coin->setPosition(10, 5);
    balloon->addChild(coin);
    group->addChild(balloon);
    scene->addChild(group);
    auto* figure = spine::SkeletonAnimation::createWithJsonFile("skeleton/fx.json", "skeleton/fx.atlas", 2);
    ASSERT_TRUE(figure);
    figure->setPosition(250, 800);
    scene->addChild(figure);
    run(scene);
    steps(0.2, 1.0 / 60);  // each picture scaled once at its size
    const unsigned drawn = director()->getDrawnFrames();
    constexpr int kTicks = 60;
    int still = 0;
    for (int i = 1; i <= kTicks; ++i) {
        SCOPED_TRACE("tick " + std::to_string(i));
        // Under a tenth of a pixel on the device each tick.
        alone->setPositionX(200 + 0.07f * float(i));
        group->setPositionY(500 - 0.05f * float(i));
        coin->setPositionX(10 + 0.06f * float(i));
        figure->setPositionY(800 + 0.08f * float(i));
        const unsigned before = director()->getDrawnFrames();
        step(1.0 / 60);
        if (director()->getDrawnFrames() != before) continue;
        ++still;
        const auto shown = pixels(*director()->lastFrame());
        const auto whole = pixels(*director()->renderScene());
        std::size_t apart = 0;
        for (std::size_t k = 0; k < shown.size(); ++k) apart += shown[k] != whole[k];
        ASSERT_EQ(apart, 0u) << "a tick that drew nothing shows pixels unlike a whole drawing";
    }
    // Each moves four or five pixels in all: a few frames, not one a tick.
    EXPECT_GE(director()->getDrawnFrames() - drawn, 3u);
    EXPECT_GE(still, kTicks / 3);
}

// What an opaque picture hides is not drawn again while the picture stays:
// snow falling and a picture turning under it draw no frame, a text fading
// over it draws its own box, and once the picture goes what lay under it
// shows, as a whole redraw draws it.
TEST_F(PartialFrameTest, WhatAnOpaquePictureHidesDrawsNoFrame) {
    restartDirector();
    auto* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(30, 90, 40, 255)), -1);
    auto* snowfall = ParticleBatchNode::create("particle.png", 500);
    if (auto* snow = ParticleSystemQuad::create("particles/snow.plist")) snowfall->addChild(snow);
    scene->addChild(snowfall, 1);
    auto* turning = Sprite::create("bar.png");
    turning->setPosition(300, 500);
    turning->runAction(RepeatForever::create(RotateBy::create(2, 360)));
    scene->addChild(turning, 1);
    auto* cover = Sprite::create("white.png");
    cover->setPosition(360, 584);
    cover->setScale(720 / 8.f, 1168 / 8.f);
    scene->addChild(cover, 2);
    auto* hint = Label::createWithSystemFont("点击继续", "", 30);
    hint->setPosition(360, 100);
    scene->addChild(hint, 3);
    run(scene);
    steps(0.3, 1.0 / 60);
    auto sameAsWhole = [&] {
        const auto shown = pixels(*director()->lastFrame()), whole = pixels(*director()->renderScene());
        ASSERT_EQ(shown.size(), whole.size());
        std::size_t apart = 0;
        for (std::size_t k = 0; k < shown.size(); ++k) apart += shown[k] != whole[k];
        EXPECT_EQ(apart, 0u) << "pixels unlike a whole redraw";
    };

    unsigned drawn = director()->getDrawnFrames();
    steps(1, 1.0 / 60);
    EXPECT_EQ(director()->getDrawnFrames(), drawn) << "what lies under the picture drew frames";

    hint->runAction(FadeTo::create(0.5f, 40));
    drawn = director()->getDrawnFrames();
    const unsigned partly = director()->getPartlyDrawnFrames();
    steps(0.5, 1.0 / 60);
    EXPECT_GT(director()->getDrawnFrames(), drawn + 20) << "the text over the picture fades";
    EXPECT_GE(director()->getPartlyDrawnFrames() - partly + 2, director()->getDrawnFrames() - drawn)
        << "the fade's frames are drawn in part";
    sameAsWhole();

    cover->setVisible(false);
    drawn = director()->getDrawnFrames();
    steps(0.5, 1.0 / 60);
    EXPECT_GT(director()->getDrawnFrames(), drawn + 20) << "the snow shows once the picture goes";
    sameAsWhole();
}

}  // namespace
