// The cloud service's hot paths against the bare libraries: reading a reply
// of 1,000 contentInfo elements into its dictionaries, a synchronisation page
// into its records and a deep whole-catalog reply into a CatalogNode tree,
// each against a bare libxml2 parse and walk of the same text; and the MD5 of
// a 64 MiB file against OpenSSL's MD5 over the same 4 KiB reads. The tree
// reads also report their peak heap (C++ and libxml2 allocations together).
#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <new>

#include "bench/harness/Harness.h"
#include "DUZeruvuvoz/Model/CatalogInfo.h"
#include "DUZeruvuvoz/Model/CatalogNode.h"
#include "DUZeruvuvoz/Model/NDContentInfo.h"
#include "DUZeruvuvoz/Model/SyncDirFileInfoParam.h"
#include "DUZeruvuvoz/Reply/NDReplySchema.h"
#include "DUZeruvuvoz/Utils/NDUtils.h"
#include "FXCore/X/XmlParser/FXXmlParser.h"
#include "FXSchedule/X/Common/FXDictionary.h"
#include "bench/cloud/CloudHeapCount.h"
#include "bench/cloud/RawMd5.h"

namespace fs = std::filesystem;

// Heap in use and its peak, counted for every allocation of the program.
namespace heap {
// Stands in for realloc on blocks that carry their size in a header of kHeader bytes before the
// address handed out. A null pointer makes it a plain take, as realloc's contract asks. Otherwise
// it always moves the block, so old and new are both counted for a moment.
void* resize(void* pointer, std::size_t size) {
    if (!pointer) return take(size);
    auto* block = static_cast<unsigned char*>(pointer) - kHeader;
    std::size_t old;
    std::memcpy(&old, block, sizeof old);
    void* fresh = take(size);
    // Copies the smaller of the two sizes: growing from 100 to 300 bytes copies 100, and shrinking
    // from 300 to 100 also copies 100, so neither block is overrun.
    if (fresh) std::memcpy(fresh, pointer, old < size ? old : size);
    give(pointer);
    return fresh;
}
// The strdup of this set. The copy must come from take, because libxml2 later releases it through
// give; the extra byte in length carries the terminating zero.
char* copyText(const char* text) {
    auto length = std::strlen(text) + 1;
    auto* out = static_cast<char*>(take(length));
    if (out) std::memcpy(out, text, length);
    return out;
}
}  // namespace heap

PELIX_BENCH_COUNT_HEAP()

namespace {

// The text has no whitespace between elements, which the bare walk relies on when it follows first
// children without checking their names. The number i goes into the ID, name and URLs, so those
// texts differ from one element to the next.
std::string contentReply() {
    std::string xml = R"(<?xml version="1.0" encoding="UTF-8"?><getDisk resultCode="0"><getDiskResult><contentList>)";
    for (int i = 0; i < 1000; ++i) {
        auto n = std::to_string(i);
        xml += "<contentInfo><contentID>c" + n + "</contentID><contentName>IMG_" + n +
               ".JPG</contentName><contentSuffix>JPG</contentSuffix><contentSize>123456</contentSize>"
               "<contentType>1</contentType><updateTime>20240101120000</updateTime><thumbnailURL>http://t/" +
               n + "</thumbnailURL><bigthumbnailURL>http://b/" + n + "</bigthumbnailURL><parentCatalogId>p"
               "</parentCatalogId><digest>0123456789abcdef0123456789abcdef</digest><fileEtag>7</fileEtag>"
               "<fileVersion>1</fileVersion></contentInfo>";
    }
    return xml + "</contentList></getDiskResult></getDisk>";
}

// The text is built once, outside the timed loop. Each round starts from a new dictionary, and its
// release, with that of the node tree, falls inside the round.
void BM_ReadReplyOf1000Contents(benchmark::State& state) {
    const auto xml = contentReply();
    for (auto _ : state) {
        auto dict = FXDictionary::dictionary();
        std::shared_ptr<FXXmlNode> root;
        NDUtils::parseRootelementOutputElementOutputDict(xml, &root, dict);
        // The reply is read in two steps: the call above fills dict and hands back the root, and
        // the list found below that root is then read into the same dict. The names follow the
        // nesting written by contentReply.
        auto list = root->xmlNode("getDiskResult")->xmlNode("contentList");
        NDUtils::parseLsContentListOutput(list, dict);
        benchmark::DoNotOptimize(dict);
    }
}
BENCHMARK(BM_ReadReplyOf1000Contents)->Unit(benchmark::kMillisecond);

// The same result in plain containers: each contentInfo's fields as a map of
// name to text, in a list, built and torn down with the document.
void BM_BareLibxml2ParseAndWalk(benchmark::State& state) {
    const auto xml = contentReply();
    for (auto _ : state) {
        xmlDocPtr doc = xmlReadMemory(xml.data(), static_cast<int>(xml.size()), nullptr, "UTF-8", XML_PARSE_NOBLANKS);
        std::vector<std::map<std::string, std::string>> contents;
        // From the root getDisk, the first child is getDiskResult and its first child is
        // contentList. This holds because contentReply puts nothing before them.
        xmlNodePtr list = xmlDocGetRootElement(doc)->children->children;
        for (xmlNodePtr content = list->children; content; content = content->next) {
            auto& fields = contents.emplace_back();
            for (xmlNodePtr field = content->children; field; field = field->next) {
                // xmlNodeGetContent returns a new string owned by the caller, so it is copied into
                // the map first and released with xmlFree straight after. An element name that
                // came twice in one content would keep its last text.
                xmlChar* text = xmlNodeGetContent(field);
                fields[reinterpret_cast<const char*>(field->name)] = text ? reinterpret_cast<const char*>(text) : "";
                xmlFree(text);
            }
        }
        benchmark::DoNotOptimize(contents);
        xmlFreeDoc(doc);
    }
}
BENCHMARK(BM_BareLibxml2ParseAndWalk)->Unit(benchmark::kMillisecond);

// The number i becomes the ID, part of the name and the dirEtag, so catalog 7 has ID k7 and
// dirEtag 7. The other fields are the same for each catalog.
std::string catalogXml(int i) {
    auto n = std::to_string(i);
    return "<catalogInfo><catalogID>k" + n + "</catalogID><catalogName>Folder " + n +
           "</catalogName><catalogType>0</catalogType><createTime>20240101120000</createTime><updateTime>"
           "20240101120000</updateTime><isShared>false</isShared><parentCatalogId>p</parentCatalogId><dirEtag>" +
           n + "</dirEtag><tombstoned>0</tombstoned><moved>0</moved><isFixedDir>0</isFixedDir></catalogInfo>";
}

// Beyond the flat fields this covers the harder shapes: an empty proxyID element, a key and value
// pair inside extInfo, and a createTime nested in exif, which must not be taken for a field of the
// content itself.
std::string contentXml(int i) {
    auto n = std::to_string(i);
    return "<contentInfo><contentID>c" + n + "</contentID><contentName>IMG_" + n +
           ".JPG</contentName><contentSuffix>JPG</contentSuffix><contentSize>123456</contentSize><contentType>1"
           "</contentType><isShared>false</isShared><updateTime>20240101120000</updateTime><thumbnailURL>http://t/" +
           n + "</thumbnailURL><bigthumbnailURL>http://b/" + n + "</bigthumbnailURL><parentCatalogId>p"
           "</parentCatalogId><digest>0123456789abcdef0123456789abcdef</digest><fileEtag>7</fileEtag><fileVersion>1"
           "</fileVersion><tombstoned>0</tombstoned><moved>0</moved><proxyID></proxyID><extInfo><item><key>k</key>"
           "<value>v</value></item></extInfo><exif><createTime>20240101</createTime></exif></contentInfo>";
}

// One full page of a synchronisation: 50 catalogs and 200 contents.
std::string syncPage() {
    // The syncToken 5000000000 is above the largest unsigned 32-bit value, 4294967295, so a reader
    // that narrows it to 32 bits would change it. The length attributes state the same 50 and 200
    // that the loops below write.
    std::string xml = R"(<?xml version="1.0" encoding="UTF-8"?><syncDirFileInfo resultCode="0"><syncDirFileInfoRsp>)"
                      "<syncToken>5000000000</syncToken><snapshotToken>1</snapshotToken><completed>0</completed>"
                      "<catalogInfoList length=\"50\">";
    for (int i = 0; i < 50; ++i) xml += catalogXml(i);
    xml += "</catalogInfoList><contentInfoList length=\"200\">";
    for (int i = 0; i < 200; ++i) xml += contentXml(i);
    return xml + "</contentInfoList></syncDirFileInfoRsp></syncDirFileInfo>";
}

// The parser leaves its result in the dictionary under SyncDirFileInfoOutput. Fetching it by that
// key and type is part of the timed work.
void BM_ReadSyncDirFileInfoPage(benchmark::State& state) {
    const auto xml = syncPage();
    for (auto _ : state) {
        auto dict = FXDictionary::dictionary();
        NDUtils::parseSyncDirFileInfoXmlResponseWithDic(xml, dict);
        benchmark::DoNotOptimize(dict->objectForKeyAs<SyncDirFileInfoOutput>("SyncDirFileInfoOutput"));
    }
}
BENCHMARK(BM_ReadSyncDirFileInfoPage)->Unit(benchmark::kMillisecond);

// The same records read with libxml2 alone: each field of a catalog and a content by its element's
// name (texts as they are, numbers and flags converted, a content's missing texts empty, its extInfo
// items and exif), in the same record types, and the page's tokens.
namespace bare {

using Texts = std::optional<std::string> NDContentInfo::*;
using Numbers = std::int64_t NDContentInfo::*;

// Returns a pointer into the document, not a copy, so it must be used before xmlFreeDoc. Just the
// first child is looked at; an element without children, such as the empty proxyID, gives "" and
// never null, which lets the callers convert or assign it without a check.
const char* textOf(xmlNodePtr node) {
    return node->children && node->children->type == XML_TEXT_NODE && node->children->content
               ? reinterpret_cast<const char*>(node->children->content)
               : "";
}
// An empty text gives 0, as strtoll does when it finds no digits.
std::int64_t number(const char* text) { return std::strtoll(text, nullptr, 10); }
// Decides by the first character alone: "true" and "1" are true, while "false", "0" and an empty
// text, whose first character is the terminating zero, are false.
bool flag(const char* text) { return text[0] == 't' || text[0] == 'T' || (text[0] >= '1' && text[0] <= '9'); }

// Maps an element name to the member it fills, so content needs one lookup instead of a comparison
// per field. The table is built on the first call and then shared. std::less<> allows a lookup by
// string_view without building a std::string for each element. A new text field needs just an
// entry here, which also gives it its empty default.
const std::map<std::string, Texts, std::less<>>& contentTexts() {
    static const std::map<std::string, Texts, std::less<>> fields{
        {"contentID", &NDContentInfo::contentID}, {"digest", &NDContentInfo::digest},
        {"contentName", &NDContentInfo::contentName}, {"contentSuffix", &NDContentInfo::contentSuffix},
        {"contentDesc", &NDContentInfo::contentDesc}, {"thumbnailURL", &NDContentInfo::thumbnailURL},
        {"updateTime", &NDContentInfo::updateTime}, {"bigthumbnailURL", &NDContentInfo::bigthumbnailURL},
        {"presentURL", &NDContentInfo::presentURL}, {"presentLURL", &NDContentInfo::presentLURL},
        {"presentHURL", &NDContentInfo::presentHURL}, {"uploadTime", &NDContentInfo::uploadTime},
        {"updateShareTime", &NDContentInfo::updateShareTime}, {"channel", &NDContentInfo::channel},
        {"parentCatalogId", &NDContentInfo::parentCatalogId}, {"version", &NDContentInfo::version},
        {"proxyID", &NDContentInfo::proxyID}, {"owner", &NDContentInfo::owner},
        {"modifier", &NDContentInfo::modifier}};
    return fields;
}
// The counterpart for numbers. Its members must be exactly std::int64_t to fit the pointer type. A
// name should stand in one table alone, since content searches the texts first.
const std::map<std::string, Numbers, std::less<>>& contentNumbers() {
    static const std::map<std::string, Numbers, std::less<>> fields{
        {"contentSize", &NDContentInfo::contentSize}, {"contentType", &NDContentInfo::contentType},
        {"contentOrigin", &NDContentInfo::contentOrigin}, {"safestate", &NDContentInfo::safestate},
        {"transferstate", &NDContentInfo::transferstate}, {"commentCount", &NDContentInfo::commentCount},
        {"shareDoneeCount", &NDContentInfo::shareDoneeCount}, {"openType", &NDContentInfo::openType},
        {"etagOprType", &NDContentInfo::ETagOprType}, {"auditResult", &NDContentInfo::auditResult},
        {"fileVersion", &NDContentInfo::fileVersion}, {"fileEtag", &NDContentInfo::fileEtag},
        {"tombstoned", &NDContentInfo::tombstoned}, {"moved", &NDContentInfo::moved},
        {"shareType", &NDContentInfo::shareType}};
    return fields;
}

// Reads one contentInfo element by sorting each child into texts, numbers or the three special
// names; unknown elements are passed over. A repeated text or number element overwrites the
// earlier one, so the last wins.
std::shared_ptr<NDContentInfo> content(xmlNodePtr element) {
    auto c = std::make_shared<NDContentInfo>();
    // Defaults go in before the walk so that elements present can overwrite them. After it, an
    // absent text is "" rather than nullopt, and extInfo is an empty container rather than unset.
    // exif stays null unless its element occurs.
    for (const auto& [name, field] : contentTexts()) (*c).*field = "";
    c->extInfo.emplace();
    for (xmlNodePtr f = element->children; f; f = f->next) {
        if (f->type != XML_ELEMENT_NODE) continue;
        const std::string_view name = reinterpret_cast<const char*>(f->name);
        if (auto t = contentTexts().find(name); t != contentTexts().end()) {
            (*c).*(t->second) = textOf(f);
        } else if (auto n = contentNumbers().find(name); n != contentNumbers().end()) {
            (*c).*(n->second) = number(textOf(f));
        } else if (name == "isShared") {
            c->isShared = flag(textOf(f));
        } else if (name == "extInfo") {
            for (xmlNodePtr item = f->children; item; item = item->next) {
                const char *key = nullptr, *value = nullptr;
                for (xmlNodePtr kv = item->children; kv; kv = kv->next) {
                    if (!std::strcmp(reinterpret_cast<const char*>(kv->name), "key")) key = textOf(kv);
                    if (!std::strcmp(reinterpret_cast<const char*>(kv->name), "value")) value = textOf(kv);
                }
                // An item counts only if both elements were there. An empty key or value element
                // still counts, because textOf gives "" for it and not null. The item in
                // contentXml ends as extInfo["k"] = "v", and a repeated key would keep its last
                // value.
                if (key && value) (*c->extInfo)[key] = value;
            }
        } else if (name == "exif") {
            c->exif = std::make_shared<NDExif>();
            for (xmlNodePtr e = f->children; e; e = e->next)
                if (!std::strcmp(reinterpret_cast<const char*>(e->name), "createTime")) c->exif->createTime = textOf(e);
        }
    }
    return c;
}

// Sets just the members whose elements occur. Unlike content, it puts no empty texts in first, so
// an absent field keeps the default of CatalogInfo.
std::shared_ptr<CatalogInfo> catalog(xmlNodePtr element) {
    auto c = std::make_shared<CatalogInfo>();
    for (xmlNodePtr f = element->children; f; f = f->next) {
        if (f->type != XML_ELEMENT_NODE) continue;
        const std::string_view name = reinterpret_cast<const char*>(f->name);
        const char* text = textOf(f);
        if (name == "catalogID") c->catalogID = text;
        else if (name == "catalogName") c->catalogName = text;
        else if (name == "catalogType") c->catalogType = number(text);
        else if (name == "createTime") c->createTime = text;
        else if (name == "updateTime") c->updateTime = text;
        else if (name == "isShared") c->isShared = flag(text);
        else if (name == "parentCatalogId") c->parentCatalogId = text;
        else if (name == "dirEtag") c->dirEtag = number(text);
        else if (name == "tombstoned") c->tombstoned = number(text);
        else if (name == "moved") c->moved = number(text);
        else if (name == "isFixedDir") c->isFixedDir = number(text);
        else if (name == "path") c->path = text;
        else if (name == "proxyID") c->proxyID = text;
    }
    return c;
}

// Reads the whole page into records that own their texts. That is why the document can be released
// before the result is returned: no pointer from textOf outlives this function.
std::shared_ptr<SyncDirFileInfoRes> page(const std::string& xml) {
    xmlDocPtr doc = xmlReadMemory(xml.data(), static_cast<int>(xml.size()), nullptr, "UTF-8", XML_PARSE_NOBLANKS);
    auto res = std::make_shared<SyncDirFileInfoRes>();
    // Starts at the children of the root's first child, syncDirFileInfoRsp, so the page must have
    // that element first under its root.
    for (xmlNodePtr f = xmlDocGetRootElement(doc)->children->children; f; f = f->next) {
        const std::string_view name = reinterpret_cast<const char*>(f->name);
        if (name == "syncToken") res->syncToken = number(textOf(f));
        else if (name == "snapshotToken") res->snapshotToken = number(textOf(f));
        else if (name == "completed") res->completed = number(textOf(f));
        else if (name == "catalogInfoList") {
            // The list is created as soon as its element is seen, so an empty list in the reply
            // differs from a list that was not sent, which stays unset.
            res->catalogInfoList.emplace();
            for (xmlNodePtr e = f->children; e; e = e->next) res->catalogInfoList->push_back(catalog(e));
        } else if (name == "contentInfoList") {
            res->contentInfoList.emplace();
            for (xmlNodePtr e = f->children; e; e = e->next) res->contentInfoList->push_back(content(e));
        }
    }
    xmlFreeDoc(doc);
    return res;
}

}  // namespace bare

void BM_BareLibxml2SyncDirFileInfoPage(benchmark::State& state) {
    const auto xml = syncPage();
    for (auto _ : state) benchmark::DoNotOptimize(bare::page(xml));
}
BENCHMARK(BM_BareLibxml2SyncDirFileInfoPage)->Unit(benchmark::kMillisecond);

// A whole-catalog tree 7 levels deep, 4 sub-folders a folder: 5,461 catalogs.
void nodeXml(std::string& xml, int depth, std::string id) {
    xml += "<catalogNode><catalogID>" + id + "</catalogID><catalogName>Folder " + id + "</catalogName>";
    // A folder at depth 0 is a leaf and gets no childNodeList at all, not an empty one. Child IDs
    // extend the parent's, such as r, r.0 and r.0.3, so each catalog in the tree has its own ID.
    if (depth > 0) {
        xml += "<childNodeList>";
        for (int i = 0; i < 4; ++i) nodeXml(xml, depth - 1, id + "." + std::to_string(i));
        xml += "</childNodeList>";
    }
    xml += "</catalogNode>";
}
std::string wholeCatalog() {
    std::string xml = R"(<?xml version="1.0" encoding="UTF-8"?><getWholeCatalog resultCode="0">)";
    // Depth 6 at the root gives seven levels: 1 + 4 + 16 + 64 + 256 + 1024 + 4096 = 5461 catalogs.
    nodeXml(xml, 6, "r");
    return xml + "</getWholeCatalog>";
}

// Counts the node itself plus its subtrees; a node without a list counts as 1. Entries of a list
// must not be null, since each is dereferenced.
std::size_t count(const CatalogNode& node) {
    std::size_t n = 1;
    if (node.childNodeList)
        for (const auto& child : *node.childNodeList) n += count(*child);
    return n;
}

// Builds the tree each round, and reports its catalogs and the round's peak heap.
template <class Make>
void measureTree(benchmark::State& state, Make make) {
    // Both values are overwritten each round, so the counters report the last round, not a maximum
    // or an average over the rounds.
    double peak = 0;
    std::size_t nodes = 0;
    for (auto _ : state) {
        // Must come before make, so that the measurement covers all the allocations of the build.
        // The value is read while the tree is still alive.
        heap::Peak measure;
        auto tree = make();
        nodes = count(*tree);
        peak = measure.kib();
        benchmark::DoNotOptimize(tree);
    }
    state.counters["nodes"] = static_cast<double>(nodes);
    state.counters["peak_KiB"] = peak;
}

void BM_ReadWholeCatalogTree(benchmark::State& state) {
    const auto xml = wholeCatalog();
    // The dictionary is local to the lambda and is still alive while the tree is built from it.
    // The reported peak therefore includes both, and the time includes releasing the dictionary.
    measureTree(state, [&] {
        auto dict = FXDictionary::dictionary();
        NDUtils::parseQueryWholeCatalogXmlOutput(xml, dict);
        return NDUtils::parseSContentsAndCatalogsWithDictionary(dict);
    });
}
BENCHMARK(BM_ReadWholeCatalogTree)->Unit(benchmark::kMillisecond);

// The same tree built straight from the document in one pass: a node's last catalogID and
// catalogName, and its childNodeList's catalog nodes in order. The reader goes through dictionaries
// first, as its callers expect them; this is the floor that step costs against, in no pair.
std::shared_ptr<CatalogNode> bareCatalogNode(xmlNodePtr element) {
    auto node = std::make_shared<CatalogNode>();
    for (xmlNodePtr f = element->children; f; f = f->next) {
        if (f->type != XML_ELEMENT_NODE) continue;
        const std::string_view name = reinterpret_cast<const char*>(f->name);
        if (name == "catalogID") node->catalogID = bare::textOf(f);
        else if (name == "catalogName") node->catalogName = bare::textOf(f);
        else if (name == "childNodeList") {
            // A second childNodeList in the same node would replace the first one, in keeping with
            // the last-wins rule for the texts.
            node->childNodeList.emplace();
            for (xmlNodePtr c = f->children; c; c = c->next)
                if (c->type == XML_ELEMENT_NODE) node->childNodeList->push_back(bareCatalogNode(c));
        }
    }
    return node;
}

void BM_OnePassWholeCatalogTree(benchmark::State& state) {
    const auto xml = wholeCatalog();
    measureTree(state, [&] {
        // The document stays alive until the tree is complete, so the peak here holds document and
        // tree together, but no dictionaries. The tree copies its texts and does not need the
        // document afterwards.
        xmlDocPtr doc = xmlReadMemory(xml.data(), static_cast<int>(xml.size()), nullptr, "UTF-8", XML_PARSE_NOBLANKS);
        auto tree = bareCatalogNode(xmlDocGetRootElement(doc)->children);
        xmlFreeDoc(doc);
        return tree;
    });
}
BENCHMARK(BM_OnePassWholeCatalogTree)->Unit(benchmark::kMillisecond);

// The whole-catalog read in its two steps, each beside bare code doing that step's work: the reply
// into nested dictionaries (the last catalogID, catalogName and childNodeList of a node; one
// dictionary for each child of a childNodeList), then the tree from those dictionaries.
void bareCatalogDictionary(xmlNodePtr element, FXDictionary& out) {
    // The walk just remembers the last element of each name, and the values are built after it. A
    // repeated childNodeList thus costs no dictionaries for the earlier one.
    xmlNodePtr id = nullptr, name = nullptr, list = nullptr;
    for (xmlNodePtr f = element->children; f; f = f->next) {
        if (f->type != XML_ELEMENT_NODE) continue;
        const std::string_view tag = reinterpret_cast<const char*>(f->name);
        if (tag == "catalogID") id = f;
        else if (tag == "catalogName") name = f;
        else if (tag == "childNodeList") list = f;
    }
    // Made once for the program and not per call, since this function runs for each of the 5,461
    // catalogs.
    static const std::string idKey = "catalogID", nameKey = "catalogName", listKey = "childNodeList";
    // Room is added to what is already there: the top dictionary arrives with the result code in
    // it, so it asks for 1 + 3 = 4 entries.
    out.reserve(out.count() + 3);
    if (id) out.setObjectForKey(std::string(bare::textOf(id)), idKey);
    if (name) out.setObjectForKey(std::string(bare::textOf(name)), nameKey);
    if (list) {
        FXArray children;
        children.reserve(xmlChildElementCount(list));
        for (xmlNodePtr c = list->children; c; c = c->next) {
            // Any child node gets a dictionary, but just an element fills it. A non-element child
            // would leave an empty one, which bareTreeFromDictionary later drops because it has no
            // catalogID.
            auto child = FXDictionary::dictionary();
            if (c->type == XML_ELEMENT_NODE) bareCatalogDictionary(c, *child);
            // The child is stored as a pointer to FXObject, not to FXDictionary. std::any_cast
            // matches the exact stored type, and bareTreeFromDictionary asks for this one.
            children.emplace_back(std::shared_ptr<FXObject>(std::move(child)));
        }
        out.setObjectForKey(std::move(children), listKey);
    }
}

std::shared_ptr<FXDictionary> bareWholeCatalogDictionary(const std::string& xml) {
    auto dict = FXDictionary::dictionary();
    xmlDocPtr doc = xmlReadMemory(xml.data(), static_cast<int>(xml.size()), nullptr, "UTF-8", XML_PARSE_NOBLANKS);
    xmlNodePtr root = xmlDocGetRootElement(doc);
    // xmlGetProp returns a copy that the caller owns, so it is released once its text is in the
    // dictionary.
    xmlChar* code = xmlGetProp(root, BAD_CAST ndreply::frame::resultCode.name);
    dict->setObjectForKey(std::string(reinterpret_cast<const char*>(code)), kNDReplyResultCode);
    xmlFree(code);
    // The top catalog's fields go into the same dictionary as the result code, not into a nested
    // one. That is why the tree can be built by starting from the returned dictionary itself.
    bareCatalogDictionary(root->children, *dict);
    xmlFreeDoc(doc);
    return dict;
}

// Texts, lists and dictionaries compared by what they hold.
bool sameValues(const FXId& a, const FXId& b);
// Compares the key lists first, so a key held by one side alone makes the two differ. After that,
// each key is known to be in both, and the values are compared in pairs. It and sameValues call
// each other down through the nested lists.
bool sameDictionaries(const FXDictionary& a, const FXDictionary& b) {
    if (a.allKeys() != b.allKeys()) return false;
    for (const auto& key : a.allKeys())
        if (!sameValues(a.objectRefForKey(key), b.objectRefForKey(key))) return false;
    return true;
}
bool sameValues(const FXId& a, const FXId& b) {
    // The type check must come before the cast of b, which gives a null pointer when b holds no
    // string.
    if (const auto* x = std::any_cast<std::string>(&a)) return b.type() == a.type() && *x == *std::any_cast<std::string>(&b);
    if (const auto* x = std::any_cast<FXArray>(&a)) {
        const auto* y = std::any_cast<FXArray>(&b);
        if (!y || x->size() != y->size()) return false;
        // Lists are compared position by position, so the same children in another order count as
        // different.
        for (std::size_t i = 0; i < x->size(); ++i)
            if (!sameValues((*x)[i], (*y)[i])) return false;
        return true;
    }
    // What is neither text nor list must be a dictionary on both sides. A value of any other kind
    // compares as unequal, even to itself.
    auto x = FXDictionaryOf(a), y = FXDictionaryOf(b);
    return x && y && sameDictionaries(*x, *y);
}

void BM_WholeCatalogIntoDictionaries(benchmark::State& state) {
    const auto xml = wholeCatalog();
    for (auto _ : state) {
        auto dict = FXDictionary::dictionary();
        NDUtils::parseQueryWholeCatalogXmlOutput(xml, dict);
        benchmark::DoNotOptimize(dict);
    }
}
BENCHMARK(BM_WholeCatalogIntoDictionaries)->Unit(benchmark::kMillisecond);

void BM_BareLibxml2WholeCatalogDictionaries(benchmark::State& state) {
    const auto xml = wholeCatalog();
    {
        // Both sides give the same dictionaries (gone before the measuring starts).
        auto ours = FXDictionary::dictionary();
        NDUtils::parseQueryWholeCatalogXmlOutput(xml, ours);
        // Runs before the loop and so outside the timing. After SkipWithError the loop below makes
        // no rounds, and the run reports the error instead of a time for unequal work.
        if (!sameDictionaries(*ours, *bareWholeCatalogDictionary(xml))) state.SkipWithError("dictionaries differ");
    }
    for (auto _ : state) benchmark::DoNotOptimize(bareWholeCatalogDictionary(xml));
}
BENCHMARK(BM_BareLibxml2WholeCatalogDictionaries)->Unit(benchmark::kMillisecond);

// Builds the node for one dictionary and, by recursion, for its children. Texts are copied, so the
// tree does not depend on the dictionary afterwards. A dictionary without a catalogID text gives
// null, while a missing name or child list just leaves that member unset.
std::shared_ptr<CatalogNode> bareTreeFromDictionary(const FXDictionary& dict) {
    static const std::string idKey = "catalogID", nameKey = "catalogName", listKey = "childNodeList";
    // The pointer form of any_cast gives null for an absent or differently typed value and does
    // not throw. It points into the dictionary, which must stay unchanged while the pointer is in
    // use.
    const auto* id = std::any_cast<std::string>(&dict.objectRefForKey(idKey));
    if (!id) return nullptr;
    auto node = std::make_shared<CatalogNode>();
    node->catalogID = *id;
    if (const auto* name = std::any_cast<std::string>(&dict.objectRefForKey(nameKey))) node->catalogName = *name;
    if (const auto* children = std::any_cast<FXArray>(&dict.objectRefForKey(listKey))) {
        node->childNodeList.emplace();
        node->childNodeList->reserve(children->size());
        for (const auto& child : *children) {
            // Relies on how the lists are filled: each entry must hold a std::shared_ptr<FXObject>
            // whose object really is an FXDictionary, as neither the cast here nor the static_cast
            // below checks it.
            const auto& object = *std::any_cast<std::shared_ptr<FXObject>>(&child);
            // A child that gives null is left out, so the list can end shorter than the array it
            // was reserved for, and it never holds null entries, which count could not take.
            if (auto made = bareTreeFromDictionary(static_cast<const FXDictionary&>(*object)))
                node->childNodeList->push_back(std::move(made));
        }
    }
    return node;
}

void BM_WholeCatalogTreeFromDictionaries(benchmark::State& state) {
    // The dictionaries are made once before the loop and reused in each round, so the time covers
    // building and releasing the tree, without any XML parsing.
    auto dict = FXDictionary::dictionary();
    NDUtils::parseQueryWholeCatalogXmlOutput(wholeCatalog(), dict);
    for (auto _ : state) benchmark::DoNotOptimize(NDUtils::parseSContentsAndCatalogsWithDictionary(dict));
}
BENCHMARK(BM_WholeCatalogTreeFromDictionaries)->Unit(benchmark::kMillisecond);

// Starts from dictionaries made by NDUtils and not by the bare code, so both sides of this pair
// read the same input.
void BM_BareTreeFromDictionaries(benchmark::State& state) {
    auto dict = FXDictionary::dictionary();
    NDUtils::parseQueryWholeCatalogXmlOutput(wholeCatalog(), dict);
    // Compares the number of catalogs alone, not their IDs or names; both sides should reach 5461.
    if (count(*bareTreeFromDictionary(*dict)) != count(*NDUtils::parseSContentsAndCatalogsWithDictionary(dict)))
        state.SkipWithError("trees differ");
    for (auto _ : state) benchmark::DoNotOptimize(bareTreeFromDictionary(*dict));
}
BENCHMARK(BM_BareTreeFromDictionaries)->Unit(benchmark::kMillisecond);

// The whole read as the reader does it, both steps in bare code.
void BM_BareLibxml2WholeCatalogTree(benchmark::State& state) {
    const auto xml = wholeCatalog();
    // The document is already released when bareWholeCatalogDictionary returns, and the temporary
    // dictionary lives until the tree is finished. The peak is thus the larger of document with
    // dictionaries and dictionaries with tree.
    measureTree(state, [&] { return bareTreeFromDictionary(*bareWholeCatalogDictionary(xml)); });
}
BENCHMARK(BM_BareLibxml2WholeCatalogTree)->Unit(benchmark::kMillisecond);

// Writes the file on the first call and returns the same path from then on. The process ID in the
// name keeps two runs at the same time from sharing a file. The stream closes when the lambda
// ends, so the data has been handed over before a caller gets the path.
const fs::path& bigFile() {
    static const fs::path path = [] {
        auto p = fs::temp_directory_path() / ("pelix-bench-md5-" + std::to_string(::getpid()));
        std::ofstream out(p, std::ios::binary);
        std::string block(1 << 20, 'x');
        for (int i = 0; i < 64; ++i) {
            // Writes 64 blocks of 1 MiB, each starting with its own number from 0 to 63, so no two
            // blocks are equal and a read that repeats or swaps blocks would change the digest.
            block[0] = static_cast<char>(i);
            out << block;
        }
        return p;
    }();
    return path;
}

void BM_DigestOf64MiB(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(NDUtils::FileMD5HashCreateWithPath(bigFile().string()));
    // One round digests 64 << 20 = 67,108,864 bytes; multiplied by the rounds, this lets the
    // library report a throughput beside the time.
    state.SetBytesProcessed(state.iterations() * (64LL << 20));
}
BENCHMARK(BM_DigestOf64MiB)->Unit(benchmark::kMillisecond);

void BM_RawOpenSslMd5Of64MiB(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(cloudbench::rawMd5OfFile(bigFile()));
    state.SetBytesProcessed(state.iterations() * (64LL << 20));
}
BENCHMARK(BM_RawOpenSslMd5Of64MiB)->Unit(benchmark::kMillisecond);

}  // namespace

PELIX_BENCH_PAIR(BM_ReadReplyOf1000Contents, BM_BareLibxml2ParseAndWalk, "a cloud reply of 1,000 contents into dictionaries", "a bare libxml2 parse and walk into maps of texts");
PELIX_BENCH_PAIR(BM_ReadSyncDirFileInfoPage, BM_BareLibxml2SyncDirFileInfoPage, "a cloud sync page of 50 catalogs and 200 contents into its records", "a bare libxml2 parse and walk into the same records");
PELIX_BENCH_PAIR(BM_ReadWholeCatalogTree, BM_BareLibxml2WholeCatalogTree, "a whole-catalog reply of 5,461 catalogs into a tree", "a bare libxml2 parse and walk into the same dictionaries, then bare code building the same tree from them");
PELIX_BENCH_PAIR(BM_WholeCatalogIntoDictionaries, BM_BareLibxml2WholeCatalogDictionaries, "its first step: the whole-catalog reply of 5,461 catalogs into dictionaries", "a bare libxml2 parse and walk into the same dictionaries");
PELIX_BENCH_PAIR(BM_WholeCatalogTreeFromDictionaries, BM_BareTreeFromDictionaries, "its second step: the tree of 5,461 catalogs from those dictionaries", "bare code building the same tree from them");
PELIX_BENCH_PAIR(BM_DigestOf64MiB, BM_RawOpenSslMd5Of64MiB, "MD5 of a 64 MiB file", "OpenSSL MD5");

// Blocks from take carry a header that give and resize read, so a block from another allocator
// must never reach them. Installing the four functions together, before libxml2 allocates, keeps
// that rule. xmlMemSetup expects them in this order: free, malloc, realloc, strdup.
int main(int argc, char** argv) {
    // libxml2's allocations go through the same count, from before its first one.
    xmlMemSetup(heap::give, heap::take, heap::resize, heap::copyText);
    return pelix::bench::run(argc, argv, {}, [] {
        // With an error code passed in, a failed removal of the temporary file is ignored and does
        // not throw.
        std::error_code ec;
        fs::remove(bigFile(), ec);
    });
}
