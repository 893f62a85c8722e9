#include "ProvisionSDK/Model/CommDefine/AuthRequestDataDefine.h"
#include "ProvisionSDK/Model/CommDefine/NimbraLoginDataDefine.h"
#include "ProvisionSDK/tests/ProvisionTestSupport.h"

using namespace provisiontest;

namespace {

class SignOutTest : public LoginServerTest {};

TEST_F(SignOutTest, TheCloudLogoutTellsTheManagersThenForgetsTheUser) {
    auto manager = ProvisionSDKManager::shareInstance();
    Callbacks callbacks(*witnessEvents);
    manager->nimbraSsoLoginError(ssoInput(callbacks), nullptr);
    ASSERT_TRUE(Callbacks::operationOf(callbacks.wait(1))->succeeded());
    witnessEvents->list.clear();
    const std::string token = state->tokenOf("13800000000");

    auto logout = std::make_shared<NimbraLogoutInput>();
    logout->setCallback(callbacks.target, "didFinish:");
    std::uint32_t sequence = manager->nimbraLogoutError(logout, nullptr);
    auto reply = callbacks.wait(2);
    auto operation = Callbacks::operationOf(reply);
    EXPECT_EQ(operation->type, 24);
    EXPECT_EQ(operation->sequence, sequence);
    EXPECT_TRUE(operation->succeeded());
    EXPECT_EQ(reply->objectForKeyAs<NimbraLogoutInput>(PROVISION_SDK_KEY_REQUEST_INFO), logout);
    auto sent = secure->requests("/tarnis/logout.do");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body,
              "<root><msisdn>13800000000</msisdn><userid>sandbox-login-1</userid><token>" + token + "</token></root>");
    // The server ended the token: it serves no one any more.
    EXPECT_EQ(state->accountOfToken(token), std::nullopt);
    EXPECT_EQ(sent[0].header("x-ExpRoute-Code"), "routeCode=1380000000001,type=3");
    ASSERT_TRUE(waitFor([&] { return !manager->isOperationStillRunning(sequence); }));
    EXPECT_EQ(witnessEvents->all(), (std::vector<std::string>{"callback", "didLogout"}));
    EXPECT_FALSE(hasItem("user_token"));
    EXPECT_FALSE(hasItem("user_account"));
    EXPECT_EQ(item("addr_aas_https"), secure->loginBase());
    EXPECT_FALSE(manager->configInfo()->isOnline());

    // Without a stored login there is nothing the server could sign out: one failure, the store unchanged.
    manager->nimbraLogoutError(logout, nullptr);
    auto refused = Callbacks::operationOf(callbacks.wait(3));
    EXPECT_FALSE(refused->isSuccess);
    EXPECT_EQ(refused->resultCode, "6");
    EXPECT_EQ(secure->requestCount("/tarnis/logout.do"), 1u);
}

TEST_F(SignOutTest, TheAuthLogoutSignsOutLocallyOrNotAtAll) {
    auto manager = ProvisionSDKManager::shareInstance();
    auto input = std::make_shared<AuthLogoutInput>();
    EXPECT_EQ(manager->authLogoutWithInputAndError(input, nullptr), 0u);  // not signed in
    auto items = NimbraConfig::shareInstance()->itemsDic();
    items->setStringForKey("13800000000", "user_account");
    items->setStringForKey("sandbox-cloud-token", "user_token");
    manager->configInfo()->setIsOnline(true);
    manager->configInfo()->setToken(std::string("sandbox-cloud-token"));
    EXPECT_EQ(manager->authLogoutWithInputAndError(input, nullptr), 0xFFFFFFFFu);
    EXPECT_EQ(items->snapshot(), (platform::Value{{"addr_aas_https", secure->loginBase()}}));
    EXPECT_EQ(manager->configInfo()->token(), std::string());
    EXPECT_FALSE(manager->configInfo()->isOnline());
    EXPECT_TRUE(witnessEvents->all().empty());
}

}  // namespace
