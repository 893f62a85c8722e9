#include "SyncLibary/CVAuthSessionEngine.h"
#include "SyncLibary/CVRegisterDeviceEngine.h"
#include "SyncLibary/CVSyncLibraryManager.h"
#include "SyncLibary/CVUIDeviceHardware.h"
#include "SyncLibary/CVUtility.h"
#include "SyncTestSupport.h"
#include "SyncLibary/CVApnsManager.h"
#include "platform/crypto/Keychain.h"
#include "platform/foundation/Exception.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/UserDefaults.h"

using platform::Value;
using synctest::waitFor;

namespace {

struct Answer {
    bool done = false, ok = false;
    long long code = 0;
    std::string message;
    std::optional<std::string> userId;
};

}  // namespace

class RegistrationTest : public synctest::SyncTest {
protected:
    Answer registerDevice() {
        Answer answer;
        CVRegisterDeviceEngine engine;
        engine.registerOnCompletionOnError(
            [&answer] { answer.done = answer.ok = true; },
            [&answer](long long code, const std::string& message) {
                answer.done = true;
                answer.code = code;
                answer.message = message;
            });
        EXPECT_TRUE(waitFor([&] { return answer.done; }));
        return answer;
    }
    Answer authenticate(const std::string& session) {
        Answer answer;
        CVAuthSessionEngine engine;
        engine.startWithSessionOnSuccessOnError(
            session,
            [&answer](const std::optional<std::string>& userId) {
                answer.done = answer.ok = true;
                answer.userId = userId;
            },
            [&answer](long long code, const std::string& message) {
                answer.done = true;
                answer.code = code;
                answer.message = message;
            });
        EXPECT_TRUE(waitFor([&] { return answer.done; }));
        return answer;
    }
};

TEST_F(RegistrationTest, ASuccessfulRegistrationLeavesTheMemo) {
    platform::Settings::shared().set("device.machine", "iPhone7,2");
    CVUtility::shared().setDeviceToken("push-token-1");
    auto answer = registerDevice();
    EXPECT_TRUE(answer.ok) << answer.message;
    auto& defaults = platform::UserDefaults::standard();
    EXPECT_TRUE(defaults.boolForKey(kApnsDeviceRegistered));
    EXPECT_EQ(CVUtility::storedToken(kApnsDeviceRegisteredToken), CVUIDeviceHardware::getDeviceUUID());
    EXPECT_EQ(CVUtility::storedToken(kApnsAoiToken), "push-token-1");
    // The tokens are in the keychain; the user-defaults file holds none of them.
    for (const char* key : {kApnsDeviceRegisteredToken, kApnsAoiToken, kCVDeviceTokenKey})
        EXPECT_FALSE(defaults.objectForKey(key)) << key;
    defaults.synchronize();
    const std::string file = platform::Files::readText(defaults.filePath()).value_or("");
    EXPECT_EQ(file.find("push-token-1"), std::string::npos);

    auto calls = server->calls("device/reg");
    ASSERT_EQ(calls.size(), 1u);
    const Value& params = calls[0].params;
    EXPECT_EQ(params["model"], "iPhone 6 ");
    EXPECT_EQ(params["imei"], params["device_id"]);
    EXPECT_EQ(params["aoi_token"], "push-token-1");
    EXPECT_EQ(params["from"], "8801");
    EXPECT_EQ(params["brand"], "iPhone");
    EXPECT_FALSE(params.contains("session"));
    EXPECT_TRUE(server->isRegistered(CVUIDeviceHardware::getDeviceUUID()));

    platform::Settings::shared().set("device.machine", "Phone9,9");
    EXPECT_EQ(CVRegisterDeviceEngine::getCurrentDeviceModel(), "Phone9,9");
}

TEST_F(RegistrationTest, RepliesWithoutATextResultFail) {
    struct Case {
        Value reply;
        long long code;
        std::string message;
    };
    const std::vector<Case> cases = {
        {{{"result", ""}}, -1, "对不起，网络异常，请稍候重试"},
        {{{"result", 1}}, -1, "对不起，网络异常，请稍候重试"},
        {{{"error", {{"code", "-32001"}, {"message", "bad"}}}}, -32001, "bad"},
        {{{"error", {{"code", -32001}, {"message", "bad"}}}}, -1, "bad"},
    };
    for (const auto& c : cases) {
        server->setReply("device/reg", c.reply);
        auto answer = registerDevice();
        EXPECT_FALSE(answer.ok) << c.reply;
        EXPECT_EQ(answer.code, c.code) << c.reply;
        EXPECT_EQ(answer.message, c.message) << c.reply;
    }
    EXPECT_FALSE(platform::UserDefaults::standard().boolForKey(kApnsDeviceRegistered));
}

TEST_F(RegistrationTest, SessionAuthenticationAnswersTheUserId) {
    server->registerDevice(CVUIDeviceHardware::getDeviceUUID());
    server->addSession("S-good", "975");
    auto good = authenticate("S-good");
    EXPECT_TRUE(good.ok);
    EXPECT_EQ(good.userId, "975");
    auto call = server->calls("auth/session").back();
    EXPECT_EQ(call.params.size(), 4u);
    EXPECT_EQ(call.params["session"], "S-good");

    auto bad = authenticate("S-unknown");
    EXPECT_FALSE(bad.ok);
    EXPECT_EQ(bad.code, -32001);

    server->setReply("auth/session", {{"result", {{"name", "x"}}}});
    auto noUser = authenticate("S-good");
    EXPECT_TRUE(noUser.ok);
    EXPECT_FALSE(noUser.userId);

    server->setRawReply("auth/session", sandbox::Reply::text(200, ""));
    auto empty = authenticate("S-good");
    EXPECT_EQ(empty.code, -2);
    EXPECT_EQ(empty.message, "对不起，网络异常，请稍候重试");

    server->setRawReply("auth/session", sandbox::Reply::drop());
    auto lost = authenticate("S-good");
    EXPECT_EQ(lost.code, -1);
    EXPECT_EQ(lost.message, "请检查网络连接");
}

TEST_F(RegistrationTest, AnUnregisteredDeviceIsAskedToRegister) {
    server->addSession("S-good", "975");
    auto answer = authenticate("S-good");
    EXPECT_EQ(answer.code, -32074);
    ASSERT_TRUE(registerDevice().ok);
    EXPECT_TRUE(authenticate("S-good").ok);
}

TEST_F(RegistrationTest, MissingArgumentsAreRefusedBeforeAnythingIsSent) {
    CVAuthSessionEngine engine;
    EXPECT_THROW(engine.startWithSessionOnSuccessOnError(std::nullopt, nullptr, nullptr), platform::Exception);
    EXPECT_THROW(engine.loginWithThirdPartyTokenTokenTypeSourceIDOnSuccessOnError(std::nullopt, std::string("1"),
                                                                                  std::string("2"), nullptr, nullptr),
                 platform::Exception);
    EXPECT_TRUE(server->calls().empty());
}

// The token names whose contacts open: the owner's own token signs in that
// subscriber's contacts user, a token of nobody's is refused with the
// service's error, which the engine hands on.
TEST_F(RegistrationTest, TokenLoginOpensOnlyTheTokenOwnersContacts) {
    server->registerDevice(CVUIDeviceHardware::getDeviceUUID());
    server->setTokenOwner([](const std::string& token) -> std::optional<std::string> {
        if (token == "token-of-13900000000") return "13900000000";
        return std::nullopt;
    });
    struct Outcome {
        std::optional<Value> result;
        std::optional<long long> code;
        std::string message;
    };
    auto login = [](const std::string& token) {
        CVAuthSessionEngine engine;
        Outcome outcome;
        engine.loginWithThirdPartyTokenTokenTypeSourceIDOnSuccessOnError(
            token, std::string("3"), std::string("src"),
            [&outcome](const std::optional<Value>& r) { outcome.result = r.value_or(Value("none")); },
            [&outcome](long long code, const std::string& message) {
                outcome.code = code;
                outcome.message = message;
            });
        EXPECT_TRUE(waitFor([&] { return outcome.result || outcome.code; }));
        return outcome;
    };
    auto own = login("token-of-13900000000");
    ASSERT_TRUE(own.result);
    EXPECT_EQ((*own.result)["user_id"], "976");
    EXPECT_EQ((*own.result)["session"], "S7x2kQ9mPdemo0002");
    EXPECT_EQ(server->userForSession("S7x2kQ9mPdemo0002"), std::optional<std::string>("976"));
    auto call = server->calls("auth/token/login").at(0);
    EXPECT_EQ(call.path, sandbox::ContactsSyncStandIn::kPimPath);
    EXPECT_EQ(call.params["sourceid"], "src");

    for (const char* foreign : {"tok", "", "token-of-13800000000"}) {
        auto refused = login(foreign);
        EXPECT_FALSE(refused.result) << foreign;
        EXPECT_EQ(refused.code, -32001) << foreign;
        EXPECT_EQ(refused.message, "token is not valid") << foreign;
    }
}

// A phone upgraded from a version that kept the tokens in user defaults
// keeps them: read once, moved to the keychain, gone from user defaults.
TEST_F(RegistrationTest, TokensLeftInUserDefaultsMoveToTheKeychain) {
    auto& defaults = platform::UserDefaults::standard();
    auto& keychain = platform::Keychain::standard();
    for (const char* key : {kApnsDeviceRegisteredToken, kApnsAoiToken, kCVDeviceTokenKey}) {
        SCOPED_TRACE(key);
        CVUtility::removeStoredToken(key);
        defaults.setObjectForKey(std::string("old-") + key, key);
        EXPECT_EQ(CVUtility::storedToken(key), std::string("old-") + key);
        EXPECT_FALSE(defaults.objectForKey(key));
        EXPECT_EQ(keychain.passwordText(CVUtility::kTokenService, key), std::string("old-") + key);
        EXPECT_EQ(CVUtility::storedToken(key), std::string("old-") + key);  // read again, from the keychain
        // A value in both places: the keychain's is the newer one.
        defaults.setObjectForKey(std::string("older"), key);
        EXPECT_EQ(CVUtility::storedToken(key), std::string("old-") + key);
        EXPECT_FALSE(defaults.objectForKey(key));
        CVUtility::removeStoredToken(key);
    }

    // The push manager reads the moved memo: a registered device with the same token sends nothing.
    defaults.setBoolForKey(true, kApnsDeviceRegistered);
    defaults.setObjectForKey(CVUIDeviceHardware::getDeviceUUID(), kApnsDeviceRegisteredToken);
    defaults.setObjectForKey(std::string("push-token-2"), kApnsAoiToken);
    bool done = false;
    CVApnsManager::sharedManager().setApnsDeviceTokenOnCompletionOnError(
        "push-token-2", [&] { done = true; }, [&](long long, const std::string&) { done = true; });
    EXPECT_TRUE(waitFor([&] { return done; }));
    EXPECT_TRUE(server->calls("device/reg").empty());
    EXPECT_FALSE(defaults.objectForKey(kApnsAoiToken));
    EXPECT_EQ(keychain.passwordText(CVUtility::kTokenService, kApnsAoiToken), "push-token-2");
}
