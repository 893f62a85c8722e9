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
#include "bench/cloud/CloudRawCache.h"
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
// A set number of rounds: the emptied tables between them are not timed, so
// a minimum time made it run for seconds of those to get 0.2 s of its own.
BENCHMARK(BM_ListingPageAppliedAndWindowRead)->Unit(benchmark::kMillisecond)->Iterations(10);

// The raw side writes the page as CloudRawCache.h says, then reads the
// window's rows into file nodes.
void BM_RawListingPageAppliedAndWindowRead(benchmark::State& state) {
    cloudbench::openDb(kUser)->closeDatabase();
    SQLite::Database raw(cloudbench::dbPath(kUser), SQLite::OPEN_READWRITE);
    raw.exec("PRAGMA synchronous = NORMAL");  // the cache file's write-ahead log is synced as ours is
    cloudbench::addCollation(raw.getHandle());
    auto changes = page();
    const auto& res = *changes->syncDirFileInfoRsp;
    cloudbench::RawCache cache(raw);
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
    for (auto _ : state) {
        state.PauseTiming();
        raw.exec("DELETE FROM OrlentaSdkFileCache");
        raw.exec("DELETE FROM OrlentaSdkFolderCache");
        state.ResumeTiming();
        cache.apply(res);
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
BENCHMARK(BM_RawListingPageAppliedAndWindowRead)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

PELIX_BENCH_PAIR(BM_ListingPageAppliedAndWindowRead, BM_RawListingPageAppliedAndWindowRead, "a cloud sync page of 200 changes applied, then a window of 100 as file nodes", "raw SQLiteCpp doing the same writes and reads", ::pelix::bench::Measure::Wall);
PELIX_BENCH_MAIN();
