#pragma once
// Per-owner timers that fire on the framework's permanent threads and are
// known by a sequence number.
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>

#include "FXCore/X/Foundation/FXNumberIDGenerator.h"
#include "FXCore/X/Foundation/FXObject.h"
#include "FXCore/X/Foundation/FXThread.h"

class FXTimerItem {
public:
    void invalidateTimer();

    std::optional<FXThread::TimerId> timer;  // the platform timer on the item's thread
    double interval = 0;
    std::shared_ptr<FXObject> target;
    FXSelector selector;
    std::uint32_t sequence = 0;
    FXId userInfo;
    bool repeats = false;
    std::weak_ptr<FXThread> thread;
};

class FXTimerSuiteCore : public std::enable_shared_from_this<FXTimerSuiteCore> {
public:
    static std::shared_ptr<FXTimerSuiteCore> create();
    ~FXTimerSuiteCore();

    // A null thread means a normal thread.
    std::uint32_t scheduleTimerWithTimeIntervalWithTargetWithSelectorWithUserInfoWithRepeatsOnThread(
        double interval, std::shared_ptr<FXObject> target, const FXSelector& selector, FXId userInfo, bool repeats,
        std::shared_ptr<FXThread> thread);
    void setTimerOnThreadWithParam(FXNumberIDWrapper sequence);
    void onTimerWithUserInfo(FXNumberIDWrapper sequence);
    void killTimerWithSequence(std::uint32_t sequence);
    void killAllTimers();
    void invalidateTimerOnItsThread(const std::shared_ptr<FXTimerItem>& item);

    std::size_t schedulingCount() const;
    std::size_t activeCount() const;

private:
    FXTimerSuiteCore();

    mutable std::mutex schedulingLock_;
    std::unordered_map<FXNumberIDWrapper, std::shared_ptr<FXTimerItem>> m_schedulingTimers;
    mutable std::mutex activeLock_;
    std::unordered_map<FXNumberIDWrapper, std::shared_ptr<FXTimerItem>> m_activeTimers;
    FXNumberIDGenerator m_idGenerator{true};
};

class FXTimerSuite {
public:
    FXTimerSuite();
    ~FXTimerSuite();
    FXTimerSuite(const FXTimerSuite&) = delete;
    FXTimerSuite& operator=(const FXTimerSuite&) = delete;

    // Fires on the calling thread when it is a permanent thread, else on a normal thread.
    std::uint32_t scheduleTimerWithTimeIntervalWithTargetWithSelectorWithUserInfoWithRepeats(
        double interval, std::shared_ptr<FXObject> target, const FXSelector& selector, FXId userInfo, bool repeats);
    void killTimerWithSequence(std::uint32_t sequence);
    void killAllTimers();

    const std::shared_ptr<FXTimerSuiteCore>& core() const { return core_; }

private:
    std::shared_ptr<FXTimerSuiteCore> core_;
};
