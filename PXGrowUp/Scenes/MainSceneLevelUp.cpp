// The status bar's two tips (coins, level) and the level-up panel with its
// fireworks and its offer of a prize for sharing.
#include <cstdarg>
#include <cstdio>

#include "PXGrowUp/GameData.h"
#include "PXGrowUp/Scenes/FireworkLayer.h"
#include "PXGrowUp/Scenes/GameSound.h"
#include "PXGrowUp/Scenes/MainScene.h"
#include "PXGrowUp/Scenes/TipsLayer.h"
#include "engine/2d/Label.h"
#include "engine/2d/LayerColor.h"
#include "engine/2d/Menu.h"
#include "engine/2d/MenuItem.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListenerTouch.h"
#include "engine/base/UserDefault.h"

using namespace cocos2d;

namespace {

// Declared apart from its definition to carry the format attribute, which lets the compiler check
// the arguments against the pattern at each call.
std::string format(const char* pattern, ...) __attribute__((format(printf, 1, 2)));

// The result is cut to 159 bytes by vsnprintf and never overruns the buffer. In UTF-8 each of the
// Chinese characters used here takes three bytes, so the room is about a third of that in
// characters.
std::string format(const char* pattern, ...) {
    char text[160];
    va_list args;
    va_start(args, pattern);
    std::vsnprintf(text, sizeof text, pattern, args);
    va_end(args);
    return text;
}

// Each state gets a sprite of its own because the item adopts all three as children. They come
// from the same frame, so testing one tells whether the frame is loaded.
MenuItemSprite* frameButton(const char* frame, const ccMenuCallback& callback) {
    auto* normal = Sprite::createWithSpriteFrameName(frame);
    auto* selected = Sprite::createWithSpriteFrameName(frame);
    auto* disabled = Sprite::createWithSpriteFrameName(frame);
    return normal ? MenuItemSprite::create(normal, selected, disabled, callback) : nullptr;
}

}  // namespace

// Replaces the tips on show with the coin tips; the click sounds only if removeCurrent reports
// that it took something away. The figures are the members filled by updateStatusData, so they
// match the status bar and not a newer value in GameData.
void MainScene::showCoinTips(Ref*) {
    if (TipsLayer::removeCurrent()) GameSound::getInstance()->playButton();
    std::vector<std::string> texts = {format("%s%.02f%s", "流量金币:", balance, "MB"),
                                      format("%s%d%s", "金币限额:", flowCoinLimit, "MB"),
                                      "金币达到限额后,就不再增长了哦~"};
    addChild(TipsLayer::create(texts, Vec2(190, 0.95f * visibleSize.height), 2, 0, 330), 999);
    // Closes the weather panel so that it does not stay open together with the tips.
    closeWeatherPanel();
}

// Shows level, experience and progress towards the next level. The fraction counts from the start
// of the current level: experience 150 with thresholds 100 and 300 reads 50/200.
void MainScene::clickLevel(Ref*) {
    if (TipsLayer::removeCurrent()) GameSound::getInstance()->playButton();
    std::vector<std::string> texts = {format("%s%d", "等级:", level), format("%s%d", "关爱值:", experience),
                                      "下一级所需关爱值:",
                                      format("%d/%d", experience - levelPoint, nextLevelPoint - levelPoint),
                                      "点击阳光可增长关爱值"};
    const Vec2 at(190, 0.9f * visibleSize.height);
    // The stored flag marks a share prize still to be collected, and then the tips carry a link
    // that opens the level-up panel again. Both share handlers set it to false, after which the
    // plain tips return.
    if (UserDefault::getInstance()->getBoolForKey("isGetSharePrize", false)) {
        auto* tips = TipsLayer::create(texts, at, 2, 1, 300);
        auto* link = Label::createWithSystemFont("领取升级奖励", "", 28);
        link->setTextColor(Color4B(0, 0, 255, 255));
        // The tips are removed before the panel opens, so the two do not overlap.
        auto* item = MenuItemLabel::create(link, [this](Ref*) {
            TipsLayer::removeCurrent();
            levelUp();
        });
        item->setAnchorPoint(Vec2(0, 0));
        item->setPosition(Vec2(25, 3.46f));
        auto* menu = Menu::create(item, nullptr);
        menu->setPosition(Vec2(0, 0));
        tips->addChild(menu, 101);
        addChild(tips, 999);
    } else {
        addChild(TipsLayer::create(texts, at, 2, 0, 300), 999);
    }
    closeWeatherPanel();
}

// Opens the level-up panel for the current level. Panel, buttons and fireworks hang below one dim
// layer, so removing kLevelUpTag clears them together. The daily pickups come from rounding down
// to ten and adding ten: level 12 gives 20, and level 20 already gives 30.
void MainScene::levelUp() {
    Size visible = Director::getInstance()->getVisibleSize();
    auto* dim = LayerColor::create(Color4B(0, 0, 0, 60), visibleSize.width, visibleSize.height);
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // Claims every touch that reaches the layer, so the garden beneath does not react and a tap
    // beside the panel does not close it. The panel's buttons lie above the layer and are offered
    // the touch first.
    listener->onTouchBegan = [](Touch*, Event*) { return true; };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, dim);
    addChild(dim, 999, kLevelUpTag);
    auto* panel = Sprite::createWithSpriteFrameName("diban.png");
    if (!panel) return;
    panel->setPosition(Vec2(visible.width / 2, visible.height / 2));
    dim->addChild(panel, 111, 3);
    const Size s = panel->getContentSize();
    const float w = s.width, h = s.height;

    if (auto* title = Sprite::createWithSpriteFrameName("levelup.png")) {
        title->setPosition(Vec2(w / 2, 0.84f * h));
        panel->addChild(title);
    }
    auto line = [panel](const std::string& text, const Vec2& at, const Vec2& anchor) {
        auto* label = Label::createWithSystemFont(text, "", 28);
        label->setAnchorPoint(anchor);
        label->setPosition(at);
        panel->addChild(label);
    };
    auto data = GameData::getInstance();
    // The prize is kept in UserDefault as text, with "0" for a missing entry, so the panel can
    // still name it when opened later from the level tips.
    std::string prize = UserDefault::getInstance()->getStringForKey("prizeCount", "0");
    const char* kind = data->selfStatus.prizeType == "2" ? "流量红包" : "流量金币";
    line(format("恭喜升级至%d级:", level), Vec2(0.1f * w, 0.65f * h), Vec2(0, 0.5f));
    // Pickups a day: the next multiple of ten above the level.
    line(format("捡金币 %d次/每日", level - level % 10 + 10), Vec2(0.5f * w, 0.53f * h), Vec2(0.5f, 0.5f));
    line(format("分享后将获得%s个%s", prize.c_str(), kind), Vec2(0.5f * w, 0.43f * h), Vec2(0.5f, 0.5f));

    // clickShare takes this panel down itself, so nothing needs to be closed here.
    auto* share = frameButton("fenxiang.png", [this](Ref* sender) { clickShare(sender); });
    auto* close = frameButton("close.png", [this](Ref*) { removeChildByTag(kLevelUpTag); });
    auto* menu = Menu::create();
    if (share) {
        share->setName("share");
        // Measured from the panel's bottom to the button's centre: a button 60 high is centred at
        // 80.
        share->setPosition(Vec2(w / 2, 1.5f * share->getContentSize().height - 10));
        menu->addChild(share);
    }
    if (close) {
        close->setName("close");
        close->setAnchorPoint(Vec2(0, 0));
        // The lower left corner lies just inside the panel's top right corner, so the button
        // sticks out over the edge. Menus do not clip, and the part outside reacts as well.
        close->setPosition(Vec2(w - 20, h - 17.3f));
        menu->addChild(close);
    }
    menu->setPosition(Vec2(0, 0));
    panel->addChild(menu);

    // Added last at the same z-order as the title, texts and menu, so the fireworks are drawn over
    // them.
    if (auto* fireworks = FireworkLayer::create()) {
        fireworks->setContentSize(s);
        fireworks->setPosition(Vec2(w / 2, h / 2));
        panel->addChild(fireworks);
    }
}
