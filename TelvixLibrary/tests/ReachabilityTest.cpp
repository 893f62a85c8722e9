#include <vector>

#include <gtest/gtest.h>

#include "TelvixLibrary/net/TelvixReachabilityManager.h"
#include "TelvixLibrary/tests/TelvixTestSupport.h"
#include "platform/net/Reachability.h"
#include "platform/testing/TestSupport.h"

using namespace platform;

TEST(TelvixReachabilityTest, TheStatusIsUnknownUntilMonitoringFirstStarts) {
    // The shared monitor keeps the last status it heard: only a process of its own shows the first one.
    if (!platform::testing::inAProcessOfItsOwn()) return;
    EXPECT_EQ(TelvixReachabilityManager::sharedManager().networkReachabilityStatus(),
              TelvixReachabilityManager::Unknown);
}

TEST(TelvixReachabilityTest, OneBlockHearsTheStatusAtStartAndAtEveryChange) {
    auto& monitor = TelvixReachabilityManager::sharedManager();
    // The shared monitor as the test found it, without the blocks that hear this test's lists.
    struct Restore {
        TelvixReachabilityManager& monitor;
        bool wasMonitoring = monitor.isMonitoring();
        ~Restore() {
            monitor.setReachabilityStatusChangeBlock(nullptr);
            if (!wasMonitoring) monitor.stopMonitoring();
            Reachability::setStatusOverride(std::nullopt);
        }
    } restore{monitor};
    monitor.stopMonitoring();
    Reachability::setStatusOverride(ReachabilityStatus::WiFi);
    std::vector<int> first, heard;
    monitor.setReachabilityStatusChangeBlock([&](int s) { first.push_back(s); });
    monitor.setReachabilityStatusChangeBlock([&](int s) { heard.push_back(s); });  // the last block set wins
    monitor.startMonitoring();
    ASSERT_TRUE(telvixtest::waitFor([&] { return !heard.empty(); }));
    EXPECT_EQ(heard, std::vector<int>{2});
    Reachability::setStatusOverride(ReachabilityStatus::Cellular);
    ASSERT_TRUE(telvixtest::waitFor([&] { return heard.size() == 2; }));
    EXPECT_EQ(heard.back(), 1);
    EXPECT_EQ(monitor.networkReachabilityStatus(), 1);

    monitor.stopMonitoring();
    Reachability::setStatusOverride(ReachabilityStatus::None);
    RunLoop::main().runFor(std::chrono::milliseconds(50));
    EXPECT_EQ(heard.size(), 2u);
    EXPECT_TRUE(first.empty());
}
