#pragma once
// What the backup, restore and merge engines share: step 0, the load of the
// local change list on a thread of its own, step 1, and for restore and merge
// the write of the server's answer into the address book.
#include <atomic>
#include <memory>

#include "SyncLibary/CVSyncNetworkEngine.h"

class CVFullSyncEngine : public CVSyncNetworkEngine {
public:
    // Sends step 0 or 1 with the engine's progress points; other steps do nothing.
    virtual void requestForStep(int step);
    void httpRequestFinish(const std::optional<platform::Bytes>& data) override;
    void readLocalProgress(float fraction) override;
    void ItemForAddrBookAtIndexPathTotal(long done, long total) override;

    platform::Value writebackJson;
    std::uint64_t totalCount = 0;

protected:
    enum class Kind { Upload, Restore, Merge };
    explicit CVFullSyncEngine(Kind kind) : kind_(kind) {}
    bool startAction(int action);
    void loadContacts();
    // Writes writebackJson; the end comes through allDataControlFinished.
    void writeBack();
    void allDataControlFinished() override;
    const char* name() const;

    Kind kind_;
};
