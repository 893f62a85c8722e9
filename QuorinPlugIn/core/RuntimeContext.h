#pragma once
// A process-wide helper object of the plug-in that no flow calls: an
// in-memory data dictionary, configuration values in the user defaults,
// percent-encoding, date re-formatting, text measurement and short relative
// times.
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Date.h"
#include "platform/foundation/Value.h"

namespace platform {
class Font;
}

class RuntimeContext {
public:
    static RuntimeContext& getInstane();

    void putDataForkey(const platform::Value& data, const std::string& key) { data_[key] = data; }
    std::optional<platform::Value> getData(const std::string& key) const;

    void putConfigurationForkey(const platform::Value& value, const std::string& key);
    std::optional<platform::Value> getConfiguration(const std::string& key) const;
    void removeObjectWithKey(const std::string& key);
    // Removes the stored "isVisitor" and "user_id".
    void LoginOut();

    // UTF-8 percent-encoding that also escapes ! * ' ( ) ; : @ + $ , / % # [ ],
    // the double quote and the blank; and its decoding.
    static std::string encodedUrlString(std::string_view text);
    static std::string decodedUrlString(std::string_view text);
    // The date text read in one format and written in another; empty when it does not read.
    static std::string reformatDateFromFormatToFormat(const std::string& text, const std::string& from,
                                                      const std::string& to);
    static double textHeightWithFontWidth(const std::string& text, const platform::Font& font, double width);
    static double textWidthWithFont(const std::string& text, const platform::Font& font);
    // "刚刚", "N分钟前", "N小时前", "N天前", or the date "yyyy-MM-dd" from a month on.
    static std::string relativeTimeText(platform::Date date, platform::Date now = platform::Date::now());

private:
    RuntimeContext() = default;
    std::map<std::string, platform::Value> data_;
};
