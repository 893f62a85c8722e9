#include <sys/resource.h>

#include <thread>

#include <gtest/gtest.h>

#include "app/PelixUncaughtExceptionHandler.h"
#include "app/UserContext.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Exception.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/tests/LogCapture.h"
#include "platform/foundation/tests/ScopedOverrides.h"
#include "platform/testing/TestSupport.h"
#include "sandbox/SandboxCertificates.h"
#include "sandbox/StandInServer.h"
#include "sandbox/msgport/MsgPortStandIn.h"

using namespace platform;
using platform::testing::ScopedSetting;
namespace fs = std::filesystem;

namespace {

fs::path folder() { return PelixUncaughtExceptionHandler::crashLogDirectory(); }

std::vector<fs::path> records() {
    std::vector<fs::path> out;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder(), ec)) out.push_back(entry.path());
    std::sort(out.begin(), out.end());
    return out;
}

void setNow(const char* time) { Clock::setNow(DateFormatter("yyyy-MM-dd HH:mm:ss").dateFromString(time).value()); }

sandbox::Reply answer(const char* resultCode) {
    return sandbox::Reply::json({{"msgType", "uploadExceptionLogRsp"}, {"content", {{"resultCode", resultCode}}}});
}

class CrashLog : public ::testing::Test {
protected:
    void SetUp() override {
        std::error_code ec;
        fs::remove_all(folder(), ec);
        setNow("2016-12-31 23:59:59");
        UserContext::getInstance()->setUserTelNumber("13800000000");
        UserContext::getInstance()->setIsUploadException("1");
        server.start();
        base = std::make_unique<ScopedSetting>("transport.server_base_url", server.baseUrl());
        ca = std::make_unique<ScopedSetting>("net.extra_ca_file", sandbox::SandboxCertificates::shared().caFile().string());
        server.reply("POST", "/interface/MsgPort", answer("0"));
    }
    void TearDown() override {
        Clock::release();
        // Leave the user store as a fresh installation has it.
        UserDefaults::standard().removeObjectForKey(kUserDataDictionaryKey);
        UserContext::resetInstance();
        UserDefaults::standard().removeObjectForKey(kUserDataDictionaryKey);
    }

    void writeRecords(int count) {
        for (int i = 0; i < count; ++i) {
            handler->saveCrashLog({"NSRangeException", "record " + std::to_string(i), {"0 main"}});
            Clock::advance(1);
        }
    }
    void runPass() {
        handler->uploadCrashLog();
        ASSERT_TRUE(platform::testing::waitFor([&] { return !handler->isUploading(); }));
    }

    std::shared_ptr<PelixUncaughtExceptionHandler> handler = PelixUncaughtExceptionHandler::create();
    sandbox::StandInServer server;
    std::unique_ptr<ScopedSetting> base, ca;
};

TEST_F(CrashLog, RecordsOfExceptionsAndOfSignals) {
    auto file = handler->saveCrashLog({"NSRangeException", "index 5 beyond bounds", {"0 pelix main", "1 libc start"}});
    ASSERT_TRUE(file);
    EXPECT_EQ(*file, folder() / "20161231235959");
    Value record = PropertyList::load(*file).value();
    EXPECT_EQ(record["exceptionInfo"], "index 5 beyond bounds\n0 pelix main\n1 libc start");
    EXPECT_EQ(record["exceptionClass"], "NSRangeException");
    EXPECT_EQ(record["exceptionTime"], "20161231235959");
    EXPECT_EQ(record["cellphone"], "13800000000");
    EXPECT_EQ(record["versionCode"], "3.5.0");
    EXPECT_EQ(record["cpuAbi"], "");
    EXPECT_EQ(record["versionName"], "");
    EXPECT_FALSE(record["fingerPrint"].get<std::string>().empty());

    UncaughtException signal{UncaughtExceptionHandlerSignalExceptionName, "   ", {"ignored"}, {}};
    signal.userInfo[UncaughtExceptionHandlerAddressesKey] = Value::array({"0 handler", "1 main"});
    handler->saveCrashLog(signal);  // the same second: replaces the first
    ASSERT_EQ(records().size(), 1u);
    record = PropertyList::load(*file).value();
    EXPECT_EQ(record["exceptionInfo"], "0 handler\n1 main");
}

TEST_F(CrashLog, OneRunSendsThreeOfFiveAndKeepsTheRest) {
    writeRecords(5);
    runPass();
    ASSERT_EQ(server.requestCount("/interface/MsgPort"), 3u);
    EXPECT_EQ(records().size(), 2u);
    Value message = Value::parse(server.requests()[0].body);
    EXPECT_EQ(message["msgType"], "uploadExceptionLog");
    EXPECT_EQ(message["createTime"], "2017-01-01 00:00:04");
    EXPECT_EQ(message["content"]["exceptionClass"], "NSRangeException");
    EXPECT_EQ(message["content"].size(), 9u);
    EXPECT_EQ(server.requests()[0].body.find('\n'), std::string::npos);  // compact
    runPass();  // the next start sends the other two
    EXPECT_TRUE(records().empty());
}

// The sandbox's message port takes the record as the client sends it and
// acknowledges it, so the record is deleted.
TEST_F(CrashLog, TheSandboxMessagePortAcknowledgesARecord) {
    sandbox::MsgPortStandIn port;
    port.start();
    ScopedSetting to("transport.server_base_url", port.baseUrl());
    writeRecords(1);
    runPass();
    ASSERT_EQ(port.requestCount(sandbox::MsgPortStandIn::kPath), 1u);
    ASSERT_EQ(port.plainJsonDecoded().size(), 1u);
    EXPECT_EQ(port.plainJsonDecoded()[0].msgType, "uploadExceptionLog");
    EXPECT_TRUE(records().empty());
}

TEST_F(CrashLog, NothingIsSentUnlessTheServerAllowedIt) {
    writeRecords(2);
    for (const char* flag : {"", "0", "yes"}) {
        UserContext::getInstance()->setIsUploadException(flag);
        handler->uploadCrashLog();
        RunLoop::main().runOnce();
        EXPECT_FALSE(handler->isUploading()) << flag;
    }
    EXPECT_EQ(server.requestCount(), 0u);
    EXPECT_EQ(records().size(), 2u);
}

TEST_F(CrashLog, ARefusedRecordStaysAndEndsThePass) {
    writeRecords(3);
    for (auto reply : {answer("1"), sandbox::Reply::text(200, "\"0\""), sandbox::Reply::text(500, "")}) {
        server.clearRequests();
        server.reply("POST", "/interface/MsgPort", reply);
        runPass();
        EXPECT_EQ(server.requestCount(), 1u);
        EXPECT_EQ(records().size(), 3u);
    }
}

TEST_F(CrashLog, AnUnreadableRecordIsMovedAsideAndTheOthersGoOn) {
    writeRecords(2);
    ASSERT_TRUE(Files::writeAtomically(folder() / "20160101000000", std::string_view("not a property list")));
    runPass();
    EXPECT_EQ(server.requestCount(), 2u);
    auto left = records();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].filename(), "20160101000000.damaged-1");
    runPass();
    EXPECT_EQ(server.requestCount(), 2u);
}

TEST_F(CrashLog, ATransportFailureKeepsTheRecord) {
    writeRecords(1);
    server.stop();
    platform::testing::LogCapture log;
    runPass();
    EXPECT_NE(log.text().find("uploadExceptionLog failed"), std::string::npos);
    EXPECT_EQ(records().size(), 1u);
}

// An exception that escapes a worker thread: written by the main thread while
// the worker waits, or by the worker itself when the main thread is blocked.
TEST(CrashLogProcess, AnExceptionEscapingAThreadIsRecordedBeforeTheProcessEnds) {
    if (platform::testing::isChildProcess()) GTEST_SKIP();
    for (const char* child : {"CrashLogChild.ThrowsWhileTheMainLoopRuns", "CrashLogChild.ThrowsWhileTheMainThreadWaits"}) {
        std::error_code ec;
        fs::remove_all(folder(), ec);
        EXPECT_NE(platform::testing::runTestInChildProcess(child), 0) << child;
        auto written = records();
        ASSERT_EQ(written.size(), 1u) << child;
        Value record = PropertyList::load(written[0]).value();
        EXPECT_EQ(record["exceptionClass"], "NSInvalidArgumentException");
        EXPECT_EQ(record["exceptionInfo"].get<std::string>().rfind("bad value\n", 0), 0u);
    }
}

void crashInChild(bool mainLoopRuns) {
    rlimit none{0, 0};
    ::setrlimit(RLIMIT_CORE, &none);
    InstallCrashLogHandler();
    std::thread worker([] { throw Exception("NSInvalidArgumentException", "bad value"); });
    if (mainLoopRuns) RunLoop::main().runUntil([] { return false; }, 20s);
    worker.join();
}

TEST(CrashLogChild, ThrowsWhileTheMainLoopRuns) {
    if (!platform::testing::isChildProcess()) GTEST_SKIP();
    crashInChild(true);
}

TEST(CrashLogChild, ThrowsWhileTheMainThreadWaits) {
    if (!platform::testing::isChildProcess()) GTEST_SKIP();
    crashInChild(false);
}

}  // namespace
