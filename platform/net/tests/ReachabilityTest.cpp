#include <gtest/gtest.h>

#include "platform/foundation/Notification.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Value.h"
#include "platform/net/Reachability.h"

using namespace platform;

namespace {

TEST(ReachabilityTest, ADefaultRouteMeansWiFi) {
    const std::string titles = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
    EXPECT_EQ(Reachability::statusFromRouteTable(titles + "eth0\t00000000\t0101A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n"
                                                          "eth0\t0001A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n"),
              ReachabilityStatus::WiFi);
    EXPECT_EQ(Reachability::statusFromRouteTable(titles + "eth0\t0001A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n"),
              ReachabilityStatus::None);
    EXPECT_EQ(Reachability::statusFromRouteTable(titles), ReachabilityStatus::None);
}

TEST(ReachabilityTest, StartedMonitorsPostChanges) {
    Reachability::setStatusOverride(ReachabilityStatus::WiFi);
    auto internet = Reachability::forInternetConnection();
    auto host = Reachability::forHostName("www.example.com");
    std::vector<std::pair<const void*, int>> posts;
    auto token = NotificationCenter::defaultCenter().addObserver(kReachabilityChangedNotification, [&](const Notification& n) {
        posts.emplace_back(n.sender, n.userInfo()["status"].get<int>());
    });
    internet->startNotifier();
    host->startNotifier();

    Reachability::setStatusOverride(ReachabilityStatus::Cellular);
    EXPECT_EQ(internet->currentStatus(), ReachabilityStatus::Cellular);
    ASSERT_EQ(posts.size(), 2u);
    EXPECT_EQ(posts[0], std::make_pair(static_cast<const void*>(internet.get()), 1));
    EXPECT_EQ(posts[1], std::make_pair(static_cast<const void*>(host.get()), 1));

    Reachability::setStatusOverride(ReachabilityStatus::Cellular);  // no change, no post
    EXPECT_EQ(posts.size(), 2u);

    host->stopNotifier();
    host.reset();
    Reachability::setStatusOverride(ReachabilityStatus::None);
    ASSERT_EQ(posts.size(), 3u);
    EXPECT_EQ(posts[2], std::make_pair(static_cast<const void*>(internet.get()), 0));

    internet.reset();  // a monitor that is gone posts nothing
    Reachability::setStatusOverride(ReachabilityStatus::WiFi);
    EXPECT_EQ(posts.size(), 3u);

    NotificationCenter::defaultCenter().removeObserver(token);
    Reachability::setStatusOverride(std::nullopt);
}

}  // namespace
