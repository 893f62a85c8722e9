#pragma once
// Reachability of one IPv4 server address, with the status numbers the
// manager centre maps: 0 not reachable, 1 reachable over Wi-Fi, 2 reachable
// over the cellular network. Changes are posted by the platform monitor as
// platform::kReachabilityChangedNotification, on the main thread.
#include <netinet/in.h>

#include <cstdint>
#include <memory>

namespace platform {
class Reachability;
}

class FXReachabilityMonitor {
public:
    enum Status : std::int64_t { NotReachable = 0, ReachableViaWiFi = 1, ReachableViaWWAN = 2 };

    static std::shared_ptr<FXReachabilityMonitor> reachabilityWithAddress(const sockaddr_in& address);

    const sockaddr_in& address() const { return address_; }
    std::int64_t currentReachabilityStatus() const;
    bool startNotifier();

private:
    FXReachabilityMonitor() = default;
    sockaddr_in address_{};
    std::shared_ptr<platform::Reachability> reachability_;
};
