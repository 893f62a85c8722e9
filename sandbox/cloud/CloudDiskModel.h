#pragma once
// One account's cloud disk behind the cloud service stand-in: the catalog tree
// with the user's own catalogs behind the preset IDs, the contents, a change
// counter that gives sync tokens and pages, and the timeline events. It
// answers the catalog, content, search and event requests the way the service
// does, and refuses with a result code and "desc" what the service would:
// a body whose elements are out of order or missing, a list whose `length`
// does not match its entries, another user's account, unknown IDs.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "sandbox/cloud/CloudLinkModel.h"

namespace sandbox {

class CloudDiskModel {
public:
    struct Catalog {
        std::string id;
        std::string name;
        std::string parentID;
        std::int64_t dirEtag = 1;
        bool fixed = false;
        bool tombstoned = false;
        std::int64_t changed = 0;
    };
    struct Content {
        std::string id;
        std::string name;
        std::string parentID;
        std::int64_t size = 0;
        std::int64_t type = 0;
        std::int64_t fileEtag = 1;
        std::string desc;
        bool tombstoned = false;
        std::int64_t changed = 0;
    };
    struct Event {
        std::string id;
        std::string eventType;
        std::string space;
        std::string subObjects;
        std::string objectNum;
        std::string clientType;
        std::string extInfo;
        std::string status = "0";
    };

    // The preset IDs of the user's standard folders and the virtual catalog.
    // The standard folders' own IDs are the user's cloud ID followed by the
    // preset ID (the form the client builds from its sign-on); both name them.
    static constexpr const char* kRootPreset = "00019700101000000001";
    static constexpr const char* kVirtualCatalog = "00019700101000000054";
    // The contacts-backup folder: a fixed catalog of its own ID, not listed in the tree.
    static constexpr const char* kContactsBackupCatalog = "00019700101000000052";
    // The cloud ID of the sandbox subscriber 13800000000.
    static constexpr const char* kUserID = "1380000000001";
    // The cloud ID the service gives an account, which the login stand-in's
    // sign-on names: its number followed by "01".
    static std::string cloudIDOf(const std::string& account);

    // What the disks of one service share: one lock, one sequence of IDs (an
    // ID names one item on the whole service), the accounts' links and
    // shares, and the way to another account's disk that these reach.
    struct Service {
        std::mutex mutex;
        std::int64_t nextID = 1;
        CloudLinkModel links;
        // Another account's disk, if the service holds one; called under `mutex`.
        std::function<const CloudDiskModel*(const std::string& account)> diskOf;
    };

    // A disk of its own service, under the sandbox subscriber's cloud ID.
    CloudDiskModel();
    CloudDiskModel(std::shared_ptr<Service> service, std::string cloudID);
    const std::string& cloudID() const { return cloudID_; }
    // Back to the sample disk: the standard folders and a few files; the
    // service's links and shares are cleared too.
    void reset();
    // What a new process of the service takes over: the catalogs and contents
    // with their change marks (so that the sync tokens clients hold stay
    // valid), the standard folders and the sizes.
    struct Kept {
        std::map<std::string, Catalog> catalogs;
        std::map<std::string, Content> contents;
        std::vector<std::string> order;
        std::map<std::string, std::string> presets;
        std::int64_t counter = 0;
        std::int64_t diskSize = 0, freeDiskSize = 0;
    };
    Kept kept() const;
    void restore(Kept kept);
    static bool handles(const std::string& root);
    // The reply to a well-formed body of a root the model handles.
    std::string answer(const std::string& root, const std::string& body, const std::string& account);

    // For tests: what the disk holds, and seeding it.
    std::string userCatalogOf(const std::string& presetID) const;
    std::optional<Catalog> catalog(const std::string& id) const;
    std::optional<Content> content(const std::string& id) const;
    std::vector<Event> events() const;
    std::int64_t changeCounter() const;
    std::string addCatalog(const std::string& parentID, const std::string& name);
    std::string addContent(const std::string& parentID, const std::string& name, std::int64_t size,
                           std::int64_t type = 0);
    // A content whose bytes the upload interface received, under its content
    // ID, typed by its name's suffix; false (nothing stored) when the folder is
    // not a live catalog of the disk.
    bool addStoredContent(const std::string& parentID, const std::string& id, const std::string& name,
                          std::int64_t size);
    // The content type the service gives a file name: 1 picture, 2 audio, 3 video, 5 document, 0 other.
    static std::int64_t contentTypeOf(const std::string& name);
    // A file name's suffix in lower case ("" without one).
    static std::string lowerSuffixOf(const std::string& name);
    // The live contents of a catalog in listing order.
    std::vector<Content> contentsOf(const std::string& catalogID) const;
    // The accounts' public links and shares, which the outlink, share and
    // file-link requests reach through this model's body checks.
    CloudLinkModel& links() { return service_->links; }
    // The sizes the disk-size request answers, in the unit the service uses (megabytes).
    void setDiskSize(std::int64_t diskSize, std::int64_t freeDiskSize);
    // Deletes a catalog or a content as the service does: it stays as a tombstone.
    void remove(const std::string& id);
    // The page size of a synchronisation request that names none, and of a
    // listing by type or suffix that asks for everything (200 at the start).
    void setPageSize(std::int64_t size);

private:
    struct Request;
    // One handler per request root; dispatch picks it from a table.
    using Handler = std::string (CloudDiskModel::*)(const std::string& root, const Request& request);
    std::string dispatch(const std::string& root, const Request& request);
    std::string onGetDiskInfo(const std::string& root, const Request& r);
    std::string onGetDisk(const std::string& root, const Request& r);
    std::string onGetWholeCatalog(const std::string& root, const Request& r);
    std::string onCreatCatalog(const std::string& root, const Request& r);
    std::string onCreatMultiCatalog(const std::string& root, const Request& r);
    std::string onMoveOrCopy(const std::string& root, const Request& r);
    std::string onMultiGetCatalogFileInfos(const std::string& root, const Request& r);
    std::string onSyncDirFileInfo(const std::string& root, const Request& r);
    std::string onDelete(const std::string& root, const Request& r);
    std::string onUpdateCatalogInfo(const std::string& root, const Request& r);
    std::string onGetContentInfo(const std::string& root, const Request& r);
    std::string onGetContentInfosByType(const std::string& root, const Request& r);
    std::string onGetAllContentInfosBySuffix(const std::string& root, const Request& r);
    std::string onUpdateContentInfo(const std::string& root, const Request& r);
    std::string onGetMutiCtnThbnlURLs(const std::string& root, const Request& r);
    std::string onSearchCtlgCntnt(const std::string& root, const Request& r);
    std::string onSearch(const std::string& root, const Request& r);
    std::string onQryCtnCtlgCount(const std::string& root, const Request& r);
    std::string onGetCatalogInfos(const std::string& root, const Request& r);
    std::string onNewEvent(const std::string& root, const Request& r);
    std::string onGetEvents(const std::string& root, const Request& r);
    std::string onUndoEvent(const std::string& root, const Request& r);
    // What the handlers share. The live lookups throw the service's refusal.
    Catalog& liveCatalog(const std::string& id);
    Content& liveContent(const std::string& id);
    bool nameTaken(const std::string& parent, const std::string& name) const;
    // Entries of a folder (catalogs, then contents, in creation order).
    std::vector<const Catalog*> childCatalogs(const std::string& parent) const;
    std::vector<const Content*> childContents(const std::string& parent) const;
    std::vector<const Content*> liveContents(const std::function<bool(const Content&)>& keep) const;
    // A 1-based window; -1 (or nothing) as the start gives everything.
    static std::pair<std::size_t, std::size_t> window(std::size_t total, std::int64_t start, std::int64_t end);
    std::string contentPage(const std::vector<const Content*>& all, std::int64_t start, std::int64_t end) const;
    void touch(Catalog& c);
    std::string resolve(const std::string& id) const;
    std::string newCatalog(const std::string& parentID, const std::string& name, bool fixed = false,
                           std::string id = {});
    // A standard folder under its own ID.
    std::string newPresetCatalog(const std::string& presetID, const std::string& parentID, const std::string& name);
    std::string newContent(const std::string& parentID, const std::string& name, std::int64_t size,
                           std::int64_t type);
    bool isBelow(const std::string& id, const std::string& ancestor) const;
    std::string catalogXml(const Catalog& c) const;
    std::string contentXml(const Content& c) const;
    std::string nodeXml(const Catalog& c, bool withChildren) const;
    // The disk as the link model sees it; used under the lock.
    CloudLinkModel::Disk linkView() const;

    // The sample disk, under the service's lock.
    void clear();

    std::shared_ptr<Service> service_;
    std::string cloudID_;
    std::map<std::string, Catalog> catalogs_;
    std::map<std::string, Content> contents_;
    std::vector<std::string> order_;  // IDs in creation order, for stable listings
    std::map<std::string, std::string> presets_;
    std::vector<Event> events_;
    std::int64_t counter_ = 0;
    std::int64_t pageSize_ = 200;
    std::int64_t diskSize_ = 20480, freeDiskSize_ = 10240;  // 20 GB, half of it free
};

}  // namespace sandbox
