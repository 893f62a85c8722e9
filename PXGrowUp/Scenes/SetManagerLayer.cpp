#include "PXGrowUp/Scenes/SetManagerLayer.h"

#include "PXGrowUp/GameData.h"
#include "PXGrowUp/Scenes/GameSound.h"
#include "PXGrowUp/Scenes/ModalFrame.h"
#include "PXGrowUp/Scenes/NewbieGuide.h"
#include "engine/2d/LayerColor.h"
#include "engine/2d/Menu.h"
#include "engine/2d/MenuItem.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Director.h"
#include "engine/base/EngineLog.h"
#include "engine/base/UserDefault.h"
#include "engine/extension/ScrollView.h"

using namespace cocos2d;

SetManagerLayer::SetManagerLayer() {
    m_bYinxiao = UserDefault::getInstance()->getBoolForKey("sound_key", true);
    log(m_bYinxiao ? "m_bYinxiao->yes" : "m_bYinxiao->no");
    GameData::getInstance()->m_MsgType = 205;
}

void SetManagerLayer::onEnter() { Layer::onEnter(); }

bool SetManagerLayer::init() {
    if (!Layer::init()) return false;
    setName("SetManagerLayer");
    visibleSize = Director::getInstance()->getVisibleSize();
    touchListener = ModalFrame::swallowAll(this);
    ModalFrame parts = ModalFrame::build(this, "sgezhiu.png", 1.5f, [this](Ref* sender) { clickClose(sender); }, 0.1f);
    frame = parts.frame;
    panel = parts.panel;
    frameSize = parts.frameSize;
    panelSize = parts.panelSize;
    setContentSize(visibleSize);
    if (!panel) return true;

    containerHeight = 1.2f * panelSize.height;
    container = LayerColor::create(Color4B(255, 255, 255, 0), panelSize.width, containerHeight);
    scrollView = extension::ScrollView::create(Size(panelSize.width, 0.88f * panelSize.height), container);
    scrollView->setPosition(Vec2(0, 21));
    scrollView->setDirection(extension::ScrollView::Direction::VERTICAL);
    scrollView->setContentSize(container->getContentSize());
    scrollView->setContentOffset(Vec2(0, scrollView->getViewSize().height - containerHeight), false);
    panel->addChild(scrollView);
    createContent();
    return true;
}

void SetManagerLayer::createContent() {
    const float W = panelSize.width, H = containerHeight;
    auto* sound = Sprite::createWithSpriteFrameName("yx.png");
    float y = H - 60;
    if (sound) {
        sound->setAnchorPoint(Vec2(0, 0.5f));
        sound->setPosition(Vec2(0.1f * W, y));
        container->addChild(sound);
    }
    auto picture = [](const char* name) { return Sprite::createWithSpriteFrameName(name); };
    auto* menu = Menu::create();
    menu->setPosition(Vec2(0, 0));
    if (auto* track = picture("aocao.png")) {
        soundSwitch = MenuItemSprite::create(track, picture("aocao.png"), picture("aocao.png"),
                                             [this](Ref* sender) { clickSound(sender); });
        soundSwitch->setPosition(Vec2(0.8f * W, y));
        trackSize = soundSwitch->getContentSize();
        knobOn = picture("yx1.png");
        knobOff = picture("yx2.png");
        if (knobOn && knobOff) {
            knobOn->setPosition(Vec2(knobOn->getContentSize().width / 2, trackSize.height / 2));
            knobOff->setPosition(
                Vec2(trackSize.width - knobOff->getContentSize().width / 2, trackSize.height / 2));
            soundSwitch->addChild(knobOn);
            soundSwitch->addChild(knobOff);
            knobOn->setVisible(m_bYinxiao);
            knobOff->setVisible(!m_bYinxiao);
        }
        menu->addChild(soundSwitch);
    }
    float guideY = y - 60;
    if (auto* guide = picture("xinshouyindao.png")) {
        guide->setAnchorPoint(Vec2(0, 0.5f));
        guide->setPosition(Vec2(0.1f * W, guideY));
        container->addChild(guide);
    }
    if (auto* look = picture("chakan.png")) {
        auto* button = MenuItemSprite::create(look, picture("chakan.png"), picture("chakan.png"),
                                              [this](Ref* sender) { clickGuide(sender); });
        button->setPosition(Vec2(0.8f * W, guideY));
        button->setName("guide");
        menu->addChild(button);
    }
    container->addChild(menu);
    if (auto* rules = Sprite::create("growup_rule.png")) {
        rules->setAnchorPoint(Vec2(0.5f, 1));
        rules->setPosition(Vec2(0.5f * W, guideY - 60));
        container->addChild(rules);
    }
}

void SetManagerLayer::clickSound(Ref*) {
    GameSound::getInstance()->playButton();
    m_bYinxiao = !m_bYinxiao;
    GameData::getInstance()->setSoundOn(m_bYinxiao ? 1 : 0);
    UserDefault::getInstance()->setBoolForKey("sound_key", m_bYinxiao);
    if (knobOn) knobOn->setVisible(m_bYinxiao);
    if (knobOff) knobOff->setVisible(!m_bYinxiao);
}

void SetManagerLayer::clickGuide(Ref*) {
    GameSound::getInstance()->playButton();
    if (auto* guide = NewbieGuide::create()) addChild(guide, 999);
}

void SetManagerLayer::clickClose(Ref*) {
    GameData::getInstance()->m_MsgType = 201;
    GameSound::getInstance()->playClose();
    closeAction();
    runAction(Sequence::create(DelayTime::create(0.15f), CallFunc::create([this] { removeSelf(); })));
}

void SetManagerLayer::closeAction() {
    runAction(Spawn::create(ScaleBy::create(0.15f, 0.001f), MoveTo::create(0.15f, Vec2(visibleSize.width, -270))));
}

void SetManagerLayer::removeSelf() { ModalFrame::removeWithMask(this, touchListener); }
