/*
 * Draws the text as a label and, while the user edits, lays a platform text field over it. A tap
 * runs openKeyboard, which builds the field from the stored settings and connects it through
 * FieldBridge. Edits come back through the bridge to fieldMayChange, fieldChanged, fieldReturned
 * and fieldEnded, which update text_ and tell the delegate. A non-null field_ is what marks
 * editing: it hides the label and stops a second field from being opened.
 */
#include "engine/ui/EditBox.h"

#include "engine/2d/Label.h"
#include "engine/base/Director.h"
#include "engine/base/EngineLog.h"
#include "engine/base/Macros.h"
#include "engine/platform/GLViewImpl.h"
#include "engine/ui/Scale9Sprite.h"
#include "platform/ui/EngineHostView.h"
#include "platform/ui/Font.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Utf16.h"

namespace cocos2d::ui {

// The platform field's delegate; it outlives nothing: the box detaches it.
class EditBox::FieldBridge : public platform::TextFieldDelegate {
public:
    explicit FieldBridge(EditBox* box) : box_(box) {}
    // From here on the bridge forwards nothing, even if the platform field still holds it.
    void detach() { box_ = nullptr; }
    EditBox* box() const { return box_; }

    bool textFieldShouldChangeCharactersInRangeReplacementString(platform::TextField&, platform::Range range,
                                                                  const std::string& text) override {
        // With no box left there is no limit to apply, so the change is allowed.
        return !box_ || box_->fieldMayChange(range.length, text);
    }
    bool textFieldShouldReturn(platform::TextField& field) override {
        // The return is reported before focus is given up, so the delegate hears of it while the
        // field is still open.
        if (box_) box_->fieldReturned();
        field.resignFirstResponder();
        return true;
    }
    void textFieldDidEndEditing(platform::TextField&) override {
        if (box_) box_->fieldEnded();
    }

private:
    EditBox* box_;
};

namespace {
platform::Font fontOf(const std::string& name, int size) {
    // An empty name, which is also what a null name is stored as, selects the system font.
    return name.empty() ? platform::Font::systemFontOfSize(size) : platform::Font::fontWithNameSize(name, size);
}
// Channels go from 0..255 to 0..1, so 166 becomes about 0.65.
platform::Color colorOf(const Color4B& c) { return platform::Color{c.r / 255.0, c.g / 255.0, c.b / 255.0, c.a / 255.0}; }
}  // namespace

EditBox::EditBox() { bridge_ = std::make_shared<FieldBridge>(this); }

EditBox::~EditBox() {
    // The bridge is cut off first, so that nothing set off by removing the field can call into a
    // box being destroyed.
    bridge_->detach();
    if (field_) field_->removeFromSuperview();
}

EditBox* EditBox::create(const Size& size, Scale9Sprite* normal, Scale9Sprite*, Scale9Sprite*) {
    return createInitialized<EditBox>([&](EditBox* e) { return e->initWithSizeAndBackgroundSprite(size, normal); });
}

EditBox* EditBox::create(const Size& size, const std::string& normalImage, TextureResType type) {
    Scale9Sprite* background = type == TextureResType::PLIST ? Scale9Sprite::createWithSpriteFrameName(normalImage)
                                                              : Scale9Sprite::create(normalImage);
    if (!background) {
        engineLog("EditBox: the picture " + normalImage + " cannot be had");
        return nullptr;
    }
    return create(size, background);
}

bool EditBox::initWithSizeAndBackgroundSprite(const Size& size, Scale9Sprite* background) {
    if (!background) return false;
    background_ = background;
    background_->setAnchorPoint(Vec2(0, 0));
    addChild(background_, -1);
    label_ = Label::create();
    label_->setAnchorPoint(Vec2(0, 0.5f));
    addChild(label_, 1);
    // The size is set once both children exist, because setContentSize stretches the background
    // and places the label.
    setContentSize(size);
    setTouchEnabled(true);
    // Widget reports ENDED only for a release inside the box, so dragging off cancels the tap. It
    // keeps a single touch callback: adding another listener to the box replaces this one, and
    // taps no longer open the keyboard.
    addTouchEventListener([this](Ref*, TouchEventType type) {
        if (type == TouchEventType::ENDED) openKeyboard();
    });
    refreshLabel();
    return true;
}

void EditBox::setContentSize(const Size& size) {
    Widget::setContentSize(size);
    // The children are checked because the size can be set before init has made them.
    if (background_) background_->setContentSize(size);
    // The label's anchor is its left middle, so in a box 40 high the text starts at (5, 20).
    if (label_) label_->setPosition(5, size.height / 2);
}

void EditBox::setText(const char* text) {
    // A null pointer counts as empty text.
    text_ = text ? text : "";
    if (field_) field_->setText(text_);
    refreshLabel();
}

void EditBox::setFont(const char* name, int size) {
    fontName_ = name ? name : "";
    fontSize_ = size;
    refreshLabel();
}
void EditBox::setFontName(const char* name) { setFont(name, fontSize_); }
void EditBox::setFontSize(int size) { setFont(fontName_.c_str(), size); }
void EditBox::setFontColor(const Color4B& color) {
    fontColor_ = color;
    refreshLabel();
}
void EditBox::setPlaceholderFont(const char* name, int size) {
    placeholderFontName_ = name ? name : "";
    placeholderFontSize_ = size;
    refreshLabel();
}
void EditBox::setPlaceholderFontSize(int size) { setPlaceholderFont(placeholderFontName_.c_str(), size); }
void EditBox::setPlaceholderFontColor(const Color4B& color) {
    placeholderColor_ = color;
    refreshLabel();
}
void EditBox::setPlaceHolder(const char* text) {
    placeholder_ = text ? text : "";
    if (field_) field_->setPlaceholder(placeholder_);
    refreshLabel();
}

void EditBox::refreshLabel() {
    if (!label_) return;
    bool empty = text_.empty();
    std::string shown = empty ? placeholder_ : text_;
    // There is one star for each UTF-16 unit, so a character stored as a surrogate pair shows as
    // two. The placeholder is never masked.
    if (!empty && inputFlag_ == InputFlag::PASSWORD) shown = std::string(platform::utf16::length(text_), '*');
    label_->setSystemFontName(empty ? placeholderFontName_ : fontName_);
    label_->setSystemFontSize(static_cast<float>(empty ? placeholderFontSize_ : fontSize_));
    label_->setTextColor(empty ? placeholderColor_ : fontColor_);
    label_->setString(shown);
    label_->setVisible(!field_);  // the platform field shows the text while editing
}

void EditBox::openKeyboard() {
    if (field_) return;
    auto* glview = dynamic_cast<GLViewImpl*>(Director::getInstance()->getOpenGLView());
    if (!glview || !glview->getEAGLView()) {
        engineLog("EditBox: no host view to edit in");
        return;
    }
    // The box goes from node to world (design) coordinates and then to the frame's pixels.
    // Dividing by pixels per point gives the platform's units: 200 pixels at 2 per point make a
    // field 100 points wide.
    auto box = glview->designToFrameTransform().applyRect(getNodeToWorldTransform().applyRect(
        Rect(0, 0, getContentSize().width, getContentSize().height)));
    double ppp = glview->pixelsPerPoint();
    auto field = std::make_shared<platform::TextField>(platform::Rect{
        {box.origin.x / ppp, box.origin.y / ppp}, {box.size.width / ppp, box.size.height / ppp}});
    field->setText(text_);
    field->setPlaceholder(placeholder_);
    field->setFont(fontOf(fontName_, fontSize_));
    field->setTextColor(colorOf(fontColor_));
    field->setSecureTextEntry(inputFlag_ == InputFlag::PASSWORD);
    using platform::KeyboardType;
    // ANY and SINGLE_LINE keep the keyboard type the field starts with.
    switch (inputMode_) {
    case InputMode::EMAIL_ADDRESS: field->setKeyboardType(KeyboardType::EmailAddress); break;
    case InputMode::NUMERIC: field->setKeyboardType(KeyboardType::NumberPad); break;
    case InputMode::PHONE_NUMBER: field->setKeyboardType(KeyboardType::PhonePad); break;
    case InputMode::URL: field->setKeyboardType(KeyboardType::URL); break;
    case InputMode::DECIMAL: field->setKeyboardType(KeyboardType::DecimalPad); break;
    default: break;
    }
    using platform::ReturnKeyType;
    switch (returnType_) {
    case KeyboardReturnType::DONE: field->setReturnKeyType(ReturnKeyType::Done); break;
    case KeyboardReturnType::SEND: field->setReturnKeyType(ReturnKeyType::Send); break;
    case KeyboardReturnType::SEARCH: field->setReturnKeyType(ReturnKeyType::Search); break;
    case KeyboardReturnType::GO: field->setReturnKeyType(ReturnKeyType::Go); break;
    default: break;
    }
    field->setDelegate(bridge_);
    // The handler is stored in the field, so it holds the bridge weakly and does not prolong its
    // life. It also checks box(), which is null once the bridge is detached.
    std::weak_ptr<FieldBridge> weak = bridge_;
    field->addTargetActionForControlEvents(
        [weak](platform::Control&) {
            if (auto b = weak.lock(); b && b->box()) b->box()->fieldChanged();
        },
        platform::ControlEventEditingChanged);
    // field_ is set before the label is refreshed, which hides the label, and before focus is
    // taken, so that callbacks during focus find the field in place.
    field_ = field;
    glview->getEAGLView()->addSubview(field);
    refreshLabel();
    field->becomeFirstResponder();
    if (delegate_) delegate_->editBoxEditingDidBegin(this);
}

void EditBox::closeKeyboard() {
    // This only asks the field to give up focus; the text is taken over and the field dropped in
    // fieldEnded.
    if (field_) field_->resignFirstResponder();
}

// Tells whether an edit keeps the text within maxLength_, counted in UTF-16 units. With a limit of
// 5 and "hello" in the field, replacing 2 units by 3 gives 5 - 2 + 3 = 6 and is refused, while
// replacing 2 by 2 is allowed.
bool EditBox::fieldMayChange(std::size_t removed, const std::string& added) const {
    if (maxLength_ <= 0 || !field_) return true;
    std::size_t now = platform::utf16::length(field_->text());
    // The sizes are unsigned, so min keeps the subtraction from wrapping when the range is longer
    // than the text.
    return now - std::min(now, removed) + platform::utf16::length(added) <= static_cast<std::size_t>(maxLength_);
}

void EditBox::fieldChanged() {
    if (!field_) return;
    // The label is left alone here, as it is hidden while the field is open; fieldEnded refreshes
    // it.
    text_ = field_->text();
    if (delegate_) delegate_->editBoxTextChanged(this, text_);
}

void EditBox::fieldReturned() {
    if (delegate_) delegate_->editBoxReturn(this);
}

void EditBox::fieldEnded() {
    if (!field_) return;
    // The local pointer keeps the field alive after field_ is reset. The reset comes before the
    // removal so that a repeated end notice stops at the check above, and before refreshLabel so
    // that the label shows again.
    auto field = field_;
    text_ = field->text();
    field_.reset();
    field->removeFromSuperview();
    refreshLabel();
    // The delegate is told last, when text_ is final and isEditing() is already false, so it may
    // open the keyboard again.
    if (delegate_) delegate_->editBoxEditingDidEnd(this);
}

void EditBox::onExit() {
    closeKeyboard();
    // If giving up focus has not already ended the edit through the bridge, it is ended here, so
    // no field stays over the host view after the box leaves the scene.
    if (field_) fieldEnded();
    Widget::onExit();
}

}  // namespace cocos2d::ui
