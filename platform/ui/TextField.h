#pragma once
// A one-line text field: text and placeholder, secure entry, keyboard and
// return types, clear button, left and right views, the caret and selection
// as UTF-16 offsets, swappable input and accessory views, and the delegate's
// should-begin, should-end, should-clear, should-return and
// should-change-characters checks, which every edit (typed, pasted or from a
// custom keypad) passes through. Marked text is what an input method is
// still composing (pinyin before a character is chosen): it is part of the
// text, and edits of it send the usual change events while it stays marked.
#include <memory>
#include <optional>

#include "platform/ui/Button.h"
#include "platform/ui/TextInputTraits.h"
#include "platform/ui/Utf16.h"

namespace platform {

class TextField;

inline constexpr const char* TextFieldTextDidBeginEditingNotification = "UITextFieldTextDidBeginEditingNotification";
inline constexpr const char* TextFieldTextDidChangeNotification = "UITextFieldTextDidChangeNotification";
inline constexpr const char* TextFieldTextDidEndEditingNotification = "UITextFieldTextDidEndEditingNotification";

class TextFieldDelegate {
public:
    virtual ~TextFieldDelegate() = default;
    virtual bool textFieldShouldBeginEditing(TextField&) { return true; }
    virtual void textFieldDidBeginEditing(TextField&) {}
    virtual bool textFieldShouldEndEditing(TextField&) { return true; }
    virtual void textFieldDidEndEditing(TextField&) {}
    virtual bool textFieldShouldChangeCharactersInRangeReplacementString(TextField&, Range, const std::string&) {
        return true;
    }
    virtual bool textFieldShouldClear(TextField&) { return true; }
    virtual bool textFieldShouldReturn(TextField&) { return true; }
};

enum class TextFieldViewMode { Never, WhileEditing, UnlessEditing, Always };
enum class TextBorderStyle { None, Line, Bezel, RoundedRect };

class TextField : public Control, public TextInputTraits {
public:
    TextField();
    explicit TextField(const Rect& frame);
    const char* className() const override { return "TextField"; }

    const std::string& text() const { return text_; }
    // Set in code: no delegate check and no events, the caret goes to the end.
    // With a digit pattern the digits of `t` are laid out in it.
    void setText(const std::string& t);
    // A digit pattern such as "XXXX XXXX": each X one digit, the other
    // characters put in by the field as the digits reach them. Edits then
    // take digits only (anything else is refused whole) up to the pattern's
    // places, and deleting a separator deletes the digit before it.
    const std::optional<std::string>& digitPattern() const { return digitPattern_; }
    void setDigitPattern(std::optional<std::string> pattern);
    static std::string layOutDigits(const std::string& text, const std::string& pattern);
    // Digits only, of any length: an edit holding anything else (typed,
    // pasted or composed) is refused whole, as a number pad alone does not
    // ensure. Text set in code is kept as it is.
    bool digitsOnly() const { return digitsOnly_; }
    void setDigitsOnly(bool d) { digitsOnly_ = d; }
    const std::string& placeholder() const { return placeholder_; }
    void setPlaceholder(const std::string& p) { placeholder_ = p, setNeedsDisplay(); }
    std::optional<AttributedString> attributedPlaceholder() const { return attributedPlaceholder_; }
    void setAttributedPlaceholder(std::optional<AttributedString> p);
    const Font& font() const { return font_; }
    void setFont(const Font& f) { font_ = f, setNeedsDisplay(); }
    Color textColor() const { return textColor_; }
    void setTextColor(const Color& c) { textColor_ = c, setNeedsDisplay(); }
    TextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(TextAlignment a) { alignment_ = a, setNeedsDisplay(); }
    TextBorderStyle borderStyle() const { return border_; }
    void setBorderStyle(TextBorderStyle b);
    ImagePtr background() const { return background_; }
    void setBackground(ImagePtr i) { background_ = std::move(i), setNeedsDisplay(); }
    bool clearsOnBeginEditing() const { return clearsOnBegin_; }
    void setClearsOnBeginEditing(bool c) { clearsOnBegin_ = c; }
    bool adjustsFontSizeToFitWidth() const { return adjustsFont_; }
    void setAdjustsFontSizeToFitWidth(bool a) { adjustsFont_ = a; }
    TextFieldViewMode clearButtonMode() const { return clearMode_; }
    void setClearButtonMode(TextFieldViewMode m) { clearMode_ = m, setNeedsLayout(); }
    std::shared_ptr<View> leftView() const { return leftView_; }
    void setLeftView(std::shared_ptr<View> v);
    TextFieldViewMode leftViewMode() const { return leftMode_; }
    void setLeftViewMode(TextFieldViewMode m) { leftMode_ = m, setNeedsLayout(); }
    std::shared_ptr<View> rightView() const { return rightView_; }
    void setRightView(std::shared_ptr<View> v);
    TextFieldViewMode rightViewMode() const { return rightMode_; }
    void setRightViewMode(TextFieldViewMode m) { rightMode_ = m, setNeedsLayout(); }
    std::shared_ptr<Button> clearButton() const { return clearButton_; }

    std::weak_ptr<TextFieldDelegate> delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<TextFieldDelegate> d) { delegate_ = std::move(d); }

    std::shared_ptr<View> inputView() const override { return inputView_; }
    void setInputView(std::shared_ptr<View> v) { inputView_ = std::move(v); }
    std::shared_ptr<View> inputAccessoryView() const override { return accessoryView_; }
    void setInputAccessoryView(std::shared_ptr<View> v) { accessoryView_ = std::move(v); }

    bool isEditing() const { return editing_; }
    Range selectedRange() const { return selection_; }
    void setSelectedRange(Range r);

    // ---- key input ----
    void insertText(const std::string& text) override;
    void deleteBackward() override;
    bool hasText() const override { return !text_.empty(); }
    void returnKeyPressed() override;
    // The clear button's tap.
    void clearText();
    // Replaces a range through the delegate check; false when refused.
    bool replaceRangeWithText(Range range, const std::string& text);
    // An edit that a custom input view has already put to the delegate (as
    // the phone's key input does not ask it): no second check, the usual
    // change events.
    void applyKeyInput(Range range, const std::string& text);

    // ---- marked text (input method composition) ----
    // The range of the text still being composed, or nothing.
    std::optional<Range> markedTextRange() const { return marked_; }
    // Puts `markedText` in place of the marked text (or of the selection when
    // nothing is marked) and marks it; `selectedRange` is the caret within it.
    // An empty text ends the composition. False when the delegate refuses.
    bool setMarkedTextSelectedRange(const std::string& markedText, Range selectedRange);
    // Commits the marked text as it stands.
    void unmarkText();

    // ---- responders ----
    // Only a field in a window can edit, as on the phone.
    bool canBecomeFirstResponder() const override { return isEnabled() && !isHidden() && windowPointer(); }
    bool canResignFirstResponder() const override;
    bool becomeFirstResponder() override;
    bool canPerformActionWithSender(EditAction action, const Responder* sender) const override;
    void paste() override;
    void copy() override;
    void cut() override;
    void selectAll() override;

    void touchesEndedWithEvent(const TouchSet& touches, const Event& event) override;
    void layoutSubviews() override;
    void drawRect(GraphicsContext& ctx, const Rect& rect) override;
    Size sizeThatFits(Size size) const override;
    virtual Rect textRectForBounds(const Rect& bounds) const;
    // Where the glyphs of its text (or placeholder) are drawn, in its own
    // coordinates; empty when it shows none.
    Rect textInkRect() const;
    // Secure text shows as bullets here as on the screen.
    std::string displayedText() const;
    std::string outlineText() const override { return displayedText(); }
    std::string outlineState() const override;

protected:
    void didBecomeFirstResponder() override;
    void didResignFirstResponder() override;

private:
    bool viewShown(TextFieldViewMode mode) const;
    void changed();
    // The edit behind every change: `marked` says whether the new text stays
    // marked (the mark is set before the change events go out).
    bool edit(Range range, const std::string& text, bool marked, std::optional<Range> caretInText = std::nullopt,
              bool ask = true);

    bool patternEdit(Range range, const std::string& text);

    std::string text_, placeholder_;
    std::optional<std::string> digitPattern_;
    std::optional<AttributedString> attributedPlaceholder_;
    Font font_ = Font::systemFontOfSize(17);
    Color textColor_ = Color::black();
    TextAlignment alignment_ = TextAlignment::Natural;
    TextBorderStyle border_ = TextBorderStyle::None;
    ImagePtr background_;
    bool clearsOnBegin_ = false, adjustsFont_ = false, editing_ = false, digitsOnly_ = false;
    TextFieldViewMode clearMode_ = TextFieldViewMode::Never, leftMode_ = TextFieldViewMode::Never,
                      rightMode_ = TextFieldViewMode::Never;
    std::shared_ptr<View> leftView_, rightView_, inputView_, accessoryView_;
    std::shared_ptr<Button> clearButton_;
    std::weak_ptr<TextFieldDelegate> delegate_;
    Range selection_;
    std::optional<Range> marked_;
};

}  // namespace platform
