#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "platform/testing/TestSupport.h"

// Resolved only where the program runs with the leak checker's runtime. Asked
// of the runtime rather than of the compiler: the test main once looked for
// the leak checker by a macro only one of the two compilers defines, and the
// check never ran where it should have.
extern "C" void __lsan_do_leak_check() __attribute__((weak));

namespace platform::testing {
namespace {

constexpr int kLeakExitCode = 23;

bool leaksAreLookedFor() {
    const char* options = std::getenv("ASAN_OPTIONS");
    return &__lsan_do_leak_check != nullptr &&
           !(options && std::string(options).find("detect_leaks=0") != std::string::npos);
}

char* volatile leakSink = nullptr;

// Every test program ends with a leak check where the runtime has one: a
// program whose tests all pass but that loses memory must fail.
TEST(TestMainTest, AProgramThatLeaksFailsThoughItsTestsPass) {
    if (isChildProcess()) {
        for (int i = 0; i < 4; ++i) leakSink = new char[1000]{};
        leakSink = nullptr;  // nothing reaches the blocks any more
        return;
    }
    if (!leaksAreLookedFor()) GTEST_SKIP() << "this build does not look for leaks";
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
