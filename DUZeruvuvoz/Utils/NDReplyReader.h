#pragma once
// The client's side of the reply schema (DUZeruvuvoz/Reply/NDReplySchema.h):
// reads a parsed reply field by field, with the codec's lookups (a child is a
// direct child element of exactly that name).
#include <vector>

#include "DUZeruvuvoz/Reply/NDReplySchema.h"
#include "DUZeruvuvoz/Utils/NDXmlCodec.h"
#include "FXCore/X/XmlParser/FXXmlParser.h"

namespace ndreply {

using Node = NDXmlCodec::Node;
using Text = NDXmlCodec::Text;

inline Text read(const Node& element, Attribute field) {
    return element ? element->attributeValue(field.name) : std::nullopt;
}

inline Node first(const Node& element, Element field) { return NDXmlCodec::firstChild(element, field.name); }
inline Node last(const Node& element, Element field) { return NDXmlCodec::lastChild(element, field.name); }
inline std::vector<Node> all(const Node& element, Element field) { return NDXmlCodec::children(element, field.name); }

// The first field of the name whose parent is `parent`, anywhere below the root (the root included).
template <class Field>
Node firstOnPath(const Node& root, Element parent, Field field) {
    return NDXmlCodec::firstOnPath(root, parent.name, field.name);
}

// A field's text; a number's text as it stands, for the caller's own conversion.
template <class T>
Text first(const Node& element, Child<T> field) {
    return NDXmlCodec::firstChildText(element, field.name);
}
template <class T>
Text last(const Node& element, Child<T> field) {
    return NDXmlCodec::lastChildText(element, field.name);
}
// Every child of the field's name, in document order.
template <class T>
std::vector<Node> all(const Node& element, Child<T> field) {
    return NDXmlCodec::children(element, field.name);
}

}  // namespace ndreply
