/*
 * Works out the network status and tells started monitors when it changes. One process-wide Hub
 * holds the override, the last status seen and the list of monitors, and its mutex also guards
 * changes to each monitor's notifying_. While the list has entries, a call on the main run loop
 * checks the status and schedules the next one. Measuring and posting happen outside the locked
 * sections, since both can lead back to the same mutex.
 */
#include "platform/net/Reachability.h"

#include <algorithm>
#include <mutex>
#include <sstream>
#include <vector>

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Value.h"

namespace platform {
namespace {

// A change is noticed up to about this much late, and one that reverts between two polls isn't
// noticed at all.
constexpr auto pollInterval = std::chrono::seconds(3);

// What every monitor shares: the last status seen, the override and the
// monitors that are notifying. Monitors are only weakly held.
struct Hub {
    std::mutex mutex;
    std::optional<ReachabilityStatus> override_;
    std::optional<ReachabilityStatus> last;
    std::vector<std::weak_ptr<Reachability>> notifying;
    std::optional<RunLoop::CallId> poll;

    static Hub& shared() {
        static Hub hub;
        return hub;
    }

    // Takes the mutex itself, so callers must not hold it. The override wins over the setting, and
    // the setting over the route table; a setting with other text than these three falls through
    // to the routes, and an unreadable table counts as None.
    ReachabilityStatus measure() {
        {
            std::lock_guard lock(mutex);
            if (override_) return *override_;
        }
        // A pinned network stands in for a phone on a cellular radio.
        const std::string pinned = Settings::shared().string("device.network_status");
        if (pinned == "cellular") return ReachabilityStatus::Cellular;
        if (pinned == "wifi") return ReachabilityStatus::WiFi;
        if (pinned == "none") return ReachabilityStatus::None;
        auto text = Files::readText("/proc/net/route");
        return text ? Reachability::statusFromRouteTable(*text) : ReachabilityStatus::None;
    }

    // On the main thread: post to every notifying monitor when the status moved.
    void check() {
        ReachabilityStatus now = measure();
        // Strong references keep the monitors alive while they are posted to after the lock is
        // released; an observer can then call stopNotifier, which needs that lock.
        std::vector<std::shared_ptr<Reachability>> targets;
        {
            std::lock_guard lock(mutex);
            // An empty last never equals a status, so a first check counts as a change;
            // startNotifier fills it in beforehand to avoid that.
            if (last == now) return;
            last = now;
            std::erase_if(notifying, [](const auto& w) { return w.expired(); });
            for (auto& w : notifying)
                if (auto m = w.lock()) targets.push_back(std::move(m));
        }
        for (auto& monitor : targets)
            NotificationCenter::defaultCenter().post(kReachabilityChangedNotification, monitor.get(),
                                                     Value{{"status", static_cast<int>(now)}});
    }

    void schedulePoll() {
        std::lock_guard lock(mutex);
        // A set poll means a call is already pending, so several monitors share one. With no
        // monitors left the chain ends here.
        if (poll || notifying.empty()) return;
        poll = RunLoop::main().schedule(pollInterval, [this] {
            {
                std::lock_guard lock(mutex);
                // Must come before schedulePoll, which would otherwise take the poll for pending
                // and stop the chain.
                poll.reset();
            }
            check();
            schedulePoll();
        }, true);
    }
};

// On the main thread the task has run by the time this returns; from other threads it is only
// queued.
void onMain(Task task) {
    if (RunLoop::isMainThread())
        task();
    else
        Dispatch::main().async(std::move(task));
}

}  // namespace

Reachability::Reachability(Private, std::string host) : host_(std::move(host)) {}

Reachability::~Reachability() = default;

std::shared_ptr<Reachability> Reachability::forInternetConnection() {
    return std::make_shared<Reachability>(Private{}, std::string());
}

std::shared_ptr<Reachability> Reachability::forHostName(std::string host) {
    return std::make_shared<Reachability>(Private{}, std::move(host));
}

ReachabilityStatus Reachability::currentStatus() const { return Hub::shared().measure(); }

bool Reachability::startNotifier() {
    auto& hub = Hub::shared();
    const auto now = hub.measure();
    {
        std::lock_guard lock(hub.mutex);
        // A second start succeeds without a second entry, which would post each change twice.
        if (notifying_) return true;
        notifying_ = true;
        hub.notifying.push_back(weak_from_this());
        if (!hub.last) hub.last = now;  // changes count from the status at the start
    }
    onMain([] { Hub::shared().schedulePoll(); });
    return true;
}

void Reachability::stopNotifier() {
    auto& hub = Hub::shared();
    std::lock_guard lock(hub.mutex);
    if (!notifying_) return;
    notifying_ = false;
    // Drops this monitor and, in passing, the entries of those already destroyed.
    std::erase_if(hub.notifying, [this](const auto& w) {
        auto m = w.lock();
        return !m || m.get() == this;
    });
    if (hub.notifying.empty() && hub.poll) {
        RunLoop::main().cancel(*hub.poll);
        hub.poll.reset();
    }
}

void Reachability::setStatusOverride(std::optional<ReachabilityStatus> status) {
    {
        // The inner block frees the mutex before refresh: on the main thread that runs check at
        // once, which locks it again and would deadlock.
        std::lock_guard lock(Hub::shared().mutex);
        Hub::shared().override_ = status;
    }
    refresh();
}

void Reachability::refresh() {
    onMain([] { Hub::shared().check(); });
}

// Compares only the second field of each line. A line starting "eth0 00000000" gives WiFi,
// whatever the interface is; blank or short lines are passed over, and an empty text gives None.
ReachabilityStatus Reachability::statusFromRouteTable(const std::string& table) {
    std::istringstream in(table);
    std::string line;
    std::getline(in, line);  // the column titles
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string iface, destination;
        if (fields >> iface >> destination && destination == "00000000") return ReachabilityStatus::WiFi;
    }
    return ReachabilityStatus::None;
}

}  // namespace platform
