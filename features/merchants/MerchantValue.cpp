#include "features/merchants/MerchantValue.h"

#include "app/NSNullNullCast.h"

using platform::Value;

std::string MerchantValue::text(const Value& record, const char* key) {
    if (!record.is_object()) return {};
    auto it = record.find(key);
    if (it == record.end()) return {};
    if (it->is_string()) return it->get<std::string>();
    if (it->is_number_integer() || it->is_number_unsigned()) return it->dump();
    if (it->is_number_float()) return it->dump();
    return {};
}

int MerchantValue::integer(const Value& record, const char* key) {
    if (!record.is_object()) return 0;
    auto it = record.find(key);
    return it == record.end() ? 0 : NSNullNullCast::intValue(*it);
}

Value MerchantValue::list(const Value& record, const char* key) {
    if (!record.is_object()) return Value::array();
    auto it = record.find(key);
    return it != record.end() && it->is_array() ? *it : Value::array();
}
