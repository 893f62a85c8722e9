#pragma once
// Safe reading of the merchant server's records: a text accepts a text or a
// number (its decimal text); a missing key, a null or another kind is absent.
#include <string>

#include "platform/foundation/Value.h"

class MerchantValue {
public:
    // The text, or "" when absent.
    static std::string text(const platform::Value& record, const char* key);
    // The integer value of the text ("12abc" is 12), 0 when absent.
    static int integer(const platform::Value& record, const char* key);
    // The list, or an empty one when absent or not a list.
    static platform::Value list(const platform::Value& record, const char* key);
};
