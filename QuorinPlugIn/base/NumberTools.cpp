#include "QuorinPlugIn/base/NumberTools.h"

#include <unicode/decimfmt.h>
#include <unicode/unistr.h>

#include "platform/foundation/Text.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Utf16.h"

std::string NumberTools::removeNonDigitsAndPreserveCursorPosition(std::string_view text, std::size_t& cursor) {
    const auto units = platform::Text::utf16(text);
    const std::size_t start = cursor;
    std::u16string digits;
    for (std::size_t i = 0; i < units.size(); ++i) {
        if (units[i] >= u'0' && units[i] <= u'9') digits.push_back(units[i]);
        else if (i < start && cursor > 0) --cursor;
    }
    return platform::Text::utf8(digits);
}

std::string NumberTools::insertSpacesEveryFourDigitsIntoStringAndPreserveCursorPosition(std::string_view text,
                                                                                         std::size_t& cursor) {
    const auto units = platform::Text::utf16(text);
    const std::size_t start = cursor;
    std::u16string out;
    for (std::size_t i = 0; i < units.size(); ++i) {
        if (i > 0 && i % 4 == 0) {
            out.push_back(u' ');
            if (i < start) ++cursor;
        }
        out.push_back(units[i]);
    }
    return platform::Text::utf8(out);
}

std::string NumberTools::decimalwithFormatFloatV(const std::string& format, float value) {
    UErrorCode status = U_ZERO_ERROR;
    icu::DecimalFormat formatter(icu::UnicodeString::fromUTF8(format), status);
    if (U_FAILURE(status)) return {};
    icu::UnicodeString out;
    formatter.format(double(value), out);
    std::string text;
    out.toUTF8String(text);
    return text;
}

bool UITextFieldEx::BankCardNumberProcessShouldChangeCharactersInRangeReplacementString(
    platform::TextField& field, platform::Range range, const std::string& replacement) {
    range = platform::utf16::clamp(field.text(), range);
    const std::string edited = platform::utf16::replace(field.text(), range, replacement);
    std::size_t cursor = range.location + platform::utf16::length(replacement);
    const std::string digits = NumberTools::removeNonDigitsAndPreserveCursorPosition(edited, cursor);
    if (digits.size() > kMaxCardDigits) return false;
    const std::string grouped = NumberTools::insertSpacesEveryFourDigitsIntoStringAndPreserveCursorPosition(digits, cursor);
    field.setText(grouped);
    field.setSelectedRange({cursor, 0});
    return false;
}

bool UITextFieldEx::DigitsFieldDidChange(platform::TextField& field, std::size_t maxDigits, bool grouped,
                                         const std::string& previousText, platform::Range previousSelection) {
    std::size_t cursor = field.selectedRange().location;
    std::string digits = NumberTools::removeNonDigitsAndPreserveCursorPosition(field.text(), cursor);
    if (digits.size() > maxDigits) {
        field.setText(previousText);
        field.setSelectedRange(previousSelection);
        return false;
    }
    if (grouped) digits = NumberTools::insertSpacesEveryFourDigitsIntoStringAndPreserveCursorPosition(digits, cursor);
    field.setText(digits);
    field.setSelectedRange({cursor, 0});
    return true;
}
