/*
 * Shows text by building a platform TextLayout from the label's settings and drawing it with
 * cairo. A setter that changes the layout rebuilds it at once, except setColor, which only marks
 * it dirty; code that reads the layout therefore calls layout() first, which does nothing when it
 * is up to date. The layout gives the content size, and textOrigin places the text in that box for
 * both paintExtent and draw. While its scale is changing, a label is drawn at a nearby size from a
 * fixed ladder.
 */
#include "engine/2d/Label.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/2d/RenderContext.h"
#include "engine/2d/TexturePainter.h"
#include "engine/base/EngineLog.h"
#include "engine/platform/FileUtils.h"
#include "platform/ui/Font.h"
#include "platform/ui/TextLayout.h"

namespace cocos2d {

Label::Label() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

Label::~Label() = default;

Label* Label::createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                   const Size& dimensions, TextHAlignment h, TextVAlignment v) {
    auto* label = new Label();
    label->font_ = font;
    label->fontSize_ = fontSize > 0 ? fontSize : 12;
    label->dimensions_ = dimensions;
    label->hAlignment_ = h;
    label->vAlignment_ = v;
    label->text_ = text;
    label->markDirty();
    label->autorelease();
    return label;
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize, const Size& dimensions,
                            TextHAlignment h, TextVAlignment v) {
    const std::string path = FileUtils::getInstance()->fullPathForFilename(fontFile);
    auto family = path.empty() ? std::nullopt : platform::Font::registerFontFile(path);
    // An unknown file or one without a usable font ends in null, so callers have to check the
    // result.
    if (!family) {
        engineLog("no font in " + fontFile + "; no label");
        return nullptr;
    }
    auto* label = createWithSystemFont(text, *family, fontSize, dimensions, h, v);
    // drawnFont() prefers this family to font_, so the layout made during creation is built again
    // with it.
    label->ttfFamily_ = *family;
    label->markDirty();
    return label;
}

void Label::markDirty() {
    dirty_ = true;
    layout();  // the content size is asked for at once
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    markDirty();
}

void Label::setSystemFontName(const std::string& font) {
    font_ = font;
    // Otherwise the family of an earlier font file would still win in drawnFont().
    ttfFamily_.clear();
    markDirty();
}

void Label::setSystemFontSize(float size) {
    // A size of 0 or less is ignored here, while at creation it becomes 12.
    if (size <= 0 || size == fontSize_) return;
    fontSize_ = size;
    markDirty();
}

void Label::setDimensions(float width, float height) {
    dimensions_ = Size(width, height);
    markDirty();
}

void Label::setMaxLineWidth(float width) {
    maxLineWidth_ = width;
    markDirty();
}

void Label::setAlignment(TextHAlignment h, TextVAlignment v) {
    hAlignment_ = h;
    vAlignment_ = v;
    markDirty();
}

void Label::setHorizontalAlignment(TextHAlignment h) { setAlignment(h, vAlignment_); }
void Label::setVerticalAlignment(TextVAlignment v) { setAlignment(hAlignment_, v); }

void Label::setLineBreakWithoutSpace(bool on) {
    breakWithoutSpace_ = on;
    markDirty();
}

void Label::setTextColor(const Color4B& color) {
    if (color == textColor_) return;
    textColor_ = color;
    markDirty();
}

void Label::setColor(const Color3B& color) {
    Node::setColor(color);
    // The tint is part of the layout's colour but does not alter its size, so the rebuild can wait
    // until the layout is next asked for.
    dirty_ = true;
}

// A registered font file comes first, then the system font for an empty name or "Arial", then the
// font by name.
platform::Font Label::drawnFont() const {
    return !ttfFamily_.empty()                 ? platform::Font::fontWithFamilySize(ttfFamily_, fontSize_)
           : font_.empty() || font_ == "Arial" ? platform::Font::systemFontOfSize(fontSize_)
                                               : platform::Font::fontWithNameSize(font_, fontSize_);
}

platform::Color Label::drawnTextColor() const {
    const Color3B& tint = getColor();
    // 65025 is 255 times 255: a red of 255 under a tint of 51 gives 0.2. Unlike the colour in
    // layout(), this one includes the displayed opacity.
    return platform::Color{textColor_.r * tint.r / 65025.0, textColor_.g * tint.g / 65025.0,
                           textColor_.b * tint.b / 65025.0, textColor_.a / 255.0 * displayedOpacity_ / 255.0};
}

namespace {
// A text drawn at a size it passes through (scaled in or out, frame by
// frame) is drawn at the nearest size of a fixed ladder, steps of 2^(1/32)
// (about 2 %): the text library keeps the glyphs of every size it draws, and
// its own limits are its only bound, so an animation left glyphs of a new
// size for each of its frames, every time it ran. A text at rest is drawn at
// its own size.
constexpr double kLadderSteps = 32;
// The most a size on the ladder is off the text's own: half a step.
constexpr double kLadderReach = 0.011;

// Returns what to multiply the text's scale by to land on the ladder. The scale is the square root
// of the area factor, so rotation does not matter: at 1.5 the nearest step is 19 of 32, about
// 1.509, and the factor about 1.006.
double ladderFactor(const AffineTransform& device) {
    const double scale = std::sqrt(std::abs(device.a * device.d - device.b * device.c));
    // A flattened or non-finite transform has no logarithm to round, so its size is left alone.
    if (!(scale > 0) || !std::isfinite(scale)) return 1;
    return std::exp2(std::round(std::log2(scale) * kLadderSteps) / kLadderSteps) / scale;
}

Label::DrawWatch& drawWatch() {
    static Label::DrawWatch watch;
    return watch;
}
}  // namespace

// One watch serves all labels, and an empty function ends it. While it is set, ClippingNode draws
// afresh instead of repeating a kept drawing.
void Label::setDrawWatch(DrawWatch watch) { drawWatch() = std::move(watch); }
bool Label::isDrawWatched() { return static_cast<bool>(drawWatch()); }

void Label::layout() const {
    if (!dirty_) return;
    platform::TextLayoutOptions options;
    options.font = drawnFont();
    const Color3B& tint = getColor();
    // Opacity is left out and applied in draw(), so a fade needs no new layout.
    options.color = platform::Color{textColor_.r * tint.r / 65025.0, textColor_.g * tint.g / 65025.0,
                                    textColor_.b * tint.b / 65025.0, textColor_.a / 255.0};
    // A fixed width wins over the maximum line width. The maximum only sets where lines wrap; the
    // content size below still takes the text's own width.
    options.width = dimensions_.width > 0 ? dimensions_.width : maxLineWidth_;
    options.lineBreakMode =
        breakWithoutSpace_ ? platform::LineBreakMode::CharWrapping : platform::LineBreakMode::WordWrapping;
    options.alignment = hAlignment_ == TextHAlignment::CENTER  ? platform::TextAlignment::Center
                        : hAlignment_ == TextHAlignment::RIGHT ? platform::TextAlignment::Right
                                                               : platform::TextAlignment::Left;
    layout_ = std::make_unique<platform::TextLayout>(text_, options);
    auto size = layout_->size();
    textSize_ = Size(static_cast<float>(size.width), static_cast<float>(size.height));
    if (text_.empty()) textSize_ = Size();
    Size content(dimensions_.width > 0 ? dimensions_.width : textSize_.width,
                 dimensions_.height > 0 ? dimensions_.height : textSize_.height);
    // Cleared before the size is set, so that a getContentSize() called on the way does not start
    // another layout. The call names Node's version because only the base's stored size is to
    // change.
    dirty_ = false;
    const_cast<Label*>(this)->Node::setContentSize(content);
}

const Size& Label::getContentSize() const {
    layout();
    return Node::getContentSize();
}

int Label::getStringNumLines() const {
    layout();
    return text_.empty() ? 0 : layout_->lineCount();
}

// Where the layout's top left goes in the content box, y down. A text 20 high, centred in a box 40
// high, starts at y 10.
platform::Point Label::textOrigin() const {
    const Size& box = Node::getContentSize();
    double y = 0;
    if (vAlignment_ == TextVAlignment::CENTER) y = (box.height - textSize_.height) / 2;
    else if (vAlignment_ == TextVAlignment::BOTTOM) y = box.height - textSize_.height;
    double x = 0;
    if (dimensions_.width <= 0 && maxLineWidth_ > 0) {
        x = 0;  // the layout box is the wrap width; the text starts at its left
        // The layout aligned the text within the wrap width, but the box is only as wide as the
        // text, so the spare room is taken off again. With a width of 200 and a text of 120,
        // centred text moves by -40 and right-aligned text by -80.
        if (hAlignment_ == TextHAlignment::CENTER) x = -(maxLineWidth_ - textSize_.width) / 2;
        else if (hAlignment_ == TextHAlignment::RIGHT) x = -(maxLineWidth_ - textSize_.width);
    }
    return platform::Point{x, y};
}

bool Label::paintExtent(const RenderContext& context, const AffineTransform& world, PaintBox& out) const {
    layout();
    // Nothing is added to `out`, yet the answer is still true: the extent is known, and it is
    // empty.
    if (text_.empty() || !layout_) return true;
    // The glyphs' ink (y down from the box's top), two pixels more for their antialiased edges.
    const platform::Point at = textOrigin();
    const platform::Rect ink = layout_->inkRect().offsetBy(at.x, at.y);
    const float high = Node::getContentSize().height;
    // Turned from y down to y up: ink from 5 to 25 in a box 40 high has its lower edge at 15.
    const Rect inkBox(float(ink.minX()), float(high - ink.maxY()), float(ink.width()), float(ink.height()));
    PaintBox box = context.deviceBox(world, inkBox);
    if (box.any) {
        // Drawn at a passing size, the text is up to half a ladder step larger about its box's centre.
        const Size& content = Node::getContentSize();
        const PaintBox reach = context.deviceBox(world, inkBox.unionWithRect(Rect(0, 0, content.width, content.height)));
        // A reach of 100 by 20 pixels gives a pad of 2 + 0.011 * 120, or 3.32. If the ladder's
        // steps change, kLadderReach must follow, or a text drawn larger could paint outside the
        // box reported here.
        const double pad = 2 + kLadderReach * ((reach.x1 - reach.x0) + (reach.y1 - reach.y0));
        box.addPixels(box.x0 - pad, box.y0 - pad, box.x1 + pad, box.y1 + pad);
    }
    out.add(box);
    return true;
}

void Label::draw(RenderContext& ctx, const AffineTransform& transform) {
    layout();
    if (text_.empty() || displayedOpacity_ == 0) return;
    const platform::Point at = textOrigin();
    const double x = at.x, y = at.y;
    AffineTransform drawn = transform;
    if (!ctx.stencil) {
        const AffineTransform device = ctx.designToDevice.concat(transform);
        const std::array<double, 4> linear{device.a, device.b, device.c, device.d};
        // Only the linear part is compared, so a text that merely moves keeps its own size. The
        // first drawing is never passing, and a text whose scale has settled is back at its own
        // size on its next drawing. Stencil drawings neither read nor change this record.
        const bool passing = drawnOnce_ && linear != drawnLinear_;
        drawnLinear_ = linear;
        drawnOnce_ = true;
        const double factor = passing ? ladderFactor(device) : 1;
        if (factor != 1) {
            const Size& box = Node::getContentSize();
            // Scales about the middle of the box, so the text does not drift as it steps along the
            // ladder.
            drawn = transform.concat(AffineTransform{1, 0, 0, 1, box.width / 2, box.height / 2})
                        .concat(AffineTransform{factor, 0, 0, factor, 0, 0})
                        .concat(AffineTransform{1, 0, 0, 1, -box.width / 2, -box.height / 2});
            countTextDrawnPassing();
        }
    }
    cairo_t* cr = ctx.cr;
    cairo_save(cr);
    ctx.applyFlipped(drawn, Node::getContentSize().height);
    const auto& watch = drawWatch();
    platform::Rect glyphs;
    // The watch is called before and after the text, with the same ink rectangle in the label's
    // y-down coordinates.
    if (watch && !ctx.stencil) {
        glyphs = layout_->inkRect().offsetBy(x, y);
        watch(*this, cr, glyphs, false);
    }
    // A stencil wants the glyphs' shape, so any opacity above 0 draws them in full.
    if (ctx.stencil) {
        layout_->draw(cr, platform::Point{x, y});
    } else if (displayedOpacity_ < 255) {
        // The group only as large as the glyphs' ink (two pixels more each way):
        // unclipped, a fading text made, cleared and painted a whole screen.
        const platform::Rect ink = layout_->inkRect().offsetBy(x, y);
        double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
        // All four corners are needed, since under a rotation any of them may be the outermost.
        for (auto [px, py] : {std::pair{ink.minX(), ink.minY()}, std::pair{ink.maxX(), ink.minY()},
                              std::pair{ink.minX(), ink.maxY()}, std::pair{ink.maxX(), ink.maxY()}}) {
            cairo_user_to_device(cr, &px, &py);
            x0 = std::min(x0, px), y0 = std::min(y0, py), x1 = std::max(x1, px), y1 = std::max(y1, py);
        }
        cairo_matrix_t drawing;
        cairo_get_matrix(cr, &drawing);
        // The corners are in device pixels, so the rectangle is laid down without a transform. The
        // clip stays where it is when the drawing matrix returns.
        cairo_identity_matrix(cr);
        cairo_rectangle(cr, std::floor(x0) - 2, std::floor(y0) - 2, std::ceil(x1) - std::floor(x0) + 4,
                        std::ceil(y1) - std::floor(y0) + 4);
        cairo_clip(cr);
        cairo_set_matrix(cr, &drawing);
        // The text is drawn in full and then faded once as a whole, so overlapping glyphs do not
        // show through one another.
        cairo_push_group(cr);
        layout_->draw(cr, platform::Point{x, y});
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, displayedOpacity_ / 255.0);
    } else {
        layout_->draw(cr, platform::Point{x, y});
    }
    if (watch && !ctx.stencil) watch(*this, cr, glyphs, true);
    // Also lifts the clip set for a fading text.
    cairo_restore(cr);
}

// Settings that shape the text go into the stamp; a new one must be added too, or a ClippingNode
// comparing stamps could show its old drawing again.
void Label::stampDrawState(RenderStamp& stamp) {
    stamp.add(text_);
    stamp.add(font_);
    stamp.add(ttfFamily_);
    stamp.add(fontSize_);
    stamp.add(dimensions_);
    stamp.add(maxLineWidth_);
    stamp.add(hAlignment_);
    stamp.add(vAlignment_);
    stamp.add(breakWithoutSpace_);
    stamp.add(textColor_);
}

}  // namespace cocos2d
