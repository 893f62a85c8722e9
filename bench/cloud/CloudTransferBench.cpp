// A file of several ranges through the transfer operations, against the same
// ranged POSTs and GET made by plain libcurl, on one loopback stand-in:
// putFile:error: and getFile:error:, each as a throughput, with the
// resident-memory peak an upload adds. An upload digests its file first, so
// the libcurl side takes OpenSSL's MD5 of the file before its POSTs: the
// digest is timed on both sides instead of measured once and taken off ours,
// which left its swing under load in our figure alone.
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <signal.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

#include "bench/cloud/RawMd5.h"
#include "bench/harness/Harness.h"
#include "DUZeruvuvoz/Manager/NDDatabaseManager.h"
#include "DUZeruvuvoz/Manager/NDManager.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/GetFileParam.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/PutFileParam.h"
#include "DUZeruvuvoz/Utils/NDConfigInfo.h"
#include "DUZeruvuvoz/Utils/NDUtils.h"
#include "DUZeruvuvoz/Utils/Utils.h"
#include "FXCore/X/Common/NimbraConfig.h"
#include "FXCore/X/Common/NimbraConfigDictionary.h"
#include "platform/foundation/RunLoop.h"
#include "sandbox/cloud/CloudStandIn.h"

namespace fs = std::filesystem;

namespace {

constexpr std::int64_t kRange = 8 << 20;
constexpr std::int64_t kSize = 3 * kRange + 12345;

pid_t& childPid() {
    static pid_t pid = 0;
    return pid;
}

// The stand-in runs in a child process, so that the client's memory peak is its own.
struct StandIn {
    int port = 0;
    std::string contentID;
    std::vector<std::string> tasks;  // opened for the libcurl posts
};

StandIn serveInChild(const std::string& file, const std::string& digest) {
    int up[2];
    if (::pipe(up) != 0) std::abort();
    pid_t pid = ::fork();
    if (pid == 0) {
        ::close(up[0]);
        sandbox::StandInServer::Options http;
        http.scheme = sandbox::StandInServer::Scheme::Http;
        sandbox::CloudStandIn cloud(http);
        cloud.start();
        sandbox::CloudStandIn::User user;
        user.deviceToken = "device-1";
        cloud.setUser(user);
        std::ifstream in(file, std::ios::binary);
        // The download's content differs from the uploaded file by a byte: a
        // service that held the upload's bytes would copy them into a new
        // content at every upload request, work the libcurl posts never ask for.
        std::string content(std::istreambuf_iterator<char>(in), {});
        content[0] = static_cast<char>(content[0] ^ 1);
        std::string line = std::to_string(cloud.port()) + " " + cloud.transfer().addContent("big.bin", content);
        // One task a timed upload: enough for scripts/bench's five rounds of five and the warm-up.
        for (int i = 0; i < 64; ++i) line += " " + cloud.transfer().openTask("big.bin", kSize, digest, {user.account, user.token, user.deviceToken});
        cloud.transfer().setDiscardBytes(true);
        line += "\n";
        if (::write(up[1], line.data(), line.size()) < 0) std::_Exit(1);
        for (;;) {
            ::pause();
        }
    }
    ::close(up[1]);
    std::string text;
    char c;
    while (::read(up[0], &c, 1) == 1 && c != '\n') text += c;
    ::close(up[0]);
    std::istringstream words(text);
    StandIn standIn;
    words >> standIn.port >> standIn.contentID;
    for (std::string task; words >> task;) standIn.tasks.push_back(task);
    childPid() = pid;
    return standIn;
}

struct World {
    World() {
        root = fs::temp_directory_path() / ("pelix-bench-transfer-" + std::to_string(::getpid()));
        fs::create_directories(root);
        ::setenv("PELIX_HOME", root.c_str(), 1);
        file = (root / "big.bin").string();
        std::ofstream out(file, std::ios::binary);
        std::string chunk(1 << 20, '\0');
        for (std::size_t i = 0; i < chunk.size(); ++i) chunk[i] = static_cast<char>(i * 131 + (i >> 9));
        for (std::int64_t left = kSize; left > 0; left -= static_cast<std::int64_t>(chunk.size()))
            out.write(chunk.data(), static_cast<std::streamsize>(std::min<std::int64_t>(left, chunk.size())));
        out.close();
        digest = *NDUtils::FileMD5HashCreateWithPath(file);
        standIn = serveInChild(file, digest);
        base = "http://127.0.0.1:" + std::to_string(standIn.port);
        NDDatabaseManager::shareInstance()->openDatabase("bench");
        NimbraConfig::shareInstance()->itemsDic()->setStringForKey("device-1", "user_devicetoken");
        manager = NDManager::shareInstance();
        manager->registerToManagerCenter();
        auto config = NDUtils::getConfigInfo();
        config->strRifUrl = base;
        config->use_https_all = config->use_https_orlenta_trans = false;
        config->strUserID = std::string("13800000000");
        config->strToken = std::string("sandbox-cloud-token");
        config->setStrNdUserRootid("ROOT");
        config->orlenta_Upload_Size_MAX = kRange;
        config->orlenta_flashupload = false;
        config->orlenta_GZip_Download = false;
        config->orlenta_SyncCacheOperation = 3;  // no cache refresh after an upload
        NDUtils::saveConfigInfo(config);
        curl_global_init(CURL_GLOBAL_DEFAULT);
    }
    ~World() {
        ::kill(childPid(), SIGKILL);
        ::waitpid(childPid(), nullptr, 0);
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    fs::path root;
    StandIn standIn;
    std::string base;
    std::shared_ptr<NDManager> manager;
    std::string file, digest;
};
World& world() {
    static World w;
    return w;
}
bool runUntilDone(std::uint32_t sequence) {
    return platform::RunLoop::main().runUntil([&] { return !world().manager->isOperationStillRunning(sequence); },
                                              std::chrono::minutes(2));
}

std::int64_t residentPeakKiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::strtoll(line.c_str() + 6, nullptr, 10);
    return 0;
}
void resetResidentPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

double seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

void BM_PutFileOfSeveralRanges(benchmark::State& state) {
    auto& w = world();
    std::int64_t peak = 0;
    for (auto _ : state) {
        NDDatabaseManager::shareInstance()->deleteTransBeforeTime(std::string("99991231235959"));
        auto input = std::make_shared<PutFileInput>();
        input->remotePathOrID = "/";
        input->localPath = w.file;
        resetResidentPeak();
        auto before = residentPeakKiB();
        auto start = std::chrono::steady_clock::now();
        if (!runUntilDone(w.manager->putFileError(input, nullptr))) state.SkipWithError("upload did not end");
        state.SetIterationTime(seconds(start));
        peak = std::max(peak, residentPeakKiB() - before);
    }
    state.SetBytesProcessed(state.iterations() * kSize);
    state.counters["peak_added_MiB"] = static_cast<double>(peak) / 1024.0;
    state.counters["range_MiB"] = static_cast<double>(kRange) / (1 << 20);
}
BENCHMARK(BM_PutFileOfSeveralRanges)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

std::size_t discard(char*, std::size_t size, std::size_t count, void*) { return size * count; }

void BM_CurlRangedPosts(benchmark::State& state) {
    auto& w = world();
    auto credential = NDUtils::generateAuthorizationAndToken(std::string("mobile:13800000000"), std::string("sandbox-cloud-token"));
    for (auto _ : state) {
        if (w.standIn.tasks.empty()) {
            state.SkipWithError("no task left");
            break;
        }
        auto task = w.standIn.tasks.back();
        w.standIn.tasks.pop_back();
        auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(cloudbench::rawMd5OfFile(w.file));
        std::ifstream in(w.file, std::ios::binary);
        CURL* curl = curl_easy_init();
        for (std::int64_t offset = 0; offset < kSize; offset += kRange) {
            std::int64_t length = std::min(kRange, kSize - offset);
            std::string body(static_cast<std::size_t>(length), '\0');
            in.read(body.data(), static_cast<std::streamsize>(length));
            curl_slist* head = nullptr;
            for (const std::string& h :
                 {"Authorization: " + credential, std::string("Content-Type: name=big.bin"),
                  "x-deviceid: " + Utils::md5(std::string("device-1")),
                  "Range: bytes=" + std::to_string(offset) + "-" + std::to_string(offset + length - 1),
                  std::string("rangeType: 0"), "contentSize: " + std::to_string(kSize), "uploadTaskID: " + task})
                head = curl_slist_append(head, h.c_str());
            curl_easy_setopt(curl, CURLOPT_URL, (w.base + sandbox::TransferService::kUploadPath).c_str());
            curl_easy_setopt(curl, CURLOPT_HTTPHEADER, head);
            curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
            curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
            curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, discard);
            long status = 0;
            if (curl_easy_perform(curl) != CURLE_OK) state.SkipWithError("curl failed");
            curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
            if (status != 200) state.SkipWithError("a range was refused");
            curl_slist_free_all(head);
        }
        curl_easy_cleanup(curl);
        state.SetIterationTime(seconds(start));
    }
    state.SetBytesProcessed(state.iterations() * kSize);
}
BENCHMARK(BM_CurlRangedPosts)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_GetFileOfSeveralRanges(benchmark::State& state) {
    auto& w = world();
    auto target = (w.root / "down.bin").string();
    for (auto _ : state) {
        fs::remove(target);
        auto input = std::make_shared<GetFileInput>();
        input->remotePathOrID = w.standIn.contentID;
        input->localPath = target;
        auto start = std::chrono::steady_clock::now();
        if (!runUntilDone(w.manager->getFileError(input, nullptr))) state.SkipWithError("download did not end");
        state.SetIterationTime(seconds(start));
        if (static_cast<std::int64_t>(fs::file_size(target)) != kSize) state.SkipWithError("short download");
    }
    state.SetBytesProcessed(state.iterations() * kSize);
}
BENCHMARK(BM_GetFileOfSeveralRanges)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

std::size_t toFile(char* data, std::size_t size, std::size_t count, void* out) {
    static_cast<std::ofstream*>(out)->write(data, static_cast<std::streamsize>(size * count));
    return size * count;
}

void BM_CurlGet(benchmark::State& state) {
    auto& w = world();
    auto target = (w.root / "curl.bin").string();
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        std::ofstream out(target, std::ios::binary | std::ios::trunc);
        CURL* curl = curl_easy_init();
        curl_easy_setopt(curl, CURLOPT_URL, (w.base + sandbox::TransferService::kDownloadPrefix + w.standIn.contentID).c_str());
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, toFile);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &out);
        if (curl_easy_perform(curl) != CURLE_OK) state.SkipWithError("curl failed");
        curl_easy_cleanup(curl);
        out.close();
        state.SetIterationTime(seconds(start));
    }
    state.SetBytesProcessed(state.iterations() * kSize);
}
BENCHMARK(BM_CurlGet)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

PELIX_BENCH_PAIR(BM_PutFileOfSeveralRanges, BM_CurlRangedPosts, "a 24 MiB cloud upload in 8 MiB ranges, its digest included", "OpenSSL MD5 of the file, then libcurl making the same POSTs", ::pelix::bench::Measure::Wall);
PELIX_BENCH_PAIR(BM_GetFileOfSeveralRanges, BM_CurlGet, "a 24 MiB cloud download", "a libcurl GET into a file", ::pelix::bench::Measure::Wall);

int main(int argc, char** argv) {
    // The stand-in's child process starts before any thread does.
    return pelix::bench::run(argc, argv, [] { world(); });
}
