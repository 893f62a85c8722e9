#pragma once
// Text with attributes on UTF-16 ranges: fonts, colours, underline and
// strike-through, paragraph styles, links and inline image attachments.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/Utf16.h"

namespace platform {

enum class TextAlignment { Left, Center, Right, Justified, Natural };
enum class LineBreakMode { WordWrapping, CharWrapping, Clipping, TruncatingHead, TruncatingTail, TruncatingMiddle };
enum class UnderlineStyle { None, Single, Double, Thick };

struct ParagraphStyle {
    TextAlignment alignment = TextAlignment::Natural;
    LineBreakMode lineBreakMode = LineBreakMode::WordWrapping;
    double lineSpacing = 0;
    double paragraphSpacing = 0;
    double headIndent = 0;
    double firstLineHeadIndent = 0;
    double minimumLineHeight = 0;
    std::vector<double> tabStops;       // left-aligned tab stops, in points
    std::vector<double> rightTabStops;  // tab stops at which the text that follows ends

    bool operator==(const ParagraphStyle&) const = default;
};

struct TextAttachment {
    ImagePtr image;
    Rect bounds;  // origin.y is the offset from the baseline; empty size: the image's size
};

struct TextAttributes {
    std::optional<Font> font;
    std::optional<Color> foregroundColor;
    std::optional<Color> backgroundColor;
    std::optional<UnderlineStyle> underlineStyle;
    std::optional<Color> underlineColor;
    std::optional<bool> strikethrough;
    std::optional<Color> strikethroughColor;
    std::optional<ParagraphStyle> paragraphStyle;
    std::optional<double> kern;
    std::optional<double> baselineOffset;
    std::optional<std::string> link;
    std::shared_ptr<TextAttachment> attachment;

    // Fields set in `other` win.
    void merge(const TextAttributes& other);
};

class AttributedString {
public:
    AttributedString() = default;
    explicit AttributedString(std::string text, TextAttributes attributes = {});
    // One object replacement character carrying the attachment.
    static AttributedString attachmentString(std::shared_ptr<TextAttachment> attachment);

    const std::string& string() const { return text_; }
    std::size_t length() const { return utf16::length(text_); }

    void addAttributes(const TextAttributes& attributes, Range range);
    void setAttributes(const TextAttributes& attributes, Range range);
    // Merged attributes at a UTF-16 index; `effective` gets the run's range.
    TextAttributes attributesAtIndex(std::size_t index, Range* effective = nullptr) const;
    void append(const AttributedString& other);
    void replaceCharactersInRange(Range range, const std::string& text);

    struct Run {
        Range range;
        TextAttributes attributes;
    };
    const std::vector<Run>& runs() const { return runs_; }
    bool operator==(const AttributedString& o) const { return text_ == o.text_ && runs_.size() == o.runs_.size(); }

private:
    std::string text_;
    std::vector<Run> runs_;  // later runs win where they overlap
};

}  // namespace platform
