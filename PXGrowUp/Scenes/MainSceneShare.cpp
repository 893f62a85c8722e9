// The share prize: the poster card over the garden, its screenshot handed
// to the application's share, the claim, and what the garden shows when
// the share screen closes and when the prize is granted.
#include <cstdlib>

#include "PXGrowUp/CallToJava.h"
#include "PXGrowUp/GameData.h"
#include "PXGrowUp/Scenes/GameSound.h"
#include "PXGrowUp/Scenes/MainScene.h"
#include "engine/2d/Label.h"
#include "engine/2d/LabelAtlas.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Director.h"
#include "engine/base/EngineLog.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListenerTouch.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/UserDefault.h"
#include "engine/base/Utils.h"

using namespace cocos2d;

namespace {

// Tags of the two number labels on the card, by which clickShare finds them again to fill them in.
constexpr int kLevelDigits = 11, kPrizeDigits = 12;

// The picture is a strip of 32 by 45 cells starting at '0', so a character is found by its
// distance from '0' and the text must be plain digits. "100" is a placeholder that clickShare
// replaces before the card is seen.
LabelAtlas* digits(const Vec2& at) {
    auto* label = LabelAtlas::create("100", "erweima_shuzi.png", 32, 45, '0');
    if (!label) return nullptr;
    label->setAnchorPoint(Vec2(0.5f, 0.5f));
    label->setPosition(at);
    label->setRotation(-5);
    return label;
}

std::string prizeCount() { return UserDefault::getInstance()->getStringForKey("prizeCount", "0"); }

}  // namespace

// Prepares the poster card hidden and its listener switched off; clickShare turns both on. The
// listener is created whenever the card is, so finding the card by tag is enough to know that the
// listener exists.
void MainScene::shareInit() {
    Size visible = Director::getInstance()->getVisibleSize();
    auto* card = Sprite::create("erweima.png");
    if (!card) return;
    card->setPosition(Vec2(visible.width / 2, visible.height / 2));
    card->setVisible(false);
    card->setScale(1.25f);
    addChild(card, 998, kShareCardTag);
    Size s = card->getContentSize();
    // Stretches a card that is too short to the full screen height. A picture 800 high is 1000 at
    // scale 1.25; on a screen of 1280 its vertical scale becomes 1.6 while the width stays at
    // 1.25. A taller card is left alone.
    if (s.height * card->getScaleY() <= visible.height) card->setScaleY(visible.height / s.height);
    if (auto* level = digits(Vec2(0.715f * s.width, 0.71f * s.height))) card->addChild(level, 0, kLevelDigits);
    if (auto* prize = digits(Vec2(0.535f * s.width, 0.625f * s.height))) {
        prize->setScale(0.9f);
        card->addChild(prize, 0, kPrizeDigits);
    }
    shareCardListener = EventListenerTouchOneByOne::create();
    shareCardListener->setSwallowTouches(true);
    shareCardListener->onTouchBegan = [this, card](Touch*, Event*) {
        // The first touch five seconds after the card showed closes it; every touch is swallowed.
        if (shareCardTime >= 5) {
            // Hiding the card does not stop its listener, which would go on swallowing every touch
            // in the garden. Listener and visibility must therefore change together, here and in
            // handleShareBack.
            shareCardListener->setEnabled(false);
            card->setVisible(false);
        }
        return true;
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(shareCardListener, card);
    shareCardListener->setEnabled(false);
}

// The order matters: observers are registered before anything can report back, the panel is taken
// away, the card is filled and shown, and only then is the screen captured. The claim is sent
// straight away, without waiting for the share; handleShareBack reads its result code later.
void MainScene::clickShare(Ref*) {
    GameSound::getInstance()->playButton();
    auto* center = NotificationCenter::getInstance();
    center->addObserver(this, &MainScene::shareBackCallBack, "shareBack");
    center->addObserver(this, &MainScene::shareAwardCallBack, "shareBackgetAward");
    removeChildByTag(kLevelUpTag);
    if (auto* card = getChildByTag(kShareCardTag)) {
        shareCardListener->setEnabled(true);
        card->setVisible(true);
        if (auto* label = static_cast<LabelAtlas*>(card->getChildByTag(kLevelDigits)))
            label->setString(std::to_string(level));
        if (auto* label = static_cast<LabelAtlas*>(card->getChildByTag(kPrizeDigits))) label->setString(prizeCount());
    }
    // Starts the five seconds anew, during which a touch does not close the card.
    shareCardTime = 0;
    // The capture reports on a later turn of the loop: the scene stays until then.
    retain();
    // The capture takes a coming frame, so the card must already be visible and the panel gone.
    // The release matches the retain above and comes last in the callback, because it may destroy
    // the scene.
    utils::captureScreen(
        [this](bool succeeded, const std::string& path) {
            shareScreenshotDone(succeeded, path);
            release();
        },
        "ScreenShot.png");
    auto data = GameData::getInstance();
    // Its reply reaches the garden as a reply of no button: it must not read as a lost one.
    claimPending_ = true;
    CallToJava::getInstance()->getGrowupPrizeByshare(data->telephone, data->token);
}

void MainScene::shareScreenshotDone(bool succeeded, const std::string& path) {
    // A failed capture would share a missing or an old picture.
    if (!succeeded) {
        log("screenshot failed: nothing shared");
        return;
    }
    CallToJava::getInstance()->share(path);
}

// Hands the work to the scheduler a moment later, so the handler removes its observer after the
// notification has been delivered and not in the middle of it.
void MainScene::shareBackCallBack(Ref*) { scheduleOnce(&MainScene::handleShareBack, 0.1f); }

void MainScene::shareAwardCallBack(Ref*) { scheduleOnce(&MainScene::handleShareAward, 0.1f); }

// Puts the garden back after the share screen: panel and card go, and the listener is switched
// off. Code 5 ends the offer by clearing the stored flag, and a prompt follows half a second
// later.
void MainScene::handleShareBack(float) {
    log("shareBack2");
    removeChildByTag(kLevelUpTag);
    if (shareCardListener) shareCardListener->setEnabled(false);
    if (auto* card = getChildByTag(kShareCardTag)) card->setVisible(false);
    auto data = GameData::getInstance();
    if (data->getGrowupPrizeByshareCode == 5) {
        UserDefault::getInstance()->setBoolForKey("isGetSharePrize", false);
        // Overwrites the code once it has been dealt with, so a later return from sharing does not
        // show the prompt again for the same reply.
        data->getGrowupPrizeByshareCode = 999;
        runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([this] { createPrompt("74"); })));
    }
    NotificationCenter::getInstance()->removeObserver(this, "shareBack");
}

// Shows the granted amount for two seconds beside the coin bar and credits it locally, so the
// player sees the new balance before the UpdateInfo call brings fresh data.
void MainScene::handleShareAward(float) {
    log("shareBackgetAward2");
    auto data = GameData::getInstance();
    data->getGrowupPrizeByshareCode = 999;
    UserDefault::getInstance()->setBoolForKey("isGetSharePrize", false);
    std::string prize = prizeCount();
    // Clears a label still on show first, because expLabel is about to be overwritten and can hold
    // only one.
    removeGainLabels();
    expLabel = Label::createWithSystemFont(" + " + prize, "", 30);
    expLabel->setColor(Color3B(255, 224, 3));
    expLabel->setAnchorPoint(Vec2(0, 0.5f));
    expLabel->setPosition(Vec2(0.255f * visibleSize.width, 0.97f * visibleSize.height));
    addChild(expLabel, 102);
    runAction(Sequence::create(DelayTime::create(2), CallFunc::create([this] { removeGainLabels(); })));
    // atoi keeps the leading whole number: "12.5" adds 12, and text without a number adds 0. The
    // sum goes into selfStatus, not into the scene's balance, because createStatusBar copies its
    // figures from there and would overwrite the member.
    data->selfStatus.balance += static_cast<float>(std::atoi(prize.c_str()));
    createStatusBar();
    CallToJava::getInstance()->UpdateInfo(1);
    NotificationCenter::getInstance()->removeObserver(this, "shareBackgetAward");
}
