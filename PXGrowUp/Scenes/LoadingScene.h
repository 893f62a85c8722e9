#pragma once
// The first scene of the own garden while the player is not known to be
// signed in: restores the last figures, starts the login and moves on to the
// garden once it succeeded.
#include "engine/2d/Layer.h"

namespace cocos2d {
class Scene;
}

class LoadingScene : public cocos2d::Layer {
public:
    static cocos2d::Scene* createScene();
    CREATE_FUNC(LoadingScene);
    bool init() override;
    void onEnter() override;
    void onExit() override;

private:
    void watchLogin(float dt);
    bool movedOn_ = false;
};
