#pragma once
// The model the automatic quick sync installs: while automatic sync is on,
// only the automatic engine may run.
#include <memory>

#include "SyncLibary/CVBasicModel.h"
#include "SyncLibary/CVSyncContactManager.h"

class CVAutoSyncModel : public CVBasicModel,
                        public CVSyncContactManagerDelegate,
                        public std::enable_shared_from_this<CVAutoSyncModel> {
public:
    static std::shared_ptr<CVAutoSyncModel> create() { return std::shared_ptr<CVAutoSyncModel>(new CVAutoSyncModel()); }
    void initilizeModel() override;
    bool managerCanSyncContactsWithEngine(CVSyncContactManager& manager, const CVSyncNetworkEngine& engine) override;

private:
    CVAutoSyncModel() = default;
};
