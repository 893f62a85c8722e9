/*
 * Measures, draws and hit-tests text by building a TextLayout on demand from content() and
 * layoutOptions(), so these paths share one set of styling rules. Drawing, ink bounds and hit
 * testing centre the layout's height in the same way. The setters keep text_ equal to the
 * attributed string's characters, which lets the empty checks serve both kinds of text. Measured
 * sizes stay in fits_ until changed() drops them.
 */
#include "platform/ui/Label.h"

#include <cmath>

namespace platform {

Label::Label() : Label(Rect{}) {}

Label::Label(const Rect& frame) : View(frame) {
    setUserInteractionEnabled(false);
    setOpaque(false);
    setContentMode(ContentMode::Redraw);
}

void Label::setText(const std::string& t) {
    bool wasAttributed = attributed_.has_value();
    attributed_.reset();
    // Equal plain text keeps the cached size and needs no redraw. If an attributed string was just
    // dropped, the same characters may still look different, so that case goes on.
    if (t == text_ && !wasAttributed) return;
    text_ = t;
    changed();
}

AttributedString Label::attributedText() const { return attributed_ ? *attributed_ : content(); }

void Label::setAttributedText(std::optional<AttributedString> t) {
    attributed_ = std::move(t);
    text_ = attributed_ ? attributed_->string() : std::string();
    changed();
}

void Label::setFont(const Font& f) {
    font_ = f;
    changed();
}

void Label::setTextColor(const Color& c) {
    textColor_ = c;
    // Colour does not affect the size, so this asks only for a redraw and keeps the cached
    // measurement, unlike setFont.
    setNeedsDisplay();
}

AttributedString Label::content() const {
    if (attributed_) return *attributed_;
    return AttributedString(text_);
}

Color Label::drawnTextColor() const {
    Color c = highlighted_ && highlightedTextColor_ ? *highlightedTextColor_ : textColor_;
    // Scales the colour's own alpha, so a half-transparent colour (0.5) is drawn at 0.22 when
    // disabled.
    return enabled_ ? c : c.withAlpha(c.alpha * 0.44);
}

TextLayoutOptions Label::layoutOptions(double width) const {
    TextLayoutOptions o;
    o.font = font_;
    o.color = drawnTextColor();
    o.width = width;
    o.numberOfLines = lines_;
    o.lineBreakMode = lineBreak_;
    // One line without wrapping truncates or clips at the width.
    if (lines_ == 1 && lineBreak_ != LineBreakMode::TruncatingHead && lineBreak_ != LineBreakMode::TruncatingMiddle &&
        lineBreak_ != LineBreakMode::TruncatingTail)
        o.lineBreakMode = LineBreakMode::Clipping;
    o.alignment = alignment_;
    return o;
}

Size Label::sizeThatFits(Size size) const {
    if (text_.empty()) return {0, 0};
    double width = lines_ == 1 ? 0 : (size.width > 0 ? size.width : preferredMaxWidth_);
    // The width is the only key compared, so a setter that alters the text, font or line settings
    // has to go through changed().
    if (fits_.valid && fits_.width == width) return fits_.size;
    TextLayoutOptions o = layoutOptions(width);
    if (lines_ == 1) o.lineBreakMode = LineBreakMode::Clipping;
    Size s = TextLayout(content(), o).size();
    // Rounded up so a frame of this size is never narrower than the text: 40.2 by 19.5 becomes 41
    // by 20.
    fits_ = {true, width, {std::ceil(s.width), std::ceil(s.height)}};
    return fits_.size;
}

Size Label::intrinsicContentSize() const { return sizeThatFits({preferredMaxWidth_, 0}); }

Rect Label::textRectForBoundsLimitedToNumberOfLines(const Rect& b, int) const {
    TextLayout layout(content(), layoutOptions(b.width()));
    Size s = layout.size();
    double h = std::min(s.height, b.height());
    return {b.x(), b.y() + (b.height() - h) / 2, b.width(), h};
}

Rect Label::textInkRect() const {
    if (text_.empty()) return {};
    const Rect b = bounds();
    TextLayout layout(content(), layoutOptions(b.width()));
    Rect ink = layout.inkRect();
    if (ink.isEmpty()) return {};
    // Placed as drawTextInRect places the layout: centred on the height.
    return ink.offsetBy(b.x(), b.y() + (b.height() - layout.size().height) / 2);
}

void Label::drawTextInRect(GraphicsContext& ctx, const Rect& rect) {
    TextLayoutOptions o = layoutOptions(rect.width());
    if (adjustsFont_ && lines_ == 1) {
        // Shrink until the line fits, down to the minimum scale.
        double minSize = minimumScale_ > 0 ? font_.pointSize() * minimumScale_ : std::min(font_.pointSize(), 8.0);
        // With a 17 point font and a scale of 0.5 this tries 17, 16.5 and so on down to 8.5. If
        // none fits, the last size tried stays in o and the line break mode handles the rest.
        for (double size = font_.pointSize(); size >= minSize; size -= 0.5) {
            o.font = font_.fontWithSize(size);
            TextLayoutOptions probe = o;
            probe.width = 0;
            if (TextLayout(content(), probe).size().width <= rect.width()) break;
        }
    }
    TextLayout layout(content(), o);
    Size s = layout.size();
    // Negative relative to the rectangle when the text is taller, so the clip then cuts equally at
    // top and bottom.
    double y = rect.y() + (rect.height() - s.height) / 2;
    cairo_t* cr = ctx.cairo();
    cairo_save(cr);
    cairo_rectangle(cr, rect.x(), rect.y(), rect.width(), rect.height());
    cairo_clip(cr);
    if (shadowColor_ && !shadowColor_->isClear()) {
        TextLayoutOptions so = o;
        so.color = *shadowColor_;
        // Stripped of attributes, so that colours set on parts of the text cannot replace the
        // shadow colour.
        AttributedString plain(content().string());
        TextLayout(plain, so).draw(cr, {rect.x() + shadowOffset_.width, y + shadowOffset_.height});
    }
    layout.draw(cr, {rect.x(), y});
    cairo_restore(cr);
}

void Label::drawRect(GraphicsContext& ctx, const Rect& rect) {
    if (text_.empty()) return;
    drawTextInRect(ctx, rect);
}

std::optional<std::size_t> Label::characterIndexAtPoint(Point p) const {
    Rect b = bounds();
    TextLayout layout(content(), layoutOptions(b.width()));
    double top = b.y() + (b.height() - layout.size().height) / 2;
    // The layout counts from its own top left corner, so the centring offset is taken off: 20 high
    // text in a 40 high label starts 10 down.
    return layout.characterIndexAtPoint({p.x - b.x(), p.y - top});
}

}  // namespace platform
