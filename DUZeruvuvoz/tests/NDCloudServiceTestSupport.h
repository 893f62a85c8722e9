#pragma once
// Operations of the cloud-disk manager run against the cloud service
// stand-in (HTTPS, its disk model reset for each test) and a database of the
// test's own; callbacks are collected in order.
#include <mutex>
#include <vector>

#include "DUZeruvuvoz/Accessor/NDServiceIFAccessor.h"
#include "DUZeruvuvoz/Action/NDCatalogActions.h"
#include "DUZeruvuvoz/Action/NDLinkActions.h"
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
#include "platform/foundation/Notification.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/tests/ScopedOverrides.h"
#include "sandbox/SandboxCertificates.h"
#include "sandbox/cloud/CloudStandIn.h"

class NDCloudServiceTest : public NDDatabaseTest {
protected:
    using Scripted = sandbox::CloudStandIn::Scripted;
    static constexpr const char* kAccount = "13800000000";

    static void SetUpTestSuite() {
        NDManager::shareInstance();
        NDServiceIFAccessor::defaultAccessor();
        service = new sandbox::CloudStandIn();
        service->start();
    }
    static void TearDownTestSuite() {
        service->stop();
        delete service;
        service = nullptr;
    }
    void SetUp() override {
        NDDatabaseTest::SetUp();
        manager = NDManager::shareInstance();
        if (!manager->isRegisteredToCenter()) manager->registerToManagerCenter();
        // Other suites of this program put stand-ins in the registry and the codec rows.
        NDCatalogActions::registerActionClasses();
        NDLinkActions::registerActionClasses();
        NDUtils::installCatalogCodec();
        NDUtils::installLinkCodec();
        auto items = NimbraConfig::shareInstance()->itemsDic();
        items->removeObjectForKey("orlenta_Folder_Preset_ID");
        items->removeObjectForKey("Info_virid");
        items->setStringForKey("device-1", "user_devicetoken");
        NDUtils::releaseConfigInfo();
        NDUtils::cleanFolderPresetCatalogIDCache();
        service->disk().reset();
        service->accounts().reset();
        service->clearRequests();
        sandbox::CloudStandIn::User user;
        user.deviceToken = "device-1";
        service->setUser(user);
        root = service->disk().userCatalogOf(sandbox::CloudDiskModel::kRootPreset);
        auto config = NDUtils::getConfigInfo();
        config->strHttpsRifUrl = service->baseUrl();
        config->use_https_all = true;
        config->strUserID = kAccount;
        config->strToken = "sandbox-cloud-token";
        NDUtils::saveConfigInfo(config);
    }
    void TearDown() override {
        NDUtils::releaseConfigInfo();
        NDUtils::cleanFolderPresetCatalogIDCache();
        NDDatabaseTest::TearDown();
    }

    // The configuration knows the user's root catalog (as after a first listing).
    void knowTheRoot() {
        auto config = NDUtils::getConfigInfo();
        config->setStrNdUserRootid(root);
        NDUtils::saveConfigInfo(config);
    }
    template <class T>
    std::shared_ptr<T> make() {
        auto input = std::make_shared<T>();
        input->callbackTarget = target;
        input->callbackSelector = "callback:";
        return input;
    }
    // The n-th callback, waiting for it.
    std::shared_ptr<FXDictionary> callback(std::size_t n = 1) {
        EXPECT_TRUE(fxtest::waitFor([&] {
            std::lock_guard l(lock);
            return received.size() >= n;
        }));
        std::lock_guard l(lock);
        return received.size() >= n ? received[n - 1] : nullptr;
    }
    std::size_t callbacks() {
        std::lock_guard l(lock);
        return received.size();
    }
    // Waits for the operation to end; gives the callbacks that came since the last call, and forgets them.
    std::vector<std::shared_ptr<FXDictionary>> finished(std::uint32_t sequence) {
        EXPECT_NE(sequence, 0u);
        EXPECT_TRUE(fxtest::waitForOperationEnd(*manager, sequence));
        std::lock_guard l(lock);
        auto out = received;
        received.clear();
        return out;
    }
    static std::shared_ptr<NDManagerOperation> operationOf(const std::shared_ptr<FXDictionary>& d) {
        return d ? d->objectForKeyAs<NDManagerOperation>(ND_COMPONET_KEY_OPERATION_INFO) : nullptr;
    }
    template <class T>
    static std::shared_ptr<T> responseOf(const std::shared_ptr<FXDictionary>& d) {
        return d ? d->objectForKeyAs<T>(ND_COMPONET_KEY_RESPONSE_INFO) : nullptr;
    }
    // Requests of a root the stand-in received.
    std::size_t requestsOf(const std::string& rootElement) const {
        std::size_t n = 0;
        for (const auto& r : service->requests()) n += sandbox::CloudStandIn::rootOf(r.body) == rootElement;
        return n;
    }

    static inline sandbox::CloudStandIn* service = nullptr;
    platform::testing::ScopedSetting ca{"net.extra_ca_file", sandbox::SandboxCertificates::shared().caFile().string()};
    std::shared_ptr<NDManager> manager;
    std::string root;  // the user's own root catalog on the stand-in's disk
    std::mutex lock;
    std::vector<std::shared_ptr<FXDictionary>> received;
    std::shared_ptr<FXBlockTarget> target = FXBlockTarget::targetWithSelector("callback:", [this](const FXId& d) {
        std::lock_guard l(lock);
        received.push_back(FXDictionaryOf(d));
    });
};

// The same, with the manager's failure notices collected: each failed
// operation posts one, with the error's domain and code.
class NDCloudNoticesTest : public NDCloudServiceTest {
protected:
    void SetUp() override {
        NDCloudServiceTest::SetUp();
        platform::NotificationCenter::defaultCenter().addObserver(
            ND_MANAGER_NTF_CENTER,
            [this](const platform::Notification& n) {
                std::lock_guard l(lock);
                notices.push_back(n.userInfo());
            },
            this);
    }
    void TearDown() override {
        platform::NotificationCenter::defaultCenter().removeObserversOwnedBy(this);
        NDCloudServiceTest::TearDown();
    }
    // Waits for the operation to end, then gives the notices posted so far.
    std::vector<platform::Value> noticesAfter(std::uint32_t sequence) {
        EXPECT_TRUE(fxtest::waitForOperationEnd(*manager, sequence));
        std::lock_guard l(lock);
        return notices;
    }

    std::vector<platform::Value> notices;
};
