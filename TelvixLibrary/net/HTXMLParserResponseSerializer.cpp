#include "TelvixLibrary/net/HTXMLParserResponseSerializer.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <string_view>

#include "TelvixLibrary/net/TelvixHttp.h"
#include "platform/foundation/Value.h"
#include "platform/net/HttpResponse.h"

using platform::Value;

namespace {

std::string_view trimmed(std::string_view text) {
    auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

const char* nodeName(const xmlNode* node) { return reinterpret_cast<const char*>(node->name); }

bool isText(const xmlNode* node) { return node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE; }

// The text of an element's text children, trimmed. One text child (the usual case) is read where it lies.
std::string textOf(const xmlNode* element) {
    const xmlNode* only = nullptr;
    int count = 0;
    for (const xmlNode* c = element->children; c; c = c->next)
        if (isText(c) && c->content && ++count == 1) only = c;
    if (count == 1) return std::string(trimmed(reinterpret_cast<const char*>(only->content)));
    std::string text;
    for (const xmlNode* c = element->children; c; c = c->next)
        if (isText(c) && c->content) text += reinterpret_cast<const char*>(c->content);
    return std::string(trimmed(text));
}

// The content of an element; null when it is empty (no attributes, children or text).
Value contentOf(const xmlNode* element) {
    bool leaf = !element->properties;
    for (const xmlNode* c = element->children; c && leaf; c = c->next) leaf = c->type != XML_ELEMENT_NODE;
    if (leaf) {
        // Text alone: no dictionary to build (most elements of a reply).
        std::string text = textOf(element);
        return text.empty() ? Value() : Value(std::move(text));
    }
    Value object = Value::object();
    for (const xmlAttr* a = element->properties; a; a = a->next) {
        xmlChar* v = xmlNodeListGetString(element->doc, a->children, 1);
        object[std::string("_") + nodeName(reinterpret_cast<const xmlNode*>(a))] = v ? reinterpret_cast<const char*>(v) : "";
        if (v) xmlFree(v);
    }
    for (const xmlNode* c = element->children; c; c = c->next) {
        if (c->type != XML_ELEMENT_NODE) continue;  // texts below; comments, processing instructions
        Value child = contentOf(c);
        if (child.is_null()) continue;
        std::string_view key = nodeName(c);
        auto it = object.find(key);
        if (it == object.end()) {
            object.emplace(std::string(key), std::move(child));
        } else if (it->is_array()) {
            // An element's content is never an array itself: an array is the repeated siblings already met.
            it->push_back(std::move(child));
        } else {
            *it = Value::array({std::move(*it), std::move(child)});
        }
    }
    std::string text = textOf(element);
    if (object.empty()) return text.empty() ? Value() : Value(std::move(text));
    if (!text.empty()) object["__text"] = std::move(text);
    return object;
}

}  // namespace

HTXMLParserResponseSerializer::HTXMLParserResponseSerializer() : types_{"application/xml", "text/xml"} {}

std::optional<Value> HTXMLParserResponseSerializer::dictionaryForXMLData(std::string_view xml) {
    xmlDocPtr doc = xmlReadMemory(xml.data(), static_cast<int>(xml.size()), nullptr, nullptr,
                                  XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_NOCDATA);
    if (!doc) return std::nullopt;
    std::optional<Value> result;
    if (const xmlNode* root = xmlDocGetRootElement(doc)) {
        Value content = contentOf(root);
        Value object = Value::object();
        if (content.is_object()) object = std::move(content);
        else if (content.is_string()) object["__text"] = std::move(content);
        object["__name"] = nodeName(root);
        result = std::move(object);
    }
    xmlFreeDoc(doc);
    return result;
}

std::optional<Value> HTXMLParserResponseSerializer::responseObjectForResponseDataError(
    const platform::HttpResponse& response, std::string* error) const {
    if (auto refused = telvix_net::validateResponse(response, types_)) {
        if (error) *error = *refused;
        return std::nullopt;
    }
    auto object = dictionaryForXMLData(response.text());
    if (!object && error) *error = telvix_net::kUnreadableReplyText;
    return object;
}
