#include <signal.h>

#include <algorithm>

#include <gtest/gtest.h>

#include "TelvixLibrary/TelvixUncaughtExceptionHandler.h"
#include "TelvixLibrary/tests/TelvixTestSupport.h"
#include "platform/foundation/ProcessExit.h"
#include "platform/foundation/UncaughtExceptions.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Label.h"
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

// The report dialog is never presented; one given the handler as its delegate
// left-aligns all but its title and ends the process on its first button.
TEST(TelvixCrashReportTest, TheReportDialogsDelegate) {
    TelvixUncaughtExceptionHandler::setAppName("Pelix");
    EXPECT_EQ(TelvixUncaughtExceptionHandler::reportTitle(), "Pelix错误报告");
    auto handler = std::make_shared<TelvixUncaughtExceptionHandler>();
    auto alert = std::make_shared<AlertView>(TelvixUncaughtExceptionHandler::reportTitle(), "name: boom\nreason: x",
                                             handler, "退出", std::vector<std::string>{"继续"});
    std::vector<int> exits;
    ProcessExit::setHandler([&](int status) { exits.push_back(status); });
    alert->show();
    std::vector<std::pair<std::string, TextAlignment>> labels;
    for (const auto& child : alert->subviews())
        if (auto label = std::dynamic_pointer_cast<Label>(child)) labels.emplace_back(label->text(), label->textAlignment());
    ASSERT_EQ(labels.size(), 2u);
    for (const auto& [text, alignment] : labels)
        EXPECT_EQ(alignment == TextAlignment::Left, text != "Pelix错误报告") << text;
    EXPECT_NE(std::find_if(labels.begin(), labels.end(), [](const auto& l) { return l.first == "name: boom\nreason: x"; }),
              labels.end());

    handler->alertViewClickedButtonAtIndex(*alert, 1);
    EXPECT_FALSE(handler->dismissed());
    EXPECT_TRUE(exits.empty());
    handler->alertViewClickedButtonAtIndex(*alert, 0);
    EXPECT_TRUE(handler->dismissed());
    EXPECT_EQ(exits, std::vector<int>{0});
    ProcessExit::setHandler(nullptr);
    alert->dismissWithClickedButtonIndexAnimated(1, false);
}
