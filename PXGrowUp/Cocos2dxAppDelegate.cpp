/*
 * Prepares the game's shared art and sounds when the engine starts and stops or restarts the
 * director as the application leaves and returns. Start-up also points GameData at the player's
 * own garden. A process-wide flag records whether a game screen holds the engine's view; together
 * with the login state it decides whether going to the background pauses anything. Coming back
 * ends in a refresh through CallToJava.
 */
#include "PXGrowUp/Cocos2dxAppDelegate.h"

#include <atomic>
#include <cstdio>
#include <string>
#include <vector>

#include "PXGrowUp/CallToJava.h"
#include "PXGrowUp/GameData.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/base/Director.h"
#include "engine/base/EngineLog.h"
#include "engine/platform/GLView.h"
#include "platform/ui/LayoutCheck.h"

using namespace cocos2d;

namespace {
// Atomic, so it can be read and set from different threads without a lock.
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

// Context attributes take effect when the GL view is created, so they must be set before that.
void Cocos2dxAppDelegate::initGLContextAttrs() {
    GLContextAttrs attrs;  // 8 bits per colour and alpha, depth 24, stencil 8
    GLView::setGLContextAttrs(attrs);
}

namespace {

// The game's pictures that its art draws in one or two flat colours on
// purpose: the layout check reads every other named picture that does as
// art not yet made.
void declarePlainPictures() {
    // Groups names by a shared reason, which is passed on with each name. A new flat picture
    // belongs in the group whose reason fits it.
    static const struct {
        const char* why;
        std::vector<const char*> names;
    } kPlain[] = {
        {"a board, a panel or a tab that other pictures and texts stand on",
         {"diban.png", "netErrorB.png", "haoyou.png", "clk2.png", "didi.png", "di02.png", "di03.png", "di04.png",
          "NewbieGuide/search2.png"}},
        {"a row's strip, a ticker's strip or a switch's track",
         {"baitiao.png", "tiaozi.png", "gundongtiao.png", "aocao.png"}},
        {"a progress bar and its track",
         {"jindutiao.png", "jindutiao01.png", "jindutiao02.png", "yly_jindutiao1.png", "yly_jindutiao2.png"}},
        {"a dot, a badge or a ring under a count, a head or a knot",
         {"Loading/dian.png", "hongidan.png", "sldk.png", "quanquan.png", "di.png", "ding.png"}},
        {"the loading flower's first frames: a bare stem", {"Loading/hua1.png", "Loading/hua2.png"}},
        {"a glow, a spark or a veil drawn over the garden",
         {"Particles/fire.png", "getCoinVFX/qipao.png", "fogVFX/wu.png"}},
    };
    for (const auto& group : kPlain)
        for (const char* name : group.names) platform::LayoutCheck::givePlainPicture(name, group.why);
    // Two bases with seven numbers each make fourteen names, from
    // "sunshineVFX/light_cross_moon1.png" to "sunshineVFX/sunny_light_cross7.png".
    for (const char* base : {"sunshineVFX/light_cross_moon", "sunshineVFX/sunny_light_cross"})
        for (int n = 1; n <= 7; ++n)
            platform::LayoutCheck::givePlainPicture(base + std::to_string(n) + ".png", "a ray of the sunshine's glow");
}

}  // namespace

// The plain pictures are declared first, ahead of any sheet being loaded. The result is true in
// every case, so a failed load does not stop the start.
bool Cocos2dxAppDelegate::applicationDidFinishLaunching() {
    declarePlainPictures();
    auto* frames = SpriteFrameCache::getInstance();
    // A missing sheet or sound is logged by the engine and skipped.
    for (const char* sheet : {"publicUI1111.plist", "publicUI2222.plist", "publicUI3333.plist", "publicUI4444.plist",
                              "publicUI5555.plist"})
        frames->addSpriteFramesWithFile(sheet);
    // The number is repeated three times in the name: i = 3 gives "bird/bird333.plist". With i a
    // single digit that is 18 characters and a terminator, well within the 32 of the buffer;
    // two-digit numbers would lengthen it by three.
    for (int i = 1; i <= 8; ++i) {
        char birds[32];
        std::snprintf(birds, sizeof birds, "bird/bird%d%d%d.plist", i, i, i);
        frames->addSpriteFramesWithFile(birds);
    }
    // Effects are loaded ahead so that their first playing does not wait for the file.
    auto* audio = SimpleAudioEngine::getInstance();
    for (const char* sound : {"music/buttonSound.mp3", "music/closeSound.mp3", "music/pestSound.mp3",
                              "music/sunshineSound.wav", "music/birdSound.mp3"})
        audio->preloadEffect(sound);
    GameData::getInstance()->isOther.assign(1, '0');  // the own garden
    return true;
}

// Does nothing while no game is on screen and no login has succeeded. Either condition is enough:
// the view may be attached while the login is still under way.
void Cocos2dxAppDelegate::applicationDidEnterBackground() {
    log("applicationDidEnterBackground");
    if (GameData::getInstance()->loginState == LOGIN_SUCCESS || isGLViewAttached()) {
        Director::getInstance()->pause();
        Director::getInstance()->stopAnimation();
    }
}

// Resumes without the check made on the way out; resuming a director that was not paused does no
// harm.
void Cocos2dxAppDelegate::applicationWillEnterForeground() {
    log("applicationWillEnterForeground");
    Director::getInstance()->resume();
    Director::getInstance()->startAnimation();
    // Flag 0 asks for the day/night check as well, since evening may have come in the meantime.
    // The check runs even if the refresh is refused because canUpdateInfo is false or another is
    // outstanding.
    CallToJava::getInstance()->UpdateInfo(0);
}
