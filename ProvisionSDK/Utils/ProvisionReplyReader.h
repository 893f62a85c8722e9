#pragma once
// The login client's side of the reply schema (ProvisionSDK/Reply/ProvisionReplySchema.h):
// reads a parsed reply field by field. A child is a direct child element; the
// first of a name, or the last where the reply's reader says so.
#include <memory>
#include <optional>
#include <string>

#include "FXCore/X/XmlParser/FXXmlParser.h"
#include "ProvisionSDK/Reply/ProvisionReplySchema.h"

namespace provisionreply {

using Node = std::shared_ptr<FXXmlNode>;
using Text = std::optional<std::string>;

inline Text read(const Node& element, Attribute field) {
    return element ? element->attributeValue(field.name) : std::nullopt;
}

inline Node firstNode(const Node& element, const char* name) { return element ? element->xmlNode(name) : nullptr; }
inline Node lastNode(const Node& element, const char* name) {
    auto nodes = element ? element->xmlNodes(name) : std::nullopt;
    return nodes ? nodes->back() : nullptr;
}

inline Text first(const Node& element, TextChild field) {
    auto node = firstNode(element, field.name);
    return node ? Text(node->stringValue()) : std::nullopt;
}
inline Text last(const Node& element, TextChild field) {
    auto node = lastNode(element, field.name);
    return node ? Text(node->stringValue()) : std::nullopt;
}

}  // namespace provisionreply
