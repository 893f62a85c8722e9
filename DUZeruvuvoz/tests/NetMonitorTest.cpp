#include <gtest/gtest.h>

#include <mutex>

#include "DUZeruvuvoz/Utils/NDConfigInfo.h"
#include "DUZeruvuvoz/Utils/NDUtils.h"
#include "DUZeruvuvoz/Utils/NetMonitor.h"
#include "DUZeruvuvoz/Utils/StabilityInfo.h"
#include "FXSchedule/tests/FXScheduleTestSupport.h"
#include "platform/foundation/Notification.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Value.h"
#include "platform/net/Reachability.h"
#include "platform/net/TcpProbe.h"
#include "sandbox/StandInServer.h"

namespace {

class NetMonitorTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        sandbox::StandInServer::Options http;
        http.scheme = sandbox::StandInServer::Scheme::Http;
        listener = new sandbox::StandInServer(http);
        listener->start();
    }
    static void TearDownTestSuite() {
        listener->stop();
        delete listener;
    }
    void SetUp() override {
        auto config = NDUtils::getConfigInfo();
        config->NET_PING_CYCLE = 10;
        config->NET_PING_PACKET_INTERVAL = 0;
        NDUtils::saveConfigInfo(config);
        auto& center = platform::NotificationCenter::defaultCenter();
        center.addObserver(kNMStabilityReportNotification, [this](const platform::Notification& n) {
            std::lock_guard l(lock);
            if (auto info = std::any_cast<std::shared_ptr<StabilityInfo>>(&n.object)) stability.push_back(*info);
        }, this);
        center.addObserver(kNMReachabilityChangedNotification, [this](const platform::Notification& n) {
            std::lock_guard l(lock);
            reachability.push_back(n.userInfo()[kNMReachabilityKey].get<std::int64_t>());
        }, this);
    }
    void TearDown() override {
        // No detection of this test's monitor outlives it.
        for (const auto& monitor : monitors) {
            monitor->enableStabilityDetect(false);
            monitor->resetDetect();
        }
        // What this test's monitors queued reaches this test's observers.
        NetMonitor::waitForNotices();
        platform::NotificationCenter::defaultCenter().removeObserversOwnedBy(this);
        platform::TcpProbe::setFailureSeam(nullptr);
        platform::Reachability::setStatusOverride(std::nullopt);
        NDUtils::releaseConfigInfo();
    }
    std::shared_ptr<NetMonitor> started(platform::ReachabilityStatus status, std::optional<std::uint16_t> port = std::nullopt) {
        platform::Reachability::setStatusOverride(status);
        fxtest::waitFor([] { return true; });
        auto monitor = NetMonitor::create();
        monitors.push_back(monitor);
        EXPECT_TRUE(monitor->startMonitorWithIPPort("127.0.0.1", port.value_or(static_cast<std::uint16_t>(listener->port()))));
        return monitor;
    }
    std::size_t reports() {
        std::lock_guard l(lock);
        return stability.size();
    }

    static inline sandbox::StandInServer* listener = nullptr;
    std::mutex lock;
    std::vector<std::shared_ptr<StabilityInfo>> stability;
    std::vector<std::int64_t> reachability;
    std::vector<std::shared_ptr<NetMonitor>> monitors;
};

}  // namespace

TEST(StabilityInfo, ItsThreeSetUps) {
    StabilityInfo plain;
    EXPECT_EQ(plain.stability, 0);
    EXPECT_EQ(plain.avgDetectDelay, 0.0);
    auto good = StabilityInfo::initWithGoodCondition();
    EXPECT_EQ(good->stability, 1);
    EXPECT_EQ(good->lostPackageRate, 0.0);
    plain.reset();
    EXPECT_EQ(plain.avgDetectDelay, 9999.0);
    EXPECT_EQ(plain.lostPackageRate, 0.9999);
    EXPECT_NE(plain.description().find("{stability:0, avgDetectDelay:9999.000000, lostPackageRate:0.999900}"),
              std::string::npos);
}

TEST_F(NetMonitorTest, ARoundOfAttemptsGivesLossAndStability) {
    auto monitor = started(platform::ReachabilityStatus::WiFi);
    EXPECT_EQ(monitor->currentReachability(), 1);
    struct Case {
        std::uint64_t failing;
        double loss;
        std::int32_t stable;
    };
    for (const auto& c : {Case{0, 0.0, 1}, Case{2, 0.2, 1}, Case{3, 0.3, 0}, Case{10, 1.0, 0}}) {
        platform::TcpProbe::setFailureSeam([c](std::uint64_t attempt) { return attempt < c.failing; });
        ASSERT_TRUE(monitor->netDetect()) << c.failing;
        auto info = monitor->currentStability();
        EXPECT_DOUBLE_EQ(info->lostPackageRate, c.loss) << c.failing;
        EXPECT_EQ(info->stability, c.stable) << c.failing;
        if (c.failing == 10)
            EXPECT_EQ(info->avgDetectDelay, 9999.0);
        else
            EXPECT_LT(info->avgDetectDelay, 5.0) << "the average of the successful connects";
    }
}

TEST_F(NetMonitorTest, NoRoundWithoutReachabilityAndNoReportTwiceForOneStatus) {
    auto monitor = started(platform::ReachabilityStatus::None, std::uint16_t{0});
    EXPECT_EQ(monitor->detectPort(), 80) << "port 0 probes 80";
    EXPECT_EQ(monitor->currentReachability(), 0);
    EXPECT_FALSE(monitor->netDetect());

    platform::Reachability::setStatusOverride(platform::ReachabilityStatus::Cellular);
    ASSERT_TRUE(fxtest::waitFor([&] {
        std::lock_guard l(lock);
        return !reachability.empty();
    }));
    EXPECT_EQ(monitor->currentReachability(), 2);
    platform::Reachability::refresh();  // the unchanged status posts nothing
    platform::Reachability::setStatusOverride(platform::ReachabilityStatus::WiFi);
    ASSERT_TRUE(fxtest::waitFor([&] {
        std::lock_guard l(lock);
        return std::find(reachability.begin(), reachability.end(), 1) != reachability.end();
    }));
    std::lock_guard l(lock);
    // The shared monitor, when another test in this process started it, posts the same changes.
    reachability.erase(std::unique(reachability.begin(), reachability.end()), reachability.end());
    EXPECT_EQ(reachability, (std::vector<std::int64_t>{2, 1}));
}

TEST_F(NetMonitorTest, ChangesReachTheListenersInTheOrderTheyHappened) {
    auto monitor = started(platform::ReachabilityStatus::WiFi);
    std::vector<std::int64_t> happened;
    for (int i = 0; i < 40; ++i) {
        const bool cellular = i % 2 == 0;
        platform::Reachability::setStatusOverride(cellular ? platform::ReachabilityStatus::Cellular
                                                           : platform::ReachabilityStatus::WiFi);
        happened.push_back(cellular ? 2 : 1);
        ASSERT_TRUE(fxtest::waitFor([&] { return monitor->currentReachability() == happened.back(); })) << i;
    }
    // The shared monitor, when another test in this process started it, posts the same changes beside them.
    std::vector<std::int64_t> heard;
    EXPECT_TRUE(fxtest::waitFor([&] {
        std::lock_guard l(lock);
        heard = reachability;
        heard.erase(std::unique(heard.begin(), heard.end()), heard.end());
        return heard == happened;
    })) << [&] {
        std::string text;
        for (auto status : heard) text += std::to_string(status);
        return text;
    }();
}

TEST_F(NetMonitorTest, TriggersReportTheGoodConditionOrTheCurrentResult) {
    auto monitor = started(platform::ReachabilityStatus::None);
    monitor->triggerStabilityDetect();
    monitor->triggerStabilityDetect();
    ASSERT_TRUE(fxtest::waitFor([&] { return reports() == 2; }));
    {
        std::lock_guard l(lock);
        EXPECT_EQ(stability[0], stability[1]) << "the one shared good-condition record";
        EXPECT_EQ(stability[0]->stability, 1);
        EXPECT_EQ(stability[0]->avgDetectDelay, 0.0);
        stability.clear();
    }
    monitor->enableStabilityDetect(true);
    monitor->triggerStabilityDetect();
    monitor->triggerStabilityDetect();  // within the time limit: the current result at once
    ASSERT_TRUE(fxtest::waitFor([&] { return reports() == 1; }));
    std::lock_guard l(lock);
    EXPECT_EQ(stability[0]->stability, 0);
    EXPECT_EQ(stability[0]->avgDetectDelay, 9999.0);
    EXPECT_EQ(stability[0]->lostPackageRate, 0.9999);
}

TEST_F(NetMonitorTest, AChangeToAReachableStatusStartsTheSchedule) {
    auto config = NDUtils::getConfigInfo();
    config->NET_SNIFFER_DELAYS = std::string("600000");
    NDUtils::saveConfigInfo(config);
    auto monitor = started(platform::ReachabilityStatus::None);
    monitor->enableStabilityDetect(true);
    platform::TcpProbe::setFailureSeam([](std::uint64_t attempt) { return attempt % 10 < 3; });
    platform::Reachability::setStatusOverride(platform::ReachabilityStatus::WiFi);
    ASSERT_TRUE(fxtest::waitFor([&] { return reports() >= 1; }));
    std::lock_guard l(lock);
    EXPECT_EQ(stability[0]->stability, 0) << "three of ten attempts failed";
    EXPECT_DOUBLE_EQ(stability[0]->lostPackageRate, 0.3);
}
