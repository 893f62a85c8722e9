// The game engine's costs: one frame of 300 sheet sprites (scaled, turned,
// half of them fading) and 20 labels drawn through the director, against the
// same paints made on bare Cairo; and one step of 1,000 running actions.
#include <benchmark/benchmark.h>

#include <cairo.h>
#include <cmath>
#include <memory>

#include "bench/harness/Harness.h"
#include "engine/2d/Label.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrame.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/2d/Texture2D.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Director.h"
#include "engine/base/Scheduler.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLViewImpl.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/EngineHostView.h"
#include "platform/ui/Font.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLayout.h"

using namespace cocos2d;

namespace {

constexpr int kSprites = 300, kLabels = 20;
const char* kFrames[] = {"red.png", "green.png", "flag.png"};

struct Placement {
    float x, y, scale, rotation;
    GLubyte opacity;
};

Placement placement(int i) {
    return {static_cast<float>(20 + (i * 37) % 680), static_cast<float>(20 + (i * 53) % 1120),
            1.5f + static_cast<float>(i % 4), static_cast<float>((i * 29) % 360), static_cast<GLubyte>(i % 2 ? 128 : 255)};
}

std::string labelText(int i) { return "第" + std::to_string(i) + "级 流量币 " + std::to_string(i * 125); }

// The director with a 750 x 1236 pixel game view and the fixture sheet.
std::shared_ptr<platform::EngineHostView> setUpDirector() {
    platform::RunLoop::main();
    auto host = std::make_shared<platform::EngineHostView>(platform::Rect{{0, 0}, {375, 618}});
    auto* glview = GLViewImpl::createWithEAGLView(host);
    glview->setFrameSize(750, 1236);
    glview->setDesignResolutionSize(720, 1168, ResolutionPolicy::NO_BORDER);
    Director::getInstance()->setOpenGLView(glview);
    FileUtils::getInstance()->setSearchPaths({PELIX_ENGINE_FIXTURES});
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheet.plist");
    return host;
}

void BM_DirectorFrame300SpritesAnd20Labels(benchmark::State& state) {
    auto host = setUpDirector();
    auto* director = Director::getInstance();
    auto* scene = Scene::create();
    for (int i = 0; i < kSprites; ++i) {
        auto p = placement(i);
        auto* s = Sprite::createWithSpriteFrameName(kFrames[i % 3]);
        s->setPosition(p.x, p.y);
        s->setScale(p.scale);
        s->setRotation(p.rotation);
        s->setOpacity(p.opacity);
        scene->addChild(s, i % 5);
    }
    for (int i = 0; i < kLabels; ++i) {
        auto* l = Label::createWithSystemFont(labelText(i), "", 28);
        l->setPosition(360, 40 + i * 55);
        scene->addChild(l, 10);
    }
    director->runWithScene(scene);
    director->stopAnimation();
    double t = 0;
    director->drawFrame(t);
    // A tick that changes nothing draws nothing: one sprite moves a point and back, so that
    // every tick draws, and the frame whole, as the bare side paints it.
    director->setPartialFrames(false);
    auto* moving = static_cast<Sprite*>(scene->getChildren().front());
    const float x = moving->getPositionX();
    const auto before = director->lastFrame();  // held, so that no new frame can take its place
    for (auto _ : state) {
        t += 1.0 / 60;
        moving->setPositionX(moving->getPositionX() == x ? x + 1 : x);
        director->drawFrame(t);
        benchmark::DoNotOptimize(director->lastFrame().get());
    }
    if (director->lastFrame() == before) state.SkipWithError("no frame was drawn");
    director->setPartialFrames(true);
    director->end();
}
BENCHMARK(BM_DirectorFrame300SpritesAnd20Labels)->Unit(benchmark::kMillisecond);

// The same pictures and texts painted straight onto a bitmap of the same size.
void BM_BareCairoSamePaints(benchmark::State& state) {
    auto host = setUpDirector();
    auto* cache = SpriteFrameCache::getInstance();
    std::vector<SpriteFrame*> frames;
    for (const char* name : kFrames) frames.push_back(cache->getSpriteFrameByName(name));
    std::vector<std::unique_ptr<platform::TextLayout>> labels;
    platform::TextLayoutOptions options;
    options.font = platform::Font::systemFontOfSize(28);
    options.color = platform::Color::white();
    for (int i = 0; i < kLabels; ++i) labels.push_back(std::make_unique<platform::TextLayout>(labelText(i), options));
    const double scale = 1236.0 / 1168;
    // One bitmap kept across frames and handed out as it is, as the director
    // keeps its frames: the raw side does the least the same frame needs.
    auto bitmap = platform::GraphicsContext::makeBitmap(platform::Size{375, 618}, 2, true);
    cairo_surface_t* surface = cairo_get_target(bitmap->cairo());
    for (auto _ : state) {
        cairo_t* cr = cairo_create(surface);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_paint(cr);
        for (int i = 0; i < kSprites; ++i) {
            auto p = placement(i);
            SpriteFrame* f = frames[static_cast<std::size_t>(i % 3)];
            const Rect& r = f->getRect();
            cairo_save(cr);
            cairo_translate(cr, -6 + p.x * scale, 1236 - p.y * scale);
            cairo_rotate(cr, p.rotation * M_PI / 180);
            cairo_scale(cr, p.scale * scale, p.scale * scale);
            cairo_translate(cr, -r.size.width / 2, -r.size.height / 2);
            cairo_surface_t* region = cairo_surface_create_for_rectangle(
                f->getTexture()->getImage()->surface(), r.origin.x, r.origin.y, r.size.width, r.size.height);
            cairo_set_source_surface(cr, region, 0, 0);
            cairo_rectangle(cr, 0, 0, r.size.width, r.size.height);
            cairo_clip(cr);
            cairo_paint_with_alpha(cr, p.opacity / 255.0);
            cairo_surface_destroy(region);
            cairo_restore(cr);
        }
        for (int i = 0; i < kLabels; ++i) {
            cairo_save(cr);
            cairo_translate(cr, -6 + 360 * scale, 1236 - (40 + i * 55) * scale);
            cairo_scale(cr, scale, scale);
            auto size = labels[static_cast<std::size_t>(i)]->size();
            labels[static_cast<std::size_t>(i)]->draw(cr, platform::Point{-size.width / 2, -size.height / 2});
            cairo_restore(cr);
        }
        cairo_destroy(cr);
        cairo_surface_flush(surface);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(surface));
    }
    Director::getInstance()->end();
}
BENCHMARK(BM_BareCairoSamePaints)->Unit(benchmark::kMillisecond);

void BM_StepThousandRunningActions(benchmark::State& state) {
    auto host = setUpDirector();
    auto* director = Director::getInstance();
    auto* scene = Scene::create();
    for (int i = 0; i < 1000; ++i) {
        auto* n = Node::create();
        scene->addChild(n);
        n->runAction(RepeatForever::create(
            Sequence::create(MoveBy::create(0.5f, Vec2(10, 0)), RotateBy::create(0.5f, 90), nullptr)));
    }
    director->runWithScene(scene);
    director->stopAnimation();
    director->drawFrame(0);
    for (auto _ : state) director->getScheduler()->update(1.0f / 60);
    director->end();
}
BENCHMARK(BM_StepThousandRunningActions)->Unit(benchmark::kMicrosecond);

}  // namespace

PELIX_BENCH_PAIR(BM_DirectorFrame300SpritesAnd20Labels, BM_BareCairoSamePaints, "a frame of 300 sprites and 20 labels through the director", "the same paints on bare Cairo");
PELIX_BENCH_MAIN();
