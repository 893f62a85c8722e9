#include "SyncLibary/CVQuickSyncContactEngine.h"

#include "SyncLibary/CVApnsManager.h"
#include "SyncLibary/CVBasicManager.h"
#include "SyncLibary/CVBasicModel.h"
#include "SyncLibary/CVJSON.h"
#include "SyncLibary/CVLogContextManager.h"
#include "SyncLibary/CVNetworkParseEngine.h"
#include "SyncLibary/CVOwner.h"
#include "SyncLibary/CVSyncLibraryManager.h"
#include "SyncLibary/CVSyncLog.h"
#include "SyncLibary/CVSyncMap.h"
#include "SyncLibary/Model/CVNetworkDataRootNode.h"
#include "SyncLibary/Model/CVSyncResult.h"
#include "SyncLibary/NSDateSync.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/UserDefaults.h"

using platform::Value;

namespace {
std::string user() { return CVOwner::share().user_id(); }

std::atomic<bool> startedOverNotice{false};

// The message of a reply that refuses the sync token, if it is one.
std::optional<std::string> tokenRefusal(const std::optional<platform::Bytes>& data) {
    const auto reply = data ? CVJSON::objectFromCVJSONString(platform::toString(*data)) : std::nullopt;
    if (!reply || !reply->is_object()) return std::nullopt;
    const auto root = CVNetworkDataModel::objectWithJsonDic<CVNetworkDataRootNode>(*reply);
    if (root->error()->code != CVQuickSyncContactEngine::kStaleSyncTokenCode) return std::nullopt;
    return root->error()->message.value_or("");
}
}  // namespace

bool CVQuickSyncContactEngine::takeStartedOver() { return startedOverNotice.exchange(false); }

CVQuickSyncContactEngine::CVQuickSyncContactEngine() {
    syncAction = 4;
    std::string build;
    if (auto v = platform::Bundle::main()->infoValue("CFBundleVersion"); v && v->is_string()) build = v->get<std::string>();
    const std::string current = CVBasicManager::threePartVersion(build);
    auto& defaults = platform::UserDefaults::standard();
    auto stored = defaults.stringForKey(kAutoQuickSyncContactVersion);
    if (!stored) {
        // The first engine of this installation starts every user's map afresh.
        defaults.setObjectForKey(CVBasicManager::bundleVersion(), kAutoQuickSyncContactVersion);
        defaults.synchronize();
        CVSyncMap::clearMaps(CVOwner::allUsersEverLogined());
    } else if (*stored != current) {
        defaults.setObjectForKey(current, kAutoQuickSyncContactVersion);
        defaults.synchronize();
    }
}

std::shared_ptr<CVQuickSyncContactEngine> CVQuickSyncContactEngine::create() {
    return std::shared_ptr<CVQuickSyncContactEngine>(new CVQuickSyncContactEngine());
}

std::shared_ptr<CVQuickSyncContactEngine> CVQuickSyncContactEngine::sharedEngine() {
    static std::mutex mutex;
    static auto* engine = new std::shared_ptr<CVQuickSyncContactEngine>();
    std::lock_guard lock(mutex);
    if (!*engine) *engine = create();
    return *engine;
}

bool CVQuickSyncContactEngine::getContactChangeOutMaxFlag() {
    return platform::UserDefaults::standard().boolForKey(kContactChangeCountMaxFlag);
}

void CVQuickSyncContactEngine::clearContactChangeOutRange() {
    auto& defaults = platform::UserDefaults::standard();
    defaults.setBoolForKey(false, kContactChangeCountMaxFlag);
    defaults.synchronize();
    defaults.removeObjectForKey(kContactChangeMaxStr);
}

bool CVQuickSyncContactEngine::shouldClearMap() const {
    auto clear = CVJSON::cv_jsonObjectForKey(writebackJson, "clear_map");
    return clear && CVJSON::integerValue(*clear) == 1;
}

void CVQuickSyncContactEngine::canceledSync() {
    writeLog("\n-----canceldSync-----\n");
    CVBasicManager::model()->loadContactsInBackground();
    CVSyncMap::clearMap(user());
}

bool CVQuickSyncContactEngine::start() { return startRun(); }

bool CVQuickSyncContactEngine::startRun() {
    std::lock_guard lock(startLock());
    if (!CVSyncNetworkEngine::start()) return false;
    startedOver_ = false;
    writeLog(fmt::format("{},{},{}\n", NSDateSync::getCurrentDateWithFormat("yyyy-MM-dd HH:mm:ss"),
                         "CVQuickSyncContactEngine", "start"));
    CVLogContextManager::sharedManager().beginLogWithUserBehavior(getCurSyncMode().value_or(""));
    setProgress(0.01f);
    setProgressText("正在验证身份");
    CVSyncLibraryManager::sharedAddrBook()->delegate = self<CVAddrBookDelegate>();
    requestForStep(0);
    return true;
}

void CVQuickSyncContactEngine::syncContinue() {
    CVSyncNetworkEngine::syncContinue();
    requestForStep(1);
}

void CVQuickSyncContactEngine::requestForStep(int step) {
    if (step == 0 || step == 2) {
        requestWithHttp(step);
    } else if (step == 1) {
        setProgress(0.27f);
        requestWithHttp(1);
    }
}

void CVQuickSyncContactEngine::httpRequestFinish(const std::optional<platform::Bytes>& data) {
    auto keep = shared_from_this();
    if (curStep == 1 && !startedOver_)
        if (auto refusal = tokenRefusal(data)) return startOver(*refusal);
    auto result = catchErrorResponse(data ? platform::toString(*data) : std::string());
    CVLogContextManager::sharedManager().endInterfaceLogWithErrorTypeWithErrorMessage(0, std::nullopt);
    if (!result || (curStep == 1 && !result->is_object())) {
        writeLog(fmt::format("{}-{}\n", "requestFinished", curStep));
        failUnreadReply();
        return;
    }
    if (curStep == 0) {
        setProgress(0.02f);
        setProgressText("正在同步联系人");
        CVNetworkParseEngine::parseInitStr(*result);
        detach([](const std::shared_ptr<CVSyncNetworkEngine>& engine) {
            std::static_pointer_cast<CVQuickSyncContactEngine>(engine)->loadContacts();
        });
    } else if (curStep == 1) {
        if (getCurSyncMode() == std::optional<std::string>("di")) CVSyncMap::cleanMap(user());
        CVNetworkParseEngine::parseAndSaveToken(*result);
        syncResult = CVNetworkParseEngine::parseSyncResultSyncAction(*result, syncAction);
        if (syncAction == 12) CVSyncMap::cleanMap(user());
        setProgressText("正在写入联系人");
        setProgress(0.34f);
        writebackJson = *result;
        writeContactsInBackground();
    } else if (curStep == 2) {
        CVApnsManager::sharedManager().setAutoSyncSN(std::nullopt);
        setProgress(1.0f);
        if (startedOver_) startedOverNotice = true;
        syncContactSuccess();
    }
}

void CVQuickSyncContactEngine::startOver(const std::string& refusal) {
    writeLog(fmt::format("requestFinished-1 {}: starting over\n", refusal));
    CVLogContextManager::sharedManager().endInterfaceLogWithErrorTypeWithErrorMessage(1, refusal);
    startedOver_ = true;
    // Nothing the map says the cloud holds can be trusted: every contact is new to it again.
    CVOwner::share().setToken(std::nullopt);
    CVSyncMap::clearMap(user());
    setProgressText("正在重新同步联系人");
    detach([](const std::shared_ptr<CVSyncNetworkEngine>& engine) {
        std::static_pointer_cast<CVQuickSyncContactEngine>(engine)->loadContacts();
    });
}

void CVQuickSyncContactEngine::httpRequestFail(long long code) { syncContactFailErrorMsg(code, kCVNetworkFailureText); }

void CVQuickSyncContactEngine::loadContacts() {
    writeLog("loadContacts\n");
    auto& log = CVLogContextManager::sharedManager();
    log.beginInterfaceLogWithNameWithBehavior("-[CVQuickSyncContactEngine loadContacts]", 1);
    setProgress(0.021f);
    const bool smart = CVOwner::enableSync();
    long changes = 0;
    auto list = CVSyncMap::getNeedQuickSyncContactsTypeIsChanged(
        user(), smart ? (CVSyncMap::kOnlyChangesFlag | CVSyncMap::kSelectionAll) : CVSyncMap::kSelectionWithDeletions,
        &changes);
    setUploadData(CVSyncLibraryManager::sharedAddrBook()->loadContacts(list));
    setSync_sign(changes != 0 ? std::string() : CVApnsManager::sharedManager().autoSyncSN().value_or(""));
    writeLog(fmt::format("isEnableSync: {}", smart ? "启用，读取变动联系人" : "禁用，全量读取"));
    writeLog(fmt::format("syncMap变动联系人数: {}", list.size()));
    if (getContactChangeOutMaxFlag()) {
        requestForStep(1);
        auto& defaults = platform::UserDefaults::standard();
        defaults.removeObjectForKey(kContactChangeCountMaxFlag);
        defaults.synchronize();
    } else if (changes > kMaxChangesWithoutConfirmation && isCheckContactChanged && hasImplementCancelSelector()) {
        auto engine = self<CVQuickSyncContactEngine>();
        platform::Dispatch::main().async([engine, changes] { engine->showContactChangedOutOfRangeAlert(changes); });
    } else {
        requestForStep(1);
    }
    log.endInterfaceLogWithErrorTypeWithErrorMessage(0, std::nullopt);
    isCheckContactChanged = true;
}

void CVQuickSyncContactEngine::showContactChangedOutOfRangeAlert(long count) {
    CVLogContextManager::sharedManager().endInterfaceLogWithErrorTypeWithErrorMessage(4, "Contact Changed Out Of Range");
    auto& defaults = platform::UserDefaults::standard();
    defaults.setBoolForKey(true, kContactChangeCountMaxFlag);
    defaults.synchronize();
    if (auto d = std::dynamic_pointer_cast<CVQuickSyncContactsDelegate>(delegate.lock()))
        d->contactChangedOutOfRangeChangedCount(*this, count);
}

void CVQuickSyncContactEngine::writeContactsInBackground() {
    auto engine = self<CVQuickSyncContactEngine>();
    platform::Dispatch::global().async([engine] {
        engine->writeLog(fmt::format("Start-{}\n", "WriteContactsByThread"));
        engine->totalCount = 0;
        auto book = CVSyncLibraryManager::sharedAddrBook();
        auto written = book->writeAddressBookCVSyncResult(engine->writebackJson, engine->syncResult);
        if (!written && book->lastWriteError && !engine->isSyncFinished() && !engine->isCancelling()) {
            engine->syncContactFailErrorMsg(4, kCVNoAddressBookAccessText);
            return;
        }
        const auto list = written.value_or(std::vector<CVSyncInfoRef>{});
        CVSyncMap::updateMapWithSyncChangedSyncInfos(user(), list);
        engine->setUploadData(CVSyncMap::getSyncMapDic(list));
        engine->writeLog(fmt::format("end-{}\n", "WriteContactsByThread"));
        engine->requestForStep(2);
    });
}

void CVQuickSyncContactEngine::allDataControlFinished() {
    writeLog(fmt::format("Start-{}\n", "allDataControlFinished"));
    if (shouldClearMap()) CVSyncMap::clearMap(user());
    if (totalCount != 0) {
        setProgress(0.945f);
        CVBasicManager::model()->loadContactsInBackground();
        setProgress(0.99f);
    }
    writeLog(fmt::format("end-{}\n", "allDataControlFinished"));
}

void CVQuickSyncContactEngine::ItemForAddrBookAtIndexPathTotal(long done, long total) {
    if (total == 0) return;
    setProgress(static_cast<float>(done) / static_cast<float>(total) * 0.56f + 0.34f);
    totalCount = static_cast<std::uint64_t>(total);
}

void CVQuickSyncContactEngine::cancelWithObject(const std::string& object) {
    CVSyncNetworkEngine::cancelWithObject(object);
    if (CVSyncLibraryManager::sharedAddrBook()->isWriting() && !syncFinished) return;
    shouldCancel();
}
