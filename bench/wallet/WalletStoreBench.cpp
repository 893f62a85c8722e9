// 1,000 reads of a saved user through the wallet's store (the select, then a
// keychain look-up and unscrambling per password), against raw SQLiteCpp
// running the same select.
#include <unistd.h>

#include <filesystem>

#include <SQLiteCpp/SQLiteCpp.h>
#include <benchmark/benchmark.h>

#include "bench/harness/Harness.h"
#include "ZqvLib/ZendalDao.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Value.h"

namespace fs = std::filesystem;

namespace {

struct Home {
    Home() {
        root = fs::temp_directory_path() / ("pelix-bench-wallet-store-" + std::to_string(::getpid()));
        fs::create_directories(root);
        ::setenv("PELIX_HOME", root.c_str(), 1);
        ZendalDao dao;
        dao.open();
        dao.zendal_init();
        dao.saveUserInfoWithGesturePwdWithLoginPwd("13800000000", "0147", "secret99");
        dao.close();
    }
    ~Home() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    fs::path root;
};
Home& home() {
    static Home h;
    return h;
}

}  // namespace

static void BM_StoreRead1000(benchmark::State& state) {
    home();
    ZendalDao dao;
    dao.open();
    for (auto _ : state)
        for (int i = 0; i < 1000; ++i) benchmark::DoNotOptimize(dao.getInfoFromUser("13800000000"));
}
BENCHMARK(BM_StoreRead1000)->Unit(benchmark::kMillisecond);

static void BM_RawSelect1000(benchmark::State& state) {
    home();
    SQLite::Database db((platform::Files::documentsDir() / ZendalDao::kFileName).string());
    // Prepared once, as the store keeps its statement.
    SQLite::Statement select(db, "select id,username,lastOprTime,gesturePwd,loginPwd from user_info where username = ?");
    for (auto _ : state)
        for (int i = 0; i < 1000; ++i) {
            select.reset();
            select.bind(1, "13800000000");
            while (select.executeStep()) benchmark::DoNotOptimize(select.getColumn(4).getString());
        }
}
BENCHMARK(BM_RawSelect1000)->Unit(benchmark::kMillisecond);

PELIX_BENCH_PAIR(BM_StoreRead1000, BM_RawSelect1000, "1,000 reads of a saved user through the wallet store", "raw SQLiteCpp");
PELIX_BENCH_MAIN();
