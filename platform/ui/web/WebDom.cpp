/*
 * Builds a page's node tree from Gumbo's parse and answers questions about it: selector matches,
 * form values and what changed since a given revision. parse() and setInnerHTML() copy Gumbo's
 * output through fill() and then destroy it, so the tree stands on its own. Selectors are read by
 * SelectorReader into groups of compounds, which matchesFrom() tests from the last compound back.
 * Content edits here raise revision_, and note() logs them for changesSince(). Tag names are
 * lower-cased both when nodes are made and when selectors are read, so the two compare directly.
 */
#include "platform/ui/web/WebDom.h"

#include <algorithm>
#include <cctype>
#include <functional>

#include <gumbo.h>

#include "platform/ui/web/detail/AsciiLowercase.h"

namespace platform {

namespace {

using detail::asciiLowercase;

// ---- selectors: compound selectors joined by descendant, child and sibling combinators ----

struct Simple {
    enum class Kind { Tag, Id, Class, Attribute, FirstChild, LastChild, Checked, Disabled } kind;
    std::string name, value;
    char op = 0;  // attribute: 0 present, '=' '~' '^' '$' '*'
};

struct Compound {
    std::vector<Simple> parts;
    char combinator = 0;  // how it joins the compound before it: ' ' '>' '+' '~'
};

using Complex = std::vector<Compound>;

// Bytes from 0x80 up count as name characters, so a UTF-8 name is read whole without being
// decoded.
bool isNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || static_cast<unsigned char>(c) >= 0x80;
}

// Reads a selector left to right with at_ as the cursor. Each reading step gives nullopt on text
// it does not know, and that rejects the whole selector, including groups already read: "a,
// b:hover" yields nothing, not just "a". The reader keeps a reference to the text, which must
// outlive it.
class SelectorReader {
public:
    explicit SelectorReader(const std::string& text) : s_(text) {}

    std::optional<std::vector<Complex>> read() {
        std::vector<Complex> groups;
        while (true) {
            auto complex = readComplex();
            if (!complex) return std::nullopt;
            groups.push_back(std::move(*complex));
            skipSpace();
            if (at_ == s_.size()) return groups;
            if (s_[at_] != ',') return std::nullopt;
            // After a comma another group must follow, so "a," fails in the next readComplex().
            ++at_;
        }
    }

private:
    void skipSpace() {
        while (at_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[at_]))) ++at_;
    }
    std::string name() {
        const std::size_t start = at_;
        while (at_ < s_.size() && isNameChar(s_[at_])) ++at_;
        return s_.substr(start, at_ - start);
    }
    // Gives at least one compound on success, which matchesAny() relies on when it takes size() -
    // 1. "ul > li.x" becomes ul with combinator 0 and li.x with '>': each compound carries the
    // combinator to its left.
    std::optional<Complex> readComplex() {
        Complex out;
        skipSpace();
        char combinator = 0;
        while (true) {
            auto compound = readCompound();
            if (!compound) return std::nullopt;
            compound->combinator = combinator;
            out.push_back(std::move(*compound));
            const std::size_t before = at_;
            skipSpace();
            if (at_ == s_.size() || s_[at_] == ',') return out;
            if (s_[at_] == '>' || s_[at_] == '+' || s_[at_] == '~') {
                combinator = s_[at_++];
                skipSpace();
            } else if (at_ > before) {
                combinator = ' ';
            } else {
                return std::nullopt;
            }
        }
    }
    std::optional<Compound> readCompound() {
        Compound c;
        const std::size_t start = at_;
        // '*' adds no part but moves the cursor. The check at the end can thus tell it from an
        // empty compound, and matchesCompound() accepts any element for it, as all_of over no
        // parts is true.
        if (at_ < s_.size() && s_[at_] == '*') ++at_;
        else if (at_ < s_.size() && isNameChar(s_[at_])) c.parts.push_back({Simple::Kind::Tag, asciiLowercase(name()), "", 0});
        while (at_ < s_.size()) {
            const char k = s_[at_];
            if (k == '#' || k == '.') {
                ++at_;
                std::string n = name();
                if (n.empty()) return std::nullopt;
                c.parts.push_back({k == '#' ? Simple::Kind::Id : Simple::Kind::Class, std::move(n), "", 0});
            } else if (k == '[') {
                ++at_;
                skipSpace();
                Simple a{Simple::Kind::Attribute, asciiLowercase(name()), "", 0};
                if (a.name.empty()) return std::nullopt;
                skipSpace();
                if (at_ < s_.size() && s_[at_] != ']') {
                    const char op = s_[at_];
                    if (op == '=') {
                        a.op = '=';
                        ++at_;
                    } else if (std::string("~^$*|").find(op) != std::string::npos && at_ + 1 < s_.size() && s_[at_ + 1] == '=') {
                        a.op = op;
                        at_ += 2;
                    } else {
                        return std::nullopt;
                    }
                    skipSpace();
                    if (at_ < s_.size() && (s_[at_] == '"' || s_[at_] == '\'')) {
                        const char q = s_[at_++];
                        // A quoted value runs to the next quote of the same kind; a backslash does
                        // not escape one.
                        const std::size_t end = s_.find(q, at_);
                        if (end == std::string::npos) return std::nullopt;
                        a.value = s_.substr(at_, end - at_);
                        at_ = end + 1;
                    } else {
                        // An unquoted value takes name characters only. [width=1.5] reads "1",
                        // then finds '.' where ']' must stand and is rejected; the value has to be
                        // quoted.
                        a.value = name();
                    }
                    skipSpace();
                }
                if (at_ >= s_.size() || s_[at_] != ']') return std::nullopt;
                ++at_;
                c.parts.push_back(std::move(a));
            } else if (k == ':') {
                ++at_;
                // Pseudo-classes with arguments, such as :nth-child(2), and pseudo-elements are
                // not known here and reject the selector. For "::before" the name reads as empty,
                // because the second colon is no name character.
                const std::string pseudo = asciiLowercase(name());
                if (pseudo == "first-child") c.parts.push_back({Simple::Kind::FirstChild, "", "", 0});
                else if (pseudo == "last-child") c.parts.push_back({Simple::Kind::LastChild, "", "", 0});
                else if (pseudo == "checked") c.parts.push_back({Simple::Kind::Checked, "", "", 0});
                else if (pseudo == "disabled") c.parts.push_back({Simple::Kind::Disabled, "", "", 0});
                else return std::nullopt;
            } else {
                break;
            }
        }
        if (at_ == start) return std::nullopt;
        return c;
    }

    const std::string& s_;
    std::size_t at_ = 0;
};

// An element without a parent gets an empty list, not a list of itself, so :first-child and
// :last-child are false for it.
std::vector<WebNode::Ptr> siblingsOf(const WebNode& e) {
    auto p = e.parent();
    return p ? p->elementChildren() : std::vector<WebNode::Ptr>{};
}

bool matchesSimple(const WebNode& e, const Simple& s) {
    switch (s.kind) {
        case Simple::Kind::Tag: return e.tag() == s.name;
        case Simple::Kind::Id: return e.attributeOr("id") == s.name;
        case Simple::Kind::Class: return e.hasClass(s.name);
        case Simple::Kind::Attribute: {
            const std::string* v = e.attribute(s.name);
            if (!v) return false;
            switch (s.op) {
                case 0: return true;
                case '=': return *v == s.value;
                // Every string starts with, ends with and contains the empty string, so without
                // the check for an empty value [href^=""] would match each element that has the
                // attribute. The same holds for '$' and '*'.
                case '^': return !s.value.empty() && v->rfind(s.value, 0) == 0;
                case '$': return !s.value.empty() && v->size() >= s.value.size() && v->compare(v->size() - s.value.size(), s.value.size(), s.value) == 0;
                case '*': return !s.value.empty() && v->find(s.value) != std::string::npos;
                case '~': {
                    // Borrows hasClass() for the split into words by giving the value to a
                    // throwaway element as its class. The probe is not made through make(), so it
                    // takes no id and never enters nodes_.
                    WebNode probe(WebNode::Kind::Element, 0);
                    probe.setAttribute("class", *v);
                    return probe.hasClass(s.value);
                }
                // [lang|=en] matches "en" and "en-US" but not "english", since the hyphen must
                // follow directly.
                case '|': return *v == s.value || v->rfind(s.value + "-", 0) == 0;
            }
            return false;
        }
        case Simple::Kind::FirstChild: {
            auto sib = siblingsOf(e);
            return !sib.empty() && sib.front().get() == &e;
        }
        case Simple::Kind::LastChild: {
            auto sib = siblingsOf(e);
            return !sib.empty() && sib.back().get() == &e;
        }
        case Simple::Kind::Checked: return WebDom::checkedOf(e);
        case Simple::Kind::Disabled: return e.hasAttribute("disabled");
    }
    return false;
}

bool matchesCompound(const WebNode& e, const Compound& c) {
    return e.isElement() && std::all_of(c.parts.begin(), c.parts.end(), [&](const Simple& s) { return matchesSimple(e, s); });
}

// From the right: the last compound is the element itself.
bool matchesFrom(const WebNode& e, const Complex& sel, std::size_t index) {
    if (!matchesCompound(e, sel[index])) return false;
    if (index == 0) return true;
    const char combinator = sel[index].combinator;
    if (combinator == '>' || combinator == ' ') {
        // Going on to farther ancestors is needed even after a nearer one fits its own compound.
        // For ".a > .b .c" with c in b in b in a, the inner b fails because its parent is not .a;
        // the outer b then succeeds. The climb stops at the document node, which is no element.
        for (auto p = e.parent(); p && p->isElement(); p = p->parent()) {
            if (matchesFrom(*p, sel, index - 1)) return true;
            if (combinator == '>') return false;
        }
        return false;
    }
    auto sib = siblingsOf(e);
    auto self = std::find_if(sib.begin(), sib.end(), [&](const WebNode::Ptr& n) { return n.get() == &e; });
    // Walks back from the element itself: '+' tests only the nearest earlier sibling, '~' tests
    // each in turn. Text and comments between elements do not count.
    for (auto it = self; it != sib.begin();) {
        --it;
        if (matchesFrom(**it, sel, index - 1)) return true;
        if (combinator == '+') return false;
    }
    return false;
}

bool matchesAny(const WebNode& e, const std::vector<Complex>& groups) {
    return std::any_of(groups.begin(), groups.end(), [&](const Complex& c) { return matchesFrom(e, c, c.size() - 1); });
}

// Adds each element before its descendants, which is document order. The order of
// querySelectorAll(), title() and formData() rests on this. The starting node itself is left out.
void collectElements(const WebNode& n, std::vector<WebNode::Ptr>& out) {
    for (const auto& c : n.children()) {
        if (!c->isElement()) continue;
        out.push_back(c);
        collectElements(*c, out);
    }
}

}  // namespace

WebDom::WebDom() {
    document_ = make(WebNode::Kind::Document);
    document_->setTag("#document");
}

// Gives a node its id and enters it in nodes_, where node() finds it. The map holds a shared
// pointer, so taking a node out of the tree does not by itself end its life.
WebNode::Ptr WebDom::make(WebNode::Kind kind) {
    auto n = std::make_shared<WebNode>(kind, nextId_++);
    nodes_[n->id()] = n;
    return n;
}

WebNode::Ptr WebDom::node(long id) const {
    auto it = nodes_.find(id);
    return it == nodes_.end() ? nullptr : it->second;
}

WebNode::Ptr WebDom::createElement(const std::string& tag) {
    auto n = make(WebNode::Kind::Element);
    n->setTag(asciiLowercase(tag));
    return n;
}

WebNode::Ptr WebDom::createText(const std::string& text) {
    auto n = make(WebNode::Kind::Text);
    n->setTag("#text");
    n->setData(text);
    return n;
}

// Copies the children of `raw`, not `raw` itself, under `parent`, and goes down recursively. `raw`
// must be a Gumbo document, element or template node, because any other type would read the wrong
// member of the union. Nothing is logged as a change here; setInnerHTML() reports once after the
// whole copy.
void WebDom::fill(const WebNode::Ptr& parent, const void* raw) {
    const auto* g = static_cast<const GumboNode*>(raw);
    const GumboVector& children = g->type == GUMBO_NODE_DOCUMENT ? g->v.document.children : g->v.element.children;
    for (unsigned i = 0; i < children.length; ++i) {
        const auto* c = static_cast<const GumboNode*>(children.data[i]);
        switch (c->type) {
            case GUMBO_NODE_ELEMENT:
            case GUMBO_NODE_TEMPLATE: {
                std::string tag = gumbo_normalized_tagname(c->v.element.tag);
                // Gumbo gives an empty name for tags it does not know, so the name comes from the
                // source text: "<My-Widget a=1>" is trimmed to "My-Widget" and stored as
                // "my-widget". The piece points into the parsed string, which must still be alive.
                // The trim changes its argument, hence the local copy.
                if (tag.empty() && c->v.element.original_tag.data) {
                    GumboStringPiece original = c->v.element.original_tag;
                    gumbo_tag_from_original_text(&original);
                    tag = asciiLowercase(std::string(original.data, original.length));
                }
                if (tag.empty()) tag = "unknown";
                auto e = createElement(tag);
                for (unsigned a = 0; a < c->v.element.attributes.length; ++a) {
                    const auto* attr = static_cast<const GumboAttribute*>(c->v.element.attributes.data[a]);
                    e->setAttribute(asciiLowercase(attr->name), attr->value);
                }
                parent->appendChild(e);
                fill(e, c);
                break;
            }
            case GUMBO_NODE_TEXT:
            case GUMBO_NODE_WHITESPACE:
            case GUMBO_NODE_CDATA:
                parent->appendChild(createText(c->v.text.text));
                break;
            case GUMBO_NODE_COMMENT: {
                auto n = make(WebNode::Kind::Comment);
                n->setTag("#comment");
                n->setData(c->v.text.text);
                parent->appendChild(n);
                break;
            }
            default:
                break;
        }
    }
}

namespace {

// Whether the parse of `size` bytes ended before the page was whole (see
// WebDom::endsCutShort).
bool cutShortIn(const GumboOutput* out, std::size_t size) {
    bool cut = false;
    // A page that closes its html element ran to its end.
    if (out->root && out->root->v.element.original_end_tag.length == 0) {
        // The end of the input closes what is open where it comes; it comes
        // before the last bytes only when they were a tag left unfinished.
        const unsigned end = out->root->v.element.end_pos.offset;
        cut = end < size;
        // The elements still to be checked, kept on a stack of their own instead of the call
        // stack. Only elements and templates go in, because v.element is valid for no other node
        // type.
        std::vector<const GumboNode*> open{out->root};
        while (!cut && !open.empty()) {
            const GumboNode* node = open.back();
            open.pop_back();
            const GumboElement& element = node->v.element;
            // Picks out elements that were closed by the end of the input, not by a tag of their
            // own. A paragraph closed earlier by the next "<p>" has a smaller end offset and does
            // not count.
            if (element.original_end_tag.length == 0 && element.end_pos.offset == end &&
                (node->parse_flags & GUMBO_INSERTION_IMPLICIT_END_TAG)) {
                // HTML lets these elements end without a closing tag, so being open at the end
                // says nothing about them. "<p>Hi" counts as whole, while "<ul><li>one" counts as
                // cut: the li may stay open, the ul may not.
                switch (element.tag) {
                case GUMBO_TAG_HTML: case GUMBO_TAG_HEAD: case GUMBO_TAG_BODY: case GUMBO_TAG_P:
                case GUMBO_TAG_LI: case GUMBO_TAG_DD: case GUMBO_TAG_DT: case GUMBO_TAG_OPTGROUP:
                case GUMBO_TAG_OPTION: case GUMBO_TAG_RB: case GUMBO_TAG_RP: case GUMBO_TAG_RT:
                case GUMBO_TAG_RTC: case GUMBO_TAG_TBODY: case GUMBO_TAG_TD: case GUMBO_TAG_TFOOT:
                case GUMBO_TAG_TH: case GUMBO_TAG_THEAD: case GUMBO_TAG_TR: break;
                default: cut = true;
                }
            }
            for (unsigned i = 0; i < element.children.length; ++i) {
                const auto* child = static_cast<const GumboNode*>(element.children.data[i]);
                if (child->type == GUMBO_NODE_ELEMENT || child->type == GUMBO_NODE_TEMPLATE) open.push_back(child);
            }
        }
    }
    return cut;
}

}  // namespace

// Parses only for the verdict and builds no nodes; parse() gives the same verdict through
// `cutShort` without a second parse. A failed parse reads as not cut.
bool WebDom::endsCutShort(const std::string& html) {
    GumboOutput* out = gumbo_parse_with_options(&kGumboDefaultOptions, html.data(), html.size());
    if (!out) return false;
    const bool cut = cutShortIn(out, html.size());
    gumbo_destroy_output(&kGumboDefaultOptions, out);
    return cut;
}

std::shared_ptr<WebDom> WebDom::parse(const std::string& html, bool* cutShort) {
    auto dom = std::make_shared<WebDom>();
    GumboOutput* out = gumbo_parse_with_options(&kGumboDefaultOptions, html.data(), html.size());
    // Must come before the output is destroyed below. The flag is written on a failed parse too,
    // as false.
    if (cutShort) *cutShort = out && cutShortIn(out, html.size());
    if (out) {
        dom->fill(dom->document_, out->document);
        gumbo_destroy_output(&kGumboDefaultOptions, out);
    }
    if (!dom->documentElement()) {  // nothing parsed: an empty page of its own
        auto root = dom->createElement("html");
        root->appendChild(dom->createElement("head"));
        root->appendChild(dom->createElement("body"));
        dom->document_->appendChild(root);
    }
    return dom;
}

void WebDom::setInnerHTML(const WebNode::Ptr& element, const std::string& html) {
    if (!element || !element->isElement()) return;
    element->removeAllChildren();
    GumboOptions options = kGumboDefaultOptions;
    // The context decides which tags survive: "<td>" is kept when read inside a tr but dropped
    // inside a div. Elements unknown to Gumbo, and html itself, are read as if they were a div.
    const GumboTag context = gumbo_tag_enum(element->tag().c_str());
    options.fragment_context = context == GUMBO_TAG_UNKNOWN || context == GUMBO_TAG_HTML ? GUMBO_TAG_DIV : context;
    options.fragment_namespace = GUMBO_NAMESPACE_HTML;
    GumboOutput* out = gumbo_parse_with_options(&options, html.data(), html.size());
    if (out) {
        // A fragment is read into an <html> element of its own.
        fill(element, out->root);
        gumbo_destroy_output(&options, out);
    }
    // Words without markup (a clock, a counter) change in place.
    if (html.find_first_of("<&") == std::string::npos && holdsOnlyText(*element)) textChanged(*element);
    else childrenChanged(*element);
}

// Text and comment nodes change in place and keep their id. Any other node loses its children and
// gets one new text node, or none when `text` is empty.
void WebDom::setTextContent(const WebNode::Ptr& node, const std::string& text) {
    if (!node) return;
    if (node->kind() == WebNode::Kind::Text || node->kind() == WebNode::Kind::Comment) {
        node->setData(text);
        auto parent = node->parent();
        if (node->kind() == WebNode::Kind::Text && parent && parent->isElement() && holdsOnlyText(*parent)) textChanged(*parent);
        else if (node->kind() == WebNode::Kind::Text && parent && parent->isElement()) childrenChanged(*parent);
        else if (node->kind() == WebNode::Kind::Text) ++revision_;  // a text outside the tree shows nowhere
        else ++revision_;  // a comment shows nowhere
    } else {
        node->removeAllChildren();
        if (!text.empty()) node->appendChild(createText(text));
        if (node->isElement()) textChanged(*node);
        else changed();
    }
}

// True for an element without children; a comment among them makes it false.
bool WebDom::holdsOnlyText(const WebNode& element) {
    return std::all_of(element.children().begin(), element.children().end(),
                       [](const WebNode::Ptr& c) { return c->kind() == WebNode::Kind::Text; });
}

void WebDom::note(Change change) {
    ++revision_;
    // A long run of changes without a layout between them reads the page again.
    if (changes_.size() >= 4096) {
        changes_.clear();
        // The full log is dropped, and the current change with it, so changesSince() can no longer
        // answer for older revisions. If this call raises revision_ to 5001, changesSince(5000)
        // returns nothing, and from 5001 on the fresh log is complete again.
        structuralRevision_ = revision_;
        return;
    }
    changes_.emplace_back(revision_, change);
}

// Each change is listed once, in the order it first appeared after `revision`. An empty list has
// two meanings: nothing was logged since, or structuralRevision_ lies beyond `revision` and the
// log cannot tell.
std::vector<WebDom::Change> WebDom::changesSince(std::uint64_t revision) const {
    std::vector<Change> out;
    if (structuralRevision_ > revision) return out;
    for (const auto& [at, change] : changes_)
        if (at > revision && std::find(out.begin(), out.end(), change) == out.end()) out.push_back(change);
    return out;
}

// Skips comments that stand before the root. Null only until a root is added, which parse() makes
// sure of by building an empty page when needed.
WebNode::Ptr WebDom::documentElement() const {
    for (const auto& c : document_->children())
        if (c->isElement()) return c;
    return nullptr;
}

WebNode::Ptr WebDom::head() const {
    if (auto root = documentElement())
        for (const auto& c : root->children())
            if (c->tag() == "head") return c;
    return nullptr;
}

WebNode::Ptr WebDom::body() const {
    if (auto root = documentElement())
        for (const auto& c : root->children())
            if (c->tag() == "body") return c;
    return nullptr;
}

std::string WebDom::title() const {
    auto found = querySelectorAll("title");
    return found.empty() ? std::string() : found.front()->textContent();
}

std::vector<WebNode::Ptr> WebDom::elements() const {
    std::vector<WebNode::Ptr> out;
    collectElements(*document_, out);
    return out;
}

// The first match in document order wins when an id occurs twice. The search starts at the
// document, so nodes outside the tree are not found. An empty id finds nothing, even where an
// element carries id="".
WebNode::Ptr WebDom::getElementById(const std::string& id) const {
    if (id.empty()) return nullptr;
    std::function<WebNode::Ptr(const WebNode&)> walk = [&](const WebNode& n) -> WebNode::Ptr {
        for (const auto& c : n.children()) {
            if (!c->isElement()) continue;
            if (const std::string* v = c->attribute("id"); v && *v == id) return c;
            if (auto found = walk(*c)) return found;
        }
        return nullptr;
    };
    return walk(*document_);
}

// `scope` limits which elements are returned, not where the selector may look: with a list as
// scope, "body li" still finds its items, since matching climbs past the scope. The scope itself
// is never in the result. An invalid selector gives an empty list, just like no match;
// isSelector() tells the two apart.
std::vector<WebNode::Ptr> WebDom::querySelectorAll(const std::string& selector, const WebNode* scope) const {
    auto groups = SelectorReader(selector).read();
    if (!groups) return {};
    std::vector<WebNode::Ptr> all, out;
    collectElements(scope ? *scope : *document_, all);
    for (auto& e : all)
        if (matchesAny(*e, *groups)) out.push_back(e);
    return out;
}

bool WebDom::isSelector(const std::string& selector) { return SelectorReader(selector).read().has_value(); }

bool WebDom::matches(const WebNode& element, const std::string& selector) {
    auto groups = SelectorReader(selector).read();
    return groups && matchesAny(element, *groups);
}

namespace {

// The option a list shows: the one of the value a script gave it, else the one ticked, else the first.
WebNode::Ptr chosenOption(const WebNode& list) {
    std::vector<WebNode::Ptr> options;
    collectElements(list, options);
    const std::string* given = list.fieldValue();
    WebNode::Ptr first, ticked;
    for (auto& o : options) {
        if (o->tag() != "option") continue;
        if (given && WebDom::valueOf(*o) == *given) return o;
        if (!first) first = o;
        if (!ticked && o->fieldChecked().value_or(o->hasAttribute("selected"))) ticked = o;
    }
    return given ? nullptr : ticked ? ticked : first;
}

}  // namespace

// A value set on the field beats whatever the markup says. A select passes the question on to its
// chosen option, which answers with its value attribute or, without one, its text. A ticked
// checkbox or radio without a value attribute reads as "on".
std::string WebDom::valueOf(const WebNode& field) {
    if (const std::string* v = field.fieldValue()) return *v;
    if (field.tag() == "textarea") return field.textContent();
    if (field.tag() == "select") {
        auto option = chosenOption(field);
        return option ? valueOf(*option) : std::string();
    }
    if (field.tag() == "option") return field.attributeOr("value", field.textContent());
    const std::string type = asciiLowercase(field.attributeOr("type"));
    return field.attributeOr("value", type == "checkbox" || type == "radio" ? "on" : "");
}

// For a select this is the option's trimmed label: "  Two \n" has start 2 and end 4, so 3
// characters remain. A blank label falls back to the option's value. If a script gave the select a
// value that no option has, this is empty while valueOf() still returns that value.
std::string WebDom::shownValueOf(const WebNode& field) {
    if (field.tag() != "select") return valueOf(field);
    auto option = chosenOption(field);
    if (!option) return {};
    const std::string text = option->textContent();
    const auto start = text.find_first_not_of(" \t\r\n"), end = text.find_last_not_of(" \t\r\n");
    return start == std::string::npos ? valueOf(*option) : text.substr(start, end - start + 1);
}

// The attribute counts only while no state has been set on the field. A state of false is a state
// as well, so a box once unticked stays so despite its checked attribute.
bool WebDom::checkedOf(const WebNode& field) {
    if (field.tag() == "option") return field.fieldChecked().value_or(field.hasAttribute("selected"));
    return field.fieldChecked().value_or(field.hasAttribute("checked"));
}

// A form attribute that names a real form wins over the surrounding one, so a control may stand
// outside its form. If the id leads to no form, the nearest form ancestor is used.
WebNode::Ptr WebDom::formOf(const WebNode& node) const {
    if (const std::string* id = node.attribute("form")) {
        auto f = getElementById(*id);
        if (f && f->tag() == "form") return f;
    }
    for (auto p = node.parent(); p; p = p->parent())
        if (p->tag() == "form") return p;
    return nullptr;
}

// Returns name and value pairs in document order. It goes through the whole document and not just
// the form's descendants, because formOf() may assign controls from elsewhere. Controls without a
// name, or with a disabled attribute of their own, are left out.
std::vector<std::pair<std::string, std::string>> WebDom::formData(const WebNode& form, const WebNode* submitter) const {
    std::vector<std::pair<std::string, std::string>> out;
    for (auto& e : elements()) {
        if (e->tag() != "input" && e->tag() != "select" && e->tag() != "textarea" && e->tag() != "button") continue;
        auto owner = formOf(*e);
        if (owner.get() != &form) continue;
        const std::string name = e->attributeOr("name");
        if (name.empty() || e->hasAttribute("disabled")) continue;
        const std::string type = asciiLowercase(e->attributeOr("type", e->tag() == "button" ? "submit" : "text"));
        if (type == "submit" || type == "image" || e->tag() == "button") {
            // Only the button that sent the form adds its pair; with a null `submitter` no button
            // does.
            if (e.get() == submitter) out.emplace_back(name, valueOf(*e));
            continue;
        }
        if (type == "reset" || type == "button" || type == "file") continue;
        // An unticked box leaves no pair at all, not an empty one. A ticked checkbox named "news"
        // without a value gives ("news", "on").
        if ((type == "checkbox" || type == "radio") && !checkedOf(*e)) continue;
        out.emplace_back(name, valueOf(*e));
    }
    return out;
}

}  // namespace platform
