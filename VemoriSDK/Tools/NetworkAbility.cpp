#include "VemoriSDK/Tools/NetworkAbility.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/Notification.h"
#include "platform/foundation/Value.h"
#include "platform/net/Reachability.h"

using namespace platform;

NetworkAbility& NetworkAbility::sharedAbility() {
    static NetworkAbility ability;
    return ability;
}

NetworkAbility::NetworkAbility() {
    NotificationCenter::defaultCenter().addObserver(
        kReachabilityChangedNotification, [this](const Notification& n) { reachabilityChanged(n); }, this);
    internetReachability_ = Reachability::forInternetConnection();
    internetReachability_->startNotifier();
}

NetworkAbility::Status NetworkAbility::currentStatus() const {
    switch (internetReachability_->currentStatus()) {
        case ReachabilityStatus::WiFi: return ReachableViaWiFi;
        case ReachabilityStatus::Cellular: return ReachableViaWWAN;
        default: return NotReachable;
    }
}

NotificationCenter::Token NetworkAbility::addNetworkStatusChangedObserver(const void* owner,
                                                                         std::function<void(const Notification&)> handler) {
    return NotificationCenter::defaultCenter().addObserver(kNetworkStatusChangedNotification, std::move(handler), owner);
}

void NetworkAbility::removeNetworkStatusChangedObserver(const void* owner) {
    NotificationCenter::defaultCenter().removeObserversOwnedBy(owner, kNetworkStatusChangedNotification);
}

void NetworkAbility::reachabilityChanged(const Notification& notification) {
    if (!notification.sender) return;
    const char* name = "kNetworkStatusNotReachable";
    switch (currentStatus()) {
        case ReachableViaWWAN: name = "kNetworkStatusReachableViaWWAN"; break;
        case ReachableViaWiFi: name = "kNetworkStatusReachableViaWiFi"; break;
        default: break;
    }
    Log::system().debug("Network status changed {}", name);
    NotificationCenter::defaultCenter().post(kNetworkStatusChangedNotification, this, nullptr, std::string(name));
}
