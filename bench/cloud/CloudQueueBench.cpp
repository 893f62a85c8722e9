// A file of several ranges downloaded from a URL through the transfer queue
// (NDUrlTransTaskManager, which writes the task on every progress report),
// against getFileFromURL:error: alone, on one loopback stand-in: both
// throughputs, their ratio, and the queue's store writes per second.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "bench/harness/Harness.h"
#include "DUZeruvuvoz/Manager/NDDatabaseManager.h"
#include "DUZeruvuvoz/Manager/NDManager.h"
#include "DUZeruvuvoz/Manager/NDTransTaskDataManager.h"
#include "DUZeruvuvoz/Manager/NDUrlTransTaskManager.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/GetFileFromURLParam.h"
#include "DUZeruvuvoz/Utils/NDConfigInfo.h"
#include "DUZeruvuvoz/Utils/NDUtils.h"
#include "DUZeruvuvoz/Utils/NetMonitor.h"
#include "FXCore/X/Common/NimbraConfig.h"
#include "FXCore/X/Common/NimbraConfigDictionary.h"
#include "FXCore/X/Database/FXDatabaseOperator.h"
#include "bench/cloud/CloudBenchSupport.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Value.h"
#include "platform/net/Reachability.h"
#include "sandbox/cloud/CloudStandIn.h"

namespace fs = std::filesystem;

namespace {

// 25,165,824 + 12,345 = 25,178,169 bytes. The count is odd, so the file never divides evenly into
// ranges of an even size and the last one comes out short. Both benchmarks compare the file on
// disk with this exact figure.
constexpr std::size_t kSize = (24 << 20) + 12345;

struct World {
    World() {
        db = cloudbench::openDb("queue");
        sandbox::StandInServer::Options http;
        http.scheme = sandbox::StandInServer::Scheme::Http;
        cloud = std::make_unique<sandbox::CloudStandIn>(http);
        cloud->start();
        sandbox::CloudStandIn::User user;
        user.deviceToken = "device-1";
        cloud->setUser(user);
        std::string bytes(kSize, '\0');
        // Within 512 bytes the pattern repeats every 256; the shifted term then moves it on by
        // one, so byte 0 is 0 and byte 512 is 1. The whole pattern comes round again after 128
        // KiB.
        for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 131 + (i >> 9));
        url = cloud->url(sandbox::TransferService::kDownloadPrefix + cloud->transfer().addContent("big.bin", bytes));
        NimbraConfig::shareInstance()->itemsDic()->setStringForKey("device-1", "user_devicetoken");
        manager = NDManager::shareInstance();
        manager->registerToManagerCenter();
        NDManager::registerTransferActions();
        auto config = NDUtils::getConfigInfo();
        config->strRifUrl = cloud->baseUrl();
        config->use_https_all = config->use_https_orlenta_trans = false;
        config->strUserID = std::string("13800000000");
        config->strToken = std::string("sandbox-cloud-token");
        config->orlenta_GZip_Download = false;
        NDUtils::saveConfigInfo(config);
        platform::Reachability::setStatusOverride(platform::ReachabilityStatus::WiFi);
        NetMonitor::defaultMonitor()->startMonitorWithIPPort("127.0.0.1", static_cast<std::uint16_t>(cloud->port()));
        // Turns the main run loop until the monitor reads 1, for ten seconds at most, so that this
        // wait falls outside every timed round.
        platform::RunLoop::main().runUntil([] { return NetMonitor::defaultMonitor()->currentReachability() == 1; },
                                           std::chrono::seconds(10));
        // Every write of a queued task bumps the counter.
        FXDatabaseOperator::updateWithDBFileIDSql(kNDDatabaseFileID, "CREATE TABLE IF NOT EXISTS benchWrites (n INTEGER)");
        // The trigger only updates, so without this row there would be nothing to add to and the
        // count would stay at 0.
        FXDatabaseOperator::updateWithDBFileIDSql(kNDDatabaseFileID, "INSERT INTO benchWrites VALUES (0)");
        // SQLite fires this once per updated row: an UPDATE touching three rows adds 3, while
        // inserts and deletes add nothing. The extra write is part of the queue's timed work.
        FXDatabaseOperator::updateWithDBFileIDSql(
            kNDDatabaseFileID,
            "CREATE TRIGGER IF NOT EXISTS benchCount AFTER UPDATE ON OrlentaSdkTransList BEGIN "
            "UPDATE benchWrites SET n = n + 1; END");
        target = (platform::Files::documentsDir() / "down.bin").string();
    }
    // A running total, 0 when the query gives no rows; callers take the difference of two
    // readings.
    std::int64_t writes() {
        auto rows = FXDatabaseOperator::queryWithDBFileIDSql(kNDDatabaseFileID, "SELECT n FROM benchWrites");
        return rows && !rows->empty() ? (*rows)[0]["n"].get<std::int64_t>() : 0;
    }
    std::shared_ptr<NDDatabaseManager> db;
    std::unique_ptr<sandbox::CloudStandIn> cloud;
    std::shared_ptr<NDManager> manager;
    std::string url, target;
};
// Built on the first call, inside whichever benchmark runs first and before its timed rounds, then
// reused.
World& world() {
    static World w;
    return w;
}

double seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}
// Carries the plain download's rate over to the queue's benchmark; it stays 0 when a filter leaves
// the plain one out.
double& plainThroughput() {
    static double bytesPerSecond = 0;
    return bytesPerSecond;
}

void BM_GetFileFromURLAlone(benchmark::State& state) {
    auto& w = world();
    double total = 0;
    for (auto _ : state) {
        // Without this, a file left by the previous round could satisfy the size check below. A
        // missing file is no error here.
        fs::remove(w.target);
        auto input = std::make_shared<GetFileFromURLInput>();
        input->url = w.url;
        input->localPath = w.target;
        auto start = std::chrono::steady_clock::now();
        auto sequence = w.manager->getFileFromURLError(input, nullptr);
        if (!platform::RunLoop::main().runUntil([&] { return !w.manager->isOperationStillRunning(sequence); },
                                                std::chrono::minutes(2)))
            state.SkipWithError("download did not end");
        // Taken before the size check, so the time covers only the request and the wait for its
        // end.
        double took = seconds(start);
        total += took;
        state.SetIterationTime(took);
        if (fs::file_size(w.target) != kSize) state.SkipWithError("short download");
    }
    // All bytes over all timed seconds, not a mean of rates: five rounds of 0.1 s give 125,890,845
    // / 0.5, about 252 MB/s.
    plainThroughput() = static_cast<double>(state.iterations() * kSize) / total;
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(kSize));
}
// Registered ahead of the queue's benchmark, which divides by the rate found here.
BENCHMARK(BM_GetFileFromURLAlone)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_UrlDownloadThroughTheQueue(benchmark::State& state) {
    auto& w = world();
    auto queue = NDUrlTransTaskManager::sharedInstance();
    queue->loadDatabaseResource();
    double total = 0;
    std::int64_t writes = 0;
    for (auto _ : state) {
        fs::remove(w.target);
        // The count may already include earlier rounds, so the wait below is for a rise above this
        // value, not for a fixed number.
        auto finished = queue->getAllFinsihedTaskNum();
        auto before = w.writes();
        auto start = std::chrono::steady_clock::now();
        queue->addTaskLocalPathIsOffline(w.url, w.target, false);
        if (!platform::RunLoop::main().runUntil([&] { return queue->getAllFinsihedTaskNum() > finished; },
                                                std::chrono::minutes(2)))
            state.SkipWithError("queued download did not end");
        double took = seconds(start);
        total += took;
        // Both readings of the counter lie outside the timed span, so their queries do not slow
        // the measured download.
        writes += w.writes() - before;
        state.SetIterationTime(took);
        if (fs::file_size(w.target) != kSize) state.SkipWithError("short download");
    }
    double throughput = static_cast<double>(state.iterations() * kSize) / total;
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(kSize));
    // With 40 updates a file over five rounds of 0.1 s, this gives 200 / 0.5 = 400 a second, and
    // the next counter 40 a file.
    state.counters["store_writes_per_s"] = static_cast<double>(writes) / total;
    state.counters["store_writes_per_file"] = static_cast<double>(writes) / static_cast<double>(state.iterations());
    // 1 means the queue costs nothing, 0.8 that it reaches four fifths of the plain rate. Left out
    // when there is no plain rate to divide by.
    if (plainThroughput() > 0) state.counters["throughput_vs_plain"] = throughput / plainThroughput();
}
BENCHMARK(BM_UrlDownloadThroughTheQueue)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

PELIX_BENCH_MAIN();
