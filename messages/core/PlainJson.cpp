#include "messages/core/PlainJson.h"
#include "messages/core/PlainJsonReader.h"

#include "platform/foundation/Value.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include <google/protobuf/descriptor.h>

namespace messages {
using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using google::protobuf::Reflection;

namespace {

platform::Value fieldValue(const Message& message, const Reflection& reflection, const FieldDescriptor& field,
                           int index) {
    const bool repeated = field.is_repeated();
    switch (field.cpp_type()) {
    case FieldDescriptor::CPPTYPE_STRING:
        return repeated ? reflection.GetRepeatedString(message, &field, index) : reflection.GetString(message, &field);
    case FieldDescriptor::CPPTYPE_INT32:
        return repeated ? reflection.GetRepeatedInt32(message, &field, index) : reflection.GetInt32(message, &field);
    case FieldDescriptor::CPPTYPE_INT64:
        return repeated ? reflection.GetRepeatedInt64(message, &field, index) : reflection.GetInt64(message, &field);
    case FieldDescriptor::CPPTYPE_UINT32:
        return repeated ? reflection.GetRepeatedUInt32(message, &field, index) : reflection.GetUInt32(message, &field);
    case FieldDescriptor::CPPTYPE_UINT64:
        return repeated ? reflection.GetRepeatedUInt64(message, &field, index) : reflection.GetUInt64(message, &field);
    case FieldDescriptor::CPPTYPE_DOUBLE:
        return repeated ? reflection.GetRepeatedDouble(message, &field, index) : reflection.GetDouble(message, &field);
    case FieldDescriptor::CPPTYPE_FLOAT:
        return repeated ? reflection.GetRepeatedFloat(message, &field, index) : reflection.GetFloat(message, &field);
    case FieldDescriptor::CPPTYPE_BOOL:
        return repeated ? reflection.GetRepeatedBool(message, &field, index) : reflection.GetBool(message, &field);
    case FieldDescriptor::CPPTYPE_ENUM:
        return repeated ? reflection.GetRepeatedEnumValue(message, &field, index)
                        : reflection.GetEnumValue(message, &field);
    case FieldDescriptor::CPPTYPE_MESSAGE:
        return plainJsonContent(repeated ? reflection.GetRepeatedMessage(message, &field, index)
                                         : reflection.GetMessage(message, &field));
    }
    return nullptr;
}

}  // namespace

// A whole number of the field's width: a JSON integer, or under Plain a text
// of decimal digits alone ("12", "-3"); anything else, or out of range, none.
std::optional<long long> plainJsonInteger(const platform::Value& value, TextRule rule, bool wide) {
    long long number = 0;
    if (value.is_number_unsigned()) {
        const auto u = value.get<unsigned long long>();
        if (u > static_cast<unsigned long long>(std::numeric_limits<long long>::max())) return std::nullopt;
        number = static_cast<long long>(u);
    } else if (value.is_number_integer()) {
        number = value.get<long long>();
    } else if (value.is_string() && rule == TextRule::Plain) {
        const auto& text = value.get_ref<const std::string&>();
        const char* end = text.data() + text.size();
        const auto [stop, error] = std::from_chars(text.data(), end, number);
        if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    } else {
        return std::nullopt;
    }
    if (!wide && (number < std::numeric_limits<std::int32_t>::min() || number > std::numeric_limits<std::int32_t>::max()))
        return std::nullopt;
    return number;
}

// A field's key: its name, or the JSON name the schema gives it for a key that
// cannot be a field's name ("register").
const std::string& plainJsonKey(const FieldDescriptor& field) {
    return field.has_json_name() ? field.json_name() : field.name();
}

bool plainJsonTakesText(std::string_view text, TextRule rule) {
    return text != "(null)" || rule == TextRule::AsSent || rule == TextRule::TextOnly;
}

namespace {

// platform::Value as the schema reader reads it.
struct ValueSource {
    using Value = platform::Value;
    static bool isObject(const Value& value) { return value.is_object(); }
    static bool isArray(const Value& value) { return value.is_array(); }
    static const Value* find(const Value& object, const std::string& key) {
        const auto it = object.find(key);
        return it == object.end() ? nullptr : &*it;
    }
    static const Value& items(const Value& array) { return array; }
    static std::optional<std::string> text(const Value& value, TextRule rule) { return plainJsonText(value, rule); }
    static std::optional<long long> integer(const Value& value, TextRule rule, bool wide) {
        return plainJsonInteger(value, rule, wide);
    }
};

}  // namespace

platform::Value plainJsonContent(const Message& message) {
    platform::Value content = platform::Value::object();
    const auto& schema = *message.GetDescriptor();
    const auto& reflection = *message.GetReflection();
    for (int i = 0; i < schema.field_count(); ++i) {
        const auto& field = *schema.field(i);
        if (field.is_repeated()) {
            platform::Value items = platform::Value::array();
            for (int k = 0; k < reflection.FieldSize(message, &field); ++k)
                items.push_back(fieldValue(message, reflection, field, k));
            content[plainJsonKey(field)] = std::move(items);
        } else if (reflection.HasField(message, &field)) {
            content[plainJsonKey(field)] = fieldValue(message, reflection, field, 0);
        }
    }
    return content;
}

std::optional<std::string> plainJsonText(const platform::Value& value, TextRule rule) {
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        if (!plainJsonTakesText(text, rule)) return std::nullopt;
        return text;
    }
    if (rule != TextRule::Plain) {
        if (value.is_number() && rule != TextRule::TextOnly) return value.dump();
        return std::nullopt;
    }
    if (value.is_boolean()) return value.get<bool>() ? "1" : "0";
    if (value.is_number_integer()) return value.dump();
    if (value.is_number_float()) {
        const double d = value.get<double>();
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15) return std::to_string(static_cast<long long>(d));
        return value.dump();
    }
    return std::nullopt;
}

void readPlainJson(const platform::Value& content, Message& into, TextRule rule) {
    readPlainJsonFrom<ValueSource>(content, into, rule);
}

}  // namespace messages
