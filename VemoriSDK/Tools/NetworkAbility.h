#pragma once
// Is there a network, and which: 0 none, 1 Wi-Fi, 2 cellular (the reverse of
// the platform's numbering). Posts "kNetworkStatusChangedNotification" with
// the status's name as its object when the monitor reports a change.
#include <memory>
#include <string>

#include "platform/foundation/NotificationCenter.h"

namespace platform {
class Reachability;
}

class NetworkAbility {
public:
    static constexpr const char* kNetworkStatusChangedNotification = "kNetworkStatusChangedNotification";
    enum Status { NotReachable = 0, ReachableViaWiFi = 1, ReachableViaWWAN = 2 };

    static NetworkAbility& sharedAbility();
    Status currentStatus() const;
    bool isNetworkConnected() const { return currentStatus() != NotReachable; }
    bool isNetworkWiFi() const { return currentStatus() == ReachableViaWiFi; }
    bool isNetworkWWAN() const { return currentStatus() == ReachableViaWWAN; }
    platform::NotificationCenter::Token addNetworkStatusChangedObserver(
        const void* owner, std::function<void(const platform::Notification&)> handler);
    void removeNetworkStatusChangedObserver(const void* owner);
    void reachabilityChanged(const platform::Notification& notification);

private:
    NetworkAbility();
    std::shared_ptr<platform::Reachability> internetReachability_;
};
