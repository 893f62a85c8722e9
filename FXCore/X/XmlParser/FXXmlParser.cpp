#include "FXCore/X/XmlParser/FXXmlParser.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include "FXCore/X/Foundation/FXTraceLog.h"
#include "FXCore/X/XmlParser/FXXmlComposer.h"
#include "platform/foundation/Value.h"

class FXXmlDocument {
public:
    explicit FXXmlDocument(xmlDocPtr doc) : doc(doc) {}
    ~FXXmlDocument() { xmlFreeDoc(doc); }
    xmlDocPtr doc;
};

namespace {

std::string qualifiedName(const xmlNode* node) {
    std::string name = reinterpret_cast<const char*>(node->name);
    if (node->type == XML_ELEMENT_NODE && node->ns && node->ns->prefix)
        return std::string(reinterpret_cast<const char*>(node->ns->prefix)) + ":" + name;
    return name;
}

}  // namespace

FXXmlParser::FXXmlParser(const std::string& xml) {
    xmlDocPtr doc = xmlReadMemory(xml.data(), static_cast<int>(xml.size()), nullptr, "UTF-8",
                                  XML_PARSE_NOCDATA | XML_PARSE_NOBLANKS | XML_PARSE_NOERROR | XML_PARSE_NOWARNING |
                                      XML_PARSE_NONET);
    if (doc) xmlDoc_ = std::make_shared<FXXmlDocument>(doc);
}

bool FXXmlParser::hasDocument() const { return xmlDoc_ != nullptr; }

std::shared_ptr<FXXmlNode> FXXmlParser::rootNode() const {
    if (!xmlDoc_) return nullptr;
    return FXXmlNode::nodeWithElement(xmlDocGetRootElement(xmlDoc_->doc), xmlDoc_);
}

std::shared_ptr<FXXmlNode> FXXmlParser::xmlNode(const std::string& name) const {
    auto root = rootNode();
    if (root && root->name() == name) return root;
    FXTRACE(4, kFXTraceCategoryFramework, "root element[%@] error!", name);
    return nullptr;
}

std::shared_ptr<FXXmlNode> FXXmlNode::nodeWithElement(_xmlNode* element, std::shared_ptr<FXXmlDocument> document) {
    if (!element || element->type != XML_ELEMENT_NODE) return nullptr;
    return std::make_shared<FXXmlNode>(element, std::move(document));
}

std::vector<_xmlNode*> FXXmlNode::childrenNamed(const std::string& name) const {
    std::vector<_xmlNode*> found;
    if (!xmlElement_) return found;
    // A prefix bound in scope matches by namespace and local name.
    const xmlNs* ns = nullptr;
    std::string local = name;
    if (auto colon = name.find(':'); colon != std::string::npos) {
        std::string prefix = name.substr(0, colon);
        ns = xmlSearchNs(xmlElement_->doc, xmlElement_, reinterpret_cast<const xmlChar*>(prefix.c_str()));
        if (ns) local = name.substr(colon + 1);
    }
    for (xmlNodePtr child = xmlElement_->children; child; child = child->next) {
        if (child->type != XML_ELEMENT_NODE) continue;
        bool match = ns ? (child->ns && xmlStrEqual(child->ns->href, ns->href) &&
                           local == reinterpret_cast<const char*>(child->name))
                        : qualifiedName(child) == name;
        if (match) found.push_back(child);
    }
    return found;
}

std::shared_ptr<FXXmlNode> FXXmlNode::xmlNode(const std::string& name) const {
    auto children = childrenNamed(name);
    if (children.empty()) {
        FXTRACE(4, kFXTraceCategoryFramework, "element[%@] NOT existed!", name);
        return nullptr;
    }
    return nodeWithElement(children.front(), document_);
}

std::shared_ptr<FXXmlNode> FXXmlNode::xmlNodeWithIndex(const std::string& name, int index) const {
    auto children = childrenNamed(name);
    if (index < 0 || static_cast<std::size_t>(index) >= children.size()) {
        FXTRACE(4, kFXTraceCategoryFramework, "element[%@] NOT has node with index[%d]!", name, index);
        return nullptr;
    }
    return nodeWithElement(children[static_cast<std::size_t>(index)], document_);
}

std::optional<std::vector<std::shared_ptr<FXXmlNode>>> FXXmlNode::xmlNodes(const std::string& name) const {
    auto children = childrenNamed(name);
    if (children.empty()) {
        FXTRACE(4, kFXTraceCategoryFramework, "element[%@] NOT existed!", name);
        return std::nullopt;
    }
    std::vector<std::shared_ptr<FXXmlNode>> nodes;
    for (auto* child : children) nodes.push_back(nodeWithElement(child, document_));
    return nodes;
}

std::optional<std::string> FXXmlNode::attributeValue(const std::string& name) const {
    if (!xmlElement_) return std::nullopt;
    xmlChar* value = xmlGetProp(xmlElement_, reinterpret_cast<const xmlChar*>(name.c_str()));
    if (!value) return std::nullopt;
    std::string text = reinterpret_cast<const char*>(value);
    xmlFree(value);
    return text;
}

std::string FXXmlNode::stringValue() const { return xmlElement_ ? textOf(xmlElement_) : std::string(); }

std::string FXXmlNode::textOf(const _xmlNode* node) {
    if (!node) return {};
    auto plain = [](const _xmlNode* n) { return n->type == XML_TEXT_NODE || n->type == XML_CDATA_SECTION_NODE; };
    if (plain(node)) return node->content ? reinterpret_cast<const char*>(node->content) : "";
    if (node->type == XML_ELEMENT_NODE) {
        const _xmlNode* child = node->children;
        if (!child) return {};
        if (!child->next && plain(child)) return child->content ? reinterpret_cast<const char*>(child->content) : "";
    }
    xmlChar* content = xmlNodeGetContent(node);
    std::string text = content ? reinterpret_cast<const char*>(content) : "";
    xmlFree(content);
    return text;
}

std::string FXXmlNode::XMLString() const { return xmlElement_ ? FXXmlNodeText(xmlElement_) : std::string(); }

std::string FXXmlNode::name() const { return xmlElement_ ? qualifiedName(xmlElement_) : std::string(); }

std::vector<std::string> FXXmlNode::childElementNames() const {
    std::vector<std::string> names;
    if (!xmlElement_) return names;
    for (xmlNodePtr child = xmlElement_->children; child; child = child->next) names.push_back(qualifiedName(child));
    return names;
}

std::vector<std::shared_ptr<FXXmlNode>> FXXmlNode::childXmlNodes() const {
    std::vector<std::shared_ptr<FXXmlNode>> nodes;
    if (!xmlElement_) return nodes;
    for (xmlNodePtr child = xmlElement_->children; child; child = child->next)
        if (child->type == XML_ELEMENT_NODE) nodes.push_back(nodeWithElement(child, document_));
    return nodes;
}

platform::Value FXXmlNode::dictionaryValue() const {
    auto children = childXmlNodes();
    platform::Value result = platform::Value::object();
    if (children.empty()) {
        result[name()] = stringValue();
        return result;
    }
    platform::Value list = platform::Value::array();
    for (const auto& child : children) list.push_back(child->dictionaryValue());
    result[name()] = list;
    return result;
}

std::string FXXmlNode::description() const {
    return FXFormat("FXXmlNode<%p>{%@}", static_cast<const void*>(this), XMLString());
}
