#pragma once
// The small pieces the cloud service stand-in's models share: reading a
// request element's children, writing reply elements (the fields of the
// service's reply schema among them), and the result codes more than one
// model answers.
#include <libxml/tree.h>

#include <cstdint>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Reply/NDReplySchema.h"
#include "sandbox/Markup.h"

namespace sandbox::cloudxml {

// Text as it stands inside an element or a double-quoted attribute.
inline std::string escaped(const std::string& text) { return escapedMarkup(text); }

inline bool named(xmlNodePtr node, const char* name) {
    return node && node->type == XML_ELEMENT_NODE && xmlStrEqual(node->name, BAD_CAST name);
}

inline std::string contentOf(xmlNodePtr node) {
    if (!node) return {};
    xmlChar* text = xmlNodeGetContent(node);
    std::string out = text ? reinterpret_cast<const char*>(text) : "";
    if (text) xmlFree(text);
    return out;
}

inline std::vector<xmlNodePtr> elements(xmlNodePtr parent, const char* name = nullptr) {
    std::vector<xmlNodePtr> out;
    for (xmlNodePtr child = parent ? parent->children : nullptr; child; child = child->next)
        if (child->type == XML_ELEMENT_NODE && (!name || xmlStrEqual(child->name, BAD_CAST name))) out.push_back(child);
    return out;
}

inline xmlNodePtr child(xmlNodePtr parent, const char* name) {
    for (xmlNodePtr c = parent ? parent->children : nullptr; c; c = c->next)
        if (named(c, name)) return c;
    return nullptr;
}

// The text of the first child element `name` ("" when there is none).
inline std::string text(xmlNodePtr parent, const char* name) { return contentOf(child(parent, name)); }

// What follows a file name's last dot ("" without one).
inline std::string suffixOf(const std::string& name) {
    auto dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

// The fixed time the stand-in stamps on what it makes, and the result codes
// of refusals that more than one model answers.
constexpr const char* kTime = "20260101120000";
constexpr const char* kBadParam = "200049103";
constexpr const char* kNoCatalog = "204009406";
constexpr const char* kNoContent = "204009438";
constexpr const char* kNoRecord = "200049437";

inline std::string el(const char* name, const std::string& text) {
    return std::string("<") + name + ">" + escaped(text) + "</" + name + ">";
}
inline std::string el(const char* name, std::int64_t value) { return el(name, std::to_string(value)); }
inline std::string wrap(const char* name, const std::string& inner) {
    return std::string("<") + name + ">" + inner + "</" + name + ">";
}
inline std::string listOf(const char* name, std::size_t count, const std::string& inner) {
    return std::string("<") + name + " " + ndreply::listLength.name + "=\"" + std::to_string(count) + "\">" + inner +
           "</" + name + ">";
}

// --- the reply schema's fields
template <class T>
std::string el(ndreply::Child<T> field, const std::string& text) {
    return el(field.name, text);
}
template <class T>
std::string el(ndreply::Child<T> field, std::int64_t value) {
    return el(field.name, value);
}
inline std::string wrap(ndreply::Element field, const std::string& inner) { return wrap(field.name, inner); }
inline std::string listOf(ndreply::Element field, std::size_t count, const std::string& inner) {
    return listOf(field.name, count, inner);
}
// ` name="text"`, to follow an element's name.
inline std::string attribute(ndreply::Attribute field, const std::string& text) {
    return std::string(" ") + field.name + "=\"" + escaped(text) + "\"";
}

// The declaration every reply starts with.
inline constexpr const char* kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
// The declaration and the opening of a reply root that carries its result
// code as an attribute (and, when given, its description beside it).
inline std::string openReply(const std::string& root, const std::string& code) {
    return kDeclaration + ("<" + root) + attribute(ndreply::frame::resultCode, code) + ">";
}
inline std::string openReply(const std::string& root, const std::string& code, const std::string& desc) {
    return kDeclaration + ("<" + root) + attribute(ndreply::frame::resultCode, code) +
           attribute(ndreply::frame::desc, desc) + ">";
}
// A whole reply of that kind.
inline std::string codedReply(const std::string& root, const std::string& code, const std::string& inner = "") {
    return openReply(root, code) + inner + "</" + root + ">";
}
// A reply whose result code and description are child elements.
inline std::string replyWithCodeChild(const std::string& root, const std::string& code, const std::string& desc,
                                      const std::string& inner = "") {
    return kDeclaration + wrap(root.c_str(), el(ndreply::frame::resultCodeChild, code) +
                                                 el(ndreply::frame::descChild, desc) + inner);
}

}  // namespace sandbox::cloudxml
