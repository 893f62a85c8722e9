#include <signal.h>

#include <gtest/gtest.h>

#include "TelvixLibrary/TelvixUncaughtExceptionHandler.h"
#include "TelvixLibrary/tests/TelvixTestSupport.h"
#include "platform/foundation/UncaughtExceptions.h"
#include "platform/testing/TestSupport.h"

using namespace platform;

namespace {

int previousCalls = 0;
void previousHandler(const UncaughtException&) { ++previousCalls; }

// The report of the next event, once the main thread has made it.
Value nextReport(const std::function<void()>& cause) {
    auto before = TelvixUncaughtExceptionHandler::lastReport();
    cause();
    EXPECT_TRUE(telvixtest::waitFor([&] { return TelvixUncaughtExceptionHandler::lastReport() != before; }));
    return TelvixUncaughtExceptionHandler::lastReport().value_or(Value());
}

}  // namespace

// The event counter never goes down: the test takes a process of its own, where these run in order.
TEST(TelvixCrashHandlerTest, SignalsAndExceptionsBecomeReportsUntilTheTenth) {
    if (!platform::testing::inAProcessOfItsOwn()) return;
    UncaughtExceptions::setHandler(previousHandler);
    TelvixUncaughtExceptionHandler::install("Pelix");
    TelvixUncaughtExceptionHandler::install("Pelix");  // every start installs again
    ASSERT_EQ(TelvixUncaughtExceptionHandler::eventCount(), 0);

    // A signal that is no fault: the report, and the process goes on.
    Value report = nextReport([] { ::raise(SIGHUP); });
    EXPECT_EQ(report["name"], "TelvixUncaughtExceptionHandlerSignalExceptionName");
    EXPECT_EQ(report["reason"], "Signal 1 was raised.");
    EXPECT_EQ(report["userInfo"][TelvixUncaughtExceptionHandlerSignalKey], SIGHUP);
    EXPECT_TRUE(report["userInfo"][TelvixUncaughtExceptionHandlerAddressesKey].is_array());
    EXPECT_EQ(report["appVersion"], "3.5.0");
    EXPECT_EQ(report["time"].get<std::string>().size(), 19u);

    // An exception without user info: the handler replaced the host's and calls it after its own.
    auto handler = UncaughtExceptions::handler();
    ASSERT_NE(handler, previousHandler);
    UncaughtException exception;
    exception.name = "NSRangeException";
    exception.reason = "index 3 beyond bounds";
    exception.userInfo = Value();
    report = nextReport([&] { handler(exception); });
    EXPECT_EQ(report["name"], "NSRangeException");
    EXPECT_EQ(report["reason"], "index 3 beyond bounds");
    ASSERT_TRUE(report["userInfo"].is_object());
    EXPECT_EQ(report["userInfo"].size(), 1u);
    EXPECT_TRUE(report["userInfo"].contains(TelvixUncaughtExceptionHandlerAddressesKey));
    EXPECT_FALSE(report.contains("callStackSymbols"));
    EXPECT_EQ(previousCalls, 1);

    while (TelvixUncaughtExceptionHandler::eventCount() < TelvixUncaughtExceptionHandler::kMaxEvents) {
        exception.reason = "event " + std::to_string(TelvixUncaughtExceptionHandler::eventCount() + 1);
        EXPECT_EQ(nextReport([&] { handler(exception); })["reason"], exception.reason);
    }
    // The eleventh event passes untouched (the exception path is synchronous on the main thread).
    auto tenth = TelvixUncaughtExceptionHandler::lastReport();
    exception.name = "Eleventh";
    handler(exception);
    EXPECT_EQ(TelvixUncaughtExceptionHandler::eventCount(), 11);
    EXPECT_EQ(TelvixUncaughtExceptionHandler::lastReport(), tenth);
    EXPECT_EQ(previousCalls, 10);
    UncaughtExceptions::setHandler(nullptr);
}

TEST(TelvixCrashHandlerDeathTest, AFaultIsLoggedAndEndsTheProcess) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            TelvixUncaughtExceptionHandler::install("Pelix");
            ::raise(SIGSEGV);
        },
        "Signal 11 was raised\\.");
}

TEST(TelvixCrashReportTest, CallStackSymbolsAreJoinedWithLineBreaks) {
    UncaughtException exception;
    exception.name = "E";
    exception.callStackSymbols = {"0 a", "1 b"};
    Value report = TelvixCrashReport(exception, "2017-03-05 08:15:02", std::nullopt);
    EXPECT_EQ(report["callStackSymbols"], "0 a\r\n1 b\r\n");
    EXPECT_FALSE(report.contains("appVersion"));
}
