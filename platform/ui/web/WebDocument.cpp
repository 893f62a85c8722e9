#include "platform/ui/web/WebDocument.h"

#include <cstring>
#include <memory>

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

namespace platform {

namespace {

std::string text(const xmlChar* s) { return s ? reinterpret_cast<const char*>(s) : ""; }

struct XmlFree {
    void operator()(xmlChar* p) const { xmlFree(p); }
};
using XmlText = std::unique_ptr<xmlChar, XmlFree>;

std::string attribute(xmlNode* node, const char* name) {
    XmlText v(xmlGetProp(node, reinterpret_cast<const xmlChar*>(name)));
    return text(v.get());
}

std::string contentOf(xmlNode* node) {
    XmlText v(xmlNodeGetContent(node));
    return text(v.get());
}

void collectText(xmlNode* node, std::string& out) {
    for (xmlNode* n = node; n; n = n->next) {
        if (n->type == XML_TEXT_NODE) {
            out += text(n->content);
        } else if (n->type == XML_ELEMENT_NODE) {
            const std::string tag = text(n->name);
            if (tag != "script" && tag != "style") collectText(n->children, out);
        }
    }
}

bool isScriptType(const std::string& type) {
    return type.empty() || type == "text/javascript" || type == "application/javascript" ||
           type == "application/x-javascript" || type == "module";
}

void walk(xmlNode* node, WebDocument& doc) {
    for (xmlNode* n = node; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE) continue;
        const std::string tag = text(n->name);
        if (tag == "title" && doc.title.empty()) {
            doc.title = contentOf(n);
        } else if (tag == "base" && doc.baseHref.empty()) {
            doc.baseHref = attribute(n, "href");
        } else if (tag == "body") {
            doc.bodyOnload = attribute(n, "onload");
            collectText(n->children, doc.text);
        } else if (tag == "script") {
            if (isScriptType(attribute(n, "type"))) {
                WebScript s;
                if (xmlHasProp(n, reinterpret_cast<const xmlChar*>("src"))) s.src = attribute(n, "src");
                s.text = contentOf(n);
                doc.scripts.push_back(std::move(s));
            }
            continue;
        }
        if (xmlHasProp(n, reinterpret_cast<const xmlChar*>("id")) || tag == "a" || tag == "iframe" || tag == "form" ||
            tag == "input") {
            WebElement e;
            e.tag = tag;
            for (xmlAttr* a = n->properties; a; a = a->next) e.attributes[text(a->name)] = attribute(n, text(a->name).c_str());
            collectText(n->children, e.text);
            doc.elements.push_back(std::move(e));
        }
        walk(n->children, doc);
    }
}

}  // namespace

WebDocument WebDocument::parseHTML(const std::string& html, const std::string& url, const std::string& charset) {
    WebDocument doc;
    if (html.empty()) return doc;
    const int options = HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET;
    htmlDocPtr parsed = htmlReadMemory(html.data(), static_cast<int>(html.size()), url.c_str(),
                                       charset.empty() ? "UTF-8" : charset.c_str(), options);
    if (!parsed) {
        doc.text = html;
        return doc;
    }
    walk(xmlDocGetRootElement(parsed), doc);
    xmlFreeDoc(parsed);
    return doc;
}

WebDocument WebDocument::plainText(const std::string& content) {
    WebDocument doc;
    doc.text = content;
    return doc;
}

Value WebDocument::elementsValue() const {
    Value list = Value::array();
    for (const auto& e : elements) list.push_back({{"tag", e.tag}, {"attributes", e.attributes}, {"text", e.text}});
    return list;
}

}  // namespace platform
