#include "platform/foundation/LogMask.h"

#include <algorithm>
#include <optional>

namespace platform {
namespace {

constexpr std::string_view kStars = "****";

bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

std::size_t codePoints(std::string_view s) {
    std::size_t n = 0;
    for (char c : s) n += !isContinuationByte(c);
    return n;
}

// The byte length of the first `count` code points of `s`.
std::size_t prefixBytes(std::string_view s, std::size_t count) {
    std::size_t i = 0;
    for (std::size_t seen = 0; i < s.size(); ++i) {
        if (!isContinuationByte(s[i]) && seen++ == count) break;
    }
    return i;
}

char lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Where a query-style name may begin: the start or right after a separator.
bool isQueryBoundary(std::string_view text, std::size_t at) {
    if (at == 0) return true;
    char c = text[at - 1];
    return c == '&' || c == '?' || c == ';' || c == '"' || c == '\'' || isSpace(c);
}

bool endsQueryValue(char c) { return c == '&' || c == ';' || c == '"' || c == '\'' || isSpace(c); }

// The end of a JSON text whose opening quote is at `open`, or npos.
std::size_t closingQuote(std::string_view text, std::size_t open) {
    for (std::size_t i = open + 1; i < text.size(); ++i) {
        if (text[i] == '\\') {
            ++i;
        } else if (text[i] == '"') {
            return i;
        }
    }
    return std::string_view::npos;
}

struct Match {
    std::size_t valueBegin;  // first byte to replace
    std::size_t valueEnd;    // one past the last
    bool quote;              // the masked value needs quotes (a JSON non-text)
    std::size_t resume;      // where scanning goes on
};

std::optional<Match> matchJson(std::string_view text, std::size_t at, const LogMask::NameRule& isMasked) {
    if (text[at] != '"') return std::nullopt;
    std::size_t nameEnd = closingQuote(text, at);
    if (nameEnd == std::string_view::npos || !isMasked(text.substr(at + 1, nameEnd - at - 1))) return std::nullopt;
    std::size_t i = nameEnd + 1;
    while (i < text.size() && isSpace(text[i])) ++i;
    if (i >= text.size() || text[i] != ':') return std::nullopt;
    ++i;
    while (i < text.size() && isSpace(text[i])) ++i;
    if (i >= text.size()) return std::nullopt;
    if (text[i] == '"') {
        std::size_t close = closingQuote(text, i);
        if (close == std::string_view::npos) return Match{i + 1, text.size(), false, text.size()};
        return Match{i + 1, close, false, close};
    }
    if (text[i] == '{' || text[i] == '[' || text.substr(i).starts_with("null")) return std::nullopt;
    std::size_t end = i;
    while (end < text.size() && text[end] != ',' && text[end] != '}' && text[end] != ']' && !isSpace(text[end]))
        ++end;
    if (end == i) return std::nullopt;
    return Match{i, end, true, end};
}

std::optional<Match> matchQuery(std::string_view text, std::size_t at, const LogMask::NameRule& isMasked) {
    if (!isQueryBoundary(text, at)) return std::nullopt;
    std::size_t nameEnd = at;
    while (nameEnd < text.size() && text[nameEnd] != '=' && !endsQueryValue(text[nameEnd]) && text[nameEnd] != '?')
        ++nameEnd;
    if (nameEnd == at || nameEnd >= text.size() || text[nameEnd] != '=') return std::nullopt;
    if (!isMasked(text.substr(at, nameEnd - at))) return std::nullopt;
    std::size_t begin = nameEnd + 1, end = begin;
    while (end < text.size() && !endsQueryValue(text[end])) ++end;
    return Match{begin, end, false, end};
}

}  // namespace

std::string LogMask::maskToken(std::string_view token, std::size_t keep) {
    if (token.empty()) return {};
    if (codePoints(token) < keep * 2) return std::string(kStars);
    return std::string(token.substr(0, prefixBytes(token, keep))) + std::string(kStars);
}

std::string LogMask::maskSecret(std::string_view secret) { return secret.empty() ? std::string() : "******"; }

std::string LogMask::maskPhone(std::string_view phone) {
    if (phone.empty()) return {};
    std::string digits;
    for (char c : phone)
        if (c >= '0' && c <= '9') digits += c;
    if (digits.size() < 8) return std::string(kStars);
    return digits.substr(0, 3) + std::string(kStars) + digits.substr(digits.size() - 4);
}

std::string LogMask::maskFields(std::string_view text, const std::vector<std::string>& fields, const Masker& masker) {
    return maskFields(
        text,
        [&](std::string_view name) {
            return std::any_of(fields.begin(), fields.end(),
                               [&](const std::string& f) { return !f.empty() && equalsIgnoringCase(f, name); });
        },
        masker);
}

std::string LogMask::maskFields(std::string_view text, const NameRule& isMasked, const Masker& masker) {
    std::string out;
    out.reserve(text.size());
    std::size_t copied = 0, i = 0;
    while (i < text.size()) {
        std::optional<Match> match = matchJson(text, i, isMasked);
        if (!match) match = matchQuery(text, i, isMasked);
        if (!match) {
            ++i;
            continue;
        }
        out.append(text.substr(copied, match->valueBegin - copied));
        std::string masked = masker(text.substr(match->valueBegin, match->valueEnd - match->valueBegin));
        out += match->quote ? "\"" + masked + "\"" : masked;
        copied = match->valueEnd;
        i = std::max(match->resume, i + 1);
    }
    out.append(text.substr(copied));
    return out;
}

}  // namespace platform
