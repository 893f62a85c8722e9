#pragma once
// The checks the plug-in's forms make on what the user typed. Pure
// functions: each answers for the whole text and reports no error.
#include <string>
#include <string_view>

class NSStringEx {
public:
    // Always true (the forms' own checks decide).
    static bool isMobileNumber(std::string_view text);
    // "1" and ten more ASCII digits. Other decimal digits (full-width,
    // Arabic-Indic) are refused: the number goes to the server as typed.
    static bool is11MobileNumber(std::string_view text);
    // The check character test of an 18-character identity number.
    static bool checkIdentityCardNo(std::string_view number);
    // Each character's value one above (below) the one before; 0 for a
    // character that is no digit. The empty text answers true.
    static bool IsSequenceNumber(std::string_view text);
    static bool IsInvertedSequenceNumber(std::string_view text);
    // Every character equals the first.
    static bool IsSameNumber(std::string_view text);
    // Nothing left after trimming decimal digits, then white space, from both ends.
    static bool isAllNumber(std::string_view text);
    // Latin letters only, at least one.
    static bool isAllCharacter(std::string_view text);
    // Holds a space (U+0020).
    static bool isBlank(std::string_view text);
    // No text (a null pointer) or the empty text.
    static bool isNullCharacter(const std::string* text);
    // Holds a CJK ideograph or one of the full-width punctuation marks.
    static bool isChinaese(std::string_view text);
    // Holds no digit and no Latin letter.
    static bool isAllSpecialCharacter(std::string_view text);
    // Without leading and trailing space separators and tabs (line breaks stay).
    static std::string trimming(std::string_view text);
    // `text` occurs in the mobile number; false without one.
    static bool IsNumberInMobileNo(std::string_view text, const std::string* mobileNo);
    // The part of `text` at a character location and length; empty when out of range.
    static std::string getStringWithRangeValue1Value2(std::string_view text, std::size_t location, std::size_t length);
    // A province code of the identity number.
    static bool areaCode(std::string_view code);
    // A valid resident identity number of 15 or 18 characters.
    static bool IsIdCard(std::string_view text);
};
