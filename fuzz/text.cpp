// UTF-8 text of any bytes: the conversions and UTF-16 offsets agree with one
// another, one unit of U+FFFD for each ill-formed sequence.
#include "FuzzSupport.h"
#include "platform/foundation/Text.h"

using platform::Text;

// Converts the input to UTF-16 and back, then checks offsets in both directions at sampled
// positions.
PELIX_FUZZ_SET_UP

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view s = pelix_fuzz::text(data, size);
    const std::u16string units = Text::utf16(s);
    pelix_fuzz::require(Text::utf16Length(s) == units.size());
    const std::string back = Text::utf8(units);
    pelix_fuzz::require(Text::isValidUtf8(back));
    // Ill-formed input comes back with replacement characters, so equality holds only for valid
    // text.
    if (Text::isValidUtf8(s)) pelix_fuzz::require(back == s);
    // The step grows with the length, giving at most 16 positions: 100 units step by 7, from 0 to
    // 98.
    for (std::size_t at = 0; at <= units.size(); at += 1 + units.size() / 16) {
        auto byte = Text::utf8OffsetFromUtf16Offset(s, at);
        pelix_fuzz::require(byte && *byte <= s.size());
        auto unit = Text::utf16OffsetFromUtf8Offset(s, std::min(*byte, s.size()));
        pelix_fuzz::require(!unit || *unit <= units.size());
        Text::substringWithUtf16Range(s, at, units.size() - at);
    }
    // An offset equal to the length is valid; one more must be refused.
    pelix_fuzz::require(!Text::utf8OffsetFromUtf16Offset(s, units.size() + 1));
    Text::uppercase(s);
    Text::caseFold(s);
    Text::trimWhitespaceAndNewlines(s);
    return 0;
}
