#pragma once
// A scrolling multi-line text editor with the delegate's checks on every
// change, as text fields have.
#include <memory>

#include "platform/ui/AttributedString.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextInputTraits.h"
#include "platform/ui/Utf16.h"

namespace platform {

class TextView;

inline constexpr const char* TextViewTextDidBeginEditingNotification = "UITextViewTextDidBeginEditingNotification";
inline constexpr const char* TextViewTextDidChangeNotification = "UITextViewTextDidChangeNotification";
inline constexpr const char* TextViewTextDidEndEditingNotification = "UITextViewTextDidEndEditingNotification";

class TextViewDelegate : public ScrollViewDelegate {
public:
    virtual bool textViewShouldBeginEditing(TextView&) { return true; }
    virtual void textViewDidBeginEditing(TextView&) {}
    virtual bool textViewShouldEndEditing(TextView&) { return true; }
    virtual void textViewDidEndEditing(TextView&) {}
    virtual bool textViewShouldChangeTextInRangeReplacementText(TextView&, Range, const std::string&) { return true; }
    virtual void textViewDidChange(TextView&) {}
    virtual void textViewDidChangeSelection(TextView&) {}
};

class TextView : public ScrollView, public TextInputTraits {
public:
    TextView();
    explicit TextView(const Rect& frame);
    const char* className() const override { return "TextView"; }

    const std::string& text() const { return text_; }
    void setText(const std::string& t);
    std::optional<AttributedString> attributedText() const { return attributed_; }
    void setAttributedText(std::optional<AttributedString> t);
    const Font& font() const { return font_; }
    void setFont(const Font& f) { font_ = f, textChangedLayout(); }
    Color textColor() const { return textColor_; }
    void setTextColor(const Color& c) { textColor_ = c, setNeedsDisplay(); }
    TextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(TextAlignment a) { alignment_ = a, setNeedsDisplay(); }
    EdgeInsets textContainerInset() const { return containerInset_; }
    void setTextContainerInset(EdgeInsets e) { containerInset_ = e, textChangedLayout(); }
    bool isEditable() const { return editable_; }
    void setEditable(bool e) { editable_ = e; }
    bool isSelectable() const { return selectable_; }
    void setSelectable(bool s) { selectable_ = s; }
    Range selectedRange() const { return selection_; }
    void setSelectedRange(Range r);
    bool isEditing() const { return editing_; }

    std::weak_ptr<TextViewDelegate> textDelegate() const { return textDelegate_; }
    // The delegate is also the scroll view's.
    void setDelegate(std::weak_ptr<TextViewDelegate> d);

    std::shared_ptr<View> inputView() const override { return inputView_; }
    void setInputView(std::shared_ptr<View> v) { inputView_ = std::move(v); }
    std::shared_ptr<View> inputAccessoryView() const override { return accessoryView_; }
    void setInputAccessoryView(std::shared_ptr<View> v) { accessoryView_ = std::move(v); }

    void insertText(const std::string& text) override;
    void deleteBackward() override;
    bool hasText() const override { return !text_.empty(); }
    void returnKeyPressed() override { insertText("\n"); }
    bool replaceRangeWithText(Range range, const std::string& text);

    bool canBecomeFirstResponder() const override { return editable_ && !isHidden() && windowPointer(); }
    bool canResignFirstResponder() const override;
    bool becomeFirstResponder() override;
    bool canPerformActionWithSender(EditAction action, const Responder* sender) const override;
    void paste() override;
    void copy() override;
    void selectAll() override { setSelectedRange({0, utf16::length(text_)}); }

    void touchesEndedWithEvent(const TouchSet& touches, const Event& event) override;
    void drawRect(GraphicsContext& ctx, const Rect& rect) override;
    void layoutSubviews() override;
    Size sizeThatFits(Size size) const override;
    std::string outlineText() const override { return text_; }
    std::string outlineState() const override;

protected:
    void didScroll() override {
        ScrollView::didScroll();
        setNeedsDisplay();  // the text is drawn for the part that shows
    }
    void didBecomeFirstResponder() override;
    void didResignFirstResponder() override;

private:
    void textChangedLayout();
    AttributedString content() const;

    std::string text_;
    std::optional<AttributedString> attributed_;
    Font font_ = Font::systemFontOfSize(12);
    Color textColor_ = Color::black();
    TextAlignment alignment_ = TextAlignment::Natural;
    EdgeInsets containerInset_{8, 5, 8, 5};
    bool editable_ = true, selectable_ = true, editing_ = false;
    Range selection_;
    std::weak_ptr<TextViewDelegate> textDelegate_;
    std::shared_ptr<View> inputView_, accessoryView_;
};

}  // namespace platform
