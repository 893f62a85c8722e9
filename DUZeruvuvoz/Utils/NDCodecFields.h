#pragma once
// The field readers the service codecs share: the text or number of a
// reply element's last (or first) child of a name, and list entries.
#include <cstdint>
#include <memory>
#include <vector>

#include "DUZeruvuvoz/Reply/NDReplySchema.h"
#include "DUZeruvuvoz/Utils/NDXmlCodec.h"

namespace ndcodec {

using Node = NDXmlCodec::Node;

inline NDXmlCodec::Text lastText(const Node& e, const char* name) { return NDXmlCodec::lastChildText(e, name); }
inline NDXmlCodec::Text firstText(const Node& e, const char* name) { return NDXmlCodec::firstChildText(e, name); }
inline std::int64_t lastInt32(const Node& e, const char* name) { return NDXmlCodec::int32Of(lastText(e, name).value_or("")); }
inline std::int64_t firstInt32(const Node& e, const char* name) {
    return NDXmlCodec::int32Of(firstText(e, name).value_or(""));
}
inline std::int64_t lastInt64(const Node& e, const char* name) { return NDXmlCodec::int64Of(lastText(e, name).value_or("")); }

// The `entry` children of the last `list` child.
inline std::vector<Node> entries(const Node& e, const char* list, const char* entry) {
    return NDXmlCodec::children(NDXmlCodec::lastChild(e, list), entry);
}

// The same, by a field of the reply schema.
template <class T>
NDXmlCodec::Text lastText(const Node& e, ndreply::Child<T> field) {
    return lastText(e, field.name);
}
template <class T>
NDXmlCodec::Text firstText(const Node& e, ndreply::Child<T> field) {
    return firstText(e, field.name);
}
template <class T>
std::int64_t lastInt32(const Node& e, ndreply::Child<T> field) {
    return lastInt32(e, field.name);
}
template <class T>
std::int64_t firstInt32(const Node& e, ndreply::Child<T> field) {
    return firstInt32(e, field.name);
}
template <class T>
std::int64_t lastInt64(const Node& e, ndreply::Child<T> field) {
    return lastInt64(e, field.name);
}
inline std::vector<Node> entries(const Node& e, ndreply::Element list, ndreply::Element entry) {
    return entries(e, list.name, entry.name);
}

// The reader of replies that carry nothing beyond their result code.
inline void readNothing(const Node&, const std::shared_ptr<FXDictionary>&) {}

}  // namespace ndcodec
