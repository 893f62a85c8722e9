#pragma once
// The pieces of the account records' trace descriptions: lists in
// parentheses, absent lists as "(null)", secrets that never show, message
// texts by their length and phone numbers masked.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Model/PageToken.h"
#include "FXCore/X/Foundation/FXFormat.h"
#include "FXCore/X/Foundation/FXTypes.h"
#include "platform/foundation/LogMask.h"

namespace nddescription {

// Stands in for a password, answer, session ID or token in a description.
inline constexpr const char* kMasked = "***";

inline std::string masked(const std::optional<std::string>& secret) { return secret ? kMasked : "(null)"; }

inline std::string text(const std::optional<std::string>& message) {
    return message ? platform::LogMask::maskText(*message) : "(null)";
}

// One number or a list of them ("138...,139..."), each masked on its own.
inline std::string phones(const std::optional<std::string>& numbers) {
    if (!numbers) return "(null)";
    std::string out, one;
    auto flush = [&] {
        out += platform::LogMask::maskPhone(one);
        one.clear();
    };
    for (char c : *numbers) {
        if (c == ',' || c == ';' || c == ' ') {
            flush();
            out += c;
        } else {
            one += c;
        }
    }
    flush();
    return out;
}

inline std::string list(const std::vector<std::string>& items) {
    std::string out = "(";
    for (std::size_t i = 0; i < items.size(); ++i) out += (i ? ", " : "") + items[i];
    return out + ")";
}

template <class T>
std::string list(const std::vector<std::shared_ptr<T>>& items) {
    std::vector<std::string> texts;
    for (const auto& item : items) texts.push_back(FXDescription(FXWrap(item)));
    return list(texts);
}

template <class T>
std::string list(const std::optional<std::vector<T>>& items) {
    return items ? list(*items) : std::string("(null)");
}

inline std::string map(const std::map<std::string, std::string>& entries) {
    std::string out = "{";
    for (const auto& [key, value] : entries) out += key + " = " + value + "; ";
    return out + "}";
}

inline std::string pageToken(const std::shared_ptr<PageToken>& page) {
    if (!page) return "(null)";
    return FXFormat("{order:%lld, orderField:%lld, startRange:%lld, endRange:%lld}", page->order, page->orderField,
                    page->startRange, page->endRange);
}

}  // namespace nddescription
