/*
 * Keeps fields in a plain vector in the order they were added, duplicates included, and finds them
 * by a linear scan that compares names through sameName.
 */
#include "platform/net/HttpHeaders.h"

#include <algorithm>

namespace platform {

HttpHeaders::HttpHeaders(std::initializer_list<Field> fields) : fields_(fields) {}

bool HttpHeaders::sameName(std::string_view a, std::string_view b) {
    // Names are ASCII tokens: their case folds without the C library's locale, which
    // every request asks for each of its fields.
    auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    // The sizes are compared first because this form of std::equal reads as many characters of b
    // as a has. Bytes outside A to Z must match exactly.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return x == y || fold(x) == fold(y); });
}

std::optional<std::string> HttpHeaders::value(std::string_view name) const {
    for (const auto& [n, v] : fields_)
        if (sameName(n, name)) return v;
    return std::nullopt;
}

std::vector<std::string> HttpHeaders::values(std::string_view name) const {
    std::vector<std::string> out;
    for (const auto& [n, v] : fields_)
        if (sameName(n, name)) out.push_back(v);
    return out;
}

bool HttpHeaders::contains(std::string_view name) const {
    return std::any_of(fields_.begin(), fields_.end(), [&](const Field& f) { return sameName(f.first, name); });
}

// The new field goes to the end, not to the old place: A:1, B:2, a:3 after set("A", "4") is B:2,
// A:4.
void HttpHeaders::set(std::string name, std::string value) {
    remove(name);
    fields_.emplace_back(std::move(name), std::move(value));
}

void HttpHeaders::add(std::string name, std::string value) { fields_.emplace_back(std::move(name), std::move(value)); }

void HttpHeaders::remove(std::string_view name) {
    std::erase_if(fields_, [&](const Field& f) { return sameName(f.first, name); });
}

}  // namespace platform
