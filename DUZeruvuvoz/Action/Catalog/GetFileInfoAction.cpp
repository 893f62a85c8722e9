#include "DUZeruvuvoz/Action/Catalog/GetFileInfoAction.h"


#include "DUZeruvuvoz/Accessor/NDServiceIFAccessor.h"
#include "DUZeruvuvoz/Action/Catalog/CatalogSelectorRegistry.h"
#include "DUZeruvuvoz/Action/Catalog/NDFolderCacheUpdate.h"
#include "DUZeruvuvoz/Manager/NDDatabaseManager.h"
#include "DUZeruvuvoz/Manager/NDOperationSession.h"
#include "DUZeruvuvoz/Manager/NDSessionKeys.h"
#include "DUZeruvuvoz/Model/CommDefine/NDComponentKeys.h"
#include "DUZeruvuvoz/Model/CommDefine/NDManagerOperation.h"
#include "DUZeruvuvoz/Model/FileNode.h"
#include "DUZeruvuvoz/Model/GetFileInfoParam.h"
#include "DUZeruvuvoz/Model/MultiGetCatalogInfosParam.h"
#include "DUZeruvuvoz/Utils/NDUtils.h"
#include "FXSchedule/X/Common/FXDictionary.h"
#include "FXSchedule/X/IFAccessor/FXHttpBaseAccessor.h"
#include "FXSchedule/X/Manager/FXManagerBase.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/TimeZone.h"
#include "platform/foundation/Value.h"
#include <algorithm>

namespace {
constexpr std::size_t kGetFileInfoBatch = 50;
constexpr const char* kDeletionMarkKey = "deletionMark";
using IDs = std::vector<std::string>;

std::shared_ptr<MultiGetCatalogInfosReq> getFileInfoRequestOf(const std::shared_ptr<NDOperationSession>& session) {
    auto input = session->record(ndkey::multiGetCatalogInfosInput);
    return input ? input->multiGetCatalogInfosReq : nullptr;
}

std::int64_t getFileInfoPathCount(const std::shared_ptr<NDOperationSession>& session) {
    auto input = session->record(ndkey::getfileInfoInput);
    return input ? static_cast<std::int64_t>(input->path.size()) : 0;
}

IDs idsOf(const std::shared_ptr<FXDictionary>& batch, const char* key) {
    auto ids = batch->objectForKeyAs<IDs>(key);
    return ids ? *ids : IDs{};
}

// The first `kGetFileInfoBatch` IDs, and what is left once every copy of them is gone.
IDs cut(IDs& ids) {
    IDs sent(ids.begin(), ids.begin() + static_cast<std::ptrdiff_t>(std::min(kGetFileInfoBatch, ids.size())));
    ids.erase(std::remove_if(ids.begin(), ids.end(),
                             [&](const std::string& id) { return std::find(sent.begin(), sent.end(), id) != sent.end(); }),
              ids.end());
    return sent;
}

std::shared_ptr<FXDictionary> callbackOf(const std::shared_ptr<NDOperationSession>& session) {
    auto callback = FXDictionary::dictionary();
    callback->setObjectForKey(FXWrap(session->currentOperation), ND_COMPONET_KEY_OPERATION_INFO);
    callback->setObjectForKey(session->recordObject(ndkey::getfileInfoInput), ND_COMPONET_KEY_REQUEST_INFO);
    return callback;
}
}  // namespace

GetFileInfoAction::GetFileInfoAction() { expose<&GetFileInfoAction::handleMultiGetCatalogFileInfos>(); }

void GetFileInfoAction::startActionWithSession(const std::shared_ptr<FXSessionBase>& base) {
    auto session = std::dynamic_pointer_cast<NDOperationSession>(base);
    if (!session) return;
    auto operation = NDManagerOperation::operationWithTypeAndSequence(48, session->mainOpSequence());
    session->currentOperation = operation;
    if (session->isFromCache) {
        getFileInfoFromCacheOpreation(session, operation);
        return;
    }
    auto request = getFileInfoRequestOf(session);
    auto batch = FXDictionary::dictionary();
    batch->setObjectForKey(request ? request->ctlgIDList : IDs{}, "catalogIDList");
    batch->setObjectForKey(request ? request->fileIDList : IDs{}, "contentIDList");
    batch->setObjectForKey(std::string("0"), "processedCount");
    getFileInfoFromServerWithDic(session, batch);
}

void GetFileInfoAction::getFileInfoFromCacheOpreation(const std::shared_ptr<NDOperationSession>& session,
                                                      const std::shared_ptr<NDManagerOperation>& operation) {
    auto db = NDDatabaseManager::shareInstance();
    auto request = getFileInfoRequestOf(session);
    FileNodes nodes;
    if (request) {
        for (const auto& id : request->fileIDList)
            if (auto row = db->queryFolderViewFileCacheByContentID(id)) nodes.push_back(row);
        for (const auto& id : request->ctlgIDList)
            if (auto row = db->queryFolderViewFolderCacheByCatalogID(NDUtils::queryCloudCatalogID(id))) nodes.push_back(row);
    }
    operation->isSuccess = true;
    operation->resultCode = "0";
    auto output = std::make_shared<GetFileInfoOutput>();
    output->fileNodesArray = nodes;
    output->processedCount = static_cast<std::int64_t>(nodes.size());
    output->totalCount = getFileInfoPathCount(session);
    auto callback = callbackOf(session);
    callback->setObjectForKey(FXWrap(output), ND_COMPONET_KEY_RESPONSE_INFO);
    session->performCallback(FXWrap(callback));
    hostManager()->actionExecuteSuccess(session);
}

void GetFileInfoAction::getFileInfoFromServerWithDic(const std::shared_ptr<NDOperationSession>& session,
                                                     const std::shared_ptr<FXDictionary>& batch) {
    auto catalogs = idsOf(batch, "catalogIDList");
    auto contents = idsOf(batch, "contentIDList");
    auto input = std::make_shared<MultiGetCatalogInfosInput>();
    input->multiGetCatalogInfosReq = std::make_shared<MultiGetCatalogInfosReq>();
    if (auto request = getFileInfoRequestOf(session)) input->multiGetCatalogInfosReq->account = request->account;
    input->multiGetCatalogInfosReq->ctlgIDList = cut(catalogs);
    input->multiGetCatalogInfosReq->fileIDList = cut(contents);
    auto next = FXDictionary::dictionary();
    next->setObjectForKey(catalogs, "catalogIDList");
    next->setObjectForKey(contents, "contentIDList");
    next->setObjectForKey(batch->objectForKey("processedCount"), "processedCount");
    next->setObjectForKey(FXWrap(session), "session");
    // Taken before the request goes: a delete made after it may not have
    // reached the service in time for this answer. Within the tenure the
    // operation began in: after a sign-out its own stale mark writes nothing.
    next->setObjectForKey(
        NDDatabaseManager::shareInstance()->cacheDeletionMarkWithin(session->databaseMark).value_or(session->databaseMark),
        kDeletionMarkKey);
    auto sequence = NDServiceIFAccessor::defaultAccessor()->multiGetCatalogFileInfosWithTargetWithActionWithObject(
        FXWrap(input), shared_from_this(), fxSelector<&GetFileInfoAction::handleMultiGetCatalogFileInfos>(), FXWrap(next));
    session->currentAccessorSequence = sequence;
    if (sequence != 0) return;
    // Nothing went out: the batch fails as a failed exchange does.
    session->currentOperation->isSuccess = false;
    session->currentOperation->resultCode = "-1";
    failBatch(session);
}

void GetFileInfoAction::failBatch(const std::shared_ptr<NDOperationSession>& session) {
    auto callback = callbackOf(session);
    // The notice carries the callback dictionary itself; its user information (JSON here) the code.
    auto code = session->currentOperation->resultCode;
    platform::NotificationCenter::defaultCenter().post(
        ND_MANAGER_NTF_CENTER, nullptr, platform::Value{{kNDNoticeResultCode, code.value_or("")}}, FXWrap(callback));
    session->performCallback(FXWrap(callback));
    hostManager()->actionExecuteFailWithError(session, std::nullopt);
}

void GetFileInfoAction::handleMultiGetCatalogFileInfos(const FXId& replyObject) {
    auto reply = FXDictionaryOf(replyObject);
    auto batch = reply ? reply->objectForKeyAs<FXDictionary>(kFXHttpRespCbkObj) : nullptr;
    auto carried = batch ? batch->objectForKeyAs<NDOperationSession>("session") : nullptr;
    auto manager = hostManager();
    auto session = carried && carried->currentOperation && manager
                       ? std::dynamic_pointer_cast<NDOperationSession>(
                             manager->usingOperationSession(carried->currentOperation->sequence))
                       : nullptr;
    if (!session) return;
    auto operation = session->currentOperation;
    auto flag = reply->objectForKeyAs<bool>(kFXHttpRespIsSucc);
    auto code = reply->objectForKeyAs<std::string>(kNDReplyResultCode);
    operation->isSuccess = flag && *flag;
    operation->resultCode = code ? std::optional<std::string>(*code) : std::nullopt;
    if (!operation->isSuccess || operation->resultCode != "0") {
        failBatch(session);
    } else {
        auto mark = batch->objectForKeyAs<NDDatabaseManager::DeletionMark>(kDeletionMarkKey);
        auto nodes = saveDataCacheToDB(reply->objectForKey("MultiGetCatalogInfosOutput"),
                                       mark ? std::optional<std::uint64_t>(*mark) : std::nullopt);
        auto done = batch->objectForKeyAs<std::string>("processedCount");
        auto processed = (done ? std::strtoll(done->c_str(), nullptr, 10) : 0) + static_cast<std::int64_t>(nodes.size());
        batch->setObjectForKey(std::to_string(processed), "processedCount");
        auto output = std::make_shared<GetFileInfoOutput>();
        output->fileNodesArray = nodes;
        output->processedCount = processed;
        output->totalCount = getFileInfoPathCount(session);
        auto callback = callbackOf(session);
        callback->setObjectForKey(FXWrap(output), ND_COMPONET_KEY_RESPONSE_INFO);
        session->performCallback(FXWrap(callback));
        if (!idsOf(batch, "catalogIDList").empty() || !idsOf(batch, "contentIDList").empty())
            getFileInfoFromServerWithDic(session, batch);
        else
            manager->actionExecuteSuccess(session);
    }
    manager->endUsingOperationSession(session);
}

GetFileInfoAction::FileNodes GetFileInfoAction::saveDataCacheToDB(const FXId& outputObject,
                                                                  std::optional<std::uint64_t> deletedSince) {
    FileNodes reported;
    auto output = FXCast<MultiGetCatalogInfosOutput>(outputObject);
    auto res = output ? output->multiGetCatalogInfosRes : nullptr;
    if (!res) return reported;
    NDFolderCacheUpdate update = deletedSince ? NDFolderCacheUpdate(*deletedSince) : NDFolderCacheUpdate();
    bool extInfo = res->fileInfoList && !res->fileInfoList->empty() && NDUtils::fileNodesCarryExtInfo();
    if (res->fileInfoList)
        for (const auto& content : *res->fileInfoList) {
            auto node = NDUtils::changeNDContentInfoTofileNode(content, extInfo);
            if (!node->createTime || node->createTime->empty())
                node->createTime = platform::DateFormatter("yyyyMMddHHmmss", platform::TimeZone::device())
                                       .stringFromDate(platform::Date::now());
            const auto& name = node->name.value_or("");
            const auto& suffix = node->suffix.value_or("");
            if (name.size() < suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
                node->name = name + "." + suffix;
            update.addContent(content, node);
            reported.push_back(node);
        }
    if (res->catalogInfoList)
        for (const auto& catalog : *res->catalogInfoList) {
            auto node = NDUtils::changeNDCatalogInfoTofileNode(catalog);
            update.addCatalog(catalog, node);
            reported.push_back(node);
        }
    update.applyDeletesLast();
    return reported;
}
