#include "DUZeruvuvoz/Action/Share/DirectLinkAction.h"

#include "DUZeruvuvoz/Accessor/NDServiceIFAccessor.h"
#include "DUZeruvuvoz/Action/Outlink/NDLinkSteps.h"
#include "DUZeruvuvoz/Action/Share/ShareSelectorRegistry.h"
#include "DUZeruvuvoz/Manager/NDDatabaseManager.h"
#include "DUZeruvuvoz/Manager/NDOperationSession.h"
#include "DUZeruvuvoz/Manager/NDSessionKeys.h"
#include "DUZeruvuvoz/Model/CommDefine/NDComponentKeys.h"
#include "DUZeruvuvoz/Model/CommDefine/NDManagerOperation.h"
#include "DUZeruvuvoz/Model/CreateFileLinkParam.h"
#include "DUZeruvuvoz/Model/DirectLinkParam.h"
#include "DUZeruvuvoz/Model/FileNode.h"
#include "DUZeruvuvoz/Utils/NDConfigInfo.h"
#include "DUZeruvuvoz/Utils/NDUtils.h"
#include "DUZeruvuvoz/Utils/NDXmlCodec.h"
#include "FXCore/X/Foundation/FXTraceLog.h"
#include "FXSchedule/X/Common/FXDictionary.h"
#include "FXSchedule/X/Manager/FXManagerBase.h"

namespace {
constexpr const char* kDirectLinkSession = "ndOperationSession";
constexpr const char* kContentIDs = "contentIDs";
constexpr const char* kRequest = "createFileLinkInput";
constexpr const char* kOutput = "directLinkOutput";
constexpr std::int64_t kDefaultExpiration = 604800;  // seven days in seconds
constexpr std::int64_t kDefaultDownloads = 20;
using IDs = std::vector<std::string>;

IDs contentIDsOf(const std::shared_ptr<FXDictionary>& context) {
    auto ids = context->objectForKeyAs<IDs>(kContentIDs);
    return ids ? *ids : IDs{};
}
}  // namespace

DirectLinkAction::DirectLinkAction() { expose<&DirectLinkAction::handleDirectLinkByCreateFileLink>(); }

std::vector<std::string> DirectLinkAction::convertPathOrIDsToContentIDs(const std::vector<std::string>& pathOrIDs) {
    IDs ids;
    for (const auto& entry : pathOrIDs) {
        switch (NDUtils::getNDPathType(entry)) {
            case 4: ids.push_back(entry); break;
            case 2:
                if (auto node = NDUtils::convertPathToID(entry); node && node->fileNodeID) ids.push_back(*node->fileNodeID);
                break;
            default: break;  // folders get no download link
        }
    }
    return ids;
}

std::shared_ptr<CreateFileLinkInput> DirectLinkAction::getCreateFileLinkInputFromDirectLinkInput(
    const std::shared_ptr<DirectLinkInput>& input) {
    auto request = std::make_shared<CreateFileLinkInput>();
    auto& req = *(request->createFileLinkReq = std::make_shared<CreateFileLinkReq>());
    req.account = NDUtils::getConfigInfo()->strUserID;
    req.linkType = 0;
    req.expiration = kDefaultExpiration;
    req.maxDownloadTimes = kDefaultDownloads;
    std::string extra;
    auto options = input ? input->option : nullptr;
    for (const auto& key : options ? options->allKeys() : std::vector<std::string>{}) {
        auto value = NDXmlCodec::textOf(options->objectForKey(key));
        if (!value || value->empty()) continue;
        if (key == "expiration")
            req.expiration = NDXmlCodec::int64Of(*value);
        else if (key == "maxDownloadTimes")
            req.maxDownloadTimes = NDXmlCodec::int32Of(*value);
        else
            extra += (extra.empty() ? "" : "#") + key + "=" + *value;
    }
    if (!extra.empty()) req.expandParams = extra;
    return request;
}

void DirectLinkAction::startActionWithSession(const std::shared_ptr<FXSessionBase>& base) {
    auto session = std::dynamic_pointer_cast<NDOperationSession>(base);
    if (!session) return;
    auto operation = NDManagerOperation::operationWithTypeAndSequence(14, session->mainOpSequence());
    session->currentOperation = operation;
    auto input = session->record(ndkey::directLinkInput);
    auto ids = convertPathOrIDsToContentIDs(input ? input->pathOrID : IDs{});
    session->currntNum = 0;
    session->totalNum = static_cast<std::int64_t>(ids.size());
    if (ids.empty()) {
        FXTRACE(FXTraceLevelError, kNDTraceCategory, "None of pathOrIDs in DirectLinkInput is valid!");
        operation->isSuccess = true;
        operation->resultCode.emplace("0");  // not "= \"0\"": g++ 12 warns wrongly there
        NDLinkSteps::callBack(session, ndkey::directLinkInput, FXWrap(std::make_shared<DirectLinkOutput>()));
        hostManager()->actionExecuteSuccess(session);
        return;
    }
    auto context = FXDictionary::dictionary();
    context->setObjectForKey(FXWrap(session), kDirectLinkSession);
    context->setObjectForKey(ids, kContentIDs);
    context->setObjectForKey(FXWrap(getCreateFileLinkInputFromDirectLinkInput(input)), kRequest);
    directLinkByCreateFileLinkContentID(context, ids.front());
}

void DirectLinkAction::directLinkByCreateFileLinkContentID(const std::shared_ptr<FXDictionary>& context,
                                                          const std::string& contentID) {
    auto session = context->objectForKeyAs<NDOperationSession>(kDirectLinkSession);
    auto request = context->objectForKeyAs<CreateFileLinkInput>(kRequest);
    request->createFileLinkReq->contentID = contentID;
    auto sequence = NDServiceIFAccessor::defaultAccessor()->createFileLinkWithTargetWithActionWithObject(
        FXWrap(request), shared_from_this(), fxSelector<&DirectLinkAction::handleDirectLinkByCreateFileLink>(), FXWrap(context));
    FXTRACE(FXTraceLevelDebug, kNDTraceCategory, "DirectLink progress, current: %d, total: %d", session->currntNum + 1,
            session->totalNum);
    NDLinkSteps::sent(sequence, session, context, [this](const auto& s, const auto& c, const auto& r) { handle(s, c, r); });
}

void DirectLinkAction::handleDirectLinkByCreateFileLink(const FXId& reply) {
    NDLinkSteps::handleReply(hostManager(), reply, kDirectLinkSession, [this](const auto& session, const auto& context, const auto& r) {
        handle(session, context, r);
    });
}

void DirectLinkAction::handle(const std::shared_ptr<NDOperationSession>& session,
                              const std::shared_ptr<FXDictionary>& context, const std::shared_ptr<FXDictionary>& reply) {
    bool succeeded = NDLinkSteps::readOutcome(session->currentOperation, reply);
    // Each callback holds an output of its own: a caller still reading one is
    // not changed under it by the next file's reply.
    auto output = std::make_shared<DirectLinkOutput>();
    output->linkNodeList.emplace();
    if (auto before = context->objectForKeyAs<DirectLinkOutput>(kOutput)) {
        output->linkNodeList = before->linkNodeList;
        output->completeNum = before->completeNum;
        output->totalNum = before->totalNum;
    }
    auto ids = contentIDsOf(context);
    if (!succeeded) {
        FXTRACE(FXTraceLevelError, kNDTraceCategory, "DirectLink failed and stoped, current: %d, total: %d",
                session->currntNum + 1, session->totalNum);
        NDLinkSteps::callBack(session, ndkey::directLinkInput, FXWrap(output));
        NDLinkSteps::fail(hostManager(), session, fxActionName<DirectLinkAction>(), fxActionName<CreateFileLinkAction>());
        return;
    }
    auto created = reply->objectForKeyAs<CreateFileLinkOutput>(ND_COMPONET_KEY_RESPONSE_INFO);
    auto node = std::make_shared<LinkNode>();
    node->ShareURL = created && created->createFileLinkRes ? created->createFileLinkRes->fileLink : std::nullopt;
    node->shareType = 1;
    node->isSuccess = true;
    auto position = static_cast<std::size_t>(session->currntNum);
    if (position < ids.size()) node->file = NDDatabaseManager::shareInstance()->queryFolderViewFileCacheByContentID(ids[position]);
    output->linkNodeList->push_back(node);
    output->completeNum = session->currntNum + 1;
    output->totalNum = session->totalNum;
    context->setObjectForKey(FXWrap(output), kOutput);
    ++session->currntNum;
    NDLinkSteps::callBack(session, ndkey::directLinkInput, FXWrap(output));
    if (session->currntNum < session->totalNum && static_cast<std::size_t>(session->currntNum) < ids.size()) {
        NDLinkSteps::nextRecord(session);
        directLinkByCreateFileLinkContentID(context, ids[static_cast<std::size_t>(session->currntNum)]);
    } else {
        hostManager()->actionExecuteSuccess(session);
    }
}
