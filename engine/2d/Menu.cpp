/*
 * Routes one finger at a time to the menu's items through a swallowing touch listener. touchBegan
 * picks an item and sets tracking_, touchMoved shifts the selection, and touchEnded or
 * touchCancelled ends the tracking. The addChild overloads admit only MenuItem children, which the
 * hit test searches from front to back. The align methods place items around the menu's origin.
 */
#include "engine/2d/Menu.h"

#include "engine/2d/MenuItem.h"
#include "engine/base/Director.h"
#include "engine/base/EngineLog.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListenerTouch.h"
#include "engine/base/Macros.h"
#include "engine/base/Touch.h"

namespace cocos2d {

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
    return createInitialized<Menu>([&](Menu* m) { return m->initWithArray(items); });
}

Menu::~Menu() { CC_SAFE_RELEASE(listener_); }

bool Menu::initWithArray(const std::vector<MenuItem*>& items) {
    if (!Layer::init()) return false;
    enabled_ = true;
    auto size = Director::getInstance()->getWinSize();
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(size);
    // With the anchor ignored for positioning, this puts the menu's origin at the window's centre,
    // so an item at (0, 0) appears there.
    setPosition(size.width / 2, size.height / 2);
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    // Later items get a higher z, so they are drawn in front and itemForTouch finds them first.
    int z = 0;
    for (auto* item : items) {
        if (!item) break;
        addChild(item, z++);
    }
    listen();
    return true;
}

void Menu::listen() {
    listener_ = EventListenerTouchOneByOne::create();
    listener_->retain();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](Touch* t, Event*) { return touchBegan(t); };
    listener_->onTouchMoved = [this](Touch* t, Event*) { touchMoved(t); };
    listener_->onTouchEnded = [this](Touch*, Event*) { touchEnded(); };
    listener_->onTouchCancelled = [this](Touch*, Event*) { touchCancelled(); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_, this);
}

namespace {
bool isItem(Node* child) {
    if (dynamic_cast<MenuItem*>(child)) return true;
    engineLog("a menu takes menu items only");
    return false;
}
}  // namespace

void Menu::addChild(Node* child) {
    if (child && isItem(child)) Layer::addChild(child);
}
void Menu::addChild(Node* child, int z) {
    if (child && isItem(child)) Layer::addChild(child, z);
}
void Menu::addChild(Node* child, int z, int tag) {
    if (child && isItem(child)) Layer::addChild(child, z, tag);
}
void Menu::addChild(Node* child, int z, const std::string& name) {
    if (child && isItem(child)) Layer::addChild(child, z, name);
}

MenuItem* Menu::itemForTouch(Touch* touch) {
    Vec2 location = touch->getLocation();
    // The backward scan below relies on the children being in drawing order, so pending reordering
    // is settled first.
    sortAllChildren();
    const auto& children = getChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        // Testing in the item's own space takes its scale and rotation into account, so the
        // unscaled content size is the right box.
        Vec2 local = item->convertToNodeSpace(location);
        Rect r(0, 0, item->getContentSize().width, item->getContentSize().height);
        if (r.containsPoint(local)) return item;
    }
    return nullptr;
}

bool Menu::touchBegan(Touch* touch) {
    // While one touch is tracked, a second finger is refused and cannot replace selectedItem_.
    if (tracking_ || !isVisible() || !enabled_) return false;
    for (Node* p = getParent(); p; p = p->getParent())
        if (!p->isVisible()) return false;
    selectedItem_ = itemForTouch(touch);
    // Returning false leaves a touch that hits no item unclaimed, so it is not swallowed.
    if (!selectedItem_) return false;
    tracking_ = true;
    selectedItem_->selected();
    return true;
}

void Menu::touchMoved(Touch* touch) {
    MenuItem* current = itemForTouch(touch);
    // Off every item, current is null: the old item is unselected, and lifting there activates
    // nothing. Sliding back selects an item again.
    if (current == selectedItem_) return;
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = current;
    if (selectedItem_) selectedItem_->selected();
}

void Menu::touchEnded() {
    retain();  // the item's callback may remove the menu
    if (auto* item = selectedItem_) {
        // Cleared before the callback runs: if that removes the menu, onExit calls touchCancelled,
        // which then finds no item to unselect a second time.
        selectedItem_ = nullptr;
        item->unselected();
        item->activate();
    }
    tracking_ = false;
    release();
}

void Menu::touchCancelled() {
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = nullptr;
    tracking_ = false;
}

void Menu::onExit() {
    // Leaving tracking_ set would make touchBegan refuse all touches after the menu returns to a
    // scene.
    if (tracking_) touchCancelled();
    Layer::onExit();
}

void Menu::cleanup() {
    Layer::cleanup();
    CC_SAFE_RELEASE_NULL(listener_);
}

void Menu::alignItemsVerticallyWithPadding(float padding) {
    // Starting at minus one padding cancels the extra one the loop adds. Heights 20 and 30 with
    // padding 5 give 55, so the top is 27.5 and the centres fall at 17.5 and -12.5. Positions are
    // centres because items have a middle anchor by default.
    float height = -padding;
    for (auto* c : getChildren()) height += c->getContentSize().height * c->getScaleY() + padding;
    float y = height / 2;
    for (auto* c : getChildren()) {
        float h = c->getContentSize().height * c->getScaleY();
        c->setPosition(0, y - h / 2);
        y -= h + padding;
    }
}

void Menu::alignItemsHorizontallyWithPadding(float padding) {
    float width = -padding;
    for (auto* c : getChildren()) width += c->getContentSize().width * c->getScaleX() + padding;
    // Runs from the left edge rightwards: widths 40 and 60 with padding 10 total 110, so x starts
    // at -55 and the centres are -35 and 25.
    float x = -width / 2;
    for (auto* c : getChildren()) {
        float w = c->getContentSize().width * c->getScaleX();
        c->setPosition(x + w / 2, 0);
        x += w + padding;
    }
}

}  // namespace cocos2d
