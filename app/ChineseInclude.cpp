#include "app/ChineseInclude.h"

#include "platform/foundation/Text.h"

bool ChineseInclude::isIncludeChineseInString(std::string_view text) {
    for (char16_t unit : platform::Text::utf16(text))
        if (unit > 0x4E00 && unit < 0x9FFF) return true;
    return false;
}
