/*
 * Turns a bundled XML file into name-to-id maps of provinces and of one province's cities. Each
 * query loads the bytes, parses them into a document that frees itself, and walks the province
 * nodes with a visitor that can stop the walk. A missing bundle, path or file and unparsable XML
 * all end the same way, as an empty map, so callers cannot tell a failure from an empty list.
 */
#include "QuorinPlugIn/core/ProvinceMgr.h"

#include <libxml/parser.h>
#include <libxml/xpath.h>

#include <memory>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Files.h"

namespace {

constexpr const char* kFile = "ProviceCity.xml";

using Document = std::unique_ptr<xmlDoc, void (*)(xmlDocPtr)>;

// Missing bytes and malformed XML both give a null document, which forEachProvince accepts.
Document parse(const std::optional<platform::Bytes>& data) {
    if (!data) return Document(nullptr, xmlFreeDoc);
    return Document(xmlReadMemory(reinterpret_cast<const char*>(data->data()), static_cast<int>(data->size()), nullptr,
                                  "UTF-8", XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING),
                    xmlFreeDoc);
}

// The text of the first element child of that name.
std::optional<std::string> childText(xmlNodePtr node, const char* name) {
    for (xmlNodePtr c = node->children; c; c = c->next) {
        if (c->type != XML_ELEMENT_NODE || xmlStrcmp(c->name, reinterpret_cast<const xmlChar*>(name)) != 0) continue;
        // libxml hands back an allocated copy, so it is copied into the string and then released
        // with xmlFree.
        xmlChar* text = xmlNodeGetContent(c);
        std::string out = text ? reinterpret_cast<const char*>(text) : "";
        if (text) xmlFree(text);
        return out;
    }
    // Nothing means the element is absent; an element that is present but empty gives "" instead.
    return std::nullopt;
}

// The visitor returns true to go on and false to stop. Stopping only leaves the loop, so the XPath
// result and context are still freed. Nodes belong to the document and must not be kept beyond it.
template <class Visit>
void forEachProvince(xmlDocPtr doc, Visit visit) {
    if (!doc) return;
    xmlXPathContextPtr context = xmlXPathNewContext(doc);
    if (!context) return;
    xmlXPathObjectPtr result = xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>("//RESULTS/province"), context);
    if (result && result->nodesetval)
        for (int i = 0; i < result->nodesetval->nodeNr; ++i)
            if (!visit(result->nodesetval->nodeTab[i])) break;
    if (result) xmlXPathFreeObject(result);
    xmlXPathFreeContext(context);
}

}  // namespace

std::optional<platform::Bytes> ProvinceMgr::GetXMLData(const std::string& fileName) const {
    auto bundle = platform::Bundle::named("QuorinLibBundle");
    if (!bundle) return std::nullopt;
    auto path = bundle->pathForResource(fileName, "");
    if (!path) return std::nullopt;
    return platform::Files::read(*path);
}

std::map<std::string, std::string> ProvinceMgr::GetProvinces() const { return provincesIn(GetXMLData(kFile)); }

std::map<std::string, std::string> ProvinceMgr::GetCitiesOfProvice(const std::string& province) const {
    return citiesIn(GetXMLData(kFile), province);
}

std::map<std::string, std::string> ProvinceMgr::provincesIn(const std::optional<platform::Bytes>& data) {
    std::map<std::string, std::string> out;
    auto doc = parse(data);
    forEachProvince(doc.get(), [&](xmlNodePtr province) {
        auto id = childText(province, "id");
        auto name = childText(province, "name");
        // A province lacking either element is skipped. Assignment, unlike emplace, lets a later
        // duplicate replace the id.
        if (id && name) out[*name] = *id;
        return true;
    });
    return out;
}

std::map<std::string, std::string> ProvinceMgr::citiesIn(const std::optional<platform::Bytes>& data,
                                                         const std::string& provinceName) {
    std::map<std::string, std::string> out;
    auto doc = parse(data);
    forEachProvince(doc.get(), [&](xmlNodePtr province) {
        // An absent name compares unequal to any string, even "", so an unnamed province is never
        // chosen.
        if (childText(province, "name") != provinceName) return true;
        for (xmlNodePtr list = province->children; list; list = list->next) {
            if (list->type != XML_ELEMENT_NODE || xmlStrcmp(list->name, reinterpret_cast<const xmlChar*>("cityList")) != 0)
                continue;
            for (xmlNodePtr city = list->children; city; city = city->next) {
                // Every element inside cityList counts as a city, whatever its tag; text nodes
                // such as indentation are passed over.
                if (city->type != XML_ELEMENT_NODE) continue;
                auto id = childText(city, "id");
                auto name = childText(city, "name");
                if (id && name) out[*name] = *id;
            }
        }
        // Ends the walk at the first match, so cities of a second province of the same name are
        // not merged in.
        return false;
    });
    return out;
}
