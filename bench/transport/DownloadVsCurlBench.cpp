// A 10 MB download from the generic stand-in on loopback, side by side:
// through platform::HttpClient into a file, and by one libcurl easy handle in
// the same process into a file (its connection kept from round to round, as
// the client keeps its own), in alternating rounds. Prints both throughputs
// and their ratio.
//
//   bench_download_vs_curl [MEGABYTES [ROUNDS]]     (default 10 and 5)
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <curl/curl.h>

#include "bench/harness/Harness.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/SettingOverride.h"
#include "platform/net/HttpClient.h"
#include "sandbox/SandboxCertificates.h"
#include "sandbox/generic/GenericHttpStandIn.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

using WallClock = std::chrono::steady_clock;

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// Megabytes per second through the client, or 0 when the download failed.
double clientRound(const std::string& url, const fs::path& file, std::size_t size) {
    HttpRequest request;
    request.url = url;
    HttpDownload into;
    into.destination = file;
    request.download = into;
    bool done = false, ok = false;
    request.onCompletion = [&](const HttpResponse& response) {
        done = true;
        ok = response.status == 200 && fs::file_size(file) == size;
    };
    request.onFailure = [&](const Error& e) {
        done = true;
        std::fprintf(stderr, "client: %s\n", e.message.c_str());
    };
    auto start = WallClock::now();
    HttpClient::shared().start(std::move(request));
    RunLoop::main().runUntil([&] { return done; }, std::chrono::minutes(2));
    double seconds = std::chrono::duration<double>(WallClock::now() - start).count();
    return ok ? static_cast<double>(size) / 1e6 / seconds : 0;
}

// The same by a bare easy handle, verifying the stand-in's chain and name as the client does.
class BareCurl {
public:
    BareCurl(const std::string& url, const std::string& ca) : easy_(curl_easy_init()) {
        curl_easy_setopt(easy_, CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy_, CURLOPT_CAINFO, ca.c_str());
        curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(easy_, CURLOPT_FAILONERROR, 1L);
        curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy_, CURLOPT_PROXY, "");
        curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &BareCurl::write);
    }
    ~BareCurl() { curl_easy_cleanup(easy_); }
    BareCurl(const BareCurl&) = delete;
    BareCurl& operator=(const BareCurl&) = delete;

    // As the client does: into a fresh file beside the target, then moved over
    // it. Opening last round's file to write truncates it, which costs a
    // filesystem more than a new file does.
    double round(const fs::path& file, std::size_t size) {
        fs::path temporary = file;
        temporary += ".temp";
        auto start = WallClock::now();
        std::FILE* out = std::fopen(temporary.c_str(), "wb");
        CURLcode rc = CURLE_WRITE_ERROR;
        if (out) {
            curl_easy_setopt(easy_, CURLOPT_WRITEDATA, out);
            rc = curl_easy_perform(easy_);
            if (std::fclose(out) != 0 && rc == CURLE_OK) rc = CURLE_WRITE_ERROR;
            std::error_code moved;
            if (rc == CURLE_OK) fs::rename(temporary, file, moved);
            if (moved) rc = CURLE_WRITE_ERROR;
        }
        double seconds = std::chrono::duration<double>(WallClock::now() - start).count();
        std::error_code ec;
        bool ok = rc == CURLE_OK && fs::file_size(file, ec) == size;
        if (!ok) std::fprintf(stderr, "curl: %s\n", curl_easy_strerror(rc));
        return ok ? static_cast<double>(size) / 1e6 / seconds : 0;
    }

private:
    static size_t write(char* data, size_t size, size_t count, void* out) {
        return std::fwrite(data, size, count, static_cast<std::FILE*>(out)) * size;
    }
    CURL* easy_;
};

}  // namespace

int main(int argc, char** argv) {
    RunLoop::main();
    pelix::bench::Options options(argc, argv,
                                  {{"megabytes", "10", "size of the download"}, {"rounds", "5", "alternating rounds"}},
                                  "A download through HttpClient against the same download by a libcurl easy handle.");
    const std::size_t megabytes = std::size_t(options.integer("megabytes"));
    const int rounds = int(options.integer("rounds"));
    pelix::bench::Scratch scratch;
    const std::size_t size = megabytes * 1000 * 1000;

    sandbox::GenericHttpStandIn server;
    server.start();
    const std::string ca = sandbox::SandboxCertificates::shared().caFile().string();
    overrideSetting("net.extra_ca_file", ca);
    const std::string url = server.url("/files/big.bin?size=" + std::to_string(size));
    const fs::path folder = Files::tmpDir() / "bench-download";
    fs::create_directories(folder);

    BareCurl bare(url, ca);
    // The connections made before counting.
    clientRound(url, folder / "warm", size);
    bare.round(folder / "warm", size);
    std::vector<double> client, curl, ratios;
    std::printf("%d rounds of a %zu MB download, %u cores\n", rounds, megabytes, std::thread::hardware_concurrency());
    std::printf("round  client MB/s  curl MB/s  ratio\n");
    for (int i = 0; i < rounds; ++i) {
        double c = clientRound(url, folder / "client.bin", size);
        double k = bare.round(folder / "curl.bin", size);
        client.push_back(c);
        curl.push_back(k);
        ratios.push_back(c > 0 ? k / c : NAN);  // time taken, ours over curl's
        std::printf("%5d  %11.1f  %9.1f  %5.2f\n", i + 1, c, k, ratios.back());
    }
    std::printf("median %10.1f  %9.1f  %5.2f (client time over curl's)\n", median(client), median(curl),
                median(ratios));
    pelix::bench::reportPair("bench_download_vs_curl", "a " + std::to_string(megabytes) + " MB download through HttpClient",
                             "one libcurl easy handle in the same process, its connection kept", ratios, 1e3 * megabytes / median(client), 1e3 * megabytes / median(curl), "ms wall");
    fs::remove_all(folder);
    server.stop();
    return 0;
}
