/*
 * Shows one of up to three stacked child pictures, chosen by showState from the enabled and
 * highlighted flags that the Widget base keeps. A picture is made by load and put in its slot by
 * replace; the normal one also sets the content size by which the other pictures and the title are
 * centred. Touches arrive from the base through onPressStateChanged, which switches the picture
 * and may zoom the button.
 */
#include "engine/ui/Button.h"

#include "engine/2d/Label.h"
#include "engine/2d/Sprite.h"
#include "engine/base/EngineLog.h"
#include "engine/base/Macros.h"

namespace cocos2d::ui {

Button* Button::create() {
    return createInitialized<Button>([](Button* b) { return b->init(); });
}

Button* Button::create(const std::string& normal, const std::string& selected, const std::string& disabled,
                       TextureResType type) {
    return createInitialized<Button>([&](Button* b) { return b->init(normal, selected, disabled, type); });
}

bool Button::init() {
    setTouchEnabled(true);
    return true;
}

bool Button::init(const std::string& normal, const std::string& selected, const std::string& disabled,
                  TextureResType type) {
    // The normal picture comes first because it sets the size the other two are centred by. It is
    // also the only one whose absence makes init fail.
    if (!loadTextureNormal(normal, type)) return false;
    loadTexturePressed(selected, type);
    loadTextureDisabled(disabled, type);
    return init();
}

Sprite* Button::load(const std::string& file, TextureResType type) {
    if (file.empty()) return nullptr;
    return type == TextureResType::PLIST ? Sprite::createWithSpriteFrameName(file) : Sprite::create(file);
}

void Button::replace(Sprite*& slot, Sprite* sprite) {
    // An empty file name arrives here as a null sprite, so it removes the old picture and leaves
    // the slot empty.
    if (slot) removeChild(slot, true);
    slot = sprite;
    if (!slot) return;
    addChild(slot, -1);
    slot->setAnchorPoint(Vec2(0.5f, 0.5f));
    slot->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    showState();
}

bool Button::loadTextureNormal(const std::string& file, TextureResType type) {
    Sprite* sprite = load(file, type);
    if (!sprite) {
        engineLog("Button: the normal picture " + file + " cannot be had");
        return false;
    }
    // The size must change before replace reads it: a 120 by 40 picture is then centred at (60,
    // 20).
    setContentSize(sprite->getContentSize());
    replace(normal_, sprite);
    // Pictures loaded earlier still sit at the centre of the old size.
    for (Sprite* s : {pressed_, disabled_})
        if (s) s->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    if (title_) title_->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    return true;
}

void Button::loadTexturePressed(const std::string& file, TextureResType type) { replace(pressed_, load(file, type)); }

void Button::loadTextureDisabled(const std::string& file, TextureResType type) {
    replace(disabled_, load(file, type));
}

void Button::loadTextures(const std::string& normal, const std::string& selected, const std::string& disabled,
                          TextureResType type) {
    loadTextureNormal(normal, type);
    loadTexturePressed(selected, type);
    loadTextureDisabled(disabled, type);
}

void Button::setTitleText(const std::string& text) {
    if (!title_) {
        title_ = Label::createWithSystemFont(text, "", 14);
        title_->setPosition(getContentSize().width / 2, getContentSize().height / 2);
        addChild(title_, 1);
    } else {
        title_->setString(text);
    }
}

std::string Button::getTitleText() const { return title_ ? title_->getString() : std::string(); }

void Button::setTitleFontSize(float size) {
    // An empty title is made first so that there is a label to take the size.
    if (!title_) setTitleText("");
    title_->setSystemFontSize(size);
}

void Button::setTitleColor(const Color3B& color) {
    if (!title_) setTitleText("");
    title_->setTextColor(Color4B(color, 255));
}

void Button::setEnabled(bool enabled) {
    Widget::setEnabled(enabled);
    setBright(enabled);
    showState();
}

void Button::showState() {
    // The disabled picture wins over the pressed one. Each state needs its own picture, so a
    // disabled, unpressed button without one goes on showing the normal picture.
    bool off = !isEnabled() && disabled_;
    bool down = !off && isHighlighted() && pressed_;
    if (normal_) normal_->setVisible(!off && !down);
    if (pressed_) pressed_->setVisible(down);
    if (disabled_) disabled_->setVisible(off);
}

void Button::onPressStateChanged(bool pressed) {
    showState();
    if (!zoomOnPress_) return;
    if (pressed) {
        // The scale is kept so that release restores it exactly: scale 2 with zoom 0.1 grows to
        // 2.2 and returns to 2.
        scaleBeforePress_ = getScale();
        setScale(scaleBeforePress_ * (1 + zoomScale_));
    } else {
        setScale(scaleBeforePress_);
    }
}

}  // namespace cocos2d::ui
