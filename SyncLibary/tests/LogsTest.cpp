#include "SyncLibary/CVLogContextManager.h"
#include "SyncLibary/CVOperationLogsEngine.h"
#include "SyncLibary/CVOperationLogsManager.h"
#include "SyncLibary/CVUploadLogsEngine.h"
#include "SyncLibary/CVUtility.h"
#include "SyncTestSupport.h"
#include "platform/foundation/UncaughtExceptions.h"
#include "platform/device/telephony/CTTelephonyNetworkInfo.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Exception.h"
#include "platform/net/HttpClient.h"
#include "platform/net/Reachability.h"

using platform::Value;
using synctest::settle;
using synctest::waitFor;

namespace {

// A local time of 31 January 2024 on the device's clock.
void setLocalTime(const std::string& time) {
    auto date = platform::DateFormatter("yyyy-MM-dd HH:mm:ss").dateFromString("2024-01-31 " + time);
    ASSERT_TRUE(date);
    platform::Clock::setNow(*date);
}

int seen = 0;
void previousHandler(const UncaughtException&) { ++seen; }

}  // namespace

class LogsTest : public synctest::SyncTest {
protected:
    void SetUp() override {
        SyncTest::SetUp();
        signIn();
        auto& defaults = platform::UserDefaults::standard();
        for (const char* key : {"CVUserLogSetting975", "CVUserLogLastUploadTime975", kKeyUploadLogsError})
            defaults.removeObjectForKey(key);
        CVLogContextManager::clearLogContextWithUserID("975");
    }
    void TearDown() override {
        platform::Clock::release();
        SyncTest::TearDown();
    }
    void waiting(const std::string& setting) {
        platform::UserDefaults::standard().setObjectForKey(Value::parse(setting), "CVUserLogSetting975");
        CVLogContextManager::saveLogContext({{"a", "entry"}});
    }
    std::size_t uploads() const {
        std::size_t n = 0;
        for (const auto& call : logServer->calls()) n += call.path == sandbox::ContactsLogStandIn::kUploadPath;
        return n;
    }
};

TEST_F(LogsTest, TheUploadIsSignedAndItsTimestampTravelsAsAHeader) {
    auto engine = CVOperationLogsEngine::create();
    std::optional<Value> data;
    long long code = 0;
    engine->uploadLogsWithDataOnCompletionOnError(
        Value::array({Value{{"a", "1"}}}), [&](const std::optional<Value>& d) { data = d.value_or(Value("none")); },
        [&](long long c, const std::string&) { code = c; });
    ASSERT_TRUE(waitFor([&] { return data || code; }));
    ASSERT_TRUE(data) << code;
    auto call = logServer->calls().at(0);
    const Value& params = call.body["params"];
    EXPECT_TRUE(params.contains("signature"));
    EXPECT_FALSE(params.contains("timestamp"));
    EXPECT_EQ(params["format"], "json");
    EXPECT_EQ(params["logContext"].size(), 1u);
    EXPECT_FALSE(call.timestamp.empty());

    Value signedParams = {{"b", "2"}, {"a", "1"}, {"timestamp", "100"}, {"list", Value::array({"x"})}};
    const std::string signature = CVOperationLogsEngine::generateSignature(signedParams);
    EXPECT_FALSE(signedParams.contains("timestamp"));
    EXPECT_EQ(signature, sandbox::ContactsLogStandIn::signature({{"a", "1"}, {"b", "2"}}, "100"));
}

TEST_F(LogsTest, LogUploadRepliesCountAsSuccessOnlyForResultOne) {
    struct Case {
        Value reply;
        bool ok;
        long long code;
        std::string message;
    };
    const std::vector<Case> cases = {
        {{{"result", 1}, {"data", {{"k", 1}}}}, true, 0, ""},
        {{{"result", "1"}}, true, 0, ""},
        {{{"result", 0}, {"error", {{"errorCode", 17}, {"errorMsg", "no"}}}}, false, 17, "no"},
        {{{"result", 2}}, false, -1, "对不起，网络异常，请稍候重试"},
        {Value::array({1}), false, -1, "对不起，网络异常，请稍候重试"},
    };
    auto engine = CVOperationLogsEngine::create();
    for (const auto& c : cases) {
        logServer->setReply(sandbox::ContactsLogStandIn::kSettingPath, c.reply);
        bool done = false, ok = false;
        long long code = 0;
        std::string message;
        engine->getLogSettingOnCompletionOnError([&](const std::optional<Value>&) { done = ok = true; },
                                                 [&](long long c2, const std::string& m) {
                                                     done = true;
                                                     code = c2;
                                                     message = m;
                                                 });
        ASSERT_TRUE(waitFor([&] { return done; }));
        EXPECT_EQ(ok, c.ok) << c.reply;
        if (!c.ok) {
            EXPECT_EQ(code, c.code) << c.reply;
            EXPECT_EQ(message, c.message) << c.reply;
        }
    }
}

TEST_F(LogsTest, UserTypeOneUploadsBetweenSixAndTwentyTwo) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"05:59:59", false}, {"06:00:00", true}, {"22:00:00", true}, {"22:00:01", false}};
    for (const auto& [time, uploads_] : cases) {
        platform::UserDefaults::standard().removeObjectForKey("CVUserLogLastUploadTime975");
        waiting(R"({"uploadFrequency": 60, "type": 1})");
        setLocalTime(time);
        const auto before = uploads();
        CVOperationLogsManager::sharedManager().checkLogSetting();
        if (uploads_) {
            ASSERT_TRUE(waitFor([&] { return CVLogContextManager::getLogContextWithUserID("975").empty(); })) << time;
            EXPECT_EQ(uploads(), before + 1) << time;
        } else {
            settle();
            EXPECT_EQ(uploads(), before) << time;
        }
        CVLogContextManager::clearLogContextWithUserID("975");
    }
    waiting(R"({"uploadFrequency": 60, "type": 2})");
    platform::UserDefaults::standard().removeObjectForKey("CVUserLogLastUploadTime975");
    setLocalTime("23:00:00");
    CVOperationLogsManager::sharedManager().checkLogSetting();
    ASSERT_TRUE(waitFor([&] { return CVLogContextManager::getLogContextWithUserID("975").empty(); }));
}

TEST_F(LogsTest, UploadsKeepAMinuteApartAndNeedEntries) {
    setLocalTime("12:00:00");
    waiting(R"({"uploadFrequency": 60, "type": 1})");
    auto& defaults = platform::UserDefaults::standard();
    const long long now = static_cast<long long>(platform::Clock::now().timeIntervalSince1970());
    defaults.setObjectForKey(std::to_string(now - 60), "CVUserLogLastUploadTime975");
    CVOperationLogsManager::sharedManager().checkLogSetting();
    settle();
    EXPECT_EQ(uploads(), 0u);
    defaults.setObjectForKey(std::to_string(now - 61), "CVUserLogLastUploadTime975");
    CVOperationLogsManager::sharedManager().checkLogSetting();
    ASSERT_TRUE(waitFor([&] { return uploads() == 1; }));
    ASSERT_TRUE(waitFor([&] { return defaults.stringForKey("CVUserLogLastUploadTime975") == std::to_string(now); }));

    platform::Clock::advance(120);
    CVOperationLogsManager::sharedManager().checkLogSetting();  // nothing waits any more
    settle();
    EXPECT_EQ(uploads(), 1u);
}

TEST_F(LogsTest, AMissingSettingIsFetchedOnceAndStored) {
    setLocalTime("12:00:00");
    CVLogContextManager::saveLogContext({{"a", "entry"}});
    CVOperationLogsManager::sharedManager().checkLogSetting();
    ASSERT_TRUE(waitFor([&] { return uploads() == 1; }));
    ASSERT_TRUE(waitFor([&] { return CVLogContextManager::getLogContextWithUserID("975").empty(); }));
    auto stored = platform::UserDefaults::standard().objectForKey("CVUserLogSetting975");
    ASSERT_TRUE(stored);
    EXPECT_EQ((*stored)["type"], 1);
    EXPECT_EQ(logServer->calls().at(0).body["params"]["channel"], "8801");
}

TEST_F(LogsTest, FourFailuresOfAMethodRetryThriceThenUploadTheCodes) {
    CVUploadLogsEngine engine;
    const Value info = {{"method", "contact/list"}, {"mode", 13}, {"operation", 1}, {"errorCode", -99}};
    std::vector<long long> retries;
    bool completed = false;
    long long failure = 0;
    for (int i = 0; i < 4; ++i)
        engine.tryUploadErrorLogsWithInfoOnRetryHandlerOnCompletionHandlerOnErrorHandler(
            info, [&](long long attempt) { retries.push_back(attempt); }, [&] { completed = true; },
            [&](long long code, const std::string&) { failure = code; });
    EXPECT_EQ(retries, (std::vector<long long>{1, 2, 3}));
    EXPECT_FALSE(engine.retrying());
    ASSERT_TRUE(waitFor([&] { return completed || failure; }));
    EXPECT_TRUE(completed) << failure;
    auto call = server->calls("log/errorcode").at(0);
    EXPECT_EQ(call.params["error_code"], Value::array({"13_1_-99", "13_1_-99", "13_1_-99", "13_1_-99"}));
    EXPECT_TRUE(engine.errorCodes().empty());
    EXPECT_FALSE(platform::UserDefaults::standard().objectForKey(kKeyUploadLogsError));
}

TEST_F(LogsTest, ANumericResultCountsAsAFailedUploadAndTheCodesStay) {
    server->setReply("log/errorcode", {{"result", 1}});
    CVUploadLogsEngine engine;
    long long failure = 0;
    for (int i = 0; i < 4; ++i)
        engine.tryUploadErrorLogsWithInfoOnRetryHandlerOnCompletionHandlerOnErrorHandler(
            {{"method", "contact/count"}, {"mode", 13}, {"operation", 1}, {"errorCode", -99}}, nullptr, nullptr,
            [&](long long code, const std::string&) { failure = code; });
    ASSERT_TRUE(waitFor([&] { return failure != 0; }));
    EXPECT_EQ(failure, -92);
    auto kept = platform::UserDefaults::standard().objectForKey(kKeyUploadLogsError);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->size(), 4u);
    CVUploadLogsEngine later;  // a new run starts from what was kept
    EXPECT_EQ(later.errorCodes().size(), 4u);
}

TEST_F(LogsTest, LogContextFilesAreKeptPerPlainUserId) {
    CVLogContextManager::saveLogContext({{"a", "1"}});
    CVLogContextManager::saveLogContext({{"a", "2"}});
    EXPECT_EQ(CVLogContextManager::getLogContextWithUserID("975").size(), 2u);
    for (const char* bad : {"..", ".", "../975", "a/b"}) {
        EXPECT_FALSE(CVLogContextManager::getDirectory(bad)) << bad;
        EXPECT_TRUE(CVLogContextManager::getLogContextWithUserID(bad).empty()) << bad;
    }
    CVOwner::share().setUser_id("../escape");
    CVLogContextManager::saveLogContext({{"a", "3"}});
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(CVUtility::documentPath()).parent_path() / "escape"));
    CVOwner::share().setUser_id("975");
    CVLogContextManager::clearLogContextWithUserID("975");
    EXPECT_TRUE(CVLogContextManager::getLogContextWithUserID("975").empty());
}

TEST(LogContext, OperatorAndNetworkType) {
    const std::vector<std::pair<std::string, std::string>> operators = {{"02", "3"}, {"11", "1"}, {"06", "2"}, {"20", ""}};
    for (const auto& [code, expected] : operators) {
        platform::CTCarrier carrier;
        carrier.mobileNetworkCode = code;
        platform::CTTelephonyNetworkInfo::setCarrier(carrier);
        EXPECT_EQ(CVLogContextManager::getOperator(), expected) << code;
    }
    platform::CTTelephonyNetworkInfo::setCarrier(std::nullopt);
    EXPECT_EQ(CVLogContextManager::getOperator(), "");
    platform::CTTelephonyNetworkInfo::setRadioAccessTechnology(std::string(platform::CTRadioAccessTechnologyLTE));
    platform::Reachability::setStatusOverride(platform::ReachabilityStatus::WiFi);
    EXPECT_EQ(CVLogContextManager::getNetWorkType(), "1");
    platform::Reachability::setStatusOverride(platform::ReachabilityStatus::Cellular);
    EXPECT_EQ(CVLogContextManager::getNetWorkType(), "4");
    platform::CTTelephonyNetworkInfo::setRadioAccessTechnology(std::string(platform::CTRadioAccessTechnologyWCDMA));
    EXPECT_EQ(CVLogContextManager::getNetWorkType(), "3");
    platform::CTTelephonyNetworkInfo::setRadioAccessTechnology(std::string(platform::CTRadioAccessTechnologyEdge));
    EXPECT_EQ(CVLogContextManager::getNetWorkType(), "2");
    platform::CTTelephonyNetworkInfo::setRadioAccessTechnology(std::nullopt);
    EXPECT_EQ(CVLogContextManager::getNetWorkType(), "");
    platform::CTTelephonyNetworkInfo::reset();
    platform::Reachability::setStatusOverride(std::nullopt);
}

TEST(LogContext, TheExceptionHandlerHandsOnToTheOneBefore) {
    UncaughtExceptions::setHandler(&previousHandler);
    CVLogContextManager::installExceptionHandler();
    auto installed = UncaughtExceptions::handler();
    ASSERT_NE(installed, &previousHandler);
    seen = 0;
    installed(UncaughtException{"NSInvalidArgumentException", "bad", {}, Value::object()});
    EXPECT_EQ(seen, 1);
    CVLogContextManager::installExceptionHandler();  // once is enough: no loop through itself
    UncaughtExceptions::handler()(UncaughtException{"x", "y", {}, Value::object()});
    EXPECT_EQ(seen, 2);
    UncaughtExceptions::setHandler(nullptr);
}

TEST(LogRecords, FieldsLiveInTheDictionary) {
    CVLogContext context;
    context.setValue("a", Value("x"));
    context.setValue("r", Value::array({1}));
    EXPECT_EQ(context.dictionary(), (Value{{"a", "x"}, {"r", Value::array({1})}}));
    context.setValue("a", std::nullopt);
    EXPECT_FALSE(context.value("a"));
    EXPECT_FALSE(context.value("b"));
    CVInterfaceLog log;
    EXPECT_THROW(log.setValue("a", Value("x")), platform::Exception);
}
