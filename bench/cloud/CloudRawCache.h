#pragma once
// The raw side's writing of a synchronisation page into the folder caches, as
// code written straight on SQLiteCpp would do what the caches must: a listed
// item the cache has is updated in place (its local columns kept), any other
// inserted; a moved file leaves only when the cache has it under the parent
// the reply names; the sort keys are the lower-cased names. Its statements
// are prepared once, as the database layer keeps its own; a page is one
// transaction, as ours is.
#include <SQLiteCpp/SQLiteCpp.h>

#include <optional>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Model/CatalogInfo.h"
#include "DUZeruvuvoz/Model/NDContentInfo.h"
#include "DUZeruvuvoz/Model/SyncDirFileInfoParam.h"
#include "platform/foundation/Text.h"

namespace cloudbench {

class RawCache {
public:
    explicit RawCache(SQLite::Database& db) : db_(db) {}

    void apply(const SyncDirFileInfoRes& res) {
        SQLite::Transaction tx(db_);
        // Files first: deletions and moves away, then the writes.
        std::vector<const NDContentInfo*> writes;
        if (res.contentInfoList)
            for (const auto& c : *res.contentInfoList) {
                if (c->tombstoned == 1) {
                    fileDelete_.bind(1, *c->contentID);
                    run(fileDelete_);
                } else if (c->moved == 1) {
                    fileParent_.bind(1, *c->contentID);
                    bool here = fileParent_.executeStep() && !fileParent_.getColumn(0).isNull() &&
                                fileParent_.getColumn(0).getString() == *c->parentCatalogId;
                    fileParent_.reset();
                    if (here) {
                        fileDelete_.bind(1, *c->contentID);
                        run(fileDelete_);
                    }
                } else {
                    writes.push_back(c.get());
                }
            }
        if (res.catalogInfoList)
            for (const auto& c : *res.catalogInfoList) writeFolder(*c);
        for (const auto* c : writes) writeFile(*c);
        tx.commit();
    }

private:
    static void text(SQLite::Statement& s, int i, const std::optional<std::string>& v) {
        if (v) s.bind(i, *v); else s.bind(i);
    }
    static std::optional<std::string> lower(const std::optional<std::string>& v) {
        if (!v) return v;
        return platform::Text::lowercase(*v);
    }
    static void run(SQLite::Statement& s) {
        s.exec();
        s.reset();
    }
    static bool found(SQLite::Statement& s, const std::optional<std::string>& id) {
        s.bind(1, *id);
        bool row = s.executeStep();
        s.reset();
        return row;
    }

    // The listed values, from column `first` on, in the order both statements name them.
    static void bindFolder(SQLite::Statement& s, int first, const CatalogInfo& c) {
        text(s, first, c.parentCatalogId);
        text(s, first + 1, c.catalogName);
        text(s, first + 2, lower(c.catalogName));
        text(s, first + 3, c.updateTime);
        text(s, first + 4, c.createTime);
        s.bind(first + 5, static_cast<int64_t>(c.dirEtag));
        s.bind(first + 6, std::to_string(c.dirEtag));
        s.bind(first + 7, std::string());
    }
    static void bindFile(SQLite::Statement& s, int first, const NDContentInfo& c) {
        text(s, first, c.parentCatalogId);
        text(s, first + 1, c.contentName);
        text(s, first + 2, lower(c.contentName));
        s.bind(first + 3, static_cast<int64_t>(c.contentSize));
        s.bind(first + 4, static_cast<int>(c.contentType));
        text(s, first + 5, c.thumbnailURL);
        text(s, first + 6, c.updateTime);
        text(s, first + 7, c.uploadTime);
        text(s, first + 8, c.digest);
        s.bind(first + 9, std::string());
    }

    // Updated in place when the cache has the ID, else inserted; the ID is the update's last
    // value and the insert's first.
    template <class Item, class Bind>
    static void write(SQLite::Statement& exists, SQLite::Statement& update, SQLite::Statement& insert,
                      const std::optional<std::string>& id, const Item& item, Bind bind, int lastOfUpdate) {
        if (found(exists, id)) {
            bind(update, 1, item);
            text(update, lastOfUpdate, id);
            run(update);
            return;
        }
        text(insert, 1, id);
        bind(insert, 2, item);
        run(insert);
    }
    void writeFolder(const CatalogInfo& c) {
        write(folderExists_, folderUpdate_, folderInsert_, c.catalogID, c, bindFolder, 9);
    }
    void writeFile(const NDContentInfo& c) {
        write(fileExists_, fileUpdate_, fileInsert_, c.contentID, c, bindFile, 11);
    }

    SQLite::Database& db_;
    SQLite::Statement folderExists_{db_, "SELECT catalogID FROM OrlentaSdkFolderCache WHERE catalogID = ?"};
    SQLite::Statement folderInsert_{db_, "INSERT INTO OrlentaSdkFolderCache (catalogID, parentCatalogID, sysFlag, "
                                         "catalogName, catalogSort, catalogType, updateTime, createTime, catalogLevel, "
                                         "dirEtag, syncToken, localUpdateTime, dirEtagOld, remoteFullpath, shareType) "
                                         "VALUES (?, ?, 0, ?, ?, 0, ?, ?, 0, ?, NULL, NULL, ?, ?, 0)"};
    SQLite::Statement folderUpdate_{db_, "UPDATE OrlentaSdkFolderCache SET parentCatalogID = ?, sysFlag = 0, "
                                         "catalogName = ?, catalogSort = ?, catalogType = 0, updateTime = ?, "
                                         "createTime = ?, catalogLevel = 0, dirEtag = ?, dirEtagOld = ?, "
                                         "remoteFullpath = ?, shareType = 0 WHERE catalogID = ?"};
    SQLite::Statement fileExists_{db_, "SELECT contentID FROM OrlentaSdkFileCache WHERE contentID = ?"};
    SQLite::Statement fileParent_{db_, "SELECT parentCatalogID FROM OrlentaSdkFileCache WHERE contentID = ?"};
    SQLite::Statement fileDelete_{db_, "DELETE FROM OrlentaSdkFileCache WHERE contentID = ?"};
    SQLite::Statement fileInsert_{db_, "INSERT INTO OrlentaSdkFileCache (contentID, parentCatalogID, contentName, "
                                       "contentSort, contentSize, contentType, thumbnailURL, updateTime, uploadTime, "
                                       "digest, remoteFullpath, bigThumbnailURL, presentURL, presentHURL, presentLURL, "
                                       "transferstate, shareType, proxyID, shareDoneeCount, fileEtag, fileVersion, "
                                       "safestate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, NULL, NULL, NULL, NULL, 0, "
                                       "0, NULL, 0, 0, 0, 0)"};
    SQLite::Statement fileUpdate_{db_, "UPDATE OrlentaSdkFileCache SET parentCatalogID = ?, contentName = ?, "
                                       "contentSort = ?, contentSize = ?, contentType = ?, thumbnailURL = ?, "
                                       "updateTime = ?, uploadTime = ?, digest = ?, remoteFullpath = ?, fileEtag = 0, "
                                       "fileVersion = 0, bigThumbnailURL = NULL, presentURL = NULL, presentHURL = NULL, "
                                       "presentLURL = NULL, transferstate = 0, shareType = 0, safestate = 0 WHERE "
                                       "contentID = ?"};
};

}  // namespace cloudbench
