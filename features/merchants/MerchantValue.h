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
    // The number a whole text reads as, or nothing ("", "near").
    static std::optional<double> number(const std::string& text);
    // "%.2f".
    static std::string twoDecimals(double value);
};
