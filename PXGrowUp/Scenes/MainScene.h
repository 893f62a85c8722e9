#pragma once
// The garden: the player's own (isOther "0") or a visited friend's. Turns the
// gateway's "getResult" into the garden's reactions, shows prompts by code and
// the wait layer, redraws after a refresh and keeps the own figures stored.
// Its parts live in one source file each: the core (MainScene.cpp), layout,
// garden actions, pests, weather, decorations and update, birds, level-up,
// share and visits.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/2d/Layer.h"

namespace cocos2d {
class Animate;
class EventListenerTouchOneByOne;
class FiniteTimeAction;
class Label;
class LayerColor;
class Menu;
class MenuItem;
class MenuItemSprite;
class ParticleBatchNode;
class ParticleSystemQuad;
class Scene;
class Sprite;
class Touch;
}  // namespace cocos2d
namespace spine {
class SkeletonAnimation;
}

class MainScene : public cocos2d::Layer {
public:
    static cocos2d::Scene* createScene();
    CREATE_FUNC(MainScene);
    ~MainScene() override;

    bool init() override;
    void onEnter() override;
    void update(float delta) override;

    // ---- core: prompts, waiting, the reply pipeline, refreshes ----
    // Prompts by code ("65", "72" ...); the text object holds the decimal code.
    void createPrompt(const std::string& code);
    void promptCallBack(cocos2d::Ref* sender);
    void showWait();
    void removeWait();
    void getResultCallBack(cocos2d::Ref* object);
    void removeWaitLater(float dt);
    void AllMsgCallBack();
    void msgCallBack(float dt);
    void updateInfoCallBack(cocos2d::Ref* object);
    void UpdateMyCallBack(float dt);
    void UpdateOtherCallBack(float dt);
    void UpdateMainInfo();
    void timerCallBack(float dt);
    void updateBackgroundCallBack(cocos2d::Ref* object);
    void refreshDayNight(float dt);

    // ---- layout, status bar and buttons ----
    void createMainScene();
    void updateStatusData();
    void updateOrchidStage();
    void createStatusBar();
    void showPestButton(bool visible);
    void arrangeButtons();
    void menuCallBack(cocos2d::Ref* sender);
    static void requestShop();  // on a worker thread
    static void requestFriends();  // on a worker thread
    void createShop();
    void createFriend();
    void createSetManager();
    void AddListener();
    // Selector of invisible items that only swallow taps.
    void clickButton(cocos2d::Ref* sender);

    // ---- sunshine, coins and tips ----
    void clickSunshine();
    void sunshineWait();
    static void requestCare();  // on a worker thread
    void createSunshine();
    void showExpGain();
    void checkLevelUp();
    void removeGainLabels();
    void createCoin();
    void clickCoin();
    static void requestStealFlowCoin();  // on a worker thread
    void createGetCoin();
    void showCoinGain();
    void showTips(cocos2d::Ref* sender);

    // ---- pests ----
    void createPests();
    void clickPest();
    void pestWait();
    static void requestKillInsect();  // on a worker thread
    void createPest();
    void useInsecticide(const std::string& code);
    void resetGoodsCount(const std::string& code);
    void afterPest();
    void removePest();
    void hidePestButton();
    void createGoShop();

    // ---- weather, background and day/night ----
    void createWeather();
    void initWeatherInfo();
    void setWeatherToday();
    void setWeatherTomorrow();
    void setWeatherAfterTomorrow();
    void createBackground();
    void createSunshineButton();
    void clickWeather(cocos2d::Ref* sender);
    void createCloudVFX();
    void createRainVFX();
    void createSunVFX();
    void createSnowVFX();
    void createFogVFX();
    void removeWeatherVFX();

    // ---- decorations, orchid and the frame update ----
    void createPedestal();
    void createFlowerRattan();
    void createFlower();
    void updateFlowerSpeed();
    void restartUpdate();
    void refreshAfterGoods();

    // ---- birds ----
    void createBirds();
    void createBirds2();
    bool onBird1Touch(cocos2d::Touch* touch);
    bool onBird2Touch(cocos2d::Touch* touch);
    void birdSingleTap1(float delta);
    void birdSingleTap2(float delta);
    void birdDoubleTap(int bird);
    void birdSingleTapAct(int bird);
    void birdIdle1();
    void birdIdle2();
    void BirdMove();
    void birdSettle1(cocos2d::Node* node);
    void birdSettle2(cocos2d::Node* node);
    static cocos2d::Animate* makeBirdAnimate(const std::string& prefix, int count, bool twoDigits, float delay);

    // ---- level-up, level and coin tips ----
    void showCoinTips(cocos2d::Ref* sender);
    void clickLevel(cocos2d::Ref* sender);
    void levelUp();

    // ---- share prize ----
    void shareInit();
    void clickShare(cocos2d::Ref* sender);
    void shareScreenshotDone(bool succeeded, const std::string& path);
    void shareBackCallBack(cocos2d::Ref* object);
    void shareAwardCallBack(cocos2d::Ref* object);
    void handleShareBack(float dt);
    void handleShareAward(float dt);

    // ---- visits and the garden's pop-up navigation ----
    void createFriendTitle();
    void goHome(cocos2d::Ref* sender);
    bool onSwipeBegan(cocos2d::Touch* touch);
    void onSwipeMoved(cocos2d::Touch* touch);
    void visitNextFriend(int direction);
    void removeFriend();
    void clickMessageButton(cocos2d::Ref* sender, int eventType);
    void clickBigWheel(cocos2d::Ref* sender);
    void clickPark(cocos2d::Ref* sender);
    void popIn(cocos2d::Node* view);
    void refreshAfterPark();

    // Node tags of the scene.
    static constexpr int kOrchidTag = 1;
    static constexpr int kFirstPestTag = 6;
    static constexpr int kPestBadgeTag = 9;
    static constexpr int kSunTag = 10;
    static constexpr int kPestButtonTag = 11;
    static constexpr int kCoinTag = 15;
    static constexpr int kCoinMenuTag = 16;
    static constexpr int kShopTag = 19;
    static constexpr int kFriendsItemTag = 20;
    static constexpr int kChatTag = 21;
    static constexpr int kSettingsTag = 24;
    static constexpr int kHomeTag = 26;
    static constexpr int kTipMenuTag = 28;
    static constexpr int kBottomMenuTag = 30;
    static constexpr int kStandTag = 33;
    static constexpr int kRattanTag = 34;
    static constexpr int kCaptionTag = 36;
    static constexpr int kWeatherItemTag = 37;
    static constexpr int kSunEffectTag = 44;
    static constexpr int kPromptTag = 51;
    static constexpr int kGoShopTag = 73;
    static constexpr int kShareCardTag = 88;
    static constexpr int kSunMenuTag = 658;
    static constexpr int kFriendsImageTag = 675;
    static constexpr int kFriendsSlideCoverTag = 676;
    static constexpr int kLevelUpTag = 876;
    static constexpr int kBalloonTag = 995;
    static constexpr int kWaitTag = 9999;
    // A wait layer that outlives this many seconds is a lost reply.
    static constexpr float kLostReplySeconds = 20;

    int waitKindForTest() const { return waitKind; }
    int shownStageForTest() const { return shownStage; }
    cocos2d::Sprite* birdForTest(int bird) const { return bird == 1 ? bird1 : bird2; }
    bool pestButtonShownForTest() const { return pestButtonShown; }
    // The frames of the bird's last act ("jump_" for the hop).
    const std::string& lastBirdActForTest(int bird) const { return lastBirdAct_[bird - 1]; }

protected:
    MainScene();

    // ---- core ----
    cocos2d::Size visibleSize;
    int waitKind = 999;  // 1 general, 2 sunshine, 3 pest, 999 none
    float elapsedTime = 0;
    int tipIndex = 1;

    // ---- layout: the buttons and bars, and the shown garden's figures ----
    std::array<cocos2d::MenuItem*, 4> bottomButtons{};  // settings, lucky wheel, shop, park
    cocos2d::Sprite* coinBar = nullptr;
    cocos2d::Sprite* levelBar = nullptr;
    cocos2d::Node* statusMenu = nullptr;
    cocos2d::Sprite* noticeDot = nullptr;
    cocos2d::Menu* tipMenu = nullptr;
    bool pestButtonShown = false;
    float balance = 0;
    int flowCoinLimit = 0;
    int level = 0;
    int experience = 0;
    int levelPoint = 0;
    int nextLevelPoint = 0;
    float nextGainFlowCoinPoint = 0;
    float availableFlow = 0;
    int addExp = 0;
    std::string coinSize;

    // ---- sunshine and coins ----
    cocos2d::Label* expLabel = nullptr;
    cocos2d::Label* gainLabel = nullptr;
    cocos2d::Menu* coinMenu = nullptr;

    // ---- pests ----
    cocos2d::Node* pestBadge = nullptr;

    // ---- weather ----
    cocos2d::MenuItemSprite* sunshineButton = nullptr;
    cocos2d::Sprite* backgroundSprite = nullptr;
    cocos2d::Menu* weatherMenu = nullptr;
    cocos2d::Label* weatherLabel = nullptr;
    cocos2d::Sprite* weatherArrow = nullptr;
    cocos2d::Sprite* weatherPanel = nullptr;
    cocos2d::ParticleBatchNode* vfxBatch = nullptr;
    cocos2d::ParticleSystemQuad* vfxParticle = nullptr;
    spine::SkeletonAnimation* vfxSkeleton = nullptr;
    int dayMode = 0;  // 0 none yet, 1 night, 2 day
    std::string shownWeatherCode;
    std::string todayIcon, tomorrowIcon, afterTomorrowIcon;
    std::string cityName;
    std::string todayText;
    std::string todayTemperature, tomorrowTemperature, afterTomorrowTemperature;

    // ---- decorations, orchid and the frame update ----
    float shareCardTime = 0;
    int shownStage = 999;
    cocos2d::Sprite* pedestalSprite = nullptr;
    cocos2d::Sprite* rattanSprite = nullptr;
    double flowerSpeed = 0.8;
    bool flowerSpeedUp = false;
    spine::SkeletonAnimation* flowerSkeleton = nullptr;
    int sunFrameCount = 0;

    // ---- birds ----
    cocos2d::Sprite* bird1 = nullptr;
    cocos2d::Sprite* bird2 = nullptr;
    bool bird1Walked = false, bird1Hopped = false, bird2Walked = false;
    float tapTime1 = 0, tapTime2 = 0;
    bool tapIdle1 = true, tapIdle2 = true;
    float tapWindow = 0.2f;
    int singleTapStep1 = 0, doubleTapStep1 = 0, idleStep1 = 0;
    int singleTapStep2 = 0, doubleTapStep2 = 0, idleStep2 = 0;
    float idleTimer1 = 0, idleTimer2 = 0;
    bool bird1Busy = false, bird2Busy = false;
    float landingY = 0;

    // ---- share ----
    cocos2d::EventListenerTouchOneByOne* shareCardListener = nullptr;

    // ---- visits ----
    float swipeStartX = 0, swipeEndX = 0;
    bool swipeTracking = false;

private:
    void lostReply(float dt);
    // A wait layer (tag 9999) that swallows every touch, of the kind given.
    cocos2d::LayerColor* openWaitLayer(cocos2d::GLubyte alpha, int kind);
    // Closes the forecast drop-down when it is open (before a tip shows).
    void closeWeatherPanel();
    // The shown garden's status: the visited friend's or the own.
    bool visiting() const;
    // An act: the animation (with its move), then the bird settles.
    void birdAct(int bird, const char* prefix, int frames, cocos2d::FiniteTimeAction* move, bool sound);
    void flyIn(int bird);
    // The two birds' touch and pending single tap, by bird.
    bool birdTouched(int bird, cocos2d::Touch* touch);
    void birdTapTick(int bird, float delta);
    // A modal layer in its mask (tag = its waiting code), growing in from the right.
    void openPopup(cocos2d::Node* view, int tag);
    // Slides the friends image by `dx`; until it stands, a cover over the screen takes every
    // tap (a row aimed at as drawn would be another by the time the tap lands). `then` runs
    // at the end of the slide.
    void slideFriendsImage(cocos2d::Node* image, float dx, std::function<void()> then = nullptr);

    std::string lastBirdAct_[2];
    double lastSave_ = 0;  // wall-clock seconds of the last save
    bool claimPending_ = false;  // a share prize claim awaits its reply
    // The friends item's list request awaits its reply: only that reply opens the panel, not a
    // list the panel itself asked for that comes after it closed.
    bool friendsAsked_ = false;
};
