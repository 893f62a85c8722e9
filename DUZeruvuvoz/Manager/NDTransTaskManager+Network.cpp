// The network side of the transfer task manager: stopping and resuming the
// queue as reachability changes, the Wi-Fi-only switch, stability reports, and
// the hang-up probes of the service's ping address at growing intervals.
#include <chrono>

#include "DUZeruvuvoz/Manager/NDTransTaskDataManager.h"
#include "DUZeruvuvoz/Manager/NDTransTaskManager.h"
#include "DUZeruvuvoz/Manager/NDTransTaskSelectorRegistry.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/NDTransTaskState.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/TaskInfo.h"
#include "DUZeruvuvoz/Utils/NDConfigInfo.h"
#include "DUZeruvuvoz/Utils/NDUtils.h"
#include "DUZeruvuvoz/Utils/NetMonitor.h"
#include "FXCore/X/Common/CommonUtils.h"
#include "FXCore/X/Foundation/FXTraceLog.h"
#include "platform/foundation/Settings.h"
#include "platform/net/TcpProbe.h"

namespace {

constexpr const char* kTaskNetworkCategory = "NDTransTaskManager";
constexpr const char* kNetworkTaskAdded = "TRANSFER_ADD_NOTIFICATION";

std::int64_t currentStatus() { return NetMonitor::defaultMonitor()->currentReachability(); }

}  // namespace

void NDTransTaskManager::sendToAll(std::int32_t event) {
    for (const auto& task : m_dataManager->getAllTransferList()) {
        bool reported = task->hangUpReportFlag;
        send(task, event);
        // The event acts on a copy: keep the report mark in the queue, or every report would repeat it.
        if (event == KTransEventNetUnStable && !reported && task->hangUpReportFlag) m_dataManager->updateTranferTaskInfo(task);
    }
}

void NDTransTaskManager::autoPauseAllTask() {
    // After a start under way, so that the transfer it asked for is the one stopped.
    takeTurn([this] {
        if (auto running = m_dataManager->getRunningTask()) send(running, KTransEventNotReachable);
        m_dataManager->autoPauseAllTasks();
    });
    m_dataManager->callbackWithTypeObject(kNetworkTaskAdded, nullptr);
}

void NDTransTaskManager::resumeWithStatus(std::int64_t status) {
    // A mobile network under the Wi-Fi-only setting stops the queue as a lost network does: in a turn.
    if (status == 2 && m_dataManager->isOnlyTransInWifi()) {
        autoPauseAllTask();
    } else {
        // The data manager's resume in its two steps: the hung-up tasks' probe
        // outside a turn, as it waits on the network, then the wake in one, so
        // that a report handled meanwhile cannot write a task it read paused
        // back over the wake.
        restartHangUpTask();
        takeTurn([this] { m_dataManager->wakeAutoPausedTasks(); });
    }
    m_dataManager->callbackWithTypeObject(kNetworkTaskAdded, nullptr);
    runTransferTask();
}

void NDTransTaskManager::startAllAutoPausedTasks() {
    if (!m_dataManager->shouldStartAllAutoPausedTasks()) return;
    auto status = currentStatus();
    FXTRACE(FXTraceLevelInfo, kTaskNetworkCategory, "networkStatus:%d", status);
    resumeWithStatus(status);
}

void NDTransTaskManager::reachabilityChanged(std::int64_t status) {
    FXTRACE(FXTraceLevelDebug, kTaskNetworkCategory, "reachabilityChanged notification, netStatus:%d", status);
    if (status == 1 || status == 2) {
        resumeWithStatus(status);
    } else if (status == 0) {
        clearHangUpTimer();
        autoPauseAllTask();
    }
}

void NDTransTaskManager::changeTransferOnlyOnWifi(bool only) {
    m_dataManager->changeTransferOnlyOnWifi(only);
    auto status = currentStatus();
    FXTRACE(FXTraceLevelInfo, kTaskNetworkCategory, "bIsOnlyTransferOnWifi:%d, networkStatus:%d", only ? 1 : 0, status);
    if (!only && (status == 1 || status == 2))
        resumeWithStatus(status);
    else if (only && (status == 0 || status == 2))
        autoPauseAllTask();
}

bool NDTransTaskManager::checkOnlyTransferOnWifi() { return m_dataManager->isOnlyTransInWifi(); }

bool NDTransTaskManager::checkNetworkAvailableBeforeRunningTask() {
    auto status = currentStatus();
    if (status != 0 && !(status == 2 && m_dataManager->isOnlyTransInWifi())) return true;
    autoPauseAllTask();
    return false;
}

void NDTransTaskManager::stabilityChanged(std::int32_t stability) {
    takeTurn([&] {
        sendToAll(stability == 0 ? KTransEventNetUnStable : KTransEventNetStable);
        runTransferTask();
    });
}

std::int64_t NDTransTaskManager::getRepeatsTimeWithRetryTimes(std::int64_t retryTimes) {
    switch (retryTimes) {
        case 1: return 30;
        case 2: return 60;
        case 3: return 120;
        case 4: return 300;
        default: return 600;
    }
}

void NDTransTaskManager::startReachabilityTimer() {
    std::lock_guard lock(hangUpLock_);
    if (m_reachTimer != 0) return;
    ++m_retryTimes;
    FXTRACE(FXTraceLevelDebug, kTaskNetworkCategory, "start reach timer\xEF\xBC\x9A%d", m_retryTimes);
    m_reachTimer = scheduleTimerWithTimeIntervalWithTargetWithSelectorWithUserInfoWithRepeats(
        static_cast<double>(getRepeatsTimeWithRetryTimes(m_retryTimes)), shared_from_this(), fxSelector<&NDTransTaskManager::reachableDetect>(), FXId{},
        false);
}

void NDTransTaskManager::clearHangUpTimer() {
    std::uint32_t timer = 0;
    {
        std::lock_guard lock(hangUpLock_);
        std::swap(timer, m_reachTimer);
    }
    if (timer != 0) killTimerWithSequence(timer);
}

std::uint32_t NDTransTaskManager::reachTimer() {
    std::lock_guard lock(hangUpLock_);
    return m_reachTimer;
}

std::int64_t NDTransTaskManager::retryTimes() {
    std::lock_guard lock(hangUpLock_);
    return m_retryTimes;
}

void NDTransTaskManager::reachableDetect() {
    auto url = NDUtils::getConfigInfo()->strPingUrl;
    if (!url || url->empty()) return;
    std::string ip;
    std::uint16_t port = 0;
    if (!CommonUtils::getIpAndPortFromDomainUrl(&ip, &port, *url) || ip.empty()) return;
    if (port == 0) port = 80;
    FXTRACE(FXTraceLevelDebug, kTaskNetworkCategory, "start reachable detect,address IP:%@,port:%d", ip, port);
    clearHangUpTimer();
    // The probe's connect is held to the setting's time limit, so a silent address cannot hold the thread.
    auto limit = std::chrono::milliseconds(platform::Settings::shared().integer("cloud.net_probe_timeout_ms"));
    auto attempt = platform::TcpProbe::attempt(ip, port, limit);
    if (!attempt.connected) {
        FXTRACE(FXTraceLevelDebug, kTaskNetworkCategory, "reachable detect fail,retryTimes:%d", retryTimes());
        startReachabilityTimer();
        return;
    }
    {
        std::lock_guard lock(hangUpLock_);
        m_retryTimes = 0;
    }
    FXTRACE(FXTraceLevelDebug, kTaskNetworkCategory, "reachable detect success,netWork state:%d", currentStatus());
    // The probe is made outside the turn: it waits on the network, up to its time limit.
    takeTurn([this] {
        sendToAll(KTransEventNetStable);
        runTransferTask();
    });
}

bool NDTransTaskManager::hangUpTaskExist() {
    for (const auto& task : m_dataManager->getAllTransferList()) {
        auto code = task->state ? task->state->getState() : -1;
        if (code == KUploadHangUp || code == KDownLoadHangUp) return true;
    }
    return false;
}

void NDTransTaskManager::restartHangUpTask() {
    if (!hangUpTaskExist()) return;
    {
        std::lock_guard lock(hangUpLock_);
        m_retryTimes = 0;
    }
    clearHangUpTimer();
    reachableDetect();
}
