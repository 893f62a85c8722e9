#pragma once
// The transfer queue's view of the network: the reachability of one service
// address (0 not reachable, 1 Wi-Fi, 2 mobile network), followed through the
// platform's reachability, and its stability, found by timed rounds of TCP
// connection attempts on a growing schedule. Both are posted as notifications
// ("NMReachabilityChangedNotification", "NMStabilityReportNotifiaction") from
// the global queue.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "FXCore/X/Foundation/FXObject.h"

class FXReachabilityMonitor;
class FXTimerSuite;
class StabilityInfo;

inline constexpr const char* kNMReachabilityChangedNotification = "NMReachabilityChangedNotification";
inline constexpr const char* kNMReachabilityKey = "NMReachabilityKey";
inline constexpr const char* kNMStabilityReportNotification = "NMStabilityReportNotifiaction";
inline constexpr const char* kNMStabilityKey = "NMStabilityKey";

class NetMonitor : public FXObject {
public:
    static std::shared_ptr<NetMonitor> defaultMonitor();
    // A monitor of its own (tests); the application uses the shared one.
    static std::shared_ptr<NetMonitor> create();
    ~NetMonitor() override;
    // Until every notice that any monitor queued so far has been posted (tests:
    // a notice of one test would otherwise reach the observers of the next).
    static void waitForNotices();

    // Watches the address (port 0: 80); NO for an empty address. The reachability
    // callbacks then arrive on the main run loop.
    bool startMonitorWithIPPort(const std::string& ip, std::uint16_t port);
    std::int64_t currentReachability() const { return m_currentStatus.load(); }
    // A copy of the current result.
    std::shared_ptr<StabilityInfo> currentStability() const;
    void enableStabilityDetect(bool enable) { m_stabilityDetectEnable = enable; }

    void triggerStabilityDetect();
    void resetDetect();
    void scheduleDetect();
    void detectTimeUp();
    // One round of attempts; NO when reachability went away during it.
    bool netDetect();
    void notifyStabilityReport(const std::shared_ptr<StabilityInfo>& info);
    void netStateChanged();
    void notifyNetChange();

    std::optional<std::string> detectIp() const;
    void setDetectIp(const std::optional<std::string>& ip);
    std::uint16_t detectPort() const { return m_detectPort; }

    std::string description() const override;

private:
    NetMonitor();

    std::atomic<std::uint64_t> m_stabilityDetectCount{0};
    std::shared_ptr<FXReachabilityMonitor> m_reachability;
    std::atomic<std::int64_t> m_currentStatus{0};
    double m_sensitivity = 0;
    std::unique_ptr<FXTimerSuite> m_timerSuite;
    std::atomic<std::uint32_t> m_stabilityDetectTimer{0};
    mutable std::mutex fieldsLock_;  // the address and the current result
    std::optional<std::string> m_detectIp;
    std::uint16_t m_detectPort = 0;
    std::shared_ptr<StabilityInfo> m_currentStability;
    std::atomic<double> m_lastDetectBeginTime{0};
    std::atomic<bool> m_stabilityDetectEnable{false};
};
