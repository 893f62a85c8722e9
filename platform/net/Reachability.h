#pragma once
// Whether the network can be reached and how. Here a default route means
// Wi-Fi and its absence means none; the setting "device.network_status" can
// pin it, and tests set the status outright. A started
// monitor posts kReachabilityChangedNotification (sender: the monitor) on the
// main thread whenever the status changes.
#include <memory>
#include <optional>
#include <string>

namespace platform {

enum class ReachabilityStatus { None = 0, Cellular = 1, WiFi = 2 };

inline constexpr const char* kReachabilityChangedNotification = "kNetworkReachabilityChangedNotification";

class Reachability : public std::enable_shared_from_this<Reachability> {
public:
    // The general internet route, or the route to one host (the same route here).
    static std::shared_ptr<Reachability> forInternetConnection();
    static std::shared_ptr<Reachability> forHostName(std::string host);

    ReachabilityStatus currentStatus() const;
    const std::string& hostName() const { return host_; }

    // Change notifications from this monitor until stopNotifier (or its end).
    bool startNotifier();
    void stopNotifier();
    bool isNotifying() const { return notifying_; }

    // Tests (and a simulated network): the status every monitor reports from
    // now on, posting the change; nullopt goes back to reading the routes.
    static void setStatusOverride(std::optional<ReachabilityStatus> status);
    // Looks at the routes now and posts a change (the notifiers poll every
    // few seconds by themselves).
    static void refresh();

    // The routing table's text: a default route is a line whose destination is 00000000.
    static ReachabilityStatus statusFromRouteTable(const std::string& procNetRoute);

    struct Private {};
    Reachability(Private, std::string host);
    ~Reachability();

private:
    std::string host_;
    bool notifying_ = false;
};

}  // namespace platform
