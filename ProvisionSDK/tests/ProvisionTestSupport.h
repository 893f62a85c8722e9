#pragma once
// The login server on loopback (plain and HTTPS, one state), the manager set
// up against it, a callback target that records what arrives and on which
// thread, and a manager that records the login fan-out.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "FXCore/X/Common/NimbraConfig.h"
#include "FXCore/X/Common/NimbraConfigDictionary.h"
#include "FXCore/X/Foundation/FXThread.h"
#include "FXCore/X/Foundation/FXThreadManager.h"
#include "FXSchedule/X/Center/FXManagerCenter.h"
#include "FXSchedule/X/Common/FXBlockTarget.h"
#include "FXSchedule/X/Common/FXDictionary.h"
#include "FXSchedule/X/Manager/FXManagerBase.h"
#include "ProvisionSDK/Manager/ProvisionSDKManager.h"
#include "ProvisionSDK/Model/CommDefine/ProvisionSDKKeys.h"
#include "ProvisionSDK/Model/CommDefine/ProvisionSDKOperation.h"
#include "ProvisionSDK/Utils/ProvisionSDKConfigInfo.h"
#include "ProvisionSDK/Utils/ProvisionSDKUtils.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Value.h"
#include "platform/testing/TestSupport.h"
#include "platform/foundation/tests/ScopedOverrides.h"
#include "sandbox/SandboxCertificates.h"
#include "sandbox/aas/LoginServerStandIn.h"
#include "sandbox/cloud/CloudStandIn.h"

namespace provisiontest {

inline bool waitFor(const std::function<bool()>& done, std::chrono::milliseconds timeout = platform::testing::kWaitTimeout) {
    return platform::RunLoop::main().runUntil(done, timeout);
}

// One event list shared by the fan-out witness and the callbacks, to see their order.
struct Events {
    std::mutex lock;
    std::vector<std::string> list;
    void add(std::string e) {
        std::lock_guard l(lock);
        list.push_back(std::move(e));
    }
    std::vector<std::string> all() {
        std::lock_guard l(lock);
        return list;
    }
};

class Witness : public FXManagerBase {
public:
    explicit Witness(Events& events) : events_(events) {}
    void applicationDidLogin(const FXId& info) override {
        auto text = FXCast<std::string>(info);
        events_.add("didLogin:" + (text ? *text : std::string("?")));
    }
    void applicationDidLogout() override { events_.add("didLogout"); }

private:
    Events& events_;
};

struct Callbacks {
    Events& events;
    std::mutex lock;
    std::vector<std::shared_ptr<FXDictionary>> received;
    std::vector<bool> onFrameworkThread;
    std::shared_ptr<FXBlockTarget> target;

    explicit Callbacks(Events& e) : events(e) {
        target = FXBlockTarget::targetWithSelector("didFinish:", [this](const FXId& d) {
            bool permanent = FXThreadManager::shareManager()->isPermanentThread(FXThread::current());
            events.add("callback");
            std::lock_guard l(lock);
            received.push_back(FXDictionaryOf(d));
            onFrameworkThread.push_back(permanent);
        });
    }
    std::size_t count() {
        std::lock_guard l(lock);
        return received.size();
    }
    std::shared_ptr<FXDictionary> wait(std::size_t n) {
        EXPECT_TRUE(waitFor([&] { return count() >= n; })) << "callback " << n << " did not come";
        std::lock_guard l(lock);
        return received.size() >= n ? received[n - 1] : nullptr;
    }
    static std::shared_ptr<ProvisionSDKOperation> operationOf(const std::shared_ptr<FXDictionary>& d) {
        return d ? d->objectForKeyAs<ProvisionSDKOperation>(PROVISION_SDK_KEY_OPERATION_INFO) : nullptr;
    }
};

inline std::string item(const char* key) { return NimbraConfig::shareInstance()->itemsDic()->stringForKey(key); }
inline bool hasItem(const char* key) {
    return NimbraConfig::shareInstance()->itemsDic()->objectForKey(key).has_value();
}

class LoginServerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        state = sandbox::LoginServerState::shared();
        sandbox::StandInServer::Options http;
        http.scheme = sandbox::StandInServer::Scheme::Http;
        plain = new sandbox::LoginServerStandIn(state, http);
        secure = new sandbox::LoginServerStandIn(state, sandbox::StandInServer::Options{});
        cloudPlain = new sandbox::CloudStandIn(http);
        cloudSecure = new sandbox::CloudStandIn();
        for (sandbox::StandInServer* s : std::vector<sandbox::StandInServer*>{plain, secure, cloudPlain, cloudSecure})
            s->start();
        state->setServiceBases(cloudPlain->baseUrl(), cloudSecure->baseUrl());
        state->setSsoToken("13800000000", "app-token");
        auto manager = ProvisionSDKManager::shareInstance();
        if (!manager->isRegisteredToCenter()) manager->registerToManagerCenter();
        if (!witness) {
            // For the whole process: the centre keeps managers until it ends.
            witnessEvents = new Events();
            witness = new std::shared_ptr<Witness>(std::make_shared<Witness>(*witnessEvents));
            (*witness)->registerToManagerCenter();
        }
    }
    static void TearDownTestSuite() {
        for (sandbox::StandInServer* s : std::vector<sandbox::StandInServer*>{plain, secure, cloudPlain, cloudSecure}) {
            s->stop();
            delete s;
        }
    }
    void SetUp() override {
        auto items = NimbraConfig::shareInstance()->itemsDic();
        items->withLock([](platform::Value& all) { all = platform::Value::object(); });
        NimbraConfig::loadDefaultConfig(*items);
        items->setStringForKey("988", "Nimbra_Application_Release");
        auto manager = ProvisionSDKManager::shareInstance();
        manager->initializeWithServerUrlAndSelfEncryptUrlAndClientTypeAndVersionIdAndOrderState(
            secure->loginBase(), plain->loginBase(), "", "", true);
        NimbraConfig::shareInstance()->save();
        manager->configInfo()->recoverToInitializeState();
        manager->setExpiretime(0);
        manager->setLastRefreshTokenTime(0);
        for (sandbox::StandInServer* s : std::vector<sandbox::StandInServer*>{plain, secure, cloudPlain, cloudSecure})
            s->clearRequests();
        state->scriptThirdLoginCodes({});
        witnessEvents->list.clear();
    }
    void TearDown() override { platform::Clock::release(); }

    static std::shared_ptr<NimbraSsoLoginInput> ssoInput(Callbacks& callbacks);

    static inline std::shared_ptr<sandbox::LoginServerState> state;
    static inline sandbox::LoginServerStandIn* plain = nullptr;
    static inline sandbox::LoginServerStandIn* secure = nullptr;
    static inline sandbox::CloudStandIn* cloudPlain = nullptr;
    static inline sandbox::CloudStandIn* cloudSecure = nullptr;
    static inline Events* witnessEvents = nullptr;
    static inline std::shared_ptr<Witness>* witness = nullptr;
    platform::testing::ScopedSetting ca{"net.extra_ca_file", sandbox::SandboxCertificates::shared().caFile().string()};
};

}  // namespace provisiontest
