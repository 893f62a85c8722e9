/*
 * Keeps text beside a list of attribute runs counted in UTF-16 units, and edits the two together.
 * Adding attributes only appends a run, so the order of the list is the order of precedence, and a
 * lookup merges the covering runs from first to last. Setting attributes first cuts the older runs
 * out of the range. Appending or replacing text moves the runs so that they still match the
 * characters.
 */
#include "platform/ui/AttributedString.h"

#include <algorithm>

namespace platform {

// A field unset in `o` leaves the old value, so a merge can override but not clear. An optional
// that holds false or None counts as set and does override.
void TextAttributes::merge(const TextAttributes& o) {
    if (o.font) font = o.font;
    if (o.foregroundColor) foregroundColor = o.foregroundColor;
    if (o.backgroundColor) backgroundColor = o.backgroundColor;
    if (o.underlineStyle) underlineStyle = o.underlineStyle;
    if (o.underlineColor) underlineColor = o.underlineColor;
    if (o.strikethrough) strikethrough = o.strikethrough;
    if (o.strikethroughColor) strikethroughColor = o.strikethroughColor;
    if (o.paragraphStyle) paragraphStyle = o.paragraphStyle;
    if (o.kern) kern = o.kern;
    if (o.baselineOffset) baselineOffset = o.baselineOffset;
    if (o.link) link = o.link;
    if (o.attachment) attachment = o.attachment;
}

AttributedString::AttributedString(std::string text, TextAttributes attributes) : text_(std::move(text)) {
    runs_.push_back({{0, length()}, std::move(attributes)});
}

AttributedString AttributedString::attachmentString(std::shared_ptr<TextAttachment> attachment) {
    TextAttributes a;
    a.attachment = std::move(attachment);
    // These UTF-8 bytes are U+FFFC, one UTF-16 unit, so the attachment's run has length 1.
    return AttributedString("\xEF\xBF\xBC", a);
}

void AttributedString::addAttributes(const TextAttributes& attributes, Range range) {
    // With 10 units of text, {8, 5} shrinks to {8, 2}. Comparing before subtracting keeps a
    // location past the end from wrapping around to a huge length.
    range.length = std::min(range.length, length() > range.location ? length() - range.location : 0);
    if (range.length == 0) return;
    runs_.push_back({range, attributes});
}

void AttributedString::setAttributes(const TextAttributes& attributes, Range range) {
    // Cut the range out of every earlier run, then lay the new one down.
    std::vector<Run> kept;
    for (auto& r : runs_) {
        if (r.range.end() <= range.location || r.range.location >= range.end()) {
            kept.push_back(r);
            continue;
        }
        // Setting {3, 4} inside a run {0, 10} leaves {0, 3} and {7, 3}. The pieces keep their
        // place in the list, so precedence among older runs holds.
        if (r.range.location < range.location) kept.push_back({{r.range.location, range.location - r.range.location}, r.attributes});
        if (r.range.end() > range.end()) kept.push_back({{range.end(), r.range.end() - range.end()}, r.attributes});
    }
    runs_ = std::move(kept);
    addAttributes(attributes, range);
}

TextAttributes AttributedString::attributesAtIndex(std::size_t index, Range* effective) const {
    TextAttributes out;
    std::size_t lo = 0, hi = length();
    for (const auto& r : runs_) {
        if (index >= r.range.location && index < r.range.end()) {
            out.merge(r.attributes);
            lo = std::max(lo, r.range.location);
            hi = std::min(hi, r.range.end());
        } else if (r.range.location > index) {
            // Runs that miss the index still bound the effective range. With runs {0, 10} and {4,
            // 2}, index 2 gives {0, 4} and index 7 gives {6, 4}.
            hi = std::min(hi, r.range.location);
        } else if (r.range.end() <= index) {
            lo = std::max(lo, r.range.end());
        }
    }
    if (effective) *effective = {lo, hi > lo ? hi - lo : 0};
    return out;
}

void AttributedString::append(const AttributedString& other) {
    std::size_t base = length();
    text_ += other.text_;
    for (auto r : other.runs_) {
        r.range.location += base;
        runs_.push_back(r);
    }
}

void AttributedString::replaceCharactersInRange(Range range, const std::string& text) {
    std::size_t inserted = utf16::length(text);
    text_ = utf16::replace(text_, range, text);
    std::vector<Run> kept;
    for (auto r : runs_) {
        std::size_t a = r.range.location, b = r.range.end();
        // Maps an old position to the new text. Replacing 2..6 by one unit turns a run 4..8 into
        // 2..5: its start snaps back to 2 and its end shifts by -4 + 1.
        auto map = [&](std::size_t p, bool isEnd) {
            if (p <= range.location) return p;
            if (p >= range.end()) return p - range.length + inserted;
            return isEnd ? range.location + inserted : range.location;
        };
        // A run that covered the replaced text stretches over the new text.
        std::size_t na = map(a, false), nb = (a <= range.location && b >= range.end()) ? b - range.length + inserted : map(b, true);
        // Drops a run whose characters were all deleted with nothing put in their place.
        if (nb > na) kept.push_back({{na, nb - na}, r.attributes});
    }
    runs_ = std::move(kept);
}

}  // namespace platform
