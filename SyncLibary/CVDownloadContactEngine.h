#pragma once
// The full restore of the cloud's contacts onto the phone (actions 2, 6, 8
// for a backup point, and 12); the answer is written on the global queue.
#include "SyncLibary/CVFullSyncEngine.h"

class CVDownloadContactEngine : public CVFullSyncEngine {
public:
    static std::shared_ptr<CVDownloadContactEngine> create();
    bool start() override { return startWithAction(2); }
    bool startWithDelta() { return startWithAction(6); }
    bool startForRestore() { return startWithAction(8); }
    bool startWithSynDelta() { return startWithAction(12); }
    bool startWithAction(int action) { return startAction(action); }
    void cancelWithObject(const std::string& object) override;
    void syncContactSuccess() override;
    void writeContactsInBackground() override;

private:
    CVDownloadContactEngine() : CVFullSyncEngine(Kind::Restore) {}
};
