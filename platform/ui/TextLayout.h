#pragma once
// Text laid out by Pango: the measurements (sizeWithFont, bounding rectangles,
// line counts) and the drawing of labels, buttons and text fields.
#include <optional>
#include <string>

#include <cairo.h>

#include "platform/ui/AttributedString.h"

typedef struct _PangoContext PangoContext;
typedef struct _PangoLayout PangoLayout;

namespace platform {

struct TextLayoutOptions {
    Font font;  // where the text sets none
    Color color = Color::black();
    double width = 0;         // 0: one line per paragraph, no wrapping
    int numberOfLines = 0;    // 0: as many as the text needs
    LineBreakMode lineBreakMode = LineBreakMode::WordWrapping;
    TextAlignment alignment = TextAlignment::Natural;
};

class TextLayout {
public:
    TextLayout(const AttributedString& text, TextLayoutOptions options);
    TextLayout(const std::string& text, TextLayoutOptions options);
    ~TextLayout();
    TextLayout(const TextLayout&) = delete;
    TextLayout& operator=(const TextLayout&) = delete;

    // Width of the widest line and the height of the shown lines.
    Size size() const;
    int lineCount() const;      // all lines of the text
    int shownLineCount() const; // limited by numberOfLines
    double baseline() const;    // of the first line, from the top
    // Where the glyphs of the shown lines lie in the layout box: their ink,
    // which a frame may cut into though it leaves the line's spacing out.
    Rect inkRect() const;

    // Draws with the top-left corner of the layout box at `origin`.
    void draw(cairo_t* cr, Point origin) const;
    // UTF-16 index of the character under `p` (layout coordinates), if any.
    std::optional<std::size_t> characterIndexAtPoint(Point p) const;
    Rect caretRectForIndex(std::size_t utf16Index) const;

    // The shared 72-dpi context with hinting off, so one px is one point.
    static PangoContext* measuringContext();

    static Size sizeWithFont(const std::string& text, const Font& font);
    // The phone's sizeWithFont:constrainedToSize:lineBreakMode: and
    // boundingRectWithSize:options:attributes:context: (size 0 is unbounded).
    static Size sizeWithFontConstrainedToSize(const std::string& text, const Font& font, Size constrained,
                                              LineBreakMode mode = LineBreakMode::WordWrapping);
    static Rect boundingRectWithSize(const AttributedString& text, Size constrained, const Font& defaultFont = {});

private:
    void build(const AttributedString& text);
    // What a paragraph style and the options set on the layout, once its text and attributes are in.
    void finish(const std::optional<ParagraphStyle>& para);
    PangoLayout* layout_ = nullptr;
    TextLayoutOptions options_;
    std::string text_;
    double indent_ = 0;  // head indent, applied to every line
    struct Attachment {
        std::size_t byte;
        std::shared_ptr<TextAttachment> attachment;
    };
    std::vector<Attachment> attachments_;
};

}  // namespace platform
