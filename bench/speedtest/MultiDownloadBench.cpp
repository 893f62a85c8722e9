// The speed test's ten-range download of a 64 MiB file from the loopback
// stand-in, against one libcurl handle doing the same work over its kept
// connection: the size asked with a HEAD, the file made at its size, and the
// same ten ranges fetched one after another, each written into its place.
// Rounds alternate after one untimed round of each (the stand-in builds its
// payload and both sides make their connections); every round starts without
// the file. Prints both throughputs, the main thread's CPU time of each side,
// and the ratio.
//
//   bench_multidownload [MEBIBYTES [ROUNDS]]     (default 64 and 3)
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include <curl/curl.h>

#include "bench/harness/Harness.h"
#include "features/speedtest/MultiDownload.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/SettingOverride.h"
#include "platform/foundation/Settings.h"
#include "sandbox/SandboxCertificates.h"
#include "sandbox/speedtest/SpeedTestStandIn.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

using WallClock = std::chrono::steady_clock;

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

double threadCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

struct Round {
    double mibPerSecond = 0;  // 0 when not every byte came
    double cpuSeconds = 0;    // the main thread's
};

Round multiRound(const std::string& url, const fs::path& file, std::size_t size) {
    auto download = MultiDownload::create();
    download->setUrl(url);
    download->setDestPath(file.string());
    auto start = WallClock::now();
    const double cpu = threadCpuSeconds();
    download->start();
    RunLoop::main().runUntil([&] { return download->currentRead() >= std::int64_t(size); }, std::chrono::minutes(2));
    double seconds = std::chrono::duration<double>(WallClock::now() - start).count();
    Round r;
    r.cpuSeconds = threadCpuSeconds() - cpu;
    const bool ok = download->currentRead() == std::int64_t(size);
    download->pause();
    if (ok) r.mibPerSecond = double(size) / (1 << 20) / seconds;
    return r;
}

struct RangeSink {
    std::FILE* file = nullptr;
    std::size_t written = 0;
};

std::size_t writeInPlace(char* data, std::size_t size, std::size_t n, void* sink) {
    auto& s = *static_cast<RangeSink*>(sink);
    const std::size_t wrote = std::fwrite(data, size, n, s.file) * size;
    s.written += wrote;
    return wrote;
}

std::size_t ignoreBody(char*, std::size_t size, std::size_t n, void*) { return size * n; }

// The same work by one libcurl handle, kept from round to round with its connection.
Round curlRound(CURL* curl, const std::string& url, const fs::path& file, const std::string& ca, std::size_t size) {
    Round r;
    auto start = WallClock::now();
    const double cpu = threadCpuSeconds();
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_CAINFO, ca.c_str());
    curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, ignoreBody);
    curl_off_t total = -1;
    if (curl_easy_perform(curl) != CURLE_OK ||
        curl_easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total) != CURLE_OK || total != curl_off_t(size)) {
        std::fprintf(stderr, "curl: the HEAD gave no size\n");
        return r;
    }
    // The file as the parts make it: created empty and extended, then written
    // through a handle on it that truncates nothing (a handle that truncated
    // would have the file system flush the whole file when it closes).
    if (std::FILE* made = std::fopen(file.c_str(), "wb")) std::fclose(made);
    std::error_code ec;
    fs::resize_file(file, size, ec);
    std::FILE* out = std::fopen(file.c_str(), "r+b");
    if (!out) return r;
    RangeSink sink{out, 0};
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, writeInPlace);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    CURLcode rc = CURLE_OK;
    for (auto [first, last] : MultiDownload::ranges(std::int64_t(size))) {
        last = std::min<std::int64_t>(last, std::int64_t(size) - 1);
        std::fseek(out, long(first), SEEK_SET);
        const std::string range = std::to_string(first) + "-" + std::to_string(last);
        curl_easy_setopt(curl, CURLOPT_RANGE, range.c_str());
        if ((rc = curl_easy_perform(curl)) != CURLE_OK) break;
    }
    curl_easy_setopt(curl, CURLOPT_RANGE, nullptr);
    std::fclose(out);
    double seconds = std::chrono::duration<double>(WallClock::now() - start).count();
    r.cpuSeconds = threadCpuSeconds() - cpu;
    if (rc != CURLE_OK || sink.written != size) {
        std::fprintf(stderr, "curl: %s, %zu of %zu bytes\n", curl_easy_strerror(rc), sink.written, size);
        return r;
    }
    r.mibPerSecond = double(size) / (1 << 20) / seconds;
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    RunLoop::main();
    pelix::bench::Options options(argc, argv,
                                  {{"mebibytes", "64", "size of the download"}, {"rounds", "3", "alternating rounds"}},
                                  "The speed test's ten-range download against one libcurl GET of the same file.");
    const std::size_t mebibytes = std::size_t(options.integer("mebibytes"));
    const int rounds = int(options.integer("rounds"));
    pelix::bench::Scratch scratch;
    const std::size_t size = mebibytes << 20;

    const std::string ca = sandbox::SandboxCertificates::shared().caFile().string();
    overrideSetting("net.extra_ca_file", ca);
    sandbox::SpeedTestStandIn server;
    server.setDownloadSize(size);
    server.setByteRate(0);
    server.start();
    const std::string url = server.url(sandbox::SpeedTestStandIn::kDownloadPath);
    const fs::path file = Files::cachesDir() / "bench-download.rar";
    curl_global_init(CURL_GLOBAL_DEFAULT);

    CURL* curl = curl_easy_init();
    // Every round starts without the file, as the speed test deletes it before
    // and after its download: neither side pays for freeing the blocks of the
    // file the other side wrote. The removal is not timed.
    auto fresh = [&] {
        std::error_code ec;
        fs::remove(file, ec);
    };
    // Untimed: the stand-in makes its payload, both sides their connections.
    fresh();
    multiRound(url, file, size);
    fresh();
    curlRound(curl, url, file, ca, size);
    std::vector<double> multi, single, ratios;
    for (int i = 0; i < rounds; ++i) {
        fresh();
        Round m = multiRound(url, file, size);
        fresh();
        Round c = curlRound(curl, url, file, ca, size);
        multi.push_back(m.mibPerSecond);
        single.push_back(c.mibPerSecond);
        ratios.push_back(m.mibPerSecond > 0 && c.mibPerSecond > 0 ? c.mibPerSecond / m.mibPerSecond : NAN);  // time, ours over curl's
        std::printf("round %d: ten ranges %.1f MiB/s (%.0f ms main-thread CPU), libcurl %.1f MiB/s (%.0f ms CPU)\n", i + 1,
                    m.mibPerSecond, m.cpuSeconds * 1e3, c.mibPerSecond, c.cpuSeconds * 1e3);
    }
    const double m = median(multi), c = median(single);
    std::printf("ten ranges: %.1f MiB/s   one libcurl handle: %.1f MiB/s   ratio %.2f\n", m, c, c > 0 ? m / c : 0);
    pelix::bench::reportPair("bench_multidownload", "the speed test's ten-range download of " + std::to_string(mebibytes) + " MiB",
                             "one libcurl handle fetching the same ten ranges over its kept connection", ratios,
                             m > 0 ? 1e3 * mebibytes / m : NAN, c > 0 ? 1e3 * mebibytes / c : NAN, "ms wall");
    curl_easy_cleanup(curl);
    std::error_code ec;
    fs::remove(file, ec);
    server.stop();
    return m > 0 && c > 0 ? 0 : 1;
}
