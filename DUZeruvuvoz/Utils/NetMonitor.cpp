#include "DUZeruvuvoz/Utils/NetMonitor.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <chrono>
#include <sstream>
#include <thread>
#include <vector>

#include "DUZeruvuvoz/Utils/NDConfigInfo.h"
#include "DUZeruvuvoz/Utils/NDUtils.h"
#include "DUZeruvuvoz/Utils/NDUtilsSelectorRegistry.h"
#include "DUZeruvuvoz/Utils/StabilityInfo.h"
#include "FXCore/X/Foundation/FXFormat.h"
#include "FXCore/X/Foundation/FXTimerSuite.h"
#include "FXCore/X/Foundation/FXTraceLog.h"
#include "FXSchedule/X/Center/FXReachabilityMonitor.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Value.h"
#include "platform/net/Reachability.h"
#include "platform/net/TcpProbe.h"

namespace {

std::shared_ptr<StabilityInfo> goodCondition() {
    static const auto info = StabilityInfo::initWithGoodCondition();
    return info;
}

double nowSeconds() { return platform::Date::now().timeIntervalSince1970(); }

// The monitors' notices go out in the order they were made: on the thread
// pool a change could overtake the one before it, and a listener would be
// left with a status that is no longer so. Made once and never destroyed, so
// that a notice queued at exit finds its queue.
platform::DispatchQueue& notices() {
    static auto* const queue = new std::shared_ptr<platform::DispatchQueue>(platform::Dispatch::serial("net-monitor-notices"));
    return **queue;
}

}  // namespace

std::shared_ptr<NetMonitor> NetMonitor::defaultMonitor() {
    static const auto monitor = create();
    return monitor;
}

void NetMonitor::waitForNotices() {
    // The queue is serial: what it runs now comes after all queued before.
    notices().sync([] {});
}

std::shared_ptr<NetMonitor> NetMonitor::create() { return std::shared_ptr<NetMonitor>(new NetMonitor()); }

NetMonitor::NetMonitor() : m_timerSuite(std::make_unique<FXTimerSuite>()) {
    m_currentStability = std::make_shared<StabilityInfo>();
    m_currentStability->reset();
    expose<&NetMonitor::detectTimeUp>();
}

NetMonitor::~NetMonitor() {
    platform::NotificationCenter::defaultCenter().removeObserversOwnedBy(this);
    platform::RunLoop::main().cancelPerformRequests(this);
}

std::optional<std::string> NetMonitor::detectIp() const {
    std::lock_guard lock(fieldsLock_);
    return m_detectIp;
}

void NetMonitor::setDetectIp(const std::optional<std::string>& ip) {
    std::lock_guard lock(fieldsLock_);
    m_detectIp = ip;
}

std::shared_ptr<StabilityInfo> NetMonitor::currentStability() const {
    std::lock_guard lock(fieldsLock_);
    return m_currentStability->copy();
}

bool NetMonitor::startMonitorWithIPPort(const std::string& ip, std::uint16_t port) {
    if (ip.empty()) return false;
    setDetectIp(ip);
    {
        std::lock_guard lock(fieldsLock_);
        m_detectPort = port == 0 ? 80 : port;
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    inet_pton(AF_INET, ip.c_str(), &address.sin_addr);
    m_reachability = FXReachabilityMonitor::reachabilityWithAddress(address);
    m_currentStatus = m_reachability->currentReachabilityStatus();
    if (m_currentStatus != 0) triggerStabilityDetect();
    std::weak_ptr<NetMonitor> weak = std::static_pointer_cast<NetMonitor>(shared_from_this());
    platform::NotificationCenter::defaultCenter().addObserver(
        platform::kReachabilityChangedNotification,
        [weak](const platform::Notification&) {
            if (auto self = weak.lock()) self->netStateChanged();
        },
        this);
    m_reachability->startNotifier();
    return true;
}

void NetMonitor::netStateChanged() {
    // A burst of changes is handled once, at the next turn of the loop.
    auto& loop = platform::RunLoop::main();
    loop.cancelPerformRequests(this);
    std::weak_ptr<NetMonitor> weak = std::static_pointer_cast<NetMonitor>(shared_from_this());
    loop.performAfter(this, std::chrono::duration_cast<platform::RunLoop::Duration>(std::chrono::duration<double>(m_sensitivity)),
                      [weak] {
                          if (auto self = weak.lock()) self->notifyNetChange();
                      });
}

void NetMonitor::notifyNetChange() {
    if (!m_reachability) return;
    auto status = m_reachability->currentReachabilityStatus();
    if (status == m_currentStatus) return;
    m_currentStatus = status;
    FXTRACE(FXTraceLevelInfo, kNDTraceCategory, "net state change to [%d]!", status);
    if (m_stabilityDetectEnable) {
        m_lastDetectBeginTime = 0;
        resetDetect();
        if (status != 0) scheduleDetect();
    }
    notices().async([status] {
        platform::NotificationCenter::defaultCenter().post(kNMReachabilityChangedNotification, nullptr,
                                                            platform::Value{{kNMReachabilityKey, status}});
    });
}

void NetMonitor::triggerStabilityDetect() {
    if (!detectIp() || !m_stabilityDetectEnable) return notifyStabilityReport(goodCondition());
    double now = nowSeconds();
    auto timeout = static_cast<double>(NDUtils::getConfigInfo()->NET_DETECT_TIMEOUT) / 1000.0;
    if (now - m_lastDetectBeginTime < timeout) notifyStabilityReport(currentStability());
    m_lastDetectBeginTime = now;
    resetDetect();
    scheduleDetect();
}

void NetMonitor::resetDetect() {
    {
        std::lock_guard lock(fieldsLock_);
        m_currentStability->reset();
    }
    m_stabilityDetectCount = 0;
    m_timerSuite->killTimerWithSequence(m_stabilityDetectTimer);
}

void NetMonitor::scheduleDetect() {
    std::vector<std::int64_t> delays{0};
    std::stringstream list(NDUtils::getConfigInfo()->NET_SNIFFER_DELAYS.value_or(""));
    std::size_t configured = 0;
    for (std::string item; std::getline(list, item, ',');) {
        delays.push_back(std::strtoll(item.c_str(), nullptr, 10));
        ++configured;
    }
    auto position = static_cast<std::size_t>(m_stabilityDetectCount.load());
    std::int64_t delay = delays[std::min(position, delays.size() - 1)];
    m_stabilityDetectCount = std::min<std::uint64_t>(position + 1, configured);
    m_stabilityDetectTimer = m_timerSuite->scheduleTimerWithTimeIntervalWithTargetWithSelectorWithUserInfoWithRepeats(
        static_cast<double>(delay) / 1000.0, shared_from_this(), fxSelector<&NetMonitor::detectTimeUp>(), FXId{}, false);
}

void NetMonitor::detectTimeUp() {
    std::weak_ptr<NetMonitor> weak = std::static_pointer_cast<NetMonitor>(shared_from_this());
    platform::Dispatch::global().async([weak] {
        auto self = weak.lock();
        if (!self) return;
        if (self->netDetect() && self->m_currentStatus != 0) {
            self->notifyStabilityReport(self->currentStability());
            self->scheduleDetect();
        }
    });
}

bool NetMonitor::netDetect() {
    auto config = NDUtils::getConfigInfo();
    const std::int64_t cycle = config->NET_PING_CYCLE;
    const auto pause = std::chrono::milliseconds(config->NET_PING_PACKET_INTERVAL);
    const auto limit = std::chrono::milliseconds(platform::Settings::shared().integer("cloud.net_probe_timeout_ms"));
    std::string ip;
    std::uint16_t port = 0;
    {
        std::lock_guard lock(fieldsLock_);
        ip = m_detectIp.value_or("");
        port = m_detectPort;
    }
    std::int64_t failures = 0;
    double total = 0.0;
    for (std::int64_t i = 0; i < cycle; ++i) {
        if (pause.count() > 0) std::this_thread::sleep_for(pause);
        if (m_currentStatus == 0) return false;
        auto attempt = platform::TcpProbe::attempt(ip, port, limit);
        if (attempt.connected)
            total += attempt.seconds;
        else
            ++failures;
    }
    std::shared_ptr<StabilityInfo> result;
    {
        std::lock_guard lock(fieldsLock_);
        auto& current = *m_currentStability;
        current.avgDetectDelay = failures < cycle ? total / static_cast<double>(cycle - failures) : 9999.0;
        current.lostPackageRate = cycle < 1 ? 0.0 : static_cast<double>(failures) / static_cast<double>(cycle);
        current.stability = current.lostPackageRate <= 0.2 ? 1 : 0;
        result = current.copy();
    }
    FXTRACE(FXTraceLevelInfo, kNDTraceCategory, "net stability info[%@]", result->description());
    return true;
}

void NetMonitor::notifyStabilityReport(const std::shared_ptr<StabilityInfo>& info) {
    notices().async([info] {
        platform::NotificationCenter::defaultCenter().post(
            kNMStabilityReportNotification, nullptr,
            platform::Value{{kNMStabilityKey,
                             {{"stability", info->stability},
                              {"avgDetectDelay", info->avgDetectDelay},
                              {"lostPackageRate", info->lostPackageRate}}}},
            info);
    });
}

std::string NetMonitor::description() const {
    return FXFormat("NetMonitor<%p>{detectIp:%@, detectPort:%d, status:%d}", static_cast<const void*>(this), detectIp(),
                    m_detectPort, m_currentStatus.load());
}
