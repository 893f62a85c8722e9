// The life-module cache's first filling: 60 modules inserted one call at a
// time (each call its own transaction, statement prepared and finished inside
// it), then one read of every row sorted by sequence, against raw SQLiteCpp
// running the same statements the same way. The difference is the record
// reading, the row objects and the sort.
#include <benchmark/benchmark.h>

#include <SQLiteCpp/SQLiteCpp.h>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>
#include <vector>

#include "bench/harness/Harness.h"
#include "features/life-home/home/Sqlite.h"
#include "platform/foundation/Value.h"

namespace fs = std::filesystem;
using platform::Value;

namespace {

constexpr int kModules = 60;

// The folder is made on the first call and kept in a static, so each later call returns the same
// path and both sides of the pair use the same file. The process id in its name keeps two runs at
// once from sharing a database.
fs::path dbPath() {
    static const fs::path dir = [] {
        auto d = fs::temp_directory_path() / ("pelix-bench-lifecache-" + std::to_string(::getpid()));
        fs::create_directories(d);
        return d;
    }();
    return dir / "shenghuo.db";
}

// The index alone decides the fields, so both sides get equal records. Every third module, from
// module0 on, has a discount text and the others an empty one; odd modules are native, even ones
// h5. The sequence here counts down, "60" for module0 to "1" for module59, but the raw side stores
// the loop's index instead of it.
Value record(int i) {
    const std::string id = "module" + std::to_string(i);
    return Value{{"lifeModuleId", id},        {"lifeModuleName", "模块" + std::to_string(i)},
                 {"lifeModuleDesc", "说明"},  {"lifeModuleStatus", "1"},
                 {"discount", i % 3 ? "" : "满100减5"}, {"lifeModuleType", i % 2 ? "native" : "h5"},
                 {"h5Url", "https://h/" + id}, {"imgUrl", "https://h/icons/" + id + ".png"},
                 {"sequence", std::to_string(kModules - i)}, {"updateTime", "2016-12-01 00:00:00"}};
}

void BM_SqliteFirstFillingAndRead(benchmark::State& state) {
    std::vector<Value> records;
    for (int i = 0; i < kModules; ++i) records.push_back(record(i));
    for (auto _ : state) {
        state.PauseTiming();
        // Both sides write to this one path, so the file goes before each iteration opens it; on
        // the first there may be none, and remove then just returns false.
        fs::remove(dbPath());
        Sqlite db;
        db.openDataBase(dbPath().string());
        db.createTable(Sqlite::kTable);
        state.ResumeTiming();
        // The index goes in beside the record, as the raw side binds its own index for sequence.
        for (int i = 0; i < kModules; ++i) db.insertDataShenghuoByDicAndNumIsNew(Sqlite::kTable, records[std::size_t(i)], i, "no");
        auto rows = db.getShenghuoData(Sqlite::kTable);
        benchmark::DoNotOptimize(rows);
    }
}
// Judged by wall time as the pair is: its CPU time, most of it spent waiting on the disk, is small, so a
// minimum time of CPU ran it for seconds a round.
BENCHMARK(BM_SqliteFirstFillingAndRead)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RawSqliteCppSameStatements(benchmark::State& state) {
    std::vector<Value> records;
    for (int i = 0; i < kModules; ++i) records.push_back(record(i));
    // The order is that of the first eight columns of the INSERT below: entry c is bound to
    // parameter c + 1, so "discount", entry 4, fills the fifth.
    const char* text[] = {"lifeModuleId", "lifeModuleName", "lifeModuleDesc", "lifeModuleStatus",
                          "discount",     "lifeModuleType", "h5Url",          "imgUrl"};
    for (auto _ : state) {
        state.PauseTiming();
        // Without this the rows would pile up, 60 and then 120, since CREATE TABLE IF NOT EXISTS
        // keeps a table it finds.
        fs::remove(dbPath());
        SQLite::Database db(dbPath().string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        db.exec("CREATE TABLE IF NOT EXISTS \"shenghuogrid\" (_id INTEGER PRIMARY KEY AUTOINCREMENT, moduleId TEXT, "
                "moduleName TEXT, moduleDesc TEXT, moduleStatus TEXT, discount TEXT, moduleType TEXT, h5Url TEXT, "
                "imgUrl TEXT, sequence INTEGER, updateTime TEXT, desktop TEXT, isNew TEXT)");
        // Timing runs to the end of the loop's body, so closing db, which its destructor does
        // there, is counted too.
        state.ResumeTiming();
        for (int i = 0; i < kModules; ++i) {
            const Value& r = records[std::size_t(i)];
            // Inside the loop on purpose: 60 modules make 60 commits and 60 prepared statements.
            // One transaction around the loop would cost far less and no longer match the calls it
            // is compared with.
            SQLite::Transaction transaction(db);
            SQLite::Statement insert(db,
                                     "INSERT INTO \"shenghuogrid\" (moduleId, moduleName, moduleDesc, moduleStatus, "
                                     "discount, moduleType, h5Url, imgUrl, sequence, updateTime, desktop, isNew) "
                                     "VALUES (?,?,?,?,?,?,?,?,?,?,?,?)");
            for (int c = 0; c < 8; ++c) insert.bind(c + 1, r[text[c]].get<std::string>());
            // Sequence is bound as an integer, 0 to 59, and the record's own text is not read.
            insert.bind(9, i);
            insert.bind(10, r["updateTime"].get<std::string>());
            // The desktop column is "yes" for the first eleven modules, module0 to module10, and
            // "no" for the other 49.
            insert.bind(11, i < 11 ? "yes" : "no");
            insert.bind(12, "no");
            insert.exec();
            transaction.commit();
        }
        // There is no ORDER BY: the sort is done on the rows in memory, below, so that it is part
        // of the measured work.
        SQLite::Statement select(db, "SELECT moduleId, moduleName, moduleDesc, moduleStatus, discount, moduleType, "
                                     "h5Url, imgUrl, sequence, updateTime, desktop, isNew FROM \"shenghuogrid\"");
        std::vector<std::pair<int, std::vector<std::string>>> rows;
        while (select.executeStep()) {
            std::vector<std::string> columns;
            for (int c = 0; c < 12; ++c) columns.push_back(select.getColumn(c).getString());
            // Column 8, sequence, is read a second time as a number to sort by; as text "10" would
            // come before "2".
            rows.emplace_back(select.getColumn(8).getInt(), std::move(columns));
        }
        std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(BM_RawSqliteCppSameStatements)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

// Without the last argument the pair would compare CPU time, Pair's default, and leave out the
// wait for the commits.
PELIX_BENCH_PAIR(BM_SqliteFirstFillingAndRead, BM_RawSqliteCppSameStatements, "the life cache filled with 60 modules, then read", "raw SQLiteCpp", ::pelix::bench::Measure::Wall);
PELIX_BENCH_MAIN();
