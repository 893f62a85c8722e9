#pragma once
// Quick sync: only the contacts the sync map finds added, modified or
// deleted travel (all of them while the user's smart sync is off), the
// server's changes are written back, the map records the outcome and step 2
// acknowledges it. A run with more than 50 changes stops until the host
// confirms (syncContinue) or cancels.
#include <atomic>
#include <memory>

#include "SyncLibary/CVSyncNetworkEngine.h"

class CVQuickSyncContactEngine;

inline constexpr const char* kAutoQuickSyncContactVersion = "AutoQuickSyncContactVersion";

class CVQuickSyncContactsDelegate : public CVSyncNetworkEngineDelegate {
public:
    virtual void contactChangedOutOfRangeChangedCount(CVQuickSyncContactEngine& engine, long count) = 0;
};

class CVQuickSyncContactEngine : public CVSyncNetworkEngine {
public:
    static constexpr long kMaxChangesWithoutConfirmation = 50;

    // The one merge-and-update engine of the cloud contacts screen.
    static std::shared_ptr<CVQuickSyncContactEngine> sharedEngine();
    static std::shared_ptr<CVQuickSyncContactEngine> create();

    bool start() override;
    void syncContinue() override;
    void cancelWithObject(const std::string& object) override;
    // The service's refusal of a sync token it no longer holds (it lost this
    // phone's sync): the run starts over once, every phone contact sent as new.
    static constexpr long long kStaleSyncTokenCode = -32010;
    // True once after a run that started over so: the host tells the user.
    static bool takeStartedOver();
    static bool getContactChangeOutMaxFlag();
    static void clearContactChangeOutRange();
    bool shouldClearMap() const;
    void canceledSync();

    void requestForStep(int step);
    void httpRequestFinish(const std::optional<platform::Bytes>& data) override;
    void httpRequestFail(long long code) override;
    void writeContactsInBackground() override;
    void allDataControlFinished() override;
    void ItemForAddrBookAtIndexPathTotal(long done, long total) override;
    void showContactChangedOutOfRangeAlert(long count);

    platform::Value writebackJson;
    std::atomic<std::uint64_t> totalCount{0};
    std::atomic<bool> isCheckContactChanged{false};

protected:
    CVQuickSyncContactEngine();
    bool startRun();
    void loadContacts();

private:
    // The token and map go; the changes are read again from an empty map.
    void startOver(const std::string& refusal);
    std::atomic<bool> startedOver_{false};
};
