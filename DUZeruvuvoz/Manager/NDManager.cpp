#include "DUZeruvuvoz/Manager/NDManager.h"

#include <filesystem>
#include <map>
#include <mutex>

#include "DUZeruvuvoz/Action/CatalogActionRegistry.h"
#include "DUZeruvuvoz/Action/NDCatalogActions.h"
#include "DUZeruvuvoz/Action/NDAccountActions.h"
#include "DUZeruvuvoz/Action/NDContactActions.h"
#include "DUZeruvuvoz/Action/NDMessageActions.h"
#include "DUZeruvuvoz/Action/NDLinkActions.h"
#include "DUZeruvuvoz/Manager/NDDatabaseManager.h"
#include "DUZeruvuvoz/Manager/NDManagerSelectorRegistry.h"
#include "DUZeruvuvoz/Manager/NDOperationSession.h"
#include "DUZeruvuvoz/Manager/NDSessionKeys.h"
#include "DUZeruvuvoz/Model/CommDefine/NDComponentKeys.h"
#include "DUZeruvuvoz/Model/CommDefine/NDManagerOperation.h"
#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/PcUploadFileInput.h"
#include "DUZeruvuvoz/Model/FileNode.h"
#include "DUZeruvuvoz/Model/GetUserPresetIDInput.h"
#include "DUZeruvuvoz/Utils/NDConfigInfo.h"
#include "DUZeruvuvoz/Utils/NDUtils.h"
#include "FXCore/X/Foundation/FXTraceLog.h"
#include "FXCore/X/HttpEngine/FXHTTPConfig.h"
#include "FXSchedule/X/Action/FXActionExecutingItem.h"
#include "FXSchedule/X/Action/FXGeneralActionBase.h"
#include "FXSchedule/X/Action/FXNoCallbackThisTime.h"
#include "FXSchedule/X/Common/FXDictionary.h"
#include "platform/foundation/Exception.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Value.h"

namespace {
std::mutex& actionRegistryMutex() {
    static std::mutex m;
    return m;
}
std::map<std::string, NDManager::ActionFactory>& actionRegistry() {
    static std::map<std::string, NDManager::ActionFactory> factories;
    return factories;
}
std::mutex& hookMutex() {
    static std::mutex m;
    return m;
}
NDManager::CancelUploadTaskHook& cancelUploadHook() {
    static NDManager::CancelUploadTaskHook hook;
    return hook;
}
}  // namespace

std::shared_ptr<NDManager> NDManager::shareInstance() {
    // The manager centre holds managers weakly; the shared instance keeps it.
    static const auto manager = std::make_shared<NDManager>();
    return manager;
}

NDManager::NDManager() {
    registerSessionClass<NDOperationSession>();
    NDCatalogActions::registerActionClasses();
    NDLinkActions::registerActionClasses();
    NDAccountActions::registerActionClasses();
    NDMessageActions::registerActionClasses();
    NDContactActions::registerActionClasses();
    registerTransferActions();
    exposeSelector(fxSelector<&NDManager::finalLogic>(), 1, [](FXObject& self, std::vector<FXId>& args) {
        static_cast<NDManager&>(self).finalLogic(FXCast<FXSessionBase>(args.at(0)));
        return FXId{};
    });
    exposeSelector(fxSelector<&NDManager::contactFinalLogic>(), 1, [](FXObject& self, std::vector<FXId>& args) {
        static_cast<NDManager&>(self).contactFinalLogic(FXCast<FXSessionBase>(args.at(0)));
        return FXId{};
    });
    platform::NotificationCenter::defaultCenter().addObserver(
        COMMON_NTF_KEY_OAUTH_CLEAN, [this](const platform::Notification&) { oAuthWillClean(); }, this);
    auto http = FXHTTPConfig::getInstance();
    http->setIsValidatesSecureCertificate(true);
    http->addRejectableStatusCode(490);
    // The folder that restored contacts are written to.
    NDUtils::getRestoreVcardDocumentPath();
}

NDManager::~NDManager() { platform::NotificationCenter::defaultCenter().removeObserversOwnedBy(this); }

void NDManager::registerActionClass(const std::string& className, ActionFactory factory) {
    // Refused here rather than when a session first asks for the class.
    if (className.empty() || !factory)
        throw platform::Exception(kFXMisuseFramework, "action class \"" + className + "\" registered without a name or a factory");
    std::lock_guard lock(actionRegistryMutex());
    actionRegistry()[className] = std::move(factory);
}

NDManager::ActionFactory NDManager::exchangeActionClass(const std::string& className, ActionFactory factory) {
    std::lock_guard lock(actionRegistryMutex());
    auto& registry = actionRegistry();
    auto it = registry.find(className);
    ActionFactory replaced = it != registry.end() ? std::move(it->second) : ActionFactory{};
    if (factory)
        registry[className] = std::move(factory);
    else if (it != registry.end())
        registry.erase(it);
    return replaced;
}

std::shared_ptr<FXGeneralActionBase> NDManager::actionOfClass(const std::string& className) {
    ActionFactory factory;
    {
        std::lock_guard lock(actionRegistryMutex());
        auto it = actionRegistry().find(className);
        if (it != actionRegistry().end()) factory = it->second;
    }
    auto action = factory ? factory() : nullptr;
    if (!action)
        throw platform::Exception(kFXMisuseFramework, "action class " + className + " is not registered");
    return action;
}

std::shared_ptr<FXGeneralActionBase> NDManager::namedActionOfClass(const std::string& className) {
    return actionOfClass(className)->setNameAndReturn(className);
}

bool NDManager::config(const std::shared_ptr<NDConfigInfo>& config) { return NDUtils::saveConfigInfo(config); }

std::shared_ptr<FileNode> NDManager::convertPathToID(const Text& path) { return NDUtils::convertPathToID(path); }

NDManager::Text NDManager::convertIDToPath(const std::shared_ptr<FileNode>& node) {
    return NDUtils::convertIDToPath(node);
}

NDManager::Text NDManager::queryFullCatalogIDPathByCatalogID(const Text& catalogID) {
    return NDUtils::queryFullCatalogIDPathByCatalogID(catalogID);
}

bool NDManager::expiredFolderSyncWithCatalogID(const Text& catalogID) {
    return NDDatabaseManager::shareInstance()->updateFolderViewFolderCacheNeedSync(catalogID);
}

std::vector<std::shared_ptr<FileNode>> NDManager::recursiveSubFilesWithCatalogID(const Text& catalogID) {
    auto db = NDDatabaseManager::shareInstance();
    auto files = db->queryFolderViewFileCacheByParentCatalogID(catalogID);
    for (const auto& folder : db->queryFolderViewFolderCacheByParentCatalogID(catalogID)) {
        auto below = recursiveSubFilesWithCatalogID(folder->fileNodeID);
        files.insert(files.end(), below.begin(), below.end());
    }
    return files;
}

std::shared_ptr<NDOperationSession>
NDManager::requestOperationSessionWithActionOperationTypeActionRequstShouldGetUserPresetIDCatalogList(
    const std::string& actionClass, std::int32_t operationType, const std::shared_ptr<NDRequestBase>& input,
    bool shouldGetUserPresetID, const std::vector<std::string>& catalogList, const std::string& source) {
    auto mainAction = actionOfClass(actionClass)->setNameAndReturn("action");
    if (!shouldGetUserPresetID) {
        return std::dynamic_pointer_cast<NDOperationSession>(
            requestOperationSessionWithActions({FXActionExecutingItem::itemWithAction(mainAction)}, source));
    }
    auto presetAction = actionOf<GetUserPresetIDAction>();
    auto session = std::dynamic_pointer_cast<NDOperationSession>(requestOperationSessionWithActions(
        {FXActionExecutingItem::itemWithAction(presetAction), FXActionExecutingItem::itemWithAction(mainAction)},
        source));
    if (!session) return nullptr;
    auto presetInput = std::make_shared<GetUserPresetIDInput>();
    presetInput->ctlgIDList = catalogList;
    session->setGetUserPresetIDInput(presetInput);
    addDefaultDoneLogicforActionWithSession(presetAction, session);
    session->addCallbackAdapterForAction(
        [operationType, input](const FXId& callback, const std::shared_ptr<FXSessionBase>&) -> FXId {
            auto dict = FXDictionaryOf(callback);
            auto operation = dict ? dict->objectForKeyAs<NDManagerOperation>(ND_COMPONET_KEY_OPERATION_INFO) : nullptr;
            if (operation && operation->resultCode == "0") return FXNoCallbackThisTime::marker();
            FXTRACE(FXTraceLevelError, kNDTraceCategory, "GetUserPresetIDAction failed! resultCode:%@, resultDesc:%@",
                    operation ? operation->resultCode : std::nullopt, operation ? operation->resultDesc : std::nullopt);
            auto reshaped = FXDictionary::dictionary();
            if (operation) {
                operation->type = operationType;
                reshaped->setObjectForKey(FXWrap(operation), ND_COMPONET_KEY_OPERATION_INFO);
            }
            reshaped->setObjectForKey(FXWrap(input), ND_COMPONET_KEY_REQUEST_INFO);
            return FXWrap(reshaped);
        },
        presetAction);
    return session;
}

void NDManager::addDefaultDoneLogicforActionWithSession(const std::shared_ptr<FXGeneralActionBase>& action,
                                                        const std::shared_ptr<NDOperationSession>& session) {
    std::weak_ptr<NDManager> weak = std::static_pointer_cast<NDManager>(shared_from_this());
    session->addDoneLogicForAction(
        [weak](const std::shared_ptr<FXSessionBase>& s, const FXOptionalError& error) {
            if (auto manager = weak.lock()) manager->defaultDoneLogicWithSessionWithError(s, error);
        },
        action);
}

void NDManager::defaultDoneLogicWithSessionWithError(const std::shared_ptr<FXSessionBase>& session,
                                                     const FXOptionalError& error) {
    if (!error) return;
    platform::Value info{{kNDNoticeErrDomain, error->domain}, {kNDNoticeResultCode, std::to_string(error->code)}};
    FXTRACE(FXTraceLevelDebug, kNDTraceCategory, "action:%@,error:%d", error->domain, error->code);
    auto ndSession = std::dynamic_pointer_cast<NDOperationSession>(session);
    std::any object;
    if (ndSession && ndSession->currentOperation) object = ndSession->currentOperation;
    platform::NotificationCenter::defaultCenter().post(ND_MANAGER_NTF_CENTER, this, info, object);
}

void NDManager::finalLogic(const std::shared_ptr<FXSessionBase>& session) {
    if (!session) return;
    const FXId cancelContext = session->cancelContext();
    auto context = FXCast<std::string>(cancelContext);
    FXTRACE(FXTraceLevelDebug, kNDTraceCategory, "final logic executing, canceled:[%d], context:[%@]",
            session->isCanceled() ? 1 : 0, context ? *context : std::string("(null)"));
    if (!session->isCanceled() || !context || *context != "cancelTransfer") return;
    auto ndSession = std::dynamic_pointer_cast<NDOperationSession>(session);
    if (!ndSession) return;
    auto upload = ndSession->record(ndkey::pcUploadFileInput);
    if (!upload || !upload->uploadtaskID || upload->uploadtaskID->empty()) return;
    const auto& taskID = upload->uploadtaskID;
    const auto& localPath = upload->localFilePath;
    CancelUploadTaskHook hook;
    {
        std::lock_guard lock(hookMutex());
        hook = cancelUploadHook();
    }
    if (hook) hook(*taskID, localPath ? std::filesystem::path(*localPath).filename().string() : std::string());
}

std::uint32_t NDManager::refuse(platform::Error* error, const char* trace, long code) {
    if (trace && *trace) FXTRACE(FXTraceLevelError, kNDTraceCategory, trace);
    if (error) *error = platform::Error{kNIMBRAErrorDomain, code, ""};
    return 0;
}

std::uint32_t NDManager::runSessionWithStoredInput(const std::shared_ptr<NDOperationSession>& session,
                                                   const std::shared_ptr<FXGeneralActionBase>& mainAction,
                                                   NDAnySessionKey key, const std::shared_ptr<NDRequestBase>& input,
                                                   const char* ownDoneLogic) {
    if (!session) return 0;
    session->setProperty(key.name(), FXWrap(input));
    if (input) {
        session->setCallbackTarget(input->callbackTarget.lock());
        session->setCallbackSelector(input->callbackSelector);
    }
    if (ownDoneLogic) {
        std::string name = ownDoneLogic;
        session->addDoneLogicForAction(
            [name](const std::shared_ptr<FXSessionBase>&, const FXOptionalError&) {
                FXTRACE(FXTraceLevelDebug, kNDTraceCategory, name);
            },
            mainAction);
    } else {
        addDefaultDoneLogicforActionWithSession(mainAction, session);
    }
    return runActionsWithSession(session);
}

std::uint32_t NDManager::startOperationWithInput(const std::string& actionClass, NDAnySessionKey key,
                                                 const std::shared_ptr<NDRequestBase>& input, bool valid,
                                                 platform::Error* error, const std::string& source,
                                                 const char* refusalTrace, const char* ownDoneLogic) {
    if (!valid || !input) return refuse(error, refusalTrace);
    auto action = namedActionOfClass(actionClass);
    auto session = std::dynamic_pointer_cast<NDOperationSession>(
        requestOperationSessionWithActions({FXActionExecutingItem::itemWithAction(action)}, source));
    return runSessionWithStoredInput(session, action, key, input, ownDoneLogic);
}

void NDManager::setProcessCancelUploadTaskHook(CancelUploadTaskHook hook) {
    std::lock_guard lock(hookMutex());
    cancelUploadHook() = std::move(hook);
}

void NDManager::applicationDidLogin(const FXId&) {
    NDUtils::releaseConfigInfo();
    auto config = NDUtils::getConfigInfo();
    NDDatabaseManager::shareInstance()->openDatabase(config->strUserSysId.value_or(""));
}

void NDManager::applicationDidLogout() {
    FXTRACE(FXTraceLevelInfo, "NDManager", "close database");
    NDDatabaseManager::shareInstance()->closeDatabase();
    NDUtils::cleanFolderPresetCatalogIDCache();
}

void NDManager::oAuthWillClean() {
    auto sysId = NDUtils::getConfigInfo()->strUserSysId;
    if (sysId && !sysId->empty()) NDDatabaseManager::shareInstance()->removeDatabase(*sysId);
}

// ============================================================ controlling a running backup or restore

std::uint32_t NDManager::pauseBackUpTaskError(std::uint32_t sequence, platform::Error*) {
    pauseOperation(sequence);
    return 0xFFFFFFFFu;
}

std::uint32_t NDManager::pauseRestoreTaskError(std::uint32_t sequence, platform::Error*) {
    pauseOperation(sequence);
    return 0xFFFFFFFFu;
}

std::uint32_t NDManager::cancelBackUpTaskError(std::uint32_t sequence, platform::Error*) {
    cancelOperationWithContext(sequence, FXId(std::string("cancelBackUp")));
    return 0xFFFFFFFFu;
}

std::uint32_t NDManager::cancelRestoreTaskError(std::uint32_t sequence, platform::Error*) {
    cancelOperationWithContext(sequence, FXId(std::string("cancelRestore")));
    return 0xFFFFFFFFu;
}

std::uint32_t NDManager::resumeTaskError(std::uint32_t sequence, platform::Error*) {
    resumeOperation(sequence);
    return 0xFFFFFFFFu;
}
