/*
 * Implements clickable items whose look follows two states, selected and enabled. The base class
 * holds the callback and runs it in activate. The sprite variant switches the visibility of up to
 * three child pictures, and the image variant builds those pictures from file names or sprite
 * frames. The label variant zooms and recolours a single child instead. Menu calls selected,
 * unselected and activate as a touch proceeds, with unselected coming just before activate.
 */
#include "engine/2d/MenuItem.h"

#include "engine/2d/Label.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrame.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/EngineLog.h"
#include "engine/base/Macros.h"

namespace cocos2d {

namespace {
enum { kNormalTag = 0x1, kSelectedTag = 0x2, kDisableTag = 0x3 };
// Marks the label's zoom, so that stopping it leaves other actions on the item running.
constexpr int kZoomActionTag = 0xc0c05002;
}  // namespace

// ---- MenuItem ----

MenuItem::MenuItem() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    // Cascading passes a tint or fade set on the item down to its pictures or label.
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
}

MenuItem* MenuItem::create(const ccMenuCallback& callback) {
    return createInitialized<MenuItem>([&](MenuItem* m) { return m->initWithCallback(callback); });
}

bool MenuItem::initWithCallback(const ccMenuCallback& callback) {
    callback_ = callback;
    return true;
}

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    retain();  // the callback may remove the item
    // Calling a copy keeps the running function object alive even if callback_ is reassigned
    // during the call.
    auto callback = callback_;
    callback(this);
    release();
}

// ---- MenuItemSprite ----

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, const ccMenuCallback& callback) {
    return createInitialized<MenuItemSprite>(
        [&](MenuItemSprite* m) { return m->initWithNormalSprite(normal, selected, disabled, callback); });
}

MenuItemSprite::~MenuItemSprite() = default;

bool MenuItemSprite::initWithNormalSprite(Node* normal, Node* selected, Node* disabled,
                                          const ccMenuCallback& callback) {
    initWithCallback(callback);
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    if (normal_) setContentSize(normal_->getContentSize());
    return true;
}

// Changes one picture slot, passed by reference so the three setters share the steps. A null image
// empties the slot. An image that already has a parent is refused, and the slot keeps its old
// picture.
void MenuItemSprite::replaceImage(Node*& slot, Node* image, int tag) {
    // The current picture already has this item as parent, so without this check it would be
    // logged as refused.
    if (image == slot) return;
    if (image) {
        if (image->getParent()) {
            engineLog("a menu item's picture already has a parent; it is not used");
            return;
        }
        addChild(image, 0, tag);
        // A corner anchor lines the picture up with the item's box, which takes the normal
        // picture's size.
        image->setAnchorPoint(Vec2(0, 0));
    }
    if (slot) removeChild(slot, true);
    slot = image;
    // A new child could otherwise show over the picture for the present state. This refresh picks
    // the unselected look, even if the item was selected.
    updateImagesVisibility();
}

void MenuItemSprite::setNormalImage(Node* image) {
    replaceImage(normal_, image, kNormalTag);
    if (normal_) setContentSize(normal_->getContentSize());
}
void MenuItemSprite::setSelectedImage(Node* image) { replaceImage(selectedImage_, image, kSelectedTag); }
void MenuItemSprite::setDisabledImage(Node* image) { replaceImage(disabled_, image, kDisableTag); }

void MenuItemSprite::selected() {
    MenuItem::selected();
    // Without a normal picture the visibility of the others is left as it is.
    if (!normal_) return;
    if (disabled_) disabled_->setVisible(false);
    if (selectedImage_) {
        normal_->setVisible(false);
        selectedImage_->setVisible(true);
    } else {
        // With no selected picture, the normal one stays up so that the item doesn't vanish under
        // the finger.
        normal_->setVisible(true);
    }
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    MenuItem::setEnabled(enabled);
    // Has to follow the base call, since the refresh reads enabled_.
    updateImagesVisibility();
}

void MenuItemSprite::updateImagesVisibility() {
    // A disabled item that lacks a disabled picture falls back to its normal one.
    if (enabled_ || !disabled_) {
        if (normal_) normal_->setVisible(true);
        if (selectedImage_) selectedImage_->setVisible(false);
        if (disabled_) disabled_->setVisible(false);
    } else {
        if (normal_) normal_->setVisible(false);
        if (selectedImage_) selectedImage_->setVisible(false);
        disabled_->setVisible(true);
    }
}

// ---- MenuItemImage ----

MenuItemImage* MenuItemImage::create() {
    // Empty names leave all three slots empty, to be filled later through the setters; with a null
    // callback, activate does nothing.
    return createInitialized<MenuItemImage>([](MenuItemImage* m) { return m->initWithNormalImage("", "", "", nullptr); });
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, const ccMenuCallback& callback) {
    return createInitialized<MenuItemImage>(
        [&](MenuItemImage* m) { return m->initWithNormalImage(normal, selected, disabled, callback); });
}

bool MenuItemImage::initWithNormalImage(const std::string& normal, const std::string& selected,
                                        const std::string& disabled, const ccMenuCallback& callback) {
    Node* n = normal.empty() ? nullptr : Sprite::create(normal);
    Node* s = selected.empty() ? nullptr : Sprite::create(selected);
    Node* d = disabled.empty() ? nullptr : Sprite::create(disabled);
    // Only the normal picture is required: if the selected or disabled one fails to load, its slot
    // just stays empty.
    if (!normal.empty() && !n) return false;  // a named picture that is missing
    return initWithNormalSprite(n, s, d, callback);
}

void MenuItemImage::setNormalSpriteFrame(SpriteFrame* frame) { setNormalImage(Sprite::createWithSpriteFrame(frame)); }
void MenuItemImage::setSelectedSpriteFrame(SpriteFrame* frame) {
    setSelectedImage(Sprite::createWithSpriteFrame(frame));
}
void MenuItemImage::setDisabledSpriteFrame(SpriteFrame* frame) {
    setDisabledImage(Sprite::createWithSpriteFrame(frame));
}

// ---- MenuItemLabel ----

MenuItemLabel* MenuItemLabel::create(Node* label, const ccMenuCallback& callback) {
    return createInitialized<MenuItemLabel>([&](MenuItemLabel* m) { return m->initWithLabel(label, callback); });
}

MenuItemLabel::~MenuItemLabel() = default;

bool MenuItemLabel::initWithLabel(Node* label, const ccMenuCallback& callback) {
    if (!label) {
        engineLog("MenuItemLabel: no label; nothing made");
        return false;
    }
    initWithCallback(callback);
    originalScale_ = 1;
    colorBackup_ = Color3B::WHITE;
    setLabel(label);
    return true;
}

void MenuItemLabel::setLabel(Node* label) {
    // The content size follows the new label, so the touch area fits its text. A null label
    // removes the old one but keeps the former size.
    if (label) {
        addChild(label);
        label->setAnchorPoint(Vec2(0, 0));
        setContentSize(label->getContentSize());
    }
    if (label_) removeChild(label_, true);
    label_ = label;
}

void MenuItemLabel::setString(const std::string& text) {
    // Works only when the child is a Label; for other nodes the call has no effect. The size is
    // read after the text changes, so the touch area grows or shrinks with it.
    if (auto* l = dynamic_cast<Label*>(label_)) {
        l->setString(text);
        setContentSize(l->getContentSize());
    }
}

std::string MenuItemLabel::getOutlineText() const { return label_ ? label_->getOutlineText() : std::string(); }

void MenuItemLabel::activate() {
    if (!enabled_) return;
    // Menu calls unselected first, which starts a zoom back. Stopping that and restoring the scale
    // at once means the callback finds the item at its resting size.
    stopAllActionsByTag(kZoomActionTag);
    setScale(originalScale_);
    MenuItem::activate();
}

void MenuItemLabel::selected() {
    if (!enabled_) return;
    MenuItem::selected();
    // A running zoom means the present scale is a passing one, so the remembered scale is kept.
    // Reselected at 1.1 while shrinking to 1, the item again aims for 1.2, not 1.32; repeated
    // touches therefore don't make it grow.
    if (auto* action = getActionByTag(kZoomActionTag)) stopAction(action);
    else originalScale_ = getScale();
    auto* zoom = ScaleTo::create(0.1f, originalScale_ * 1.2f);
    zoom->setTag(kZoomActionTag);
    runAction(zoom);
}

void MenuItemLabel::unselected() {
    if (!enabled_) return;
    MenuItem::unselected();
    stopAllActionsByTag(kZoomActionTag);
    auto* zoom = ScaleTo::create(0.1f, originalScale_);
    // The tag lets a following selected() or activate() find this zoom and stop it.
    zoom->setTag(kZoomActionTag);
    runAction(zoom);
}

void MenuItemLabel::setEnabled(bool enabled) {
    // Also protects the backup: disabling twice would save the disabled colour as the one to
    // restore.
    if (enabled_ == enabled) return;
    if (label_) {
        if (!enabled) {
            colorBackup_ = label_->getColor();
            label_->setColor(disabledColor_);
        } else {
            label_->setColor(colorBackup_);
        }
    }
    MenuItem::setEnabled(enabled);
}

}  // namespace cocos2d
