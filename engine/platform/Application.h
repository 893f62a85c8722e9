#pragma once
// The game's application object: the one instance (made by the game) is
// told of launch, background and foreground; run() launches it and starts
// the director's loop.
namespace cocos2d {

class Application {
public:
    Application();
    virtual ~Application();
    static Application* getInstance();

    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    virtual void setAnimationInterval(float interval);
    virtual void initGLContextAttrs() {}

    // applicationDidFinishLaunching, then, when it answers true, the
    // director's animation starts. Answers 0, or 1 when launching failed.
    int run();
};

}  // namespace cocos2d
