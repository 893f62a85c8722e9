/*
 * Turns HTML into the flat lists of a WebDocument and then frees the parse tree, so the result
 * holds its own copies. parseHTML() builds the tree and hands its root to walk(), which goes
 * through it in document order and fills in the title, base, scripts, elements and body text. At
 * the body, walk() also runs a BlockCollector, which cuts the same text into headings and
 * paragraphs. plainText() needs no parser and makes its blocks from lines.
 */
#include "platform/ui/web/WebDocument.h"

#include <algorithm>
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

// xmlGetProp() hands over a copy that must go back through xmlFree(), which XmlText does on
// return. An absent attribute gives null and reads as "", just like an empty one, so callers that
// must tell them apart ask xmlHasProp() first.
std::string attribute(xmlNode* node, const char* name) {
    XmlText v(xmlGetProp(node, reinterpret_cast<const xmlChar*>(name)));
    return text(v.get());
}

std::string contentOf(xmlNode* node) {
    XmlText v(xmlNodeGetContent(node));
    return text(v.get());
}

// Reads `node` and the siblings after it, so callers pass an element's first child; the element
// itself would bring in its neighbours' text. White space is kept as it stands.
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

bool isBlockTag(const std::string& tag) {
    static const char* const tags[] = {"address", "article", "aside", "blockquote", "br", "dd", "div", "dl", "dt",
                                       "fieldset", "figcaption", "figure", "footer", "form", "h1", "h2", "h3", "h4",
                                       "h5", "h6", "header", "hr", "li", "main", "nav", "ol", "p", "pre", "section",
                                       "table", "td", "th", "tr", "ul"};
    for (const char* t : tags)
        if (tag == t) return true;
    return false;
}

// Gathers the page's text into blocks: each block element ends the text
// before it and its own; runs of white space read as one space.
class BlockCollector {
public:
    explicit BlockCollector(std::vector<WebBlock>& blocks) : blocks_(blocks) {}
    void collect(xmlNode* node) {
        for (xmlNode* n = node; n; n = n->next) {
            if (n->type == XML_TEXT_NODE) {
                add(text(n->content));
            } else if (n->type == XML_ELEMENT_NODE) {
                const std::string tag = text(n->name);
                if (tag == "script" || tag == "style" || tag == "head" || tag == "title") continue;
                if (!isBlockTag(tag)) {
                    collect(n->children);
                    continue;
                }
                // flush() stamps a block with the heading_ of that moment, so earlier text must go
                // out before the level changes, and the element's own text before the level is
                // restored. "<div>a<h2>b</h2>c</div>" gives a at 0, b at 2 and c at 0.
                flush();
                // "h3" gives '3' - '0' = 3, while "hr" fails the digit check and gives 0. A block
                // with level 0 inside a heading keeps the heading's level.
                const int level = tag.size() == 2 && tag[0] == 'h' && tag[1] >= '1' && tag[1] <= '6' ? tag[1] - '0' : 0;
                const int outer = heading_;
                if (level) heading_ = level;
                collect(n->children);
                flush();
                heading_ = outer;
            }
        }
    }
    void flush() {
        while (!current_.empty() && current_.back() == ' ') current_.pop_back();
        if (!current_.empty()) blocks_.push_back({heading_, current_});
        current_.clear();
    }

private:
    // Looks at the end of current_, not of the piece, so spaces also collapse across inline
    // elements: "a " followed by " b" becomes "a b".
    void add(const std::string& piece) {
        for (char c : piece) {
            const bool space = c == ' ' || c == '\n' || c == '\t' || c == '\r' || c == '\f';
            if (!space) current_ += c;
            else if (!current_.empty() && current_.back() != ' ') current_ += ' ';
        }
    }
    std::vector<WebBlock>& blocks_;
    std::string current_;
    int heading_ = 0;
};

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
            BlockCollector blocks(doc.blocks);
            blocks.collect(n->children);
            // Text after the last block element is still waiting in the collector and would be
            // lost without this.
            blocks.flush();
        } else if (tag == "script") {
            if (isScriptType(attribute(n, "type"))) {
                WebScript s;
                // An inline script keeps `src` unset, while src="" sets it to an empty string.
                if (xmlHasProp(n, reinterpret_cast<const xmlChar*>("src"))) s.src = attribute(n, "src");
                s.text = contentOf(n);
                doc.scripts.push_back(std::move(s));
            }
            // A script gets no element entry, even with an id, and its content is not walked.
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
    // Plain text keeps its lines.
    std::size_t start = 0;
    // Passing size() ends the loop, as the last line sets start to size() + 1. "a\r\n\n b" gives
    // "a" and " b": the carriage return goes, the blank line is dropped and the indent stays.
    while (start <= content.size()) {
        const auto end = std::min(content.find('\n', start), content.size());
        std::string line = content.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.find_first_not_of(" \t") != std::string::npos) doc.blocks.push_back({0, line});
        start = end + 1;
    }
    return doc;
}

Value WebDocument::elementsValue() const {
    Value list = Value::array();
    for (const auto& e : elements) list.push_back({{"tag", e.tag}, {"attributes", e.attributes}, {"text", e.text}});
    return list;
}

}  // namespace platform
