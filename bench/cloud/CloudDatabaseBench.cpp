// The cloud database's hot paths against raw SQLiteCpp running the same
// statements, prepared once: a batch upsert of 1,000 file nodes in one
// transaction, and one 200-row page of a folder listing in pinyin order read
// into folder nodes. The difference is the database operator's queue and its
// row readers.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <SQLiteCpp/SQLiteCpp.h>
#include <cstdlib>
#include <filesystem>

#include "bench/harness/Harness.h"
#include "DUZeruvuvoz/Manager/NDDatabaseManager.h"
#include "bench/cloud/CloudBenchSupport.h"
#include "bench/cloud/CloudRawNodes.h"
#include "DUZeruvuvoz/Model/FileNode.h"
#include "FXCore/X/Database/FXDatabaseOperator.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Text.h"


namespace {

const char* kUser = "bench";

const char* const kSyllables[] = {"阿", "北", "中", "张", "王", "李", "赵", "钱", "孙", "周"};

std::string nameOf(int i) { return std::string(kSyllables[i % 10]) + kSyllables[(i / 10) % 10] + std::to_string(i); }

NDDatabaseManager::FileNodes nodes(int n) {
    NDDatabaseManager::FileNodes out;
    for (int i = 0; i < n; ++i) {
        auto f = std::make_shared<FileNode>();
        f->isFile = true;
        f->fileNodeID = "content" + std::to_string(i);
        f->parentID = "parent";
        f->name = nameOf(i);
        f->size = i;
        f->type = 1;
        f->updateTime = "20240101000000";
        f->createTime = "20240101000000";
        f->digest = "digest" + std::to_string(i);
        f->thumbURL = "http://thumb/" + std::to_string(i);
        out.push_back(f);
    }
    return out;
}

void BM_UpsertOf1000FileNodes(benchmark::State& state) {
    auto db = cloudbench::openDb(kUser);
    auto batch = nodes(1000);
    for (auto _ : state) {
        state.PauseTiming();
        db->deleteAllFolderViewFileCache();
        state.ResumeTiming();
        benchmark::DoNotOptimize(db->insertFolderViewFileCacheWithArray(batch));
    }
    db->closeDatabase();
}
// A set number of rounds: the emptied tables between them are not timed, so
// a minimum time made it run for seconds of those to get 0.2 s of its own.
BENCHMARK(BM_UpsertOf1000FileNodes)->Unit(benchmark::kMillisecond)->Iterations(10);

// Statements prepared once, as the database layer keeps its own; the sort key
// is the lower-cased name, as the cache stores it.
void BM_RawUpsertOf1000FileNodes(benchmark::State& state) {
    cloudbench::openDb(kUser)->closeDatabase();
    SQLite::Database raw(cloudbench::dbPath(kUser), SQLite::OPEN_READWRITE);
    raw.exec("PRAGMA synchronous = NORMAL");  // the cache file's write-ahead log is synced as ours is
    cloudbench::addCollation(raw.getHandle());  // the by-name index sorts with it
    auto batch = nodes(1000);
    auto text = [](SQLite::Statement& s, int i, const std::optional<std::string>& v) {
        if (v) s.bind(i, *v); else s.bind(i);
    };
    SQLite::Statement find(raw, "SELECT contentID FROM OrlentaSdkFileCache WHERE contentID = ?");
    SQLite::Statement insert(
        raw, "INSERT INTO OrlentaSdkFileCache (contentID, parentCatalogID, contentName, contentSort, "
             "contentSize, contentType, thumbnailURL, bigThumbnailURL, presentURL, presentHURL, presentLURL, "
             "transferstate, shareType, proxyID, shareDoneeCount, updateTime, uploadTime, digest, fileEtag, "
             "fileVersion, remoteFullpath, safestate) "
             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (auto _ : state) {
        state.PauseTiming();
        raw.exec("DELETE FROM OrlentaSdkFileCache");
        state.ResumeTiming();
        SQLite::Transaction tx(raw);
        for (const auto& n : batch) {
            find.bind(1, *n->fileNodeID);
            bool found = find.executeStep();
            find.reset();
            if (found) continue;
            text(insert, 1, n->fileNodeID);
            text(insert, 2, n->parentID);
            text(insert, 3, n->name);
            insert.bind(4, platform::Text::lowercase(*n->name));
            insert.bind(5, static_cast<int64_t>(n->size));
            insert.bind(6, n->type);
            text(insert, 7, n->thumbURL);
            for (int i = 8; i <= 11; ++i) insert.bind(i);
            for (int i = 12; i <= 13; ++i) insert.bind(i, 0);
            insert.bind(14);
            insert.bind(15, 0);
            text(insert, 16, n->updateTime);
            text(insert, 17, n->createTime);
            text(insert, 18, n->digest);
            insert.bind(19, 0);
            insert.bind(20, 0);
            insert.bind(21);
            insert.bind(22, 0);
            insert.exec();
            insert.reset();
        }
        tx.commit();
    }
}
BENCHMARK(BM_RawUpsertOf1000FileNodes)->Unit(benchmark::kMillisecond)->Iterations(10);

void fillFolders() {
    auto db = cloudbench::openDb(kUser);
    db->deleteAllFolderViewFolderCache();
    NDDatabaseManager::FileNodes folders;
    for (int i = 0; i < 400; ++i) {
        auto f = std::make_shared<FileNode>();
        f->fileNodeID = "catalog" + std::to_string(i);
        f->parentID = "root";
        f->name = nameOf(i);
        f->isFixed = i < 5;
        f->updateTime = "20240101000000";
        folders.push_back(f);
    }
    db->insertFolderViewFolderCacheWithArray(folders);
}

void BM_FolderPageOf200InPinyinOrder(benchmark::State& state) {
    fillFolders();
    auto db = NDDatabaseManager::shareInstance();
    for (auto _ : state) {
        auto page = db->queryFolderViewFolderCacheByParentCatalogIDOrderbyWithLimitWithOffset("root", 0, 200, 100);
        benchmark::DoNotOptimize(page);
    }
    db->closeDatabase();
}
BENCHMARK(BM_FolderPageOf200InPinyinOrder)->Unit(benchmark::kMicrosecond);

// The statement prepared once and its rows read into the same folder nodes.
void BM_RawFolderPageOf200InPinyinOrder(benchmark::State& state) {
    fillFolders();
    NDDatabaseManager::shareInstance()->closeDatabase();
    SQLite::Database raw(cloudbench::dbPath(kUser), SQLite::OPEN_READWRITE);
    raw.exec("PRAGMA synchronous = NORMAL");  // the cache file's write-ahead log is synced as ours is
    cloudbench::addCollation(raw.getHandle());
    SQLite::Statement page(raw, std::string(cloudbench::kRawFolderColumns) +
                                    " WHERE parentCatalogID = ? ORDER BY sysFlag DESC, catalogSort COLLATE "
                                    "CHINESE_SUPPORT_COLLATION ASC, catalogName COLLATE CHINESE_SUPPORT_COLLATION ASC "
                                    "LIMIT ? OFFSET ?");
    for (auto _ : state) {
        page.bind(1, "root");
        page.bind(2, 200);
        page.bind(3, 100);
        std::vector<std::shared_ptr<FileNode>> nodes;
        while (page.executeStep()) nodes.push_back(cloudbench::rawFolderNode(page));
        page.reset();
        benchmark::DoNotOptimize(nodes);
    }
}
BENCHMARK(BM_RawFolderPageOf200InPinyinOrder)->Unit(benchmark::kMicrosecond);

}  // namespace

PELIX_BENCH_PAIR(BM_UpsertOf1000FileNodes, BM_RawUpsertOf1000FileNodes, "upsert of 1,000 file nodes into the cloud file cache", "raw SQLiteCpp", ::pelix::bench::Measure::Wall);
PELIX_BENCH_PAIR(BM_FolderPageOf200InPinyinOrder, BM_RawFolderPageOf200InPinyinOrder, "a 200-row cloud folder page in pinyin order", "raw SQLiteCpp");
PELIX_BENCH_MAIN();
