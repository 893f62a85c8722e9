// The speed test's ten-range download of a 64 MiB file from the loopback
// stand-in, against one libcurl GET of the same file into a file, in
// alternating rounds. Prints both throughputs and their ratio.
//
//   bench_multidownload [MEBIBYTES [ROUNDS]]     (default 64 and 3)
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <curl/curl.h>

#include "bench/harness/Harness.h"
#include "features/speedtest/MultiDownload.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/RunLoop.h"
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

// MiB per second through the ten parts, or 0 when not every byte came.
double multiRound(const std::string& url, const fs::path& file, std::size_t size) {
    auto download = MultiDownload::create();
    download->setUrl(url);
    download->setDestPath(file.string());
    auto start = WallClock::now();
    download->start();
    RunLoop::main().runUntil([&] { return download->currentRead() >= std::int64_t(size); }, std::chrono::minutes(2));
    double seconds = std::chrono::duration<double>(WallClock::now() - start).count();
    const bool ok = download->currentRead() == std::int64_t(size);
    download->pause();
    return ok ? double(size) / (1 << 20) / seconds : 0;
}

std::size_t writeToFile(char* data, std::size_t size, std::size_t n, void* file) {
    return std::fwrite(data, size, n, static_cast<std::FILE*>(file)) * size;
}

// The same file by one plain libcurl transfer into a file, on the handle of
// every round: like the ten parts, it keeps its connection from one round to the next.
double curlRound(CURL* curl, const std::string& url, const fs::path& file, const std::string& ca, std::size_t size) {
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) return 0;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_CAINFO, ca.c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, writeToFile);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, out);
    auto start = WallClock::now();
    CURLcode rc = curl_easy_perform(curl);
    double seconds = std::chrono::duration<double>(WallClock::now() - start).count();
    std::fclose(out);
    std::error_code ec;
    const bool ok = rc == CURLE_OK && fs::file_size(file, ec) == size;
    if (!ok) std::fprintf(stderr, "curl: %s\n", curl_easy_strerror(rc));
    return ok ? double(size) / (1 << 20) / seconds : 0;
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
    Settings::shared().set("net.extra_ca_file", ca);
    sandbox::SpeedTestStandIn server;
    server.setDownloadSize(size);
    server.setByteRate(0);
    server.start();
    const std::string url = server.url(sandbox::SpeedTestStandIn::kDownloadPath);
    const fs::path file = Files::cachesDir() / "bench-download.rar";
    curl_global_init(CURL_GLOBAL_DEFAULT);

    CURL* curl = curl_easy_init();
    std::vector<double> multi, single, ratios;
    for (int i = 0; i < rounds; ++i) {
        multi.push_back(multiRound(url, file, size));
        single.push_back(curlRound(curl, url, file, ca, size));
        ratios.push_back(multi.back() > 0 ? single.back() / multi.back() : NAN);  // time taken, ours over curl's
    }
    const double m = median(multi), c = median(single);
    std::printf("ten ranges: %.1f MiB/s   one libcurl GET: %.1f MiB/s   ratio %.2f\n", m, c, c > 0 ? m / c : 0);
    pelix::bench::reportPair("bench_multidownload", "the speed test's ten-range download of " + std::to_string(mebibytes) + " MiB",
                             "one libcurl GET of the same file", ratios, m > 0 ? 1e3 * mebibytes / m : NAN,
                             c > 0 ? 1e3 * mebibytes / c : NAN, "ms wall");
    curl_easy_cleanup(curl);
    std::error_code ec;
    fs::remove(file, ec);
    server.stop();
    return m > 0 && c > 0 ? 0 : 1;
}
