#pragma once
// A text view with a placeholder label that shows while the text is empty.
#include <memory>
#include <string>

#include "platform/ui/TextView.h"

namespace platform {
class Label;
}

class HWPlaceholderTextView : public platform::TextView {
public:
    HWPlaceholderTextView();
    explicit HWPlaceholderTextView(const platform::Rect& frame);
    ~HWPlaceholderTextView() override;
    const char* className() const override { return "HWPlaceholderTextView"; }

    static std::shared_ptr<HWPlaceholderTextView> placeholderTextView();
    static std::shared_ptr<HWPlaceholderTextView> placeholderTextViewWithTextViewPalceHolder(const std::string& text);

    const std::string& textViewPalceHolder() const { return placeholder_; }
    void setTextViewPalceHolder(const std::string& text);
    void setTextViewPalceHolderColor(const platform::Color& color);
    bool hiddentextViewPalceHolder() const { return hidden_; }
    void setHiddentextViewPalceHolder(bool hidden);
    std::shared_ptr<platform::Label> textViewPalceHolderLabel() const { return label_; }

    void setFont(const platform::Font& font);
    void setText(const std::string& text);
    void setAttributedText(std::optional<platform::AttributedString> text);
    void layoutSubviews() override;

private:
    void setUp();
    void textChanged();
    std::string placeholder_;
    bool hidden_ = false;
    std::shared_ptr<platform::Label> label_;
};
