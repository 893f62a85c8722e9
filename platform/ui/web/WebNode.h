#pragma once
// A node of a page's document: the tree that page scripts change and that the
// layout draws. Elements keep their attributes in the order written; every
// node has a number of its own within its document (WebDom), by which scripts
// and the layout name it. Read from HTML with an HTML5 parser.
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

class WebNode : public std::enable_shared_from_this<WebNode> {
public:
    enum class Kind { Document, Element, Text, Comment };
    using Ptr = std::shared_ptr<WebNode>;

    WebNode(Kind kind, long id) : kind_(kind), id_(id) {}

    Kind kind() const { return kind_; }
    long id() const { return id_; }
    bool isElement() const { return kind_ == Kind::Element; }
    // Lower case for elements; "#text", "#comment", "#document" for the others.
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }

    // Text and comments: their characters.
    const std::string& data() const { return data_; }
    void setData(std::string data) { data_ = std::move(data); }

    const std::vector<std::pair<std::string, std::string>>& attributes() const { return attributes_; }
    const std::string* attribute(const std::string& name) const;
    std::string attributeOr(const std::string& name, const std::string& fallback = "") const;
    bool hasAttribute(const std::string& name) const { return attribute(name) != nullptr; }
    void setAttribute(const std::string& name, const std::string& value);
    void removeAttribute(const std::string& name);
    bool hasClass(const std::string& name) const;

    Ptr parent() const { return parent_.lock(); }
    const std::vector<Ptr>& children() const { return children_; }
    // Moves `child` here (out of where it was); before `reference` when that is one of the children.
    // False when the child is this node or holds it.
    bool insertBefore(const Ptr& child, const WebNode* reference);
    bool appendChild(const Ptr& child) { return insertBefore(child, nullptr); }
    bool removeChild(const WebNode* child);
    void removeAllChildren();
    bool contains(const WebNode* node) const;
    // The element children only.
    std::vector<Ptr> elementChildren() const;

    // The characters of every text inside, in order.
    std::string textContent() const;
    // The node written as HTML, and its children only.
    std::string outerHTML() const;
    std::string innerHTML() const;
    // What the layout reads: the same HTML with every element named by its number.
    void writeForLayout(std::string& out) const;

    // The state of a form field, which its attributes only start: what is typed, what is ticked.
    const std::string* fieldValue() const { return hasValue_ ? &value_ : nullptr; }
    void setFieldValue(std::string value) { value_ = std::move(value), hasValue_ = true; }
    std::optional<bool> fieldChecked() const { return checked_; }
    void setFieldChecked(bool checked) { checked_ = checked; }

    static bool isVoidTag(const std::string& tag);

private:
    void write(std::string& out, bool numbered) const;

    Kind kind_;
    long id_;
    std::string tag_;
    std::string data_;
    std::vector<std::pair<std::string, std::string>> attributes_;
    std::weak_ptr<WebNode> parent_;
    std::vector<Ptr> children_;
    std::string value_;
    bool hasValue_ = false;
    std::optional<bool> checked_;
};

}  // namespace platform
