/*
 * Wraps the platform's reachability monitor for one IPv4 address, handing it the address as dotted
 * text; the port plays no part in the check.
 */
#include "FXSchedule/X/Center/FXReachabilityMonitor.h"

#include <arpa/inet.h>

#include "platform/net/Reachability.h"

std::shared_ptr<FXReachabilityMonitor> FXReachabilityMonitor::reachabilityWithAddress(const sockaddr_in& address) {
    std::shared_ptr<FXReachabilityMonitor> monitor(new FXReachabilityMonitor());
    monitor->address_ = address;
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &address.sin_addr, text, sizeof text);
    monitor->reachability_ = platform::Reachability::forHostName(text);
    return monitor;
}

// These numbers differ from FXNetReachableState, where WWAN is 1 and Wi-Fi is 2, so a result must
// be mapped and not cast.
std::int64_t FXReachabilityMonitor::currentReachabilityStatus() const {
    switch (reachability_->currentStatus()) {
        case platform::ReachabilityStatus::WiFi: return ReachableViaWiFi;
        case platform::ReachabilityStatus::Cellular: return ReachableViaWWAN;
        default: return NotReachable;
    }
}

bool FXReachabilityMonitor::startNotifier() { return reachability_->startNotifier(); }
