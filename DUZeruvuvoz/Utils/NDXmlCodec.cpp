#include "DUZeruvuvoz/Utils/NDXmlCodec.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "DUZeruvuvoz/Model/CommDefine/NDHttpRequest.h"
#include "DUZeruvuvoz/Model/PageToken.h"
#include "DUZeruvuvoz/Utils/NDReplyReader.h"
#include "DUZeruvuvoz/Utils/NDUtils.h"
#include "FXCore/X/XmlParser/FXXmlComposer.h"
#include "FXCore/X/XmlParser/FXXmlParser.h"
#include "FXSchedule/X/Common/FXDictionary.h"
#include "platform/foundation/Regex.h"

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::int64_t clampedInteger(const std::string& text, std::int64_t low, std::int64_t high) {
    const char* p = text.c_str();
    while (isBlank(*p)) ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    // Accumulate as a negative number so that the lowest value fits.
    std::int64_t value = 0;
    bool overflow = false;
    for (; *p >= '0' && *p <= '9'; ++p) {
        int digit = *p - '0';
        if (!overflow && (value < (LLONG_MIN + digit) / 10)) overflow = true;
        if (!overflow) value = value * 10 - digit;
    }
    if (overflow) return negative ? low : high;
    if (!negative) {
        if (value < -high) return high;
        return -value;
    }
    return value < low ? low : value;
}

bool isName(xmlNodePtr node, const char* name) {
    return node->type == XML_ELEMENT_NODE && node->name && xmlStrEqual(node->name, BAD_CAST name);
}

// The document's elements in document order, depth first, starting at `root`.
template <class Visit>
bool walkElements(xmlNodePtr node, const Visit& visit) {
    for (; node; node = node->next) {
        if (node->type != XML_ELEMENT_NODE) continue;
        if (!visit(node)) return false;
        if (!walkElements(node->children, visit)) return false;
    }
    return true;
}

}  // namespace

std::int64_t NDXmlCodec::int32Of(const std::string& text) { return clampedInteger(text, INT_MIN, INT_MAX); }
std::int64_t NDXmlCodec::int64Of(const std::string& text) { return clampedInteger(text, LLONG_MIN, LLONG_MAX); }

bool NDXmlCodec::boolOf(const std::string& text) {
    const char* p = text.c_str();
    while (isBlank(*p)) ++p;
    if (*p == '+' || *p == '-') ++p;
    while (*p == '0') ++p;
    char c = *p;
    return c == 'Y' || c == 'y' || c == 'T' || c == 't' || (c >= '1' && c <= '9');
}

namespace {
// Plain 7-bit text reads the same in both encodings.
bool plainAscii(const std::string& text) {
    // Eight bytes at a time: a name is read once per node of a whole tree.
    const char* p = text.data();
    std::size_t left = text.size();
    for (; left >= 8; p += 8, left -= 8) {
        std::uint64_t word;
        std::memcpy(&word, p, 8);
        if (word & 0x8080808080808080ull) return false;
    }
    for (; left > 0; ++p, --left)
        if (static_cast<unsigned char>(*p) >= 0x80) return false;
    return true;
}
}  // namespace

NDXmlCodec::Text NDXmlCodec::nameOf(const Text& text) {
    if (!text || plainAscii(*text)) return text;
    return NDUtils::convertStringFromEncodingToEncoding(text, "ISO-8859-1", "UTF-8");
}

NDXmlCodec::Text NDXmlCodec::nameOf(Text&& text) {
    if (!text || plainAscii(*text)) return std::move(text);
    return NDUtils::convertStringFromEncodingToEncoding(text, "ISO-8859-1", "UTF-8");
}

NDXmlCodec::Text NDXmlCodec::textOf(const FXId& value) {
    if (auto s = FXCast<std::string>(value)) return *s;
    if (auto s = FXCast<const char*>(value)) return std::string(*s ? *s : "");
    if (auto i = FXCast<int>(value)) return std::to_string(*i);
    if (auto i = FXCast<long>(value)) return std::to_string(*i);
    if (auto i = FXCast<long long>(value)) return std::to_string(*i);
    if (auto d = FXCast<double>(value)) return std::to_string(*d);
    if (auto b = FXCast<bool>(value)) return std::string(*b ? "1" : "0");
    return std::nullopt;
}

std::int64_t NDXmlCodec::int32Of(const FXId& value) { return int32Of(textOf(value).value_or("")); }
std::int64_t NDXmlCodec::int64Of(const FXId& value) { return int64Of(textOf(value).value_or("")); }
bool NDXmlCodec::boolOf(const FXId& value) { return boolOf(textOf(value).value_or("")); }

std::string NDXmlCodec::masked(const std::string& xml) {
    static const platform::Regex secret(R"(<(passwd|pwd|newpwd|answer|appSessionID)>[\s\S]*?</\1>)");
    return secret.replaceAll(xml, "<$1>***</$1>");
}

NDXmlCodec::Node NDXmlCodec::firstChild(const Node& element, const char* name) {
    if (!element || !element->xmlElement()) return nullptr;
    for (xmlNodePtr child = element->xmlElement()->children; child; child = child->next)
        if (isName(child, name)) return std::make_shared<FXXmlNode>(child, element->document());
    return nullptr;
}

NDXmlCodec::Node NDXmlCodec::lastChild(const Node& element, const char* name) {
    if (!element || !element->xmlElement()) return nullptr;
    for (xmlNodePtr child = element->xmlElement()->last; child; child = child->prev)
        if (isName(child, name)) return std::make_shared<FXXmlNode>(child, element->document());
    return nullptr;
}

std::vector<NDXmlCodec::Node> NDXmlCodec::children(const Node& element, const char* name) {
    std::vector<Node> out;
    if (!element || !element->xmlElement()) return out;
    for (xmlNodePtr child = element->xmlElement()->children; child; child = child->next)
        if (isName(child, name)) out.push_back(std::make_shared<FXXmlNode>(child, element->document()));
    return out;
}

NDXmlCodec::Text NDXmlCodec::firstChildText(const Node& element, const char* name) {
    if (!element || !element->xmlElement()) return std::nullopt;
    for (xmlNodePtr child = element->xmlElement()->children; child; child = child->next)
        if (isName(child, name)) return FXXmlNode::textOf(child);
    return std::nullopt;
}

NDXmlCodec::Text NDXmlCodec::lastChildText(const Node& element, const char* name) {
    if (!element || !element->xmlElement()) return std::nullopt;
    for (xmlNodePtr child = element->xmlElement()->last; child; child = child->prev)
        if (isName(child, name)) return FXXmlNode::textOf(child);
    return std::nullopt;
}

NDXmlCodec::Node NDXmlCodec::firstOnPath(const Node& root, const char* parent, const char* name) {
    if (!root || !root->xmlElement()) return nullptr;
    xmlNodePtr found = nullptr;
    walkElements(root->xmlElement(), [&](xmlNodePtr node) {
        if (isName(node, name) && node->parent && isName(node->parent, parent)) {
            found = node;
            return false;
        }
        return true;
    });
    // Only the root itself is visited among its siblings.
    return found ? std::make_shared<FXXmlNode>(found, root->document()) : nullptr;
}

NDXmlCodec::Node NDXmlCodec::lastOnPath(const Node& root, const char* parent, const char* name) {
    if (!root || !root->xmlElement()) return nullptr;
    xmlNodePtr found = nullptr;
    walkElements(root->xmlElement(), [&](xmlNodePtr node) {
        if (isName(node, name) && node->parent && isName(node->parent, parent)) found = node;
        return true;
    });
    return found ? std::make_shared<FXXmlNode>(found, root->document()) : nullptr;
}

NDXmlCodec::Node NDXmlCodec::readRootAttributes(const Text& reply, const std::shared_ptr<FXDictionary>& output) {
    if (!reply || !output) return nullptr;
    FXXmlParser parser(*reply);
    auto root = parser.rootNode();
    if (!root) return nullptr;
    auto code = ndreply::read(root, ndreply::frame::resultCode);
    if (code && !code->empty()) output->setObjectForKey(*code, kNDReplyResultCode);
    if (auto desc = ndreply::read(root, ndreply::frame::desc)) output->setObjectForKey(*desc, kNDReplyDesc);
    return root;
}

NDXmlCodec::Node NDXmlCodec::parse(const Text& reply, int* error) {
    if (error) *error = -1;
    if (!reply) return nullptr;
    FXXmlParser parser(*reply);
    if (auto root = parser.rootNode()) {
        if (error) *error = 0;
        return root;
    }
    if (!error) return nullptr;
    // Parsed once more, only to learn why it failed.
    xmlResetLastError();
    xmlDocPtr doc = xmlReadMemory(reply->data(), static_cast<int>(reply->size()), nullptr, "UTF-8",
                                  XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (doc) xmlFreeDoc(doc);
    const xmlError* last = xmlGetLastError();
    if (last && last->code != 0) *error = last->code;
    return nullptr;
}

NDXmlCodec::Element NDXmlCodec::element(const char* name) { return FXXmlComposer::element(name); }

NDXmlCodec::Element NDXmlCodec::withRequest(const char* name, Element* request) {
    *request = element((std::string(name) + "Req").c_str());
    return element(name);
}

NDXmlCodec::Element NDXmlCodec::text(const char* name, const Text& value) {
    return FXXmlComposer::elementValue(name, value.value_or(""));
}

NDXmlCodec::Element NDXmlCodec::number(const char* name, std::int64_t value) {
    return FXXmlComposer::elementValue(name, std::to_string(value));
}

NDXmlCodec::Element NDXmlCodec::list(const char* name, const char* entry, const std::vector<std::string>& values) {
    auto wrapper = element(name);
    wrapper->addAttributeValue("length", std::to_string(values.size()));
    for (const auto& value : values) wrapper->addChild(FXXmlComposer::elementValue(entry, value));
    return wrapper;
}

void NDXmlCodec::add(const Element& parent, const Element& child) { parent->addChild(child); }
void NDXmlCodec::addText(const Element& parent, const char* name, const Text& value) { add(parent, text(name, value)); }
void NDXmlCodec::addNumber(const Element& parent, const char* name, std::int64_t value) {
    add(parent, number(name, value));
}
void NDXmlCodec::addTextIfPresent(const Element& parent, const char* name, const Text& value) {
    if (value) addText(parent, name, value);
}

void NDXmlCodec::addPageTokenIfPresent(const Element& parent, const std::shared_ptr<PageToken>& page) {
    if (!page) return;
    auto e = element("pageToken");
    addNumber(e, "order", page->order);
    addNumber(e, "orderField", page->orderField);
    addNumber(e, "startRange", page->startRange);
    addNumber(e, "endRange", page->endRange);
    add(parent, e);
}

std::string NDXmlCodec::documentText(const Element& root) {
    if (!root || !root->element_()) return {};
    xmlDocPtr doc = xmlNewDoc(BAD_CAST "1.0");
    xmlDocSetRootElement(doc, xmlCopyNode(root->element_(), 1));
    xmlChar* memory = nullptr;
    int size = 0;
    xmlDocDumpFormatMemoryEnc(doc, &memory, &size, "UTF-8", 0);
    std::string body = memory ? std::string(reinterpret_cast<const char*>(memory), static_cast<std::size_t>(size)) : "";
    if (memory) xmlFree(memory);
    xmlFreeDoc(doc);
    while (!body.empty() && body.back() == '\n') body.pop_back();
    return body;
}

std::string NDXmlCodec::bareText(const Element& root) { return root ? root->xmlString() : std::string(); }

std::string NDXmlCodec::declaredText(const Element& root) {
    return "<?xml version='1.0' encoding='UTF-8' standalone='no' ?>" + bareText(root);
}

std::shared_ptr<NDHttpRequest> NDXmlCodec::requestWithBody(std::string body) {
    auto request = std::make_shared<NDHttpRequest>();
    request->strBody = std::move(body);
    return request;
}
