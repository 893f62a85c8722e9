#pragma once
// String checks, digests and measurements that every screen uses. Only the
// blank (U+0020) counts as empty space here; tabs and line breaks are content.
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/ValueForward.h"

class NSStringUtils {
public:
    // True for nothing, JSON null, and a text that is empty once every blank
    // is removed. A value of another kind (a number) is not empty.
    static bool isEmpty(const char* text);
    static bool isEmpty(std::string_view text);
    static bool isEmpty(const std::string& text) { return isEmpty(std::string_view(text)); }
    static bool isEmpty(const std::optional<std::string>& text);
    static bool isEmpty(const platform::Value& value);

    // False when `str` is nothing or empty.
    static bool containsStr(std::string_view self, std::optional<std::string_view> str);
    // Without leading and trailing blanks and tabs; line breaks stay.
    static std::string trim(std::string_view self);
    // Every blank removed, wherever it stands.
    static std::string trimAll(std::string_view self);
    // Upper-case MD5 of the UTF-8 bytes up to the first NUL, as a C string reads.
    static std::string md5(std::string_view self);
    // Lower-case SHA-1 of all UTF-8 bytes.
    static std::string sha1(std::string_view self);
    // Only "0" to "9" (true for the empty text).
    static bool isPureNumber(std::string_view self);
    // "" for an empty text (isEmpty); else standard Base64 of the UTF-8 bytes.
    static std::string base64Encode(std::string_view self);
    // "" for an empty text; characters outside the alphabet are skipped;
    // nothing when the text does not decode or the bytes are not UTF-8.
    static std::optional<std::string> base64Decode(std::string_view self);

    // The width of the text on one line in the system font of that size.
    static float getLabelWidthForFontSize(std::string_view self, float fontSize);
    // The height of the text wrapped to `fixedWidth` in the system font of that size.
    static float getLabelHeightForFontSizeFixedWidth(std::string_view self, float fontSize, float fixedWidth);
};
