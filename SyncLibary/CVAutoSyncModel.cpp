#include "SyncLibary/CVAutoSyncModel.h"

#include "SyncLibary/CVAutoQuickSyncContactEngine.h"

void CVAutoSyncModel::initilizeModel() {
    CVBasicModel::initilizeModel();
    CVSyncContactManager::sharedManager().delegate = std::static_pointer_cast<CVSyncContactManagerDelegate>(shared_from_this());
}

bool CVAutoSyncModel::managerCanSyncContactsWithEngine(CVSyncContactManager& /*manager*/, const CVSyncNetworkEngine& engine) {
    auto automatic = CVAutoQuickSyncContactEngine::existing();
    if (!automatic) return true;
    if (&engine == automatic.get()) return true;
    return !automatic->isEnabled();
}
