#include "DUZeruvuvoz/Action/Catalog/MkDirAction.h"

#include "DUZeruvuvoz/Accessor/NDServiceIFAccessor.h"
#include "DUZeruvuvoz/Action/Catalog/CatalogSelectorRegistry.h"
#include "DUZeruvuvoz/Action/Catalog/NDPathBatch.h"
#include "DUZeruvuvoz/Manager/NDDatabaseManager.h"
#include "DUZeruvuvoz/Manager/NDManager.h"
#include "DUZeruvuvoz/Manager/NDOperationSession.h"
#include "DUZeruvuvoz/Manager/NDSessionKeys.h"
#include "DUZeruvuvoz/Model/CommDefine/NDComponentKeys.h"
#include "DUZeruvuvoz/Model/CommDefine/NDManagerOperation.h"
#include "DUZeruvuvoz/Model/CreatCatalogParam.h"
#include "DUZeruvuvoz/Model/CreatMultiCatalogParam.h"
#include "DUZeruvuvoz/Model/FileNode.h"
#include "DUZeruvuvoz/Model/GetFileInfoParam.h"
#include "DUZeruvuvoz/Model/ListDirParam.h"
#include "DUZeruvuvoz/Model/MkDirParam.h"
#include "DUZeruvuvoz/Reply/NDReplySchema.h"
#include "DUZeruvuvoz/Utils/NDConfigInfo.h"
#include "DUZeruvuvoz/Utils/NDUtils.h"
#include "DUZeruvuvoz/Utils/NDXmlCodec.h"
#include "FXSchedule/X/Common/FXDictionary.h"
#include "FXSchedule/X/IFAccessor/FXHttpBaseAccessor.h"
#include "FXSchedule/X/Manager/FXManagerBase.h"

namespace {
constexpr std::size_t kMkDirBatch = 50;
using IDs = std::vector<std::string>;
using B = NDPathBatch;

std::shared_ptr<CreatMultiCatalogReq> mkDirRequestOf(const std::shared_ptr<NDOperationSession>& session) {
    auto input = session->record(ndkey::creatMultiCatalogInput);
    return input ? input->creatMultiCatalogReq : nullptr;
}

std::int64_t mkDirPathCount(const std::shared_ptr<NDOperationSession>& session) {
    auto input = session->record(ndkey::mkDirInput);
    return input ? static_cast<std::int64_t>(input->path.size()) : 0;
}

// A folder made for a user who has signed out since is not theirs to write
// into the cache open now: the answer then counts as a failed exchange.
void setResult(const NDOperationSession& session, const std::shared_ptr<NDManagerOperation>& operation,
               const std::shared_ptr<FXDictionary>& reply) {
    auto flag = reply->objectForKeyAs<bool>(kFXHttpRespIsSucc);
    auto code = reply->objectForKeyAs<std::string>(kNDReplyResultCode);
    operation->isSuccess = flag && *flag;
    operation->resultCode = code ? std::optional<std::string>(*code) : std::nullopt;
    if (session.beganUnderAnotherDatabase()) {
        FXTRACE(FXTraceLevelInfo, kNDTraceCategory, "the database was closed since the folders were asked for, not kept");
        operation->isSuccess = false;
        operation->resultCode = "-1";
    }
}

bool succeeded(const std::shared_ptr<NDManagerOperation>& operation) {
    return operation->isSuccess && operation->resultCode == "0";
}
}  // namespace

MkDirAction::MkDirAction() {
    expose<&MkDirAction::createCatalogCallback>();
    expose<&MkDirAction::handleMkDir>();
    expose<&MkDirAction::getFileInfoCallback>();
    expose<&MkDirAction::listDirCallback>();
}

void MkDirAction::startActionWithSession(const std::shared_ptr<FXSessionBase>& base) {
    auto session = std::dynamic_pointer_cast<NDOperationSession>(base);
    if (!session) return;
    session->currentOperation = NDManagerOperation::operationWithTypeAndSequence(49, session->mainOpSequence());
    auto request = mkDirRequestOf(session);
    Entries entries = request ? request->newctlgLst : Entries{};
    if (entries.size() < 2)
        createSingleCatalogWithNewCtlg(session, entries);
    else
        creatMultiCatalogWithNewCtlg(session, entries);
}

void MkDirAction::report(const std::shared_ptr<NDOperationSession>& session, const FileNodes& nodes,
                         std::int64_t processed) {
    auto output = std::make_shared<MkDirOutput>();
    output->fileNodesArray = nodes;
    output->processedCount = processed;
    output->totalCount = mkDirPathCount(session);
    auto callback = FXDictionary::dictionary();
    callback->setObjectForKey(FXWrap(session->currentOperation), ND_COMPONET_KEY_OPERATION_INFO);
    callback->setObjectForKey(session->recordObject(ndkey::mkDirInput), ND_COMPONET_KEY_REQUEST_INFO);
    callback->setObjectForKey(FXWrap(output), ND_COMPONET_KEY_RESPONSE_INFO);
    session->performCallback(FXWrap(callback));
}

void MkDirAction::failWithCallback(const std::shared_ptr<NDOperationSession>& session) {
    auto callback = FXDictionary::dictionary();
    callback->setObjectForKey(FXWrap(session->currentOperation), ND_COMPONET_KEY_OPERATION_INFO);
    callback->setObjectForKey(session->recordObject(ndkey::mkDirInput), ND_COMPONET_KEY_REQUEST_INFO);
    session->performCallback(FXWrap(callback));
    hostManager()->actionExecuteFailWithError(session, std::nullopt);
}

void MkDirAction::nextOrSuccess(const std::shared_ptr<NDOperationSession>& session, const Entries& remainder) {
    if (!remainder.empty())
        creatMultiCatalogWithNewCtlg(session, remainder);
    else
        hostManager()->actionExecuteSuccess(session);
}

void MkDirAction::createSingleCatalogWithNewCtlg(const std::shared_ptr<NDOperationSession>& session,
                                                 const Entries& entries) {
    auto input = std::make_shared<CreatCatalogInput>();
    if (auto request = mkDirRequestOf(session)) input->ownerMSISDN = request->account;
    if (!entries.empty() && entries.back()) {
        input->parentcatalogID = entries.back()->prtCtlgID;
        if (!entries.back()->childCtlgNmLst.empty()) input->newcatalogName = entries.back()->childCtlgNmLst.back();
    }
    auto sequence = NDServiceIFAccessor::defaultAccessor()->createCatalogWithTargetWithActionWithObject(
        FXWrap(input), shared_from_this(), fxSelector<&MkDirAction::createCatalogCallback>(), FXWrap(session->currentOperation));
    session->currentAccessorSequence = sequence;
    if (sequence != 0) return;
    session->currentOperation->isSuccess = false;
    session->currentOperation->resultCode = "-1";
    failWithCallback(session);
}

void MkDirAction::createCatalogCallback(const FXId& replyObject) {
    auto reply = FXDictionaryOf(replyObject);
    auto operation = reply ? reply->objectForKeyAs<NDManagerOperation>(kFXHttpRespCbkObj) : nullptr;
    auto manager = hostManager();
    auto session = operation && manager
                       ? std::dynamic_pointer_cast<NDOperationSession>(manager->usingOperationSession(operation->sequence))
                       : nullptr;
    if (!session) return;
    setResult(*session, operation, reply);
    auto info = reply->objectForKeyAs<FXDictionary>(ndreply::catalog::element.name);
    if (!succeeded(operation) || !info) {
        failWithCallback(session);
    } else {
        using C = NDXmlCodec;
        auto text = [&](const char* key) { return C::textOf(info->objectForKey(key)); };
        auto node = std::make_shared<FileNode>();
        node->isFile = false;
        node->fileNodeID = text("catalogID");
        // Replies carry the parent as "parentCatalogId"; older ones spell it "parentCatalogID".
        node->parentID = info->containsKey("parentCatalogId") ? text("parentCatalogId") : text("parentCatalogID");
        node->name = C::nameOf(text("catalogName"));
        node->type = 0;
        node->eTag = C::int64Of(info->objectForKey("dirEtag"));
        node->updateTime = text("updateTime");
        node->createTime = text("createTime");
        node->eTagOprType = static_cast<std::int32_t>(C::int32Of(info->objectForKey("ETagOprType")));
        node->isFixed = false;
        node->remotePath = text("path");
        {
            // Into the asker's cache only, should the sign-out come after the check above.
            NDDatabaseManager::TenureHold held(session->databaseMark);
            NDDatabaseManager::shareInstance()->insertFolderViewFolderCacheWithArray({node});
        }
        report(session, {node}, 1);
        manager->actionExecuteSuccess(session);
    }
    manager->endUsingOperationSession(session);
}

void MkDirAction::creatMultiCatalogWithNewCtlg(const std::shared_ptr<NDOperationSession>& session,
                                               const Entries& entries) {
    auto input = std::make_shared<CreatMultiCatalogInput>();
    input->creatMultiCatalogReq = std::make_shared<CreatMultiCatalogReq>();
    if (auto request = mkDirRequestOf(session)) input->creatMultiCatalogReq->account = request->account;
    auto split = entries.begin() + static_cast<std::ptrdiff_t>(std::min(kMkDirBatch, entries.size()));
    input->creatMultiCatalogReq->newctlgLst.assign(entries.begin(), split);
    auto context = FXDictionary::dictionary();
    context->setObjectForKey(FXWrap(session), "ndSession");
    context->setObjectForKey(Entries(split, entries.end()), "nextCatalogArray");
    auto sequence = NDServiceIFAccessor::defaultAccessor()->createMultiCatalogWithTargetWithActionWithObject(
        FXWrap(input), shared_from_this(), fxSelector<&MkDirAction::handleMkDir>(), FXWrap(context));
    session->currentAccessorSequence = sequence;
    if (sequence != 0) return;
    session->currentOperation->isSuccess = false;
    session->currentOperation->resultCode = "-1";
    failWithCallback(session);
}

void MkDirAction::handleMkDir(const FXId& replyObject) {
    auto reply = FXDictionaryOf(replyObject);
    auto manager = hostManager();
    auto session = B::usingSessionCarriedByReply(manager, replyObject, "ndSession", nullptr);
    if (!session) return;
    setResult(*session, session->currentOperation, reply);
    bool ok = succeeded(session->currentOperation);
    if (!ok) failWithCallback(session);
    manager->endUsingOperationSession(session);
    if (ok) refreshDateByCallBackInfo(reply);
}

MkDirAction::FileNodes MkDirAction::saveCreatMultiCatalogDataToDB(const FXId& outputObject) {
    FileNodes nodes;
    auto output = FXCast<CreatMultiCatalogOutput>(outputObject);
    auto res = output ? output->creatMultiCatalogRes : nullptr;
    if (!res || !res->ctlgNodeList) return nodes;
    auto now = NDUtils::getcurrentDateStr();
    for (const auto& parent : *res->ctlgNodeList) {
        if (!parent || !parent->childNodeList) continue;
        for (const auto& child : *parent->childNodeList) {
            auto node = std::make_shared<FileNode>();
            node->isFile = false;
            node->fileNodeID = child->catalogID;
            node->parentID = parent->catalogID;
            node->name = child->catalogName;
            node->type = 0;
            node->eTag = child->dirEtag;
            node->updateTime = now;
            node->createTime = std::string();
            nodes.push_back(node);
        }
    }
    if (!nodes.empty()) NDDatabaseManager::shareInstance()->insertFolderViewFolderCacheWithArray(nodes);
    return nodes;
}

void MkDirAction::refreshDateByCallBackInfo(const std::shared_ptr<FXDictionary>& reply) {
    auto context = reply->objectForKeyAs<FXDictionary>(kFXHttpRespCbkObj);
    auto carried = context->objectForKeyAs<NDOperationSession>("ndSession");
    auto manager = hostManager();
    auto session = std::dynamic_pointer_cast<NDOperationSession>(
        manager->usingOperationSession(carried->currentOperation->sequence));
    if (!session) return;
    std::optional<NDDatabaseManager::TenureHold> held(std::in_place, session->databaseMark);
    auto nodes = saveCreatMultiCatalogDataToDB(reply->objectForKey("CreatMultiCatalogOutput"));
    held.reset();
    auto remainderPtr = context->objectForKeyAs<Entries>("nextCatalogArray");
    Entries remainder = remainderPtr ? *remainderPtr : Entries{};
    auto mode = B::refreshMode();
    if (mode == 0) {
        report(session, nodes, mkDirPathCount(session) - static_cast<std::int64_t>(remainder.size()));
        nextOrSuccess(session, remainder);
    } else {
        auto refresh = FXDictionary::dictionary();
        refresh->setObjectForKey(FXId(session->mainOpSequence()), "Session");
        refresh->setObjectForKey(remainder, "nextCtlgArray");
        refresh->setObjectForKey(nodes, "objOutput");
        IDs paths;
        for (const auto& node : nodes) {
            auto path = NDUtils::convertIDToPath(node);
            if (!path) continue;
            if (mode == 1) {
                paths.push_back(*path);
            } else {
                paths.push_back(B::parentFolderOf(*path));
            }
        }
        if (mode == 1 && paths.empty()) {
            finishBatch(session, refresh);
        } else if (mode == 1) {
            auto input = std::make_shared<GetFileInfoInput>();
            input->path = paths;
            input->isFromCache = false;
            input->callbackTarget = shared_from_this();
            input->callbackSelector = fxSelector<&MkDirAction::getFileInfoCallback>();
            input->callbackContext = FXWrap(refresh);
            if (NDManager::shareInstance()->getFileInfoError(input, nullptr) == 0)
                manager->actionExecuteFailWithError(session, std::nullopt);
        } else {
            paths = NDUtils::removeMultiIDs(paths);
            if (paths.empty()) {
                nextOrSuccess(session, remainder);
            } else {
                refresh->setObjectForKey(IDs(paths.begin() + 1, paths.end()), "syncPathArray");
                if (!listParent(paths.front(), refresh)) manager->actionExecuteFailWithError(session, std::nullopt);
            }
        }
    }
    manager->endUsingOperationSession(session);
}

bool MkDirAction::listParent(const std::string& path, const std::shared_ptr<FXDictionary>& context) {
    return B::listFolderAgain(path, shared_from_this(), fxSelector<&MkDirAction::listDirCallback>(), context);
}

void MkDirAction::finishBatch(const std::shared_ptr<NDOperationSession>& session,
                              const std::shared_ptr<FXDictionary>& context) {
    auto made = context->objectForKeyAs<FileNodes>("objOutput");
    auto remainderPtr = context->objectForKeyAs<Entries>("nextCtlgArray");
    Entries remainder = remainderPtr ? *remainderPtr : Entries{};
    FileNodes rows;
    auto db = NDDatabaseManager::shareInstance();
    if (made)
        for (const auto& node : *made)
            if (auto row = db->queryFolderViewFolderCacheByCatalogID(node->fileNodeID)) rows.push_back(row);
    report(session, rows, mkDirPathCount(session) - static_cast<std::int64_t>(remainder.size()));
    nextOrSuccess(session, remainder);
}

void MkDirAction::getFileInfoCallback(const FXId& callbackObject) {
    auto manager = hostManager();
    std::shared_ptr<FXDictionary> context;
    auto session = B::usingSessionOfRefresh<GetFileInfoInput>(manager, callbackObject, &context);
    if (!session) return;
    auto callback = FXDictionaryOf(callbackObject);
    auto output = callback->objectForKeyAs<GetFileInfoOutput>(ND_COMPONET_KEY_RESPONSE_INFO);
    if (!output || output->processedCount >= output->totalCount) finishBatch(session, context);
    manager->endUsingOperationSession(session);
}

void MkDirAction::listDirCallback(const FXId& callbackObject) {
    auto manager = hostManager();
    std::shared_ptr<FXDictionary> context;
    auto session = B::usingSessionOfRefresh<ListDirInput>(manager, callbackObject, &context);
    if (!session) return;
    auto callback = FXDictionaryOf(callbackObject);
    auto listed = callback->objectForKeyAs<ListDirOutput>(ND_COMPONET_KEY_RESPONSE_INFO);
    if (B::isFinalListing(listed)) {
        auto remaining = context->objectForKeyAs<IDs>("syncPathArray");
        if (remaining && !remaining->empty()) {
            auto next = remaining->front();
            context->setObjectForKey(IDs(remaining->begin() + 1, remaining->end()), "syncPathArray");
            if (!listParent(next, context)) manager->actionExecuteFailWithError(session, std::nullopt);
        } else {
            finishBatch(session, context);
        }
    }
    manager->endUsingOperationSession(session);
}
