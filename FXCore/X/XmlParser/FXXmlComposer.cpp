#include "FXCore/X/XmlParser/FXXmlComposer.h"

#include <libxml/tree.h>

namespace {

std::string trimmed(std::string text) {
    auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

const xmlChar* x(const std::string& s) { return reinterpret_cast<const xmlChar*>(s.c_str()); }

}  // namespace

std::string FXXmlNodeText(_xmlNode* node) {
    xmlBufferPtr buffer = xmlBufferCreate();
    xmlNodeDump(buffer, nullptr, node, 0, 0);
    std::string text(reinterpret_cast<const char*>(xmlBufferContent(buffer)), xmlBufferLength(buffer));
    xmlBufferFree(buffer);
    return trimmed(text);
}

FXXMLAttribute::FXXMLAttribute(const std::string& name, const std::string& value)
    : attr_(xmlNewProp(nullptr, x(name), x(value))) {}

FXXMLAttribute::~FXXMLAttribute() {
    if (attr_) xmlFreeProp(attr_);
}

std::shared_ptr<FXXMLAttribute> FXXMLAttribute::attributeValue(const std::string& name, const std::string& value) {
    return std::make_shared<FXXMLAttribute>(name, value);
}

void FXXMLAttribute::setAttribute_(_xmlAttr* attribute) {
    if (attr_ && attr_ != attribute) xmlFreeProp(attr_);
    attr_ = attribute;
}

std::string FXXMLAttribute::name() const {
    return attr_ ? reinterpret_cast<const char*>(attr_->name) : "";
}

std::string FXXMLAttribute::value() const {
    if (!attr_) return {};
    xmlChar* v = xmlNodeListGetString(nullptr, attr_->children, 1);
    std::string text = v ? reinterpret_cast<const char*>(v) : "";
    xmlFree(v);
    return text;
}

FXXmlElement::~FXXmlElement() {
    if (node_) xmlFreeNode(node_);
}

void FXXmlElement::setElement_(_xmlNode* element) {
    if (node_ && node_ != element) xmlFreeNode(node_);
    node_ = element;
}

std::shared_ptr<FXXmlElement> FXXmlElement::element(const std::string& name) {
    return std::make_shared<FXXmlElement>(xmlNewNode(nullptr, x(name)));
}

std::shared_ptr<FXXmlElement> FXXmlElement::elementValue(const std::string& name, const std::string& value) {
    auto e = element(name);
    xmlAddChild(e->node_, xmlNewText(x(value)));
    return e;
}

FXXmlElement& FXXmlElement::addChild(const std::shared_ptr<FXXmlElement>& child) {
    if (child && child->node_) xmlAddChild(node_, xmlCopyNode(child->node_, 1));
    return *this;
}

FXXmlElement& FXXmlElement::addChildrenArr(const std::vector<std::shared_ptr<FXXmlElement>>& children) {
    for (const auto& child : children) {
        if (!child) break;
        addChild(child);
    }
    return *this;
}

FXXmlElement& FXXmlElement::addAttributeValue(const std::string& name, const std::string& value) {
    if (!xmlHasProp(node_, x(name))) xmlNewProp(node_, x(name), x(value));
    return *this;
}

FXXmlElement& FXXmlElement::addAttributesArr(const std::vector<std::shared_ptr<FXXMLAttribute>>& attributes) {
    for (const auto& attribute : attributes) {
        if (!attribute) break;
        addAttributeValue(attribute->name(), attribute->value());
    }
    return *this;
}

std::string FXXmlElement::xmlString() const { return node_ ? FXXmlNodeText(node_) : std::string(); }

std::shared_ptr<FXXmlElement> FXXmlComposer::element(const std::string& name) { return FXXmlElement::element(name); }

std::shared_ptr<FXXmlElement> FXXmlComposer::elementValue(const std::string& name, const std::string& value) {
    return FXXmlElement::elementValue(name, value);
}

std::shared_ptr<FXXmlElement> FXXmlComposer::elementCDATAValue(const std::string& name, const std::string& value) {
    auto e = element(name);
    xmlAddChild(e->element_(), xmlNewCDataBlock(nullptr, x(value), static_cast<int>(value.size())));
    return e;
}

std::shared_ptr<FXXmlElement> FXXmlComposer::elementAttributes(
    const std::string& name, const std::vector<std::shared_ptr<FXXMLAttribute>>& list) {
    auto e = element(name);
    e->addAttributesArr(list);
    return e;
}

std::shared_ptr<FXXmlElement> FXXmlComposer::elementChildren(const std::string& name,
                                                             const std::vector<std::shared_ptr<FXXmlElement>>& list) {
    auto e = element(name);
    e->addChildrenArr(list);
    return e;
}

std::shared_ptr<FXXMLAttribute> FXXmlComposer::attributeValue(const std::string& name, const std::string& value) {
    return FXXMLAttribute::attributeValue(name, value);
}

std::string FXXmlComposer::escapedElement(const std::string& text) {
    std::string written = elementValue("x", text)->xmlString();  // "<x>...</x>", or "<x/>" when empty
    if (written.size() < 7) return {};
    return written.substr(3, written.size() - 7);
}

std::string FXXmlComposer::escapedAttribute(const std::string& text) {
    auto holder = element("x");
    holder->addAttributeValue("x", text);
    // the attribute alone writes as x="..."; keep the quoted value
    std::string written = trimmed(FXXmlNodeText(reinterpret_cast<_xmlNode*>(holder->element_()->properties)));
    return written.size() >= 2 ? written.substr(2) : std::string();
}

std::string FXXmlComposer::CDATAWrappedElement(const std::string& text) { return "<![CDATA[" + text + "]]>"; }
