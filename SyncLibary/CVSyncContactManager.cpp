#include "SyncLibary/CVSyncContactManager.h"

#include "SyncLibary/CVSyncNetworkEngine.h"

CVSyncContactManager& CVSyncContactManager::sharedManager() {
    static auto* manager = new CVSyncContactManager();
    return *manager;
}

bool CVSyncContactManager::canSyncContactsWithEngine(const CVSyncNetworkEngine& engine) {
    if (CVSyncNetworkEngine::runningSyncNetworkEngine()) return false;
    auto& manager = sharedManager();
    if (auto delegate = manager.delegate.lock()) return delegate->managerCanSyncContactsWithEngine(manager, engine);
    return true;
}
