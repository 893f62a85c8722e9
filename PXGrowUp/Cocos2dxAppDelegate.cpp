#include "PXGrowUp/Cocos2dxAppDelegate.h"

#include <atomic>
#include <cstdio>
#include <string>

#include "PXGrowUp/CallToJava.h"
#include "PXGrowUp/GameData.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/base/Director.h"
#include "engine/base/EngineLog.h"
#include "engine/platform/GLView.h"

using namespace cocos2d;

namespace {
std::atomic<bool> attached{false};
}

Cocos2dxAppDelegate& Cocos2dxAppDelegate::shared() {
    // Never destroyed: the engine may still ask for it while the process ends.
    static auto* app = new Cocos2dxAppDelegate();
    return *app;
}

Cocos2dxAppDelegate::~Cocos2dxAppDelegate() { log("~Cocos2dxAppDelegate()"); }

bool Cocos2dxAppDelegate::isGLViewAttached() { return attached; }
void Cocos2dxAppDelegate::setGLViewAttached(bool value) { attached = value; }

void Cocos2dxAppDelegate::initGLContextAttrs() {
    GLContextAttrs attrs;  // 8 bits per colour and alpha, depth 24, stencil 8
    GLView::setGLContextAttrs(attrs);
}

bool Cocos2dxAppDelegate::applicationDidFinishLaunching() {
    auto* frames = SpriteFrameCache::getInstance();
    // A missing sheet or sound is logged by the engine and skipped.
    for (const char* sheet : {"publicUI1111.plist", "publicUI2222.plist", "publicUI3333.plist", "publicUI4444.plist",
                              "publicUI5555.plist"})
        frames->addSpriteFramesWithFile(sheet);
    for (int i = 1; i <= 8; ++i) {
        char birds[32];
        std::snprintf(birds, sizeof birds, "bird/bird%d%d%d.plist", i, i, i);
        frames->addSpriteFramesWithFile(birds);
    }
    auto* audio = SimpleAudioEngine::getInstance();
    for (const char* sound : {"music/buttonSound.mp3", "music/closeSound.mp3", "music/pestSound.mp3",
                              "music/sunshineSound.wav", "music/birdSound.mp3"})
        audio->preloadEffect(sound);
    GameData::getInstance()->isOther.assign(1, '0');  // the own garden
    return true;
}

void Cocos2dxAppDelegate::applicationDidEnterBackground() {
    log("applicationDidEnterBackground");
    if (GameData::getInstance()->loginState == LOGIN_SUCCESS || isGLViewAttached()) {
        Director::getInstance()->pause();
        Director::getInstance()->stopAnimation();
    }
}

void Cocos2dxAppDelegate::applicationWillEnterForeground() {
    log("applicationWillEnterForeground");
    Director::getInstance()->resume();
    Director::getInstance()->startAnimation();
    CallToJava::getInstance()->UpdateInfo(0);
}
