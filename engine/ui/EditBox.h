#pragma once
// A text field of the game: a nine-slice background with the text (or the
// placeholder) drawn as a label. Tapping it opens a platform text field over
// the host view at the box's place, so the keyboard (and the test driver)
// types into it; the text comes back as it changes and when editing ends.
#include <memory>
#include <string>

#include "engine/ui/Widget.h"

namespace platform {
class TextField;
}

namespace cocos2d {
class Label;
}

namespace cocos2d::ui {

class Scale9Sprite;
class EditBox;

class EditBoxDelegate {
public:
    virtual ~EditBoxDelegate() = default;
    virtual void editBoxEditingDidBegin(EditBox* /*box*/) {}
    virtual void editBoxEditingDidEnd(EditBox* /*box*/) {}
    virtual void editBoxTextChanged(EditBox* /*box*/, const std::string& /*text*/) {}
    virtual void editBoxReturn(EditBox* /*box*/) {}
};

class EditBox : public Widget {
public:
    enum class KeyboardReturnType { DEFAULT, DONE, SEND, SEARCH, GO };
    enum class InputMode { ANY, EMAIL_ADDRESS, NUMERIC, PHONE_NUMBER, URL, DECIMAL, SINGLE_LINE };
    enum class InputFlag { PASSWORD, SENSITIVE, INITIAL_CAPS_WORD, INITIAL_CAPS_SENTENCE, INITIAL_CAPS_ALL_CHARACTERS };

    static EditBox* create(const Size& size, Scale9Sprite* normal, Scale9Sprite* pressed = nullptr,
                           Scale9Sprite* disabled = nullptr);
    // Null (and a log line) when the picture cannot be had.
    static EditBox* create(const Size& size, const std::string& normalImage,
                           TextureResType type = TextureResType::LOCAL);
    ~EditBox() override;
    bool initWithSizeAndBackgroundSprite(const Size& size, Scale9Sprite* background);

    void setText(const char* text);
    const char* getText() const { return text_.c_str(); }
    void setFont(const char* name, int size);
    void setFontName(const char* name);
    void setFontSize(int size);
    void setFontColor(const Color3B& color) { setFontColor(Color4B(color, 255)); }
    void setFontColor(const Color4B& color);
    void setPlaceholderFont(const char* name, int size);
    void setPlaceholderFontSize(int size);
    void setPlaceholderFontColor(const Color3B& color) { setPlaceholderFontColor(Color4B(color, 255)); }
    void setPlaceholderFontColor(const Color4B& color);
    void setPlaceHolder(const char* text);
    const char* getPlaceHolder() const { return placeholder_.c_str(); }
    void setInputMode(InputMode mode) { inputMode_ = mode; }
    InputMode getInputMode() const { return inputMode_; }
    void setInputFlag(InputFlag flag) { inputFlag_ = flag; }
    void setReturnType(KeyboardReturnType type) { returnType_ = type; }
    KeyboardReturnType getReturnType() const { return returnType_; }
    // Characters; 0 or less: no limit.
    void setMaxLength(int length) { maxLength_ = length; }
    int getMaxLength() const { return maxLength_; }
    void setDelegate(EditBoxDelegate* delegate) { delegate_ = delegate; }
    EditBoxDelegate* getDelegate() const { return delegate_; }

    // Opens the platform field over the host view and makes it first responder.
    void openKeyboard();
    void closeKeyboard();
    bool isEditing() const { return field_ != nullptr; }
    const std::shared_ptr<platform::TextField>& textField() const { return field_; }

    void onExit() override;
    void setContentSize(const Size& size) override;
    const char* getClassName() const override { return "EditBox"; }
    std::string getOutlineText() const override { return text_.empty() ? placeholder_ : text_; }

    EditBox();

private:
    class FieldBridge;
    void refreshLabel();
    void fieldChanged();
    void fieldEnded();
    void fieldReturned();
    bool fieldMayChange(std::size_t removed, const std::string& added) const;

    Scale9Sprite* background_ = nullptr;
    Label* label_ = nullptr;
    std::string text_, placeholder_;
    std::string fontName_, placeholderFontName_;
    int fontSize_ = 20, placeholderFontSize_ = 20;
    Color4B fontColor_ = Color4B::WHITE, placeholderColor_{166, 166, 166, 255};
    InputMode inputMode_ = InputMode::SINGLE_LINE;
    InputFlag inputFlag_ = InputFlag::INITIAL_CAPS_ALL_CHARACTERS;
    KeyboardReturnType returnType_ = KeyboardReturnType::DEFAULT;
    int maxLength_ = -1;
    EditBoxDelegate* delegate_ = nullptr;
    std::shared_ptr<platform::TextField> field_;
    std::shared_ptr<FieldBridge> bridge_;
};

}  // namespace cocos2d::ui
