#include "QuorinPlugIn/base/NSStringEx.h"

#include <array>
#include <cstdio>
#include <optional>
#include <set>

#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Regex.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/TimeZone.h"

namespace {

int digitValue(char16_t c) { return c >= u'0' && c <= u'9' ? c - u'0' : 0; }

// The check character of the first 17 characters, each valued by `value`.
template <class Value>
char checkCharacter(const std::u16string& number, Value value) {
    static constexpr std::array<int, 17> weights{7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
    long sum = 0;
    for (std::size_t i = 0; i < 17; ++i) sum += long(value(number[i])) * weights[i];
    static constexpr const char* table = "10X98765432";
    return table[((sum % 11) + 11) % 11];
}

// What a number scanner reads completely as one integer: leading white
// space, one sign, then digits only.
bool scansAsInteger(const std::u16string& text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t' || text[i] == u'\n')) ++i;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) ++i;
    if (i == text.size()) return false;
    for (; i < text.size(); ++i)
        if (text[i] < u'0' || text[i] > u'9') return false;
    return true;
}

}  // namespace

bool NSStringEx::isMobileNumber(std::string_view) { return true; }

bool NSStringEx::is11MobileNumber(std::string_view text) { static const platform::Regex pattern("^1[0-9]{10}$");
    return pattern.matches(text); }

bool NSStringEx::checkIdentityCardNo(std::string_view number) {
    const auto units = platform::Text::utf16(number);
    if (units.size() != 18) return false;
    if (!scansAsInteger(units.substr(0, 17))) return false;
    const char expected = checkCharacter(units, digitValue);
    const char16_t last = units[17];
    const char16_t upper = last >= u'a' && last <= u'z' ? char16_t(last - 32) : last;
    return upper == char16_t(expected);
}

namespace {

template <int Step>
bool isRun(std::string_view text) {
    const auto units = platform::Text::utf16(text);
    for (std::size_t i = 1; i < units.size(); ++i)
        if (digitValue(units[i]) != digitValue(units[i - 1]) + Step) return false;
    return true;
}

}  // namespace

bool NSStringEx::IsSequenceNumber(std::string_view text) { return isRun<1>(text); }
bool NSStringEx::IsInvertedSequenceNumber(std::string_view text) { return isRun<-1>(text); }

bool NSStringEx::IsSameNumber(std::string_view text) {
    const auto units = platform::Text::utf16(text);
    for (char16_t c : units)
        if (c != units.front()) return false;
    return true;
}

bool NSStringEx::isAllNumber(std::string_view text) {
    static const platform::Regex digits("^\\p{Nd}+|\\p{Nd}+\\z");
    const std::string digitsOff = digits.replaceAll(text, "");
    return trimming(digitsOff).empty();
}

bool NSStringEx::isAllCharacter(std::string_view text) {
    static const platform::Regex letters("^[A-Za-z]+$");
    return letters.matches(text);
}

bool NSStringEx::isBlank(std::string_view text) { return text.find(' ') != std::string_view::npos; }

bool NSStringEx::isNullCharacter(const std::string* text) { return !text || text->empty(); }

bool NSStringEx::isChinaese(std::string_view text) {
    static const platform::Regex chinese("[\\u4E00-\\u9FA5。；，：“”（）、？《》]");
    return chinese.contains(text);
}

bool NSStringEx::isAllSpecialCharacter(std::string_view text) {
    static const platform::Regex digit("[0-9]");
    static const platform::Regex letter("[A-Za-z]", platform::RegexOption::CaseInsensitive);
    return !digit.contains(text) && !letter.contains(text);
}

std::string NSStringEx::trimming(std::string_view text) {
    static const platform::Regex blanks("^[\\p{Zs}\\t]+|[\\p{Zs}\\t]+\\z");
    return blanks.replaceAll(text, "");
}

bool NSStringEx::IsNumberInMobileNo(std::string_view text, const std::string* mobileNo) {
    return mobileNo && mobileNo->find(text) != std::string::npos;
}

std::string NSStringEx::getStringWithRangeValue1Value2(std::string_view text, std::size_t location,
                                                         std::size_t length) {
    return platform::Text::substringWithUtf16Range(text, location, length).value_or("");
}

bool NSStringEx::areaCode(std::string_view code) {
    static const std::set<std::string_view> codes{"11", "12", "13", "14", "15", "21", "22", "23", "31",
                                                  "32", "33", "34", "35", "36", "37", "41", "42", "43",
                                                  "44", "45", "46", "50", "51", "52", "53", "54", "61",
                                                  "62", "63", "64", "65", "71", "81", "82", "91"};
    return codes.count(code) > 0;
}

bool NSStringEx::IsIdCard(std::string_view text) {
    std::u16string units = platform::Text::utf16(text);
    if (units.size() != 15 && units.size() != 18) return false;
    if (units.size() == 15) {
        units.insert(6, u"19");
        units.push_back(char16_t(checkCharacter(units, [](char16_t c) { return int(c) - int(u'0'); })));
    }
    const std::string number = platform::Text::utf8(units);
    if (!areaCode(number.substr(0, 2))) return false;
    // Each part read as an integer value: leading digits, 0 when none.
    auto intValue = [&](std::size_t from, std::size_t count) {
        int value = 0;
        for (std::size_t i = from; i < from + count && units[i] >= u'0' && units[i] <= u'9'; ++i)
            value = value * 10 + (units[i] - u'0');
        return value;
    };
    // Written in the formatter's own widths: the strict formatter refuses a
    // one-digit month or day, which would refuse every holder born in January
    // to September or on the 1st to 9th. Only dates that do not exist fail.
    char date[64];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d 12:01:01", intValue(6, 4), intValue(10, 2), intValue(12, 2));
    platform::DateFormatter formatter("yyyy-MM-dd HH:mm:ss", platform::TimeZone::device());
    if (!formatter.dateFromString(date)) return false;
    for (std::size_t i = 0; i < 18; ++i) {
        if (units[i] > 0x7F) return false;
        const bool digit = units[i] >= u'0' && units[i] <= u'9';
        if (i < 17 ? !digit : !(digit || units[i] == u'X' || units[i] == u'x')) return false;
    }
    return units[17] == char16_t(checkCharacter(units, digitValue));
}
