#include "TelvixLibrary/net/HTXMLParserResponseSerializer.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <set>

#include "TelvixLibrary/net/TelvixHttp.h"
#include "platform/net/HttpResponse.h"

using platform::Value;

namespace {

std::string trimmed(const std::string& text) {
    auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

std::string nodeName(const xmlNode* node) { return reinterpret_cast<const char*>(node->name); }

// The content of an element; null when it is empty (no attributes, children or text).
Value contentOf(const xmlNode* element) {
    Value object = Value::object();
    for (const xmlAttr* a = element->properties; a; a = a->next) {
        xmlChar* v = xmlNodeListGetString(element->doc, a->children, 1);
        object["_" + nodeName(reinterpret_cast<const xmlNode*>(a))] = v ? reinterpret_cast<const char*>(v) : "";
        if (v) xmlFree(v);
    }
    std::string text;
    std::set<std::string> repeated;  // keys already holding an array of siblings
    for (const xmlNode* c = element->children; c; c = c->next) {
        if (c->type == XML_TEXT_NODE || c->type == XML_CDATA_SECTION_NODE) {
            if (c->content) text += reinterpret_cast<const char*>(c->content);
            continue;
        }
        if (c->type != XML_ELEMENT_NODE) continue;  // comments, processing instructions
        Value child = contentOf(c);
        if (child.is_null()) continue;
        std::string key = nodeName(c);
        auto it = object.find(key);
        if (it == object.end()) {
            object[key] = std::move(child);
        } else if (repeated.count(key)) {
            it->push_back(std::move(child));
        } else {
            *it = Value::array({std::move(*it), std::move(child)});
            repeated.insert(key);
        }
    }
    text = trimmed(text);
    if (object.empty()) return text.empty() ? Value() : Value(text);
    if (!text.empty()) object["__text"] = text;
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
