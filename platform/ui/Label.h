#pragma once
// A label: plain or attributed text drawn with Pango, centred vertically.
#include <optional>

#include "platform/ui/AttributedString.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/View.h"

namespace platform {

class Label : public View {
public:
    Label();
    explicit Label(const Rect& frame);
    const char* className() const override { return "Label"; }

    const std::string& text() const { return text_; }
    void setText(const std::string& t);
    // Set: wins over text, font and colour; reading it back gives what was set
    // (or the plain text with the label's font and colour).
    AttributedString attributedText() const;
    void setAttributedText(std::optional<AttributedString> t);
    const Font& font() const { return font_; }
    void setFont(const Font& f);
    Color textColor() const { return textColor_; }
    void setTextColor(const Color& c);
    std::optional<Color> highlightedTextColor() const { return highlightedTextColor_; }
    void setHighlightedTextColor(std::optional<Color> c) { highlightedTextColor_ = c, changed(); }
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool h) { highlighted_ = h, changed(); }
    // The colour its text is drawn in, as its state makes it (highlighted, disabled).
    Color drawnTextColor() const;
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool e) { enabled_ = e, changed(); }
    TextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(TextAlignment a) { alignment_ = a, changed(); }
    int numberOfLines() const { return lines_; }
    void setNumberOfLines(int n) { lines_ = n, changed(); }
    LineBreakMode lineBreakMode() const { return lineBreak_; }
    void setLineBreakMode(LineBreakMode m) { lineBreak_ = m, changed(); }
    bool adjustsFontSizeToFitWidth() const { return adjustsFont_; }
    void setAdjustsFontSizeToFitWidth(bool a) { adjustsFont_ = a, changed(); }
    double minimumScaleFactor() const { return minimumScale_; }
    void setMinimumScaleFactor(double s) { minimumScale_ = s, changed(); }
    std::optional<Color> shadowColor() const { return shadowColor_; }
    void setShadowColor(std::optional<Color> c) { shadowColor_ = c, changed(); }
    Size shadowOffset() const { return shadowOffset_; }
    void setShadowOffset(Size s) { shadowOffset_ = s, changed(); }
    double preferredMaxLayoutWidth() const { return preferredMaxWidth_; }
    void setPreferredMaxLayoutWidth(double w) { preferredMaxWidth_ = w; }

    Size sizeThatFits(Size size) const override;
    Size intrinsicContentSize() const override;
    virtual Rect textRectForBoundsLimitedToNumberOfLines(const Rect& bounds, int lines) const;
    virtual void drawTextInRect(GraphicsContext& ctx, const Rect& rect);
    void drawRect(GraphicsContext& ctx, const Rect& rect) override;
    // Where the glyphs of its text lie in its bounds as it draws them, before
    // its frame clips them (empty without text).
    Rect textInkRect() const;
    // UTF-16 index of the character under a point of the label (tapped links).
    std::optional<std::size_t> characterIndexAtPoint(Point p) const;

    std::string outlineText() const override { return text_; }

protected:
    void changed() {
        fits_.valid = false;
        setNeedsDisplay();
    }
    TextLayoutOptions layoutOptions(double width) const;
    AttributedString content() const;

private:
    std::string text_;
    std::optional<AttributedString> attributed_;
    Font font_ = Font::systemFontOfSize(17);
    Color textColor_ = Color::black();
    std::optional<Color> highlightedTextColor_;
    bool highlighted_ = false, enabled_ = true;
    TextAlignment alignment_ = TextAlignment::Natural;
    int lines_ = 1;
    LineBreakMode lineBreak_ = LineBreakMode::TruncatingTail;
    bool adjustsFont_ = false;
    double minimumScale_ = 0;
    std::optional<Color> shadowColor_;
    Size shadowOffset_{0, -1};
    double preferredMaxWidth_ = 0;
    // The last measurement, as cells measure the same text on every layout.
    mutable struct {
        bool valid = false;
        double width = 0;
        Size size;
    } fits_;
};

}  // namespace platform
