#include "framework/DavedAppTools.h"

#include <algorithm>

#include "platform/crypto/Hex.h"
#include "platform/crypto/Uuid.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Regex.h"
#include "platform/foundation/Value.h"
#include "platform/ui/Color.h"

namespace {
int hexDigit(char c) { return platform::Hex::digitValue(c); }
}  // namespace

platform::Color DavedAppTools::parseColor(const std::string& text) {
    bool valid = text.size() == 7 && text[0] == '#' &&
                 std::all_of(text.begin() + 1, text.end(), [](char c) { return hexDigit(c) >= 0; });
    if (!valid) return platform::Color::black();
    return {hex2Int(text.substr(1, 2)) / 255.0, hex2Int(text.substr(3, 2)) / 255.0, hex2Int(text.substr(5, 2)) / 255.0,
            1};
}

std::uint32_t DavedAppTools::hex2Int(const std::string& text) {
    std::uint32_t value = 0, weight = 1;
    std::size_t digits = std::min<std::size_t>(text.size(), 8);
    for (std::size_t i = 0; i < digits; ++i) {
        int d = hexDigit(text[text.size() - 1 - i]);
        value += static_cast<std::uint32_t>(d < 0 ? 0 : d) * weight;
        weight *= 16;
    }
    return value;
}

bool DavedAppTools::matchStrWithRegex(const std::optional<std::string>& text, const std::string& regex) {
    auto compiled = platform::Regex::compile(regex);
    return compiled && compiled->matches(text.value_or(""));
}

std::string DavedAppTools::getNow() {
    return platform::DateFormatter("yyyy-MM-dd HH:mm:ss").stringFromDate(platform::Date::now());
}

std::string DavedAppTools::createUUID() { return platform::Uuid::create(); }

platform::Bytes DavedAppTools::encryptBytesDataWith(const std::string& key, const platform::Bytes& data) {
    platform::Bytes swapped(key.begin(), key.end());
    for (std::size_t i = 0; i + 1 < swapped.size(); i += 2) std::swap(swapped[i], swapped[i + 1]);
    platform::Bytes out = data;
    if (swapped.empty()) return out;
    std::size_t k = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (i != 0 && i % 3 == 0) continue;
        out[i] ^= swapped[k];
        k = (k + 1) % swapped.size();
    }
    return out;
}

std::string DavedAppTools::getTrimString(const std::optional<std::string>& text) {
    std::string out = text.value_or("");
    out.erase(std::remove(out.begin(), out.end(), ' '), out.end());
    return out;
}

std::string DavedAppTools::getNoNilString(const std::optional<std::string>& text) { return text.value_or(""); }

std::vector<std::string> DavedAppTools::split(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (;;) {
        auto at = text.find(separator, start);
        pieces.push_back(text.substr(start, at - start));
        if (at == std::string::npos) return pieces;
        start = at + 1;
    }
}

std::string DavedAppTools::textForKey(const platform::Value& dictionary, const char* key) {
    if (!dictionary.is_object()) return {};
    auto it = dictionary.find(key);
    return it != dictionary.end() && it->is_string() ? it->get<std::string>() : std::string();
}
