#pragma once
// The game's scenes on a test window: a 375 x 618 point host at design
// 720 x 1168 (NO_BORDER), the game's own resources, frames stepped with exact
// times, and a fresh state record.
#include <memory>

#include "PXGrowUp/Cocos2dxAppDelegate.h"
#include "PXGrowUp/tests/GameTestSupport.h"
#include "engine/2d/Scene.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/2d/TextureCache.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/base/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLViewImpl.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/EngineHostView.h"

namespace gametest {

class SceneTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        ui.set();
        ui.window->setFrame(platform::Rect{{0, 0}, {375, 618}});  // the whole game view can be touched
        host = std::make_shared<platform::EngineHostView>(platform::Rect{{0, 0}, {375, 618}});
        ui.window->addSubview(host);
        attachView();
        cocos2d::FileUtils::getInstance()->reset();
        cocos2d::SpriteFrameCache::getInstance()->removeSpriteFrames();
        cocos2d::SimpleAudioEngine::getInstance()->reset();
        // What the launch loads: the shared sheets and sounds.
        Cocos2dxAppDelegate::shared().applicationDidFinishLaunching();
    }
    void TearDown() override {
        director()->end();
        ui.clear();
        GameTest::TearDown();
    }
    static cocos2d::Director* director() { return cocos2d::Director::getInstance(); }
    // The game's view on the host (again after the director ended).
    // Ends the engine and starts it again on the view, with the launch's sheets.
    void restartEngine() {
        director()->end();
        attachView();
        Cocos2dxAppDelegate::shared().applicationDidFinishLaunching();
    }
    void attachView() {
        auto* glview = cocos2d::GLViewImpl::createWithEAGLView(host);
        glview->setFrameSize(750, 1236);
        glview->setDesignResolutionSize(720, 1168, cocos2d::ResolutionPolicy::NO_BORDER);
        director()->setOpenGLView(glview);
    }

    void run(cocos2d::Scene* scene) {
        director()->runWithScene(scene);
        director()->stopAnimation();
        step(0);
    }
    void step(double dt) {
        clock += dt;
        director()->drawFrame(clock);
    }
    void steps(double seconds, double dt = 1.0 / 30) {
        int n = static_cast<int>(seconds / dt + 0.5);
        for (int i = 0; i < n; ++i) step(dt);
    }
    // The name of the running scene's first layer.
    static std::string runningLayer() {
        auto* scene = director()->getRunningScene();
        if (!scene || scene->getChildren().empty()) return "";
        return scene->getChildren().front()->getName();
    }

    TestWindow ui;
    std::shared_ptr<platform::EngineHostView> host;
    double clock = 100;
};

}  // namespace gametest
