/*
 * Builds a titled panel centred in the window and closes it with a short shrink. While the layer
 * is open, its own code stands in GameData::m_MsgType, and MainScene::AllMsgCallBack acts on a
 * reply only at 201, so the garden stays quiet until close puts 201 back. Closing removes the
 * layer's parent, so the layer must sit in a mask of its own and not directly in the garden.
 */
#include "PXGrowUp/Scenes/GardenPopup.h"

#include "PXGrowUp/GameData.h"
#include "PXGrowUp/Scenes/GameSound.h"
#include "PXGrowUp/Scenes/MainScene.h"
#include "engine/2d/Label.h"
#include "engine/2d/Menu.h"
#include "engine/2d/MenuItem.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Director.h"

using namespace cocos2d;

bool GardenPopup::init() {
    if (!Layer::init()) return false;
    GameData::getInstance()->m_MsgType = waitingCode_;
    setName(title_);
    auto* panel = Sprite::createWithSpriteFrameName("diban.png");
    if (!panel) return true;
    Size visible = Director::getInstance()->getVisibleSize();
    Size size = panel->getContentSize();
    panel->setPosition(Vec2(visible.width / 2, visible.height / 2));
    auto* title = Label::createWithSystemFont(title_, "", 35);
    title->setTextColor(Color4B::BLACK);
    title->setPosition(Vec2(size.width / 2, size.height / 2));
    panel->addChild(title);
    auto* normal = Sprite::createWithSpriteFrameName("close.png");
    if (normal) {
        auto* closeItem = MenuItemSprite::create(normal, nullptr, [this](Ref*) {
            GameSound::getInstance()->playClose();
            close();
        });
        closeItem->setAnchorPoint(Vec2(0, 0));
        closeItem->setPosition(Vec2(size.width - 20, size.height - 17.3f));
        closeItem->setName("close");
        auto* menu = Menu::create(closeItem, nullptr);
        menu->setPosition(Vec2(0, 0));
        panel->addChild(menu);
    }
    addChild(panel);
    return true;
}

MainScene* GardenPopup::garden() const {
    // Climbs the whole parent chain because the mask lies between layer and garden; the result is
    // null when no MainScene is above.
    for (Node* node = getParent(); node; node = node->getParent())
        if (auto* scene = dynamic_cast<MainScene*>(node)) return scene;
    return nullptr;
}

void GardenPopup::close() {
    // A second tap during the 0.15 s shrink would otherwise run the closing steps twice.
    if (closing_) return;
    closing_ = true;
    runAction(Sequence::create(ScaleTo::create(0.15f, 0.01f), CallFunc::create([this] {
        GameData::getInstance()->m_MsgType = 201;
        // Garden and mask are looked up before the removal, which cuts the parent chain. Removing
        // the mask can drop the last reference to this layer, its child, so the extra retain keeps
        // it alive until afterClose has returned.
        MainScene* scene = garden();
        Node* mask = getParent();
        retain();
        if (mask) mask->removeFromParent();
        if (scene) afterClose(scene);
        release();
    })));
}
