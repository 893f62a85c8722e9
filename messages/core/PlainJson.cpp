#include "messages/core/PlainJson.h"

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
const std::string& keyOf(const FieldDescriptor& field) {
    return field.has_json_name() ? field.json_name() : field.name();
}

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
            content[keyOf(field)] = std::move(items);
        } else if (reflection.HasField(message, &field)) {
            content[keyOf(field)] = fieldValue(message, reflection, field, 0);
        }
    }
    return content;
}

std::optional<std::string> plainJsonText(const platform::Value& value, TextRule rule) {
    if (rule != TextRule::Plain) {
        if (value.is_string()) {
            if (rule == TextRule::Lenient && value.get_ref<const std::string&>() == "(null)") return std::nullopt;
            return value.get<std::string>();
        }
        if (value.is_number() && rule != TextRule::TextOnly) return value.dump();
        return std::nullopt;
    }
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        if (text == "(null)") return std::nullopt;
        return text;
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
    if (!content.is_object()) return;
    const auto& schema = *into.GetDescriptor();
    const auto& reflection = *into.GetReflection();
    for (int i = 0; i < schema.field_count(); ++i) {
        const auto& field = *schema.field(i);
        const auto it = content.find(keyOf(field));
        if (it == content.end()) continue;
        if (field.cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE && field.is_repeated()) {
            if (!it->is_array()) continue;
            for (const auto& item : *it)
                if (item.is_object()) readPlainJson(item, *reflection.AddMessage(&into, &field), rule);
        } else if (field.cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE) {
            if (it->is_object()) readPlainJson(*it, *reflection.MutableMessage(&into, &field), rule);
        } else if (field.cpp_type() == FieldDescriptor::CPPTYPE_STRING && !field.is_repeated()) {
            if (auto text = plainJsonText(*it, rule)) reflection.SetString(&into, &field, std::move(*text));
        } else if (field.cpp_type() == FieldDescriptor::CPPTYPE_INT32 && !field.is_repeated()) {
            if (auto number = plainJsonInteger(*it, rule, false))
                reflection.SetInt32(&into, &field, static_cast<std::int32_t>(*number));
        } else if (field.cpp_type() == FieldDescriptor::CPPTYPE_INT64 && !field.is_repeated()) {
            if (auto number = plainJsonInteger(*it, rule, true)) reflection.SetInt64(&into, &field, *number);
        }
    }
}

}  // namespace messages
