#pragma once
// The process-wide registry of the cloud managers. It turns application-wide
// events into calls on every registered manager in priority order (ascending
// for most events; descending for will-logout, did-logout and background),
// fans out the clearing and cancelling of a target's callbacks, counts the
// operations executing in the foreground, watches the framework's worker
// threads, and hosts the operation groups and the service provider.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "FXCore/X/Foundation/FXObject.h"
#include "FXSchedule/X/Center/FXCallCenter.h"
#include "FXSchedule/X/Center/FXOperationGroupTrigger.h"
#include "FXSchedule/X/Extension/FXServiceProvider.h"
#include "platform/foundation/NotificationCenter.h"

class FXManagerBase;
class FXMessage;
class FXReachabilityMonitor;

namespace platform {
class Timer;
}

enum FXNetReachableState : std::int32_t {
    FXNetNotReachable = 0,
    FXNetReachableViaWWAN = 1,
    FXNetReachableViaWiFi = 2,
};

enum FXCallEvent : std::uint64_t {
    FXCallEventDialing = 1,
    FXCallEventIncoming = 2,
    FXCallEventConnected = 4,
    FXCallEventDisconnected = 8,
};

enum FXAudioRouteEvent : std::int32_t {
    FXAudioRouteNewDeviceAvailable = 1,
    FXAudioRouteOldDeviceUnavailable = 0,
    FXAudioRouteNoSuitableRoute = 2,
    FXAudioRouteChangeOther = -1,
};

class FXManagerItem {
public:
    static FXManagerItem itemWithManagerWithPriority(const std::shared_ptr<FXManagerBase>& manager,
                                                     std::int64_t priority);
    std::int64_t priority = 0;
    std::weak_ptr<FXManagerBase> manager;
    // -1, 0 or 1 as the receiver sorts before, equal to or after the other.
    int sortByPriority(const FXManagerItem& other) const;
    int reverseSortByPriority(const FXManagerItem& other) const { return -sortByPriority(other); }
};

class FXManagerCenter : public std::enable_shared_from_this<FXManagerCenter> {
public:
    static std::shared_ptr<FXManagerCenter> defaultCenter();
    // A centre of its own (the shared one is defaultCenter).
    static std::shared_ptr<FXManagerCenter> create();
    ~FXManagerCenter();

    // ----- Registration -----
    void registerManagerWithPriority(const std::shared_ptr<FXManagerBase>& manager, std::int64_t priority);
    void makeSureManagersSorted();
    // True once the first event has fixed the order (later registrations get no event).
    bool isManagerOrderFixed();
    void cleanAllManager();
    template <class Protocol>
    std::shared_ptr<Protocol> getService() {
        return m_serviceProvider.getService<Protocol>();
    }
    FXServiceProvider& serviceProvider() { return m_serviceProvider; }

    // ----- Fan-outs -----
    void triggerApplicationDidLoginTask(const FXId& extendInfo);
    void triggerApplicationWillLogoutTask();
    void triggerApplicationDidLogoutTask();
    // Holds the transition to the background while managers asked to wait. On
    // the main thread the hold never blocks: the call returns after the
    // managers' hooks and `completion` (when given) runs on the main thread
    // once the hold is over; on another thread the call returns when it is over.
    void triggerApplicationDidEnterBackgroundTask();
    void triggerApplicationDidEnterBackgroundTaskWithCompletion(std::function<void()> completion);
    void triggerApplicationWillEnterForegroundTask();
    void endWaitingEnterBackgroundWithManager(const std::shared_ptr<FXManagerBase>& manager);
    void sendBroadcastMessageWithSender(const std::shared_ptr<FXMessage>& message,
                                        const std::shared_ptr<FXManagerBase>& sender);
    void triggerManagerClearCallbackWithTargetTask(const FXObject* target);
    void triggerManagerCancelOperationWithCallbackTargetTaskWithContext(const FXObject* target, const FXId& context);
    bool isBackgroundNow() const;
    std::size_t waitingManagerCount();

    // ----- Executing operations -----
    void increaseExecutingTaskCount() { ++m_currentTaskCount; }
    // Never below zero: operations that outlive the sign-out's reset to zero
    // must not hold later background runs at the delay of an odd count.
    void decreaseExecutingTaskCount();
    std::int64_t currentTaskCount() const { return m_currentTaskCount.load(); }

    // ----- Environment monitoring -----
    void subscribeNetReachabilityEventWithIPAndPort(const std::string& ip, std::int64_t port);
    void startNetReachabilityMonitor();
    void netStateChanged(const platform::Notification& notification);
    static std::int32_t FXNetReachableStateFromNetworkStatus(std::int64_t status);
    bool isNetReachable() const;
    std::int32_t netReachableState() const { return m_netState.load(); }
    std::optional<std::string> monitorIP() const;
    void setMonitorIP(const std::optional<std::string>& ip);
    std::int64_t monitorPort() const { return m_monitorPort.load(); }
    void setMonitorPort(std::int64_t port) { m_monitorPort.store(port); }

    void subscribeCallMonitorEvent(std::uint64_t mask);
    void callCenterNotificationWithIDWithEvent(const std::string& callID, std::uint64_t event);
    FXCallCenter& callCenter() { return m_callCenter; }
    void subscribeAudioSessionRouteChangeEvent();
    void deliverAudioRouteChangeEvent(std::int32_t reason);

    void enableThreadActivityDetect(double interval);
    void disableThreadActivityDetect();
    void detectThreadsActivity();
    bool isThreadActivityDetecting();
    double detectActivityInterval();

    // ----- Operation groups -----
    void registerOperationGroup(const std::string& groupIdentifier);
    void addOperationToGroup(const std::string& operationIdentifier, const std::string& groupIdentifier);
    void registerExecutingSuccessFollowerWithGroupIdentifier(const std::shared_ptr<FXManagerBase>& manager,
                                                             const std::string& groupIdentifier);
    void clearOperationGroupState(const std::string& groupIdentifier);
    void notifyOperationSuccess(const std::string& operationIdentifier);

private:
    FXManagerCenter();
    std::vector<std::shared_ptr<FXManagerBase>> sortedManagers();
    std::vector<std::shared_ptr<FXManagerBase>> reverseSortedManagers();
    bool keepsWaitingInBackground(double remaining);
    void pollBackgroundWaitOnMainThread(std::function<void()> completion);

    std::mutex allManagersLock_;
    std::vector<FXManagerItem> m_allManagers;
    std::atomic<std::int64_t> m_currentTaskCount{0};
    std::mutex sortLock_;
    std::optional<std::vector<std::shared_ptr<FXManagerBase>>> m_sortedManagers;
    std::optional<std::vector<std::shared_ptr<FXManagerBase>>> m_reverseSortedManagers;

    std::mutex waitLock_;
    std::condition_variable waitChanged_;
    std::vector<std::shared_ptr<FXManagerBase>> m_needToWaitList;

    std::atomic<std::int32_t> m_netState{FXNetNotReachable};
    mutable std::mutex monitorLock_;
    std::shared_ptr<FXReachabilityMonitor> m_netStateMonitor;
    platform::NotificationCenter::Token netObserver_ = 0;
    std::atomic<std::uint64_t> m_callEvent{0};
    FXCallCenter m_callCenter;
    std::optional<std::string> m_monitorIP;
    std::atomic<std::int64_t> m_monitorPort{0};
    bool m_monitorStarted = false;
    FXOperationGroupTrigger m_opGroupTrigger;
    std::mutex timerLock_;
    std::shared_ptr<platform::Timer> m_detectActivityTimer;
    bool detectRequested_ = false;
    double m_detectActivityInterval = 0;
    FXServiceProvider m_serviceProvider;
};
