#pragma once
// Building XML element trees in memory and writing them out as text.
#include <memory>
#include <string>
#include <vector>

#include "FXCore/X/Foundation/FXFormat.h"

struct _xmlNode;
struct _xmlAttr;

// An element (or attribute) written by the library's serialisation, level 0,
// no indentation, trimmed.
std::string FXXmlNodeText(_xmlNode* node);

class FXXMLAttribute {
public:
    FXXMLAttribute(const std::string& name, const std::string& value);
    ~FXXMLAttribute();
    FXXMLAttribute(const FXXMLAttribute&) = delete;
    FXXMLAttribute& operator=(const FXXMLAttribute&) = delete;
    static std::shared_ptr<FXXMLAttribute> attributeValue(const std::string& name, const std::string& value);

    _xmlAttr* attribute_() const { return attr_; }
    void setAttribute_(_xmlAttr* attribute);
    std::string name() const;
    std::string value() const;

private:
    _xmlAttr* attr_ = nullptr;
};

class FXXmlElement : public std::enable_shared_from_this<FXXmlElement> {
public:
    explicit FXXmlElement(_xmlNode* element) : node_(element) {}
    ~FXXmlElement();
    FXXmlElement(const FXXmlElement&) = delete;
    FXXmlElement& operator=(const FXXmlElement&) = delete;

    static std::shared_ptr<FXXmlElement> element(const std::string& name);
    static std::shared_ptr<FXXmlElement> elementValue(const std::string& name, const std::string& value);

    // Each addition copies what it is given; later changes to it do not reach here.
    FXXmlElement& addChild(const std::shared_ptr<FXXmlElement>& child);
    FXXmlElement& addChildrenArr(const std::vector<std::shared_ptr<FXXmlElement>>& children);
    // An attribute of a name the element already has is ignored.
    FXXmlElement& addAttributeValue(const std::string& name, const std::string& value);
    template <class... A>
    FXXmlElement& addAttributeFormat(const std::string& name, std::string_view format, const A&... args) {
        return addAttributeValue(name, FXFormat(format, args...));
    }
    FXXmlElement& addAttributesArr(const std::vector<std::shared_ptr<FXXMLAttribute>>& attributes);

    std::string xmlString() const;

    _xmlNode* element_() const { return node_; }
    void setElement_(_xmlNode* element);

private:
    _xmlNode* node_ = nullptr;
};

class FXXmlComposer {
public:
    static std::shared_ptr<FXXmlElement> element(const std::string& name);
    static std::shared_ptr<FXXmlElement> elementValue(const std::string& name, const std::string& value);
    static std::shared_ptr<FXXmlElement> elementCDATAValue(const std::string& name, const std::string& value);
    template <class... A>
    static std::shared_ptr<FXXmlElement> elementFormat(const std::string& name, std::string_view format,
                                                       const A&... args) {
        return elementValue(name, FXFormat(format, args...));
    }
    // Lists end at the first null entry.
    static std::shared_ptr<FXXmlElement> elementAttributes(const std::string& name,
                                                           const std::vector<std::shared_ptr<FXXMLAttribute>>& list);
    static std::shared_ptr<FXXmlElement> elementChildren(const std::string& name,
                                                         const std::vector<std::shared_ptr<FXXmlElement>>& list);
    static std::shared_ptr<FXXMLAttribute> attributeValue(const std::string& name, const std::string& value);
    template <class... A>
    static std::shared_ptr<FXXMLAttribute> attributeFormat(const std::string& name, std::string_view format,
                                                          const A&... args) {
        return attributeValue(name, FXFormat(format, args...));
    }
    static std::string escapedElement(const std::string& text);
    static std::string escapedAttribute(const std::string& text);
    static std::string CDATAWrappedElement(const std::string& text);
    template <class... A>
    static std::string composeXmlStatically(std::string_view format, const A&... args) {
        return FXFormat(format, args...);
    }
};
