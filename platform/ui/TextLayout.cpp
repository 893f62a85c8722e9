/*
 * Turns plain or attributed text into stacked Pango layouts, then measures, draws and hit-tests
 * them. build cuts the text into blocks of neighbouring paragraphs with equal style, one
 * PangoLayout per block; finish applies style, width and truncation to it, and stack then gives
 * the blocks their tops and first line numbers. The later queries rely on that order and on there
 * being at least one block, which holds even for empty text. Callers use points and UTF-16 offsets
 * while Pango uses its own units and bytes within a block, so values are converted both ways.
 */
#include "platform/ui/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>

#include <pango/pangocairo.h>

namespace platform {
namespace {
// Pango colour channels run from 0 to 65535; values outside 0 to 1 are clamped before scaling, so
// 1.2 gives 65535.
guint16 c16(double v) { return static_cast<guint16>(std::lround(std::clamp(v, 0.0, 1.0) * 65535)); }
int pu(double points) { return static_cast<int>(std::lround(points * PANGO_SCALE)); }
double pt(int units) { return units / double(PANGO_SCALE); }

// Parsed once per description: a layout is made for every measure.
const PangoFontDescription* descriptionOf(const Font& font) {
    using Description = std::unique_ptr<PangoFontDescription, void (*)(PangoFontDescription*)>;
    // The cache is per thread and owns the descriptions; entries are not removed, so a returned
    // pointer stays valid for the thread's life and must not be freed by the caller.
    thread_local std::unordered_map<std::string, Description> parsed;
    const std::string& text = font.pangoDescription();
    auto it = parsed.find(text);
    if (it == parsed.end())
        it = parsed.emplace(text, Description(pango_font_description_from_string(text.c_str()), pango_font_description_free))
                 .first;
    return it->second.get();
}

// Offsets are bytes within the block's own text, with end exclusive. The list takes ownership of
// the attribute, so callers do not free it.
void insert(PangoAttrList* list, PangoAttribute* a, std::size_t start, std::size_t end) {
    a->start_index = static_cast<guint>(start);
    a->end_index = static_cast<guint>(end);
    pango_attr_list_insert(list, a);
}
}  // namespace

PangoContext* TextLayout::measuringContext() {
    static PangoContext* ctx = [] {
        PangoFontMap* map = pango_cairo_font_map_new();
        PangoContext* c = pango_font_map_create_context(map);
        g_object_unref(map);
        // At 72 dots per inch one point is one layout unit. Metric hinting is off so that widths
        // are not rounded to whole pixels, which keeps measured sizes in proportion at other
        // scales.
        pango_cairo_context_set_resolution(c, 72);
        cairo_font_options_t* fo = cairo_font_options_create();
        cairo_font_options_set_hint_metrics(fo, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_hint_style(fo, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_antialias(fo, CAIRO_ANTIALIAS_GRAY);
        pango_cairo_context_set_font_options(c, fo);
        cairo_font_options_destroy(fo);
        // The language guides Pango's choice of font and glyph forms for Han characters shared by
        // several languages.
        pango_context_set_language(c, pango_language_from_string("zh-cn"));
        return c;
    }();
    return ctx;
}

TextLayout::TextLayout(const AttributedString& text, TextLayoutOptions options) : options_(std::move(options)) {
    build(text);
}

TextLayout::TextLayout(const std::string& text, TextLayoutOptions options)
    : options_(std::move(options)), text_(text) {
    // A plain text has no runs to place: one block, no attribute list and no UTF-16 offsets.
    Block& block = blocks_.emplace_back();
    block.byteEnd = text_.size();
    block.layout = newLayout(0, text_.size());
    finish(block, std::nullopt, 0);
    stack();
}

TextLayout::~TextLayout() {
    for (auto& b : blocks_) g_object_unref(b.layout);
}

// Returns a layout with one reference, released in the destructor. Pango copies the text and the
// font description, so neither has to outlive the call.
PangoLayout* TextLayout::newLayout(std::size_t start, std::size_t end) {
    PangoLayout* layout = pango_layout_new(measuringContext());
    pango_layout_set_text(layout, text_.c_str() + start, static_cast<int>(end - start));
    pango_layout_set_font_description(layout, descriptionOf(options_.font));
    return layout;
}

void TextLayout::build(const AttributedString& text) {
    text_ = text.string();
    // The paragraphs, each with the style of its first character; an empty
    // one goes with the paragraph before it, since it holds nothing to align.
    struct Paragraph {
        std::size_t start, end, next;  // bytes: its text, and where the next one begins
        std::optional<ParagraphStyle> style;
    };
    std::vector<Paragraph> paragraphs;
    // Runs at least once, so empty text still yields one paragraph and hence one block. "a\nb"
    // gives {0, 1, 2} and {2, 3, 3}; a trailing break adds an empty paragraph at the end.
    for (std::size_t at = 0;;) {
        std::size_t end = at, next = text_.size();
        while (end < text_.size()) {
            if (text_[end] == '\n') { next = end + 1; break; }
            if (text_.compare(end, 3, "\xE2\x80\xA9") == 0) { next = end + 3; break; }
            ++end;
        }
        std::optional<ParagraphStyle> style;
        if (end > at) style = text.attributesAtIndex(utf16::unitOffset(text_, at)).paragraphStyle;
        else if (!paragraphs.empty()) style = paragraphs.back().style;
        paragraphs.push_back({at, end, next, style});
        if (end >= text_.size()) break;
        at = next;
    }

    for (std::size_t i = 0; i < paragraphs.size();) {
        std::size_t j = i;
        while (j + 1 < paragraphs.size() && paragraphs[j + 1].style == paragraphs[i].style) ++j;
        Block& block = blocks_.emplace_back();
        block.byteStart = paragraphs[i].start;
        // The break that ends a block is the stacking's, not a line of it.
        block.byteEnd = j + 1 == paragraphs.size() ? text_.size() : paragraphs[j].end;
        block.layout = newLayout(block.byteStart, block.byteEnd);

        PangoAttrList* list = pango_attr_list_new();
        for (const auto& run : text.runs()) {
            // Runs are in UTF-16 units, Pango wants bytes. The run is cut to the block, then
            // shifted to the block's start: a run of bytes 5 to 15 in a block of 10 to 20 becomes
            // 0 to 5.
            std::size_t a = std::max(utf16::byteOffset(text_, run.range.location), block.byteStart);
            std::size_t b = std::min(utf16::byteOffset(text_, run.range.end()), block.byteEnd);
            if (a >= b) continue;
            a -= block.byteStart;
            b -= block.byteStart;
            const TextAttributes& t = run.attributes;
            if (t.font) {
                PangoFontDescription* d = pango_font_description_from_string(t.font->pangoDescription().c_str());
                insert(list, pango_attr_font_desc_new(d), a, b);
                pango_font_description_free(d);
            }
            if (t.foregroundColor) {
                const Color& c = *t.foregroundColor;
                insert(list, pango_attr_foreground_new(c16(c.red), c16(c.green), c16(c.blue)), a, b);
                // Pango reads an alpha of 0 as not set, which would draw clear text opaque; 1 is
                // as good as invisible.
                insert(list, pango_attr_foreground_alpha_new(std::max<guint16>(1, c16(c.alpha))), a, b);
            }
            // The background attribute carries no alpha, so a clear colour would paint a solid
            // box.
            if (t.backgroundColor && !t.backgroundColor->isClear()) {
                const Color& c = *t.backgroundColor;
                insert(list, pango_attr_background_new(c16(c.red), c16(c.green), c16(c.blue)), a, b);
            }
            if (t.underlineStyle && *t.underlineStyle != UnderlineStyle::None) {
                PangoUnderline u =
                    *t.underlineStyle == UnderlineStyle::Double ? PANGO_UNDERLINE_DOUBLE : PANGO_UNDERLINE_SINGLE;
                insert(list, pango_attr_underline_new(u), a, b);
                if (t.underlineColor)
                    insert(list, pango_attr_underline_color_new(c16(t.underlineColor->red), c16(t.underlineColor->green),
                                                                c16(t.underlineColor->blue)), a, b);
            }
            if (t.strikethrough && *t.strikethrough) {
                insert(list, pango_attr_strikethrough_new(TRUE), a, b);
                if (t.strikethroughColor)
                    insert(list, pango_attr_strikethrough_color_new(c16(t.strikethroughColor->red),
                                                                    c16(t.strikethroughColor->green),
                                                                    c16(t.strikethroughColor->blue)), a, b);
            }
            if (t.kern) insert(list, pango_attr_letter_spacing_new(pu(*t.kern)), a, b);
            if (t.baselineOffset) insert(list, pango_attr_rise_new(pu(*t.baselineOffset)), a, b);
            if (t.attachment) {
                Size sz = t.attachment->bounds.size;
                if (sz.width <= 0 && t.attachment->image) sz = t.attachment->image->size();
                // Pango measures y downwards from the baseline, the attachment's bounds upwards.
                // With origin y -4 and height 20 the box starts at -16 and reaches 4 below the
                // baseline; draw places the image by the same sum.
                PangoRectangle r{0, pu(-(t.attachment->bounds.origin.y + sz.height)), pu(sz.width), pu(sz.height)};
                insert(list, pango_attr_shape_new(&r, &r), a, b);
                block.attachments.push_back({a, t.attachment});
            }
        }
        pango_layout_set_attributes(block.layout, list);
        pango_attr_list_unref(list);
        // Lines used by the earlier blocks, which are already finished, so their counts are final;
        // the block just added is left out.
        int linesBefore = 0;
        for (std::size_t k = 0; k + 1 < blocks_.size(); ++k) linesBefore += pango_layout_get_line_count(blocks_[k].layout);
        finish(block, paragraphs[i].style, linesBefore);
        i = j + 1;
    }
    stack();
}

void TextLayout::finish(Block& block, const std::optional<ParagraphStyle>& para, int linesBefore) {
    PangoLayout* layout = block.layout;
    TextAlignment align = options_.alignment;
    LineBreakMode mode = options_.lineBreakMode;
    if (para) {
        if (para->alignment != TextAlignment::Natural) align = para->alignment;
        mode = para->lineBreakMode;
        // The first line starts at its own indent, the others at the head
        // indent: the block sits at the smaller, and Pango's indent moves the
        // first line right of it (positive) or the others (negative).
        block.indent = std::min(para->firstLineHeadIndent, para->headIndent);
        // With the first line at 10 and the head indent at 25, the block sits at 10 and Pango's
        // indent is -15, so later lines start at 25.
        if (para->firstLineHeadIndent != para->headIndent)
            pango_layout_set_indent(layout, pu(para->firstLineHeadIndent - para->headIndent));
        if (para->lineSpacing > 0) {
            pango_layout_set_spacing(layout, pu(para->lineSpacing));
            // Pango puts spacing between the lines of one layout, so the gap to the next block is
            // kept for stack to add.
            block.gapAfter = para->lineSpacing;
        }
        if (!para->tabStops.empty() || !para->rightTabStops.empty()) {
            // Pango wants the stops in order of position, whatever their kind.
            std::vector<std::pair<double, PangoTabAlign>> stops;
            for (double x : para->tabStops) stops.emplace_back(x, PANGO_TAB_LEFT);
            for (double x : para->rightTabStops) stops.emplace_back(x, PANGO_TAB_RIGHT);
            std::sort(stops.begin(), stops.end(),
                      [](const auto& a, const auto& b) { return a.first < b.first; });
            PangoTabArray* tabs = pango_tab_array_new(static_cast<gint>(stops.size()), FALSE);
            // Stops are measured from the text's edge but Pango counts from the layout's, hence
            // the shift: a stop at 100 with a block indent of 10 is set at 90.
            for (std::size_t i = 0; i < stops.size(); ++i)
                pango_tab_array_set_tab(tabs, static_cast<gint>(i), stops[i].second, pu(stops[i].first - block.indent));
            pango_layout_set_tabs(layout, tabs);
            pango_tab_array_free(tabs);
        }
    }
    switch (align) {
        case TextAlignment::Center: pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER); break;
        case TextAlignment::Right: pango_layout_set_alignment(layout, PANGO_ALIGN_RIGHT); break;
        case TextAlignment::Justified: pango_layout_set_justify(layout, TRUE); break;
        default: break;
    }
    // A width of 0 or less means no limit, so there is no wrapping and no truncation. The floor of
    // 1 keeps an indent wider than the layout from giving a zero or negative width.
    if (options_.width > 0) {
        pango_layout_set_width(layout, pu(std::max(1.0, options_.width - block.indent)));
        pango_layout_set_wrap(layout, mode == LineBreakMode::CharWrapping ? PANGO_WRAP_CHAR : PANGO_WRAP_WORD_CHAR);
    }
    PangoEllipsizeMode ell = PANGO_ELLIPSIZE_NONE;
    if (mode == LineBreakMode::TruncatingTail) ell = PANGO_ELLIPSIZE_END;
    if (mode == LineBreakMode::TruncatingHead) ell = PANGO_ELLIPSIZE_START;
    if (mode == LineBreakMode::TruncatingMiddle) ell = PANGO_ELLIPSIZE_MIDDLE;
    if (ell != PANGO_ELLIPSIZE_NONE && options_.width > 0) {
        pango_layout_set_ellipsize(layout, ell);
        // A negative height is a number of lines per paragraph. With numberOfLines 3 and 2 lines
        // before, it is -1; a block past the limit still gets one line, and shownLinesOf hides it.
        // Without a limit a huge count is given, because Pango's default of -1 would cut each
        // paragraph to one line.
        pango_layout_set_height(layout, options_.numberOfLines > 0 ? -std::max(1, options_.numberOfLines - linesBefore)
                                                                   : -1000000);
    }
}

// Needs the blocks finished, as wrapping and spacing fix their heights. Two blocks 40 high with a
// gap of 4 get tops 0 and 44.
void TextLayout::stack() {
    double top = 0;
    int line = 0;
    for (auto& b : blocks_) {
        b.top = top;
        b.firstLine = line;
        PangoRectangle logical;
        pango_layout_get_extents(b.layout, nullptr, &logical);
        top += pt(logical.y + logical.height) + b.gapAfter;
        line += pango_layout_get_line_count(b.layout);
    }
}

// With a limit of 3, a block of 4 lines whose firstLine is 2 shows one line, and one starting at 5
// shows none. A limit of 0 shows the whole block.
int TextLayout::shownLinesOf(const Block& b) const {
    int n = pango_layout_get_line_count(b.layout);
    return options_.numberOfLines > 0 ? std::clamp(options_.numberOfLines - b.firstLine, 0, n) : n;
}

const TextLayout::Block* TextLayout::blockAtY(double y) const {
    const Block* found = &blocks_.front();
    for (const auto& b : blocks_)
        if (b.top <= y && shownLinesOf(b) > 0) found = &b;
    return found;
}

int TextLayout::lineCount() const {
    int n = 0;
    for (const auto& b : blocks_) n += pango_layout_get_line_count(b.layout);
    return n;
}

int TextLayout::shownLineCount() const {
    int n = lineCount();
    return options_.numberOfLines > 0 ? std::min(n, options_.numberOfLines) : n;
}

Size TextLayout::size() const {
    if (text_.empty()) return {0, 0};
    double width = 0, height = 0;
    for (const auto& b : blocks_) {
        const int shown = shownLinesOf(b);
        // firstLine grows from block to block, so once one is hidden the rest are too.
        if (shown == 0) break;
        // Centred and right-aligned lines sit inside the layout width.
        const bool inWidth = options_.width > 0 && pango_layout_get_alignment(b.layout) != PANGO_ALIGN_LEFT;
        PangoRectangle all;
        pango_layout_get_extents(b.layout, nullptr, &all);
        double w = 0, h = 0;
        if (shown == pango_layout_get_line_count(b.layout)) {
            // Every line shown: their union's right and bottom edges are the widest
            // line's and the last line's.
            w = pt(all.x + all.width);
            h = pt(all.y + all.height);
        } else {
            PangoLayoutIter* it = pango_layout_get_iter(b.layout);
            int i = 0;
            do {
                PangoRectangle logical;
                pango_layout_iter_get_line_extents(it, nullptr, &logical);
                w = std::max(w, pt(logical.x + logical.width));
                h = pt(logical.y + logical.height);
                ++i;
            } while (i < shown && pango_layout_iter_next_line(it));
            pango_layout_iter_free(it);
        }
        // For these, x + width would count the blank space to the left: a 50 wide line set right
        // in 200 would measure 200 instead of 50.
        if (inWidth) w = pt(all.width);
        width = std::max(width, w + b.indent);
        height = b.top + h;
    }
    return {width, height};
}

Rect TextLayout::inkRect() const {
    if (text_.empty()) return {};
    Rect all;
    bool any = false;
    for (const auto& b : blocks_) {
        const int shown = shownLinesOf(b);
        if (shown == 0) break;
        PangoLayoutIter* it = pango_layout_get_iter(b.layout);
        int i = 0;
        do {
            PangoRectangle ink;
            pango_layout_iter_get_line_extents(it, &ink, nullptr);
            // Lines without ink, such as blank ones, are passed over, and the first line with ink
            // replaces the starting rectangle instead of being joined to it.
            if (ink.width > 0 && ink.height > 0) {
                Rect line{pt(ink.x) + b.indent, b.top + pt(ink.y), pt(ink.width), pt(ink.height)};
                all = any ? all.united(line) : line;
                any = true;
            }
            ++i;
        } while (i < shown && pango_layout_iter_next_line(it));
        pango_layout_iter_free(it);
    }
    return all;
}

double TextLayout::baseline() const { return pt(pango_layout_get_baseline(blocks_.front().layout)); }

void TextLayout::draw(cairo_t* cr, Point origin) const {
    cairo_save(cr);
    Size s = size();
    // Pango draws the whole layout, so lines past the limit are cut off by a clip at the shown
    // height.
    if (options_.numberOfLines > 0 && lineCount() > options_.numberOfLines) {
        cairo_rectangle(cr, origin.x, origin.y, std::max(s.width, options_.width), s.height);
        cairo_clip(cr);
    }
    const Color& c = options_.color;
    for (const auto& b : blocks_) {
        const int shown = shownLinesOf(b);
        if (shown == 0) break;
        const Point at{origin.x + b.indent, origin.y + b.top};
        cairo_set_source_rgba(cr, c.red, c.green, c.blue, c.alpha);
        cairo_move_to(cr, at.x, at.y);
        pango_cairo_show_layout(cr, b.layout);
        for (const auto& a : b.attachments) {
            if (!a.attachment->image) continue;
            PangoRectangle pos;
            pango_layout_index_to_pos(b.layout, static_cast<int>(a.byte), &pos);
            int line = 0, x = 0;
            pango_layout_index_to_line_x(b.layout, static_cast<int>(a.byte), FALSE, &line, &x);
            if (line >= shown) continue;
            // Baseline of that line: walk an iterator to it.
            PangoLayoutIter* it = pango_layout_get_iter(b.layout);
            for (int k = 0; k < line; ++k) pango_layout_iter_next_line(it);
            double base = pt(pango_layout_iter_get_baseline(it));
            pango_layout_iter_free(it);
            Size sz = a.attachment->bounds.size;
            if (sz.width <= 0) sz = a.attachment->image->size();
            Rect r{at.x + pt(pos.x), at.y + base - a.attachment->bounds.origin.y - sz.height, sz.width, sz.height};
            a.attachment->image->drawInRect(cr, r);
        }
    }
    cairo_restore(cr);
}

std::optional<std::size_t> TextLayout::characterIndexAtPoint(Point p) const {
    int index = 0, trailing = 0;
    Size s = size();
    if (p.x < 0 || p.y < 0 || p.y > s.height) return std::nullopt;
    const Block& b = *blockAtY(p.y);
    // False when the point is not over text, as to the right of a line's end. trailing is ignored:
    // the result is the start of the character hit, whichever half was touched.
    if (!pango_layout_xy_to_index(b.layout, pu(p.x - b.indent), pu(p.y - b.top), &index, &trailing))
        return std::nullopt;
    return utf16::unitOffset(text_, b.byteStart + static_cast<std::size_t>(index));
}

Rect TextLayout::caretRectForIndex(std::size_t utf16Index) const {
    const std::size_t byte = utf16::byteOffset(text_, utf16Index);
    const Block* b = &blocks_.back();
    // An offset at a block's end counts as that block, so the caret before a break stays on the
    // line it ends. With "a\nb" split into two blocks, offset 1 is in the first and 2 in the
    // second; an offset past the text falls to the last block.
    for (const auto& candidate : blocks_)
        if (byte <= candidate.byteEnd) {
            b = &candidate;
            break;
        }
    const std::size_t local = std::clamp(byte, b->byteStart, b->byteEnd) - b->byteStart;
    PangoRectangle strong;
    pango_layout_get_cursor_pos(b->layout, static_cast<int>(local), &strong, nullptr);
    return {pt(strong.x) + b->indent, b->top + pt(strong.y), 2, std::max(pt(strong.height), options_.font.lineHeight())};
}

Size TextLayout::sizeWithFont(const std::string& text, const Font& font) {
    TextLayoutOptions o;
    o.font = font;
    return TextLayout(text, std::move(o)).size();
}

Size TextLayout::sizeWithFontConstrainedToSize(const std::string& text, const Font& font, Size constrained,
                                               LineBreakMode mode) {
    TextLayoutOptions o;
    o.font = font;
    o.width = constrained.width;
    o.lineBreakMode = mode;
    Size s = TextLayout(text, std::move(o)).size();
    // The height trims the result and does not shorten the layout; 0 or less leaves it uncapped.
    if (constrained.height > 0) s.height = std::min(s.height, constrained.height);
    return s;
}

// defaultFont applies to runs that carry no font of their own. The origin is zero, as this gives a
// size rather than a place.
Rect TextLayout::boundingRectWithSize(const AttributedString& text, Size constrained, const Font& defaultFont) {
    TextLayoutOptions o;
    o.font = defaultFont;
    o.width = constrained.width;
    Size s = TextLayout(text, std::move(o)).size();
    if (constrained.height > 0) s.height = std::min(s.height, constrained.height);
    return {0, 0, s.width, s.height};
}

}  // namespace platform
