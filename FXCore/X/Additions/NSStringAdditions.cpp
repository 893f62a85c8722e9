#include "FXCore/X/Additions/NSStringAdditions.h"

#include <cstdio>
#include <cstdlib>

#include "FXCore/X/Additions/NSDataAdditions.h"
#include "FXCore/X/Foundation/FXFormat.h"
#include "platform/foundation/Exception.h"
#include "platform/foundation/Value.h"

namespace {

char32_t decodeNext(const std::string& s, std::size_t& i) {
    auto c = static_cast<unsigned char>(s[i++]);
    if (c < 0x80) return c;
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : 1;
    char32_t v = c & (0x3F >> extra);
    while (extra-- > 0 && i < s.size()) v = (v << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    return v;
}

bool isWhiteOrNewline(char32_t c) {
    return c == ' ' || (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

}  // namespace

bool NSStringAdditions::isWhitespaceAndNewlines(const std::string& text) {
    for (std::size_t i = 0; i < text.size();)
        if (!isWhiteOrNewline(decodeNext(text, i))) return false;
    return true;
}

std::string NSStringAdditions::percentDecoded(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() + 0 && hexDigit(text[i + 1]) >= 0 && hexDigit(text[i + 2]) >= 0) {
            out += static_cast<char>(hexDigit(text[i + 1]) * 16 + hexDigit(text[i + 2]));
            i += 2;
        } else {
            out += text[i];  // an escape that cannot be decoded stays as written
        }
    }
    return out;
}

platform::Value NSStringAdditions::queryContentsUsingEncoding(const std::string& text) {
    platform::Value result = platform::Value::object();
    std::size_t start = 0;
    while (start <= text.size()) {
        auto end = text.find_first_of("&;", start);
        if (end == std::string::npos) end = text.size();
        std::string piece = text.substr(start, end - start);
        start = end + 1;
        if (piece.empty()) continue;
        auto eq = piece.find('=');
        if (eq != std::string::npos && piece.find('=', eq + 1) != std::string::npos) continue;
        std::string key = percentDecoded(piece.substr(0, eq));
        platform::Value value =
            eq == std::string::npos ? platform::Value(nullptr) : platform::Value(percentDecoded(piece.substr(eq + 1)));
        if (!result.contains(key)) result[key] = platform::Value::array();
        result[key].push_back(value);
    }
    return result;
}

std::string NSStringAdditions::stringByAddingQueryDictionary(const std::string& text, const platform::Value& query) {
    std::string pairs;
    if (query.is_object()) {
        for (auto it = query.begin(); it != query.end(); ++it) {
            std::string value = it->is_string() ? it->get<std::string>() : it->dump();
            value = replaceAll(replaceAll(value, "?", "%3F"), "=", "%3D");
            if (!pairs.empty()) pairs += "&";
            pairs += it.key() + "=" + value;
        }
    }
    return text + (text.find('?') == std::string::npos ? "?" : "&") + pairs;
}

std::string NSStringAdditions::stringByAddingURLEncodedQueryDictionary(const std::string& text,
                                                                       const platform::Value& query) {
    platform::Value encoded = platform::Value::object();
    if (query.is_object()) {
        for (auto it = query.begin(); it != query.end(); ++it) {
            if (!it->is_string())
                throw platform::Exception("NSInternalInconsistencyException",
                                          "Invalid parameter not satisfying: value is a text");
            encoded[urlEncoded(it.key())] = urlEncoded(it->get<std::string>());
        }
    }
    return stringByAddingQueryDictionary(text, encoded);
}

std::string NSStringAdditions::urlEncoded(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                     c == '.' || c == '_' || c == '~';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            char escape[4];
            std::snprintf(escape, sizeof escape, "%%%02X", c);
            out += escape;
        }
    }
    return out;
}

FXComparisonResult NSStringAdditions::versionStringCompare(const std::string& receiver, const std::string& other) {
    auto a = FXSplit(receiver, 'a'), b = FXSplit(other, 'a');
    int first = a[0].compare(b[0]);
    if (first != 0) return first < 0 ? FXOrderedAscending : FXOrderedDescending;
    if (a.size() < b.size()) return FXOrderedDescending;  // a release is later than its alpha versions
    if (a.size() > b.size()) return FXOrderedAscending;
    if (a.size() == 1) return FXOrderedSame;
    long x = std::strtol(a[1].c_str(), nullptr, 10), y = std::strtol(b[1].c_str(), nullptr, 10);
    return x < y ? FXOrderedAscending : x > y ? FXOrderedDescending : FXOrderedSame;
}

std::string NSStringAdditions::md5Hash(const std::string& text) { return NSDataAdditions::md5Hash(platform::toBytes(text)); }

std::string NSStringAdditions::sha1Hash(const std::string& text) {
    return NSDataAdditions::sha1Hash(platform::toBytes(text));
}
