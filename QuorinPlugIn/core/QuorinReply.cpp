/*
 * Wraps a libxml document and answers XPath queries with copied strings, so results stay valid
 * after the reply is gone. All queries go through forEachNode, which owns the XPath objects for
 * the length of one query. An expression that fails to evaluate behaves like one that finds
 * nothing.
 */
#include "QuorinPlugIn/core/QuorinReply.h"

#include <libxml/parser.h>
#include <libxml/xpath.h>

// Keeps libxml types out of the header and ties the tree's release to the reply's lifetime.
struct QuorinReply::Document {
    xmlDocPtr doc = nullptr;
    ~Document() {
        if (doc) xmlFreeDoc(doc);
    }
};

namespace {

std::string stringValue(xmlNodePtr node) {
    xmlChar* content = xmlNodeGetContent(node);
    std::string out = content ? reinterpret_cast<const char*>(content) : "";
    if (content) xmlFree(content);
    return out;
}

// Visits run in node-set order. The string conversions rely on this to pick the last node and to
// keep lists in sequence.
template <class Visit>
void forEachNode(xmlDocPtr doc, const std::string& xpath, Visit visit) {
    xmlXPathContextPtr context = xmlXPathNewContext(doc);
    if (!context) return;
    xmlXPathObjectPtr result = xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(xpath.c_str()), context);
    if (result && result->nodesetval)
        for (int i = 0; i < result->nodesetval->nodeNr; ++i) visit(result->nodesetval->nodeTab[i]);
    if (result) xmlXPathFreeObject(result);
    xmlXPathFreeContext(context);
}

}  // namespace

QuorinReply::QuorinReply(std::unique_ptr<Document> document) : document_(std::move(document)) {}
// Defined here because unique_ptr needs the complete Document type to delete it.
QuorinReply::~QuorinReply() = default;

std::shared_ptr<QuorinReply> QuorinReply::parse(const platform::Bytes& data) {
    auto document = std::make_unique<Document>();
    document->doc = xmlReadMemory(reinterpret_cast<const char*>(data.data()), static_cast<int>(data.size()), nullptr,
                                  nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!document->doc) return nullptr;
    return std::make_shared<QuorinReply>(std::move(document));
}

// Parses a real document rather than using a null one, so queries need no special case: rspcd()
// gives "", which differs from kSuccess.
std::shared_ptr<QuorinReply> QuorinReply::empty() { return parse(platform::toBytes("<ROOT/>")); }

// Each hit overwrites the one before: for two matching nodes holding 1 and 2 the answer is "2".
std::optional<std::string> QuorinReply::text(const std::string& xpath) const {
    std::optional<std::string> last;
    forEachNode(document_->doc, xpath, [&](xmlNodePtr node) { last = stringValue(node); });
    return last;
}

std::vector<std::string> QuorinReply::texts(const std::string& xpath) const {
    std::vector<std::string> out;
    forEachNode(document_->doc, xpath, [&](xmlNodePtr node) { out.push_back(stringValue(node)); });
    return out;
}

std::vector<std::map<std::string, std::string>> QuorinReply::records(const std::string& xpath) const {
    std::vector<std::map<std::string, std::string>> out;
    forEachNode(document_->doc, xpath, [&](xmlNodePtr node) {
        std::map<std::string, std::string> record;
        // emplace ignores a name already present, so children A=1 and A=2 record "1", the reverse
        // of what text() picks.
        for (xmlNodePtr child = node->children; child; child = child->next)
            if (child->type == XML_ELEMENT_NODE) record.emplace(reinterpret_cast<const char*>(child->name), stringValue(child));
        out.push_back(std::move(record));
    });
    return out;
}
