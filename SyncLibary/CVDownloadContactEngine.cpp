#include "SyncLibary/CVDownloadContactEngine.h"

#include "SyncLibary/CVBasicManager.h"
#include "SyncLibary/CVBasicModel.h"
#include "SyncLibary/CVSyncLog.h"
#include "SyncLibary/CVSyncLibraryManager.h"
#include "SyncLibary/NSDateSync.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/UserDefaults.h"

std::shared_ptr<CVDownloadContactEngine> CVDownloadContactEngine::create() {
    auto engine = std::shared_ptr<CVDownloadContactEngine>(new CVDownloadContactEngine());
    CVBasicManager::model()->writeLocalLog(fmt::format("{},{},{}\n", NSDateSync::getCurrentDateWithFormat("yyyy-MM-dd HH:mm:ss"),
                                                       "CVDownloadContactEngine", "init"));
    CVSyncLibraryManager::sharedAddrBook()->delegate = std::static_pointer_cast<CVAddrBookDelegate>(engine);
    return engine;
}

void CVDownloadContactEngine::cancelWithObject(const std::string& object) {
    CVSyncNetworkEngine::cancelWithObject(object);
    // While the address book writes, its stop is the cancellation's report.
    if (CVSyncLibraryManager::sharedAddrBook()->isWriting() && !syncFinished) return;
    shouldCancel();
}

void CVDownloadContactEngine::syncContactSuccess() {
    if (syncAction == 12) {
        auto& defaults = platform::UserDefaults::standard();
        defaults.setBoolForKey(false, kContactChangeCountMaxFlag);
        defaults.synchronize();
    }
    CVSyncNetworkEngine::syncContactSuccess();
}

void CVDownloadContactEngine::writeContactsInBackground() {
    auto engine = self<CVDownloadContactEngine>();
    platform::Dispatch::global().async([engine] { engine->writeBack(); });
}
