/*
 * Reads loosely typed record fields as text and text as numbers, testing the kind before each
 * conversion.
 */
#include "features/merchants/MerchantValue.h"
#include "features/merchants/MerchantSection.h"

#include <cstdio>
#include <cstdlib>

#include "app/NSNullNullCast.h"
#include "app/UserContext.h"
#include "platform/foundation/Value.h"

using platform::Value;

std::string MerchantValue::text(const Value& record, const char* key) {
    if (!record.is_object()) return {};
    auto it = record.find(key);
    if (it == record.end()) return {};
    if (it->is_string()) return it->get<std::string>();
    // A stored whole number 5 comes back as "5".
    if (it->is_number_integer() || it->is_number_unsigned()) return it->dump();
    if (it->is_number_float()) return it->dump();
    return {};
}

std::optional<double> MerchantValue::number(const std::string& text) {
    // strtod alone would read "12abc" as 12, so the text has to pass isPureFloat first.
    if (!UserContext::isPureFloat(text)) return std::nullopt;
    return std::strtod(text.c_str(), nullptr);
}

int merchantInteger(const std::string& text) { return NSNullNullCast::intValue(Value(text)); }

std::string MerchantValue::twoDecimals(double value) {
    char buffer[64];
    // snprintf cuts at 63 characters, so a huge value cannot overrun the buffer.
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    return buffer;
}
