#pragma once
// The merge of the phone's and the cloud's contacts (action 0); the merged
// answer is written on a thread of its own, and a later answer first stops
// an earlier write thread at its next check.
#include <atomic>
#include <memory>

#include "SyncLibary/CVFullSyncEngine.h"

class CVMergeContactsEngine : public CVFullSyncEngine {
public:
    static std::shared_ptr<CVMergeContactsEngine> create();
    bool start() override;
    void cancelWithObject(const std::string& object) override;
    void writeContactsInBackground() override;
    bool isWriteThreadExecuting() const;

    // The write thread's state: executing, and whether a later answer stopped it.
    struct WriteThread {
        std::atomic<bool> executing{true};
        std::atomic<bool> cancelled{false};
    };
    std::shared_ptr<WriteThread> writecontactThread;

private:
    CVMergeContactsEngine() : CVFullSyncEngine(Kind::Merge) {}
    void allDataControlFinished() override;
};
