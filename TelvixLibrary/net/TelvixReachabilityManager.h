#pragma once
// The module's one network monitor, shared by its players and screens: one
// report block (the last one set wins), told the status once when
// monitoring starts and again at every change, on the main thread.
// Statuses: -1 not yet known, 0 not reachable, 1 mobile data, 2 Wi-Fi.
#include <functional>
#include <memory>

namespace platform {
class Reachability;
}

class TelvixReachabilityManager {
public:
    enum Status : int { Unknown = -1, NotReachable = 0, ReachableViaWWAN = 1, ReachableViaWiFi = 2 };
    using StatusBlock = std::function<void(int status)>;

    static TelvixReachabilityManager& sharedManager();

    void setReachabilityStatusChangeBlock(StatusBlock block) { block_ = std::move(block); }
    void startMonitoring();
    void stopMonitoring();
    bool isMonitoring() const { return monitoring_; }
    // The last status reported; Unknown before monitoring has started.
    int networkReachabilityStatus() const { return status_; }

private:
    TelvixReachabilityManager() = default;
    void report();

    StatusBlock block_;
    std::shared_ptr<platform::Reachability> reachability_;
    bool monitoring_ = false;
    int status_ = Unknown;
};
