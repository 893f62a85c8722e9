#include "FXSchedule/X/Center/FXReachabilityMonitor.h"

#include "platform/foundation/NotificationCenter.h"

std::atomic<std::int64_t> FXReachabilityMonitor::status_{FXReachabilityMonitor::ReachableViaWiFi};
std::mutex FXReachabilityMonitor::monitorsLock_;
std::vector<std::weak_ptr<FXReachabilityMonitor>> FXReachabilityMonitor::startedMonitors_;

std::shared_ptr<FXReachabilityMonitor> FXReachabilityMonitor::reachabilityWithAddress(const sockaddr_in& address) {
    return std::shared_ptr<FXReachabilityMonitor>(new FXReachabilityMonitor(address));
}

std::int64_t FXReachabilityMonitor::currentReachabilityStatus() const { return status_.load(); }

bool FXReachabilityMonitor::startNotifier() {
    notifyThread_ = FXThread::current();
    std::lock_guard lock(monitorsLock_);
    startedMonitors_.push_back(weak_from_this());
    return true;
}

void FXReachabilityMonitor::setNetworkStatus(Status status) {
    status_.store(status);
    std::vector<std::shared_ptr<FXReachabilityMonitor>> monitors;
    {
        std::lock_guard lock(monitorsLock_);
        for (auto& weak : startedMonitors_)
            if (auto monitor = weak.lock()) monitors.push_back(monitor);
    }
    for (auto& monitor : monitors) monitor->postChange();
}

FXReachabilityMonitor::Status FXReachabilityMonitor::networkStatus() { return static_cast<Status>(status_.load()); }

void FXReachabilityMonitor::postChange() {
    auto thread = notifyThread_.lock();
    if (!thread) return;
    auto self = shared_from_this();
    thread->post(
        [self] { platform::NotificationCenter::defaultCenter().post(kFXReachabilityChangedNotification, self.get()); });
}
