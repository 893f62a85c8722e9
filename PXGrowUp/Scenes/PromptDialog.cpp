/*
 * Assembles message dialogs from a board, title, text and buttons, and can put them over a screen
 * that is dimmed and blocked. show calls createPanel and wraps the result in a dim layer, so the
 * nesting is dim layer, panel, menu, button; SearchFriend::closePrompt climbs exactly that chain.
 * The fixed tags on title and text let toNetworkError find and move them later. Buttons share one
 * handler and are told apart by the tag of the sender.
 */
#include "PXGrowUp/Scenes/PromptDialog.h"

#include "engine/2d/Label.h"
#include "engine/2d/LayerColor.h"
#include "engine/2d/Menu.h"
#include "engine/2d/MenuItem.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListenerTouch.h"
#include "platform/ui/Notices.h"

using namespace cocos2d;

Sprite* PromptDialog::createPanel(const std::string& text, const std::vector<ButtonSpec>& buttons,
                                  const Handler& handler) {
    auto* panel = Sprite::createWithSpriteFrameName("diban.png");
    auto* title = Sprite::createWithSpriteFrameName("tishi.png");
    // Checked before the text is passed to Notices, so a dialog that can't be built is not
    // announced.
    if (!panel || !title) return nullptr;
    platform::Notices::told(text);
    Director* director = Director::getInstance();
    Vec2 origin = director->getVisibleOrigin();
    Size visible = director->getVisibleSize();
    panel->setPosition(Vec2(origin.x + visible.width / 2, origin.y + visible.height / 2));
    panel->setTag(kPanelTag);
    Size size = panel->getContentSize();
    title->setPosition(Vec2(size.width / 2, size.height - 2 * title->getContentSize().height));
    title->setTag(kTitleTag);
    panel->addChild(title);

    // Height 0 leaves the label free to grow downwards in lines; only its width is limited, to 80
    // percent of the board.
    auto* label = Label::createWithSystemFont(text, "", 35, Size(0.8f * size.width, 0), TextHAlignment::CENTER);
    label->setTextColor(Color4B::BLACK);
    label->setPosition(Vec2(size.width / 2, size.height / 2 + 8.65f));
    label->setTag(kTextTag);
    panel->addChild(label);

    std::vector<MenuItem*> items;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        auto* normal = Sprite::createWithSpriteFrameName(buttons[i].frame);
        auto* selected = Sprite::createWithSpriteFrameName(buttons[i].frame);
        auto* disabled = Sprite::createWithSpriteFrameName(buttons[i].frame);
        // A button without its picture is left out, but the spacing below still goes by the number
        // asked for, so the other one of a pair keeps its side.
        if (!normal) continue;
        auto* item = MenuItemSprite::create(normal, selected, disabled, handler);
        item->setTag(buttons[i].tag);
        Size b = normal->getContentSize();
        float x = size.width / 2;
        // Two buttons stand 0.6 of their width to each side of the middle. On a 600 wide board,
        // 200 wide buttons are centred at 180 and 420, with 40 between them.
        if (buttons.size() == 2) x += (i == 0 ? -0.6f : 0.6f) * b.width;
        item->setPosition(Vec2(x, 1.5f * b.height));
        items.push_back(item);
    }
    auto* menu = Menu::createWithArray(items);
    menu->setPosition(Vec2(0, 0));
    panel->addChild(menu);
    return panel;
}

LayerColor* PromptDialog::show(Node* parent, int zOrder, int tag, const std::string& text,
                               const std::vector<ButtonSpec>& buttons, const Handler& handler,
                               const TouchEnded& touchEnded) {
    auto* panel = createPanel(text, buttons, handler);
    if (!parent || !panel) return nullptr;
    Size visible = Director::getInstance()->getVisibleSize();
    auto* dim = LayerColor::create(Color4B(0, 0, 0, 60), visible.width, visible.height);
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // Claims the touches that the buttons, lying in front, have not taken, and keeps them from the
    // scene below.
    listener->onTouchBegan = [](Touch*, Event*) { return true; };
    if (touchEnded)
        listener->onTouchEnded = [dim, touchEnded](Touch* touch, Event*) {
            // The listener is bound to `dim` and goes with it, so the captured pointer is used
            // only while the layer lives.
            touchEnded(dim->convertTouchToNodeSpace(touch));
        };
    dim->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, dim);
    dim->addChild(panel, 111);
    parent->addChild(dim, zOrder, tag);
    return dim;
}

void PromptDialog::toNetworkError(Sprite* panel) {
    auto* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName("netErrorB.png");
    if (!panel || !frame) return;
    panel->setSpriteFrame("netErrorB.png");  // by name, so the node outline shows the board it is
    // Read after the swap, because the new board can differ in size and both places below are
    // worked out from it.
    Size size = panel->getContentSize();
    if (auto* title = panel->getChildByTag(kTitleTag)) title->setPosition(Vec2(size.width / 2, 0.6f * size.height));
    // The cast is not checked, so kTextTag must stay on a Label and on no other child of the
    // panel.
    if (auto* label = static_cast<Label*>(panel->getChildByTag(kTextTag))) {
        label->setString("稍等一会再试哦~");
        label->setPosition(Vec2(size.width / 2, size.height / 2 - 20));
    }
}
