// A file of several ranges through the transfer operations, against the same
// requests made by plain libcurl, on one loopback stand-in: putFile:error: and
// getFile:error:, each as a throughput, with the resident-memory peak an
// upload adds. The libcurl side of the upload does what the client's upload
// does: OpenSSL's MD5 of the file, the upload request that opens the task
// (its reply read with libxml2), the transfer record kept in the user's
// database with bare SQLite statements prepared once (looked up, written,
// removed, expired ones cleared and failed ones looked for), and the ranged
// POSTs to the address the reply gave. The libcurl side of the download asks
// for the content's address as the client does (its reply read with libxml2)
// and writes the body into a temporary file renamed at the end.
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <signal.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

#include "bench/cloud/CloudBenchSupport.h"
#include "bench/cloud/CloudBenchTargetRegistry.h"
#include "bench/cloud/RawMd5.h"
#include "bench/harness/Harness.h"
#include "DUZeruvuvoz/Manager/NDDatabaseManager.h"
#include "DUZeruvuvoz/Manager/NDManager.h"
#include "DUZeruvuvoz/Model/CommDefine/NDComponentKeys.h"
#include "DUZeruvuvoz/Model/CommDefine/NDManagerOperation.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/GetFileParam.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/PutFileParam.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/TransNode.h"
#include "DUZeruvuvoz/Reply/NDReplySchema.h"
#include "DUZeruvuvoz/Utils/NDConfigInfo.h"
#include "DUZeruvuvoz/Utils/NDUtils.h"
#include "DUZeruvuvoz/Utils/Utils.h"
#include "FXCore/X/Common/NimbraConfig.h"
#include "FXCore/X/Common/NimbraConfigDictionary.h"
#include "FXSchedule/X/Common/FXDictionary.h"
#include "platform/foundation/Dispatch.h"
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
};

StandIn serveInChild(const std::string& file) {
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
        std::string line = std::to_string(cloud.port()) + " " + cloud.transfer().addContent("big.bin", content) + "\n";
        cloud.transfer().setDiscardBytes(true);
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
        standIn = serveInChild(file);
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
    std::string file;
};
World& world() {
    static World w;
    return w;
}
// The end of a transfer: every operation it started has ended, the inner one
// too, which removes the transfer record after its last report. The main loop
// waits in 20 ms turns, and an end reached on the transfer's thread does not
// wake it: the report that the transfer is whole (or failed for good) does,
// and from then on the loop looks again every 0.1 ms.
template <class Output>
class EndWatch {
public:
    EndWatch()
        : target_(CloudBenchTarget::target([this](const FXId& report) {
              auto dict = FXDictionaryOf(report);
              auto operation = dict ? dict->objectForKeyAs<NDManagerOperation>(ND_COMPONET_KEY_OPERATION_INFO) : nullptr;
              auto output = dict ? dict->objectForKeyAs<Output>(ND_COMPONET_KEY_RESPONSE_INFO) : nullptr;
              bool whole = output && output->transNode && output->transNode->isSuccess;
              bool failed = operation && !operation->isSuccess && !operation->willRetry && !operation->isPending;
              if (!whole && !failed) return;
              reported_ = true;
              platform::Dispatch::main().async([] {});
          })) {}
    template <class Input>
    void watch(Input& input) {
        reported_ = false;
        input.callbackTarget = target_;
        input.callbackSelector = fxSelector<&CloudBenchTarget::transferReport>();
    }
    bool runUntilDone(std::uint32_t sequence) {
        auto& manager = *world().manager;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
        while (manager.isOperationStillRunning(sequence) || !manager.runningOperations().empty()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            platform::RunLoop::main().runOnce(reported_ ? std::chrono::microseconds(100) : std::chrono::milliseconds(20));
        }
        return true;
    }

private:
    std::atomic<bool> reported_{false};
    std::shared_ptr<CloudBenchTarget> target_;
};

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
    EndWatch<PutFileOutput> end;
    std::int64_t peak = 0;
    for (auto _ : state) {
        NDDatabaseManager::shareInstance()->deleteTransBeforeTime(std::string("99991231235959"));
        auto input = std::make_shared<PutFileInput>();
        input->remotePathOrID = "/";
        input->localPath = w.file;
        end.watch(*input);
        resetResidentPeak();
        auto before = residentPeakKiB();
        auto start = std::chrono::steady_clock::now();
        if (!end.runUntilDone(w.manager->putFileError(input, nullptr))) state.SkipWithError("upload did not end");
        state.SetIterationTime(seconds(start));
        peak = std::max(peak, residentPeakKiB() - before);
    }
    state.SetBytesProcessed(state.iterations() * kSize);
    state.counters["peak_added_MiB"] = static_cast<double>(peak) / 1024.0;
    state.counters["range_MiB"] = static_cast<double>(kRange) / (1 << 20);
}
BENCHMARK(BM_PutFileOfSeveralRanges)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

std::size_t discard(char*, std::size_t size, std::size_t count, void*) { return size * count; }
std::size_t toText(char* data, std::size_t size, std::size_t count, void* out) {
    static_cast<std::string*>(out)->append(data, size * count);
    return size * count;
}

std::string hex(const std::array<unsigned char, 16>& digest) {
    static const char* kDigits = "0123456789abcdef";
    std::string out;
    for (unsigned char c : digest) out += {kDigits[c >> 4], kDigits[c & 15]};
    return out;
}

std::string timeText(std::time_t when) {
    char text[16];
    std::tm parts{};
    ::localtime_r(&when, &parts);
    std::strftime(text, sizeof text, "%Y%m%d%H%M%S", &parts);
    return text;
}

// The text of the first element of that name under `node`, depth first.
std::string elementText(xmlNodePtr node, const char* name) {
    for (; node; node = node->next) {
        if (node->type != XML_ELEMENT_NODE) continue;
        if (xmlStrEqual(node->name, BAD_CAST name)) {
            xmlChar* text = xmlNodeGetContent(node);
            std::string out = text ? reinterpret_cast<const char*>(text) : "";
            xmlFree(text);
            return out;
        }
        auto inner = elementText(node->children, name);
        if (!inner.empty()) return inner;
    }
    return {};
}

// The transfer record's statements on the user's database, prepared once.
struct RawRecords {
    RawRecords() {
        if (sqlite3_open_v2(cloudbench::dbPath("bench").c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) std::abort();
        const char* columns = "SELECT remotePath, remoteURL, localPath, contentID, parentCatalogID, taskID, contentName, "
                              "contentSuffix, size, etag, fileVersion, digest, createTime, path FROM OrlentaSdkUploadTask";
        prepare(find, std::string(columns) + " WHERE remotePath = ? AND localPath = ?");
        prepare(insert, "INSERT INTO OrlentaSdkUploadTask (remotePath, remoteURL, localPath, contentID, parentCatalogID, "
                        "taskID, contentName, contentSuffix, size, etag, fileVersion, digest, createTime, path) "
                        "VALUES (?, ?, ?, ?, ?, ?, ?, NULL, ?, 0, '0', ?, ?, NULL)");
        prepare(remove, "DELETE FROM OrlentaSdkUploadTask WHERE taskID = ?");
        prepare(expire, "DELETE FROM OrlentaSdkUploadTask WHERE createTime <= ?");
        prepare(failed, std::string(columns) + " WHERE state = 10000");
    }
    ~RawRecords() {
        for (auto* statement : {find, insert, remove, expire, failed}) sqlite3_finalize(statement);
        sqlite3_close(db);
    }
    void prepare(sqlite3_stmt*& statement, const std::string& sql) {
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) std::abort();
    }
    static void text(sqlite3_stmt* statement, int at, const std::string& value) {
        sqlite3_bind_text(statement, at, value.c_str(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    }
    // Steps to the end; the rows it went through.
    static int run(sqlite3_stmt* statement) {
        int rows = 0, code;
        while ((code = sqlite3_step(statement)) == SQLITE_ROW) ++rows;
        if (code != SQLITE_DONE) std::abort();
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        return rows;
    }
    sqlite3* db = nullptr;
    sqlite3_stmt *find = nullptr, *insert = nullptr, *remove = nullptr, *expire = nullptr, *failed = nullptr;
};

// The client's headers on a service request.
curl_slist* serviceHead(const std::string& credential) {
    curl_slist* head = nullptr;
    for (const std::string& h :
         {std::string("Accept: */*"), std::string("Accept-Language: zh-CN, en-us;q=0.8"), "Authorization: " + credential,
          std::string("Content-Type: text/xml;charset=UTF-8"), std::string("Pragma: no-cache"),
          std::string("User-Agent: pelix/35 (Phone; iOS 10.3.1; Scale/2.00)"), std::string("x-brevik-channelSrc: 10000020"),
          "x-deviceid: " + Utils::md5(std::string("device-1")), std::string("x-UserAgent: iPhone|Phone|ios 10.3.1|3.3_20261230")})
        head = curl_slist_append(head, h.c_str());
    return head;
}

std::string uploadRequest(const std::string& digest) {
    auto size = std::to_string(kSize);
    return "<?xml version='1.0' encoding='UTF-8' standalone='no' ?><pcUploadFileRequest><ownerMSISDN>13800000000"
           "</ownerMSISDN><fileCount>1</fileCount><totalSize>" + size + "</totalSize><uploadContentList length=\"1\">"
           "<uploadContentInfo><contentName>big.bin</contentName><contentSize>" + size + "</contentSize><contentDesc>"
           "</contentDesc><contentTAGList></contentTAGList><comlexFlag>0</comlexFlag><comlexCID></comlexCID><resCID "
           "length=\"0\"/><digest>" + digest + "</digest><updateContentID></updateContentID><fileEtag>0</fileEtag>"
           "<fileVersion>0</fileVersion></uploadContentInfo></uploadContentList><newCatalogName></newCatalogName>"
           "<parentCatalogID>ROOT</parentCatalogID><operation>0</operation><path></path><manualRename>2</manualRename>"
           "</pcUploadFileRequest>";
}

void BM_CurlRangedPosts(benchmark::State& state) {
    auto& w = world();
    // The service request and the ranges are signed as the client signs them.
    auto signIn = NDUtils::generateAuthorizationAndToken(std::string("13800000000"), std::string("sandbox-cloud-token"));
    auto credential = NDUtils::generateAuthorizationAndToken(std::string("mobile:13800000000"), std::string("sandbox-cloud-token"));
    RawRecords records;
    const std::string remotePath = "/";
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        RawRecords::text(records.find, 1, remotePath);
        RawRecords::text(records.find, 2, w.file);
        if (RawRecords::run(records.find) != 0) state.SkipWithError("an upload is recorded");
        auto digest = hex(cloudbench::rawMd5OfFile(w.file));

        CURL* curl = curl_easy_init();
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, toText);
        std::string reply;
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply);
        curl_slist* service = serviceHead(signIn);
        auto body = uploadRequest(digest);
        curl_easy_setopt(curl, CURLOPT_URL, (w.base + "/solvaneApp/devapp/IUploadAndDownload").c_str());
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, service);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        if (curl_easy_perform(curl) != CURLE_OK) state.SkipWithError("curl failed");
        curl_slist_free_all(service);
        xmlDocPtr document = xmlReadMemory(reply.data(), static_cast<int>(reply.size()), nullptr, nullptr, XML_PARSE_NONET);
        xmlNodePtr root = document ? xmlDocGetRootElement(document) : nullptr;
        namespace f = ndreply::upload;
        std::string task = elementText(root, f::taskID.name), url = elementText(root, f::redirectionUrl.name),
                    content = elementText(root, f::contentID.name), name = elementText(root, f::contentName.name);
        xmlFreeDoc(document);
        if (task.empty() || url.empty()) {
            state.SkipWithError("no task opened");
            curl_easy_cleanup(curl);
            break;
        }

        int at = 1;
        for (const std::string& value : {remotePath, url, w.file, content, std::string("ROOT"), task, name})
            RawRecords::text(records.insert, at++, value);
        sqlite3_bind_int64(records.insert, at++, kSize);
        RawRecords::text(records.insert, at++, digest);
        RawRecords::text(records.insert, at++, timeText(std::time(nullptr)));
        RawRecords::run(records.insert);

        std::ifstream in(w.file, std::ios::binary);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, discard);
        for (std::int64_t offset = 0; offset < kSize; offset += kRange) {
            std::int64_t length = std::min(kRange, kSize - offset);
            std::string range(static_cast<std::size_t>(length), '\0');
            in.read(range.data(), static_cast<std::streamsize>(length));
            curl_slist* head = nullptr;
            for (const std::string& h :
                 {"Authorization: " + credential, "Content-Type: name=" + name,
                  "x-deviceid: " + Utils::md5(std::string("device-1")),
                  "Range: bytes=" + std::to_string(offset) + "-" + std::to_string(offset + length - 1),
                  std::string("rangeType: 0"), "contentSize: " + std::to_string(kSize), "uploadTaskID: " + task})
                head = curl_slist_append(head, h.c_str());
            curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
            curl_easy_setopt(curl, CURLOPT_HTTPHEADER, head);
            curl_easy_setopt(curl, CURLOPT_POSTFIELDS, range.data());
            curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(range.size()));
            long status = 0;
            if (curl_easy_perform(curl) != CURLE_OK) state.SkipWithError("curl failed");
            curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
            if (status != 200) state.SkipWithError("a range was refused");
            curl_slist_free_all(head);
        }
        curl_easy_cleanup(curl);

        RawRecords::text(records.remove, 1, task);
        RawRecords::run(records.remove);
        RawRecords::text(records.expire, 1, timeText(std::time(nullptr) - 7 * 24 * 60 * 60));
        RawRecords::run(records.expire);
        RawRecords::run(records.failed);
        state.SetIterationTime(seconds(start));
    }
    state.SetBytesProcessed(state.iterations() * kSize);
}
BENCHMARK(BM_CurlRangedPosts)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_GetFileOfSeveralRanges(benchmark::State& state) {
    auto& w = world();
    auto target = (w.root / "down.bin").string();
    EndWatch<GetFileOutput> end;
    for (auto _ : state) {
        fs::remove(target);
        auto input = std::make_shared<GetFileInput>();
        input->remotePathOrID = w.standIn.contentID;
        input->localPath = target;
        end.watch(*input);
        auto start = std::chrono::steady_clock::now();
        if (!end.runUntilDone(w.manager->getFileError(input, nullptr))) state.SkipWithError("download did not end");
        state.SetIterationTime(seconds(start));
        if (static_cast<std::int64_t>(fs::file_size(target)) != kSize) state.SkipWithError("short download");
    }
    state.SetBytesProcessed(state.iterations() * kSize);
}
BENCHMARK(BM_GetFileOfSeveralRanges)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

std::size_t toFile(char* data, std::size_t size, std::size_t count, void* out) {
    return std::fwrite(data, size, count, static_cast<std::FILE*>(out)) * size;
}

std::string downloadRequest(const std::string& contentID) {
    return "<?xml version='1.0' encoding='UTF-8' standalone='no' ?><downloadRequest><appName></appName><MSISDN>"
           "13800000000</MSISDN><contentID>" + contentID + "</contentID><ownerMSISDN>13800000000</ownerMSISDN>"
           "<entryShareCatalogID></entryShareCatalogID><operation>0</operation><fileVersion>0</fileVersion>"
           "</downloadRequest>";
}

void BM_CurlGet(benchmark::State& state) {
    auto& w = world();
    auto target = (w.root / "curl.bin").string();
    auto temporary = target + ".temp";
    auto signIn = NDUtils::generateAuthorizationAndToken(std::string("13800000000"), std::string("sandbox-cloud-token"));
    auto body = downloadRequest(w.standIn.contentID);
    // One handle for every round: the client's engine keeps its connection to
    // the service between downloads too.
    CURL* curl = curl_easy_init();
    for (auto _ : state) {
        fs::remove(target);  // as on our side, before the clock starts
        auto start = std::chrono::steady_clock::now();
        std::string reply;
        curl_slist* service = serviceHead(signIn);
        curl_easy_setopt(curl, CURLOPT_URL, (w.base + "/solvaneApp/devapp/IUploadAndDownload").c_str());
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, service);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, toText);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply);
        if (curl_easy_perform(curl) != CURLE_OK) state.SkipWithError("curl failed");
        curl_slist_free_all(service);
        xmlDocPtr document = xmlReadMemory(reply.data(), static_cast<int>(reply.size()), nullptr, nullptr, XML_PARSE_NONET);
        xmlNodePtr root = document ? xmlDocGetRootElement(document) : nullptr;
        xmlChar* code = root ? xmlGetProp(root, BAD_CAST ndreply::frame::resultCode.name) : nullptr;
        bool granted = code && xmlStrEqual(code, BAD_CAST "0");
        xmlFree(code);
        std::string url = elementText(root, "String");
        xmlFreeDoc(document);
        if (!granted || url.empty()) {
            state.SkipWithError("no download address");
            break;
        }

        // The body goes to a temporary file through stdio, which takes the
        // place of the target once it has arrived whole.
        std::FILE* out = std::fopen(temporary.c_str(), "wb");
        if (!out) std::abort();
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, nullptr);
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, toFile);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, out);
        long status = 0;
        curl_off_t length = -1, received = 0;
        if (curl_easy_perform(curl) != CURLE_OK) state.SkipWithError("curl failed");
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        curl_easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        curl_easy_getinfo(curl, CURLINFO_SIZE_DOWNLOAD_T, &received);
        bool written = std::fflush(out) == 0;
        written = std::fclose(out) == 0 && written;
        if (status != 200 || !written || received != length) state.SkipWithError("short download");
        fs::rename(temporary, target);
        state.SetIterationTime(seconds(start));
        if (static_cast<std::int64_t>(fs::file_size(target)) != kSize) state.SkipWithError("short download");
    }
    curl_easy_cleanup(curl);
    state.SetBytesProcessed(state.iterations() * kSize);
}
BENCHMARK(BM_CurlGet)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

PELIX_BENCH_PAIR(BM_PutFileOfSeveralRanges, BM_CurlRangedPosts, "a 24 MiB cloud upload in 8 MiB ranges, its digest included", "OpenSSL MD5 of the file, libcurl making the same requests, SQLite keeping the same record", ::pelix::bench::Measure::Wall);
PELIX_BENCH_PAIR(BM_GetFileOfSeveralRanges, BM_CurlGet, "a 24 MiB cloud download", "libcurl asking for the address as the client does, then a GET into a temporary file renamed at the end", ::pelix::bench::Measure::Wall);

int main(int argc, char** argv) {
    // The stand-in's child process starts before any thread does.
    return pelix::bench::run(argc, argv, [] { world(); });
}
