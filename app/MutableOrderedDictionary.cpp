#include "app/MutableOrderedDictionary.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/foundation/Text.h"
#include "platform/foundation/Value.h"

using namespace platform;

namespace {
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return parts;
        start = at + 1;
    }
}
}  // namespace

std::vector<std::pair<const std::string*, const Value*>> MutableOrderedDictionary::sortedEntries(const Value& dictionary) {
    std::vector<std::pair<const std::string*, const Value*>> entries;
    if (!dictionary.is_object()) return entries;
    entries.reserve(dictionary.size());
    for (auto it = dictionary.begin(); it != dictionary.end(); ++it) entries.emplace_back(&it.key(), &it.value());
    std::sort(entries.begin(), entries.end(),
              [](const auto& a, const auto& b) { return Text::compareUtf16(*a.first, *b.first) < 0; });
    return entries;
}

Value MutableOrderedDictionary::sortMutableDictionary(const Value& dictionary) {
    Value sorted = Value::object();
    for (const auto& [key, value] : sortedEntries(dictionary)) sorted[*key] = *value;
    return sorted;
}

Value MutableOrderedDictionary::parseDictWithURL(std::string_view url) {
    auto parts = split(url, '?');
    std::string_view query = parts.size() == 1 ? parts[0] : parts[1];
    Value pairs = Value::object();
    for (std::string_view piece : split(query, '&')) {
        auto fields = split(piece, '=');
        if (fields.size() < 2) continue;  // no "=": no value to take
        pairs[std::string(fields[0])] = std::string(fields[1]);
    }
    return pairs;
}
