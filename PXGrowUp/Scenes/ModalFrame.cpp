/*
 * Builds the parts that full-screen dialogs share: a listener that claims touches, a scaled frame
 * and panel with title and close button, and the teardown. A dialog like ParkView calls swallowAll
 * and build while it starts, keeps the listener, and hands it to removeWithMask when it ends.
 * SearchFriend takes the simpler centredPanel, which adds the tap absorber itself. The functions
 * are static and keep no state, so whatever must survive the call is in the returned parts or the
 * node tree.
 */
#include "PXGrowUp/Scenes/ModalFrame.h"

#include "engine/2d/Layer.h"
#include "engine/2d/Menu.h"
#include "engine/2d/MenuItem.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListenerTouch.h"

using namespace cocos2d;

EventListenerTouchOneByOne* ModalFrame::swallowAll(Layer* layer) {
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // Returning true claims the touch; with swallowing on, it then goes no further to the nodes
    // behind the layer.
    listener->onTouchBegan = [](Touch*, Event*) { return true; };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, layer);
    return listener;
}

ModalFrame ModalFrame::build(Layer* layer, const char* title, float titleLift,
                             const std::function<void(Ref*)>& close, float closeOut) {
    ModalFrame parts;
    Size visible = Director::getInstance()->getVisibleSize();
    parts.frame = Sprite::createWithSpriteFrameName("bg.png");
    parts.panel = Sprite::createWithSpriteFrameName("didi.png");
    // With either picture missing nothing is added to the layer and both sizes stay zero, so a
    // non-null `frame` alone does not mean the frame is on screen.
    if (!parts.frame || !parts.panel) return parts;
    parts.frameSize = parts.frame->getContentSize();
    parts.panelSize = parts.panel->getContentSize();
    // The frame takes three quarters of the visible height: 960 visible and a 1440 high frame give
    // 0.5. The panel gets the same factor, which keeps the two in proportion.
    const float scale = 0.75f * visible.height / parts.frameSize.height;
    for (Sprite* s : {parts.frame, parts.panel}) {
        s->setPosition(Vec2(visible.width / 2, visible.height / 2));
        s->setScale(scale);
    }
    layer->addChild(parts.frame, 10);
    layer->addChild(parts.panel, 11);
    if (auto* heading = Sprite::createWithSpriteFrameName(title)) {
        heading->setPosition(Vec2(parts.panelSize.width / 2,
                                  parts.panelSize.height - titleLift * heading->getContentSize().height));
        parts.panel->addChild(heading);
    }
    auto* normal = Sprite::createWithSpriteFrameName("close.png");
    auto* selected = Sprite::createWithSpriteFrameName("close.png");
    auto* disabled = Sprite::createWithSpriteFrameName("close.png");
    if (!normal || !selected) return parts;
    selected->setScale(1.1f);
    auto* button = MenuItemSprite::create(normal, selected, disabled, close);
    Size item = button->getContentSize();
    button->setScale(1.2f);
    // The menu is a child of the frame, so these are unscaled frame units. A 600 wide frame, a 50
    // wide button and `closeOut` 0.3 put the button's centre at x 615.
    button->setPosition(Vec2(parts.frameSize.width + closeOut * item.width, parts.frameSize.height + closeOut * item.height));
    button->setName("close");
    // A larger invisible tap area beside it closes too.
    auto* area = MenuItemImage::create();
    area->setContentSize(Size(100, 100));
    area->setCallback(close);
    area->setPosition(Vec2(-0.5f * item.width, parts.frameSize.height + 0.5f * item.height));
    auto* menu = Menu::create(button, area, nullptr);
    menu->setPosition(Vec2(0, 0));
    parts.frame->addChild(menu, 11);
    return parts;
}

void ModalFrame::removeWithMask(Layer* layer, EventListenerTouchOneByOne* listener) {
    // The listener goes first, while the layer it is bound to still exists. Removing the mask
    // takes the layer with it, so a caller must not touch its own members afterwards.
    if (listener) Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
    if (Node* mask = layer->getParent()) mask->removeFromParentAndCleanup(true);
}

void ModalFrame::absorbTaps(Node* panel) {
    const Size size = panel->getContentSize();
    auto* absorb = MenuItemImage::create();
    absorb->setContentSize(Size(1.1f * size.width, 1.1f * size.height));
    absorb->setPosition(Vec2(size.width / 2, size.height / 2));
    absorb->setCallback([](Ref*) {});
    auto* menu = Menu::create(absorb, nullptr);
    menu->setPosition(Vec2(0, 0));
    panel->addChild(menu, -1);
}

Sprite* ModalFrame::centredPanel(Layer* layer, const char* frame, int zOrder) {
    const Size visible = Director::getInstance()->getVisibleSize();
    layer->setContentSize(visible);
    auto* panel = Sprite::createWithSpriteFrameName(frame);
    if (!panel) return nullptr;
    panel->setPosition(Vec2(visible.width / 2, visible.height / 2));
    layer->addChild(panel, zOrder);
    absorbTaps(panel);
    return panel;
}
