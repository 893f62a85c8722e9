/*
 * Drives the garden's reactions to gateway replies, its prompts, its wait layer and its redraws. A
 * "getResult" notification passes through removeWaitLater and AllMsgCallBack to msgCallBack, which
 * picks one reply by its flag in GameData, queues the reaction and clears the flag. Refreshes take
 * a separate path: updateInfoCallBack schedules a redraw for the own or the visited garden.
 * GameData is the state shared by these steps, and its isOther decides whose garden is meant.
 */
#include "PXGrowUp/Scenes/MainScene.h"

#include <utility>

#include "PXGrowUp/CallToJava.h"
#include "PXGrowUp/GameData.h"
#include "PXGrowUp/Scenes/NewbieGuide.h"
#include "PXGrowUp/Scenes/PromptDialog.h"
#include "PXGrowUp/Scenes/TipsLayer.h"
#include "engine/2d/MenuItem.h"
#include "engine/2d/LayerColor.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/base/Director.h"
#include "engine/base/EngineLog.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListenerTouch.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/UserDefault.h"
#include "platform/foundation/Clock.h"

using namespace cocos2d;

namespace {

// Read from GameData at each call, so the answer follows the current isOther and not the scene: an
// own garden lying under a visit reads as visiting until isOther is "0" again.
bool own() { return GameData::getInstance()->isOther == "0"; }

}  // namespace

bool MainScene::visiting() const { return !own(); }

Scene* MainScene::createScene() {
    auto* scene = Scene::create();
    if (auto* layer = MainScene::create()) scene->addChild(layer);
    return scene;
}

MainScene::MainScene() {
    GameData::getInstance()->m_MsgType = 201;
    auto* center = NotificationCenter::getInstance();
    center->addObserver(this, &MainScene::getResultCallBack, "getResult");
    center->addObserver(this, &MainScene::updateInfoCallBack, "MainScene");
    center->addObserver(this, &MainScene::updateBackgroundCallBack, "UpdateBackground");
}

MainScene::~MainScene() {
    auto* center = NotificationCenter::getInstance();
    center->removeObserver(this, "getResult");
    center->removeObserver(this, "MainScene");
    center->removeObserver(this, "UpdateBackground");
    center->removeObserver(this, "shareBack");
    center->removeObserver(this, "shareBackgetAward");
    TipsLayer::removeCurrent();
}

bool MainScene::init() {
    if (!Layer::init()) return false;
    log("init");
    setName("MainScene");
    auto data = GameData::getInstance();
    if (own()) {
        elapsedTime = 0;
        // Starting from now puts the first save a full minute after the garden is built.
        lastSave_ = platform::Clock::now().timeIntervalSince1970();
        // init draws from the current data, so an earlier login needs no second redraw by
        // timerCallBack.
        data->isNewLogin = false;
        schedule(&MainScene::timerCallBack, 1.0f);
    }
    visibleSize = Director::getInstance()->getVisibleSize();
    log("over init");
    if (!own()) AddListener();
    auto* store = UserDefault::getInstance();
    // The guide points at the own garden's controls; a change of user arms it
    // again while the own garden stays built, and a friend's garden visited
    // first must not take it.
    if (own() && store->getBoolForKey("isNewbieguide", true)) {
        if (auto* guide = NewbieGuide::create()) addChild(guide, 999);
        store->setBoolForKey("isNewbieguide", false);
    }
    // The figures are brought up to date before the garden is drawn, the same order the refresh
    // methods keep.
    updateStatusData();
    createMainScene();
    showPestButton(false);
    shareInit();
    return true;
}

// Runs again when a scene above is popped, unlike init. That switches canUpdateInfo back on after
// a LoadingScene turned it off and builds the status bar anew.
void MainScene::onEnter() {
    Layer::onEnter();
    log("onEnter");
    if (own()) {
        log("isSelf");
        GameData::getInstance()->canUpdateInfo = true;
        createStatusBar();
    }
    log("over onEnter");
}

// ---- prompts and waiting ----

void MainScene::createPrompt(const std::string& code) {
    // One prompt at a time: a new code replaces the one on screen.
    if (auto* old = getChildByTag(kPromptTag)) old->removeFromParent();
    int c = std::atoi(code.c_str());
    std::string text;
    // Some codes do more than choose a text: 68 also runs afterPest, and 69 also asks the gateway
    // for a refresh. A code without a case, such as 53, 55, 57 or 66, leaves the text empty, which
    // turns the panel into the network-error one below.
    switch (c) {
    case 63: text = "手机通讯录为空，暂时没有好友呢~"; break;
    case 64: text = "暂无任务"; break;
    case 65: text = "暂无商品"; break;
    case 67: text = "没有杀虫剂，不能杀虫了~"; break;
    case 68: afterPest(); text = "虫子已经清除了，去别家看看吧~"; break;
    case 69:
        text = own() ? "下手慢了，已经被好友领取了~" : "下手慢了，去别家看看吧~";
        CallToJava::getInstance()->UpdateInfo(1);
        break;
    case 70: text = "今日捡金币次数已达上限了呢~"; break;
    case 71: text = "操作过于频繁，请稍后再试哦~"; break;
    case 72: text = "今日关爱次数已达上限了呢~"; break;
    case 74: text = "没有可领取奖励哦~"; break;
    default: break;
    }
    auto* dim = PromptDialog::show(this, 999, kPromptTag, text.empty() ? "稍等一会再试哦~" : text,
                                   {{"ensure.png", 0}}, [this](Ref* sender) { promptCallBack(sender); });
    if (dim && text.empty()) PromptDialog::toNetworkError(static_cast<Sprite*>(dim->getChildByTag(PromptDialog::kPanelTag)));
}

void MainScene::promptCallBack(Ref*) {
    if (auto* prompt = getChildByTag(kPromptTag)) prompt->removeFromParent();
}

void MainScene::showWait() {
    if (auto* wait = openWaitLayer(60, 1))
        if (auto* turning = Sprite::createWithSpriteFrameName("loading.png")) {
            turning->setPosition(Vec2(visibleSize.width / 2, visibleSize.height / 2));
            turning->runAction(RepeatForever::create(RotateBy::create(1, 360)));
            wait->addChild(turning);
        }
}

LayerColor* MainScene::openWaitLayer(GLubyte alpha, int kind) {
    // Must come before the kind is set, because removeWait ends by resetting waitKind to 999. It
    // also stops the timer of an earlier wait.
    removeWait();
    waitKind = kind;
    log("showWait!");
    auto* dim = LayerColor::create(Color4B(0, 0, 0, alpha), visibleSize.width, visibleSize.height);
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // Claiming the touch while swallowing is on keeps it from the nodes underneath.
    listener->onTouchBegan = [](Touch*, Event*) { return true; };
    dim->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, dim);
    addChild(dim, 999, kWaitTag);
    // A reply that never comes must not leave the garden blocked for good.
    scheduleOnce(&MainScene::lostReply, kLostReplySeconds);
    return dim;
}

void MainScene::lostReply(float) {
    if (!getChildByTag(kWaitTag)) return;
    log("a reply was lost");
    removeWait();
    friendsAsked_ = false;  // the player was told it failed: a list that comes after it opens nothing
    GameData::getInstance()->resetRequestCount();
    // Code 53 has no text of its own, so the network-error panel shows.
    createPrompt("53");
}

void MainScene::removeWait() {
    log("removeWait3!");
    // A timer left from this wait would otherwise cut short the next one.
    unschedule(&MainScene::lostReply);
    if (auto* wait = getChildByTag(kWaitTag)) {
        wait->removeFromParentAndCleanup(true);
        // Kind 3 is the pest wait. All effects stop, not just its own.
        if (waitKind == 3) SimpleAudioEngine::getInstance()->stopAllEffects();
        // The sun button leaves the sunshine animation.
        if (sunshineButton) {
            sunshineButton->setPosition(Vec2(0.7f * visibleSize.width, 0.625f * visibleSize.height));
            sunshineButton->setScale(1.0f);
            if (auto* menu = sunshineButton->getParent()) reorderChild(menu, 101);
        }
    }
    // Reset last, since the kind is still needed above, and reset even when no layer was found.
    waitKind = 999;
}

// ---- the reply pipeline ----

void MainScene::getResultCallBack(Ref*) {
    log("removeWait!");
    scheduleOnce(&MainScene::removeWaitLater, 0.1f);
}

void MainScene::removeWaitLater(float) {
    log("removeWait!");
    // Counted from the notification, the layer goes at 0.1 + 0.5 = 0.6 s, or at 2.1 s for sunshine
    // (2) and pest (3). The reaction comes at 0.1 + 0.1 + 0.5 = 0.7 s, so it follows a general
    // wait but starts under the other two.
    scheduleOnce([this](float) { removeWait(); }, waitKind == 2 || waitKind == 3 ? 2.0f : 0.5f, "removeWait");
    AllMsgCallBack();
}

void MainScene::AllMsgCallBack() {
    log("MainScene::AllMsgCallBack()");
    // Another layer or scene holds the code. The reply flags stay as they are, because only
    // msgCallBack clears them here.
    if (GameData::getInstance()->m_MsgType != 201) {
        log("return");
        return;
    }
    // The parent is the scene made by createScene, so a garden covered by a pushed scene does not
    // react.
    if (Director::getInstance()->getRunningScene() == getParent()) scheduleOnce(&MainScene::msgCallBack, 0.1f);
    else log("not runningScene");
}

// Handles one reply per call; the first matching branch wins, so the order of the branches is
// their priority. Reactions run half a second later as actions of this layer and end with it.
// Flags and codes are reset at once, so a queued reaction must not read them and gets its code by
// value.
void MainScene::msgCallBack(float) {
    auto holdData = GameData::getInstance();
    GameData& d = *holdData;
    auto later = [this](std::function<void()> action) {
        runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create(std::move(action))));
    };
    auto prompt = [this, later](int code) { later([this, code] { createPrompt(std::to_string(code)); }); };

    if (d.getStoreGoodsRsp && d.getMyGoodsRsp) {
        log("MainScene::createShop");
        // The shop needs both replies. Store 0 with goods 10 opens it; store 10 shows 65, the
        // empty shop; store 0 with goods 5 shows 57, the network error.
        int store = d.getStoreGoodsCode, goods = d.getMyGoodsCode;
        if (store != 0 || (goods != 0 && goods != 10 && goods != 11)) prompt(store == 10 ? 65 : 57);
        else later([this] { createShop(); });
        d.getStoreGoodsRsp = d.getMyGoodsRsp = false;
        d.getStoreGoodsCode = d.getMyGoodsCode = 999;
    } else if (d.getMyFriendsRsp) {
        log("MainScene::createFriend");
        // Reads and clears the request mark in one step, so one request opens the panel once. A
        // list nobody here asked for is still used up below, but shows nothing.
        const bool asked = std::exchange(friendsAsked_, false);
        if (!asked) log("a friend list the garden did not ask for");
        else if (d.getMyFriendsCode != 0 && d.getMyFriendsCode != 10) prompt(55);
        else later([this] { createFriend(); });
        d.getMyFriendsRsp = false;
        d.getMyFriendsCode = 999;
    } else if (d.careByAsynchSendPrizeRsp) {
        log("MainScene::createSunshine");
        int code = d.careByAsynchSendPrizeCode;
        if (code == 0) {
            later([this] { createSunshine(); });
        } else if (code == 16) {
            prompt(72);
            CallToJava::getInstance()->UpdateInfo(1);
        } else {
            prompt(53);
        }
        d.careByAsynchSendPrizeRsp = false;
    } else if (d.stealFlowCoinRsp || d.getMyFreeDataFlowNewRsp) {
        log("MainScene::createGetCoin");
        // Two requests share this branch, and the one not made rests at 999 after the reset below,
        // so a single 0 is enough for success. Otherwise, as mine/steal: 999/17 gives 70, the
        // daily limit; 999/19 and 999/5 give 69, too late; 18/999 gives 71, too often.
        int mine = d.getMyFreeDataFlowNewCode, steal = d.stealFlowCoinCode;
        if (mine != 0 && steal != 0) {
            if (mine == 19 || steal == 17) prompt(70);
            else if (mine == 4 || steal == 19 || mine != 18) prompt(69);
            else prompt(71);
        } else {
            later([this] { createGetCoin(); });
            CallToJava::getInstance()->UpdateInfo(1);
        }
        d.stealFlowCoinRsp = d.getMyFreeDataFlowNewRsp = false;
        d.getMyFreeDataFlowNewCode = d.stealFlowCoinCode = 999;
    } else if (d.killInsectRsp) {
        log("MainScene::createPest");
        int code = d.killInsectCode;
        if (code == 0) {
            log("begin pest");
            later([this] { createPest(); });
        } else if (code == 10) {
            later([this] {
                // Code 10 first resets the count of this item, then offers the way to the shop.
                resetGoodsCount("p_i_160111");
                createGoShop();
            });
        } else {
            // Code 11 leads to 68, whose prompt also runs afterPest; other codes lead to 66, the
            // network error.
            prompt(code == 11 ? 68 : 66);
        }
        d.killInsectRsp = false;
        d.killInsectCode = 999;
    } else if (claimPending_ && !d.isUpdateInfoing) {
        // Tested ahead of the next branch, which would meet the same state with an error prompt.
        log("share claim answered");
        claimPending_ = false;
    } else if (!d.isUpdateInfoing) {
        // No reply flag is set and no refresh is running, so the notification brought no result to
        // show.
        log("updateInfoing 2");
        prompt(53);
    } else {
        log("updateInfoNum:%d", d.updateInfoNum);
        // Replies that belong to a refresh are only counted down. From 3 the passes leave 2, 1 and
        // 0, and the third ends the refresh.
        if (--d.updateInfoNum < 1) d.isUpdateInfoing = false;
    }
}

// ---- refreshes ----

void MainScene::updateInfoCallBack(Ref*) {
    auto data = GameData::getInstance();
    // Needs a refresh that is both under way and complete. Both flags are cleared right after, so
    // a repeated notification schedules no further redraw.
    if (!data->updateInfoDone || !data->isUpdateInfoing) return;
    log("Updateinfo begin");
    data->updateInfoDone = false;
    data->isUpdateInfoing = false;
    data->getMyNoticesRsp = false;
    data->queryGrowupStatusRsp = false;
    data->getWeatherInfoRsp = false;
    // Whose garden to redraw is settled now, not when the two seconds are over.
    if (own()) scheduleOnce(&MainScene::UpdateMyCallBack, 2);
    else scheduleOnce(&MainScene::UpdateOtherCallBack, 2);
    log("Updateinfo end");
}

void MainScene::UpdateMyCallBack(float) {
    log("UpdateMyCallBack begin");
    updateStatusData();
    createStatusBar();
    createCoin();
    createPests();
    createBackground();
    createWeather();
    createFlower();
    log("UpdateMyCallBack end");
}

void MainScene::UpdateOtherCallBack(float) {
    log("UpdateOtherCallBack begin");
    // No status bar here: onEnter, too, builds it for the own garden only.
    updateStatusData();
    createCoin();
    createPests();
    log("UpdateOtherCallBack end");
}

// The redraw after a new login, called from timerCallBack. Beyond UpdateMyCallBack it renews the
// pedestal, birds, rattan and buttons, but it leaves the background alone.
void MainScene::UpdateMainInfo() {
    log("UpdateMainInfo begin");
    updateStatusData();
    createStatusBar();
    createCoin();
    createPests();
    createWeather();
    createPedestal();
    createBirds();
    createFlowerRattan();
    createFlower();
    arrangeButtons();
    log("UpdateMainInfo end");
}

void MainScene::timerCallBack(float dt) {
    // The timer of an own garden does nothing while isOther names a friend.
    if (!own()) return;
    elapsedTime += dt;
    // Saved once 60 s have passed since the last save: a one-second timer
    // can skip or repeat a "multiple of 60" second.
    double now = platform::Clock::now().timeIntervalSince1970();
    if (now - lastSave_ >= 60) {
        lastSave_ = now;
        CallToJava::getInstance()->saveClientInfo();
    }
    auto data = GameData::getInstance();
    // With ticks a second apart, the second tick is normally the first to pass 1.5.
    if (elapsedTime >= 1.5f && data->isNewLogin) {
        data->isNewLogin = false;
        UpdateMainInfo();
    }
    // Told once the first-run guide has gone, in the garden's network-error prompt.
    if (elapsedTime >= 1.5f && data->isLoginFailed && !getChildByName("NewbieGuide")) {
        data->isLoginFailed = false;
        createPrompt("53");
    }
}

// The redraw runs from the scheduler a tenth of a second later, not inside the call that posted
// the notification.
void MainScene::updateBackgroundCallBack(Ref*) { scheduleOnce(&MainScene::refreshDayNight, 0.1f); }

void MainScene::refreshDayNight(float) {
    createBackground();
    createSunshineButton();
}
