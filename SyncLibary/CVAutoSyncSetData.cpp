#include "SyncLibary/CVAutoSyncSetData.h"

#include "SyncLibary/CVAutoQuickSyncContactEngine.h"
#include "SyncLibary/CVSyncLog.h"
#include "platform/foundation/UserDefaults.h"

void CVAutoSyncSetData::saveAutoSyncStateStartAutoSyncIfEnabled(bool open, bool start) {
    auto automatic = CVAutoQuickSyncContactEngine::share();
    automatic->setEnabled(open);
    if (open && start) {
        automatic->isCheckContactChanged = getAutoSyncState();
        automatic->start();
    }
    CV_SYNC_CONSOLE_LOG("saveAutoSyncState open state:{}", open ? "open" : "close");
    auto& defaults = platform::UserDefaults::standard();
    defaults.setBoolForKey(open, kAutoSynState);
    defaults.synchronize();
}

bool CVAutoSyncSetData::getAutoSyncState() { return platform::UserDefaults::standard().boolForKey(kAutoSynState); }

void CVAutoSyncSetData::saveAutoSynCloseCache() {
    auto& defaults = platform::UserDefaults::standard();
    if (auto state = defaults.objectForKey(kAutoSynState)) {
        defaults.setObjectForKey(*state, kAutoSynCloseCache);
        defaults.synchronize();
    }
}

bool CVAutoSyncSetData::phoneExistAutoSynCloseCache() {
    return platform::UserDefaults::standard().objectForKey(kAutoSynCloseCache).has_value();
}

void CVAutoSyncSetData::deleteAutoSynCloseCache() {
    auto& defaults = platform::UserDefaults::standard();
    defaults.removeObjectForKey(kAutoSynCloseCache);
    defaults.synchronize();
}
