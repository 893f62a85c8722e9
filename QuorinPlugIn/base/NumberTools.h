#pragma once
// Grouping of a bank-card number into blocks of four digits while it is
// typed, and a number formatted by a pattern. Positions count UTF-16 units,
// as text field ranges do.
#include <cstddef>
#include <string>
#include <string_view>

namespace platform {
class TextField;
struct Range;
}  // namespace platform

class NumberTools {
public:
    // The digits 0-9 of the text in order; the cursor moves left for each
    // removed unit before it.
    static std::string removeNonDigitsAndPreserveCursorPosition(std::string_view text, std::size_t& cursor);
    // A space before the characters 4, 8, 12...; the cursor moves right for
    // each space put before it.
    static std::string insertSpacesEveryFourDigitsIntoStringAndPreserveCursorPosition(std::string_view text,
                                                                                       std::size_t& cursor);
    // The number written by a positive pattern of a number formatter ("0.00", "#,##0.0").
    static std::string decimalwithFormatFloatV(const std::string& format, float value);
};

// The text field side of the grouping (the card-number fields' delegates
// answer their change check with it).
class UITextFieldEx {
public:
    static constexpr std::size_t kMaxCardDigits = 20;
    // Applies the edit to the field itself, grouped, the caret after the
    // edited place; more than 20 digits leave the field as it was. Always false.
    static bool BankCardNumberProcessShouldChangeCharactersInRangeReplacementString(platform::TextField& field,
                                                                                     platform::Range range,
                                                                                     const std::string& replacement);
    // The change step of a number field whose edit is already applied: only
    // the digits stay (the caret moving with them), in groups of four when
    // `grouped`. More than `maxDigits` digits put back the text and selection
    // from before the edit and answer false.
    static bool DigitsFieldDidChange(platform::TextField& field, std::size_t maxDigits, bool grouped,
                                     const std::string& previousText, platform::Range previousSelection);
};
