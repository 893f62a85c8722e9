/*
 * Turns the platform's reachability notifications into a stored status and one block call.
 * Starting sets up a notifier and an observer, stopping undoes both, and report alone reads the
 * status and passes it on.
 */
#include "TelvixLibrary/net/TelvixReachabilityManager.h"

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/net/Reachability.h"

TelvixReachabilityManager& TelvixReachabilityManager::sharedManager() {
    static TelvixReachabilityManager manager;
    return manager;
}

void TelvixReachabilityManager::startMonitoring() {
    // A second start first drops the old observer, so that one change isn't reported twice.
    stopMonitoring();
    reachability_ = platform::Reachability::forInternetConnection();
    monitoring_ = true;
    platform::NotificationCenter::defaultCenter().addObserver(
        platform::kReachabilityChangedNotification, [this](const platform::Notification&) { report(); }, this);
    reachability_->startNotifier();
    // The current status once, as the phone's monitor does after it starts.
    platform::Dispatch::main().async([this] {
        // Monitoring may have been stopped between queuing this call and running it.
        if (monitoring_) report();
    });
}

void TelvixReachabilityManager::stopMonitoring() {
    if (!monitoring_) return;
    monitoring_ = false;
    platform::NotificationCenter::defaultCenter().removeObserversOwnedBy(this);
    if (reachability_) reachability_->stopNotifier();
    reachability_.reset();
}

void TelvixReachabilityManager::report() {
    if (!monitoring_ || !reachability_) return;
    status_ = static_cast<int>(reachability_->currentStatus());
    if (block_) block_(status_);
}
