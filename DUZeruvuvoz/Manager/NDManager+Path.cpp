// The manager's operations of the path-based file API: remote paths become
// server IDs through the local caches before the one action runs.
#include "DUZeruvuvoz/Action/CatalogActionRegistry.h"
#include "DUZeruvuvoz/Manager/NDDatabaseManager.h"
#include "DUZeruvuvoz/Manager/NDManager.h"
#include "DUZeruvuvoz/Manager/NDManagerSelectorRegistry.h"
#include "DUZeruvuvoz/Manager/NDOperationSession.h"
#include "DUZeruvuvoz/Manager/NDSessionKeys.h"
#include "DUZeruvuvoz/Model/CopyContentCatalogParam.h"
#include "DUZeruvuvoz/Model/CopyParam.h"
#include "DUZeruvuvoz/Model/CreatMultiCatalogParam.h"
#include "DUZeruvuvoz/Model/DeleteParam.h"
#include "DUZeruvuvoz/Model/FileNode.h"
#include "DUZeruvuvoz/Model/GetDiskParam.h"
#include "DUZeruvuvoz/Model/GetDiskSizeParam.h"
#include "DUZeruvuvoz/Model/GetFileInfoParam.h"
#include "DUZeruvuvoz/Model/ListByTypeParam.h"
#include "DUZeruvuvoz/Model/ListDirParam.h"
#include "DUZeruvuvoz/Model/ListSubDirContentParam.h"
#include "DUZeruvuvoz/Model/ListSubDirParam.h"
#include "DUZeruvuvoz/Model/MgtVirDirInfoParam.h"
#include "DUZeruvuvoz/Model/MkDirParam.h"
#include "DUZeruvuvoz/Model/MoveContentCatalogParam.h"
#include "DUZeruvuvoz/Model/MoveParam.h"
#include "DUZeruvuvoz/Model/MultiGetCatalogInfosParam.h"
#include "DUZeruvuvoz/Model/RenameParam.h"
#include "DUZeruvuvoz/Model/SearchParam.h"
#include "DUZeruvuvoz/Model/SyncDirFileInfoParam.h"
#include "DUZeruvuvoz/Model/UpdateCatalogInfoParam.h"
#include "DUZeruvuvoz/Model/UpdateContentInfoParam.h"
#include "DUZeruvuvoz/Utils/NDConfigInfo.h"
#include "DUZeruvuvoz/Utils/NDTextChecks.h"
#include "DUZeruvuvoz/Utils/NDUtils.h"
#include "FXCore/X/Foundation/FXFormat.h"
#include "FXSchedule/X/Action/FXActionExecutingItem.h"
#include "FXSchedule/X/Action/FXGeneralActionBase.h"
#include "FXSchedule/X/Common/FXDictionary.h"

namespace {
using Text = std::optional<std::string>;
constexpr const char* kPathIllegal = "IllegalInputParam!";
using ndtext::given;

// Turns one element into a server ID; nothing refused, else the error code.
struct Resolved {
    std::vector<std::string>* folders;
    std::vector<std::string>* files;
    std::shared_ptr<FXDictionary> remote;  // null: not kept
    bool skipNodeWithoutID = false;
};
long resolveElement(const std::string& element, Resolved& out, long notFoundCode) {
    switch (NDUtils::getNDPathType(element)) {
        case 1:
        case 2: {
            auto node = NDUtils::convertPathToID(element);
            if (!node) return notFoundCode;
            if (!node->fileNodeID) {
                if (out.skipNodeWithoutID) return 0;
                return notFoundCode;
            }
            (node->isFile ? out.files : out.folders)->push_back(*node->fileNodeID);
            if (out.remote) out.remote->setObjectForKey(FXWrap(node), *node->fileNodeID);
            return 0;
        }
        case 3: out.folders->push_back(element.substr(0, element.size() - 1)); return 0;
        case 4: out.files->push_back(element); return 0;
        default: return 6;
    }
}

std::shared_ptr<FXDictionary> newDictionary() { return FXDictionary::dictionary(); }
}  // namespace

bool NDManager::checkParmlistDirError(const std::shared_ptr<ListDirInput>& input, platform::Error* error) {
    if (!input || !given(input->path) || input->startIndex > input->endIndex ||
        (input->startIndex > 0 && input->startIndex == input->endIndex)) {
        refuse(error, kPathIllegal);
        return false;
    }
    return true;
}

std::uint32_t NDManager::fillSyncDirFileInfoDataAndGetDiskDataAndLastUpdateTimeWithListDirPathError(
    const std::shared_ptr<SyncDirFileInfoInput>& sync, const std::shared_ptr<GetDiskInput>& getDisk,
    Text* lastUpdateTime, const Text& path, platform::Error* error) {
    auto config = NDUtils::getConfigInfo();
    auto db = NDDatabaseManager::shareInstance();
    std::shared_ptr<FileNode> node;
    auto form = NDUtils::getNDPathType(path);
    if (form == 1) {
        node = NDUtils::convertPathToID(path);
    } else if (form == 3) {
        auto id = path->substr(0, path->size() - 1);
        node = db->queryFolderViewFolderCacheByCatalogID(id);
        if (!node) {
            node = std::make_shared<FileNode>();
            node->fileNodeID = id;
        }
    } else {
        return refuse(error, kPathIllegal);
    }
    if (getDisk) {
        getDisk->msisdn = config->strUserID;
        getDisk->catalogID = node ? node->fileNodeID : std::nullopt;
    }
    Text catalog;
    if (config->orlenta_FileOprListDirSyncType == 1) {
        if (!db->querySdkConfigValueForKey(kNDSdkCacheClear4SyncTypeChanged).has_value() ||
            db->querySdkConfigValueForKey(kNDSdkCacheClear4SyncTypeChanged)->empty()) {
            db->deleteAllFolderViewFileCache();
            db->deleteAllFolderViewFolderCache();
            db->deleteAllFileTypeViewCache();
            db->deleteAllFileTypeRequestCache();
            db->setSdkConfigValueForKey("1", kNDSdkCacheClear4SyncTypeChanged);
        }
        node = db->queryFolderViewFolderCacheByCatalogID(NDUtils::queryCloudCatalogID(std::string(kNDPresetRootID)));
        catalog = std::string(kNDPresetRootID);
    } else if (node) {
        if (node->isFile) return refuse(error, kPathIllegal);
        catalog = node->fileNodeID;
    }
    auto req = std::make_shared<SyncDirFileInfoReq>();
    req->account = config->strUserID;
    if (catalog) req->catalogIDList = {*catalog};
    req->syncToken = node && node->syncToken ? std::strtoll(node->syncToken->c_str(), nullptr, 10) : 0;
    sync->syncDirFileInfoReq = req;
    if (lastUpdateTime) *lastUpdateTime = node ? node->localUpdateTime : std::nullopt;
    return 0xFFFFFFFFu;
}

std::uint32_t NDManager::getFileInfoAndCatalogInfoError(const std::vector<std::string>& fileIDs,
                                                        const std::vector<std::string>& catalogIDs,
                                                        platform::Error* error) {
    if (fileIDs.empty() && catalogIDs.empty())
        return refuse(error, "IllegalInputParam! fileIDArray and catalogIDArray can not both empty!");
    auto multi = std::make_shared<MultiGetCatalogInfosInput>();
    multi->multiGetCatalogInfosReq = std::make_shared<MultiGetCatalogInfosReq>();
    multi->multiGetCatalogInfosReq->account = NDUtils::getConfigInfo()->strUserID;
    multi->multiGetCatalogInfosReq->fileIDList = fileIDs;
    multi->multiGetCatalogInfosReq->ctlgIDList = catalogIDs;
    auto info = std::make_shared<GetFileInfoInput>();
    auto session = requestOperationSessionWithActionOperationTypeActionRequstShouldGetUserPresetIDCatalogList(
        fxActionName<GetFileInfoAction>(), 48, info, false, {}, fxSelector<&NDManager::getFileInfoAndCatalogInfoError>());
    if (!session) return 0;
    session->isFromCache = false;
    session->setRecord(ndkey::multiGetCatalogInfosInput, multi);
    return runSessionWithInput(session, actionOfClass(fxActionName<GetFileInfoAction>()), ndkey::getfileInfoInput, info);
}

// Copy and move differ in their request record, their names and the code of
// a source that is empty or the target itself.
template <class Request, class Input>
std::uint32_t NDManager::copyOrMove(const std::shared_ptr<Input>& input, platform::Error* error, bool copy,
                                  NDSessionKey<Request> requestKey, NDSessionKey<Input> inputKey) {
    if (!input || input->sourcePath.empty() || !given(input->destPath)) return refuse(error, "");
    auto request = std::make_shared<Request>();
    request->msisdn = NDUtils::getConfigInfo()->strUserID;
    auto remote = newDictionary();
    Resolved out{&request->catalogInfoList, &request->contentInfoList, remote};
    for (const auto& element : input->sourcePath) {
        if (element.empty() || element == *input->destPath) return refuse(error, "", copy ? 8 : 6);
        if (long code = resolveElement(element, out, 8)) return refuse(error, "", code);
    }
    request->catalogInfoList = NDUtils::removeMultiIDs(request->catalogInfoList);
    request->contentInfoList = NDUtils::removeMultiIDs(request->contentInfoList);
    auto dest = NDUtils::convertPathToID(input->destPath);
    if (!dest || !dest->fileNodeID) return refuse(error, "", 8);
    dest->remotePath = input->destPath;
    request->newcatalogID = dest->fileNodeID;
    remote->setObjectForKey(FXWrap(dest), *dest->fileNodeID);
    auto action = copy ? actionOf<CopyAction>() : actionOf<MoveAction>();
    auto session = std::dynamic_pointer_cast<NDOperationSession>(requestOperationSessionWithActions(
        {FXActionExecutingItem::itemWithAction(action)}, copy ? fxSelector<&NDManager::copyError>() : fxSelector<&NDManager::moveError>()));
    if (!session) return 0;
    session->remotepathDic = remote;
    session->setRecord(requestKey, request);
    return runSessionWithInput(session, action, inputKey, input,
                               copy ? "handleGetCopyContentCatalogActionSesssion" : "handleMoveContentCatalogActionSesssion");
}

std::uint32_t NDManager::copyError(const std::shared_ptr<CopyInput>& input, platform::Error* error) {
    return copyOrMove(input, error, true, ndkey::cpyContentCatalogInput, ndkey::cpyInput);
}

std::uint32_t NDManager::moveError(const std::shared_ptr<MoveInput>& input, platform::Error* error) {
    return copyOrMove(input, error, false, ndkey::moveContentCatalogInput, ndkey::moveInput);
}

std::uint32_t NDManager::deleteDirError(const std::shared_ptr<DeleteInput>& input, platform::Error* error) {
    if (!input || input->path.empty()) return refuse(error, "");
    auto request = std::make_shared<MgtVirDirInfoInput>();
    request->mgtVirDirInfoReq = std::make_shared<MgtVirDirInfoReq>();
    auto& req = *request->mgtVirDirInfoReq;
    req.virCatalogID = std::string("00019700101000000054");
    req.opr = 2;
    req.account = NDUtils::getConfigInfo()->strUserID;
    auto remote = newDictionary();
    Resolved out{&req.catalogIDList, &req.contentIDList, remote};
    for (const auto& element : input->path)
        if (long code = resolveElement(element, out, 8)) return refuse(error, "", code);
    auto action = actionOf<DeleteAction>();
    auto session = std::dynamic_pointer_cast<NDOperationSession>(
        requestOperationSessionWithActions({FXActionExecutingItem::itemWithAction(action)}, fxSelector<&NDManager::deleteDirError>()));
    if (!session) return 0;
    session->remotepathDic = remote;
    session->setRecord(ndkey::mgtVirDirInfoInput, request);
    return runSessionWithInput(session, action, ndkey::deleteInput, input, "handleMgtVirDirInfoActionSesssion");
}

std::uint32_t NDManager::searchError(const std::shared_ptr<SearchInput>& input, platform::Error* error) {
    bool valid = input && !(input->searchType == 101 && (!given(input->path) || !given(input->query))) &&
                 !(input->searchType == 102 && !given(input->query)) && input->startIndex >= -1;
    return startOperation<SearchAction>(ndkey::searchInput, input, valid, error, fxSelector<&NDManager::searchError>(), "",
                          "handleSearchActionSesssion");
}

bool NDManager::dealRenamerenameInputUpdateContentInfoArrayUpdateCatalogInfoArrayRemoteDicErrorConfigInfoI(
    const std::shared_ptr<RenameInput>& input, FXArray& contents, FXArray& catalogs,
    const std::shared_ptr<FXDictionary>& remote, platform::Error* error, const std::shared_ptr<NDConfigInfo>& config,
    std::size_t i) {
    const std::string& element = input->originalPath[i];
    const std::string& name = input->name[i];
    auto nameRefused = [&] { return name.empty() || NDUtils::isContainsIllegalChar(name); };
    auto catalogUpdate = [&](const Text& id) {
        auto update = std::make_shared<UpdateCatalogInfoInput>();
        update->msisdn = config->strUserID;
        update->catalogID = id;
        update->catalogName = name;
        update->catalogType = -2;
        return update;
    };
    auto contentUpdate = [&](const Text& id) {
        auto update = std::make_shared<UpdateContentInfoInput>();
        update->msisdn = config->strUserID;
        update->contentID = id;
        update->contentName = name;
        return update;
    };
    switch (NDUtils::getNDPathType(element)) {
        case 1:
        case 2: {
            auto node = NDUtils::convertPathToID(element);
            if (!node) return refuse(error, "", 8) != 0;
            if (nameRefused()) return refuse(error, "") != 0;
            if (node->isFile)
                contents.push_back(FXWrap(contentUpdate(node->fileNodeID)));
            else
                catalogs.push_back(FXWrap(catalogUpdate(node->fileNodeID)));
            if (node->fileNodeID) remote->setObjectForKey(FXWrap(node), *node->fileNodeID);
            return true;
        }
        case 3:
            if (nameRefused()) return refuse(error, "") != 0;
            catalogs.push_back(FXWrap(catalogUpdate(element.substr(0, element.size() - 1))));
            return true;
        case 4:
            if (nameRefused()) return refuse(error, "") != 0;
            contents.push_back(FXWrap(contentUpdate(element)));
            return true;
        default: return refuse(error, "") != 0;
    }
}

std::uint32_t NDManager::renameError(const std::shared_ptr<RenameInput>& input, platform::Error* error) {
    if (!input || input->originalPath.empty() || input->name.empty() || input->originalPath.size() != input->name.size())
        return refuse(error, "");
    FXArray contents, catalogs;
    auto remote = newDictionary();
    auto config = NDUtils::getConfigInfo();
    for (std::size_t i = 0; i < input->originalPath.size(); ++i) {
        if (input->originalPath[i].empty()) return refuse(error, "", 8);
        if (!dealRenamerenameInputUpdateContentInfoArrayUpdateCatalogInfoArrayRemoteDicErrorConfigInfoI(
                input, contents, catalogs, remote, error, config, i))
            return 0;
    }
    auto action = actionOf<RenameAction>();
    auto session = std::dynamic_pointer_cast<NDOperationSession>(
        requestOperationSessionWithActions({FXActionExecutingItem::itemWithAction(action)}, fxSelector<&NDManager::renameError>()));
    if (!session) return 0;
    session->remotepathDic = remote;
    session->setValue(ndkey::updateContentInfoArray, contents);
    session->setValue(ndkey::updateCatalogInfoArray, catalogs);
    return runSessionWithInput(session, action, ndkey::renameInput, input, "handleRenamegActionSesssion");
}

std::uint32_t NDManager::listDirWith(const std::shared_ptr<ListDirInput>& input, platform::Error* error, bool ex) {
    if (!checkParmlistDirError(input, error)) return 0;
    auto sync = std::make_shared<SyncDirFileInfoInput>();
    auto getDisk = ex ? std::make_shared<GetDiskInput>() : nullptr;
    Text lastUpdate;
    if (!fillSyncDirFileInfoDataAndGetDiskDataAndLastUpdateTimeWithListDirPathError(sync, getDisk, &lastUpdate,
                                                                                    input->path, error))
        return 0;
    std::int32_t mode = input->isForceSync;
    if (mode == 0) {
        auto age = NDUtils::getLocalUpdateTimeToCurrentTime(lastUpdate);
        mode = age < 0 || age > NDUtils::getConfigInfo()->orlenta_SyncCacheTimeout ? 1 : 2;
    }
    bool askServer = mode == 1;
    const char* actionClass = ex ? fxActionName<ListDirExAction>() : fxActionName<ListDirAction>();
    auto session = requestOperationSessionWithActionOperationTypeActionRequstShouldGetUserPresetIDCatalogList(
        actionClass, ex ? 47 : 46, input, askServer, sync->syncDirFileInfoReq->catalogIDList,
        ex ? fxSelector<&NDManager::listDirExError>() : fxSelector<&NDManager::listDirError>());
    if (!session) return 0;
    session->isForceSync = askServer;
    session->setRecord(ndkey::syncDirFileInfoInput, sync);
    if (getDisk) session->setRecord(ndkey::getDiskInput, getDisk);
    return runSessionWithInput(session, actionOfClass(actionClass), ndkey::listDirInput, input);
}

std::uint32_t NDManager::listDirError(const std::shared_ptr<ListDirInput>& input, platform::Error* error) {
    return listDirWith(input, error, false);
}

std::uint32_t NDManager::listDirExError(const std::shared_ptr<ListDirInput>& input, platform::Error* error) {
    return listDirWith(input, error, true);
}

std::uint32_t NDManager::getFileInfoError(const std::shared_ptr<GetFileInfoInput>& input, platform::Error* error) {
    if (!input) return refuse(error, kPathIllegal);
    for (const auto& element : input->path)
        if (element.empty()) return refuse(error, kPathIllegal);
    if (input->path.empty()) return refuse(error, kPathIllegal);
    auto multi = std::make_shared<MultiGetCatalogInfosInput>();
    multi->multiGetCatalogInfosReq = std::make_shared<MultiGetCatalogInfosReq>();
    auto& req = *multi->multiGetCatalogInfosReq;
    req.account = NDUtils::getConfigInfo()->strUserID;
    Resolved out{&req.ctlgIDList, &req.fileIDList, nullptr, true};
    for (const auto& element : input->path)
        if (resolveElement(element, out, 6)) return refuse(error, kPathIllegal);
    auto session = requestOperationSessionWithActionOperationTypeActionRequstShouldGetUserPresetIDCatalogList(
        fxActionName<GetFileInfoAction>(), 48, input, !input->isFromCache, req.ctlgIDList, fxSelector<&NDManager::getFileInfoError>());
    if (!session) return 0;
    session->isFromCache = input->isFromCache;
    session->setRecord(ndkey::multiGetCatalogInfosInput, multi);
    return runSessionWithInput(session, actionOfClass(fxActionName<GetFileInfoAction>()), ndkey::getfileInfoInput, input);
}

std::uint32_t NDManager::mkDirError(const std::shared_ptr<MkDirInput>& input, platform::Error* error) {
    if (!input || input->path.empty()) return refuse(error, kPathIllegal);
    for (const auto& element : input->path) {
        if (element.empty()) return refuse(error, kPathIllegal);
        for (const auto& piece : FXSplit(element, '/'))
            if (NDUtils::isContainsIllegalChar(piece)) return refuse(error, kPathIllegal);
    }
    auto request = std::make_shared<CreatMultiCatalogInput>();
    request->creatMultiCatalogReq = std::make_shared<CreatMultiCatalogReq>();
    request->creatMultiCatalogReq->account = NDUtils::getConfigInfo()->strUserID;
    for (const auto& element : input->path) {
        auto entry = std::make_shared<NewCtlg>();
        auto node = NDUtils::convertPathToParentID(element.substr(0, element.size() - 1));
        if (!node) continue;
        if (!node->isFile) {
            entry->prtCtlgID = node->parentID;
            if (node->name) entry->childCtlgNmLst.push_back(*node->name);
        }
        if (node->name) request->creatMultiCatalogReq->newctlgLst.push_back(entry);
    }
    if (input->path.size() > 1)
        for (const auto& entry : request->creatMultiCatalogReq->newctlgLst)
            for (const auto& name : entry->childCtlgNmLst)
                if (NDUtils::isContainsIllegalChar(name)) return refuse(error, kPathIllegal);
    auto action = actionOf<MkDirAction>();
    auto session = std::dynamic_pointer_cast<NDOperationSession>(
        requestOperationSessionWithActions({FXActionExecutingItem::itemWithAction(action)}, fxSelector<&NDManager::mkDirError>()));
    if (!session) return 0;
    session->setRecord(ndkey::creatMultiCatalogInput, request);
    return runSessionWithInput(session, action, ndkey::mkDirInput, input);
}

std::uint32_t NDManager::getDiskSizeError(const std::shared_ptr<GetDiskSizeInput>& input, platform::Error* error) {
    return startOperation<GetDiskSizeAction>(ndkey::getDiskSizeInput, input ? input : std::make_shared<GetDiskSizeInput>(),
                          true, error, fxSelector<&NDManager::getDiskSizeError>());
}

std::uint32_t NDManager::listByTypeError(const std::shared_ptr<ListByTypeInput>& input, platform::Error* error) {
    return startOperation<ListByTypeAction>(ndkey::listByTypeInput, input ? input : std::make_shared<ListByTypeInput>(),
                          true, error, fxSelector<&NDManager::listByTypeError>());
}

std::uint32_t NDManager::listSubDirError(const std::shared_ptr<ListSubDirInput>& input, platform::Error* error) {
    return startOperation<ListSubDirAction>(ndkey::listSubDirInput, input, input && given(input->catalogID), error,
                          fxSelector<&NDManager::listSubDirError>());
}

std::uint32_t NDManager::listSubDirContentError(const std::shared_ptr<ListSubDirContentInput>& input,
                                                platform::Error* error) {
    if (!input || !given(input->path)) return refuse(error, kPathIllegal);
    auto action = actionOf<ListSubDirContentAction>();
    auto session = std::dynamic_pointer_cast<NDOperationSession>(requestOperationSessionWithActions(
        {FXActionExecutingItem::itemWithAction(action)}, fxSelector<&NDManager::listSubDirContentError>()));
    if (!session) return 0;
    // No done logic: a failure posts nothing.
    session->setRecord(ndkey::listSubDirContentInput, input);
    session->setCallbackTarget(input->callbackTarget.lock());
    session->setCallbackSelector(input->callbackSelector);
    return runActionsWithSession(session);
}
