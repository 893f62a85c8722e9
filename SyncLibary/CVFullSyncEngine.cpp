#include "SyncLibary/CVFullSyncEngine.h"

#include "SyncLibary/CVBasicManager.h"
#include "SyncLibary/CVBasicModel.h"
#include "SyncLibary/CVSyncLog.h"
#include "SyncLibary/CVLogContextManager.h"
#include "SyncLibary/CVNetworkParseEngine.h"
#include "SyncLibary/CVOwner.h"
#include "SyncLibary/CVSyncLibraryManager.h"
#include "SyncLibary/CVSyncMap.h"
#include "SyncLibary/Model/CVNetworkDataRootNode.h"
#include "SyncLibary/Model/CVSyncResult.h"
#include "SyncLibary/NSDateSync.h"

using platform::Value;

const char* CVFullSyncEngine::name() const {
    switch (kind_) {
        case Kind::Upload: return "CVUploadContactEngine";
        case Kind::Restore: return "CVDownloadContactEngine";
        case Kind::Merge: return "CVMergeContactsEngine";
    }
    return "";
}

bool CVFullSyncEngine::startAction(int action) {
    std::unique_lock<std::recursive_mutex> lock(startLock(), std::defer_lock);
    if (kind_ != Kind::Merge) lock.lock();
    if (kind_ == Kind::Merge) setSyncAction(0);
    if (!CVSyncNetworkEngine::start()) return false;
    if (kind_ == Kind::Restore && runningSyncNetworkEngine().get() != this) return false;
    setSyncAction(action);
    writeLog(fmt::format("{},{},{}\n", NSDateSync::getCurrentDateWithFormat("yyyy-MM-dd HH:mm:ss"), name(), "start"));
    if (kind_ != Kind::Merge) CVLogContextManager::sharedManager().beginLogWithUserBehavior(getCurSyncMode().value_or(""));
    setProgress(0.01f);
    setProgressText("正在验证身份");
    CVSyncLibraryManager::sharedAddrBook()->delegate = self<CVAddrBookDelegate>();
    requestForStep(0);
    if (kind_ == Kind::Upload) setProgress(0.015f);
    return true;
}

void CVFullSyncEngine::requestForStep(int step) {
    if (step == 0) {
        requestWithHttp(0);
    } else if (step == 1) {
        if (kind_ == Kind::Upload) {
            setProgress(0.85f);
            requestWithHttp(1);
            setProgress(0.9f);
        } else {
            setProgress(0.27f);
            requestWithHttp(1);
        }
    }
}

void CVFullSyncEngine::httpRequestFinish(const std::optional<platform::Bytes>& data) {
    auto keep = shared_from_this();
    const std::string text = data ? platform::toString(*data) : std::string();
    auto result = catchErrorResponse(text);
    auto& log = CVLogContextManager::sharedManager();
    if (kind_ == Kind::Upload || (kind_ == Kind::Restore && result)) log.endInterfaceLogWithErrorTypeWithErrorMessage(0, std::nullopt);
    if (!result || (curStep == 1 && !result->is_object())) {
        if (kind_ != Kind::Restore) writeLog(fmt::format("{}-{}\n", "requestFinished", curStep));
        failUnreadReply();
        return;
    }
    if (curStep == 0) {
        if (kind_ == Kind::Upload) {
            CVNetworkParseEngine::parseInitStr(*result);
            setProgress(0.05f);
            setProgressText("正在上传联系人");
        } else {
            setProgress(0.02f);
            setProgressText(kind_ == Kind::Restore ? "正在下载联系人" : "正在合并联系人");
            CVNetworkParseEngine::parseInitStr(*result);
        }
        detach([](const std::shared_ptr<CVSyncNetworkEngine>& engine) {
            std::static_pointer_cast<CVFullSyncEngine>(engine)->loadContacts();
        });
        return;
    }
    if (curStep != 1) return;
    if (kind_ == Kind::Upload) {
        writeLog(fmt::format("{}-{}-start\n", "requestFinished", curStep));
        syncResult = CVNetworkParseEngine::parseSyncResultSyncAction(*result, syncAction);
        if (syncAction != 11) CVSyncMap::clearMap(CVOwner::share().user_id());
        setProgress(0.95f);
        CVBasicManager::model()->loadContactsInBackground();
        setProgress(1.0f);
        syncContactSuccess();
        writeLog(fmt::format("{}-{}-end\n", "requestFinished", curStep));
        return;
    }
    syncResult = CVNetworkParseEngine::parseSyncResultSyncAction(*result, syncAction);
    if (kind_ == Kind::Restore) {
        setProgressText("正在写入联系人");
        setProgress(0.34f);
    } else {
        setProgress(0.34f);
        setProgressText("正在写入联系人");
    }
    writebackJson = *result;
    writeContactsInBackground();
}

void CVFullSyncEngine::loadContacts() {
    writeLog("loadContacts\n");
    auto& log = CVLogContextManager::sharedManager();
    if (kind_ != Kind::Merge)
        log.beginInterfaceLogWithNameWithBehavior(fmt::format("-[{} loadContacts]", name()), 1);
    if (kind_ != Kind::Upload) setProgress(0.021f);
    auto list = CVSyncMap::getNeedQuickSyncContactsTypeIsChanged(CVOwner::share().user_id(), CVSyncMap::kSelectionAll, nullptr);
    setUploadData(CVSyncLibraryManager::sharedAddrBook()->loadContacts(list));
    if (kind_ == Kind::Upload) setProgress(0.8f);
    if (kind_ != Kind::Merge) log.endInterfaceLogWithErrorTypeWithErrorMessage(0, std::nullopt);
    requestForStep(1);
}

void CVFullSyncEngine::readLocalProgress(float fraction) {
    setProgress(kind_ == Kind::Upload ? 0.05f + 0.75f * fraction : 0.02f + 0.24f * fraction);
}

void CVFullSyncEngine::ItemForAddrBookAtIndexPathTotal(long done, long total) {
    if (total <= 0) return;
    setProgress(0.34f + 0.56f * static_cast<float>(done) / static_cast<float>(total));
    totalCount = static_cast<std::uint64_t>(total);
}

void CVFullSyncEngine::writeBack() {
    writeLog(fmt::format("Start-{}\n", "WriteContactsByThread"));
    totalCount = 0;
    auto book = CVSyncLibraryManager::sharedAddrBook();
    auto written = book->writeAddressBookCVSyncResult(writebackJson, syncResult);
    writeLog(fmt::format("end-{}\n", "WriteContactsByThread"));
    // Nothing could be written: the run fails instead of waiting for an end that never comes.
    if (!written && book->lastWriteError && !syncFinished && !syncCanceling) syncContactFailErrorMsg(4, kCVNoAddressBookAccessText);
}

void CVFullSyncEngine::allDataControlFinished() {
    writeLog(fmt::format("Start-{}\n", "allDataControlFinished"));
    CVSyncMap::clearMap(CVOwner::share().user_id());
    auto model = CVBasicManager::model();
    if (kind_ == Kind::Restore) {
        setProgress(0.945f);
        if (totalCount > 0) model->loadContactsInBackground();
        setProgress(1.0f);
    } else {
        if (totalCount > 0) {
            setProgress(0.945f);
            model->loadContactsInBackground();
            setProgress(0.99f);
        }
        setProgress(1.0f);
    }
    syncContactSuccess();
    writeLog(fmt::format("end-{}\n", "allDataControlFinished"));
}
