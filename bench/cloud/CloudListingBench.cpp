// The folder listing above the database: a synchronisation page of 200
// changes (20 folders and 180 files under four parents, with deletions and
// moves) applied to the caches, then a window read across the parents,
// against raw SQLite running the same inserts, deletes and ordered, limited
// selects in one transaction. Figures are per node of the page.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <SQLiteCpp/SQLiteCpp.h>
#include <cstdlib>
#include <filesystem>

#include "bench/harness/Harness.h"
#include "DUZeruvuvoz/Action/Catalog/ListDirAction.h"
#include "DUZeruvuvoz/Manager/NDDatabaseManager.h"
#include "bench/cloud/CloudBenchSupport.h"
#include "DUZeruvuvoz/Model/SyncDirFileInfoParam.h"
#include "FXCore/X/Database/FXDatabaseOperator.h"
#include "platform/foundation/Files.h"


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

void BM_RawListingPageAppliedAndWindowRead(benchmark::State& state) {
    cloudbench::openDb(kUser)->closeDatabase();
    SQLite::Database raw(cloudbench::dbPath(kUser), SQLite::OPEN_READWRITE);
    cloudbench::addCollation(raw.getHandle());
    auto changes = page();
    const auto& res = *changes->syncDirFileInfoRsp;
    auto readAll = [](SQLite::Statement& s) {
        int n = 0;
        while (s.executeStep()) {
            for (int c = 0; c < s.getColumnCount(); ++c) {
                std::string value = s.getColumn(c).getString();
                benchmark::DoNotOptimize(value);
            }
            ++n;
        }
        return n;
    };
    for (auto _ : state) {
        state.PauseTiming();
        raw.exec("DELETE FROM OrlentaSdkFileCache");
        raw.exec("DELETE FROM OrlentaSdkFolderCache");
        state.ResumeTiming();
        SQLite::Transaction tx(raw);
        for (const auto& c : *res.catalogInfoList) {
            SQLite::Statement insert(raw, "INSERT OR REPLACE INTO OrlentaSdkFolderCache (catalogID, parentCatalogID, "
                                          "sysFlag, catalogName, catalogSort, catalogType, updateTime, createTime, "
                                          "catalogLevel, dirEtag, dirEtagOld, shareType) VALUES (?, ?, 0, ?, ?, 0, ?, ?, "
                                          "0, ?, ?, 0)");
            insert.bind(1, *c->catalogID);
            insert.bind(2, *c->parentCatalogId);
            insert.bind(3, *c->catalogName);
            insert.bind(4, *c->catalogName);
            insert.bind(5, *c->updateTime);
            insert.bind(6, *c->createTime);
            insert.bind(7, static_cast<int64_t>(c->dirEtag));
            insert.bind(8, std::to_string(c->dirEtag));
            insert.exec();
        }
        for (const auto& c : *res.contentInfoList) {
            if (c->tombstoned == 1 || c->moved == 1) {
                SQLite::Statement remove(raw, "DELETE FROM OrlentaSdkFileCache WHERE contentID = ?");
                remove.bind(1, *c->contentID);
                remove.exec();
                continue;
            }
            SQLite::Statement insert(raw, "INSERT OR REPLACE INTO OrlentaSdkFileCache (contentID, parentCatalogID, "
                                          "contentName, contentSort, contentSize, contentType, thumbnailURL, updateTime, "
                                          "uploadTime, digest, fileEtag, fileVersion, transferstate, shareType, "
                                          "shareDoneeCount, safestate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, 0, "
                                          "0, 0)");
            insert.bind(1, *c->contentID);
            insert.bind(2, *c->parentCatalogId);
            insert.bind(3, *c->contentName);
            insert.bind(4, *c->contentName);
            insert.bind(5, static_cast<int64_t>(c->contentSize));
            insert.bind(6, static_cast<int>(c->contentType));
            insert.bind(7, *c->thumbnailURL);
            insert.bind(8, *c->updateTime);
            insert.bind(9, *c->uploadTime);
            insert.bind(10, *c->digest);
            insert.exec();
        }
        // The window 10..110 over the four parents: counts, then ordered, limited pages.
        std::int64_t wanted = 100, offset = 10, before = 0;
        for (const char* table : {"Folder", "File"}) {
            bool folders = std::string(table) == "Folder";
            for (const auto& parent : parents()) {
                SQLite::Statement count(raw, std::string("SELECT COUNT(*) FROM OrlentaSdk") + table +
                                                 "Cache WHERE parentCatalogID = ?");
                count.bind(1, parent);
                count.executeStep();
                std::int64_t rows = count.getColumn(0).getInt64();
                auto from = offset - before;
                if (wanted > 0 && from < rows) {
                    SQLite::Statement select(
                        raw, folders ? "SELECT * FROM OrlentaSdkFolderCache WHERE parentCatalogID = ? ORDER BY sysFlag "
                                       "DESC, catalogSort COLLATE CHINESE_SUPPORT_COLLATION, catalogName COLLATE "
                                       "CHINESE_SUPPORT_COLLATION LIMIT ? OFFSET ?"
                                     : "SELECT * FROM OrlentaSdkFileCache WHERE parentCatalogID = ? ORDER BY contentSort "
                                       "COLLATE CHINESE_SUPPORT_COLLATION, contentName COLLATE "
                                       "CHINESE_SUPPORT_COLLATION LIMIT ? OFFSET ?");
                    select.bind(1, parent);
                    select.bind(2, static_cast<int64_t>(wanted));
                    select.bind(3, static_cast<int64_t>(from > 0 ? from : 0));
                    wanted -= readAll(select);
                }
                before += rows;
            }
            offset = offset > before ? offset - before : 0;
            before = 0;
        }
        tx.commit();
    }
    state.SetItemsProcessed(state.iterations() * (kFolders + kFiles));
}
BENCHMARK(BM_RawListingPageAppliedAndWindowRead)->Unit(benchmark::kMillisecond);

}  // namespace

PELIX_BENCH_PAIR(BM_ListingPageAppliedAndWindowRead, BM_RawListingPageAppliedAndWindowRead, "a cloud sync page of 200 changes applied, then a window of 100", "raw SQLite in one transaction", ::pelix::bench::Measure::Wall);
PELIX_BENCH_MAIN();
