#include "FXSchedule/X/Center/FXManagerCenter.h"

#include <arpa/inet.h>

#include <algorithm>

#include "FXCore/X/Foundation/FXThreadManager.h"
#include "FXSchedule/X/Center/FXApplicationState.h"
#include "FXSchedule/X/Center/FXAudioSession.h"
#include "FXSchedule/X/Center/FXMessage.h"
#include "FXSchedule/X/Center/FXReachabilityMonitor.h"
#include "FXSchedule/X/Common/FXScheduleDefines.h"
#include "FXSchedule/X/Manager/FXManagerBase.h"
#include "FXSchedule/X/Manager/FXManagerSelectorRegistry.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/Timer.h"
#include "platform/foundation/Value.h"
#include "platform/net/Reachability.h"

namespace {

constexpr double kBackgroundWaitBudget = 600.0;
constexpr double kBackgroundWaitFloor = 100.0;

}  // namespace

FXManagerItem FXManagerItem::itemWithManagerWithPriority(const std::shared_ptr<FXManagerBase>& manager,
                                                         std::int64_t priority) {
    FXManagerItem item;
    item.manager = manager;
    item.priority = priority;
    return item;
}

int FXManagerItem::sortByPriority(const FXManagerItem& other) const {
    if (priority < other.priority) return -1;
    if (priority > other.priority) return 1;
    return 0;
}

std::shared_ptr<FXManagerCenter> FXManagerCenter::defaultCenter() {
    static auto* center = new std::shared_ptr<FXManagerCenter>(create());
    return *center;
}

std::shared_ptr<FXManagerCenter> FXManagerCenter::create() {
    std::shared_ptr<FXManagerCenter> center(new FXManagerCenter());
    std::weak_ptr<FXManagerCenter> weak = center;
    // A background hold ends at its next check once the application is active again.
    FXApplicationState::shared().addStateObserver([weak](FXApplicationState::State) {
        if (auto self = weak.lock()) {
            std::lock_guard lock(self->waitLock_);
            self->waitChanged_.notify_all();
        }
    });
    return center;
}

FXManagerCenter::FXManagerCenter() = default;

FXManagerCenter::~FXManagerCenter() {
    FXAudioSession::shared().removePropertyListeners(this);
    if (netObserver_) platform::NotificationCenter::defaultCenter().removeObserver(netObserver_);
    if (m_detectActivityTimer) m_detectActivityTimer->invalidate();
}

// ----- Registration -----

void FXManagerCenter::registerManagerWithPriority(const std::shared_ptr<FXManagerBase>& manager,
                                                  std::int64_t priority) {
    {
        std::lock_guard lock(allManagersLock_);
        m_allManagers.push_back(FXManagerItem::itemWithManagerWithPriority(manager, priority));
    }
    if (std::dynamic_pointer_cast<FXServiceBase>(manager)) m_serviceProvider.registerService(manager);
}

void FXManagerCenter::makeSureManagersSorted() {
    std::lock_guard sortLock(sortLock_);
    if (m_sortedManagers) return;
    std::vector<FXManagerItem> items;
    {
        std::lock_guard lock(allManagersLock_);
        items = m_allManagers;
    }
    auto collect = [](const std::vector<FXManagerItem>& sorted) {
        std::vector<std::shared_ptr<FXManagerBase>> managers;
        for (const auto& item : sorted)
            if (auto manager = item.manager.lock()) managers.push_back(manager);
        return managers;
    };
    auto ascending = items;
    std::stable_sort(ascending.begin(), ascending.end(),
                     [](const FXManagerItem& a, const FXManagerItem& b) { return a.sortByPriority(b) < 0; });
    auto descending = items;
    std::stable_sort(descending.begin(), descending.end(),
                     [](const FXManagerItem& a, const FXManagerItem& b) { return a.reverseSortByPriority(b) < 0; });
    m_sortedManagers = collect(ascending);
    m_reverseSortedManagers = collect(descending);
}

bool FXManagerCenter::isManagerOrderFixed() {
    std::lock_guard lock(sortLock_);
    return m_sortedManagers.has_value();
}

std::vector<std::shared_ptr<FXManagerBase>> FXManagerCenter::sortedManagers() {
    makeSureManagersSorted();
    std::lock_guard lock(sortLock_);
    return *m_sortedManagers;
}

std::vector<std::shared_ptr<FXManagerBase>> FXManagerCenter::reverseSortedManagers() {
    makeSureManagersSorted();
    std::lock_guard lock(sortLock_);
    return *m_reverseSortedManagers;
}

void FXManagerCenter::decreaseExecutingTaskCount() {
    auto count = m_currentTaskCount.load();
    while (count > 0 && !m_currentTaskCount.compare_exchange_weak(count, count - 1)) {
    }
}

void FXManagerCenter::cleanAllManager() {
    m_currentTaskCount.store(0);
    for (const auto& manager : reverseSortedManagers()) {
        manager->clearResource();
        manager->clearResourceBase();
    }
}

// ----- Fan-outs -----

void FXManagerCenter::triggerApplicationDidLoginTask(const FXId& extendInfo) {
    auto managers = sortedManagers();
    FXTRACE_FW(3, "some manager trigger AppDidLogin task with extend info[%@]", extendInfo);
    for (const auto& manager : managers) manager->applicationDidLogin(extendInfo);
}

void FXManagerCenter::triggerApplicationWillLogoutTask() {
    auto managers = reverseSortedManagers();
    FXTRACE_FW(3, "some manager trigger AppWillLogout task");
    for (const auto& manager : managers) {
        manager->applicationWillLogout();
        manager->snapshootOperationsNeedCanceledWhenLogout();
    }
}

void FXManagerCenter::triggerApplicationDidLogoutTask() {
    auto managers = reverseSortedManagers();
    FXTRACE_FW(3, "some manager trigger AppDidLogout task");
    cleanAllManager();
    for (const auto& manager : managers) manager->applicationDidLogout();
}

void FXManagerCenter::triggerApplicationWillEnterForegroundTask() {
    auto managers = sortedManagers();
    FXTRACE_FW(3, "user trigger AppWillEnterForeground task");
    {
        std::lock_guard lock(waitLock_);
        m_needToWaitList.clear();
        waitChanged_.notify_all();
    }
    for (const auto& manager : managers) manager->applicationWillEnterForeground();
}

void FXManagerCenter::triggerApplicationDidEnterBackgroundTask() {
    triggerApplicationDidEnterBackgroundTaskWithCompletion(nullptr);
}

bool FXManagerCenter::keepsWaitingInBackground(double remaining) {
    std::lock_guard lock(waitLock_);
    return remaining > kBackgroundWaitFloor && !m_needToWaitList.empty() && isBackgroundNow();
}

void FXManagerCenter::triggerApplicationDidEnterBackgroundTaskWithCompletion(std::function<void()> completion) {
    FXTRACE_FW(3, "user trigger AppDidEnterBackground task");
    if (!isBackgroundNow()) {
        if (completion) completion();
        return;
    }
    auto managers = reverseSortedManagers();
    {
        std::lock_guard lock(waitLock_);
        m_needToWaitList.clear();
        for (const auto& manager : managers)
            if (manager->isNeedWaitWhenEnterBackground()) m_needToWaitList.push_back(manager);
    }
    for (const auto& manager : managers) manager->applicationDidEnterBackground();
    FXTRACE_FW(4, "when enter background, %d managers need to wait to do something", waitingManagerCount());

    if (platform::RunLoop::isMainThread()) {
        pollBackgroundWaitOnMainThread(std::move(completion));
        return;
    }
    double remaining = kBackgroundWaitBudget;
    while (keepsWaitingInBackground(remaining)) {
        {
            // Woken early by a manager that ends its wait, by the foreground
            // fan-out or by a change of the application's state.
            std::unique_lock lock(waitLock_);
            waitChanged_.wait_for(lock, std::chrono::seconds(1));
        }
        remaining = FXApplicationState::shared().backgroundTimeRemaining();
    }
    if (completion) completion();
}

// The main thread must never block: there the hold is a once-a-second check
// on the main run loop.
void FXManagerCenter::pollBackgroundWaitOnMainThread(std::function<void()> completion) {
    if (!keepsWaitingInBackground(kBackgroundWaitBudget)) {
        if (completion) completion();
        return;
    }
    auto self = shared_from_this();
    platform::Timer::scheduled(std::chrono::seconds(1), true, [self, completion](platform::Timer& timer) {
        if (self->keepsWaitingInBackground(FXApplicationState::shared().backgroundTimeRemaining())) return;
        timer.invalidate();
        if (completion) completion();
    });
}

void FXManagerCenter::endWaitingEnterBackgroundWithManager(const std::shared_ptr<FXManagerBase>& manager) {
    std::lock_guard lock(waitLock_);
    m_needToWaitList.erase(std::remove(m_needToWaitList.begin(), m_needToWaitList.end(), manager),
                           m_needToWaitList.end());
    waitChanged_.notify_all();
}

std::size_t FXManagerCenter::waitingManagerCount() {
    std::lock_guard lock(waitLock_);
    return m_needToWaitList.size();
}

bool FXManagerCenter::isBackgroundNow() const {
    return FXApplicationState::shared().applicationState() != FXApplicationState::Active;
}

void FXManagerCenter::sendBroadcastMessageWithSender(const std::shared_ptr<FXMessage>& message,
                                                     const std::shared_ptr<FXManagerBase>& sender) {
    auto managers = sortedManagers();
    FXTRACE_FW(3, "broadcast message sending, messaage type:%d", message ? message->messageType() : 0);
    for (const auto& manager : managers)
        if (manager != sender) manager->receiveBroadcastMessageFrom(message, sender);
}

void FXManagerCenter::triggerManagerClearCallbackWithTargetTask(const FXObject* target) {
    auto managers = sortedManagers();
    FXTRACE_FW(3, "user trigger ClearCallback task");
    for (const auto& manager : managers) manager->clearCallbackWithTarget(target);
}

void FXManagerCenter::triggerManagerCancelOperationWithCallbackTargetTaskWithContext(const FXObject* target,
                                                                                     const FXId& context) {
    auto managers = sortedManagers();
    FXTRACE_FW(3, "user trigger CancelOperationWithCallbackTarget task");
    for (const auto& manager : managers) manager->cancelOperationWithCallbackTargetWithContext(target, context);
}

// ----- Reachability -----

std::optional<std::string> FXManagerCenter::monitorIP() const {
    std::lock_guard lock(monitorLock_);
    return m_monitorIP;
}

void FXManagerCenter::setMonitorIP(const std::optional<std::string>& ip) {
    std::lock_guard lock(monitorLock_);
    m_monitorIP = ip;
}

void FXManagerCenter::subscribeNetReachabilityEventWithIPAndPort(const std::string& ip, std::int64_t port) {
    {
        std::lock_guard lock(monitorLock_);
        if (m_monitorStarted) {
            FXTRACE_FW(1, "NetReachability monitor already started! ip[%@], port[%d]", m_monitorIP,
                       m_monitorPort.load());
            return;
        }
        m_monitorIP = ip;
        m_monitorPort.store(port);
        m_monitorStarted = true;
    }
    startNetReachabilityMonitor();
}

void FXManagerCenter::startNetReachabilityMonitor() {
    auto ip = monitorIP();
    auto port = monitorPort();
    if (!ip || port == 0) return;
    if (!platform::Text::isValidUtf8(*ip)) FXRaiseMisuse(FXFormat("Reachability IP[%@] Error!", *ip));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    if (inet_pton(AF_INET, ip->c_str(), &address.sin_addr) != 1) {
        FXTRACE_FW(1, "Reachability IP[%@] is not a dotted IPv4 address, no monitor started", *ip);
        return;
    }
    auto monitor = FXReachabilityMonitor::reachabilityWithAddress(address);
    {
        std::lock_guard lock(monitorLock_);
        m_netStateMonitor = monitor;
    }
    m_netState.store(FXNetReachableStateFromNetworkStatus(monitor->currentReachabilityStatus()));
    std::weak_ptr<FXManagerCenter> weak = shared_from_this();
    netObserver_ = platform::NotificationCenter::defaultCenter().addObserver(
        platform::kReachabilityChangedNotification,
        [weak](const platform::Notification& notification) {
            if (auto self = weak.lock()) self->netStateChanged(notification);
        },
        this);
    monitor->startNotifier();
}

void FXManagerCenter::netStateChanged(const platform::Notification&) {
    std::shared_ptr<FXReachabilityMonitor> monitor;
    {
        std::lock_guard lock(monitorLock_);
        monitor = m_netStateMonitor;
    }
    if (!monitor) return;
    auto state = FXNetReachableStateFromNetworkStatus(monitor->currentReachabilityStatus());
    m_netState.store(state);
    auto managers = sortedManagers();
    FXTRACE_FW(3, "net state change to [%d]!", state);
    for (const auto& manager : managers) manager->netReachableNotification(state);
}

std::int32_t FXManagerCenter::FXNetReachableStateFromNetworkStatus(std::int64_t status) {
    if (status == FXReachabilityMonitor::ReachableViaWWAN) return FXNetReachableViaWWAN;
    if (status == FXReachabilityMonitor::ReachableViaWiFi) return FXNetReachableViaWiFi;
    return FXNetNotReachable;
}

bool FXManagerCenter::isNetReachable() const {
    std::lock_guard lock(monitorLock_);
    if (!m_netStateMonitor) FXRaiseMisuse("Not start net reachablity monitor!");
    return m_netState.load() != FXNetNotReachable;
}

// ----- Calls and audio -----

void FXManagerCenter::subscribeCallMonitorEvent(std::uint64_t mask) {
    m_callEvent.store(mask);
    std::weak_ptr<FXManagerCenter> weak = shared_from_this();
    m_callCenter.setCallEventHandler([weak, mask](const FXCall& call) {
        auto self = weak.lock();
        if (!self) return;
        static const std::pair<FXCallState, FXCallEvent> kTable[] = {
            {FXCallState::Dialing, FXCallEventDialing},
            {FXCallState::Incoming, FXCallEventIncoming},
            {FXCallState::Connected, FXCallEventConnected},
            {FXCallState::Disconnected, FXCallEventDisconnected},
        };
        for (const auto& [state, event] : kTable) {
            if (call.callState == state && (mask & event)) {
                self->callCenterNotificationWithIDWithEvent(call.callID, event);
                return;
            }
        }
    });
}

void FXManagerCenter::callCenterNotificationWithIDWithEvent(const std::string& callID, std::uint64_t event) {
    auto managers = sortedManagers();
    FXTRACE_FW(3, "call notification with ID[%@] and event[%d]", callID, event);
    for (const auto& manager : managers) manager->callMonitorNotificationWithIDWithEvent(FXId(callID), event);
}

void FXManagerCenter::subscribeAudioSessionRouteChangeEvent() {
    std::weak_ptr<FXManagerCenter> weak = shared_from_this();
    FXAudioSession::shared().addPropertyListener(
        FXAudioSessionProperty::AudioRouteChange,
        [weak](FXAudioSessionProperty property, const platform::Value& change) {
            auto self = weak.lock();
            if (!self || property != FXAudioSessionProperty::AudioRouteChange) return;
            std::int32_t reason = 0;
            if (change.is_object() && change.contains(kFXAudioRouteChangeReasonKey) &&
                change[kFXAudioRouteChangeReasonKey].is_number_integer())
                reason = change[kFXAudioRouteChangeReasonKey].get<std::int32_t>();
            self->deliverAudioRouteChangeEvent(reason);
        },
        this);
}

void FXManagerCenter::deliverAudioRouteChangeEvent(std::int32_t reason) {
    std::int32_t event = reason == 1   ? FXAudioRouteNewDeviceAvailable
                         : reason == 2 ? FXAudioRouteOldDeviceUnavailable
                         : reason == 7 ? FXAudioRouteNoSuitableRoute
                                       : FXAudioRouteChangeOther;
    for (const auto& manager : sortedManagers()) manager->audioRouteChangeNotification(event);
}

// ----- Thread activity -----

void FXManagerCenter::enableThreadActivityDetect(double interval) {
    {
        std::lock_guard lock(timerLock_);
        if (detectRequested_) return;
        detectRequested_ = true;
    }
    auto self = shared_from_this();
    platform::RunLoop::main().post([self, interval] {
        std::lock_guard lock(self->timerLock_);
        if (!self->detectRequested_ || self->m_detectActivityTimer) return;
        self->m_detectActivityInterval = interval;
        std::weak_ptr<FXManagerCenter> weak = self;
        self->m_detectActivityTimer = platform::Timer::scheduled(
            std::chrono::duration_cast<platform::RunLoop::Duration>(std::chrono::duration<double>(interval)), true,
            [weak](platform::Timer&) {
                if (auto center = weak.lock()) center->detectThreadsActivity();
            });
    });
}

void FXManagerCenter::disableThreadActivityDetect() {
    {
        std::lock_guard lock(timerLock_);
        if (!detectRequested_) return;
        detectRequested_ = false;
    }
    auto self = shared_from_this();
    platform::RunLoop::main().post([self] {
        std::lock_guard lock(self->timerLock_);
        if (self->detectRequested_ || !self->m_detectActivityTimer) return;
        self->m_detectActivityTimer->invalidate();
        self->m_detectActivityTimer.reset();
    });
}

bool FXManagerCenter::isThreadActivityDetecting() {
    std::lock_guard lock(timerLock_);
    return m_detectActivityTimer != nullptr;
}

double FXManagerCenter::detectActivityInterval() {
    std::lock_guard lock(timerLock_);
    return m_detectActivityInterval;
}

void FXManagerCenter::detectThreadsActivity() {
    auto threadManager = FXThreadManager::shareManager();
    auto idle = threadManager->checkThreadsActivityWithRectify(true);
    if (idle.empty()) return;
    std::string list;
    for (const auto& thread : idle) {
        if (!list.empty()) list += ", ";
        list += std::to_string(threadManager->threadIdForObject(thread));
    }
    double interval = 0;
    {
        std::lock_guard lock(timerLock_);
        interval = m_detectActivityInterval;
    }
    FXTRACE_FW(0, "Found NO active threads:[%@], block interval:%.1f secs.", list, interval);
}

// ----- Operation groups -----

void FXManagerCenter::registerOperationGroup(const std::string& groupIdentifier) {
    m_opGroupTrigger.registerOperationGroup(groupIdentifier);
}

void FXManagerCenter::addOperationToGroup(const std::string& operationIdentifier, const std::string& groupIdentifier) {
    m_opGroupTrigger.addOperationToGroup(operationIdentifier, groupIdentifier);
}

void FXManagerCenter::registerExecutingSuccessFollowerWithGroupIdentifier(const std::shared_ptr<FXManagerBase>& manager,
                                                                          const std::string& groupIdentifier) {
    m_opGroupTrigger.addGroupSuccessTriggerWithIdentifierWithTargetWithSelector(
        groupIdentifier, manager, fxSelector<&FXManagerBase::operationGroupExecuteSuccess>());
}

void FXManagerCenter::clearOperationGroupState(const std::string& groupIdentifier) {
    m_opGroupTrigger.clearGroupState(groupIdentifier);
}

void FXManagerCenter::notifyOperationSuccess(const std::string& operationIdentifier) {
    m_opGroupTrigger.operationSuccess(operationIdentifier);
}
