#pragma once
// Safe reading of the merchant server's records: a text accepts a text or a
// number (its decimal text); a missing key, a null or another kind is absent.
#include <optional>
#include <string>

#include "platform/foundation/ValueForward.h"

class MerchantValue {
public:
    // The text, or "" when absent.
    static std::string text(const platform::Value& record, const char* key);
    // The integer value of the text ("12abc" is 12), 0 when absent.
    static int integer(const platform::Value& record, const char* key);
    // The list, or an empty one when absent or not a list.
    static platform::Value list(const platform::Value& record, const char* key);
    // Present and not null (an empty text counts).
    static bool has(const platform::Value& record, const char* key);
    // The number the whole text reads as ("1.5"), or nothing ("", "near", null).
    static std::optional<double> number(const platform::Value& record, const char* key);
    // The number a whole text reads as, or nothing ("", "near").
    static std::optional<double> number(const std::string& text);
    // "%.2f".
    static std::string twoDecimals(double value);
};
