#pragma once
// readPlainJson over the values of another JSON library, by the same rules:
// for a reader whose reply is parsed already, which would otherwise copy the
// whole document into a platform::Value first. Source answers for its Value:
//   static bool isObject(const Value&);
//   static bool isArray(const Value&);
//   static const Value* find(const Value& object, const std::string& key);
//   static auto items(const Value& array);  // a range of its values
//   static std::optional<std::string> text(const Value&, TextRule);  // plainJsonText's rule
//   static std::optional<long long> integer(const Value&, TextRule, bool wide);  // plainJsonInteger's
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include "messages/core/PlainJson.h"

namespace messages {

// A field's key (its name, or the json_name the schema gives it).
const std::string& plainJsonKey(const google::protobuf::FieldDescriptor& field);
// Whether a JSON text is taken as text under the rule ("(null)" is not under Plain or Lenient).
bool plainJsonTakesText(std::string_view text, TextRule rule);
// The whole number an int32 (wide: int64) field takes from a value, by the rule.
std::optional<long long> plainJsonInteger(const platform::Value& value, TextRule rule, bool wide);

template <class Source>
void readPlainJsonFrom(const typename Source::Value& content, google::protobuf::Message& into, TextRule rule) {
    using google::protobuf::FieldDescriptor;
    if (!Source::isObject(content)) return;
    const auto& schema = *into.GetDescriptor();
    const auto& reflection = *into.GetReflection();
    for (int i = 0; i < schema.field_count(); ++i) {
        const auto& field = *schema.field(i);
        const auto* value = Source::find(content, plainJsonKey(field));
        if (!value) continue;
        if (field.cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE && field.is_repeated()) {
            if (!Source::isArray(*value)) continue;
            for (const auto& item : Source::items(*value))
                if (Source::isObject(item)) readPlainJsonFrom<Source>(item, *reflection.AddMessage(&into, &field), rule);
        } else if (field.cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE) {
            if (Source::isObject(*value)) readPlainJsonFrom<Source>(*value, *reflection.MutableMessage(&into, &field), rule);
        } else if (field.cpp_type() == FieldDescriptor::CPPTYPE_STRING && !field.is_repeated()) {
            if (auto text = Source::text(*value, rule)) reflection.SetString(&into, &field, std::move(*text));
        } else if (field.cpp_type() == FieldDescriptor::CPPTYPE_INT32 && !field.is_repeated()) {
            if (auto number = Source::integer(*value, rule, false))
                reflection.SetInt32(&into, &field, static_cast<std::int32_t>(*number));
        } else if (field.cpp_type() == FieldDescriptor::CPPTYPE_INT64 && !field.is_repeated()) {
            if (auto number = Source::integer(*value, rule, true)) reflection.SetInt64(&into, &field, *number);
        }
    }
}

}  // namespace messages
