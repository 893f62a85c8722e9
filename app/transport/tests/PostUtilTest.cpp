#include <algorithm>
#include <sstream>

#include <gtest/gtest.h>

#include <spdlog/sinks/ostream_sink.h>

#include "app/UserContext.h"
#include "app/transport/PostUtil.h"
#include "messages/account/FindbackPassword.pb.h"
#include "messages/account/GetRedPointsList.pb.h"
#include "messages/account/GetSmsCode121.pb.h"
#include "messages/life/GetSocialAccountVerifyCode3171.pb.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Calendar.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Locale.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/TimeZone.h"
#include "platform/foundation/Value.h"
#include "platform/foundation/tests/LogCapture.h"
#include "platform/net/HttpClient.h"
#include "platform/testing/TestSupport.h"
#include "sandbox/SandboxCertificates.h"
#include "sandbox/msgport/MsgPortStandIn.h"

using platform::Bytes;
using platform::Value;

namespace {

using platform::testing::waitFor;

// A receiver that records every callback it gets; each kind of callback can be switched off.
class SwitchableRecorder : public PostCallBackDelegate {
public:
    struct Call {
        std::string operation;
        std::optional<Value> reply;
        long code;
        std::string name;
    };
    bool withName = true;
    bool plain = true;
    std::vector<Call> calls;
    std::function<void()> onCall;

    void callBackStringErrorCode(const Value* reply, long code) override { record("plain", reply, code, ""); }
    void callBackStringErrorCodeWithName(const Value* reply, long code, const std::string& name) override {
        record("withName", reply, code, name);
    }
    bool respondsToCallBackStringErrorCode() const override { return plain; }
    bool respondsToCallBackStringErrorCodeWithName() const override { return withName; }

private:
    void record(const std::string& op, const Value* reply, long code, const std::string& name) {
        calls.push_back({op, reply ? std::optional<Value>(*reply) : std::nullopt, code, name});
        if (onCall) onCall();
    }
};

class PostUtilTest : public ::testing::Test {
protected:
    void SetUp() override {
        signOut();
        server.start();
        auto& settings = platform::Settings::shared();
        settings.set("transport.server_base_url", server.baseUrl());
        settings.set("net.extra_ca_file", sandbox::SandboxCertificates::shared().caFile().string());
        // The full time-outs: a loaded machine's connection and handshake may take
        // longer than a shortened one; the test of a stalled request shortens them.
        settings.set("transport.timeout_scale", 1.0);
        log = std::make_shared<std::ostringstream>();
        auto logger = std::make_shared<spdlog::logger>("test", std::make_shared<spdlog::sinks::ostream_sink_mt>(*log));
        logger->set_pattern("%v");
        logger->set_level(spdlog::level::debug);  // the dumps of requests and replies too
        previousLog = platform::Log::system().clone("previous");
        platform::Log::setSystem(logger);
    }
    void TearDown() override {
        platform::Log::setSystem(previousLog);  // before the stream it writes to goes
        server.stop();
        platform::Settings::shared().clearOverrides();
        UserContext::hooks() = {};
        signOut();
    }
    // Every test starts and ends before the sign-in.
    static void signOut() {
        auto context = UserContext::getInstance();
        context->setUserTelNumber("");
        context->setUserCitycode("");
        context->setUserToken("");
        context->setUserLoginState(false);
    }

    // Until the client holds no request and what the replies bring has been handed over.
    static bool waitForEveryReply() {
        const bool idle = waitFor([] { return platform::HttpClient::shared().requestsInFlight() == 0; });
        platform::RunLoop::main().runOnce();
        return idle;
    }

    Bytes smsCodeRequest(const std::string& cellphone) {
        return GetSmsCode::builder().setCellphone(cellphone).build()->data();
    }

    sandbox::MsgPortStandIn server;
    std::shared_ptr<std::ostringstream> log;
    std::shared_ptr<spdlog::logger> previousLog;
};

TEST_F(PostUtilTest, TheStandInRecoversExactlyTheSerialisedBytesAndTheReceiverGetsTheReply) {
    // A 128-byte value takes the length 0x80 0x01: the request bytes are no UTF-8 text.
    Bytes request = smsCodeRequest(std::string(128, 'x'));
    ASSERT_EQ(request[1], 0x80);
    auto recorder = std::make_shared<SwitchableRecorder>();
    PostUtil::create()->newMsgTypeContentDelegateWithName("1.2.1", request, recorder, "sms");
    ASSERT_TRUE(waitFor([&] { return !recorder->calls.empty(); }));

    auto decoded = server.decoded();
    ASSERT_EQ(decoded.size(), 1u);
    EXPECT_EQ(decoded[0].content, request);
    EXPECT_EQ(decoded[0].msgType, "1.2.1");
    EXPECT_EQ(decoded[0].cellphone, "");  // before sign-in
    EXPECT_EQ(decoded[0].citycode, platform::Settings::shared().string("transport.default_city_code"));
    EXPECT_EQ(decoded[0].version, "1|35");
    ASSERT_EQ(recorder->calls.size(), 1u);
    EXPECT_EQ(recorder->calls[0].operation, "withName");
    EXPECT_EQ(recorder->calls[0].code, 1);
    EXPECT_EQ(recorder->calls[0].name, "sms");
    EXPECT_EQ((*recorder->calls[0].reply)["content"]["resultCode"], "0");
}

TEST_F(PostUtilTest, HeadersCarryTheStoredPhoneAndCityUnchanged) {
    auto context = UserContext::getInstance();
    context->setUserTelNumber("13800000000");
    context->setUserCitycode("0571");
    auto recorder = std::make_shared<SwitchableRecorder>();
    PostUtil::create()->newMsgTypeContentDelegate("1.2.1", smsCodeRequest("13800000000"), recorder);
    ASSERT_TRUE(waitFor([&] { return !recorder->calls.empty(); }));
    EXPECT_EQ(server.decoded().at(0).cellphone, "13800000000");
    EXPECT_EQ(server.decoded().at(0).citycode, "0571");
    EXPECT_EQ(recorder->calls.at(0).operation, "plain");
}

TEST_F(PostUtilTest, EnvelopeBytesForAKnownTimeAndVersion) {
    auto zone = platform::TimeZone::device();
    platform::Calendar calendar = platform::Calendar::current();
    calendar.setTimeZone(zone);
    platform::DateComponents when;
    when.year = 2016, when.month = 12, when.day = 14, when.hour = 9, when.minute = 5, when.second = 3;
    platform::Clock::setNow(*calendar.dateFromComponents(when));
    auto sender = PostUtil::create();
    Bytes body = *sender->createPostBodyWidthDataMsgType(Bytes(9, 'a'), "2.1.1");
    platform::Clock::release();

    ASSERT_EQ(body.size(), 60u);
    std::string text = platform::toString(body);
    EXPECT_EQ(text.substr(0, 7), std::string("\x0A\x05" "2.1.1", 7));
    EXPECT_EQ(text.substr(7, 21), std::string("\x12\x13" "2016-12-14 09:05:03", 21));
    EXPECT_EQ(text.substr(28, 2), std::string("\x1A\x18", 2));
    // Triple DES (ECB, PKCS#7) of the nine bytes under the declared content key, in Base64.
    EXPECT_EQ(text.substr(30, 24), "1m0TajctIZMHCXk/QwbN6A==");
    EXPECT_EQ(text.substr(54), std::string("\x22\x04" "1|35", 6));
    EXPECT_EQ(sender->msgType(), "2.1.1");

    Bytes large = *sender->createPostBodyWidthDataMsgType(Bytes(100, 'b'), "2.1.1");
    EXPECT_EQ(large[28], 0x1A);
    EXPECT_EQ(large[29], 0x8C);
    EXPECT_EQ(large[30], 0x01);
}

TEST_F(PostUtilTest, RepliesReachTheReceiverOrEndTheSession) {
    struct Case {
        const char* what;
        sandbox::Reply reply;
        int expectedCode;  // -1: no callback, the login screen instead
    };
    const Case cases[] = {
        {"resultCode 2 ends the session", sandbox::Reply::json({{"content", {{"resultCode", "2"}}}}), -1},
        {"resultCode as the number 1", sandbox::Reply::json({{"content", {{"resultCode", 1}}}}), -1},
        {"success", sandbox::Reply::json({{"content", {{"resultCode", "0"}}}}), 1},
        {"a failure code is the receiver's to judge", sandbox::Reply::json({{"content", {{"resultCode", "9"}}}}), 1},
        {"content as a text", sandbox::Reply::json({{"content", "2"}}), 1},
        {"no content at all", sandbox::Reply::json({{"msgType", "x"}}), 1},
        {"JSON object with status 500", sandbox::Reply::json({{"content", {{"resultCode", "0"}}}}, 500), 1},
        {"HTML page with status 500", sandbox::Reply::text(500, "<html>error</html>"), 0},
        {"a JSON array", sandbox::Reply::text(200, "[1,2]"), 0},
        {"an empty body", sandbox::Reply::text(200, ""), 0},
        {"nested beyond any real reply", sandbox::Reply::text(200, "{\"a\":" + std::string(100000, '[') + std::string(100000, ']') + "}"), 0},
    };
    int logins = 0;
    UserContext::hooks().showLoginScreen = [&] { ++logins; };
    for (const auto& c : cases) {
        UserContext::getInstance()->setUserLoginState(true);
        server.setRawReply("1.2.1", c.reply);
        auto recorder = std::make_shared<SwitchableRecorder>();
        int before = logins;
        PostUtil::create()->newMsgTypeContentDelegateWithName("1.2.1", smsCodeRequest("1"), recorder, "n");
        ASSERT_TRUE(waitFor([&] { return !recorder->calls.empty() || logins > before; })) << c.what;
        platform::RunLoop::main().runFor(std::chrono::milliseconds(20));  // nothing further arrives
        if (c.expectedCode < 0) {
            EXPECT_TRUE(recorder->calls.empty()) << c.what << (recorder->calls.empty() ? "" : recorder->calls[0].reply.value_or(Value()).dump());
            EXPECT_EQ(logins, before + 1) << c.what;
        } else {
            ASSERT_EQ(recorder->calls.size(), 1u) << c.what;
            EXPECT_EQ(recorder->calls[0].code, c.expectedCode) << c.what;
            EXPECT_EQ(recorder->calls[0].reply.has_value(), c.expectedCode == 1) << c.what;
        }
    }
}

// A redirect of the message port sent the request, body and headers, on to
// wherever it pointed, plain HTTP included, and a reply of any length was
// read whole. Now the port follows no redirect and bounds its replies: each
// is a failed request, which the screen words as any other.
TEST_F(PostUtilTest, ARedirectOrAnOverlongReplyIsAFailedRequestAndNothingGoesElsewhere) {
    sandbox::StandInServer::Options plainOptions;
    plainOptions.scheme = sandbox::StandInServer::Scheme::Http;
    plainOptions.host = "127.0.0.2";
    sandbox::StandInServer plain(plainOptions), other;
    for (auto* s : {&plain, &other}) {
        s->reply("*", "/interface/MsgPort", sandbox::Reply::json({{"content", {{"resultCode", "0"}}}}));
        s->start();
    }
    const std::size_t bound = static_cast<std::size_t>(platform::Settings::shared().integer("net.max_message_reply_bytes"));
    const struct {
        const char* what;
        sandbox::Reply reply;
    } cases[] = {
        {"307 to plain HTTP on another host", sandbox::Reply::redirect(plain.url("/interface/MsgPort"), 307)},
        {"302 to another origin", sandbox::Reply::redirect(other.url("/interface/MsgPort"), 302)},
        {"a reply past the bound", sandbox::Reply::json({{"content", {{"resultCode", "0"}, {"pad", std::string(bound, 'x')}}}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        server.setRawReply("1.2.1", c.reply);
        auto recorder = std::make_shared<SwitchableRecorder>();
        PostUtil::create()->newMsgTypeContentDelegateWithName("1.2.1", smsCodeRequest("13800000000"), recorder, "sms");
        ASSERT_TRUE(waitFor([&] { return !recorder->calls.empty(); }));
        ASSERT_TRUE(waitForEveryReply());
        ASSERT_EQ(recorder->calls.size(), 1u);
        EXPECT_EQ(recorder->calls[0].code, 0);
        EXPECT_FALSE(recorder->calls[0].reply);
    }
    EXPECT_EQ(plain.requestCount(), 0u);
    EXPECT_EQ(other.requestCount(), 0u);
}

TEST_F(PostUtilTest, RepeatedSessionEndsShowTheLoginScreenOnce) {
    int logins = 0;
    UserContext::hooks().showLoginScreen = [&] { ++logins; };
    UserContext::getInstance()->setUserLoginState(true);
    server.setReply("1.2.1", {{"content", {{"resultCode", "1"}}}});
    auto recorder = std::make_shared<SwitchableRecorder>();
    for (int i = 0; i < 3; ++i) PostUtil::create()->newMsgTypeContentDelegate("1.2.1", smsCodeRequest("1"), recorder);
    ASSERT_TRUE(waitFor([&] { return server.decoded().size() == 3; }));
    ASSERT_TRUE(waitForEveryReply());
    EXPECT_EQ(logins, 1);
    EXPECT_TRUE(recorder->calls.empty());
}

TEST_F(PostUtilTest, AnExpiredSessionFaultEndsTheSessionOfRequestsWithinIt) {
    int logins = 0;
    UserContext::hooks().showLoginScreen = [&] { ++logins; };
    UserContext::getInstance()->setUserLoginState(true);
    server.setFault(sandbox::Fault::Expired);
    // A request outside the session (a sign-in's code) is answered as ever.
    auto recorder = std::make_shared<SwitchableRecorder>();
    PostUtil::create()->newMsgTypeContentDelegate("1.2.1", smsCodeRequest("13800000000"), recorder);
    ASSERT_TRUE(waitFor([&] { return !recorder->calls.empty(); }));
    EXPECT_EQ(recorder->calls[0].code, 1);
    EXPECT_EQ(logins, 0);
    // One sent with the access token goes to the login screen, with no callback.
    recorder->calls.clear();
    auto inSession = GetRedPointsList::builder().setCellphone("13800000000").setAccessToken("token-1").build()->data();
    PostUtil::create()->newMsgTypeContentDelegate("1.45.1", inSession, recorder);
    ASSERT_TRUE(waitFor([&] { return logins == 1; }));
    platform::RunLoop::main().runFor(std::chrono::milliseconds(20));
    EXPECT_TRUE(recorder->calls.empty());
}

TEST_F(PostUtilTest, ADelegateWithoutTheMatchingOperationHearsNothing) {
    auto recorder = std::make_shared<SwitchableRecorder>();
    recorder->withName = false;  // implements only the plain operation
    PostUtil::create()->newMsgTypeContentDelegateWithName("1.2.1", smsCodeRequest("1"), recorder, "n");
    ASSERT_TRUE(waitFor([&] { return server.decoded().size() == 1; }));
    ASSERT_TRUE(waitForEveryReply());
    EXPECT_TRUE(recorder->calls.empty());
}

TEST_F(PostUtilTest, AnExceptionInTheCallbackIsCaughtAndLogged) {
    auto recorder = std::make_shared<SwitchableRecorder>();
    recorder->onCall = [] { throw std::runtime_error("boom"); };
    PostUtil::create()->newMsgTypeContentDelegateWithName("1.2.1", smsCodeRequest("1"), recorder, "n");
    ASSERT_TRUE(waitFor([&] { return !recorder->calls.empty(); }));
    platform::RunLoop::main().runFor(std::chrono::milliseconds(50));
    EXPECT_EQ(recorder->calls.size(), 1u);
    EXPECT_NE(log->str().find("1.2.1_error boom"), std::string::npos) << log->str();
}

TEST_F(PostUtilTest, AStalledRequestArrivesOnceMoreOnlyWhereItsTypeRetriesAndTheReceiverHearsOneFailure) {
    // Each after an answered request and a pause past the idle time-out, as a
    // user who stays on a screen makes: the pause adds no arrival and takes none
    // away. The server closes each connection after its reply, as one does
    // after its keep-alive time, so that the next request connects anew.
    // Time-outs at a quarter, not a twentieth: each try connects anew, and on a
    // loaded machine a connection and its handshake can take a tenth of a second.
    platform::Settings::shared().set("transport.timeout_scale", 0.25);
    sandbox::StandInServer::Options closing;
    closing.keepAliveRequests = 1;
    sandbox::MsgPortStandIn msgPort(closing);
    msgPort.start();
    platform::Settings::shared().set("transport.server_base_url", msgPort.baseUrl());
    struct Case {
        const char* msgType;
        bool plainJson;
        std::size_t arrivals;  // the try and the retries its type has
        std::chrono::milliseconds idle;  // of each try, shortened by the scale
    };
    const Case cases[] = {
        {"1.2.1", false, 2, std::chrono::milliseconds(1250)},
        {"startPageImageAndPopWindowInfo", true, 1, std::chrono::milliseconds(500)},
    };
    for (const auto& c : cases) {
        msgPort.clearReplies();
        std::string answered;
        PostUtil::create()->newMsgTypeContentCallBack(
            "1.2.1", smsCodeRequest("1"), [&](const Value*, const std::string& code) { answered = code; });
        ASSERT_TRUE(waitFor([&] { return !answered.empty(); })) << c.msgType;
        ASSERT_EQ(answered, "1") << c.msgType;
        platform::RunLoop::main().runFor(std::chrono::milliseconds(1400));  // past 1.25 s without progress

        msgPort.setRawReply(c.msgType, sandbox::Reply::silence());
        msgPort.clearRequests();
        log->str("");
        auto screen = std::make_shared<SwitchableRecorder>();
        screen->withName = false;
        const auto sent = std::chrono::steady_clock::now();
        if (c.plainJson)
            PostUtil::create()->msgTypeContentDelegate(
                c.msgType, Value{{"cellphone", "1"}, {"x", "640"}, {"y", "1136"}, {"system", "ios"}}, screen);
        else
            PostUtil::create()->newMsgTypeContentDelegate(c.msgType, smsCodeRequest("1"), screen);
        ASSERT_TRUE(waitFor([&] { return !screen->calls.empty(); })) << c.msgType;
        // Each try waited its whole idle time-out: none was given up at once.
        EXPECT_GE(std::chrono::steady_clock::now() - sent, c.idle * static_cast<int>(c.arrivals)) << c.msgType;
        ASSERT_TRUE(waitForEveryReply());
        ASSERT_EQ(screen->calls.size(), 1u) << c.msgType;
        EXPECT_FALSE(screen->calls[0].reply) << c.msgType;
        EXPECT_EQ(screen->calls[0].code, 0) << c.msgType;
        EXPECT_EQ(msgPort.requestCount(sandbox::MsgPortStandIn::kPath), c.arrivals) << c.msgType << "\n" << log->str();
        EXPECT_NE(log->str().find(std::string(c.msgType) + " error："), std::string::npos) << log->str();
    }
}

TEST_F(PostUtilTest, TheBlockHearsTheReplyAndKeepsAClosedScreensReceiverAlive) {
    std::weak_ptr<SwitchableRecorder> weak;
    bool called = false;
    {
        auto screen = std::make_shared<SwitchableRecorder>();
        screen->onCall = [&] { called = true; };
        weak = screen;
        PostUtil::create()->newMsgTypeContentDelegate("1.2.1", smsCodeRequest("1"), screen);
    }  // the screen is gone from its stack; only the request holds it
    EXPECT_FALSE(weak.expired());
    ASSERT_TRUE(waitFor([&] { return called; }));
    ASSERT_TRUE(waitFor([&] { return weak.expired(); }));  // released once reported

    std::string code;
    PostUtil::create()->newMsgTypeContentCallBack("1.2.1", smsCodeRequest("1"),
                                                  [&](const Value* reply, const std::string& c) {
                                                      code = c;
                                                      EXPECT_EQ((*reply)["content"]["resultCode"], "0");
                                                  });
    ASSERT_TRUE(waitFor([&] { return !code.empty(); }));
    EXPECT_EQ(code, "1");
}

// The sender keeps what it makes of the settings between requests: a setting
// changed while running, by an override or in the environment, still reaches
// the very next request.
TEST_F(PostUtilTest, SettingsChangedWhileRunningReachTheNextRequest) {
    auto& settings = platform::Settings::shared();
    auto sender = PostUtil::create();
    sender->createPostBodyWidthDataMsgType(Bytes(9, 'a'), "1.2.1");
    auto first = sender->createPostRequest();
    EXPECT_EQ(first.url, server.baseUrl() + kMessagePortPath);

    settings.set("transport.server_base_url", "https://other.invalid");
    settings.set("transport.default_city_code", "0999");
    auto second = sender->createPostRequest();
    EXPECT_EQ(second.url, std::string("https://other.invalid") + kMessagePortPath);
    EXPECT_EQ(second.headers.value("citycode"), "0999");
    EXPECT_EQ(second.idleTimeout, first.idleTimeout);

    {
        platform::testing::ScopedEnvironment scale(platform::Settings::environmentName("transport.timeout_scale"), "2");
        settings.clearOverrides();  // the environment shows once no override hides it
        EXPECT_EQ(sender->createPostRequest().idleTimeout, std::chrono::milliseconds(10'000));
        ::setenv(platform::Settings::environmentName("transport.timeout_scale").c_str(), "3", 1);
        EXPECT_EQ(sender->createPostRequest().idleTimeout, std::chrono::milliseconds(15'000));
    }
    settings.set("transport.content_key", "too short");
    EXPECT_FALSE(sender->createPostBodyWidthDataMsgType(Bytes(9, 'a'), "1.2.1"));
    settings.clearOverrides();
    EXPECT_TRUE(sender->createPostBodyWidthDataMsgType(Bytes(9, 'a'), "1.2.1"));
}

TEST_F(PostUtilTest, NoEnvelopeMeansAnImmediateFailureAndNoRequest) {
    platform::Settings::shared().set("transport.content_key", "too short");
    std::string code;
    auto task = PostUtil::create()->newMsgTypeContentCallBack("1.2.1", smsCodeRequest("1"),
                                                              [&](const Value*, const std::string& c) { code = c; });
    EXPECT_EQ(task, nullptr);
    ASSERT_TRUE(waitFor([&] { return !code.empty(); }));
    EXPECT_EQ(code, "0");
    EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(PostUtilTest, CredentialsNeverReachTheLogInTheClear) {
    auto context = UserContext::getInstance();
    context->setUserTelNumber("13812345678");
    server.setReply("1.2.1", {{"content", {{"resultCode", "0"}, {"accessToken", "secret-token-value"}}}});
    auto recorder = std::make_shared<SwitchableRecorder>();
    PostUtil::create()->newMsgTypeContentDelegate("1.2.1", smsCodeRequest("13812345678"), recorder);
    ASSERT_TRUE(waitFor([&] { return !recorder->calls.empty(); }));
    EXPECT_EQ(log->str().find("secret-token-value"), std::string::npos) << log->str();
    EXPECT_EQ(log->str().find("13812345678"), std::string::npos) << log->str();
    EXPECT_NE(log->str().find("1.2.1 post: "), std::string::npos);
    EXPECT_NE(log->str().find("1.2.1 parseDictFromRequest dict: "), std::string::npos);
}

TEST_F(PostUtilTest, RequestAndReplyLinesMaskSecretsByTheSameRule) {
    // Names of both forms in both directions: listed ones ("smsCode", "session")
    // and any that speaks of a password or a token ("userPwd", "newPassword").
    server.setReply("1.35.1", {{"content",
                                {{"resultCode", "0"},
                                 {"userPwd", "reply-pwd-value"},
                                 {"newPassword", "reply-password-value"},
                                 {"refreshToken", "reply-token-value"},
                                 {"smsCode", "reply-sms-value"},
                                 {"session", "reply-session-value"},
                                 {"city", "Kestal"}}}});
    auto request = FindbackPassword::builder()
                       .setCellphone("13812345678")
                       .setPassword("request-password-value")
                       .setSmsCode("request-sms-value")
                       .setCheckCode("request-check-value")
                       .build()
                       ->data();
    auto recorder = std::make_shared<SwitchableRecorder>();
    PostUtil::create()->newMsgTypeContentDelegate("1.35.1", request, recorder);
    ASSERT_TRUE(waitFor([&] { return !recorder->calls.empty(); }));
    for (const char* secret : {"reply-pwd-value", "reply-password-value", "reply-token-value", "reply-sms-value",
                               "reply-session-value", "request-password-value", "request-sms-value",
                               "request-check-value"})
        EXPECT_EQ(log->str().find(secret), std::string::npos) << secret << " in " << log->str();
    EXPECT_NE(log->str().find("Kestal"), std::string::npos) << "other fields stay readable";
}

TEST_F(PostUtilTest, AnIdentityNumberAndItsOneTimeCodeAreMasked) {
    server.setReply("3.17.1", {{"content", {{"resultCode", "0"}, {"verifyCode", "reply-code-value"}}}});
    auto request = GetSocialAccountVerifyCode::builder()
                       .setCellphone("13812345678")
                       .setAccessToken("t")
                       .setIdNumber("44030119960229001X")
                       .build()
                       ->data();
    auto recorder = std::make_shared<SwitchableRecorder>();
    PostUtil::create()->newMsgTypeContentDelegate("3.17.1", request, recorder);
    ASSERT_TRUE(waitFor([&] { return !recorder->calls.empty(); }));
    EXPECT_NE(log->str().find("3.17.1 post: "), std::string::npos);
    for (const char* secret : {"44030119960229001X", "reply-code-value"})
        EXPECT_EQ(log->str().find(secret), std::string::npos) << secret << " in " << log->str();
}

TEST_F(PostUtilTest, PhoneAndIdentityNumbersInARepliesDumpAreMasked) {
    // The dump of a reply at debug level: every field that holds another
    // person's number, and a licence's "id" that is an identity number.
    server.setReply("1.2.1", {{"content",
                               {{"resultCode", "0"},
                                {"sender", "13911112222"},
                                {"receiver", "13933334444"},
                                {"otherCellphone", "13955556666"},
                                {"ownerPhone", "13977778888"},
                                {"linkPhone", "057188889999"},
                                {"resultList", {{{"bindid", "LB0001"}, {"id", "360102199001011234"}}}}}}});
    auto recorder = std::make_shared<SwitchableRecorder>();
    PostUtil::create()->newMsgTypeContentDelegate("1.2.1", smsCodeRequest("13812345678"), recorder);
    ASSERT_TRUE(waitFor([&] { return !recorder->calls.empty(); }));
    const std::string text = log->str();
    ASSERT_NE(text.find("1.2.1 parseDictFromRequest dict: "), std::string::npos) << text;
    for (const char* number : {"13911112222", "13933334444", "13955556666", "13977778888", "057188889999",
                               "360102199001011234", "13812345678"})
        EXPECT_EQ(text.find(number), std::string::npos) << number << " in " << text;
    for (const char* masked : {"139****2222", "139****4444", "139****6666", "139****8888", "057****9999",
                               "360****1234", "LB0001"})
        EXPECT_NE(text.find(masked), std::string::npos) << masked << " not in " << text;
}

TEST_F(PostUtilTest, TheCreationTimeFollowsTheDeviceZoneAtEachCall) {
    const platform::Date when = platform::DateFormatter("yyyy-MM-dd HH:mm:ss", platform::TimeZone::utc(),
                                                        platform::Locale::posix())
                                    .dateFromString("2016-12-14 09:05:03")
                                    .value();
    platform::Clock::setNow(when);
    platform::Settings::shared().set("device.time_zone", "Asia/Shanghai");
    EXPECT_EQ(PostUtil::getTime(), "2016-12-14 17:05:03");
    platform::Settings::shared().set("device.time_zone", "America/New_York");
    EXPECT_EQ(PostUtil::getTime(), "2016-12-14 04:05:03");
    platform::Settings::shared().set("device.time_zone", "UTC");
    EXPECT_EQ(PostUtil::getTime(), "2016-12-14 09:05:03");
    platform::Clock::release();
}

TEST_F(PostUtilTest, TheVersionFollowsTheMainBundleAndItsInformation) {
    auto bundle = platform::Bundle::main();
    const auto shipped = bundle->infoValue("CFBundleVersion");
    ASSERT_TRUE(shipped && shipped->is_string());
    EXPECT_EQ(PostUtil::getVersion(), "1|" + shipped->get<std::string>());
    bundle->setInfoValue("CFBundleVersion", "36");
    EXPECT_EQ(PostUtil::getVersion(), "1|36");
    bundle->setInfoValue("CFBundleVersion", 37);
    EXPECT_EQ(PostUtil::getVersion(), "1|37");
    bundle->setInfoValue("CFBundleVersion", *shipped);
    EXPECT_EQ(PostUtil::getVersion(), "1|" + shipped->get<std::string>());

    // Another resources folder is another main bundle.
    const auto other = platform::Files::tmpDir() / "version-resources";
    ASSERT_TRUE(platform::Files::writeAtomically(
        other / "Info.plist", platform::PropertyList::xmlString(Value::object({{"CFBundleVersion", "7"}}))));
    {
        platform::testing::ScopedEnvironment resources("PELIX_RESOURCES", other.string());
        EXPECT_EQ(PostUtil::getVersion(), "1|7");
    }
    EXPECT_EQ(PostUtil::getVersion(), "1|" + shipped->get<std::string>());
}

TEST_F(PostUtilTest, TheStandInRefusesAnyEnvelopeWithItsOwnReply) {
    // An envelope built by hand: field 1 (msgType) holds bytes that are not UTF-8.
    auto field = [](int number, const std::string& value) {
        return std::string(1, char(number << 3 | 2)) + char(value.size()) + value;
    };
    const std::string bodies[] = {
        field(1, "\xFF\xFE") + field(2, "2016-12-14 09:05:03") + field(3, "AAAA") + field(4, "1|35"),
        field(1, "2.1.1") + field(2, "\xC0\x80") + field(3, "AAAA") + field(4, "1|35"),
        field(1, "2.1.1") + field(2, "2016-12-14 09:05:03") + field(3, "AAAA") + field(4, "\xFF"),
    };
    for (const auto& body : bodies) {
        platform::HttpRequest request;
        request.method = "POST";
        request.url = server.baseUrl() + kMessagePortPath;
        request.body = platform::toBytes(body);
        auto result = platform::HttpClient::fetch(request);
        ASSERT_TRUE(result.ok()) << result.error->message;
        const auto& response = result.response;
        EXPECT_EQ(response->status, 400);
        auto reply = Value::parse(response->text(), nullptr, false);
        ASSERT_TRUE(reply.is_object()) << platform::toString(response->body);
        EXPECT_EQ(reply["content"]["resultCode"], "-1");
    }
}

TEST_F(PostUtilTest, AtInfoLevelARequestLogsOneLineAndNoDumps) {
    platform::Log::system().set_level(spdlog::level::info);
    std::string code;
    PostUtil::create()->newMsgTypeContentCallBack("1.2.1", smsCodeRequest("13800000000"),
                                                  [&](const Value*, const std::string& c) { code = c; });
    ASSERT_TRUE(waitFor([&] { return !code.empty(); }));
    EXPECT_EQ(code, "1");
    const std::string text = log->str();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
    EXPECT_NE(text.find("1.2.1, post url :"), std::string::npos) << text;
}

}  // namespace

TEST(PostUtilWait, TheCoinAndPrizeBoxStateQueriesWaitLessThanEveryOtherType) {
    // The schemas say it; a type without a schema waits the usual time.
    EXPECT_EQ(PostUtil::timeoutSecondsFor("2.20.1"), 3.0);
    EXPECT_EQ(PostUtil::timeoutSecondsFor("2.50.1"), 3.0);
    for (const char* type : {"1.2.1", "1.21.1", "2.21.1", "no.such.type"})
        EXPECT_EQ(PostUtil::timeoutSecondsFor(type), 5.0) << type;
}
