#include <gtest/gtest.h>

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
    EXPECT_EXIT(ProcessExit::exit(3), ::testing::ExitedWithCode(3), "");
}
