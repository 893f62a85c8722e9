#pragma once
// Text in the system font (Pango, with the platform's CJK face): a size, an
// optional box (dimensions: width wraps, height aligns vertically), line
// breaks inside words where allowed, a text colour times the node's colour.
// The layout is made once per change of text or style, not per frame.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/2d/Node.h"
#include "engine/base/Macros.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"

typedef struct _cairo cairo_t;

namespace platform {
class TextLayout;
}

namespace cocos2d {

class Label : public Node {
public:
    static Label* createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                       const Size& dimensions = Size::ZERO,
                                       TextHAlignment hAlignment = TextHAlignment::LEFT,
                                       TextVAlignment vAlignment = TextVAlignment::TOP);
    // A label in the family of a TrueType or OpenType file (found like any
    // resource); null (and a log line) when the file is missing or no font.
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size::ZERO, TextHAlignment hAlignment = TextHAlignment::LEFT,
                                TextVAlignment vAlignment = TextVAlignment::TOP);
    CREATE_FUNC(Label)
    ~Label() override;

    virtual void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setSystemFontName(const std::string& font);
    const std::string& getSystemFontName() const { return font_; }
    void setSystemFontSize(float size);
    float getSystemFontSize() const { return fontSize_; }
    void setDimensions(float width, float height);
    Size getDimensions() const { return dimensions_; }
    void setWidth(float width) { setDimensions(width, dimensions_.height); }
    void setHeight(float height) { setDimensions(dimensions_.width, height); }
    // Wraps at `width` but keeps the width of the text.
    void setMaxLineWidth(float width);
    float getMaxLineWidth() const { return maxLineWidth_; }
    void setAlignment(TextHAlignment h) { setHorizontalAlignment(h); }
    void setAlignment(TextHAlignment h, TextVAlignment v);
    void setHorizontalAlignment(TextHAlignment h);
    void setVerticalAlignment(TextVAlignment v);
    TextHAlignment getHorizontalAlignment() const { return hAlignment_; }
    TextVAlignment getVerticalAlignment() const { return vAlignment_; }
    void setLineBreakWithoutSpace(bool breakWithoutSpace);
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return textColor_; }
    int getStringNumLines() const;

    const Size& getContentSize() const;
    void setColor(const Color3B& color) override;
    void draw(RenderContext& context, const AffineTransform& transform) override;
    void stampDrawState(RenderStamp& stamp) override;
    bool paintExtent(const RenderContext& context, const AffineTransform& world, PaintBox& out) const override;
    const char* getClassName() const override { return "Label"; }
    std::string getOutlineText() const override { return text_; }

    Label();

    // What a person reads of the text as it draws: its colour (tinted, with
    // the opacity shown) and its font.
    platform::Color drawnTextColor() const;
    platform::Font drawnFont() const;
    // While set, each label that draws calls it just before its glyphs and
    // just after (`after`), with the context in the label's own space and the
    // box its glyphs take there: a layout check reads what lies behind a text.
    using DrawWatch = std::function<void(const Label&, cairo_t*, const platform::Rect& glyphs, bool after)>;
    static void setDrawWatch(DrawWatch watch);
    static bool isDrawWatched();

private:
    void markDirty();
    void layout() const;
    // Where the text layout is drawn in the box (y down from its top).
    platform::Point textOrigin() const;

    std::string text_;
    std::string font_;
    std::string ttfFamily_;  // the family of a font file; empty: a system font
    float fontSize_ = 12;
    Size dimensions_;
    float maxLineWidth_ = 0;
    TextHAlignment hAlignment_ = TextHAlignment::LEFT;
    TextVAlignment vAlignment_ = TextVAlignment::TOP;
    bool breakWithoutSpace_ = false;
    Color4B textColor_ = Color4B::WHITE;
    mutable std::unique_ptr<platform::TextLayout> layout_;
    mutable bool dirty_ = true;
    mutable Size textSize_;
    // The device's scale and turn of the last drawing, to tell a size the
    // text rests at from one it passes through.
    std::array<double, 4> drawnLinear_{};
    bool drawnOnce_ = false;
};

}  // namespace cocos2d
