#include "platform/ui/web/WebScriptDom.h"

#include <stdexcept>

#include "platform/foundation/Value.h"
#include "platform/ui/web/layout/PageLayout.h"

namespace platform {

namespace {

std::string text(const Value& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_null()) return "";
    if (v.is_boolean()) return v.get<bool>() ? "true" : "false";
    if (v.is_number_integer()) return std::to_string(v.get<long long>());
    if (v.is_number()) {
        const double d = v.get<double>();
        if (d == static_cast<long long>(d)) return std::to_string(static_cast<long long>(d));
        return v.dump();
    }
    return v.dump();
}

const Value& arg(const std::vector<Value>& a, std::size_t i) {
    static const Value none;
    return i < a.size() ? a[i] : none;
}

Value rectValue(const std::optional<Rect>& r) {
    const Rect box = r.value_or(Rect());
    return {{"x", box.x()}, {"y", box.y()}, {"width", box.width()}, {"height", box.height()}};
}

bool attached(const WebDom& dom, const WebNode& n) { return dom.document()->contains(&n); }

}  // namespace

WebNode::Ptr WebScriptDom::node(const Value& v) const {
    return v.is_number() ? dom_->node(v.get<long>()) : nullptr;
}

Value WebScriptDom::ids(const std::vector<WebNode::Ptr>& nodes) const {
    Value out = Value::array();
    for (const auto& n : nodes) out.push_back(n->id());
    return out;
}

// What a script object needs to know of its node once: its kind and name.
Value WebScriptDom::describe(const WebNode& n) const {
    const int type = n.kind() == WebNode::Kind::Element ? 1 : n.kind() == WebNode::Kind::Text ? 3
                     : n.kind() == WebNode::Kind::Comment ? 8 : 9;
    return {{"id", n.id()}, {"type", type}, {"tag", n.tag()}};
}

Value WebScriptDom::call(const std::vector<Value>& a) {
    const std::string op = text(arg(a, 0));
    if (op == "root") {
        auto html = dom_->documentElement(), head = dom_->head(), body = dom_->body();
        return {{"document", dom_->document()->id()},
                {"documentElement", html ? Value(html->id()) : Value()},
                {"head", head ? Value(head->id()) : Value()},
                {"body", body ? Value(body->id()) : Value()}};
    }
    if (op == "create") return dom_->createElement(text(arg(a, 1)))->id();
    if (op == "text") return dom_->createText(text(arg(a, 1)))->id();
    if (op == "byId") {
        auto found = dom_->getElementById(text(arg(a, 1)));
        return found ? Value(found->id()) : Value();
    }
    if (op == "fromPoint") {
        if (!hooks_.layout || !arg(a, 1).is_number() || !arg(a, 2).is_number()) return nullptr;
        auto found = hooks_.layout().nodeAt({arg(a, 1).get<double>(), arg(a, 2).get<double>()});
        return found ? Value(*found) : Value();
    }
    if (op == "title") return dom_->title();

    auto n = node(arg(a, 1));
    if (!n) throw std::invalid_argument("no such node");
    if (op == "describe") return describe(*n);
    if (op == "query" || op == "queryAll") {
        const std::string selector = text(arg(a, 2));
        if (!WebDom::isSelector(selector)) throw std::invalid_argument("SyntaxError: '" + selector + "' is not a valid selector");
        auto found = dom_->querySelectorAll(selector, n.get());
        if (op == "query") return found.empty() ? Value() : Value(found.front()->id());
        return ids(found);
    }
    if (op == "matches") return WebDom::matches(*n, text(arg(a, 2)));
    if (op == "parent") {
        auto p = n->parent();
        return p ? Value(p->id()) : Value();
    }
    if (op == "children") return ids(n->elementChildren());
    if (op == "childNodes") return ids(n->children());
    if (op == "textContent") return n->kind() == WebNode::Kind::Comment ? n->data() : n->textContent();
    if (op == "innerHTML") return n->innerHTML();
    if (op == "outerHTML") return n->outerHTML();
    if (op == "attributes") {
        Value out = Value::array();
        for (const auto& [k, v] : n->attributes()) out.push_back(Value::array({k, v}));
        return out;
    }
    if (op == "getAttribute") {
        const std::string* v = n->attribute(text(arg(a, 2)));
        return v ? Value(*v) : Value();
    }
    if (op == "value") return WebDom::valueOf(*n);
    if (op == "checked") return WebDom::checkedOf(*n);
    if (op == "rect") {
        if (!hooks_.layout) return rectValue(std::nullopt);
        return rectValue(hooks_.layout().frameOf(n->id()));
    }
    if (op == "form") {
        auto f = dom_->formOf(*n);
        return f ? Value(f->id()) : Value();
    }

    // ---- changes ----
    if (op == "setTextContent") {
        dom_->setTextContent(n, text(arg(a, 2)));
        return nullptr;
    }
    if (op == "setInnerHTML") {
        dom_->setInnerHTML(n, text(arg(a, 2)));
        return nullptr;
    }
    if (op == "setOuterHTML") {
        auto parent = n->parent();
        if (!parent || parent->kind() == WebNode::Kind::Document) throw std::invalid_argument("no parent");
        auto holder = dom_->createElement(parent->tag());
        dom_->setInnerHTML(holder, text(arg(a, 2)));
        for (const auto& c : std::vector<WebNode::Ptr>(holder->children())) parent->insertBefore(c, n.get());
        parent->removeChild(n.get());
        dom_->childrenChanged(*parent);
        return nullptr;
    }
    if (op == "setAttribute") {
        const std::string name = text(arg(a, 2)), value = text(arg(a, 3));
        if (name.empty() || name.find_first_of(" \t\n\"'>/=") != std::string::npos) throw std::invalid_argument("bad attribute name");
        n->setAttribute(name, value);
        if (name == "src" && n->tag() == "iframe" && attached(*dom_, *n) && hooks_.frame) hooks_.frame(n->id(), value);
        dom_->elementChanged(*n);
        return nullptr;
    }
    if (op == "removeAttribute") {
        n->removeAttribute(text(arg(a, 2)));
        dom_->elementChanged(*n);
        return nullptr;
    }
    if (op == "setValue") {
        n->setFieldValue(text(arg(a, 2)));
        dom_->elementChanged(*n);
        return nullptr;
    }
    if (op == "setChecked") {
        n->setFieldChecked(arg(a, 2) == true);
        dom_->elementChanged(*n);
        return nullptr;
    }
    if (op == "setData") {
        dom_->setTextContent(n, text(arg(a, 2)));
        return nullptr;
    }
    if (op == "insertBefore") {
        auto child = node(arg(a, 2));
        auto reference = node(arg(a, 3));
        if (!child) throw std::invalid_argument("no node to insert");
        if (reference && reference->parent() != n) throw std::invalid_argument("the reference is not a child of this node");
        const auto from = child->parent();
        if (!n->insertBefore(child, reference.get())) throw std::invalid_argument("a node cannot hold itself");
        if (from && from != n) dom_->childrenChanged(*from);
        dom_->childrenChanged(*n);
        // A frame that joins the page loads its address.
        if (hooks_.frame && attached(*dom_, *child)) {
            std::vector<WebNode::Ptr> frames{child};
            for (auto& f : dom_->querySelectorAll("iframe", child.get())) frames.push_back(f);
            for (auto& f : frames)
                if (f->tag() == "iframe" && f->hasAttribute("src")) hooks_.frame(f->id(), f->attributeOr("src"));
        }
        return nullptr;
    }
    if (op == "removeChild") {
        auto child = node(arg(a, 2));
        if (!child || !n->removeChild(child.get())) throw std::invalid_argument("not a child of this node");
        dom_->childrenChanged(*n);
        return nullptr;
    }
    if (op == "focus") {
        if (hooks_.focus && attached(*dom_, *n)) hooks_.focus(n->id());
        return nullptr;
    }
    if (op == "submit") {
        auto submitter = node(arg(a, 2));
        if (hooks_.submit) hooks_.submit(n->id(), submitter ? submitter->id() : 0);
        return nullptr;
    }
    throw std::invalid_argument("unknown operation " + op);
}

}  // namespace platform
