#pragma once
// The engine's application object of the game: context attributes, the
// shared sprite sheets and sounds at start, pause and resume with the screen.
#include "engine/platform/Application.h"

class Cocos2dxAppDelegate : public cocos2d::Application {
public:
    // The one instance, living for the process.
    static Cocos2dxAppDelegate& shared();

    ~Cocos2dxAppDelegate() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void initGLContextAttrs() override;

    // A game screen has taken the engine's view (cleared at sign-out).
    static bool isGLViewAttached();
    static void setGLViewAttached(bool attached);

private:
    Cocos2dxAppDelegate() = default;
};
