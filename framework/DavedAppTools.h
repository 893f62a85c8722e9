#pragma once
// The framework's small text, colour and date utilities.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Bytes.h"
#include "platform/foundation/ValueForward.h"

namespace platform {
struct Color;
}

class DavedAppTools {
public:
    // "#RRGGBB" → the opaque colour; black for any other text.
    static platform::Color parseColor(const std::string& text);
    // At most 8 hexadecimal digits; other characters count 0.
    static std::uint32_t hex2Int(const std::string& text);
    // Whether the whole text matches; a missing text counts as "".
    static bool matchStrWithRegex(const std::optional<std::string>& text, const std::string& regex);
    // The local time now, "yyyy-MM-dd HH:mm:ss".
    static std::string getNow();
    static std::string createUUID();
    // XORs the data with the pairwise-swapped key, skipping every third byte.
    static platform::Bytes encryptBytesDataWith(const std::string& key, const platform::Bytes& data);
    // The text without blanks (code 32); "" for a missing text.
    static std::string getTrimString(const std::optional<std::string>& text);
    static std::string getNoNilString(const std::optional<std::string>& text);

    // The pieces between every `separator` ("a,,b" gives three).
    static std::vector<std::string> split(const std::string& text, char separator);
    // The text at `key` of a dictionary; "" when it is missing or no text.
    static std::string textForKey(const platform::Value& dictionary, const char* key);
};
