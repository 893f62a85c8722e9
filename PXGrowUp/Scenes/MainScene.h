#pragma once
// The garden: the player's own (isOther "0") or a visited friend's. Turns the
// gateway's "getResult" into the garden's reactions, shows prompts by code and
// the wait layer, redraws after a refresh and keeps the own figures stored.
#include <string>

#include "engine/2d/Layer.h"

namespace cocos2d {
class Label;
class Scene;
}  // namespace cocos2d

class MainScene : public cocos2d::Layer {
public:
    static cocos2d::Scene* createScene();
    CREATE_FUNC(MainScene);
    ~MainScene() override;

    bool init() override;
    void onEnter() override;

    // Prompts by code ("65", "72" ...); the text object holds the decimal code.
    void createPrompt(const std::string& code);
    void promptCallBack(cocos2d::Ref* sender);
    void showWait();
    void removeWait();

    // The reply pipeline.
    void getResultCallBack(cocos2d::Ref* object);
    void removeWaitLater(float dt);
    void AllMsgCallBack();
    void msgCallBack(float dt);

    // Refreshes.
    void updateInfoCallBack(cocos2d::Ref* object);
    void UpdateMyCallBack(float dt);
    void UpdateOtherCallBack(float dt);
    void UpdateMainInfo();
    void timerCallBack(float dt);
    void updateBackgroundCallBack(cocos2d::Ref* object);
    void refreshDayNight(float dt);

    static constexpr int kPromptTag = 51;
    static constexpr int kWaitTag = 9999;
    // A wait layer that outlives this many seconds is a lost reply.
    static constexpr float kLostReplySeconds = 20;

    int waitKindForTest() const { return waitKind; }
    // The garden's last reaction, drawn in its caption (first forms of the garden's parts).
    const std::string& lastAction() const { return lastAction_; }

protected:
    MainScene();

    // The garden's parts; first forms here, each grown by its own step.
    void updateStatusData();
    void createMainScene();
    void showPestButton(bool shown);
    void shareInit();
    void createStatusBar();
    void createShop();
    void createFriend();
    void createSunshine();
    void createGetCoin();
    void createPest();
    void createGoShop();
    void afterPest();
    void resetGoodsCount(const std::string& code);
    void createCoin();
    void createPests();
    void createBackground();
    void createWeather();
    void createFlower();
    void createPedestal();
    void createBirds();
    void createFlowerRattan();
    void arrangeButtons();
    void createSunshineButton();
    void AddListener();

    cocos2d::Size visibleSize;
    int waitKind = 999;  // 1 general, 2 sunshine, 3 pest, 999 none
    float elapsedTime = 0;
    int tipIndex = 1;

private:
    void act(const std::string& name);
    void lostReply(float dt);

    cocos2d::Label* caption_ = nullptr;
    std::string lastAction_;
    double lastSave_ = 0;  // wall-clock seconds of the last save
};
