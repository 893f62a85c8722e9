#pragma once
// Reading one XML text and walking its elements by name. Nodes keep their
// document alive, so a node stays valid after its parser is gone.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/ValueForward.h"

struct _xmlNode;
struct _xmlDoc;

class FXXmlDocument;

class FXXmlNode {
public:
    // Nothing when the argument is not an element.
    static std::shared_ptr<FXXmlNode> nodeWithElement(_xmlNode* element, std::shared_ptr<FXXmlDocument> document = {});

    std::shared_ptr<FXXmlNode> xmlNode(const std::string& name) const;
    std::shared_ptr<FXXmlNode> xmlNodeWithIndex(const std::string& name, int index) const;
    // Nothing (never an empty list) when no child has the name.
    std::optional<std::vector<std::shared_ptr<FXXmlNode>>> xmlNodes(const std::string& name) const;
    std::optional<std::string> attributeValue(const std::string& name) const;
    std::string stringValue() const;
    // The text content of any node, as xmlNodeGetContent gives it; an element
    // holding one text is read in place, without the copy through a buffer.
    static std::string textOf(const _xmlNode* node);
    std::string XMLString() const;
    std::string name() const;
    std::vector<std::string> childElementNames() const;
    std::vector<std::shared_ptr<FXXmlNode>> childXmlNodes() const;
    platform::Value dictionaryValue() const;
    std::string description() const;

    _xmlNode* xmlElement() const { return xmlElement_; }
    void setXmlElement(_xmlNode* element) { xmlElement_ = element; }
    // The document the node keeps alive; nodes made from its elements share it.
    const std::shared_ptr<FXXmlDocument>& document() const { return document_; }

    FXXmlNode(_xmlNode* element, std::shared_ptr<FXXmlDocument> document)
        : xmlElement_(element), document_(std::move(document)) {}

private:
    std::vector<_xmlNode*> childrenNamed(const std::string& name) const;

    _xmlNode* xmlElement_ = nullptr;
    std::shared_ptr<FXXmlDocument> document_;
};

class FXXmlParser {
public:
    explicit FXXmlParser(const std::string& xml);  // initWithXml:
    static std::shared_ptr<FXXmlParser> initWithXml(const std::string& xml) {
        return std::make_shared<FXXmlParser>(xml);
    }
    // The root element whatever its name; nothing when the text did not parse.
    std::shared_ptr<FXXmlNode> rootNode() const;
    // The root element when it has this name.
    std::shared_ptr<FXXmlNode> xmlNode(const std::string& name) const;
    bool hasDocument() const;

private:
    std::shared_ptr<FXXmlDocument> xmlDoc_;
};
