#include "ProvisionSDK/Model/CommDefine/AccountDataDefine.h"
#include "ProvisionSDK/Model/CommDefine/AuthRequestDataDefine.h"
#include "ProvisionSDK/Model/CommDefine/NimbraLoginDataDefine.h"
#include "FXCore/X/Foundation/FXTraceConfig.h"
#include "FXSchedule/tests/FXScheduleTestSupport.h"
#include "ProvisionSDK/tests/ProvisionTestSupport.h"
#include "platform/foundation/tests/LogCapture.h"

using namespace provisiontest;

namespace {

class AccountTest : public LoginServerTest {
protected:
    void SetUp() override {
        LoginServerTest::SetUp();
        // Signed in as the cloud-interface stand-in's user, with the token the login server issued it.
        auto items = NimbraConfig::shareInstance()->itemsDic();
        items->setStringForKey("13800000000", "user_account");
        items->setStringForKey("1380000000001", "user_sysid");
        items->setStringForKey(state->tokenOf("13800000000"), "user_token");
        items->setStringForKey(cloudPlain->baseUrl(), "addr_rif");
        items->setStringForKey(cloudSecure->baseUrl(), "addr_rif_https");
        NimbraConfig::shareInstance()->save();
    }
    template <class Input>
    static std::shared_ptr<Input> withCallback(Callbacks& callbacks) {
        auto input = std::make_shared<Input>();
        input->setCallback(callbacks.target, "didFinish:");
        return input;
    }
    // The password login of an account, its client set up as the application's.
    static std::shared_ptr<AuthLoginInput> passwordLogin(Callbacks& callbacks, const std::string& account) {
        auto manager = ProvisionSDKManager::shareInstance();
        manager->setVersionId(std::string("1.0"));
        manager->setClientType(std::string("476"));
        auto input = withCallback<AuthLoginInput>(callbacks);
        input->userName = account;
        input->userPass = "secret";
        input->verifyCode = "";
        input->userType = 1;
        input->passType = 2;
        return input;
    }
};

TEST_F(AccountTest, RegisteringChecksTheCodeWithTheNonceOfTheLastPrepare) {
    auto manager = ProvisionSDKManager::shareInstance();
    Callbacks callbacks(*witnessEvents);
    auto prepare = withCallback<PrepareRegisterInput>(callbacks);
    prepare->userName = "13800000000";
    EXPECT_NE(manager->prepareRegisterWithInputAndError(prepare, nullptr), 0u);
    auto reply = callbacks.wait(1);
    EXPECT_EQ(Callbacks::operationOf(reply)->type, 1);
    EXPECT_TRUE(reply->objectForKeyAs<GetDyncPasswdInput>(PROVISION_SDK_KEY_REQUEST_INFO));
    auto nonce = manager->checkPwdRandomStr();
    ASSERT_TRUE(nonce && !nonce->empty() && nonce->size() <= 6);
    auto sent = secure->requests("/tarnis/getDyncPasswd.do");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body, "<root><account>13800000000</account><random>" + *nonce +
                                "</random><mode>0</mode><reqType>1</reqType></root>");
    EXPECT_EQ(sent[0].header("x-ExpRoute-Code"), "routeCode=13800000000,type=2");

    auto registration = withCallback<RegisterInput>(callbacks);
    registration->userName = "13800000000";
    registration->userPass = "new-pass";
    registration->verifyCode = "123456";
    manager->registerWithInputAndError(registration, nullptr);
    auto registered = callbacks.wait(2);
    EXPECT_EQ(Callbacks::operationOf(registered)->type, 7);
    EXPECT_EQ(registered->objectForKeyAs<RegisterInput>(PROVISION_SDK_KEY_REQUEST_INFO), registration);
    EXPECT_FALSE(registered->containsKey(PROVISION_SDK_KEY_RESPONSE_INFO));
    auto verify = secure->requests("/tarnis/verifyDyncPasswd.do").at(0).body;
    EXPECT_NE(verify.find("<secinfo>" + ProvisionSDKUtils::md5(*nonce + "13800000000123456") + "</secinfo>"),
              std::string::npos)
        << verify;
    EXPECT_NE(verify.find("<pwd>" + *ProvisionSDKUtils::encryptSHA256(std::string("new-pass")) + "</pwd>"),
              std::string::npos);

    // Another kind of registration sends no request type, which the request's check refuses.
    prepare->regType = 1;
    platform::Error error;
    EXPECT_EQ(manager->prepareRegisterWithInputAndError(prepare, &error), 0u);
    EXPECT_EQ(error.code, 6);
}

TEST_F(AccountTest, TheServiceConfigurationAndPushSettingGoToTheCloudInterface) {
    auto manager = ProvisionSDKManager::shareInstance();
    Callbacks callbacks(*witnessEvents);
    NimbraConfig::shareInstance()->itemsDic()->setStringForKey("3", "comconf_version");
    auto config = withCallback<GetServerConfigInput>(callbacks);
    config->reset = true;
    manager->getServerConfigAndError(config, nullptr);
    auto reply = callbacks.wait(1);
    EXPECT_TRUE(Callbacks::operationOf(reply)->succeeded());
    EXPECT_EQ(reply->objectForKeyAs<GetServerConfigInput>(PROVISION_SDK_KEY_REQUEST_INFO), config);
    auto sent = cloudPlain->requests("/solvaneApp/devapp/ICommon");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body, "<getCommConfig><version></version></getCommConfig>");
    EXPECT_EQ(item("comconf_version"), "7");
    EXPECT_EQ(item("comconf_upload_max"), "20");

    auto push = withCallback<ConfIosAPNSInput>(callbacks);
    push->appID = "app";
    push->pushTimeRange = "08:00-22:00";
    push->deviceToken = "";
    EXPECT_EQ(manager->confIosAPNSWithInputAndError(push, nullptr), 0xFFFFFFFFu);
    push->deviceToken = "device-1";
    manager->confIosAPNSWithInputAndError(push, nullptr);
    EXPECT_TRUE(Callbacks::operationOf(callbacks.wait(2))->succeeded());
    EXPECT_EQ(callbacks.count(), 2u);
    auto setting = cloudPlain->requests("/solvaneApp/devapp/IMSGSetting").at(0).body;
    EXPECT_NE(setting.find("<userID>1380000000001</userID><clienttype>1</clienttype><deviceToken>device-1</deviceToken>"
                           "<notifySwitch>0</notifySwitch>"),
              std::string::npos)
        << setting;
    EXPECT_EQ(item("user_devicetoken"), "device-1");
}

TEST_F(AccountTest, RefusalsAndTransportFailuresArriveInTheCallback) {
    auto manager = ProvisionSDKManager::shareInstance();
    Callbacks callbacks(*witnessEvents);
    auto code = withCallback<PrepareLoginInput>(callbacks);
    code->userName = "13800000000";
    // Every connection dropped: a kept-alive one is tried once more on a new
    // connection, a new one is not, so a count of scripted drops would
    // depend on the tests before.
    for (auto* server : {plain, secure}) server->setFault(sandbox::Fault::Drop);
    manager->prepareLoginWithInputError(code, nullptr);
    auto failed = Callbacks::operationOf(callbacks.wait(1));
    for (auto* server : {plain, secure}) server->setFault(sandbox::Fault::None);
    EXPECT_FALSE(failed->isSuccess);
    EXPECT_EQ(failed->resultCode, "-1");

    // The cloud-interface stand-in refuses a token that is not the account's:
    // one it never issued, and the live token of another account.
    std::size_t replies = 1;
    for (const std::string& token : {std::string("someone-else"), state->tokenOf("13900000000")}) {
        NimbraConfig::shareInstance()->itemsDic()->setStringForKey(token, "user_token");
        NimbraConfig::shareInstance()->save();
        manager->getCommConfigAndError(withCallback<GetCommConfigInput>(callbacks), nullptr);
        auto refused = Callbacks::operationOf(callbacks.wait(++replies));
        EXPECT_TRUE(refused->isSuccess) << token;
        EXPECT_EQ(refused->resultCode, sandbox::LoginServerState::kBadCredential) << token;
    }

    auto logout = withCallback<LogoutInput>(callbacks);
    platform::Error error;
    EXPECT_EQ(manager->logoutServerError(logout, &error), 0u);
    EXPECT_EQ(error.domain, "NIMBRAErrorDomain");
    EXPECT_EQ(callbacks.count(), replies);
}

}  // namespace

namespace {

TEST_F(AccountTest, TheAuthLoginStoresItsOutputOrAsksForThePicture) {
    auto manager = ProvisionSDKManager::shareInstance();
    Callbacks callbacks(*witnessEvents);
    auto input = passwordLogin(callbacks, "13800000000");
    EXPECT_NE(manager->authLoginWithInputAndError(input, nullptr), 0u);
    auto reply = callbacks.wait(1);
    auto operation = Callbacks::operationOf(reply);
    EXPECT_EQ(operation->type, 2);
    EXPECT_TRUE(operation->succeeded()) << operation->description();
    EXPECT_EQ(reply->objectForKeyAs<AuthLoginInput>(PROVISION_SDK_KEY_REQUEST_INFO), input);
    auto body = secure->requests("/tarnis/login.do").at(0).body;
    EXPECT_NE(body.find("<pintype>1</pintype><usertype>10</usertype><requestip>10.0.0.172:80</requestip>"),
              std::string::npos)
        << body;
    EXPECT_NE(body.find("<userpass_sha256>SECRET</userpass_sha256>"), std::string::npos);
    EXPECT_EQ(item("user_pintype"), "1");
    EXPECT_EQ(item("Info_loginid"), "sandbox-login-2");
    EXPECT_EQ(item("Info_user"), "13800000000");
    EXPECT_TRUE(manager->configInfo()->isOnline());
    EXPECT_EQ(manager->userType(), "10");
    EXPECT_EQ(witnessEvents->all(), (std::vector<std::string>{"didLogin:Aas_loign_type", "callback"}));
    EXPECT_EQ(manager->authLoginWithInputAndError(input, nullptr), 0u);  // signed in already

    manager->configInfo()->setIsOnline(false);
    state->scriptFailure("/tarnis/login.do",
                         sandbox::Reply::text(200, "<root><return>200059504</return><loginFailCount>3</loginFailCount></root>"));
    manager->authLoginWithInputAndError(input, nullptr);
    auto demanded = Callbacks::operationOf(callbacks.wait(2));
    EXPECT_EQ(demanded->resultCode, "200059504");
    auto picture = callbacks.wait(3);
    EXPECT_EQ(Callbacks::operationOf(picture)->type, 5);
    auto node = picture->objectForKeyAs<AuthNode>(PROVISION_SDK_KEY_RESPONSE_INFO);
    ASSERT_TRUE(node && node->captcha);
    EXPECT_EQ(secure->requests("/tarnis/verfycode.do").at(0).body, "<root><account>13800000000</account></root>");
}

// The password login's reply names the account that signed in, not the
// sandbox's own subscriber, and the cloud then serves that account.
TEST_F(AccountTest, TheAuthLoginStoresTheAccountThatSignedIn) {
    auto manager = ProvisionSDKManager::shareInstance();
    Callbacks callbacks(*witnessEvents);
    auto input = passwordLogin(callbacks, "13900000000");
    ASSERT_NE(manager->authLoginWithInputAndError(input, nullptr), 0u);
    auto operation = Callbacks::operationOf(callbacks.wait(1));
    ASSERT_TRUE(operation->succeeded()) << operation->description();
    EXPECT_EQ(item("Info_user"), "13900000000");
    EXPECT_EQ(item("user_sysid"), "1390000000001");
    EXPECT_EQ(item("Info_virid"), "1390000000001");
    EXPECT_EQ(state->signedOnAccount(), std::optional<std::string>("13900000000"));
}

}  // namespace

namespace {

// The register-and-login address carries the credential and the password's
// digest in its query, because the peer takes them there; no log line that
// names the address carries them.
TEST_F(AccountTest, TheRegisterAndLoginAddressReachesNoLogWithItsSecrets) {
    auto manager = ProvisionSDKManager::shareInstance();
    Callbacks callbacks(*witnessEvents);
    auto input = withCallback<RegisterLoginInput>(callbacks);
    input->appid = "app-1";
    input->service = "svc";
    input->account = "13800000000";
    input->password = "pass-word-1";
    input->code = "123456";
    input->credential = "cred-4f1e9a77c2";
    input->type = "1";
    input->channel = "ch";
    input->requestDomain = plain->baseUrl();
    const auto digest = ProvisionSDKUtils::md5(std::string("pass-word-1"));
    FXTraceConfig::config()->setTraceLevelForCategory(4, kFXTraceCategoryFramework);
    FXTraceConfig::config()->setTraceLevelForCategory(4, kProvisionTraceCategory);
    fxtest::TraceTail trace;
    platform::testing::LogCapture log;
    ASSERT_NE(manager->registerLoginAndError(input, nullptr), 0u);
    callbacks.wait(1);
    auto sent = plain->requests("/registerAndLogin.json");
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_NE(sent[0].query.find("credential=cred-4f1e9a77c2"), std::string::npos) << "the peer still gets it";
    ASSERT_NE(sent[0].query.find("password=" + digest), std::string::npos);
    auto all = trace.text() + log.text();
    EXPECT_NE(all.find("registerAndLogin.json"), std::string::npos) << "the address is logged at all";
    for (const auto& secret : {std::string("cred-4f1e9a77c2"), digest, std::string("pass-word-1")})
        EXPECT_EQ(all.find(secret), std::string::npos) << secret << " in\n" << all;
}

}  // namespace
