/*
 * Runs the director on a test host and checks what it shows after a known amount of simulated
 * time. Most tests build a scene, hand it over with run, move time on with step or steps, then
 * read the running scene, frame counters, pixels or recorded callbacks. Scene changes are
 * requested first and checked after at least one tick. Scenes and nodes are reference counted, so
 * a test that reads one after the director may have dropped it takes its own reference and
 * releases it at the end.
 */
#include <gtest/gtest.h>

#include "engine/2d/Label.h"
#include "engine/2d/LayerColor.h"
#include "engine/2d/ParticleSystem.h"
#include "engine/2d/ProgressTimer.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/Transition.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListenerTouch.h"
#include "engine/base/Scheduler.h"
#include "engine/base/Touch.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/platform/Application.h"
#include "engine/tests/EngineTestSupport.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Image.h"

using namespace cocos2d;
using cocos2d::testing::EngineTest;

namespace {

class DirectorTest : public EngineTest {};

// A scene whose one layer records where touches arrive.
struct TouchRecorder {
    std::vector<Vec2> began, ended;
    // The callbacks hold this recorder's address, so it must outlive any touch sent to the node.
    // The claim value becomes the answer to the touch's beginning; a one-by-one listener gets the
    // later phases only of a touch it claimed, so passing false leaves ended empty.
    EventListenerTouchOneByOne* listen(Node* node, bool swallow = false, bool claim = true) {
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallow);
        l->onTouchBegan = [this, claim](Touch* t, Event*) {
            began.push_back(t->getLocation());
            return claim;
        };
        l->onTouchEnded = [this](Touch* t, Event*) { ended.push_back(t->getLocation()); };
        node->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, node);
        return l;
    }
};

}  // namespace

TEST_F(DirectorTest, NoBorderFitsTheDesignAreaAndTouchesArriveInDesignCoordinates) {
    // A 750 x 1236 frame over a 720 x 1168 design takes the larger ratio, 1236 / 1168 = 1.058, so
    // the height fits exactly. The width shows 750 / 1.058 = 708.7 design points, and the 11.3 cut
    // off are split between both sides, which puts the visible origin at 5.6.
    EXPECT_NEAR(director()->getVisibleSize().width, 708.7, 0.05);
    EXPECT_NEAR(director()->getVisibleSize().height, 1168, 0.001);
    EXPECT_NEAR(director()->getVisibleOrigin().x, 5.6, 0.05);
    EXPECT_EQ(director()->getVisibleOrigin().y, 0);
    EXPECT_EQ(director()->getWinSize(), Size(720, 1168));

    auto* scene = Scene::create();
    TouchRecorder rec;
    rec.listen(scene);
    run(scene);
    platform::Driver driver;
    // In frame pixels this is (375, 618). Divided by 1.058 and moved by the visible origin, x is
    // 354.4 + 5.6 = 360 and y is 584, the middle of the design area.
    ASSERT_TRUE(driver.tapAt(platform::Point{187.5, 309}));  // the host's centre
    ASSERT_EQ(rec.began.size(), 1u);
    ASSERT_EQ(rec.ended.size(), 1u);
    EXPECT_NEAR(rec.began[0].x, 360, 0.01);
    EXPECT_NEAR(rec.began[0].y, 584, 0.01);
}

TEST_F(DirectorTest, TheDisplayLinkDrawsEveryFrameAtSixtyAndNoneWhenPausedAndStopped) {
    director()->setAnimationInterval(1.0 / 60);
    director()->runWithScene(Scene::create());
    auto frames = director()->getTotalFrames();
    // 17 ms is just over one sixtieth of a second, so each advance crosses one frame boundary; the
    // surplus after ten, about 3 ms, is too small to add an eleventh frame.
    for (int i = 0; i < 10; ++i) platform::RunLoop::main().advanceClock(std::chrono::milliseconds(17));
    EXPECT_EQ(director()->getTotalFrames(), frames + 10);
    ASSERT_TRUE(host->frameImage());
    EXPECT_EQ(host->frameImage()->pixelWidth(), 750);
    EXPECT_EQ(host->frameImage()->pixelHeight(), 1236);

    director()->pause();
    director()->stopAnimation();
    frames = director()->getTotalFrames();
    for (int i = 0; i < 10; ++i) platform::RunLoop::main().advanceClock(std::chrono::milliseconds(17));
    EXPECT_EQ(director()->getTotalFrames(), frames);
    director()->resume();
    director()->startAnimation();
    // One advance gives one frame: the ten intervals spent stopped are not made up for.
    platform::RunLoop::main().advanceClock(std::chrono::milliseconds(17));
    EXPECT_EQ(director()->getTotalFrames(), frames + 1);
}

TEST_F(DirectorTest, AFrameIsDrawnAgainOnlyWhenSomethingItShowsChanged) {
    auto* scene = Scene::create();
    auto* back = LayerColor::create(Color4B(10, 20, 30, 255));
    auto* sprite = Sprite::create("bar.png");
    sprite->setPosition(200, 200);
    auto* label = Label::createWithSystemFont("12", "", 30);
    label->setPosition(400, 400);
    auto* bar = ProgressTimer::create(Sprite::create("bar.png"));
    bar->setPosition(300, 700);
    auto* particles = ParticleSystemQuad::create("particles/ring.plist");
    // A live emitter would change the picture on each tick and hide whether the other nodes cause
    // drawing.
    particles->stopSystem();
    scene->addChild(back);
    scene->addChild(sprite);
    scene->addChild(label);
    scene->addChild(bar);
    scene->addChild(particles);
    run(scene);
    steps(2, 1.0 / 60);  // the stopped system's last particles die out

    // Compares which image the director holds before and after one tick, not its pixels, so a
    // redraw that comes out identical still counts as drawn.
    const auto drawn = [this] {
        auto before = director()->lastFrame();
        step(1.0 / 60);
        return director()->lastFrame() != before;
    };
    ASSERT_TRUE(director()->lastFrame());
    EXPECT_FALSE(drawn()) << "nothing changed, yet the frame was drawn again";
    EXPECT_FALSE(drawn());

    // The order matters, as the changes add up on the same nodes. The sprite is hidden only after
    // its other changes, which would not show on a hidden node; the label is removed after its
    // last use, since the test holds no reference to it; the particles come last because they keep
    // drawing.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"a move", [&] { sprite->setPositionX(210); }},
        {"a scale", [&] { sprite->setScale(2); }},
        {"a turn", [&] { sprite->setRotation(30); }},
        {"a flip", [&] { sprite->setFlippedX(true); }},
        {"another picture", [&] { sprite->setTextureRect(Rect(0, 0, 4, 4)); }},
        {"opacity", [&] { sprite->setOpacity(100); }},
        {"hidden", [&] { sprite->setVisible(false); }},
        {"a layer's colour", [&] { back->setColor(Color3B(200, 0, 0)); }},
        {"a layer's size", [&] { back->setContentSize(Size(100, 100)); }},
        {"a label's text", [&] { label->setString("13"); }},
        {"a label's colour", [&] { label->setTextColor(Color4B(255, 0, 0, 255)); }},
        {"a bar's fill", [&] { bar->setPercentage(40); }},
        {"a child added", [&] { scene->addChild(Sprite::create("bar.png")); }},
        {"a child's order", [&] { scene->reorderChild(back, 10); }},
        {"a child removed", [&] { scene->removeChild(label); }},
        {"particles", [&] {
             particles->resetSystem();
             steps(0.2, 1.0 / 60);
         }},
    };
    for (const auto& [what, change] : changes) {
        change();
        EXPECT_TRUE(drawn()) << what << " did not draw the frame again";
        if (std::string(what) != "particles") {
            // A picture first seen at a size is drawn once more where it lies, scaled once.
            drawn();
            EXPECT_FALSE(drawn()) << "after " << what;
        }
    }
    // The moving particles draw every frame until the system stops and its particles die.
    EXPECT_TRUE(drawn());
    particles->stopSystem();
    steps(3, 1.0 / 60);
    EXPECT_FALSE(drawn());
}

// Effects whose clock runs on while nothing they show changes: an ended
// one-shot skeleton, a looping one on a held key, a running emitter of
// particles that are all faded out. A tick draws only while a pose changes.
TEST_F(DirectorTest, TicksThatMoveNothingShownDrawNothingWhileTheirEffectsRunOn) {
    auto* scene = Scene::create();
    auto skeleton = [&](const char* animation, bool loop) {
        auto* s = spine::SkeletonAnimation::createWithJsonFile("skeleton/fx.json", "skeleton/fx.atlas", 1);
        // EXPECT is used because ASSERT returns without a value, which does not compile in a
        // lambda that returns a pointer.
        EXPECT_TRUE(s && s->setAnimation(0, animation, loop)) << animation;
        scene->addChild(s);
        return s;
    };
    auto* played = skeleton("animation", false);
    played->setPosition(200, 300);
    skeleton("idle", true)->setPosition(400, 300);  // its one key is stepped: the pose holds
    auto* unseen = ParticleSystemQuad::create("particles/unseen.plist");
    ASSERT_TRUE(unseen);
    unseen->setPosition(360, 800);
    scene->addChild(unseen);
    run(scene);
    steps(1.5, 1.0 / 60);  // the one-shot animation (a second long) has ended
    // These two checks keep the test from passing emptily: the ended animation still occupies its
    // track and the emitter still has particles, so there is something that could have caused
    // drawing.
    ASSERT_TRUE(played->getCurrent(0));
    ASSERT_GT(unseen->getParticleCount(), 0);

    const auto drawnOver = [this](double seconds) {
        const unsigned before = director()->getDrawnFrames();
        steps(seconds, 1.0 / 60);
        return director()->getDrawnFrames() - before;
    };
    EXPECT_EQ(drawnOver(1), 0u) << "a second of ticks that changed nothing shown drew frames";
    // A pose that changes draws each tick, and once it holds again nothing more.
    played->setAnimation(0, "animation", false);
    // Half a second is 30 ticks, all within the one-second animation, so the pose changes on each
    // of them.
    EXPECT_EQ(drawnOver(0.5), 30u);
    // Brings the replay to 1.5 seconds, past its end, before counting again.
    steps(1, 1.0 / 60);
    EXPECT_EQ(drawnOver(1), 0u);
}

TEST_F(DirectorTest, TimersRepeatAndHoldWhileTheDirectorIsPaused) {
    auto* scene = Scene::create();
    std::vector<double> calls;
    double t = 0;
    // A repeat count of 20 comes on top of the first call, giving 21 calls, at 0.5, 1.0 and so on
    // up to 21 x 0.5 = 10.5 seconds. The loop runs to 12 seconds so that a 22nd call, due at 11,
    // would be caught.
    scene->schedule([&](float) { calls.push_back(t); }, 0.5f, 20, 0, "fire");
    run(scene);
    for (int i = 0; i < 30 * 12; ++i) {  // 12 s of 1/30 s frames
        // Moved on before the step, so a callback records the time at the end of the tick that
        // fires it.
        t += 1.0 / 30;
        step(1.0 / 30);
    }
    ASSERT_EQ(calls.size(), 21u);
    EXPECT_NEAR(calls.front(), 0.5, 1e-6);
    EXPECT_NEAR(calls.back(), 10.5, 1e-6);

    int ticks = 0;
    scene->schedule([&](float) { ++ticks; }, 0.1f, "tick");
    director()->pause();
    steps(1, 0.05);
    EXPECT_EQ(ticks, 0);
    director()->resume();
    steps(1, 0.05);
    // The second after resuming holds ten intervals of 0.1. Twenty calls would mean the paused
    // second had been caught up.
    EXPECT_EQ(ticks, 10);
}

TEST_F(DirectorTest, OnceUpdateAndUnscheduleFromInsideTheirCallbacks) {
    auto* scene = Scene::create();
    int once = 0, every = 0, updates = 0;
    scene->scheduleOnce([&](float) { ++once; }, 0.2f, "once");
    // With no interval given it is called on each tick. It removes itself during its third call,
    // so the scheduler has to cope with an entry vanishing while that entry is running; the
    // remaining seven of the ten ticks must not reach it.
    scene->schedule(
        [&](float) {
            if (++every == 3) scene->unschedule("every");
        },
        "every");
    struct Updater : Node {
        int* n;
        void update(float) override { ++*n; }
    };
    auto* updater = new Updater();
    updater->autorelease();
    // The pointer has no initial value, so it must be set before the first tick calls update.
    updater->n = &updates;
    updater->scheduleUpdate();
    scene->addChild(updater);
    run(scene);
    steps(1, 0.1);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(every, 3);
    EXPECT_EQ(updates, 10);
    updater->unscheduleUpdate();
    steps(0.5, 0.1);
    EXPECT_EQ(updates, 10);
}

TEST_F(DirectorTest, PushReplaceWithASlideAndPopReturnsToTheFirstScene) {
    auto* a = Scene::create();
    a->setName("A");
    run(a);
    auto* b = Scene::create();
    director()->pushScene(b);
    step(1.0 / 60);
    EXPECT_EQ(director()->getRunningScene(), b);
    // The pushed scene covers the first one, which stays on the stack and is kept alive by it.
    EXPECT_TRUE(a->getReferenceCount() > 0);

    auto* c = Scene::create();
    // Popping drops the director's hold on this scene, yet its running state is read afterwards.
    c->retain();
    director()->replaceScene(TransitionSlideInL::create(0.5f, c));
    step(1.0 / 60);
    EXPECT_NE(dynamic_cast<TransitionScene*>(director()->getRunningScene()), nullptr);
    steps(0.25, 1.0 / 60);
    EXPECT_LT(c->getPositionX(), 0);  // still sliding in from the left
    // Together with the 0.25 seconds before, this passes the slide's 0.5, so the transition has
    // given way to its target scene.
    steps(0.35, 1.0 / 60);
    EXPECT_EQ(director()->getRunningScene(), c);
    EXPECT_EQ(c->getPosition(), Vec2(0, 0));
    // Replacing swaps only the top entry: the first scene is still below, ready for the pop.
    EXPECT_EQ(director()->sceneStackSize(), 2u);

    director()->popScene();
    step(1.0 / 60);
    EXPECT_EQ(director()->getRunningScene(), a);
    EXPECT_TRUE(a->isRunning());
    EXPECT_FALSE(c->isRunning());
    c->release();
}

TEST_F(DirectorTest, AFadeIsBlackHalfwayAndShowsTheNewSceneAtItsEnd) {
    auto* white = Scene::create();
    white->addChild(LayerColor::create(Color4B(255, 255, 255, 255)));
    run(white);
    auto* next = Scene::create();
    next->addChild(LayerColor::create(Color4B(0, 0, 255, 255)));
    director()->replaceScene(TransitionFade::create(2, next, Color3B::BLACK));
    step(1.0 / 60);  // the transition enters
    // Half of the two-second fade: the old scene has gone to black and the new one has not begun
    // to appear. The pixel read is the centre of the 750 x 1236 frame.
    steps(1, 0.05);
    auto frame = director()->lastFrame();
    ASSERT_TRUE(frame);
    auto mid = frame->colorAtPixel(375, 618);
    EXPECT_LT(mid.red + mid.green + mid.blue, 0.02);
    steps(1, 0.05);
    // Two ticks beyond the fade's length leave room for the handover and for a frame of the new
    // scene by itself.
    step(0.05);
    step(0.05);
    EXPECT_EQ(director()->getRunningScene(), next);
    auto blue = director()->lastFrame()->colorAtPixel(375, 618);
    EXPECT_GT(blue.blue, 0.99);
    EXPECT_LT(blue.red, 0.01);
}

// A scene put in a fade's place before it ended (the tab left and opened
// again meanwhile) runs: its timers tick, and the fade's own new scene goes.
TEST_F(DirectorTest, ASceneThatCutsAFadeShortRunsAndTheFadesNewSceneGoes) {
    run(Scene::create());
    auto* faded = Scene::create();
    faded->retain();
    director()->replaceScene(TransitionFade::create(2, faded));
    step(1.0 / 60);
    steps(0.5, 0.05);
    ASSERT_NE(dynamic_cast<TransitionScene*>(director()->getRunningScene()), nullptr);
    // The incoming scene already runs inside the fade, so cutting the fade short has to stop it as
    // well.
    ASSERT_TRUE(faded->isRunning());

    auto* next = Scene::create();
    int ticks = 0;
    next->schedule([&](float) { ++ticks; }, 0.1f, "tick");
    director()->replaceScene(next);
    step(1.0 / 60);
    steps(1, 0.05);
    EXPECT_EQ(director()->getRunningScene(), next);
    EXPECT_TRUE(next->isRunning());
    // One second holds ten intervals of 0.1; nine are accepted, as the timer may start a tick
    // late.
    EXPECT_GE(ticks, 9);
    EXPECT_FALSE(faded->isRunning());
    // Goes past the moment the two-second fade would have ended, when a leftover handover would
    // put its scene back.
    steps(2, 0.05);
    EXPECT_EQ(director()->getRunningScene(), next) << "the fade came back to its own scene";
    faded->release();
}

TEST_F(DirectorTest, TouchesAreOffDuringATransitionAndReachOnlyTheRunningScene) {
    auto* a = Scene::create();
    TouchRecorder inA;
    inA.listen(a);
    run(a);
    auto* b = Scene::create();
    TouchRecorder inB;
    inB.listen(b);
    // Keeps the scene and its listener in existence after the replacement, so a missing second
    // touch means touches were off, not that the listener was gone.
    b->retain();
    director()->pushScene(b);
    step(0.1);
    platform::Driver driver;
    driver.tap(host);
    EXPECT_EQ(inA.began.size(), 0u);
    EXPECT_EQ(inB.began.size(), 1u);

    director()->replaceScene(TransitionFade::create(1, Scene::create()));
    // A tenth of the one-second fade, so the next tap falls in the middle of the transition.
    step(0.1);
    driver.tap(host);
    EXPECT_EQ(inB.began.size(), 1u);
    b->release();
}

TEST_F(DirectorTest, ApplicationRunStartsTheLoopOnlyAfterASuccessfulLaunch) {
    struct App : Application {
        // Decides what the launch callback reports, so one application object can go through a
        // failed launch and then a successful one.
        bool ok = true;
        int launches = 0;
        bool applicationDidFinishLaunching() override {
            ++launches;
            return ok;
        }
        void applicationDidEnterBackground() override {}
        void applicationWillEnterForeground() override {}
    } app;
    EXPECT_EQ(Application::getInstance(), &app);
    app.ok = false;
    EXPECT_EQ(app.run(), 1);
    EXPECT_FALSE(director()->isAnimating());
    app.ok = true;
    EXPECT_EQ(app.run(), 0);
    EXPECT_TRUE(director()->isAnimating());
    app.setAnimationInterval(1.0f / 30);
    // Thirty frames a second on a sixty-hertz display link means firing on every second refresh.
    EXPECT_EQ(host->displayLink().frameInterval(), 2);
}

TEST_F(DirectorTest, NullScenesAreRefused) {
    // No scene has been run yet, so a null that got through would show as a stack entry.
    director()->runWithScene(nullptr);
    director()->replaceScene(nullptr);
    director()->pushScene(nullptr);
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    EXPECT_EQ(director()->sceneStackSize(), 0u);
}
