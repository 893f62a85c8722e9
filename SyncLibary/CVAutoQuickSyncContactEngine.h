#pragma once
// The automatic quick sync (action 5): start requests of kinds 0 to 2 are
// counted and served by one check 3 seconds later, on a thread of its own,
// which starts a quick sync only when one is needed. Making the shared
// engine installs the automatic-sync model, which keeps every other sync
// engine from running while automatic sync is on.
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

#include "SyncLibary/CVQuickSyncContactEngine.h"

namespace platform {
class Timer;
}

class CVAutoQuickSyncContactEngine : public CVQuickSyncContactEngine {
public:
    static constexpr double kCheckDelaySeconds = 3;

    static std::shared_ptr<CVAutoQuickSyncContactEngine> share();
    // The shared engine when it has been made, else nothing.
    static std::shared_ptr<CVAutoQuickSyncContactEngine> existing();
    ~CVAutoQuickSyncContactEngine() override;

    bool isEnabled() const { return enabled_; }
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    // A start request of kind 0; answers whether no sync is running.
    bool start() override;
    void startKind(int kind);
    void setSyncActionMode(int action) { syncAction = action; }
    bool isNeedToSync();
    void checkToSync();
    void checkOnTimer();
    void startTimerToCheckSync();
    void addStartTypeCountAdd(int kind, long delta);
    void resetStartTypeCount();
    long pendingCount(int kind) const;

    void syncContactSuccess() override;
    void syncContactFailErrorMsg(long long code, const std::string& message) override;
    bool shouldCancel() override;

    std::atomic<bool> contactChangedListenEnabled{true};
    std::atomic<bool> isCheckToSyncFinished{true};
    std::function<void()> autoSyncDNSBlock;
    // Checks that ran (tests).
    std::atomic<int> checks{0};

private:
    CVAutoQuickSyncContactEngine();
    void stopTimer();

    std::atomic<bool> enabled_{false};
    mutable std::mutex mutex_;
    std::shared_ptr<platform::Timer> timer_;
    std::map<int, long> startTypeDic_;
    std::map<int, long> curStartTypeDic_;
};
