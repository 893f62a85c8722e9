#pragma once
// Plain text out of the speech recogniser's result texts.
#include <optional>
#include <string>

class ISRDataHelper {
public:
    // The "w" words of every "cw" of every "ws", joined; nothing for nothing,
    // "" for text that does not parse or has no "ws".
    static std::optional<std::string> stringFromJson(const std::optional<std::string>& json);
    // Every word with its confidence: "<w> 置信度:<sc>\n".
    static std::optional<std::string> stringFromABNFJson(const std::optional<std::string>& json);
    // Grammar results, one "<input> 置信度<confidence>\n" per line; "" when a line is "nomatch".
    static std::optional<std::string> stringFromAsr(const std::optional<std::string>& text);
};
