#pragma once
// The transfer tests' fixture: a database of the test's own, the cloud
// stand-in on loopback serving the upload-and-download interface, a
// configuration aimed at it with short retry delays, and a callback target
// that records every report.
#include <sys/socket.h>
#include <netinet/in.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <mutex>

#include "DUZeruvuvoz/Manager/NDManager.h"
#include "DUZeruvuvoz/Model/CommDefine/NDComponentKeys.h"
#include "DUZeruvuvoz/Model/CommDefine/NDManagerOperation.h"
#include "DUZeruvuvoz/Utils/NDConfigInfo.h"
#include "DUZeruvuvoz/Utils/NDUtils.h"
#include "DUZeruvuvoz/tests/NDDatabaseTestSupport.h"
#include "FXCore/X/Common/NimbraConfig.h"
#include "FXCore/X/Common/NimbraConfigDictionary.h"
#include "FXSchedule/X/Common/FXBlockTarget.h"
#include "FXSchedule/X/Common/FXDictionary.h"
#include "platform/device/photos/ALAssetsLibrary.h"
#include "platform/testing/TestSupport.h"
#include "sandbox/cloud/CloudStandIn.h"

class NDTransferTest : public NDDatabaseTest {
protected:
    static void SetUpTestSuite() {
        NDManager::shareInstance();
        sandbox::StandInServer::Options http;
        http.scheme = sandbox::StandInServer::Scheme::Http;
        cloud = new sandbox::CloudStandIn(http);
        cloud->start();
    }
    static void TearDownTestSuite() {
        cloud->stop();
        delete cloud;
        cloud = nullptr;
    }
    void SetUp() override {
        NDDatabaseTest::SetUp();
        manager = NDManager::shareInstance();
        // The manager is a shared instance that outlives the test, so it may be registered
        // already.
        if (!manager->isRegisteredToCenter()) manager->registerToManagerCenter();
        NDManager::registerTransferActions();
        auto config = NDUtils::getConfigInfo();
        config->strRifUrl = cloud->baseUrl();
        config->use_https_all = false;
        config->use_https_orlenta_trans = false;
        config->strUserID = "13800000000";
        config->strToken = "sandbox-cloud-token";
        config->setStrNdUserRootid("ROOT");
        config->strPingUrl = cloud->baseUrl();
        // Tests compare a report's retryDelay with 20, so changing these values breaks them.
        config->orlenta_Network_RetryDelay = 20;
        config->orlenta_Http_RetryDelay = 20;
        config->orlenta_Service_RetryDelay = 20;
        config->NET_SNIFFER_DELAYS = std::string("30,60");
        config->orlenta_SyncCacheOperation = 0;
        NDUtils::saveConfigInfo(config);
        NimbraConfig::shareInstance()->itemsDic()->setStringForKey("device-1", "user_devicetoken");
        sandbox::CloudStandIn::User account;
        account.deviceToken = "device-1";
        cloud->setUser(account);
        cloud->transfer().reset();
        cloud->clearRequests();
        // A test that took the photo library's access away and stopped half-way leaves it so.
        platform::ALAssetsLibrary::setAuthorizationStatus(platform::ALAuthorizationStatusAuthorized);
        // A leftover record would make a new upload of the same path fail with code 12.
        exec("DELETE FROM OrlentaSdkUploadTask");
        folder = platform::testing::testHome() / user;
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        NDUtils::releaseConfigInfo();
        NDDatabaseTest::TearDown();
    }

    // Changes single fields and leaves the others as they are, so a second call in the same test
    // adds to the first.
    void configure(const std::function<void(NDConfigInfo&)>& change) {
        auto config = NDUtils::getConfigInfo();
        change(*config);
        NDUtils::saveConfigInfo(config);
    }

    // Works for input types with these two callback fields. The selector text must be the one
    // target was created with.
    template <class T>
    std::shared_ptr<T> make() {
        auto input = std::make_shared<T>();
        input->callbackTarget = target;
        input->callbackSelector = "callback:";
        return input;
    }

    // Creates or overwrites a file and returns its full path. Subfolders are not made.
    std::string write(const std::string& name, const std::string& bytes) {
        auto path = folder / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }
    // A missing file reads as an empty string, so comparing it with expected bytes fails without
    // an exception.
    static std::string read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Repeatable bytes that show up misplaced ranges. The product alone would repeat after 256
    // bytes; i / 251 shifts it, so byte 0 is 0 but byte 256 is 1.
    static std::string pattern(std::size_t size) {
        std::string s(size, '\0');
        for (std::size_t i = 0; i < size; ++i) s[i] = static_cast<char>((i * 7919 + i / 251) & 0xFF);
        return s;
    }
    // A loopback port nobody listens on.
    static int closedPort() {
        // Port 0 in the zeroed address lets the system choose a free port, which getsockname reads
        // back. The socket closes without having listened, so connections are refused.
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        ::close(fd);
        return ntohs(address.sin_port);
    }

    std::vector<std::shared_ptr<FXDictionary>> reports() {
        std::lock_guard l(lock);
        return received;
    }
    // Null before the first report; operation and response pass that null on.
    std::shared_ptr<FXDictionary> last() {
        std::lock_guard l(lock);
        return received.empty() ? nullptr : received.back();
    }
    static std::shared_ptr<NDManagerOperation> operation(const std::shared_ptr<FXDictionary>& d) {
        return d ? d->objectForKeyAs<NDManagerOperation>(ND_COMPONET_KEY_OPERATION_INFO) : nullptr;
    }
    template <class T>
    static std::shared_ptr<T> response(const std::shared_ptr<FXDictionary>& d) {
        return d ? d->objectForKeyAs<T>(ND_COMPONET_KEY_RESPONSE_INFO) : nullptr;
    }
    // Runs the main loop until the operation has ended.
    bool finish(std::uint32_t sequence, std::chrono::milliseconds timeout = std::chrono::seconds(20)) {
        return fxtest::waitForOperationEnd(*manager, sequence, timeout);
    }
    std::vector<sandbox::RecordedRequest> ranges() const { return cloud->requests(sandbox::TransferService::kUploadPath); }
    // Service calls share one address, so they are told apart by the root element of the body.
    std::size_t servicePosts(const std::string& root) const {
        std::size_t n = 0;
        for (const auto& r : cloud->requests("/solvaneApp/devapp/IUploadAndDownload"))
            if (sandbox::CloudStandIn::rootOf(r.body) == root) ++n;
        return n;
    }

    // The outer operation record is one object for every report: its fields as each report had them.
    struct Seen {
        std::string code;
        bool willRetry = false;
        std::int64_t retryDelay = 0;
        bool isPending = false;
    };
    std::vector<Seen> seen() {
        std::lock_guard l(lock);
        return seen_;
    }

    static inline sandbox::CloudStandIn* cloud = nullptr;
    std::shared_ptr<NDManager> manager;
    std::filesystem::path folder;
    std::mutex lock;
    std::vector<std::shared_ptr<FXDictionary>> received;
    std::vector<Seen> seen_;
    std::function<void(const std::shared_ptr<FXDictionary>&)> onReport;
    // Captures this, so operations have to end before the fixture goes. A report without an
    // operation record is kept in received alone, and a missing result code is noted as "".
    std::shared_ptr<FXBlockTarget> target = FXBlockTarget::targetWithSelector("callback:", [this](const FXId& d) {
        auto dict = FXDictionaryOf(d);
        {
            std::lock_guard l(lock);
            received.push_back(dict);
            if (auto op = operation(dict)) seen_.push_back({op->resultCode.value_or(""), op->willRetry, op->retryDelay, op->isPending});
        }
        // Runs after the lock is released, because the mutex is not recursive and a handler may
        // call last or seen.
        if (onReport) onReport(dict);
    });
};
