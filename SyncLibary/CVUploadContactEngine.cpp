#include "SyncLibary/CVUploadContactEngine.h"

#include "platform/foundation/UserDefaults.h"

std::shared_ptr<CVUploadContactEngine> CVUploadContactEngine::create() {
    return std::shared_ptr<CVUploadContactEngine>(new CVUploadContactEngine());
}

void CVUploadContactEngine::cancelWithObject(const std::string& object) {
    CVSyncNetworkEngine::cancelWithObject(object);
    shouldCancel();
}

void CVUploadContactEngine::syncContactSuccess() {
    if (syncAction == 11) {
        auto& defaults = platform::UserDefaults::standard();
        defaults.setBoolForKey(false, kContactChangeCountMaxFlag);
        defaults.synchronize();
    }
    CVSyncNetworkEngine::syncContactSuccess();
}
