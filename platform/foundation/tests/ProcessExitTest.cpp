#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/foundation/ProcessExit.h"

using platform::ProcessExit;

TEST(ProcessExit, AReplacedHandlerSeesTheStatusAndTheDefaultEndsTheProcess) {
    std::vector<int> seen;
    ProcessExit::setHandler([&](int status) { seen.push_back(status); });
    ProcessExit::exit(-1);
    ProcessExit::exit(-2);
    EXPECT_EQ(seen, (std::vector<int>{-1, -2}));
    ProcessExit::setHandler(nullptr);
    // Earlier tests leave threads running: a forked copy of them could not end cleanly, a fresh process can.
    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(ProcessExit::exit(3), ::testing::ExitedWithCode(3), "");
    GTEST_FLAG_SET(death_test_style, style);
}
