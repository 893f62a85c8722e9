#include "FXCore/X/Foundation/FXThreadManager.h"
#include "FXCore/X/Foundation/FXThread.h"
#include "FXSchedule/X/Common/FXDictionary.h"
#include "DUZeruvuvoz/Manager/NDManager.h"
#include "FXCore/X/Common/NimbraConfig.h"
#include "FXCore/X/Common/NimbraConfigDictionary.h"
#include "ProvisionSDK/Manager/ProvisionSDKManager.h"
#include "ProvisionSDK/Model/CommDefine/ProvisionSDKKeys.h"
#include "ProvisionSDK/Model/CommDefine/ProvisionSDKOperation.h"
#include "ProvisionSDK/Utils/ProvisionSDKConfigInfo.h"
#include "shell/ThirdPartySDKManager.h"
#include "shell/tests/ShellTestSupport.h"
#include "platform/foundation/Value.h"
#include "sandbox/aas/LoginServerStandIn.h"

namespace {

class CloudSignOnTest : public shelltest::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        sandbox::StandInServer::Options http;
        http.scheme = sandbox::StandInServer::Scheme::Http;
        plain = std::make_unique<sandbox::LoginServerStandIn>(state, http);
        secure = std::make_unique<sandbox::LoginServerStandIn>(state, sandbox::StandInServer::Options{});
        plain->start();
        secure->start();
        auto& settings = platform::Settings::shared();
        settings.set("cloud.login_https_url", secure->loginBase());
        settings.set("cloud.login_http_url", plain->loginBase());
        // The login client is the process's, and its record of addresses
        // follows the configuration items when they are saved: this test's
        // servers replace an earlier test's (and what that sign-on stored).
        auto items = NimbraConfig::shareInstance()->itemsDic();
        items->withLock([](platform::Value& all) { all = platform::Value::object(); });
        NimbraConfig::loadDefaultConfig(*items);
        ProvisionSDKManager::shareInstance()->configInfo()->recoverToInitializeState();
        ThirdPartySDKManager::defaultManager()->FXTraceConfig();
        NimbraConfig::shareInstance()->save();
    }
    void TearDown() override {
        plain->stop();
        secure->stop();
        ShellTest::TearDown();
    }
    // The result dictionary of a sign-on, as the login client hands it over.
    static FXId result(bool isSuccess, const char* code) {
        auto operation = ProvisionSDKOperation::operationWithTypeAndSequence(23, 1);
        operation->isSuccess = isSuccess;
        operation->resultCode = std::string(code);
        auto dictionary = FXDictionary::dictionary();
        dictionary->setObjectForKey(FXWrap(operation), PROVISION_SDK_KEY_OPERATION_INFO);
        return FXWrap(dictionary);
    }

    std::shared_ptr<sandbox::LoginServerState> state = sandbox::LoginServerState::shared();
    std::unique_ptr<sandbox::LoginServerStandIn> plain, secure;
};

TEST_F(CloudSignOnTest, TheHomeSignsTheSubscriberOnToTheCloudAndAdoptsTheToken) {
    signIn("13800000000");
    state->setSsoToken("13800000000", "sandbox-token-0001");
    auto cloud = ThirdPartySDKManager::defaultManager();
    int before = cloud->signOnsStarted();
    cloud->nimbraSDKLogin();
    EXPECT_EQ(cloud->signOnsStarted(), before + 1);
    auto user = UserContext::getInstance();
    ASSERT_TRUE(waitFor([&] { return user->nimbraLoginState(); }));
    EXPECT_EQ(user->userSession(), state->tokenOf("13800000000"));

    auto login = ProvisionSDKManager::shareInstance();
    EXPECT_TRUE(login->isRegisteredToCenter());
    EXPECT_TRUE(NDManager::shareInstance()->isRegisteredToCenter());
    EXPECT_TRUE(login->configInfo()->use_https_all());
    EXPECT_EQ(login->aasServerUrl(), secure->loginBase());
    auto signOns = plain->requests("/tarnis/thirdlogin.do");
    ASSERT_EQ(signOns.size(), 1u);
    EXPECT_EQ(signOns[0].header("x-ExpRoute-Code"), "routeCode=13800000000,type=10");
    auto items = NimbraConfig::shareInstance()->itemsDic();
    EXPECT_EQ(items->stringForKey("Orlenta_Service_Channel"), "10202400");
    EXPECT_EQ(items->stringForKey("nimbra_Login_CPID"), "97");
    EXPECT_EQ(items->stringForKey("Nimbra_Application_ClientType"), "476");
}

TEST_F(CloudSignOnTest, OnlyASuccessWithATokenChangesTheUserAndOnlyOnTheMainThread) {
    signIn("13800000000");
    auto user = UserContext::getInstance();
    user->setUserSession(std::string("old-session"));
    auto cloud = ThirdPartySDKManager::defaultManager();
    auto login = ProvisionSDKManager::shareInstance();

    login->configInfo()->setToken(std::string("fresh-token"));
    for (const auto& refused : {result(true, "200059505"), result(false, "0")}) {
        cloud->nimbraLoginCallbackSelector(refused);
        EXPECT_EQ(user->userSession(), "old-session");
        EXPECT_FALSE(user->nimbraLoginState());
    }
    login->configInfo()->setToken(std::string());
    cloud->nimbraLoginCallbackSelector(result(true, "0"));
    EXPECT_EQ(user->userSession(), "old-session");

    // From a framework thread the update waits for the main loop.
    login->configInfo()->setToken(std::string("fresh-token"));
    FXThreadManager::shareManager()->normalThread()->postAndWait(
        [&] { cloud->nimbraLoginCallbackSelector(result(true, "0")); });
    EXPECT_EQ(user->userSession(), "old-session");
    ASSERT_TRUE(waitFor([&] { return user->nimbraLoginState(); }));
    EXPECT_EQ(user->userSession(), "fresh-token");
    login->configInfo()->recoverToInitializeState();
}

}  // namespace
