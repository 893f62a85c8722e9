#pragma once
#include <string_view>

class ChineseInclude {
public:
    // True when a UTF-16 unit of the text lies strictly between U+4E00 and
    // U+9FFF (U+4E00 itself does not count).
    static bool isIncludeChineseInString(std::string_view text);
};
