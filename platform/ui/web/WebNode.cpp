/*
 * Keeps a page's tree of nodes consistent as it is changed and writes it back out as HTML. A
 * parent owns its children through shared pointers, while a child points back weakly, so the tree
 * has no ownership cycle. Every change to the child list here updates the back pointer with it,
 * and the upward walk in contains() relies on that. Both kinds of output go through write(), whose
 * flag chooses between the plain HTML and the numbered form for the layout.
 */
#include "platform/ui/web/WebNode.h"

#include <algorithm>

namespace platform {

namespace {

// Text and attribute values need different escapes. With attribute set, a quote becomes &quot;
// because write() puts values in double quotes, while angle brackets stay as they are. In text it
// is the other way round: a<"b" gives a&lt;"b" as text and a<&quot;b&quot; as an attribute. The
// ampersand is escaped in both, or a literal &lt; in the data would read back as a bracket.
void escape(std::string& out, const std::string& text, bool attribute) {
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += attribute ? "<" : "&lt;"; break;
            case '>': out += attribute ? ">" : "&gt;"; break;
            case '"': out += attribute ? "&quot;" : "\""; break;
            default: out += c;
        }
    }
}

// An HTML parser does not decode character references inside script or style, so escaping there
// would change the code: a&&b would come back as a&amp;&amp;b. The names are compared as they
// stand, in lower case.
bool isRawTextTag(const std::string& tag) {
    return tag == "script" || tag == "style" || tag == "xmp" || tag == "noscript";
}

}  // namespace

// These elements have no end tag and no content in HTML, so write() stops after their start tag.
bool WebNode::isVoidTag(const std::string& tag) {
    static const char* const tags[] = {"area", "base", "br", "col", "embed", "hr", "img", "input",
                                       "link", "meta", "param", "source", "track", "wbr"};
    return std::any_of(std::begin(tags), std::end(tags), [&](const char* t) { return tag == t; });
}

// The match is exact, case included. The pointer leads into attributes_, so it must not be kept
// across a call that adds or removes an attribute. Null means absent, which differs from present
// with an empty value.
const std::string* WebNode::attribute(const std::string& name) const {
    for (const auto& [k, v] : attributes_)
        if (k == name) return &v;
    return nullptr;
}

// The fallback serves only a missing attribute; one that is present but empty returns the empty
// string.
std::string WebNode::attributeOr(const std::string& name, const std::string& fallback) const {
    const std::string* v = attribute(name);
    return v ? *v : fallback;
}

// An existing name gets its new value in place, so the written order holds and a name set through
// here appears once.
void WebNode::setAttribute(const std::string& name, const std::string& value) {
    for (auto& [k, v] : attributes_)
        if (k == name) {
            v = value;
            return;
        }
    attributes_.emplace_back(name, value);
}

void WebNode::removeAttribute(const std::string& name) {
    attributes_.erase(std::remove_if(attributes_.begin(), attributes_.end(), [&](const auto& a) { return a.first == name; }),
                      attributes_.end());
}

// Compares whole words of the class attribute, so "btn" is not found in "btn-big". For "a  btn"
// the second word starts at 3 and ends at 6, and those three characters are compared.
bool WebNode::hasClass(const std::string& name) const {
    const std::string* classes = attribute("class");
    // Words between spaces are never empty, so an empty name can match none.
    if (!classes || name.empty()) return false;
    std::size_t at = 0;
    while (at < classes->size()) {
        const std::size_t start = classes->find_first_not_of(" \t\n\r\f", at);
        if (start == std::string::npos) break;
        // The last word has no space after it and the search gives npos; min() turns that into the
        // string's length.
        const std::size_t end = std::min(classes->find_first_of(" \t\n\r\f", start), classes->size());
        if (classes->compare(start, end - start, name) == 0) return true;
        at = end;
    }
    return false;
}

// Climbs from the node to the root instead of searching down, so the cost is the node's depth. A
// node contains itself, and null is contained in nothing.
bool WebNode::contains(const WebNode* node) const {
    for (; node; node = node->parent_.lock().get())
        if (node == this) return true;
    return false;
}

// Refuses a null child, a document, and a move that would make a cycle; as contains() counts the
// node itself, this also stops a node from becoming its own child. A reference that is not among
// the children puts the child at the end, as null does.
bool WebNode::insertBefore(const Ptr& child, const WebNode* reference) {
    if (!child || child->contains(this) || child->kind_ == Kind::Document) return false;
    if (reference == child.get()) return true;
    // The caller's reference may be the very entry in the old parent's list that removeChild()
    // erases, so this copy keeps the node alive through the move.
    Ptr keep = child;
    if (auto old = child->parent()) old->removeChild(child.get());
    // The place is looked up only after the removal, because old may be this node and the erase
    // shifts the entries. Moving c before a in [a, b, c] leaves [a, b], then finds a at 0 and
    // gives [c, a, b].
    auto at = std::find_if(children_.begin(), children_.end(), [&](const Ptr& c) { return c.get() == reference; });
    children_.insert(reference ? at : children_.end(), keep);
    keep->parent_ = weak_from_this();
    return true;
}

// False when the node is not a direct child; deeper descendants are not searched. The back pointer
// is cleared before the erase, since the erase may drop the last owner and destroy the node.
bool WebNode::removeChild(const WebNode* child) {
    auto at = std::find_if(children_.begin(), children_.end(), [&](const Ptr& c) { return c.get() == child; });
    if (at == children_.end()) return false;
    (*at)->parent_.reset();
    children_.erase(at);
    return true;
}

// Children that something else still holds live on as detached roots, so they must not go on
// naming this node as their parent.
void WebNode::removeAllChildren() {
    for (auto& c : children_) c->parent_.reset();
    children_.clear();
}

std::vector<WebNode::Ptr> WebNode::elementChildren() const {
    std::vector<Ptr> out;
    for (const auto& c : children_)
        if (c->isElement()) out.push_back(c);
    return out;
}

// A text gives its own characters and a comment gives none, so comments inside an element add
// nothing to its text. The rest join their children's results in document order.
std::string WebNode::textContent() const {
    if (kind_ == Kind::Text || kind_ == Kind::Comment) return kind_ == Kind::Text ? data_ : std::string();
    std::string out;
    for (const auto& c : children_) out += c->textContent();
    return out;
}

std::string WebNode::outerHTML() const {
    std::string out;
    write(out, false);
    return out;
}

std::string WebNode::innerHTML() const {
    std::string out;
    for (const auto& c : children_) c->write(out, false);
    return out;
}

void WebNode::writeForLayout(std::string& out) const { write(out, true); }

// Recurses through the tree, appending to one shared string. With numbered set, comments are left
// out and each element gets its id: an a element with id 7 and href x starts as <a href="x"
// data-pelix-node="7">.
void WebNode::write(std::string& out, bool numbered) const {
    switch (kind_) {
        case Kind::Document:
            for (const auto& c : children_) c->write(out, numbered);
            return;
        case Kind::Text: {
            // Whether text is escaped depends on the element around it, so the parent is asked; a
            // detached text has none and is escaped.
            auto p = parent_.lock();
            if (p && isRawTextTag(p->tag_)) out += data_;
            else escape(out, data_, false);
            return;
        }
        case Kind::Comment:
            if (!numbered) out += "<!--" + data_ + "-->";
            return;
        case Kind::Element:
            break;
    }
    out += '<';
    out += tag_;
    for (const auto& [k, v] : attributes_) {
        // Skipping the page's own attributes with this prefix keeps the number added below the
        // only data-pelix-node on the element. Plain HTML still shows them.
        if (numbered && k.rfind("data-pelix-", 0) == 0) continue;  // the layout's own names are not the page's to set
        out += ' ';
        out += k;
        out += "=\"";
        escape(out, v, true);
        out += '"';
    }
    if (numbered) out += " data-pelix-node=\"" + std::to_string(id_) + "\"";
    out += '>';
    // Returns before the children and the end tag, so children a script put inside a void element
    // are not written.
    if (isVoidTag(tag_)) return;
    // A field's content is its native control's to show.
    if (!(numbered && (tag_ == "textarea" || tag_ == "select")))
        for (const auto& c : children_) c->write(out, numbered);
    out += "</" + tag_ + ">";
}

}  // namespace platform
