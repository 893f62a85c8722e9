#include <filesystem>
#include <fstream>
#include <sstream>

#include "FXCore/X/Foundation/FXTraceConfig.h"
#include "ProvisionSDK/Action/OAuth/OAuthLoginAction.h"
#include "ProvisionSDK/Model/CommDefine/AuthRequestDataDefine.h"
#include "ProvisionSDK/Model/CommDefine/NimbraLoginDataDefine.h"
#include "ProvisionSDK/Model/CommDefine/OAuthDataDefine.h"
#include "ProvisionSDK/tests/ProvisionTestSupport.h"
#include "platform/crypto/Cipher.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Window.h"

using namespace provisiontest;

namespace {

class LifetimeTest : public LoginServerTest {
protected:
    // Signed in as 13800000000 with this token, whose refresh is due now, and the auth refresh started.
    static void refreshDueToken(const std::string& token, Callbacks& callbacks) {
        auto manager = ProvisionSDKManager::shareInstance();
        auto items = NimbraConfig::shareInstance()->itemsDic();
        items->setStringForKey("13800000000", "user_account");
        items->setStringForKey("1380000000001", "user_sysid");
        items->setStringForKey(token, "user_token");
        NimbraConfig::shareInstance()->save();
        platform::Clock::setNow(platform::Clock::now());
        manager->setExpiretime(3600);
        manager->setLastRefreshTokenTime(platform::Clock::now().timeIntervalSince1970() - 10);
        auto input = std::make_shared<AuthRefreshInput>();
        input->setCallback(callbacks.target, "didFinish:");
        EXPECT_NE(manager->authRefreshWithInputAndError(input, nullptr), 0u);
    }
    static std::shared_ptr<NimbraLoginInput> passwordInput(Callbacks& callbacks) {
        auto input = std::make_shared<NimbraLoginInput>();
        input->userName = "13800000000";
        input->userPass = "secret";
        input->type = 1;
        input->setCallback(callbacks.target, "didFinish:");
        return input;
    }
    static std::string opened(const std::string& body) {
        platform::CipherOptions options;
        options.algorithm = platform::CipherAlgorithm::AES;
        auto plain = platform::Cipher::decrypt(options, platform::bytesOf(state->lastClientKey()), platform::bytesOf(body));
        return plain ? std::string(plain->begin(), plain->end()) : std::string();
    }
};

TEST_F(LifetimeTest, TheCloudRefreshWaitsRefreshesOrSignsInAgainByTheTokensAge) {
    auto manager = ProvisionSDKManager::shareInstance();
    Callbacks callbacks(*witnessEvents);
    platform::Clock::setNow(platform::Clock::now());
    manager->nimbraLoginError(passwordInput(callbacks), nullptr);
    ASSERT_TRUE(Callbacks::operationOf(callbacks.wait(1))->succeeded());
    auto signOn = plain->requests("/tarnis/thirdlogin.do").at(0);
    auto first = opened(signOn.body);
    EXPECT_NE(first.find("<pintype>9</pintype>"), std::string::npos) << first;
    EXPECT_NE(first.find("<loginMode>1</loginMode>"), std::string::npos);
    EXPECT_EQ(manager->configInfo()->passWord(), "secret");

    auto refresh = std::make_shared<NimbraRefreshInput>();
    refresh->setCallback(callbacks.target, "didFinish:");
    platform::Clock::advance(300);
    manager->nimbraRefreshError(refresh, nullptr);
    auto young = Callbacks::operationOf(callbacks.wait(2));
    EXPECT_EQ(young->type, 25);
    EXPECT_TRUE(young->succeeded());
    EXPECT_EQ(plain->requestCount("/tarnis/thirdlogin.do") + secure->requestCount(), 1u);

    platform::Clock::advance(2 * 86400);
    manager->nimbraRefreshError(refresh, nullptr);
    auto renewed = Callbacks::operationOf(callbacks.wait(3));
    EXPECT_EQ(renewed->type, 25);
    EXPECT_TRUE(renewed->succeeded()) << renewed->description();
    auto again = plain->requests("/tarnis/thirdlogin.do");
    ASSERT_EQ(again.size(), 2u);
    EXPECT_NE(opened(again[1].body).find("<loginMode>0</loginMode>"), std::string::npos);
}

TEST_F(LifetimeTest, TheAuthRefreshSendsTheTokenRefreshWhenTheTokenIsDue) {
    auto manager = ProvisionSDKManager::shareInstance();
    Callbacks callbacks(*witnessEvents);
    // The refresh renews the token the account holds, and answers it.
    const std::string token = state->tokenOf("13800000000");
    refreshDueToken(token, callbacks);
    auto operation = Callbacks::operationOf(callbacks.wait(1));
    EXPECT_EQ(operation->type, 0);
    EXPECT_TRUE(operation->succeeded());
    auto sent = secure->requests("/tarnis/authTokenRefresh.do");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body,
              "<root><token>" + token + "</token><userid>1380000000001</userid><account>13800000000</account></root>");
    EXPECT_EQ(sent[0].header("x-ExpRoute-Code"), "routeCode=13800000000,type=2");
    EXPECT_EQ(item("user_token"), token);
    EXPECT_TRUE(manager->configInfo()->isOnline());
}

// The server renews only the account's own live token: another account's,
// or one its sign-out ended, is refused and stays as it was.
TEST_F(LifetimeTest, TheTokenRefreshOfATokenNotTheAccountsIsRefused) {
    Callbacks callbacks(*witnessEvents);
    const std::string ended = state->tokenOf("13800000000");
    state->endToken(ended);
    const struct {
        const char* what;
        std::string token;
        std::optional<std::string> owner;
    } cases[] = {
        {"another account's live token", state->tokenOf("13900000000"), "13900000000"},
        {"a token ended by a sign-out", ended, std::nullopt},
    };
    std::size_t replies = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        refreshDueToken(c.token, callbacks);
        auto operation = Callbacks::operationOf(callbacks.wait(++replies));
        ASSERT_TRUE(operation);
        EXPECT_FALSE(operation->succeeded());
        EXPECT_EQ(operation->resultCode, sandbox::LoginServerState::kBadCredential);
        EXPECT_EQ(state->accountOfToken(c.token), c.owner);
    }
    EXPECT_EQ(secure->requestCount("/tarnis/authTokenRefresh.do"), 2u);
}

TEST_F(LifetimeTest, TheOAuthStateFollowsTheStoredExpiry) {
    auto manager = ProvisionSDKManager::shareInstance();
    EXPECT_EQ(manager->oAuthState(), 0);
    auto items = NimbraConfig::shareInstance()->itemsDic();
    items->setStringForKey("a", "user_token_oauth_access");
    items->setStringForKey("r", "user_token_oauth_refresh");
    items->setStringForKey("100", "user_token_expire");
    platform::Clock::setNow(platform::Clock::now());
    double now = platform::Clock::now().timeIntervalSince1970();
    items->setStringForKey(std::to_string(now - 50), "user_token_refresh_time");
    EXPECT_EQ(manager->oAuthState(), 1);
    items->setStringForKey(std::to_string(now - 150), "user_token_refresh_time");
    EXPECT_EQ(manager->oAuthState(), 2);

    EXPECT_EQ(ProvisionSDKManager::encodeURL("a b/c.d~e-f_g"), "a%20b%2Fc%2Ed%7Ee-f_g");
    auto parameters = ProvisionSDKManager::parseURLParms("https://h/p?x=1?code=abc&state=1&flag&k=v=w");
    EXPECT_EQ(parameters, (ProvisionTextMap{{"code", "abc"}, {"state", "1"}}));
    items->setStringForKey("https://portal/auth", "addr_oauth_portal");
    EXPECT_EQ(manager->oAuthGenUrlWithAppIDRedirectURLState("app", "https://r/cb", ""),
              "https://portal/auth?response_type=code&client_id=app&scope=nd_cloud&redirect_uri=https%3A%2F%2Fr%2Fcb");
}

class OAuthTest : public LoginServerTest {
protected:
    void SetUp() override {
        LoginServerTest::SetUp();
        platform::Application::sharedApplication().removeAllWindows();
        window = std::make_shared<platform::Window>();
        window->makeKeyAndVisible();
        FXTraceConfig::config()->setTraceLevelForCategory(4, kProvisionTraceCategory);
        auto items = NimbraConfig::shareInstance()->itemsDic();
        items->setStringForKey(secure->url("/oauth/authorize"), "addr_oauth_portal");
        items->setStringForKey(secure->baseUrl(), "addr_rif_https");
        items->setStringForKey("13800000000", "user_account");
        items->setStringForKey("old-user-token", "user_token");
        NimbraConfig::shareInstance()->save();
    }
    void TearDown() override {
        platform::Driver::settle();
        platform::Application::sharedApplication().removeAllWindows();
        LoginServerTest::TearDown();
    }
    static std::shared_ptr<OAuthLoginInput> oAuthInput(Callbacks& callbacks) {
        auto input = std::make_shared<OAuthLoginInput>();
        input->appID = "app-1";
        input->appKey = "app-secret-1";
        // A path of the stand-in, so that a load of the redirect would show.
        input->redirectURL = secure->url("/oauth/cb");
        input->state = "s1";
        input->setCallback(callbacks.target, "didFinish:");
        return input;
    }
    std::shared_ptr<platform::Window> window;
};

TEST_F(OAuthTest, TheCodeOfTheRedirectBuysTheTokensAndReplacesTheSignedInUser) {
    auto manager = ProvisionSDKManager::shareInstance();
    Callbacks callbacks(*witnessEvents);
    std::string accountAtClean;
    platform::NotificationCenter::defaultCenter().addObserver(
        COMMON_NTF_KEY_OAUTH_CLEAN, [&](const platform::Notification&) { accountAtClean = item("user_account"); },
        this);
    EXPECT_NE(manager->oAuthLoginError(oAuthInput(callbacks), nullptr), 0u);
    // The portal's page: a wrong password earns no code and the page again, the account kept.
    platform::Driver driver;
    ASSERT_TRUE(driver.waitForText("授权并登录", 10));
    // The page's own check: an empty form does not go.
    ASSERT_TRUE(driver.tapText("授权并登录"));
    ASSERT_TRUE(driver.waitForText("请输入11位手机号码", 10));
    EXPECT_EQ(secure->requestCount("/oauth/authorize"), 1u);
    ASSERT_TRUE(driver.tapText("请输入手机号码"));
    driver.type("13800000000");
    ASSERT_TRUE(driver.tapText("请输入密码"));
    driver.type("654321");
    ASSERT_TRUE(driver.tapText("授权并登录"));
    ASSERT_TRUE(driver.waitForText("手机号码或密码错误", 10));
    EXPECT_EQ(callbacks.count(), 0u);
    EXPECT_TRUE(driver.findByText("13800000000"));
    ASSERT_TRUE(driver.tapText("请输入密码"));
    driver.type("123456");
    ASSERT_TRUE(driver.tapText("授权并登录"));
    auto reply = callbacks.wait(1);
    platform::NotificationCenter::defaultCenter().removeObserversOwnedBy(this);
    auto operation = Callbacks::operationOf(reply);
    EXPECT_EQ(operation->type, 20);
    EXPECT_TRUE(operation->succeeded()) << operation->description();
    EXPECT_EQ(accountAtClean, "13800000000");

    auto tokens = secure->requests("/oauthApp/OAuth2/getToken");
    ASSERT_EQ(tokens.size(), 1u);
    std::vector<std::string> keys;
    std::stringstream body(tokens[0].body);
    for (std::string pair; std::getline(body, pair, '&');) keys.push_back(pair.substr(0, pair.find('=')));
    EXPECT_EQ(keys, (std::vector<std::string>{"grant_type", "code", "redirect_uri", "client_id", "client_key"}));
    EXPECT_EQ(item("user_account"), "thirdparty_anonymous_account");
    EXPECT_EQ(item("user_sysid"), "thirdparty_anonymous_id");
    EXPECT_EQ(item("user_token_oauth_access"), "sandbox-oauth-access");
    EXPECT_FALSE(hasItem("user_token"));
    EXPECT_EQ(manager->expiretime(), 3600);
    EXPECT_EQ(manager->oAuthState(), 1);
    auto events = witnessEvents->all();
    EXPECT_EQ(events, (std::vector<std::string>{"didLogout", "didLogin:Aas_loign_type", "callback"}));
    EXPECT_EQ(secure->requestCount("/oauth/cb"), 0u);
    EXPECT_TRUE(window->subviews().empty());

    // A valid token needs no request; a forced refresh sends one and keeps the refresh token.
    auto refresh = std::make_shared<OAuthRefreshInput>();
    refresh->setCallback(callbacks.target, "didFinish:");
    manager->oAuthRefreshError(refresh, nullptr);
    EXPECT_TRUE(Callbacks::operationOf(callbacks.wait(2))->succeeded());
    EXPECT_EQ(secure->requestCount("/oauthApp/OAuth2/refreshToken"), 0u);
    refresh->forceTag = true;
    manager->oAuthRefreshError(refresh, nullptr);
    EXPECT_EQ(Callbacks::operationOf(callbacks.wait(3))->type, 21);
    EXPECT_EQ(secure->requestCount("/oauthApp/OAuth2/refreshToken"), 1u);
    EXPECT_EQ(item("user_token_oauth_access"), "sandbox-oauth-access-2");
    EXPECT_EQ(item("user_token_oauth_refresh"), "sandbox-oauth-refresh");

    // No secret of the sign-ins reached the trace.
    FXThreadManager::shareManager()->backgroundThread()->postAndWait([] {});
    std::ifstream in(FXTraceConfig::config()->currentFilePath(), std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    for (const char* secret : {"sandbox-oauth-access", "sandbox-oauth-refresh", "sandbox-oauth-code", "app-secret-1",
                               "sandbox-cloud-token", "app-token", "old-user-token"})
        EXPECT_EQ(all.str().find(secret), std::string::npos) << secret;
}

TEST_F(OAuthTest, ARedirectWithAnotherStateEndsTheSignInWithoutTokens) {
    auto manager = ProvisionSDKManager::shareInstance();
    Callbacks callbacks(*witnessEvents);
    state->scriptFailure("/oauth/authorize",
                         sandbox::Reply::redirect(secure->url("/oauth/cb?code=sandbox-oauth-code&state=other")));
    manager->oAuthLoginError(oAuthInput(callbacks), nullptr);
    auto operation = Callbacks::operationOf(callbacks.wait(1));
    EXPECT_EQ(operation->type, 20);
    EXPECT_TRUE(operation->isSuccess);
    EXPECT_EQ(operation->resultCode, "-1");
    EXPECT_EQ(operation->resultDesc, "get authorization code failed");
    EXPECT_EQ(secure->requestCount("/oauthApp/OAuth2/getToken"), 0u);
    EXPECT_EQ(item("user_account"), "13800000000");
}

}  // namespace
