#include "sandbox/cloud/CloudDiskModel.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <functional>
#include <memory>

#include "sandbox/cloud/CloudXml.h"

namespace sandbox {
namespace {

// The children a body's request element takes, in order; "?" marks an
// element that may be left out. `wrapper` is the element below the root that
// holds them, or nothing when the root holds them itself.
struct Shape {
    const char* root;
    const char* wrapper;
    std::vector<const char*> children;
    const char* account;  // the element that names the user, or nullptr
};

const std::vector<Shape>& shapes() {
    static const std::vector<Shape> all = {
        {"getDiskInfo", nullptr, {"MSISDN"}, "MSISDN"},
        {"getContentInfosByType", nullptr,
         {"MSISDN", "isSumnum", "contentType", "contentSortType", "sortDirection", "startNumber", "endNumber",
          "channelList", "tag"},
         "MSISDN"},
        {"getAllContentInfosBySuffix", nullptr,
         {"MSISDN", "isSumnum", "contentType", "contentSortType", "sortDirection", "startNumber", "endNumber",
          "channelList", "contentSuffix", "catalogID"},
         "MSISDN"},
        {"getContentInfo", nullptr, {"contentID", "entryShareCatalogID", "ownerMSISDN", "path?"}, "ownerMSISDN"},
        {"updateContentInfo", nullptr, {"MSISDN", "contentID", "contentName", "Desc", "tagList", "path?"}, "MSISDN"},
        {"getMutiCtnThbnlURLs", nullptr,
         {"MSISDN", "array", "array", "cutType", "filterType", "suffix", "needType"}, "MSISDN"},
        {"searchCtlgCntnt", "searchCtlgCntntReq",
         {"account", "parentCtlgID", "keyList", "depth", "objType", "order", "orderField", "startNum", "endNum"},
         "account"},
        {"getWholeCatalog", nullptr, {"ownerMSISDN"}, "ownerMSISDN"},
        {"getDisk", nullptr,
         {"MSISDN", "catalogID", "entryShareCatalogID", "filterType", "catalogSortType", "contentType",
          "contentSortType", "sortDirection", "startNumber", "endNumber", "channelList", "catalogType", "path?"},
         "MSISDN"},
        {"creatCatalog", nullptr, {"parentcatalogID", "newcatalogName", "ownerMSISDN", "catalogType", "path?"},
         "ownerMSISDN"},
        {"creatMultiCatalog", "creatMultiCatalogReq", {"account", "newCtlgLst"}, "account"},
        {"moveContentCatalog", nullptr, {"msisdn", "contentInfoList", "catalogInfoList", "newCatalogID"}, "msisdn"},
        {"multiGetCatalogFileInfos", "multiGetCatalogFileInfosReq", {"account", "ctlgIDList", "fileIDList"},
         "account"},
        {"syncDirFileInfo", "syncDirFileInfoReq",
         {"account", "catalogIDList", "syncToken", "depth", "syncFlag", "snapshotToken", "pageSize?", "inhDelItem?"},
         "account"},
        {"delCatalogContent", nullptr, {"ownerMSISDN", "catalogIDs", "contentIDs"}, "ownerMSISDN"},
        {"copyContentCatalog", nullptr, {"msisdn", "contentInfoList", "catalogInfoList", "newCatalogID"}, "msisdn"},
        {"updateCatalogInfo", nullptr,
         {"MSISDN", "catalogID", "catalogName", "catalogType", "path?", "manualRename?"}, "MSISDN"},
        {"mgtVirDirInfo", "mgtVirDirInfoReq", {"account", "virCatalogID", "contentIDList", "catalogIDList", "opr"},
         "account"},
        {"simpleSearch", "simpleSearchReq", {"account", "scope", "keyword", "startNum", "endNum"}, "account"},
        {"qryCtnCtlgCount", nullptr, {"MSISDN", "catalogID", "contentType"}, "MSISDN"},
        {"advanceSearch", "advanceSearchReq",
         {"account", "scope", "startNum", "endNum", "fileCond?", "ctlgCond?", "msgCond?"}, "account"},
        {"getCatalogInfos", "getCatalogInfosReq", {"account", "ctlgID", "pageToken?"}, "account"},
        {"newEvent", "newEventReq",
         {"account?", "eventType", "space?", "subObjects?", "objectNum", "clientType?", "extInfo?"}, "account"},
        {"getEvents", "getEventsReq",
         {"account?", "eventSort?", "eventIDs?", "spaceSort", "spaceOwner?", "bNum", "eNum", "bTime?", "eTime?"},
         "account"},
        {"undoEvent", "undoEventReq", {"account?", "eventOwner?", "eventID?"}, "account"},
        {"getOutLink", "getOutLinkReq", {"account", "encrypt?", "coIDLst", "caIDLst", "pubType", "desc", "viewerLst"},
         "account"},
        {"getOutLinkLst", "getOutLinkLstReq", {"account", "srt", "srtDr", "bNum", "eNum", "bTime", "eTime"}, "account"},
        {"getOutLinkInfo", "getOutLinkInfoReq",
         {"account", "linkID", "passwd?", "pCaID", "caSrt", "coSrt", "bNum", "eNum"}, "account"},
        {"delOutLink", "delOutLinkReq", {"account", "linkIDs"}, "account"},
        {"modOutLink", "modOutLinkReq", {"account?", "linkID?", "passwdOpr", "desc?", "linkName?"}, "account"},
        {"inviteShare", "inviteShareReq", {"ntfType", "inviteInfo?"}, nullptr},
        {"cancelShare", "cancelShareReq", {"sharer", "sharingRscID?"}, "sharer"},
        {"getShareList", "getShareListReq",
         {"account", "sndRcv", "pageToken?", "status", "readStatus", "retrievalItem", "shrType"}, "account"},
        {"getShareInfo", "getShareInfoReq", {"account", "shareRscIDList?"}, "account"},
        {"leaveShare", "leaveShareReq", {"account", "catalogIDList?", "contentIDList?"}, "account"},
        {"replyShare", "replyShareReq",
         {"account", "status", "readStatus", "replyAllFlag", "catalogIDList?", "contentIDList?"}, "account"},
        {"createFileLink", "createFileLinkReq",
         {"account", "contentID", "linkType", "expiration", "maxDownloadTimes", "interval", "expandParams?"},
         "account"},
    };
    return all;
}

const Shape* shapeOf(const std::string& root) {
    for (const auto& shape : shapes())
        if (root == shape.root) return &shape;
    return nullptr;
}

using namespace cloudxml;
namespace sf = ndreply::search;
namespace hf = ndreply::share;
namespace ef = ndreply::event;
namespace uf = ndreply::contentUpdate;
namespace tf = ndreply::thumbnail;
namespace opf = ndreply::catalogOps;

std::string diskSuccess(const std::string& root, const std::string& inner = "") { return codedReply(root, "0", inner); }

// The service reports a refusal both ways its replies carry a description.
std::string refusal(const std::string& request, const std::string& code, const std::string& desc) {
    auto root = CloudLinkModel::replyRootOf(request);
    return openReply(root, code, desc) + el(ndreply::frame::descChild, desc) + "</" + root + ">";
}

std::int64_t integer(const std::string& text) { return std::strtoll(text.c_str(), nullptr, 10); }

// Thrown by a handler to answer with a refusal.
struct DiskRefused {
    std::string code;
    std::string desc;
};

constexpr const char* kBadBody = "200049104";
constexpr const char* kNameTaken = "204009405";

}  // namespace

// A parsed body: the request element and lookups below it.
struct CloudDiskModel::Request {
    std::shared_ptr<xmlDoc> doc;
    xmlNodePtr element = nullptr;

    std::string text(const char* name) const { return contentOf(child(element, name)); }
    bool has(const char* name) const { return child(element, name) != nullptr; }
    std::int64_t number(const char* name) const { return integer(text(name)); }
    std::vector<std::string> list(const char* name) const {
        std::vector<std::string> out;
        for (xmlNodePtr entry : elements(child(element, name))) out.push_back(contentOf(entry));
        return out;
    }
    xmlNodePtr node(const char* name) const { return child(element, name); }
};

CloudDiskModel::CloudDiskModel() : CloudDiskModel(std::make_shared<Service>(), kUserID) {}

CloudDiskModel::CloudDiskModel(std::shared_ptr<Service> service, std::string cloudID)
    : service_(std::move(service)), cloudID_(std::move(cloudID)) {
    std::lock_guard lock(service_->mutex);
    clear();
}

std::string CloudDiskModel::cloudIDOf(const std::string& account) { return account + "01"; }

void CloudDiskModel::reset() {
    service_->links.reset();
    std::lock_guard lock(service_->mutex);
    clear();
}

CloudDiskModel::Kept CloudDiskModel::kept() const {
    std::lock_guard lock(service_->mutex);
    return {catalogs_, contents_, order_, presets_, counter_, diskSize_, freeDiskSize_};
}

void CloudDiskModel::restore(Kept kept) {
    std::lock_guard lock(service_->mutex);
    catalogs_ = std::move(kept.catalogs);
    contents_ = std::move(kept.contents);
    order_ = std::move(kept.order);
    presets_ = std::move(kept.presets);
    counter_ = kept.counter;
    diskSize_ = kept.diskSize;
    freeDiskSize_ = kept.freeDiskSize;
}

void CloudDiskModel::clear() {
    catalogs_.clear();
    contents_.clear();
    order_.clear();
    presets_.clear();
    events_.clear();
    counter_ = 0;
    pageSize_ = 200;
    diskSize_ = 20480;
    freeDiskSize_ = 10240;
    auto root = newPresetCatalog(kRootPreset, "", "/");
    auto phone = newPresetCatalog("00019700101000000041", root, "Phone Folder");
    newPresetCatalog("00019700101000000043", phone, "Photo");
    newPresetCatalog("00019700101000000044", phone, "Video");
    newPresetCatalog("00019700101000000045", phone, "Music");
    newPresetCatalog("00019700101000000046", phone, "Document");
    Catalog virtualCatalog;
    virtualCatalog.id = kVirtualCatalog;
    virtualCatalog.name = "Recycle";
    virtualCatalog.fixed = true;
    catalogs_[kVirtualCatalog] = virtualCatalog;
    Catalog backups;
    backups.id = kContactsBackupCatalog;
    backups.name = "Contacts Backup";
    backups.parentID = root;
    backups.fixed = true;
    catalogs_[kContactsBackupCatalog] = backups;
    newContent(presets_["00019700101000000043"], "beach.jpg", 204800, 1);
    newContent(presets_["00019700101000000046"], "notes.txt", 1024, 5);
    newContent(root, "readme.pdf", 4096, 5);
}

void CloudDiskModel::setDiskSize(std::int64_t diskSize, std::int64_t freeDiskSize) {
    std::lock_guard lock(service_->mutex);
    diskSize_ = diskSize;
    freeDiskSize_ = freeDiskSize;
}

bool CloudDiskModel::handles(const std::string& root) { return shapeOf(root) != nullptr; }

std::string CloudDiskModel::newCatalog(const std::string& parentID, const std::string& name, bool fixed,
                                       std::string id) {
    Catalog c;
    c.id = id.empty() ? "C" + std::to_string(service_->nextID++) + "0000000000000" : std::move(id);
    c.name = name;
    c.parentID = parentID;
    c.fixed = fixed;
    c.changed = ++counter_;
    catalogs_[c.id] = c;
    order_.push_back(c.id);
    return c.id;
}

std::string CloudDiskModel::newPresetCatalog(const std::string& presetID, const std::string& parentID,
                                             const std::string& name) {
    auto id = newCatalog(parentID, name, true, cloudID_ + presetID);
    presets_[presetID] = id;
    return id;
}

std::string CloudDiskModel::newContent(const std::string& parentID, const std::string& name, std::int64_t size,
                                       std::int64_t type) {
    Content c;
    c.id = "F" + std::to_string(service_->nextID++) + "0000000000000";
    c.name = name;
    c.parentID = parentID;
    c.size = size;
    c.type = type;
    c.changed = ++counter_;
    contents_[c.id] = c;
    order_.push_back(c.id);
    return c.id;
}

std::string CloudDiskModel::addCatalog(const std::string& parentID, const std::string& name) {
    std::lock_guard lock(service_->mutex);
    return newCatalog(resolve(parentID), name);
}

std::string CloudDiskModel::addContent(const std::string& parentID, const std::string& name, std::int64_t size,
                                       std::int64_t type) {
    std::lock_guard lock(service_->mutex);
    return newContent(resolve(parentID), name, size, type);
}

std::string CloudDiskModel::lowerSuffixOf(const std::string& name) {
    auto suffix = suffixOf(name);
    std::transform(suffix.begin(), suffix.end(), suffix.begin(), [](unsigned char c) { return std::tolower(c); });
    return suffix;
}

std::int64_t CloudDiskModel::contentTypeOf(const std::string& name) {
    auto suffix = lowerSuffixOf(name);
    static const std::map<std::string, std::int64_t> types = {
        {"jpg", 1}, {"jpeg", 1}, {"png", 1}, {"gif", 1}, {"bmp", 1}, {"heic", 1},
        {"mp3", 2}, {"wav", 2}, {"aac", 2}, {"amr", 2}, {"m4a", 2},
        {"mp4", 3}, {"mov", 3}, {"avi", 3}, {"3gp", 3}, {"mkv", 3}, {"flv", 3},
        {"txt", 5}, {"pdf", 5}, {"doc", 5}, {"docx", 5}, {"xls", 5}, {"xlsx", 5}, {"ppt", 5}, {"pptx", 5},
    };
    auto it = types.find(suffix);
    return it == types.end() ? 0 : it->second;
}

bool CloudDiskModel::addStoredContent(const std::string& parentID, const std::string& id, const std::string& name,
                                      std::int64_t size) {
    std::lock_guard lock(service_->mutex);
    auto parent = resolve(parentID);
    if (auto folder = catalogs_.find(parent); folder == catalogs_.end() || folder->second.tombstoned) return false;
    // The same name again replaces the content there, as an upload over a file does.
    for (auto& [key, c] : contents_)
        if (!c.tombstoned && c.parentID == parent && c.name == name) c.tombstoned = true;
    Content c;
    c.id = id;
    c.name = name;
    c.parentID = parent;
    c.size = size;
    c.type = contentTypeOf(name);
    c.changed = ++counter_;
    if (!contents_.count(id)) order_.push_back(id);
    contents_[id] = c;
    return true;
}

std::vector<CloudDiskModel::Content> CloudDiskModel::contentsOf(const std::string& catalogID) const {
    std::lock_guard lock(service_->mutex);
    std::vector<Content> out;
    auto parent = resolve(catalogID);
    for (const auto& id : order_)
        if (auto it = contents_.find(id); it != contents_.end() && !it->second.tombstoned && it->second.parentID == parent)
            out.push_back(it->second);
    return out;
}

void CloudDiskModel::remove(const std::string& id) {
    std::lock_guard lock(service_->mutex);
    if (auto it = catalogs_.find(resolve(id)); it != catalogs_.end()) {
        it->second.tombstoned = true;
        it->second.changed = ++counter_;
    } else if (auto file = contents_.find(id); file != contents_.end()) {
        file->second.tombstoned = true;
        file->second.changed = ++counter_;
    }
}

void CloudDiskModel::setPageSize(std::int64_t size) {
    std::lock_guard lock(service_->mutex);
    pageSize_ = size > 0 ? size : 200;
}

std::string CloudDiskModel::userCatalogOf(const std::string& presetID) const {
    std::lock_guard lock(service_->mutex);
    auto it = presets_.find(presetID);
    return it == presets_.end() ? std::string() : it->second;
}

std::optional<CloudDiskModel::Catalog> CloudDiskModel::catalog(const std::string& id) const {
    std::lock_guard lock(service_->mutex);
    auto it = catalogs_.find(resolve(id));
    return it == catalogs_.end() ? std::nullopt : std::optional<Catalog>(it->second);
}

std::optional<CloudDiskModel::Content> CloudDiskModel::content(const std::string& id) const {
    std::lock_guard lock(service_->mutex);
    auto it = contents_.find(id);
    return it == contents_.end() ? std::nullopt : std::optional<Content>(it->second);
}

std::vector<CloudDiskModel::Event> CloudDiskModel::events() const {
    std::lock_guard lock(service_->mutex);
    return events_;
}

std::int64_t CloudDiskModel::changeCounter() const {
    std::lock_guard lock(service_->mutex);
    return counter_;
}

// A preset ID stands for the user's own catalog.
std::string CloudDiskModel::resolve(const std::string& id) const {
    auto it = presets_.find(id);
    return it == presets_.end() ? id : it->second;
}

bool CloudDiskModel::isBelow(const std::string& id, const std::string& ancestor) const {
    std::string at = id;
    for (int guard = 0; guard < 64 && !at.empty(); ++guard) {
        auto it = catalogs_.find(at);
        if (it == catalogs_.end()) return false;
        if (it->second.parentID == ancestor) return true;
        at = it->second.parentID;
    }
    return false;
}

std::string CloudDiskModel::catalogXml(const Catalog& c) const {
    namespace f = ndreply::catalog;
    return wrap(f::element,
                el(f::catalogID, c.id) + el(f::catalogName, c.name) + el(f::catalogType, c.fixed ? 1 : 0) +
                    el(f::createTime, kTime) + el(f::updateTime, kTime) + el(f::isShared, "false") +
                    el(f::catalogLevel, 1) + el(f::shareDoneeCount, 0) + el(f::eTagOprType, 0) + el(f::openType, 0) +
                    el(f::parentCatalogId, c.parentID) + el(f::dirEtag, c.dirEtag) +
                    el(f::tombstoned, c.tombstoned ? 1 : 0) + el(f::proxyID, "") + el(f::moved, 0) +
                    el(f::isFixedDir, c.fixed ? 1 : 0) + el(f::isSynced, 0));
}

std::string CloudDiskModel::contentXml(const Content& c) const {
    namespace f = ndreply::content;
    std::string exif = c.type == 1 ? wrap(f::exif, el(f::exifCreateTime, kTime)) : "";
    return wrap(f::element,
                el(f::contentID, c.id) + el(f::contentName, c.name) + el(f::contentSuffix, suffixOf(c.name)) +
                    el(f::contentSize, c.size) + el(f::contentDesc, c.desc) + el(f::contentType, c.type) +
                    el(f::isShared, "false") + el(f::thumbnailURL, "https://thumbnail.invalid/" + c.id) +
                    el(f::bigthumbnailURL, "https://thumbnail.invalid/big/" + c.id) + el(f::updateTime, kTime) +
                    el(f::uploadTime, kTime) + el(f::digest, "D" + c.id) + el(f::parentCatalogId, c.parentID) +
                    el(f::fileEtag, c.fileEtag) + el(f::fileVersion, 1) + el(f::tombstoned, c.tombstoned ? 1 : 0) +
                    el(f::moved, 0) + el(f::proxyID, "") + el(f::etagOprType, 0) + el(f::owner, "") +
                    el(f::modifier, "") + "<" + f::extInfo.name + "/>" + exif);
}

std::string CloudDiskModel::nodeXml(const Catalog& c, bool withChildren) const {
    namespace f = ndreply::node;
    std::string inner = el(f::catalogID, c.id) + el(f::catalogName, c.name) + el(f::dirEtag, c.dirEtag);
    if (withChildren) {
        std::string children;
        for (const auto& id : order_) {
            auto it = catalogs_.find(id);
            if (it != catalogs_.end() && !it->second.tombstoned && it->second.parentID == c.id)
                children += nodeXml(it->second, true);
        }
        inner += wrap(f::childNodeList, children);
    }
    return wrap(f::element, inner);
}

std::string CloudDiskModel::answer(const std::string& root, const std::string& body, const std::string& account) {
    const Shape* shape = shapeOf(root);
    if (!shape) return refusal(root, kBadBody, "unknown request");
    std::shared_ptr<xmlDoc> doc(xmlReadMemory(body.data(), static_cast<int>(body.size()), nullptr, "UTF-8",
                                              XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING |
                                                  XML_PARSE_NOBLANKS),
                                xmlFreeDoc);
    if (!doc) return refusal(root, kBadBody, "the body is not well-formed XML");
    Request request;
    request.doc = doc;
    request.element = xmlDocGetRootElement(doc.get());
    if (shape->wrapper) {
        auto wrapped = elements(request.element);
        if (wrapped.size() != 1 || !named(wrapped[0], shape->wrapper))
            return refusal(root, kBadBody, std::string("the body holds no single ") + shape->wrapper);
        request.element = wrapped[0];
    }
    // The children in the service's order; optional ones may be left out.
    std::size_t next = 0;
    for (xmlNodePtr element : elements(request.element)) {
        std::string name = reinterpret_cast<const char*>(element->name);
        bool found = false;
        while (next < shape->children.size()) {
            std::string expected = shape->children[next++];
            bool optional = !expected.empty() && expected.back() == '?';
            if (optional) expected.pop_back();
            if (expected == name) {
                found = true;
                break;
            }
            if (!optional) return refusal(root, kBadBody, expected + " is missing or out of order");
        }
        if (!found) return refusal(root, kBadBody, name + " is not taken here or out of order");
    }
    for (; next < shape->children.size(); ++next)
        if (std::string(shape->children[next]).back() != '?')
            return refusal(root, kBadBody, std::string(shape->children[next]) + " is missing");
    // Every list's `length` counts its entries.
    std::function<std::optional<std::string>(xmlNodePtr)> lengths = [&](xmlNodePtr node) -> std::optional<std::string> {
        for (xmlNodePtr element : elements(node)) {
            if (xmlChar* length = xmlGetProp(element, BAD_CAST "length")) {
                std::string value = reinterpret_cast<const char*>(length);
                xmlFree(length);
                if (value != std::to_string(elements(element).size()))
                    return std::string(reinterpret_cast<const char*>(element->name)) + " has length " + value +
                           " but " + std::to_string(elements(element).size()) + " entries";
            }
            if (auto why = lengths(element)) return why;
        }
        return std::nullopt;
    };
    if (auto why = lengths(xmlDocGetRootElement(doc.get()))) return refusal(root, kBadBody, *why);
    if (shape->account && request.has(shape->account) && request.text(shape->account) != account)
        return refusal(root, kBadParam, std::string(shape->account) + " is not the signed-in user");
    std::lock_guard lock(service_->mutex);
    try {
        if (CloudLinkModel::handles(root))
            return service_->links.answer(root, request.element, account, linkView(),
                                          [this](const std::string& other) -> std::optional<CloudLinkModel::Disk> {
                                              auto disk = service_->diskOf ? service_->diskOf(other) : nullptr;
                                              if (!disk) return std::nullopt;
                                              return disk->linkView();
                                          });
        return dispatch(root, request);
    } catch (const DiskRefused& refused) {
        return refusal(root, refused.code, refused.desc);
    } catch (const CloudLinkModel::Refused& refused) {
        return refusal(root, refused.code, refused.desc);
    }
}

CloudLinkModel::Disk CloudDiskModel::linkView() const {
    auto itemOf = [this](const std::string& id) -> std::optional<CloudLinkModel::Item> {
        CloudLinkModel::Item item;
        if (auto c = catalogs_.find(resolve(id)); c != catalogs_.end() && !c->second.tombstoned) {
            item.id = c->second.id;
            item.name = c->second.name;
            item.catalog = true;
            item.xml = catalogXml(c->second);
            return item;
        }
        if (auto f = contents_.find(id); f != contents_.end() && !f->second.tombstoned) {
            item.id = f->second.id;
            item.name = f->second.name;
            item.size = f->second.size;
            item.type = f->second.type;
            item.xml = contentXml(f->second);
            return item;
        }
        return std::nullopt;
    };
    CloudLinkModel::Disk disk;
    disk.item = itemOf;
    disk.children = [this, itemOf](const std::string& folder) {
        std::vector<CloudLinkModel::Item> out;
        auto parent = resolve(folder);
        for (const auto& id : order_) {
            auto c = catalogs_.find(id);
            auto f = contents_.find(id);
            bool below = (c != catalogs_.end() && c->second.parentID == parent) ||
                         (f != contents_.end() && f->second.parentID == parent);
            if (below)
                if (auto item = itemOf(id)) out.push_back(*item);
        }
        return out;
    };
    return disk;
}

CloudDiskModel::Catalog& CloudDiskModel::liveCatalog(const std::string& id) {
    auto it = catalogs_.find(resolve(id));
    if (it == catalogs_.end() || it->second.tombstoned) throw DiskRefused{kNoCatalog, "目录不存在"};
    return it->second;
}

CloudDiskModel::Content& CloudDiskModel::liveContent(const std::string& id) {
    auto it = contents_.find(id);
    if (it == contents_.end() || it->second.tombstoned) throw DiskRefused{kNoContent, "内容不存在"};
    return it->second;
}

bool CloudDiskModel::nameTaken(const std::string& parent, const std::string& name) const {
    for (const auto& [id, c] : catalogs_)
        if (!c.tombstoned && c.parentID == parent && c.name == name) return true;
    return false;
}

std::vector<const CloudDiskModel::Catalog*> CloudDiskModel::childCatalogs(const std::string& parent) const {
    std::vector<const Catalog*> out;
    for (const auto& id : order_) {
        auto it = catalogs_.find(id);
        if (it != catalogs_.end() && !it->second.tombstoned && it->second.parentID == parent)
            out.push_back(&it->second);
    }
    return out;
}

std::vector<const CloudDiskModel::Content*> CloudDiskModel::childContents(const std::string& parent) const {
    return liveContents([&](const Content& c) { return c.parentID == parent; });
}

std::vector<const CloudDiskModel::Content*> CloudDiskModel::liveContents(
    const std::function<bool(const Content&)>& keep) const {
    std::vector<const Content*> out;
    for (const auto& id : order_) {
        auto it = contents_.find(id);
        if (it != contents_.end() && !it->second.tombstoned && keep(it->second)) out.push_back(&it->second);
    }
    return out;
}

std::pair<std::size_t, std::size_t> CloudDiskModel::window(std::size_t total, std::int64_t start, std::int64_t end) {
    if (start == -1 || start == 0) return {0, total};
    auto first = static_cast<std::size_t>(std::max<std::int64_t>(start - 1, 0));
    auto last = static_cast<std::size_t>(std::max<std::int64_t>(end, 0));
    return {std::min(first, total), std::min(last, total)};
}

std::string CloudDiskModel::contentPage(const std::vector<const Content*>& all, std::int64_t start,
                                        std::int64_t end) const {
    auto [first, last] = window(all.size(), start, end);
    // "Everything" comes one page at a time.
    if (start == -1) last = std::min(last, first + static_cast<std::size_t>(pageSize_));
    std::string inner;
    std::size_t count = 0;
    for (std::size_t i = first; i < last; ++i, ++count) inner += contentXml(*all[i]);
    namespace f = ndreply::disk;
    return wrap(f::result,
                el(f::nodeCount, static_cast<std::int64_t>(all.size())) + listOf(f::contentList, count, inner));
}

void CloudDiskModel::touch(Catalog& c) {
    ++c.dirEtag;
    c.changed = ++counter_;
}

std::string CloudDiskModel::dispatch(const std::string& root, const Request& r) {
    static const std::map<std::string, Handler, std::less<>> handlers = {
        {"getDiskInfo", &CloudDiskModel::onGetDiskInfo},
        {"getDisk", &CloudDiskModel::onGetDisk},
        {"getWholeCatalog", &CloudDiskModel::onGetWholeCatalog},
        {"creatCatalog", &CloudDiskModel::onCreatCatalog},
        {"creatMultiCatalog", &CloudDiskModel::onCreatMultiCatalog},
        {"moveContentCatalog", &CloudDiskModel::onMoveOrCopy},
        {"copyContentCatalog", &CloudDiskModel::onMoveOrCopy},
        {"multiGetCatalogFileInfos", &CloudDiskModel::onMultiGetCatalogFileInfos},
        {"syncDirFileInfo", &CloudDiskModel::onSyncDirFileInfo},
        {"delCatalogContent", &CloudDiskModel::onDelete},
        {"mgtVirDirInfo", &CloudDiskModel::onDelete},
        {"updateCatalogInfo", &CloudDiskModel::onUpdateCatalogInfo},
        {"getContentInfo", &CloudDiskModel::onGetContentInfo},
        {"getContentInfosByType", &CloudDiskModel::onGetContentInfosByType},
        {"getAllContentInfosBySuffix", &CloudDiskModel::onGetAllContentInfosBySuffix},
        {"updateContentInfo", &CloudDiskModel::onUpdateContentInfo},
        {"getMutiCtnThbnlURLs", &CloudDiskModel::onGetMutiCtnThbnlURLs},
        {"searchCtlgCntnt", &CloudDiskModel::onSearchCtlgCntnt},
        {"simpleSearch", &CloudDiskModel::onSearch},
        {"advanceSearch", &CloudDiskModel::onSearch},
        {"qryCtnCtlgCount", &CloudDiskModel::onQryCtnCtlgCount},
        {"getCatalogInfos", &CloudDiskModel::onGetCatalogInfos},
        {"newEvent", &CloudDiskModel::onNewEvent},
        {"getEvents", &CloudDiskModel::onGetEvents},
        {"undoEvent", &CloudDiskModel::onUndoEvent},
    };
    auto handler = handlers.find(root);
    if (handler == handlers.end()) return refusal(root, kBadBody, "unknown request");
    return (this->*handler->second)(root, r);
}

std::string CloudDiskModel::onGetDiskInfo(const std::string& root, const Request&) {
    
    namespace f = ndreply::diskInfo;
    return diskSuccess(root, wrap(f::element, el(f::freeDiskSize, freeDiskSize_) + el(f::diskSize, diskSize_)));
}

std::string CloudDiskModel::onGetDisk(const std::string& root, const Request& r) {
    auto& folder = liveCatalog(r.text("catalogID"));
    auto catalogs = childCatalogs(folder.id);
    auto contents = childContents(folder.id);
    std::size_t total = catalogs.size() + contents.size();
    auto [first, last] = window(total, r.number("startNumber"), r.number("endNumber"));
    std::string catalogXmls, contentXmls;
    std::size_t nCatalogs = 0, nContents = 0;
    for (std::size_t i = first; i < last; ++i) {
        if (i < catalogs.size()) {
            catalogXmls += catalogXml(*catalogs[i]);
            ++nCatalogs;
        } else {
            contentXmls += contentXml(*contents[i - catalogs.size()]);
            ++nContents;
        }
    }
    namespace f = ndreply::disk;
    return diskSuccess(root, wrap(f::result, el(f::parentCatalogID, folder.id) +
                                                 el(f::nodeCount, static_cast<std::int64_t>(total)) +
                                                 listOf(f::catalogList, nCatalogs, catalogXmls) +
                                                 listOf(f::contentList, nContents, contentXmls)));
}

std::string CloudDiskModel::onGetWholeCatalog(const std::string& root, const Request&) {
    return diskSuccess(root, nodeXml(catalogs_.at(presets_.at(kRootPreset)), true));
}

std::string CloudDiskModel::onCreatCatalog(const std::string& root, const Request& r) {
    auto& parent = liveCatalog(r.text("parentcatalogID"));
    auto name = r.text("newcatalogName");
    if (name.empty()) throw DiskRefused{"204009156", "目录名称为空或长度非法"};
    if (nameTaken(parent.id, name)) throw DiskRefused{kNameTaken, "子目录名称已经存在"};
    touch(parent);
    auto id = newCatalog(parent.id, name);
    return diskSuccess(root, catalogXml(catalogs_.at(id)));
}

std::string CloudDiskModel::onCreatMultiCatalog(const std::string& root, const Request& r) {
    std::string nodes;
    for (xmlNodePtr entry : elements(r.node("newCtlgLst"), "newCtlg")) {
        auto& parent = liveCatalog(contentOf(child(entry, "prtCtlgID")));
        std::string made;
        for (xmlNodePtr item : elements(child(entry, "childCtlgNmLst"), "item")) {
            // A relative path makes every missing level.
            std::string at = parent.id, path = contentOf(item), firstMade;
            std::size_t begin = 0;
            while (begin <= path.size()) {
                auto slash = path.find('/', begin);
                auto part = path.substr(begin, slash == std::string::npos ? std::string::npos : slash - begin);
                if (!part.empty()) {
                    std::string existing;
                    for (const auto& [id, c] : catalogs_)
                        if (!c.tombstoned && c.parentID == at && c.name == part) existing = id;
                    at = existing.empty() ? newCatalog(at, part) : existing;
                    if (firstMade.empty()) firstMade = at;
                }
                if (slash == std::string::npos) break;
                begin = slash + 1;
            }
            if (!firstMade.empty()) made += nodeXml(catalogs_.at(firstMade), true);
        }
        touch(parent);
        namespace f = ndreply::node;
        nodes += wrap(f::element, el(f::catalogID, parent.id) + el(f::catalogName, parent.name) +
                                      el(f::dirEtag, parent.dirEtag) + wrap(f::childNodeList, made));
    }
    return diskSuccess(root, wrap(opf::madeResult, wrap(opf::madeNodes, nodes)));
}

std::string CloudDiskModel::onMoveOrCopy(const std::string& root, const Request& r) {
    bool copy = root == "copyContentCatalog";
    auto& target = liveCatalog(r.text("newCatalogID"));
    std::string lites, liteCatalogs, items;
    std::size_t nItems = 0;
    for (const auto& id : r.list("contentInfoList")) {
        auto& c = liveContent(id);
        if (copy) {
            items += el(opf::copiedID, newContent(target.id, c.name, c.size, c.type));
            ++nItems;
        } else {
            c.parentID = target.id;
            ++c.fileEtag;
            c.changed = ++counter_;
            namespace f = ndreply::lite;
            lites += wrap(f::content, el(f::contentID, c.id) + el(f::fileEtag, c.fileEtag));
        }
    }
    for (const auto& id : r.list("catalogInfoList")) {
        auto& c = liveCatalog(id);
        if (c.fixed) throw DiskRefused{kBadParam, "系统目录不能移动"};
        if (c.id == target.id || isBelow(target.id, c.id)) throw DiskRefused{kBadParam, "不能移到自己下面"};
        if (copy) {
            items += el(opf::copiedID, newCatalog(target.id, c.name));
            ++nItems;
        } else {
            c.parentID = target.id;
            touch(c);
            namespace f = ndreply::lite;
            liteCatalogs += wrap(f::catalog, el(f::catalogID, c.id) + el(f::dirEtag, c.dirEtag));
        }
    }
    touch(target);
    if (copy) return diskSuccess(root, listOf(opf::copiedIDs, nItems, items));
    return diskSuccess(root, wrap(opf::movedResult, wrap(ndreply::lite::contentList, lites) +
                                                           wrap(ndreply::lite::catalogList, liteCatalogs)));
}

std::string CloudDiskModel::onMultiGetCatalogFileInfos(const std::string& root, const Request& r) {
    std::string catalogXmls, contentXmls;
    for (const auto& id : r.list("ctlgIDList")) catalogXmls += catalogXml(liveCatalog(id));
    for (const auto& id : r.list("fileIDList")) contentXmls += contentXml(liveContent(id));
    return diskSuccess(root, wrap(opf::describedResult,
                              wrap(opf::describedCatalogs, catalogXmls) + wrap(opf::describedContents, contentXmls)));
}

std::string CloudDiskModel::onSyncDirFileInfo(const std::string& root, const Request& r) {
    auto token = r.number("syncToken");
    auto depth = r.number("depth");
    std::int64_t pageSize = r.has("pageSize") && !r.text("pageSize").empty() ? r.number("pageSize") : pageSize_;
    if (pageSize <= 0) pageSize = pageSize_;
    std::vector<std::string> folders;
    for (const auto& id : r.list("catalogIDList")) folders.push_back(liveCatalog(id).id);
    auto inScope = [&](const std::string& parent) {
        for (const auto& folder : folders)
            if (parent == folder || (depth != 1 && isBelow(parent, folder))) return true;
        return false;
    };
    // Changes after the token, oldest first; a first sync leaves out what is deleted.
    std::vector<std::pair<std::int64_t, std::string>> changes;
    for (const auto& [id, c] : catalogs_)
        if (c.changed > token && inScope(c.parentID) && (token > 0 || !c.tombstoned)) changes.emplace_back(c.changed, id);
    for (const auto& [id, c] : contents_)
        if (c.changed > token && inScope(c.parentID) && (token > 0 || !c.tombstoned)) changes.emplace_back(c.changed, id);
    std::sort(changes.begin(), changes.end());
    bool completed = static_cast<std::int64_t>(changes.size()) <= pageSize;
    if (!completed) changes.resize(static_cast<std::size_t>(pageSize));
    std::string catalogXmls, contentXmls;
    std::size_t nCatalogs = 0, nContents = 0;
    for (const auto& change : changes) {
        if (auto it = catalogs_.find(change.second); it != catalogs_.end()) {
            catalogXmls += catalogXml(it->second);
            ++nCatalogs;
        } else {
            contentXmls += contentXml(contents_.at(change.second));
            ++nContents;
        }
    }
    std::int64_t next = completed || changes.empty() ? counter_ : changes.back().first;
    namespace f = ndreply::sync;
    return diskSuccess(root, wrap(f::result, el(f::syncToken, next) + el(f::snapshotToken, 1) +
                                                 el(f::completed, completed ? 1 : 0) +
                                                 listOf(f::catalogList, nCatalogs, catalogXmls) +
                                                 listOf(f::contentList, nContents, contentXmls)));
}

std::string CloudDiskModel::onDelete(const std::string& root, const Request& r) {
    bool virtualFolder = root == "mgtVirDirInfo";
    if (virtualFolder && r.text("virCatalogID") != kVirtualCatalog) throw DiskRefused{kNoCatalog, "目录不存在"};
    auto catalogIDs = r.list(virtualFolder ? "catalogIDList" : "catalogIDs");
    auto contentIDs = r.list(virtualFolder ? "contentIDList" : "contentIDs");
    for (const auto& id : catalogIDs) {
        auto& c = liveCatalog(id);
        if (c.fixed) throw DiskRefused{kBadParam, "系统目录不能删除"};
    }
    for (const auto& id : contentIDs) liveContent(id);
    for (const auto& id : catalogIDs) {
        auto& c = liveCatalog(id);
        c.tombstoned = true;
        touch(c);
    }
    for (const auto& id : contentIDs) {
        auto& c = liveContent(id);
        c.tombstoned = true;
        c.changed = ++counter_;
    }
    return diskSuccess(root);
}

std::string CloudDiskModel::onUpdateCatalogInfo(const std::string& root, const Request& r) {
    auto& c = liveCatalog(r.text("catalogID"));
    auto name = r.text("catalogName");
    if (name.empty()) throw DiskRefused{"204009156", "目录名称为空或长度非法"};
    if (name != c.name && nameTaken(c.parentID, name)) throw DiskRefused{kNameTaken, "子目录名称已经存在"};
    c.name = name;
    touch(c);
    return diskSuccess(root, wrap(opf::updatedResult, el(opf::dirEtag, c.dirEtag) + el(opf::catalogName, c.name)));
}

std::string CloudDiskModel::onGetContentInfo(const std::string& root, const Request& r) {
    return diskSuccess(root, contentXml(liveContent(r.text("contentID"))));
}

std::string CloudDiskModel::onGetContentInfosByType(const std::string& root, const Request& r) {
    auto type = r.number("contentType");
    auto all = liveContents([&](const Content& c) { return type == 0 || c.type == type; });
    return diskSuccess(root, contentPage(all, r.number("startNumber"), r.number("endNumber")));
}

std::string CloudDiskModel::onGetAllContentInfosBySuffix(const std::string& root, const Request& r) {
    std::vector<std::string> suffixes;
    std::string list = r.text("contentSuffix");
    for (std::size_t begin = 0; begin <= list.size();) {
        auto bar = list.find('|', begin);
        auto part = list.substr(begin, bar == std::string::npos ? std::string::npos : bar - begin);
        if (!part.empty()) suffixes.push_back(part);
        if (bar == std::string::npos) break;
        begin = bar + 1;
    }
    if (suffixes.size() > 30) throw DiskRefused{kBadParam, "输入参数不合法"};
    auto folder = r.text("catalogID");
    auto all = liveContents([&](const Content& c) {
        if (!folder.empty() && c.parentID != resolve(folder)) return false;
        return std::find(suffixes.begin(), suffixes.end(), suffixOf(c.name)) != suffixes.end();
    });
    return diskSuccess(root, contentPage(all, r.number("startNumber"), r.number("endNumber")));
}

std::string CloudDiskModel::onUpdateContentInfo(const std::string& root, const Request& r) {
    auto& c = liveContent(r.text("contentID"));
    auto name = r.text("contentName");
    if (name.empty()) throw DiskRefused{"204009134", "非法的内容名"};
    c.name = name;
    c.desc = r.text("Desc");
    ++c.fileEtag;
    c.changed = ++counter_;
    return diskSuccess(root, wrap(uf::result, el(uf::fileEtag, c.fileEtag) + el(uf::contentName, c.name)));
}

std::string CloudDiskModel::onGetMutiCtnThbnlURLs(const std::string& root, const Request& r) {
    auto arrays = elements(r.element, "array");
    std::vector<std::string> ids, sizes;
    for (xmlNodePtr e : elements(arrays.at(0))) ids.push_back(contentOf(e));
    for (xmlNodePtr e : elements(arrays.at(1))) sizes.push_back(contentOf(e));
    std::string thumbnails;
    for (const auto& id : ids) {
        liveContent(id);
        std::string urls;
        for (const auto& size : sizes) urls += el(tf::item, "https://thumbnail.invalid/" + size + "/" + id);
        thumbnails += wrap(tf::thbnlURL, el(tf::contentID, id) + listOf(tf::url, sizes.size(), urls));
    }
    return diskSuccess(root, listOf(tf::array, ids.size(), thumbnails));
}

std::string CloudDiskModel::onSearchCtlgCntnt(const std::string& root, const Request& r) {
    auto& parent = liveCatalog(r.text("parentCtlgID"));
    std::vector<std::string> words;
    for (xmlNodePtr key : elements(r.node("keyList"), "key")) words.push_back(contentOf(child(key, "keyWord")));
    auto hits = liveContents([&](const Content& c) {
        if (c.parentID != parent.id && !isBelow(c.parentID, parent.id)) return false;
        for (const auto& word : words)
            if (c.name.find(word) == std::string::npos) return false;
        return true;
    });
    auto [first, last] = window(hits.size(), r.number("startNum"), r.number("endNum"));
    std::string inner;
    std::size_t count = 0;
    for (std::size_t i = first; i < last; ++i, ++count) inner += contentXml(*hits[i]);
    return diskSuccess(root, wrap(sf::inFolder, el(sf::totalCount, static_cast<std::int64_t>(hits.size())) +
                                                        listOf(sf::contentList, count, inner)));
}

std::string CloudDiskModel::onSearch(const std::string& root, const Request& r) {
    bool advance = root == "advanceSearch";
    std::string fileWord = advance ? contentOf(child(r.node("fileCond"), "name")) : r.text("keyword");
    std::string catalogWord = advance ? contentOf(child(r.node("ctlgCond"), "name")) : r.text("keyword");
    bool files = !advance || r.has("fileCond");
    bool folders = !advance || r.has("ctlgCond");
    std::string share = wrap(hf::shareInfo, el(hf::shareFlag, 0) + el(hf::readFlag, 0) + el(hf::shareTime, "") +
                                              el(hf::owner, "") + el(hf::donee, "") + el(hf::cmntFlag, 0) +
                                              el(hf::dlFlag, 0));
    std::string catalogHits, contentHits;
    std::int64_t count = 0;
    if (folders)
        for (const auto& id : order_) {
            auto it = catalogs_.find(id);
            if (it == catalogs_.end() || it->second.tombstoned || it->second.parentID.empty()) continue;
            if (it->second.name.find(catalogWord) == std::string::npos) continue;
            catalogHits += wrap(sf::srchCtlgInfo, catalogXml(it->second) + share);
            ++count;
        }
    if (files)
        for (const auto* c : liveContents([&](const Content& c) { return c.name.find(fileWord) != std::string::npos; })) {
            contentHits += wrap(sf::srchCntInfo, contentXml(*c) + share);
            ++count;
        }
    std::string inner = el(sf::count, count) + wrap(sf::srchCtlgList, catalogHits) + wrap(sf::srchCntList, contentHits);
    if (advance && r.has("msgCond")) inner += wrap(sf::srchMsgList, "");
    return diskSuccess(root, wrap(advance ? sf::advanceSearchRes : sf::simpleSearchRes, inner));
}

std::string CloudDiskModel::onQryCtnCtlgCount(const std::string& root, const Request& r) {
    auto& folder = liveCatalog(r.text("catalogID"));
    auto type = r.number("contentType");
    std::int64_t contents = 0, catalogs = 0;
    for (const auto& [id, c] : contents_)
        if (!c.tombstoned && (c.parentID == folder.id || isBelow(c.parentID, folder.id)) &&
            (type == 0 || c.type == type))
            ++contents;
    for (const auto& [id, c] : catalogs_)
        if (!c.tombstoned && (c.parentID == folder.id || isBelow(c.parentID, folder.id))) ++catalogs;
    return diskSuccess(root, wrap(sf::userCtnCtlg, el(sf::ctnCount, contents) + el(sf::ctlgCount, catalogs) +
                                                 el(sf::ctlgSpcCnt, catalogs)));
}

std::string CloudDiskModel::onGetCatalogInfos(const std::string& root, const Request& r) {
    auto& folder = liveCatalog(r.text("ctlgID"));
    auto all = childCatalogs(folder.id);
    std::int64_t start = -1, end = -1;
    if (xmlNodePtr page = r.node("pageToken")) {
        start = integer(contentOf(child(page, "startRange")));
        end = integer(contentOf(child(page, "endRange")));
    }
    auto [first, last] = window(all.size(), start, end);
    std::string inner;
    std::size_t count = 0;
    for (std::size_t i = first; i < last; ++i, ++count) inner += catalogXml(*all[i]);
    return diskSuccess(root, wrap(sf::getCatalogInfosRes, listOf(sf::catalogInfoList, count, inner)));
}

std::string CloudDiskModel::onNewEvent(const std::string& root, const Request& r) {
    Event e;
    e.id = "E" + std::to_string(events_.size() + 1);
    e.eventType = r.text("eventType");
    e.space = r.text("space");
    e.subObjects = r.text("subObjects");
    e.objectNum = r.text("objectNum");
    e.clientType = r.text("clientType");
    e.extInfo = r.text("extInfo");
    events_.push_back(e);
    return diskSuccess(root, wrap(ef::newEventRes, el(ef::eventID, e.id)));
}

std::string CloudDiskModel::onGetEvents(const std::string& root, const Request& r) {
    auto wanted = r.list("eventIDs");
    std::vector<const Event*> chosen;
    for (const auto& e : events_)
        if (wanted.empty() || std::find(wanted.begin(), wanted.end(), e.id) != wanted.end()) chosen.push_back(&e);
    auto [first, last] = window(chosen.size(), r.number("bNum"), r.number("eNum"));
    std::string inner;
    for (std::size_t i = first; i < last; ++i) {
        const auto& e = *chosen[i];
        inner += wrap(ef::eventInfo, el(ef::eventID, e.id) + el(ef::eventOwner, "") + el(ef::eventType, e.eventType) +
                                       el(ef::spaceContext, 0) + el(ef::space, e.space) + el(ef::operator_, "") +
                                       el(ef::subObjects, e.subObjects) + el(ef::clientType, e.clientType) +
                                       el(ef::objectNum, e.objectNum) + el(ef::extInfo, e.extInfo) +
                                       el(ef::oprTime, kTime) + el(ef::status, e.status));
    }
    return diskSuccess(root, wrap(ef::getEventsRes, el(ef::count, static_cast<std::int64_t>(chosen.size())) +
                                                  wrap(ef::eventList, inner)));
}

std::string CloudDiskModel::onUndoEvent(const std::string& root, const Request& r) {
    for (auto& e : events_)
        if (e.id == r.text("eventID")) {
            e.status = "1";
            return diskSuccess(root);
        }
    throw DiskRefused{kNoRecord, "记录不存在"};
}

}  // namespace sandbox
