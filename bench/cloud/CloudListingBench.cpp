// The folder listing above the database: a synchronisation page of 200
// changes (20 folders and 180 files under four parents, with deletions and
// moves) applied to the caches, then a window read across the parents into
// file nodes, against raw SQLiteCpp doing the same work to the same rows and
// nodes with its statements prepared once. Figures are per node of the page.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <SQLiteCpp/SQLiteCpp.h>
#include <cstdlib>
#include <filesystem>

#include "bench/harness/Harness.h"
#include "DUZeruvuvoz/Action/Catalog/ListDirAction.h"
#include "DUZeruvuvoz/Manager/NDDatabaseManager.h"
#include "bench/cloud/CloudBenchSupport.h"
#include "bench/cloud/CloudRawNodes.h"
#include "DUZeruvuvoz/Model/SyncDirFileInfoParam.h"
#include "FXCore/X/Database/FXDatabaseOperator.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Text.h"


namespace {

const char* kUser = "bench-listing";
constexpr int kFolders = 20, kFiles = 180, kParents = 4;


std::string parentOf(int i) { return "P" + std::to_string(i % kParents); }

// Every tenth file is a deletion and every tenth (shifted) a move away.
std::shared_ptr<SyncDirFileInfoOutput> page() {
    auto res = std::make_shared<SyncDirFileInfoRes>();
    res->catalogInfoList.emplace();
    res->contentInfoList.emplace();
    for (int i = 0; i < kFolders; ++i) {
        auto c = std::make_shared<CatalogInfo>();
        c->catalogID = "K" + std::to_string(i);
        c->catalogName = "Folder " + std::to_string(i);
        c->parentCatalogId = parentOf(i);
        c->createTime = c->updateTime = std::string("20240101120000");
        c->dirEtag = i;
        res->catalogInfoList->push_back(c);
    }
    for (int i = 0; i < kFiles; ++i) {
        auto c = std::make_shared<NDContentInfo>();
        c->contentID = "F" + std::to_string(i);
        c->contentName = "IMG_" + std::to_string(i) + ".JPG";
        c->contentSuffix = std::string("JPG");
        c->parentCatalogId = parentOf(i);
        c->contentSize = 123456;
        c->contentType = 1;
        c->updateTime = c->uploadTime = std::string("20240101120000");
        c->digest = std::string("0123456789abcdef0123456789abcdef");
        c->thumbnailURL = "http://t/" + std::to_string(i);
        c->tombstoned = i % 10 == 0 ? 1 : 0;
        c->moved = i % 10 == 5 ? 1 : 0;
        res->contentInfoList->push_back(c);
    }
    auto out = std::make_shared<SyncDirFileInfoOutput>();
    out->syncDirFileInfoRsp = res;
    return out;
}

const std::vector<std::string>& parents() {
    static const std::vector<std::string> ids{"P0", "P1", "P2", "P3"};
    return ids;
}

void BM_ListingPageAppliedAndWindowRead(benchmark::State& state) {
    auto db = cloudbench::openDb(kUser);
    auto changes = FXWrap(page());
    for (auto _ : state) {
        state.PauseTiming();
        db->deleteAllFolderViewFileCache();
        db->deleteAllFolderViewFolderCache();
        state.ResumeTiming();
        ListDirAction::saveDataToDBCache(changes);
        auto window = ListDirAction::obtainFolderViewFolderAndFileCacheWithAndIDAndOrderAndStartIndexAndOEndIndex(
            parents(), 0, 10, 110);
        benchmark::DoNotOptimize(window);
    }
    state.SetItemsProcessed(state.iterations() * (kFolders + kFiles));
    db->closeDatabase();
}
BENCHMARK(BM_ListingPageAppliedAndWindowRead)->Unit(benchmark::kMillisecond);

// The raw side does what the caches must: a listed item the cache has is
// updated in place (its local columns kept), any other inserted; a moved file
// leaves only when the cache has it under the parent the reply names; the sort
// keys are the lower-cased names; the window's rows become file nodes. Its
// statements are prepared once, as the database layer keeps its own.
void BM_RawListingPageAppliedAndWindowRead(benchmark::State& state) {
    cloudbench::openDb(kUser)->closeDatabase();
    SQLite::Database raw(cloudbench::dbPath(kUser), SQLite::OPEN_READWRITE);
    cloudbench::addCollation(raw.getHandle());
    auto changes = page();
    const auto& res = *changes->syncDirFileInfoRsp;
    auto text = [](SQLite::Statement& s, int i, const std::optional<std::string>& v) {
        if (v) s.bind(i, *v); else s.bind(i);
    };
    auto lower = [](const std::optional<std::string>& v) -> std::optional<std::string> {
        if (!v) return v;
        return platform::Text::lowercase(*v);
    };
    auto run = [](SQLite::Statement& s) {
        s.exec();
        s.reset();
    };
    SQLite::Statement folderExists(raw, "SELECT catalogID FROM OrlentaSdkFolderCache WHERE catalogID = ?");
    SQLite::Statement folderInsert(raw, "INSERT INTO OrlentaSdkFolderCache (catalogID, parentCatalogID, sysFlag, "
                                        "catalogName, catalogSort, catalogType, updateTime, createTime, catalogLevel, "
                                        "dirEtag, syncToken, localUpdateTime, dirEtagOld, remoteFullpath, shareType) "
                                        "VALUES (?, ?, 0, ?, ?, 0, ?, ?, 0, ?, NULL, NULL, ?, ?, 0)");
    SQLite::Statement folderUpdate(raw, "UPDATE OrlentaSdkFolderCache SET parentCatalogID = ?, sysFlag = 0, "
                                        "catalogName = ?, catalogSort = ?, catalogType = 0, updateTime = ?, "
                                        "createTime = ?, catalogLevel = 0, dirEtag = ?, dirEtagOld = ?, "
                                        "remoteFullpath = ?, shareType = 0 WHERE catalogID = ?");
    SQLite::Statement fileExists(raw, "SELECT contentID FROM OrlentaSdkFileCache WHERE contentID = ?");
    SQLite::Statement fileParent(raw, "SELECT parentCatalogID FROM OrlentaSdkFileCache WHERE contentID = ?");
    SQLite::Statement fileDelete(raw, "DELETE FROM OrlentaSdkFileCache WHERE contentID = ?");
    SQLite::Statement fileInsert(raw, "INSERT INTO OrlentaSdkFileCache (contentID, parentCatalogID, contentName, "
                                      "contentSort, contentSize, contentType, thumbnailURL, bigThumbnailURL, "
                                      "presentURL, presentHURL, presentLURL, transferstate, shareType, proxyID, "
                                      "shareDoneeCount, updateTime, uploadTime, digest, fileEtag, fileVersion, "
                                      "remoteFullpath, safestate) VALUES (?, ?, ?, ?, ?, ?, ?, NULL, NULL, NULL, "
                                      "NULL, 0, 0, NULL, 0, ?, ?, ?, 0, 0, ?, 0)");
    SQLite::Statement fileUpdate(raw, "UPDATE OrlentaSdkFileCache SET parentCatalogID = ?, contentName = ?, "
                                      "contentSort = ?, contentSize = ?, contentType = ?, updateTime = ?, digest = ?, "
                                      "fileEtag = 0, fileVersion = 0, remoteFullpath = ?, uploadTime = ?, "
                                      "thumbnailURL = ?, bigThumbnailURL = NULL, presentURL = NULL, presentHURL = NULL, "
                                      "presentLURL = NULL, transferstate = 0, shareType = 0, safestate = 0 WHERE "
                                      "contentID = ?");
    SQLite::Statement folderCount(raw, "SELECT COUNT(*) FROM OrlentaSdkFolderCache WHERE parentCatalogID = ?");
    SQLite::Statement fileCount(raw, "SELECT COUNT(*) FROM OrlentaSdkFileCache WHERE parentCatalogID = ?");
    SQLite::Statement folderPage(raw, std::string(cloudbench::kRawFolderColumns) +
                                          " WHERE parentCatalogID = ? ORDER BY sysFlag DESC, catalogSort COLLATE "
                                          "CHINESE_SUPPORT_COLLATION ASC, catalogName COLLATE "
                                          "CHINESE_SUPPORT_COLLATION ASC LIMIT ? OFFSET ?");
    SQLite::Statement filePage(raw, std::string(cloudbench::kRawFileColumns) +
                                        " WHERE parentCatalogID = ? ORDER BY contentSort COLLATE "
                                        "CHINESE_SUPPORT_COLLATION ASC, contentName COLLATE "
                                        "CHINESE_SUPPORT_COLLATION ASC LIMIT ? OFFSET ?");
    auto found = [](SQLite::Statement& s, const std::optional<std::string>& id) {
        s.bind(1, *id);
        bool row = s.executeStep();
        s.reset();
        return row;
    };
    for (auto _ : state) {
        state.PauseTiming();
        raw.exec("DELETE FROM OrlentaSdkFileCache");
        raw.exec("DELETE FROM OrlentaSdkFolderCache");
        state.ResumeTiming();
        SQLite::Transaction tx(raw);
        // Files first: deletions and moves away, then the writes.
        std::vector<const NDContentInfo*> writes;
        for (const auto& c : *res.contentInfoList) {
            if (c->tombstoned == 1) {
                fileDelete.bind(1, *c->contentID);
                run(fileDelete);
            } else if (c->moved == 1) {
                fileParent.bind(1, *c->contentID);
                bool here = fileParent.executeStep() && !fileParent.getColumn(0).isNull() &&
                            fileParent.getColumn(0).getString() == *c->parentCatalogId;
                fileParent.reset();
                if (here) {
                    fileDelete.bind(1, *c->contentID);
                    run(fileDelete);
                }
            } else {
                writes.push_back(c.get());
            }
        }
        for (const auto& c : *res.catalogInfoList) {
            auto sort = lower(c->catalogName);
            if (found(folderExists, c->catalogID)) {
                text(folderUpdate, 1, c->parentCatalogId);
                text(folderUpdate, 2, c->catalogName);
                text(folderUpdate, 3, sort);
                text(folderUpdate, 4, c->updateTime);
                text(folderUpdate, 5, c->createTime);
                folderUpdate.bind(6, static_cast<int64_t>(c->dirEtag));
                folderUpdate.bind(7, std::to_string(c->dirEtag));
                folderUpdate.bind(8, std::string());
                text(folderUpdate, 9, c->catalogID);
                run(folderUpdate);
                continue;
            }
            text(folderInsert, 1, c->catalogID);
            text(folderInsert, 2, c->parentCatalogId);
            text(folderInsert, 3, c->catalogName);
            text(folderInsert, 4, sort);
            text(folderInsert, 5, c->updateTime);
            text(folderInsert, 6, c->createTime);
            folderInsert.bind(7, static_cast<int64_t>(c->dirEtag));
            folderInsert.bind(8, std::to_string(c->dirEtag));
            folderInsert.bind(9, std::string());
            run(folderInsert);
        }
        for (const auto* c : writes) {
            auto sort = lower(c->contentName);
            if (found(fileExists, c->contentID)) {
                text(fileUpdate, 1, c->parentCatalogId);
                text(fileUpdate, 2, c->contentName);
                text(fileUpdate, 3, sort);
                fileUpdate.bind(4, static_cast<int64_t>(c->contentSize));
                fileUpdate.bind(5, static_cast<int>(c->contentType));
                text(fileUpdate, 6, c->updateTime);
                text(fileUpdate, 7, c->digest);
                fileUpdate.bind(8, std::string());
                text(fileUpdate, 9, c->uploadTime);
                text(fileUpdate, 10, c->thumbnailURL);
                text(fileUpdate, 11, c->contentID);
                run(fileUpdate);
                continue;
            }
            text(fileInsert, 1, c->contentID);
            text(fileInsert, 2, c->parentCatalogId);
            text(fileInsert, 3, c->contentName);
            text(fileInsert, 4, sort);
            fileInsert.bind(5, static_cast<int64_t>(c->contentSize));
            fileInsert.bind(6, static_cast<int>(c->contentType));
            text(fileInsert, 7, c->thumbnailURL);
            text(fileInsert, 8, c->updateTime);
            text(fileInsert, 9, c->uploadTime);
            text(fileInsert, 10, c->digest);
            fileInsert.bind(11, std::string());
            run(fileInsert);
        }
        tx.commit();
        // The window 10..110 over the four parents: counts, then ordered, limited pages, as nodes.
        std::vector<std::shared_ptr<FileNode>> window;
        std::int64_t wanted = 100, offset = 10, before = 0;
        for (bool folders : {true, false}) {
            auto& count = folders ? folderCount : fileCount;
            auto& select = folders ? folderPage : filePage;
            for (const auto& parent : parents()) {
                count.bind(1, parent);
                count.executeStep();
                std::int64_t rows = count.getColumn(0).getInt64();
                count.reset();
                auto from = offset - before;
                if (wanted > 0 && from < rows) {
                    select.bind(1, parent);
                    select.bind(2, static_cast<int64_t>(wanted));
                    select.bind(3, static_cast<int64_t>(from > 0 ? from : 0));
                    while (select.executeStep()) {
                        window.push_back(folders ? cloudbench::rawFolderNode(select) : cloudbench::rawFileNode(select));
                        --wanted;
                    }
                    select.reset();
                }
                before += rows;
            }
            offset = offset > before ? offset - before : 0;
            before = 0;
        }
        benchmark::DoNotOptimize(window);
    }
    state.SetItemsProcessed(state.iterations() * (kFolders + kFiles));
}
BENCHMARK(BM_RawListingPageAppliedAndWindowRead)->Unit(benchmark::kMillisecond);

}  // namespace

PELIX_BENCH_PAIR(BM_ListingPageAppliedAndWindowRead, BM_RawListingPageAppliedAndWindowRead, "a cloud sync page of 200 changes applied, then a window of 100 as file nodes", "raw SQLiteCpp doing the same writes and reads", ::pelix::bench::Measure::Wall);
PELIX_BENCH_MAIN();
