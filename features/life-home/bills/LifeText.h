#pragma once
// The life screens' texts of the string table, and the lenient reading of
// reply values they share.
#include <optional>
#include <string>
#include <vector>

#include "messages/reply/PortReply.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/ValueForward.h"

namespace lifetext {

using platform::localized;
// "%@" (or "%s") in the format replaced by the argument, once.
std::string format(const std::string& format, const std::string& argument);
// A reply value as text: a text unchanged, a number as its decimal text;
// absent, null, "(null)" or another kind of value: nothing.
std::optional<std::string> text(const platform::Value& object, const std::string& key);
// A reply field read through its schema: its text when the reply gave it, else nothing.
inline std::optional<std::string> ifGiven(bool given, const std::string& text) {
    return given ? std::optional<std::string>(text) : std::nullopt;
}
// The same, nothing read as "".
std::string textOrEmpty(const platform::Value& object, const std::string& key);
// A reply value that is there: neither missing nor null.
bool present(const platform::Value& object, const char* key);
// A reply of code "1" whose content's resultCode is "0".
bool succeeded(const platform::Value* reply, const std::string& code);
// Whether a reply of code "1" did what was asked; otherwise, after a toast of
// the failure ("network_fail" without a reply, else `refusal` of its head or
// the head's "resultMsg"), false.
bool succeededOrTold(const platform::Value* reply, const std::string& code,
                     std::string (*refusal)(const ReplyHead& head) = nullptr);
// The content of a successful reply read through its schema; otherwise, told
// as succeededOrTold tells it, nothing.
template <class Content>
std::optional<Content> succeededContent(const platform::Value* reply, const std::string& code,
                                        std::string (*refusal)(const ReplyHead& head) = nullptr) {
    if (!succeededOrTold(reply, code, refusal)) return std::nullopt;
    return messages::readPortReply<Content>(reply).content;
}
// Whether the reply's content names that field of its schema at all (a list
// given empty is named), for the screens that keep what they show when a
// reply leaves it out.
bool names(const platform::Value* reply, const google::protobuf::FieldDescriptor* field);
template <class Content>
bool names(const platform::Value* reply, int fieldNumber) {
    return names(reply, Content::descriptor()->FindFieldByNumber(fieldNumber));
}
// Whether the reply's content gives that list field of its schema as
// something other than a list, which the screens take as no reply to it.
bool oddList(const platform::Value* reply, const google::protobuf::FieldDescriptor* field);
template <class Content>
bool oddList(const platform::Value* reply, int fieldNumber) {
    return oddList(reply, Content::descriptor()->FindFieldByNumber(fieldNumber));
}
// The list a reply's content gives for that list field of its schema, or
// nothing when it gives none or something other than a list.
const platform::Value* listIn(const platform::Value& content, const google::protobuf::FieldDescriptor* field);
template <class Content>
const platform::Value* listIn(const platform::Value& content, int fieldNumber) {
    return listIn(content, Content::descriptor()->FindFieldByNumber(fieldNumber));
}
// Each item of a list read through its schema; an item that is no object
// reads as an empty record, so that every item keeps its place; no list, no items.
template <class Item>
std::vector<Item> itemsOf(const platform::Value& list, messages::TextRule rule) {
    std::vector<Item> items;
    if (!list.is_array()) return items;
    for (const auto& item : list) items.push_back(messages::readPlainJson<Item>(item, rule));
    return items;
}
// The pieces of the text between the separators (one piece when there is none).
std::vector<std::string> split(const std::string& text, char by);
// "%.2f" of the amount.
std::string yuan(double amount);

}  // namespace lifetext
