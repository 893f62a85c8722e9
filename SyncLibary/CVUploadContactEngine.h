#pragma once
// The full backup of the address book to the cloud (actions 1, 7 and 11).
#include "SyncLibary/CVFullSyncEngine.h"

class CVUploadContactEngine : public CVFullSyncEngine {
public:
    static std::shared_ptr<CVUploadContactEngine> create();
    bool start() override { return startWithAction(1); }
    bool startWithDelta() { return startWithAction(7); }
    bool startWithSynDelta() { return startWithAction(11); }
    bool startWithAction(int action) { return startAction(action); }
    void cancelWithObject(const std::string& object) override;
    void syncContactSuccess() override;

private:
    CVUploadContactEngine() : CVFullSyncEngine(Kind::Upload) {}
};
