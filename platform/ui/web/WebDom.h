#pragma once
// A page's document: its tree of WebNodes, each known by its number, read from
// HTML (a whole page, or a fragment set as an element's innerHTML), searched
// by CSS selectors, and counted in changes so that the layout knows when to
// read it again. Main thread only.
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/ui/web/WebNode.h"

namespace platform {

class WebDom {
public:
    WebDom();
    // With `cutShort`, also whether the page ends before it is whole, as
    // endsCutShort tells, from the same parse.
    static std::shared_ptr<WebDom> parse(const std::string& html, bool* cutShort = nullptr);
    // Whether a page's HTML stops before it is whole, as a reply cut short
    // does: inside a tag, or with an element still open that the HTML
    // standard lets no page run to its end in (only html, head, body, p, li,
    // dd, dt, the options, the ruby texts and the table's parts may be).
    static bool endsCutShort(const std::string& html);

    const WebNode::Ptr& document() const { return document_; }
    WebNode::Ptr documentElement() const;
    WebNode::Ptr head() const;
    WebNode::Ptr body() const;
    std::string title() const;

    // The node of that number, while the page lasts.
    WebNode::Ptr node(long id) const;
    WebNode::Ptr createElement(const std::string& tag);
    WebNode::Ptr createText(const std::string& text);

    // The element's children become what the HTML says.
    void setInnerHTML(const WebNode::Ptr& element, const std::string& html);
    void setTextContent(const WebNode::Ptr& node, const std::string& text);

    WebNode::Ptr getElementById(const std::string& id) const;
    // Elements under `scope` (the whole document when null) that match, in
    // document order. Nothing for a selector this reader does not know.
    std::vector<WebNode::Ptr> querySelectorAll(const std::string& selector, const WebNode* scope = nullptr) const;
    static bool matches(const WebNode& element, const std::string& selector);
    // Whether this reader knows the selector.
    static bool isSelector(const std::string& selector);
    // Every element in document order.
    std::vector<WebNode::Ptr> elements() const;

    // A form's fields as it sends them: name and value of every enabled
    // field with a name, ticked boxes only, the one button that sent it.
    std::vector<std::pair<std::string, std::string>> formData(const WebNode& form, const WebNode* submitter) const;
    // The form a field or button belongs to.
    WebNode::Ptr formOf(const WebNode& node) const;
    // A field's current value: what was typed, else its attribute or content.
    static std::string valueOf(const WebNode& field);
    // What a field shows of its value: a list its chosen option's text, any other its value.
    static std::string shownValueOf(const WebNode& field);
    static bool checkedOf(const WebNode& field);

    // Counts every change; the layout follows each one in its kept tree (see
    // changesSince) and reads the whole tree again only after changed().
    std::uint64_t revision() const { return revision_; }
    // A change the layout cannot follow in place: it reads the tree again.
    void changed() {
        structuralRevision_ = ++revision_;
        changes_.clear();
    }
    struct Change {
        enum class Kind {
            Words,     // the words of an element whose children are all texts
            Element,   // an element's attributes or field state: it and all inside it are styled anew
            Children,  // which children an element has
        };
        Kind kind;
        long node;
        bool operator==(const Change&) const = default;
    };
    void textChanged(const WebNode& element) { note({Change::Kind::Words, element.id()}); }
    void elementChanged(const WebNode& element) { note({Change::Kind::Element, element.id()}); }
    void childrenChanged(const WebNode& parent) { note({Change::Kind::Children, parent.id()}); }
    // The last change the layout cannot follow in place (see changed).
    std::uint64_t structuralRevision() const { return structuralRevision_; }
    // The changes after `revision`, in order, each once; nothing when the
    // tree must be read again since.
    std::vector<Change> changesSince(std::uint64_t revision) const;
    // Whether the element holds only texts (the words textChanged speaks of).
    static bool holdsOnlyText(const WebNode& element);

private:
    WebNode::Ptr make(WebNode::Kind kind);
    void adopt(const WebNode::Ptr& node);
    void fill(const WebNode::Ptr& parent, const void* gumboNode);

    WebNode::Ptr document_;
    std::unordered_map<long, WebNode::Ptr> nodes_;
    long nextId_ = 1;
    std::uint64_t revision_ = 1;
    std::uint64_t structuralRevision_ = 1;
    void note(Change change);
    std::vector<std::pair<std::uint64_t, Change>> changes_;  // since the last structural change
};

}  // namespace platform
