#pragma once
// A game view on the test window: a 375 x 618 point host (750 x 1236 pixels)
// with the design resolution 720 x 1168, NO_BORDER. Frames are drawn with
// exact time steps; the display link is stopped so that only the test steps.
#include <memory>

#include "engine/2d/Scene.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLViewImpl.h"
#include "platform/ui/EngineHostView.h"
#include "platform/ui/testing/UiTest.h"

namespace cocos2d::testing {

class EngineTest : public platform::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        host = std::make_shared<platform::EngineHostView>(platform::Rect{{0, 0}, {375, 618}});
        host->setAccessibilityLabel("game");
        window->addSubview(host);
        auto* glview = GLViewImpl::createWithEAGLView(host);
        glview->setFrameSize(750, 1236);
        glview->setDesignResolutionSize(720, 1168, ResolutionPolicy::NO_BORDER);
        director()->setOpenGLView(glview);
        FileUtils::getInstance()->setSearchPaths({fixtures()});
    }
    void TearDown() override {
        director()->end();
        FileUtils::getInstance()->reset();
        UiTest::TearDown();
    }
    static std::string fixtures() { return PELIX_ENGINE_FIXTURES; }
    static Director* director() { return Director::getInstance(); }

    // Runs `scene` and draws the first frame (the scene enters there).
    void run(Scene* scene) {
        director()->runWithScene(scene);
        director()->stopAnimation();
        step(0);
    }
    // One frame `dt` seconds after the last.
    void step(double dt) {
        clock += dt;
        director()->drawFrame(clock);
    }
    // Frames of `dt` until `seconds` have passed.
    void steps(double seconds, double dt) {
        int n = static_cast<int>(seconds / dt + 0.5);
        for (int i = 0; i < n; ++i) step(dt);
    }

    // Where a design point lies on the screen (the host sits at the window's origin).
    platform::Point screenPoint(const Vec2& design) const {
        auto* glview = static_cast<GLViewImpl*>(director()->getOpenGLView());
        Vec2 px = glview->designToFrameTransform().apply(design);
        return platform::Point{px.x / glview->pixelsPerPoint(), px.y / glview->pixelsPerPoint()};
    }

    std::shared_ptr<platform::EngineHostView> host;
    double clock = 100;
};

}  // namespace cocos2d::testing
