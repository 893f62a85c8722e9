#pragma once
// Chinese characters to their pinyin spelling by ICU's general Han-to-Latin
// transliteration, with the tone marks taken off (lǚ becomes lu). Text that
// is not Chinese passes through, with its accents taken off as well.
#include <string>
#include <string_view>

namespace platform {

struct PinyinOptions {
    // "zhong guo" when true, "zhongguo" when false. Without separation only the
    // spaces between syllables go; the text's own spaces stay.
    bool separateSyllables = true;
    bool uppercase = false;
};

class Pinyin {
public:
    static std::string fromText(std::string_view text, PinyinOptions options = {});
};

}  // namespace platform
