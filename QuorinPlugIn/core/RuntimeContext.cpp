#include "QuorinPlugIn/core/RuntimeContext.h"

#include <cstdio>

#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/TextLayout.h"

RuntimeContext& RuntimeContext::getInstane() {
    static RuntimeContext context;
    return context;
}

std::optional<platform::Value> RuntimeContext::getData(const std::string& key) const {
    auto it = data_.find(key);
    if (it == data_.end()) return std::nullopt;
    return it->second;
}

void RuntimeContext::putConfigurationForkey(const platform::Value& value, const std::string& key) {
    platform::UserDefaults::standard().setObjectForKey(value, key);
}

std::optional<platform::Value> RuntimeContext::getConfiguration(const std::string& key) const {
    return platform::UserDefaults::standard().objectForKey(key);
}

void RuntimeContext::removeObjectWithKey(const std::string& key) { platform::UserDefaults::standard().removeObjectForKey(key); }

void RuntimeContext::LoginOut() {
    removeObjectWithKey("isVisitor");
    removeObjectWithKey("user_id");
}

std::string RuntimeContext::encodedUrlString(std::string_view text) {
    static const std::string_view reserved = "!*'();:@+$,/%#[]\" ";
    std::string out;
    for (unsigned char c : text) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~' || c == '&' || c == '=' || c == '?';
        if (unreserved && reserved.find(static_cast<char>(c)) == std::string_view::npos) {
            out += static_cast<char>(c);
        } else {
            char escape[4];
            std::snprintf(escape, sizeof escape, "%%%02X", c);
            out += escape;
        }
    }
    return out;
}

std::string RuntimeContext::decodedUrlString(std::string_view text) {
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && hex(text[i + 1]) >= 0 && hex(text[i + 2]) >= 0) {
            out += static_cast<char>(hex(text[i + 1]) << 4 | hex(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string RuntimeContext::reformatDateFromFormatToFormat(const std::string& text, const std::string& from,
                                                           const std::string& to) {
    auto date = platform::DateFormatter(from).dateFromString(text);
    if (!date) return {};
    return platform::DateFormatter(to).stringFromDate(*date);
}

double RuntimeContext::textHeightWithFontWidth(const std::string& text, const platform::Font& font, double width) {
    return platform::TextLayout::sizeWithFontConstrainedToSize(text, font, {width, 0}).height;
}

double RuntimeContext::textWidthWithFont(const std::string& text, const platform::Font& font) {
    return platform::TextLayout::sizeWithFont(text, font).width;
}

std::string RuntimeContext::relativeTimeText(platform::Date date, platform::Date now) {
    const double seconds = now.timeIntervalSince1970() - date.timeIntervalSince1970();
    if (seconds < 60) return "刚刚";
    if (seconds < 3600) return std::to_string(static_cast<long>(seconds / 60)) + "分钟前";
    if (seconds < 86400) return std::to_string(static_cast<long>(seconds / 3600)) + "小时前";
    if (seconds < 30 * 86400.0) return std::to_string(static_cast<long>(seconds / 86400)) + "天前";
    return platform::DateFormatter("yyyy-MM-dd").stringFromDate(date);
}
