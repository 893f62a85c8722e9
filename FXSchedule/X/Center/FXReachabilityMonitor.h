#pragma once
// Reachability of one IPv4 server address, with the status numbers the
// manager centre maps: 0 not reachable, 1 reachable over Wi-Fi, 2 reachable
// over the cellular network. Notifications go out as the platform
// notification kFXReachabilityChangedNotification, on the run loop of the
// thread that started them (the sender is the monitor).
#include <netinet/in.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "FXCore/X/Foundation/FXThread.h"

inline constexpr const char* kFXReachabilityChangedNotification = "kNetworkReachabilityChangedNotification";

class FXReachabilityMonitor : public std::enable_shared_from_this<FXReachabilityMonitor> {
public:
    enum Status : std::int64_t { NotReachable = 0, ReachableViaWiFi = 1, ReachableViaWWAN = 2 };

    static std::shared_ptr<FXReachabilityMonitor> reachabilityWithAddress(const sockaddr_in& address);

    const sockaddr_in& address() const { return address_; }
    std::int64_t currentReachabilityStatus() const;
    bool startNotifier();

    // The status the network has now; set by the host (or a test), which
    // makes every started monitor post its change notification.
    static void setNetworkStatus(Status status);
    static Status networkStatus();

private:
    explicit FXReachabilityMonitor(const sockaddr_in& address) : address_(address) {}
    void postChange();

    sockaddr_in address_{};
    std::weak_ptr<FXThread> notifyThread_;

    static std::atomic<std::int64_t> status_;
    static std::mutex monitorsLock_;
    static std::vector<std::weak_ptr<FXReachabilityMonitor>> startedMonitors_;
};
