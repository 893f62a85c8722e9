// One frame of the full garden (rain, both birds, three pests, the orchid's
// skeleton, the status bar) through the director, against the same paints
// replayed on bare Cairo; and the garden's own share of a frame, its update.
#include <benchmark/benchmark.h>

#include <cairo.h>
#include <memory>

#include "bench/harness/Harness.h"
#include "PXGrowUp/CallToJava.h"
#include "PXGrowUp/Cocos2dxAppDelegate.h"
#include "PXGrowUp/GameData.h"
#include "PXGrowUp/Scenes/MainScene.h"
#include "engine/2d/RenderContext.h"
#include "engine/2d/Scene.h"
#include "engine/base/Director.h"
#include "engine/base/UserDefault.h"
#include "engine/platform/GLViewImpl.h"
#include "platform/foundation/Calendar.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/EngineHostView.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Image.h"

using namespace cocos2d;

namespace {

// The garden with everything that moves: rain, both birds landed, three pests, a grown orchid.
struct Garden {
    std::shared_ptr<platform::EngineHostView> host;
    MainScene* layer = nullptr;
    double t = 0;

    Garden() {
        platform::RunLoop::main();
        platform::DateComponents noon;
        noon.year = 2026;
        noon.month = 3;
        noon.day = 5;
        noon.hour = 12;
        platform::Clock::setNow(platform::Calendar::current().dateFromComponents(noon).value());
        host = std::make_shared<platform::EngineHostView>(platform::Rect{{0, 0}, {375, 618}});
        auto* glview = GLViewImpl::createWithEAGLView(host);
        glview->setFrameSize(750, 1236);
        glview->setDesignResolutionSize(720, 1168, ResolutionPolicy::NO_BORDER);
        Director::getInstance()->setOpenGLView(glview);
        Cocos2dxAppDelegate::shared().applicationDidFinishLaunching();
        UserDefault::getInstance()->setBoolForKey("isNewbieguide", false);
        auto data = GameData::getInstance();
        data->m_weatherinfo1.Tianqi = "08";  // moderate rain: cloud and rain
        data->m_weatherinfo1.Wendu = "8°C / 14°C";
        data->selfStatus.insectNum = 3;
        data->selfStatus.level = 45;
        data->selfStatus.balance = 120;
        data->selfStatus.availableFlow = 2;
        for (const char* goods : {"b_t_160111", "a_w_160111", "a_f_160111", "a_b_160427"})
            data->setGoodsUsing(goods, 1);
        auto* scene = MainScene::createScene();
        layer = static_cast<MainScene*>(scene->getChildren().front());
        auto* director = Director::getInstance();
        director->runWithScene(scene);
        director->stopAnimation();
        // The birds land and the rain fills the sky.
        for (int i = 0; i < 8 * 60; ++i) frame();
    }
    ~Garden() {
        Director::getInstance()->end();
        CallToJava::destroyInstance();
        GameData::destroyInstance();
        platform::Clock::release();
    }
    void frame() {
        t += 1.0 / 60;
        Director::getInstance()->drawFrame(t);
    }
};

// Settled once for the program: every round of the pair and the update share it.
Garden* settled = nullptr;
Garden& theGarden() {
    if (!settled) settled = new Garden();
    return *settled;
}

void BM_GardenFrameThroughTheDirector(benchmark::State& state) {
    Garden& garden = theGarden();
    MainScene* g = garden.layer;
    if (!g->birdForTest(1) || !g->birdForTest(2) || !g->getChildByTag(MainScene::kFirstPestTag + 2) ||
        !g->getChildByName("rainVFX") || !g->getChildByTag(MainScene::kOrchidTag)) {
        state.SkipWithError("the garden is not complete");
        return;
    }
    for (auto _ : state) {
        garden.frame();
        benchmark::DoNotOptimize(Director::getInstance()->lastFrame().get());
    }
}
BENCHMARK(BM_GardenFrameThroughTheDirector)->Unit(benchmark::kMillisecond);

// The paints of one garden frame, recorded once and replayed onto a bitmap of the same size.
void BM_BareCairoSamePaints(benchmark::State& state) {
    theGarden();
    auto* glview = Director::getInstance()->getOpenGLView();
    cairo_surface_t* recording = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
    cairo_t* rec = cairo_create(recording);
    RenderContext context;
    context.cr = rec;
    context.designToDevice = glview->designToFrameTransform();
    Director::getInstance()->getRunningScene()->visit(context, AffineTransform::IDENTITY, 255, Color3B::WHITE);
    cairo_destroy(rec);
    // One bitmap kept across frames and handed out as it is, as the director
    // keeps its frames: the raw side does the least the same frame needs.
    auto bitmap = platform::GraphicsContext::makeBitmap(platform::Size{375, 618}, 2, true);
    cairo_surface_t* surface = cairo_get_target(bitmap->cairo());
    for (auto _ : state) {
        cairo_t* cr = cairo_create(surface);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_paint(cr);
        cairo_set_source_surface(cr, recording, 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_flush(surface);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(surface));
    }
    cairo_surface_destroy(recording);
}
BENCHMARK(BM_BareCairoSamePaints)->Unit(benchmark::kMillisecond);

// The garden's own per-frame work: pest badge, breathing, birds, sun, share card.
void BM_GardenUpdate(benchmark::State& state) {
    Garden& garden = theGarden();
    for (auto _ : state) garden.layer->update(1.0f / 60);
}
BENCHMARK(BM_GardenUpdate)->Unit(benchmark::kMicrosecond);

// A tick of the garden held still (the director paused: no action, particle or
// skeleton moves): what showing it costs when nothing changes, a 60th of a
// second apart; the frame drawn before it stays.
void BM_GardenStillTick(benchmark::State& state) {
    Garden& garden = theGarden();
    auto* director = Director::getInstance();
    director->pause();
    garden.frame();
    const auto* shown = director->lastFrame().get();
    for (auto _ : state) garden.frame();
    if (director->lastFrame().get() != shown) state.SkipWithError("a still garden drew a frame");
    director->resume();
}
BENCHMARK(BM_GardenStillTick)->Unit(benchmark::kMicrosecond);

// A tick of the garden held still but for the coin balloon, moved a
// fifteenth of a pixel as its bob moves it: drawn only where it changed
// (`partial` 1) and drawn whole (0).
void BM_GardenBalloonTick(benchmark::State& state) {
    Garden& garden = theGarden();
    auto* director = Director::getInstance();
    Node* balloon = garden.layer->getChildByTag(MainScene::kBalloonTag);
    if (!balloon) {
        state.SkipWithError("the garden has no balloon");
        return;
    }
    director->pause();
    director->setPartialFrames(state.range(0) != 0);
    const Vec2 rest = balloon->getPosition();
    const unsigned partly = director->getPartlyDrawnFrames(), drawn = director->getDrawnFrames();
    int n = 0;
    for (auto _ : state) {
        balloon->setPosition(rest + Vec2(0, -0.1f * float(++n % 30)));
        garden.frame();
    }
    balloon->setPosition(rest);
    state.counters["drawn"] = double(director->getDrawnFrames() - drawn) / double(state.iterations());
    state.counters["partly"] = double(director->getPartlyDrawnFrames() - partly) / double(state.iterations());
    director->setPartialFrames(true);
    director->resume();
}
BENCHMARK(BM_GardenBalloonTick)->Arg(1)->Arg(0)->ArgName("partial")->Unit(benchmark::kMicrosecond);

}  // namespace

PELIX_BENCH_PAIR(BM_GardenFrameThroughTheDirector, BM_BareCairoSamePaints, "a frame of the full garden (750 x 1236 pixels) through the director", "the same paints replayed on bare Cairo");
int main(int argc, char** argv) {
    return pelix::bench::run(argc, argv, {}, [] {
        delete settled;
        settled = nullptr;
    });
}
