#pragma once
// The gate of the sync runs: no run starts while another is under way, and
// the delegate (the automatic-sync model) may refuse others.
#include <memory>

class CVSyncNetworkEngine;
class CVSyncContactManager;

class CVSyncContactManagerDelegate {
public:
    virtual ~CVSyncContactManagerDelegate() = default;
    virtual bool managerCanSyncContactsWithEngine(CVSyncContactManager& manager, const CVSyncNetworkEngine& engine) = 0;
};

class CVSyncContactManager {
public:
    static CVSyncContactManager& sharedManager();
    static bool canSyncContactsWithEngine(const CVSyncNetworkEngine& engine);

    std::weak_ptr<CVSyncContactManagerDelegate> delegate;

private:
    CVSyncContactManager() = default;
};
