// One cloud folder as it grows (1,000, 10,000 and 100,000 files beside ten
// sub-folders): its synchronisation into the caches, page by page (200 files a
// page, as the server sends them), and its whole listing read back in the
// album's order (newest upload first) into file nodes, the album's pictures
// then picked out; at 100,000 files also read by name, the listing's default. Both against raw SQLiteCpp doing the same writes and reads
// on the same file, with the same indexes, statements prepared once (the
// synchronisation of 100,000 files is in no pair). The listing's peak heap
// (file nodes and all) is printed per size with the rounds.
#include <benchmark/benchmark.h>

#include <SQLiteCpp/SQLiteCpp.h>
#include <cstdio>
#include <map>
#include <memory>

#include "DUZeruvuvoz/Action/Catalog/ListDirAction.h"
#include "DUZeruvuvoz/Manager/NDDatabaseManager.h"
#include "DUZeruvuvoz/Model/FileNode.h"
#include "DUZeruvuvoz/Model/SyncDirFileInfoParam.h"
#include "FXCore/X/Database/FXDatabaseOperator.h"
#include "bench/cloud/CloudBenchSupport.h"
#include "bench/cloud/CloudHeapCount.h"
#include "bench/cloud/CloudRawCache.h"
#include "bench/cloud/CloudRawNodes.h"
#include "bench/harness/Harness.h"

PELIX_BENCH_COUNT_HEAP()

namespace {

const std::vector<std::pair<std::string, int>> kSizes = {{"1k", 1000}, {"10k", 10000}, {"100k", 100000}};
constexpr int kFolders = 10, kPage = 200;
const std::string kParent = "R";

// A time text a given number of seconds into 2024 (no month ends: the order is what counts).
std::string timeAt(int seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "202401%02d%02d%02d%02d", 1 + seconds / 86400 % 28, seconds / 3600 % 24,
                  seconds / 60 % 60, seconds % 60);
    return text;
}

// The folder's synchronisation pages: the folders, then the files 200 a page in the order of the
// changes, as a first synchronisation lists them: by upload, give or take a few files a second;
// one in twenty changed since, one in ten is a video.
std::vector<std::shared_ptr<SyncDirFileInfoOutput>> pagesOf(int files) {
    std::vector<std::shared_ptr<SyncDirFileInfoOutput>> pages;
    auto next = [&] {
        auto out = std::make_shared<SyncDirFileInfoOutput>();
        out->syncDirFileInfoRsp = std::make_shared<SyncDirFileInfoRes>();
        out->syncDirFileInfoRsp->catalogInfoList.emplace();
        out->syncDirFileInfoRsp->contentInfoList.emplace();
        pages.push_back(out);
        return out->syncDirFileInfoRsp;
    };
    auto res = next();
    for (int i = 0; i < kFolders; ++i) {
        auto c = std::make_shared<CatalogInfo>();
        c->catalogID = "K" + std::to_string(i);
        c->catalogName = "Folder " + std::to_string(i);
        c->parentCatalogId = kParent;
        c->createTime = c->updateTime = timeAt(i * 977);
        c->dirEtag = i;
        res->catalogInfoList->push_back(c);
    }
    for (int i = 0; i < files; ++i) {
        if (static_cast<int>(res->contentInfoList->size()) == kPage) res = next();
        auto c = std::make_shared<NDContentInfo>();
        c->contentID = "F" + std::to_string(i);
        c->contentName = "IMG_" + std::to_string(i) + ".JPG";
        c->contentSuffix = std::string("JPG");
        c->parentCatalogId = kParent;
        c->contentSize = 123456 + i;
        c->contentType = i % 10 == 9 ? 3 : 1;
        const int at = i / 3 * 3 + (2 - i % 3);
        c->uploadTime = timeAt(at);
        c->updateTime = timeAt(i % 20 == 7 ? files + at / 2 : at);
        c->digest = std::string("0123456789abcdef0123456789abcdef");
        c->thumbnailURL = "http://t/" + std::to_string(i);
        res->contentInfoList->push_back(c);
    }
    return pages;
}

// Each size has a database of its own; the one a benchmark needs is opened, and
// filled the first time.
struct Folder {
    std::string user;
    std::vector<std::shared_ptr<SyncDirFileInfoOutput>> pages;
    std::vector<FXId> wrapped;
    std::unique_ptr<SQLite::Database> raw;
    std::unique_ptr<cloudbench::RawCache> cache;
};

Folder& folderOf(const std::string& size, int files) {
    static std::map<std::string, Folder> folders;
    static std::string open;
    auto db = cloudbench::openDb(("bench-folder-" + size).c_str());
    if (open != size) {
        db->closeDatabase();
        db->openDatabase("bench-folder-" + size);
        open = size;
    }
    auto& f = folders[size];
    if (f.user.empty()) {
        f.user = "bench-folder-" + size;
        f.pages = pagesOf(files);
        for (const auto& page : f.pages) f.wrapped.push_back(FXWrap(page));
        f.raw = std::make_unique<SQLite::Database>(cloudbench::dbPath(f.user.c_str()), SQLite::OPEN_READWRITE);
        f.raw->exec("PRAGMA synchronous = NORMAL");  // the cache file's write-ahead log is synced as ours is
        cloudbench::addCollation(f.raw->getHandle());
        f.cache = std::make_unique<cloudbench::RawCache>(*f.raw);
        for (const auto& page : f.pages) f.cache->apply(*page->syncDirFileInfoRsp);
    }
    return f;
}

// Each side empties the caches through its own connection: SQLite drops a
// connection's cached pages once another connection has written the file, so
// the side that had not emptied them would read every page again while timed.
void emptyCaches(Folder& f) {
    f.raw->exec("DELETE FROM OrlentaSdkFileCache");
    f.raw->exec("DELETE FROM OrlentaSdkFolderCache");
}

void emptyOurCaches() {
    auto db = NDDatabaseManager::shareInstance();
    db->deleteAllFolderViewFileCache();
    db->deleteAllFolderViewFolderCache();
}

// One side's synchronisations, the caches emptied untimed before each, after
// one untimed synchronisation. The sides take turns on one file, and a side's
// first write after the other side's finds the file changed under its
// connection (about 2 ms at 1,000 files, on either side); in alternating
// rounds that landed in the timed part of three of five rounds of one side.
template <class Empty, class Sync>
void synchronisations(benchmark::State& state, int files, Empty empty, Sync sync) {
    empty();
    sync();
    for (auto _ : state) {
        state.PauseTiming();
        empty();
        state.ResumeTiming();
        sync();
    }
    state.SetItemsProcessed(state.iterations() * files);
}

void BM_FolderSynchronised(benchmark::State& state, const std::string& size, int files) {
    auto& f = folderOf(size, files);
    synchronisations(state, files, emptyOurCaches, [&] {
        for (const auto& page : f.wrapped) ListDirAction::saveDataToDBCache(page);
    });
}

void BM_RawFolderSynchronised(benchmark::State& state, const std::string& size, int files) {
    auto& f = folderOf(size, files);
    synchronisations(state, files, [&] { emptyCaches(f); }, [&] {
        for (const auto& page : f.pages) f.cache->apply(*page->syncDirFileInfoRsp);
    });
}

// The album keeps the pictures of the listing, in its order.
std::vector<std::shared_ptr<FileNode>> picturesOf(const std::vector<std::shared_ptr<FileNode>>& nodes) {
    std::vector<std::shared_ptr<FileNode>> pictures;
    for (const auto& node : nodes)
        if (node && node->isFile && node->type == 1) pictures.push_back(node);
    return pictures;
}

// Every picture kept, and the last round's peak heap shown.
void endRead(benchmark::State& state, const char* side, const std::string& size, int files, double megabytes,
             std::size_t pictures) {
    if (pictures != static_cast<std::size_t>(files - files / 10)) state.SkipWithError("the listing lost pictures");
    state.counters["heap_MB"] = megabytes;
    std::fprintf(stderr, "%s/%s: %zu pictures, peak heap %.1f MB\n", side, size.c_str(), pictures, megabytes);
}

// The listing's orders in the pairs: newest upload first (the album's) and by name (the default, in
// which a folder is listed again whole after a delete, rename, copy, new folder or upload).
constexpr std::int32_t kAlbumOrder = 3, kNameOrder = 0;

void BM_FolderRead(benchmark::State& state, const std::string& size, int files, std::int32_t order) {
    folderOf(size, files);
    double megabytes = 0;
    std::size_t kept = 0;
    for (auto _ : state) {
        heap::Peak peak;
        auto nodes = ListDirAction::obtainFolderViewFolderAndFileCacheWithAndIDAndOrderAndStartIndexAndOEndIndex(
            {kParent}, order, 0, 0);
        auto pictures = picturesOf(nodes);
        megabytes = peak.mib();
        kept = pictures.size();
        benchmark::DoNotOptimize(pictures);
    }
    endRead(state, "ours", size, files, megabytes, kept);
}

// Counts, then every row of each parent in the listing's order, as the listing reads them.
void BM_RawFolderRead(benchmark::State& state, const std::string& size, int files, std::int32_t order) {
    auto& f = folderOf(size, files);
    SQLite::Database& raw = *f.raw;
    SQLite::Statement folderCount(raw, "SELECT COUNT(*) FROM OrlentaSdkFolderCache WHERE parentCatalogID = ?");
    SQLite::Statement fileCount(raw, "SELECT COUNT(*) FROM OrlentaSdkFileCache WHERE parentCatalogID = ?");
    const bool byName = order == kNameOrder;
    SQLite::Statement folderRows(raw, std::string(cloudbench::kRawFolderColumns) + " WHERE parentCatalogID = ? " +
                                          (byName ? "ORDER BY sysFlag DESC, catalogSort COLLATE CHINESE_SUPPORT_COLLATION "
                                                    "ASC, catalogName COLLATE CHINESE_SUPPORT_COLLATION ASC "
                                                  : "ORDER BY sysFlag DESC, createTime DESC ") +
                                          "LIMIT ? OFFSET ?");
    SQLite::Statement fileRows(raw, std::string(cloudbench::kRawFileColumns) + " WHERE parentCatalogID = ? " +
                                        (byName ? "ORDER BY contentSort COLLATE CHINESE_SUPPORT_COLLATION ASC, "
                                                  "contentName COLLATE CHINESE_SUPPORT_COLLATION ASC "
                                                : "ORDER BY uploadTime DESC ") +
                                        "LIMIT ? OFFSET ?");
    double megabytes = 0;
    std::size_t kept = 0;
    for (auto _ : state) {
        heap::Peak peak;
        std::vector<std::shared_ptr<FileNode>> nodes;
        for (bool folders : {true, false}) {
            auto& count = folders ? folderCount : fileCount;
            auto& select = folders ? folderRows : fileRows;
            count.bind(1, kParent);
            count.executeStep();
            benchmark::DoNotOptimize(count.getColumn(0).getInt64());
            count.reset();
            select.bind(1, kParent);
            select.bind(2, static_cast<int64_t>(-1));
            select.bind(3, static_cast<int64_t>(0));
            while (select.executeStep())
                nodes.push_back(folders ? cloudbench::rawFolderNode(select) : cloudbench::rawFileNode(select));
            select.reset();
        }
        auto pictures = picturesOf(nodes);
        megabytes = peak.mib();
        kept = pictures.size();
        benchmark::DoNotOptimize(pictures);
    }
    endRead(state, "raw", size, files, megabytes, kept);
}

const int registered = [] {
    for (const auto& [size, files] : kSizes) {
        const std::string s = size;
        const int n = files;
        auto add = [&](const std::string& name, void (*fn)(benchmark::State&, const std::string&, int)) {
            return benchmark::RegisterBenchmark((name + "/" + s).c_str(),
                                                [fn, s, n](benchmark::State& st) { fn(st, s, n); })
                ->Unit(benchmark::kMillisecond);
        };
        // The emptied caches between rounds are not timed: a minimum time ran many of them at 1,000 files.
        add("BM_FolderSynchronised", BM_FolderSynchronised)->Iterations(n <= 1000 ? 5 : 1);
        add("BM_RawFolderSynchronised", BM_RawFolderSynchronised)->Iterations(n <= 1000 ? 5 : 1);
        const auto read = [&](const std::string& name, auto fn, std::int32_t order) {
            return benchmark::RegisterBenchmark((name + "/" + s).c_str(),
                                                [fn, s, n, order](benchmark::State& st) { fn(st, s, n, order); })
                ->Unit(benchmark::kMillisecond);
        };
        read("BM_FolderRead", BM_FolderRead, kAlbumOrder);
        read("BM_RawFolderRead", BM_RawFolderRead, kAlbumOrder);
        const std::string count = size == "1k" ? "1,000" : size == "10k" ? "10,000" : "100,000";
        // At 100,000 files a synchronisation takes seconds a side: run with --all, in no pair, so that
        // scripts/bench keeps its time.
        if (n <= 10000)
            pelix::bench::registerPair({"BM_FolderSynchronised/" + s, "BM_RawFolderSynchronised/" + s,
                                        "a cloud folder of " + count + " files synchronised into the caches, 200 a page",
                                        "raw SQLiteCpp doing the same writes", pelix::bench::Measure::Wall});
        pelix::bench::registerPair({"BM_FolderRead/" + s, "BM_RawFolderRead/" + s,
                                    "a cloud folder of " + count + " files read whole, newest first, into file nodes",
                                    "raw SQLiteCpp reading and sorting the same rows with the same index",
                                    pelix::bench::Measure::Wall},
                                   [s, n](benchmark::State& st) { BM_FolderRead(st, s, n, kAlbumOrder); },
                                   [s, n](benchmark::State& st) { BM_RawFolderRead(st, s, n, kAlbumOrder); });
        if (n == 100000) {
            read("BM_FolderReadByName", BM_FolderRead, kNameOrder);
            read("BM_RawFolderReadByName", BM_RawFolderRead, kNameOrder);
            pelix::bench::registerPair({"BM_FolderReadByName/" + s, "BM_RawFolderReadByName/" + s,
                                        "a cloud folder of " + count + " files read whole, by name, into file nodes",
                                        "raw SQLiteCpp reading and sorting the same rows with the same index",
                                        pelix::bench::Measure::Wall},
                                       [s, n](benchmark::State& st) { BM_FolderRead(st, s, n, kNameOrder); },
                                       [s, n](benchmark::State& st) { BM_RawFolderRead(st, s, n, kNameOrder); });
        }
    }
    return 0;
}();

}  // namespace

PELIX_BENCH_MAIN();
