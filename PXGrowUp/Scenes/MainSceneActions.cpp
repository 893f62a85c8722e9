// The garden's actions: sunshine for the orchid, the coin balloon (the
// owner collects, a visitor steals) and the orchid's tips.
#include <cstdio>
#include <thread>

#include "PXGrowUp/CallToJava.h"
#include "PXGrowUp/GameData.h"
#include "PXGrowUp/Scenes/GameSound.h"
#include "PXGrowUp/Scenes/MainScene.h"
#include "PXGrowUp/Scenes/TipsLayer.h"
#include "engine/2d/Animation.h"
#include "engine/2d/Label.h"
#include "engine/2d/LayerColor.h"
#include "engine/2d/Menu.h"
#include "engine/2d/MenuItem.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrame.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/Animate.h"
#include "engine/base/EngineLog.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListenerTouch.h"
#include "engine/spine/SkeletonAnimation.h"

using namespace cocos2d;

namespace {

// showTips picks from these by tipIndex, so their order is the order the player meets them in. Its
// limits are written as plain numbers, so a tip added or taken out here means changing them too.
const char* const kTips[6] = {
    "等级越高，我会产生更多流量金币哟~",     "长了虫子，会影响金币的收益哦~",
    "上网流量越大，会产生更多的流量金币哦~", "每天都记得来看我哟，否则会长虫子的~",
    "长了虫子不要紧，买个杀虫剂就可以了~",   "流量金币可以兑换流量，快进“金币乐园”吧~",
};

const Color3B kGold(255, 224, 3);

// A delayed step on the scene.
void after(Node* node, float seconds, std::function<void()> step) {
    // The delay is an action of the given node, so it shares that node's life: if the node is
    // removed with cleanup before the time is up, the step never runs.
    node->runAction(Sequence::create(DelayTime::create(seconds), CallFunc::create(std::move(step))));
}

// The label comes back autoreleased, so the caller has to add it to a node in the same frame to
// keep it.
Label* gainText(const std::string& text, float size) {
    auto* label = Label::createWithSystemFont(text, "", size);
    label->setColor(kGold);
    return label;
}

// Bobs for ever: by `by` and back, then by the opposite and back.
Action* bob(const Vec2& by, float seconds) {
    // The four moves add up to zero, so the node never drifts however long it runs. With (5, 2)
    // and 0.7 s it goes to +5,+2, home, to -5,-2 and home again, one round in 2.8 s.
    return RepeatForever::create(Sequence::create(MoveBy::create(seconds, by), MoveBy::create(seconds, -by),
                                                  MoveBy::create(seconds, -by), MoveBy::create(seconds, by)));
}

}  // namespace

// A bubble over the orchid: higher once the orchid has grown tall.
static Vec2 orchidTipPosition(int level) { return level < 31 ? Vec2(410, 190) : Vec2(410, 350); }

// ---- sunshine ----

void MainScene::clickSunshine() {
    auto data = GameData::getInstance();
    if (data->selfStatus.careTime < 1 && TipsLayer::removeCurrent()) {
        addChild(TipsLayer::create({"今天已关爱5次，兰花已获得您满满的爱^_^"}, orchidTipPosition(level), 1, 0, 220), 999);
        closeWeatherPanel();
        return;
    }
    // The wait layer goes up before the request is handed over, so it is in place by the time an
    // answer can arrive.
    sunshineWait();
    CallToJava::onWorker(&MainScene::requestCare);
}

void MainScene::sunshineWait() {
    const float W = visibleSize.width, H = visibleSize.height;
    auto* wait = openWaitLayer(0, 2);
    GameSound::getInstance()->playSunshine();
    const char* base = isNightTime() ? "sunshineVFX/light_cross_moon" : "sunshineVFX/sunny_light_cross";
    std::vector<SpriteFrame*> frames;
    char name[64];
    // The list climbs from 1 to 7 and falls back to 2. The second 1 is left out because the loop
    // begins with it again, which would hold that frame twice as long. Twelve frames of 0.15 s
    // give a pulse of 1.8 s.
    for (int n : {1, 2, 3, 4, 5, 6, 7, 6, 5, 4, 3, 2}) {
        std::snprintf(name, sizeof name, "%s%d.png", base, n);
        if (auto* frame = SpriteFrame::create(name, Rect(0, 0, 202, 436))) frames.push_back(frame);
    }
    if (auto* rays = Sprite::create("sunshineVFX/light_cross_moon1.png")) {
        rays->setName("sunShineName");
        rays->setScale(1.3f);
        rays->setPosition(Vec2(0.5f * W + 2, 0.3f * H - 86.5f));
        // With no frames loaded the rays stay a still picture.
        if (!frames.empty())
            rays->runAction(RepeatForever::create(Animate::create(Animation::createWithSpriteFrames(frames, 0.15f))));
        wait->addChild(rays);
    }
    // The sun button joins the animation, above the wait layer.
    if (sunshineButton) {
        sunshineButton->setPosition(Vec2(0.5f * W + 10, 0.43f * H));
        sunshineButton->setScale(0.9f);
        // The button is drawn with its menu, so it is the menu whose order counts among the
        // scene's children. 1000 also puts it over the tips, which are added at 999.
        if (auto* menu = sunshineButton->getParent()) reorderChild(menu, 1000);
    }
}

// clickSunshine passes this to CallToJava::onWorker. The player's own number is sent as both the
// first and the last argument.
void MainScene::requestCare() {
    auto data = GameData::getInstance();
    data->addCallToJavaNum(1);
    CallToJava::getInstance()->careByAsynchSendPrize(data->telephone, data->token, "0", "1", data->telephone);
}

// Lays out the timeline after a care: the gain text appears at 0.7 s and goes at 2.7 s, since the
// inner delay starts only when the outer one ends. The level check at 1.5 s falls in between,
// while the text is still up.
void MainScene::createSunshine() {
    log("sunshineVFX Begin");
    after(this, 0.7f, [this] {
        showExpGain();
        after(this, 2, [this] { removeGainLabels(); });
    });
    after(this, 1.5f, [this] { checkLevelUp(); });
}

void MainScene::showExpGain() {
    // The pointer is about to be overwritten; a label still on show would stay on the scene with
    // nothing left to remove it by.
    if (expLabel) expLabel->removeFromParent();
    char text[32];
    std::snprintf(text, sizeof text, "%s%d", "+", addExp);
    expLabel = gainText(text, 35);
    expLabel->setAnchorPoint(Vec2(0, 0.5f));
    expLabel->setPosition(Vec2(0.255f * visibleSize.width, 0.92f * visibleSize.height));
    addChild(expLabel, 103);
}

void MainScene::checkLevelUp() {
    updateStatusData();
    log("now = %d", experience - levelPoint);
    log("addExp = %d", addExp);
    // True when the last gain carried experience past levelPoint. With experience 105, levelPoint
    // 100 and addExp 10, 5 < 10, so the value before the gain was 95 and levelUp runs; at 125 the
    // difference is 25 and it does not. updateStatusData has to come first, as the test reads the
    // refreshed figures.
    if (experience - levelPoint < addExp) levelUp();
    createStatusBar();
}

// Shared by the experience and coin texts. The pointers are cleared, so a second call, or a late
// one from a delayed step, does nothing.
void MainScene::removeGainLabels() {
    if (expLabel) expLabel->removeFromParent();
    if (gainLabel) gainLabel->removeFromParent();
    expLabel = gainLabel = nullptr;
}

// ---- coins ----

void MainScene::createCoin() {
    const float W = visibleSize.width, H = visibleSize.height;
    updateStatusData();
    // The coin menu is a child of the balloon, so it is removed and its pointer cleared before the
    // balloon goes. Otherwise coinMenu would point at a node destroyed along with its parent.
    if (coinMenu) coinMenu->removeFromParent();
    coinMenu = nullptr;
    removeChildByTag(kBalloonTag);
    auto* balloon = Sprite::createWithSpriteFrameName("di.png");
    if (!balloon) return;
    balloon->setPosition(Vec2(0.5f * W, 0.45f * H));
    addChild(balloon, 99, kBalloonTag);
    Size size = balloon->getContentSize();
    Vec2 centre(size.width / 2, size.height / 2);
    auto* normal = Sprite::createWithSpriteFrameName(availableFlow > 0 ? "getcoin1.png" : "getcoin2.png");
    if (normal) {
        auto* coin = MenuItemSprite::create(normal, nullptr, [this](Ref* sender) { menuCallBack(sender); });
        coin->setTag(kCoinTag);
        coin->setPosition(centre);
        if (coinSize == "1") coin->setScale(0.8f);
        else if (coinSize == "2") coin->setScale(1.0f);
        else if (coinSize == "3") coin->setScale(1.2f);
        // The coin's sway is added to the balloon's own, as it hangs inside it; 0.7 s against 0.8
        // s keeps the two from moving in step.
        coin->runAction(bob(Vec2(5, 2), 0.7f));
        coinMenu = Menu::create(coin, nullptr);
        coinMenu->setPosition(Vec2(0, 0));
        balloon->addChild(coinMenu, 1, kCoinMenuTag);
    }
    if (auto* knot = Sprite::createWithSpriteFrameName("ding.png")) {
        knot->setPosition(centre);
        knot->runAction(bob(Vec2(0, -3), 0.8f));
        balloon->addChild(knot, 2);
    }
    balloon->runAction(bob(Vec2(0, -3), 0.8f));
}

void MainScene::clickCoin() {
    if (availableFlow <= 0 && TipsLayer::removeCurrent()) {
        GameSound::getInstance()->playButton();
        char text[96];
        // In UTF-8 the fixed words take 42 bytes, which leaves 53 for the number and one for the
        // end mark. snprintf cuts off anything longer.
        std::snprintf(text, sizeof text, "%s%.2f%s", "金币伸手可得，就差", nextGainFlowCoinPoint, "MB，赶紧的~");
        addChild(TipsLayer::create({text}, Vec2(0.45f * visibleSize.width, 0.48f * visibleSize.height), 4, 0, 230),
                 999);
        closeWeatherPanel();
        return;
    }
    // Reached with nothing to collect when removeCurrent returned false: the click is dropped and
    // no request goes out.
    if (availableFlow <= 0) return;
    showWait();
    CallToJava::onWorker(&MainScene::requestStealFlowCoin);
}

void MainScene::requestStealFlowCoin() {
    log("StealFlowCoin");
    auto data = GameData::getInstance();
    auto gateway = CallToJava::getInstance();
    data->addCallToJavaNum(1);
    // isOther is text, not a number: any value but "0" takes the visitor's path and needs
    // otherCellphone to be set.
    if (data->isOther != "0") gateway->stealFlowCoin(data->telephone, data->token, data->otherCellphone);
    else gateway->getMyFreeDataFlowNew(data->telephone, data->token);
}

void MainScene::createGetCoin() {
    const float W = visibleSize.width, H = visibleSize.height;
    GameSound::getInstance()->playCoin();
    if (auto* bubble = spine::SkeletonAnimation::createWithJsonFile("getCoinVFX/qipao.json", "getCoinVFX/qipao.atlas")) {
        bubble->setAnimation(0, "animation", false);
        bubble->setTimeScale(1);
        bubble->setScale(1.2f);
        bubble->setPosition(Vec2(0.15f * W, 0.5f * H + 475.75f));
        bubble->setName("getCoinVFX");
        addChild(bubble, 111);
        // The bubble carries this delay, so its rise has to last longer than 0.3 s for the step to
        // run before RemoveSelf. The inner delay is put on the scene because the bubble may be
        // gone 1.5 s later.
        after(bubble, 0.3f, [this] {
            showCoinGain();
            after(this, 1.5f, [this] { removeGainLabels(); });
        });
        // The bubble rises to the coin bar and bursts: left standing at the
        // end of its rise it would hide the coin and level figures.
        const spine::TrackEntry* rise = bubble->getCurrent(0);
        bubble->runAction(Sequence::create(DelayTime::create(rise ? rise->duration : 1.2f), RemoveSelf::create()));
    } else {
        showCoinGain();
    }
    if (coinMenu) coinMenu->removeFromParent();
    coinMenu = nullptr;
}

void MainScene::showCoinGain() {
    const float W = visibleSize.width, H = visibleSize.height;
    // Clears both pointers before they are set again, and takes down an experience text that is
    // still showing.
    removeGainLabels();
    auto data = GameData::getInstance();
    std::string text = "+" + data->getedFlow;
    if (!visiting()) {
        expLabel = gainText(text, 30);
        expLabel->setAnchorPoint(Vec2(0, 0.5f));
        expLabel->setPosition(Vec2(0.255f * W, 0.97f * H));
        addChild(expLabel, 102);
    }
    gainLabel = gainText(text, 30);
    gainLabel->setPosition(Vec2(0.5f * W, 0.4f * H));
    addChild(gainLabel, 102);
    if (visiting()) {
        // The stored amount is set to zero before createCoin runs, because createCoin calls
        // updateStatusData and then picks its picture by availableFlow.
        data->otherStatus.availableFlow = 0;
        for (auto& row : data->friendList)
            if (row.cellphone == data->otherCellphone) row.haveCoin = 0;
    } else {
        data->selfStatus.availableFlow = 0;
        createStatusBar();
    }
    createCoin();
}

// ---- tips ----

void MainScene::showTips(Ref*) {
    GameSound::getInstance()->playButton();
    if (!TipsLayer::removeCurrent()) return;
    // tipIndex runs from 1 to 6 and back to 1: 3 shows kTips[2], 6 shows the last entry. A value
    // out of range, such as 0, also shows the last entry and then moves on to 1. The index stays
    // put when removeCurrent returns false.
    const char* tip = tipIndex >= 1 && tipIndex <= 5 ? kTips[tipIndex - 1] : kTips[5];
    addChild(TipsLayer::create({tip}, orchidTipPosition(level), 1, 0, 220), 999);
    closeWeatherPanel();
    tipIndex = tipIndex < 6 ? tipIndex + 1 : 1;
}
