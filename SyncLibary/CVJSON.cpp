/*
 * Converts between JSON text and values and reads loosely typed fields out of replies without
 * letting parse or encode errors escape. Encoding and parsing catch the library's exceptions, log
 * them and return nothing. The field readers build on cv_jsonObjectForKey(), which makes a missing
 * key and a null look alike, and replyError() combines them with the number reader to give
 * defaults for a malformed reply. There is no shared state, so the order of calls does not matter.
 */
#include "SyncLibary/CVJSON.h"

#include <cctype>
#include <cmath>
#include <limits>

#include "SyncLibary/CVSyncLog.h"
#include "SyncLibary/Model/CVNetworkDataRootNode.h"

using platform::Value;

std::optional<platform::Bytes> CVJSON::CVJSONData(const Value& object) {
    auto text = CVJSONString(object);
    if (!text) return std::nullopt;
    return platform::toBytes(*text);
}

std::optional<std::string> CVJSON::CVJSONString(const Value& object) {
    if (!object.is_object() && !object.is_array()) return std::nullopt;
    try {
        // Strict handling throws on text that is not valid UTF-8, so such an object gives nothing
        // instead of altered text.
        return object.dump(-1, ' ', false, Value::error_handler_t::strict);
    } catch (const std::exception& e) {
        CV_SYNC_LOG("{}", e.what());
        return std::nullopt;
    }
}

std::optional<Value> CVJSON::objectFromCVJSONData(const platform::Bytes& data) {
    // The view borrows the bytes for the length of the call, and its explicit size means no
    // terminating zero is needed.
    return objectFromCVJSONString(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
}

std::optional<Value> CVJSON::objectFromCVJSONString(std::string_view text) {
    // Parsing accepts any JSON value at the top, so "5" gives a number here although
    // CVJSONString() would refuse to encode it.
    try {
        return Value::parse(text);
    } catch (const std::exception& e) {
        CV_SYNC_LOG("{}", e.what());
        return std::nullopt;
    }
}

std::optional<Value> CVJSON::cv_jsonObjectForKey(const Value& dictionary, const std::string& key) {
    if (!dictionary.is_object()) return std::nullopt;
    auto found = dictionary.find(key);
    if (found == dictionary.end() || found->is_null()) return std::nullopt;
    return *found;
}

bool CVJSON::cv_boolJsonValueForKey(const Value& dictionary, const std::string& key) {
    auto value = cv_jsonObjectForKey(dictionary, key);
    // The number 1 and the boolean true both give false, since the value must be a text.
    return value && value->is_string() && value->get<std::string>() == "1";
}

// Skips leading white space, takes one optional sign and stops at the first character that is not
// a digit: " -42x" gives -42, and "--5" gives 0.
long long CVJSON::integerValue(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        const int digit = text[i] - '0';
        // Tests before multiplying, as signed overflow is undefined. After 922337203685477580 a 7
        // still fits and gives the maximum, while an 8 returns the limit for the sign.
        if (value > (std::numeric_limits<long long>::max() - digit) / 10)
            return negative ? std::numeric_limits<long long>::min() : std::numeric_limits<long long>::max();
        value = value * 10 + digit;
    }
    return negative ? -value : value;
}

long long CVJSON::integerValue(const Value& value) {
    if (value.is_number_integer()) return value.get<long long>();
    if (value.is_number_unsigned()) {
        auto u = value.get<unsigned long long>();
        return u > static_cast<unsigned long long>(std::numeric_limits<long long>::max())
                   ? std::numeric_limits<long long>::max()
                   : static_cast<long long>(u);
    }
    if (value.is_number_float()) {
        double d = value.get<double>();
        // Casting a double outside the integer range is undefined, so infinities and NaN give 0
        // and values from 9.2e18 up or -9.2e18 down give the limits. Others lose their fraction
        // toward zero: -2.7 gives -2.
        if (!std::isfinite(d)) return 0;
        if (d >= 9.2e18) return std::numeric_limits<long long>::max();
        if (d <= -9.2e18) return std::numeric_limits<long long>::min();
        return static_cast<long long>(d);
    }
    if (value.is_boolean()) return value.get<bool>() ? 1 : 0;
    if (value.is_string()) return integerValue(std::string_view(value.get_ref<const std::string&>()));
    return 0;
}

std::optional<std::string> CVJSON::stringValue(const Value& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number_integer() || value.is_number_unsigned()) return value.dump();
    return std::nullopt;
}

std::optional<std::string> CVJSON::nonEmptyString(const Value& dictionary, const std::string& key) {
    auto value = cv_jsonObjectForKey(dictionary, key);
    if (!value || !value->is_string() || value->get_ref<const std::string&>().empty()) return std::nullopt;
    return value->get<std::string>();
}

CVJSON::ReplyError CVJSON::replyError(const Value& reply) {
    // A missing error becomes a null value, which the lookups below treat as having no members, so
    // both defaults apply. A code of "403" gives 403, "abc" gives 0, and the JSON number 403
    // leaves -1.
    const Value failure = cv_jsonObjectForKey(reply, "error").value_or(Value());
    ReplyError result;
    if (auto text = nonEmptyString(failure, "code")) result.code = integerValue(std::string_view(*text));
    result.message = nonEmptyString(failure, "message").value_or(kCVNetworkFailureText);
    return result;
}
