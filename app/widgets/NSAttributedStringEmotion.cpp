/*
 * Splits a text at its bracketed codes and joins plain runs and picture attachments into one
 * attributed string, and measures such a string with a throwaway label. In the scan, `plain` marks
 * the start of text not yet copied and `at` the place to search from.
 */
#include "app/widgets/NSAttributedStringEmotion.h"

#include <algorithm>
#include <memory>

#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

using namespace platform;

AttributedString NSAttributedStringEmotion::emotionAttributedStringFromAttributes(const std::string& text,
                                                                                const TextAttributes& attributes) {
    AttributedString result;
    const double side = attributes.font ? attributes.font->lineHeight() : 17.0;
    std::size_t plain = 0, at = 0;
    while ((at = text.find('[', at)) != std::string::npos) {
        const std::size_t close = text.find(']', at + 1);
        // With no "]" after this point no later code can close either, so the rest is plain text.
        if (close == std::string::npos) break;
        auto picture = close > at + 1 ? Image::named(text.substr(at + 1, close - at - 1)) : nullptr;
        if (!picture) {
            // Steps past this "[" alone, so in "[a[smile]" the inner code is still tried after
            // "a[smile" finds no picture.
            ++at;
            continue;
        }
        if (at > plain) result.append(AttributedString(text.substr(plain, at - plain), attributes));
        auto attachment = std::make_shared<TextAttachment>();
        attachment->image = picture;
        // Drops the picture a fifth of its side below the baseline: a side of 20 spans -4 to 16.
        attachment->bounds = {0, -side * 0.2, side, side};
        AttributedString code = AttributedString::attachmentString(attachment);
        code.addAttributes(attributes, {0, code.length()});
        result.append(code);
        plain = at = close + 1;
    }
    if (plain < text.size() || text.empty()) result.append(AttributedString(text.substr(plain), attributes));
    return result;
}

Rect NSAttributedStringEmotion::boundsWithSize(const AttributedString& text, Size size) {
    Label measure(Rect{0, 0, size.width, size.height});
    measure.setNumberOfLines(0);
    measure.setAttributedText(text);
    const Size fits = measure.sizeThatFits(size);
    return {0, 0, std::min(fits.width, size.width), std::min(fits.height, size.height)};
}
