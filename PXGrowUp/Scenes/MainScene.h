#pragma once
// The garden: takes over the waiting, lets the refresh run, redraws when a
// refresh has come in and keeps the own garden's figures stored.
#include "engine/2d/Layer.h"

namespace cocos2d {
class Label;
class Scene;
}  // namespace cocos2d

class MainScene : public cocos2d::Layer {
public:
    static cocos2d::Scene* createScene();
    CREATE_FUNC(MainScene);
    bool init() override;
    void onEnter() override;
    void onExit() override;

private:
    void refreshDone();
    void redraw();
    void saveTimer(float dt);
    cocos2d::Label* caption_ = nullptr;
};
