#include "platform/foundation/LogMask.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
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
    std::string_view name;   // the field's name
};

// `plainEnd` is set to the closing quote of a text whose name is not masked
// when no other match can start inside it (no escape, no "=" and, for XML,
// no "<"): the scan goes on from there instead of from each byte inside.
std::optional<Match> matchJson(std::string_view text, std::size_t at, const LogMask::NameRule& isMasked, bool xml,
                               std::size_t& plainEnd) {
    if (text[at] != '"') return std::nullopt;
    std::size_t nameEnd = closingQuote(text, at);
    if (nameEnd == std::string_view::npos) return std::nullopt;
    std::string_view name = text.substr(at + 1, nameEnd - at - 1);
    if (!isMasked(name)) {
        if (name.find_first_of(xml ? "\\=<" : "\\=") == std::string_view::npos) plainEnd = nameEnd;
        return std::nullopt;
    }
    std::size_t i = nameEnd + 1;
    while (i < text.size() && isSpace(text[i])) ++i;
    if (i >= text.size() || text[i] != ':') return std::nullopt;
    ++i;
    while (i < text.size() && isSpace(text[i])) ++i;
    if (i >= text.size()) return std::nullopt;
    if (text[i] == '"') {
        std::size_t close = closingQuote(text, i);
        if (close == std::string_view::npos) return Match{i + 1, text.size(), false, text.size(), name};
        return Match{i + 1, close, false, close, name};
    }
    if (text[i] == '{' || text[i] == '[' || text.substr(i).starts_with("null")) return std::nullopt;
    std::size_t end = i;
    while (end < text.size() && text[end] != ',' && text[end] != '}' && text[end] != ']' && !isSpace(text[end]))
        ++end;
    if (end == i) return std::nullopt;
    return Match{i, end, true, end, name};
}

std::optional<Match> matchQuery(std::string_view text, std::size_t at, const LogMask::NameRule& isMasked) {
    if (!isQueryBoundary(text, at)) return std::nullopt;
    std::size_t nameEnd = at;
    while (nameEnd < text.size() && text[nameEnd] != '=' && !endsQueryValue(text[nameEnd]) && text[nameEnd] != '?')
        ++nameEnd;
    if (nameEnd == at || nameEnd >= text.size() || text[nameEnd] != '=') return std::nullopt;
    std::string_view name = text.substr(at, nameEnd - at);
    if (!isMasked(name)) return std::nullopt;
    std::size_t begin = nameEnd + 1, end = begin;
    while (end < text.size() && !endsQueryValue(text[end])) ++end;
    return Match{begin, end, false, end, name};
}


bool isNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == ':' || c == '.';
}

// <name>value< or <name attr="...">value<: the text up to the next tag.
std::optional<Match> matchXml(std::string_view text, std::size_t at, const LogMask::NameRule& isMasked) {
    if (text[at] != '<') return std::nullopt;
    std::size_t nameEnd = at + 1;
    while (nameEnd < text.size() && isNameChar(text[nameEnd])) ++nameEnd;
    if (nameEnd == at + 1 || nameEnd >= text.size()) return std::nullopt;
    std::string_view name = text.substr(at + 1, nameEnd - at - 1);
    if (!isMasked(name)) return std::nullopt;
    std::size_t close = text.find('>', nameEnd);
    if (close == std::string_view::npos || text[close - 1] == '/') return std::nullopt;
    if (close != nameEnd && !isSpace(text[nameEnd])) return std::nullopt;
    std::size_t end = text.find('<', close + 1);
    if (end == std::string_view::npos) end = text.size();
    if (end == close + 1) return std::nullopt;
    return Match{close + 1, end, false, end, name};
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t digitsFrom(std::string_view text, std::size_t at) {
    std::size_t end = at;
    while (end < text.size() && isDigit(text[end])) ++end;
    return end - at;
}

bool twoDigitsWithin(std::string_view d, int low, int high) {
    int v = (d[0] - '0') * 10 + (d[1] - '0');
    return v >= low && v <= high;
}

// 6 digits of region, a birth date from 1900 on, 3 digits and a digit or X;
// the older 15-digit numbers: a region from 1 to 8, the date as yymmdd and 3 digits.
bool isIdentityShape(std::string_view d) {
    if (d.size() == 15)
        return d[0] >= '1' && d[0] <= '8' && twoDigitsWithin(d.substr(8, 2), 1, 12) &&
               twoDigitsWithin(d.substr(10, 2), 1, 31);
    if (d.size() != 18) return false;
    std::string_view year = d.substr(6, 2);
    return (year == "19" || year == "20") && twoDigitsWithin(d.substr(10, 2), 1, 12) &&
           twoDigitsWithin(d.substr(12, 2), 1, 31);
}

bool isMobileShape(std::string_view d) {
    if (d.size() == 13 && d.starts_with("86")) d.remove_prefix(2);
    return d.size() == 11 && d[0] == '1' && d[1] >= '3' && d[1] <= '9';
}

// The masked form of a number standing on its own, or nothing when it has no personal shape.
std::optional<std::string> maskedShape(std::string_view d) {
    if (isMobileShape(d)) return LogMask::maskPhone(d);
    if (isIdentityShape(d)) return LogMask::maskIdentity(d);
    if (d.size() >= 16 && d.size() <= 19 && d.find_first_of("Xx") == std::string_view::npos)
        return LogMask::maskCard(d);
    return std::nullopt;
}

// Grouped forms: "138 1234 5678", "138-1234-5678", "6222 0202 0000 1234 [567]".
std::size_t groupedEnd(std::string_view text, std::size_t at, std::initializer_list<std::size_t> groups,
                       std::size_t lastUpTo) {
    std::size_t i = at;
    char separator = 0;
    std::size_t index = 0;
    for (std::size_t group : groups) {
        if (index++ > 0) {
            if (i >= text.size() || (text[i] != ' ' && text[i] != '-')) return 0;
            if (separator && text[i] != separator) return 0;
            separator = text[i++];
        }
        if (digitsFrom(text, i) != group) return 0;
        i += group;
    }
    if (lastUpTo && i + 1 < text.size() && text[i] == separator) {
        std::size_t tail = digitsFrom(text, i + 1);
        if (tail >= 1 && tail <= lastUpTo) i += 1 + tail;
    }
    return i;
}

// Whether the digit run of `run` digits that ends at `end` could begin a
// personal number: none is shorter than 11 digits, save the group of 3 or 4
// that opens a grouped one ("138 1234 5678"), a separator after it.
bool mayOpenPersonalNumber(std::string_view text, std::size_t run, std::size_t end) {
    return run >= 11 || ((run == 3 || run == 4) && end < text.size() && (text[end] == ' ' || text[end] == '-'));
}

std::string maskShapes(std::string_view text) {
    std::string out;
    std::size_t copied = 0, i = 0;
    while (i < text.size()) {
        if (!isDigit(text[i]) || (i > 0 && isDigit(text[i - 1]))) {
            ++i;
            continue;
        }
        std::size_t run = digitsFrom(text, i);
        std::size_t end = i + run;
        if (!mayOpenPersonalNumber(text, run, end)) {
            i = end;
            continue;
        }
        if (run == 17 && end < text.size() && (text[end] == 'X' || text[end] == 'x')) ++end;
        std::optional<std::string> masked;
        // The digits of a percent escape ("%2213812345678%22") are no part of the number after them.
        if (i > 0 && text[i - 1] == '%' && run > 2 && (masked = maskedShape(text.substr(i + 2, end - i - 2)))) i += 2;
        if (!masked) masked = maskedShape(text.substr(i, end - i));
        if (!masked && (run == 3 || run == 4)) {
            std::size_t grouped = run == 3 ? groupedEnd(text, i, {3, 4, 4}, 0) : groupedEnd(text, i, {4, 4, 4, 4}, 3);
            if (grouped && (grouped == text.size() || !isDigit(text[grouped]))) {
                std::string digits;
                for (char c : text.substr(i, grouped - i))
                    if (isDigit(c)) digits += c;
                if ((masked = maskedShape(digits))) end = grouped;
            }
        }
        if (masked) {
            out.append(text.substr(copied, i - copied));
            out += *masked;
            copied = end;
        }
        i = end;
    }
    if (copied == 0) return std::string(text);
    out.append(text.substr(copied));
    return out;
}

bool contains(std::string_view lowered, std::initializer_list<std::string_view> parts) {
    return std::any_of(parts.begin(), parts.end(),
                       [&](std::string_view part) { return lowered.find(part) != std::string_view::npos; });
}

bool among(std::string_view lowered, std::initializer_list<std::string_view> names) {
    return std::find(names.begin(), names.end(), lowered) != names.end();
}

// A field named after a phone keeps its value when the value holds no digit ("phoneType": "mobile").
std::string maskPhoneField(std::string_view value) {
    return value.find_first_of("0123456789") == std::string_view::npos ? std::string(value)
                                                                        : LogMask::maskPhone(value);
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

std::string LogMask::maskIdentity(std::string_view id) {
    if (id.empty()) return {};
    if (codePoints(id) < 8) return std::string(kStars);
    std::size_t tail = id.size();
    for (int seen = 0; seen < 4 && tail > 0;) seen += !isContinuationByte(id[--tail]);
    return std::string(id.substr(0, prefixBytes(id, 3))) + std::string(kStars) + std::string(id.substr(tail));
}

std::string LogMask::maskCard(std::string_view card) {
    std::string digits;
    for (char c : card)
        if (isDigit(c)) digits += c;
    if (digits.size() <= 4 && digits.size() == card.size()) return std::string(card);
    if (digits.size() <= 4) return std::string(kStars);
    return std::string(kStars) + digits.substr(digits.size() - 4);
}

std::string LogMask::maskText(std::string_view text) {
    if (text.empty()) return {};
    return "<" + std::to_string(codePoints(text)) + " chars>";
}

const LogMask::Masker* LogMask::personalFieldMasker(std::string_view name) {
    static const Masker phone = &maskPhone, phoneField = &maskPhoneField, identity = &maskIdentity,
                        card = &maskCard, text = &maskText;
    // Every text of a line is asked about: short names are lowered on the stack.
    if (name.size() < 3) return nullptr;
    char buffer[64];
    std::string heap;
    std::string_view lowered;
    if (name.size() <= sizeof buffer) {
        for (std::size_t i = 0; i < name.size(); ++i) buffer[i] = lower(name[i]);
        lowered = std::string_view(buffer, name.size());
    } else {
        heap.assign(name);
        for (char& c : heap) c = lower(c);
        lowered = heap;
    }
    if (among(lowered, {"body", "txt", "smscontent", "msgcontent", "smstext", "msgtext", "messagetext"}))
        return &text;
    if (contains(lowered, {"idcard", "idno", "identity", "certno"})) return &identity;
    if (contains(lowered, {"cardno", "crdno", "cardnum", "bankcard"})) return &card;
    if (among(lowered, {"sender", "receiver", "msisdn", "ownermsisdn", "telephone", "tel"})) return &phone;
    if (contains(lowered, {"phone", "msisdn", "mobile", "telnumber", "mblno"})) return &phoneField;
    return nullptr;
}

bool LogMask::mayChange(std::string_view line) {
    // Every byte of every line is looked at: a table tells digits (1) and field openers (2) from the rest.
    static constexpr auto kinds = [] {
        std::array<std::uint8_t, 256> k{};
        for (char c = '0'; c <= '9'; ++c) k[static_cast<unsigned char>(c)] = 1;
        k['"'] = k['<'] = k['='] = 2;
        return k;
    }();
    const std::size_t n = line.size();
    std::size_t i = 0;
    while (i < n) {
        const std::uint8_t kind = kinds[static_cast<unsigned char>(line[i])];
        if (kind == 0) {
            ++i;
            continue;
        }
        if (kind == 2) return true;
        const std::size_t start = i;
        while (++i < n && kinds[static_cast<unsigned char>(line[i])] == 1) {
        }
        if (mayOpenPersonalNumber(line, i - start, i)) return true;
    }
    return false;
}

std::string LogMask::maskLine(std::string_view line) {
    if (!mayChange(line)) return std::string(line);
    // A field needs a quote, a '<' or an '=': most lines have none and only their numbers are looked at.
    const bool mayHoldFields = line.find_first_of("\"<=") != std::string_view::npos;
    return mayHoldFields ? maskShapes(maskFieldsByName(line, &personalFieldMasker)) : maskShapes(line);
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
    return maskFieldsWith(text, isMasked, [&](std::string_view) { return &masker; }, false);
}

std::string LogMask::maskFieldsByRule(std::string_view text, const MaskerRule& maskerFor, std::size_t limit) {
    return maskFieldsWith(
        text, [&](std::string_view name) { return maskerFor(name) != nullptr; }, maskerFor, false, limit);
}

std::string LogMask::maskFieldsByName(std::string_view text, const MaskerRule& maskerFor) {
    return maskFieldsWith(
        text, [&](std::string_view name) { return maskerFor(name) != nullptr; }, maskerFor, true);
}

std::string LogMask::maskFieldsWith(std::string_view text, const NameRule& isMasked, const MaskerRule& maskerFor,
                                    bool xml, std::size_t limit) {
    std::string out;
    out.reserve(std::min(text.size(), limit));
    // A query field needs an "=" after its name, JSON a quote and XML a "<":
    // past the last "=" only those two openers are looked at.
    const std::size_t equals = text.rfind('=');
    const std::size_t lastEquals = equals == std::string_view::npos ? 0 : equals + 1;
    std::size_t copied = 0, i = 0;
    while (i < text.size()) {
        // A match replaces only bytes after where it starts: what lies before `i` is final.
        if (out.size() + (i - copied) >= limit) {
            out.append(text.substr(copied, i - copied));
            return out;
        }
        if (i + 1 >= lastEquals) {
            while (i < text.size() && text[i] != '"' && !(xml && text[i] == '<')) ++i;
            if (i == text.size()) break;
        }
        std::size_t plainEnd = 0;
        std::optional<Match> match = matchJson(text, i, isMasked, xml, plainEnd);
        if (plainEnd) {
            i = plainEnd;
            continue;
        }
        if (!match) match = matchQuery(text, i, isMasked);
        if (!match && xml) match = matchXml(text, i, isMasked);
        if (!match) {
            ++i;
            continue;
        }
        const Masker* masker = maskerFor(match->name);
        out.append(text.substr(copied, match->valueBegin - copied));
        std::string masked = (*masker)(text.substr(match->valueBegin, match->valueEnd - match->valueBegin));
        out += match->quote ? "\"" + masked + "\"" : masked;
        copied = match->valueEnd;
        i = std::max(match->resume, i + 1);
    }
    out.append(text.substr(copied));
    return out;
}

}  // namespace platform
