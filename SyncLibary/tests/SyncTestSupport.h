#pragma once
// A contacts-sync client pointed at in-process stand-ins of the JSON-RPC and
// log-upload services, with the client's stores reset for every test.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include <spdlog/sinks/ostream_sink.h>

#include "SyncLibary/CVBasicManager.h"
#include "SyncLibary/CVBasicModel.h"
#include "SyncLibary/CVOwner.h"
#include "SyncLibary/CVRegisterDeviceEngine.h"
#include "SyncLibary/CVUtility.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/HttpClient.h"
#include "sandbox/SandboxCertificates.h"
#include "sandbox/contacts/ContactsLogStandIn.h"
#include "sandbox/contacts/ContactsSyncStandIn.h"
#include "platform/testing/TestSupport.h"

namespace synctest {

inline bool waitFor(const std::function<bool()>& done) { return platform::testing::waitFor(done); }

// Runs the loop until every reply in flight has been handled.
inline void settle() {
    ASSERT_TRUE(platform::testing::waitFor([] { return platform::HttpClient::shared().requestsInFlight() == 0; }));
    platform::RunLoop::main().runOnce();
}

// Captures the system log, where the client's console lines go.
class LogCapture {
public:
    LogCapture() {
        previous_ = platform::Log::system().clone("previous");
        auto sink = std::make_shared<spdlog::sinks::ostream_sink_mt>(stream_);
        auto logger = std::make_shared<spdlog::logger>("capture", sink);
        logger->set_level(spdlog::level::trace);
        platform::Log::setSystem(logger);
    }
    ~LogCapture() { platform::Log::setSystem(previous_); }
    std::string text() const { return stream_.str(); }

private:
    std::ostringstream stream_;
    std::shared_ptr<spdlog::logger> previous_;
};

class SyncTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& settings = platform::Settings::shared();
        settings.set("net.extra_ca_file", sandbox::SandboxCertificates::shared().caFile().string());
        server = std::make_unique<sandbox::ContactsSyncStandIn>();
        server->start();
        logServer = std::make_unique<sandbox::ContactsLogStandIn>();
        logServer->start();
        settings.set("sync.log_upload_base_url", logServer->baseUrl());
        settings.set("sync.server_base_url", server->baseUrl());
        // The model in place stays (the automatic sync installs its own once).
        auto model = CVBasicManager::model();
        model->setSdkServerURL(server->url(sandbox::ContactsSyncStandIn::kNimbraPath));
        model->setPimServerURLString(server->url(sandbox::ContactsSyncStandIn::kPimPath));
        model->setSDKChannel("8801");
        CVBasicManager::setLogEnabled(false);
        // The device registration of an earlier test would spare this one its request.
        platform::UserDefaults::standard().removeObjectForKey(kApnsDeviceRegistered);
        for (const char* key : {kApnsDeviceRegisteredToken, kApnsAoiToken}) CVUtility::removeStoredToken(key);
    }
    void TearDown() override {
        // A reply still on its way reaches this test, not the next one (a late log
        // upload's end clears the entries the next test saved).
        platform::testing::waitFor([] { return platform::HttpClient::shared().requestsInFlight() == 0; });
        platform::HttpClient::shared().cancelAll();
        platform::RunLoop::main().runOnce();
        server->stop();
        logServer->stop();
        platform::Settings::shared().clearOverrides();
        CVBasicManager::setLogEnabled(false);
    }

    // Signs the default device and the fixture's user in.
    void signIn(const std::string& session = "S7x2kQ9mPdemo0001", const std::string& user = "975") {
        server->addSession(session, user);
        CVOwner::share().setSession(session);
        CVOwner::share().setUser_id(user);
    }

    std::unique_ptr<sandbox::ContactsSyncStandIn> server;
    std::unique_ptr<sandbox::ContactsLogStandIn> logServer;
};

}  // namespace synctest
