#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "platform/foundation/Sanitizers.h"
#include "platform/testing/TestSupport.h"

namespace platform::testing {
namespace {

constexpr int kLeakExitCode = 23;

char* volatile leakSink = nullptr;

// Every test program ends with a leak check where the runtime has one: a
// program whose tests all pass but that loses memory must fail.
TEST(TestMainTest, AProgramThatLeaksFailsThoughItsTestsPass) {
    if (isChildProcess()) {
        for (int i = 0; i < 4; ++i) leakSink = new char[1000]{};
        leakSink = nullptr;  // nothing reaches the blocks any more
        return;
    }
    if (!platform::leaksAreLookedFor()) GTEST_SKIP() << "this build does not look for leaks";
    // A code of its own, so that only the leak check can give it.
    const char* given = std::getenv("LSAN_OPTIONS");
    const std::string before = given ? given : "";
    ::setenv("LSAN_OPTIONS", (before + (before.empty() ? "" : ":") + "exitcode=" + std::to_string(kLeakExitCode)).c_str(), 1);
    const int status = runTestInChildProcess("TestMainTest.AProgramThatLeaksFailsThoughItsTestsPass");
    if (given) ::setenv("LSAN_OPTIONS", before.c_str(), 1);
    else ::unsetenv("LSAN_OPTIONS");
    EXPECT_EQ(status, kLeakExitCode) << "the leak check did not fail the program";
}

}  // namespace
}  // namespace platform::testing
