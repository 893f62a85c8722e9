#pragma once
// Text laid out by Pango: the measurements (sizeWithFont, bounding rectangles,
// line counts) and the drawing of labels, buttons and text fields.
#include <memory>
#include <optional>
#include <string>
#include <vector>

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
    // Paragraphs that share a paragraph style are laid out together; the
    // blocks stack down the box, since Pango aligns and indents a whole layout.
    struct Attachment {
        std::size_t byte;  // in the block's text
        std::shared_ptr<TextAttachment> attachment;
    };
    struct Block {
        PangoLayout* layout = nullptr;
        std::size_t byteStart = 0;  // of its text in the whole text
        std::size_t byteEnd = 0;
        double indent = 0;   // head indent, applied to every line
        double top = 0;      // of its first line in the layout box
        double gapAfter = 0; // to the next block
        int firstLine = 0;   // index of its first line among all lines
        std::vector<Attachment> attachments;
    };
    void build(const AttributedString& text);
    PangoLayout* newLayout(std::size_t start, std::size_t end);
    // What a paragraph style and the options set on the block, once its text and attributes are in.
    void finish(Block& block, const std::optional<ParagraphStyle>& para, int linesBefore);
    void stack();
    // Lines of the block that are shown.
    int shownLinesOf(const Block& block) const;
    const Block* blockAtY(double y) const;
    TextLayoutOptions options_;
    std::string text_;
    std::vector<Block> blocks_;
};

}  // namespace platform
