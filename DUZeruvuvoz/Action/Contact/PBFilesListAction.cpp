#include "DUZeruvuvoz/Action/Contact/PBFilesListAction.h"


#include "DUZeruvuvoz/Accessor/NDServiceIFAccessor.h"
#include "DUZeruvuvoz/Action/Contact/ContactSelectorRegistry.h"
#include "DUZeruvuvoz/Action/Contact/NDContactSteps.h"
#include "DUZeruvuvoz/Manager/NDOperationSession.h"
#include "DUZeruvuvoz/Manager/NDSessionKeys.h"
#include "DUZeruvuvoz/Model/CommDefine/NDContactBackupParam.h"
#include "DUZeruvuvoz/Model/CommDefine/NDManagerOperation.h"
#include "DUZeruvuvoz/Model/GetDiskParam.h"
#include "DUZeruvuvoz/Model/NDGetDiskResult.h"
#include "DUZeruvuvoz/Utils/NDConfigInfo.h"
#include "DUZeruvuvoz/Utils/NDUtils.h"
#include "FXCore/X/Foundation/FXTraceLog.h"
#include "FXSchedule/X/Common/FXDictionary.h"
#include "FXSchedule/X/IFAccessor/FXHttpBaseAccessor.h"
#include "FXSchedule/X/Manager/FXManagerBase.h"
#include <algorithm>

namespace {
}

PBFilesListAction::PBFilesListAction() { expose<&PBFilesListAction::handlePBFilesListCallBack>(); }

PBFilesListAction::Contents PBFilesListAction::orderContentListFileOrderType(const Contents& list, std::int32_t order) {
    if (order & 1) return list;
    return Contents(list.rbegin(), list.rend());
}

void PBFilesListAction::startActionWithSession(const std::shared_ptr<FXSessionBase>& base) {
    auto session = std::dynamic_pointer_cast<NDOperationSession>(base);
    if (!session) return;
    FXTRACE(FXTraceLevelInfo, kNDTraceCategory, "PBFilesListAction start!");
    auto operation = ndcontact::record(67, session);
    operation->resultCode.reset();
    if (session->isCanceled()) {
        FXTRACE(FXTraceLevelDebug, kNDTraceCategory, "查询服务器备份文件列表被取消");
        ndcontact::failQuietly(*this, session);
        return;
    }
    auto list = session->record(ndkey::pbFilesListInput);
    auto input = std::make_shared<GetDiskInput>();
    input->msisdn = NDUtils::getConfigInfo()->strUserID;
    input->catalogID = std::string(ndcontact::kBackupCatalogID);
    input->entryShareCatalogID = std::string();
    input->filterTyp = 0;
    input->catalogSortType = 0;
    input->contentType = 0;
    input->contentSortType = 0;
    input->sortDirection = 1;
    input->startNumber = list ? list->startIndex : -1;
    input->endNumber = list ? list->endIndex : 0;
    input->channelList = std::string();
    input->catalogType = -1;
    auto sequence = NDServiceIFAccessor::defaultAccessor()->getDiskWithTargetWithActionWithObject(
        FXWrap(input), shared_from_this(), fxSelector<&PBFilesListAction::handlePBFilesListCallBack>(), FXWrap(operation));
    session->currentAccessorSequence = sequence;
    session->currentOperation = operation;
    FXTRACE(FXTraceLevelInfo, kNDTraceCategory, "PBFilesListAction start, session.mainOpSequnce=%d, accessor.sequence=%d",
            session->mainOpSequence(), sequence);
    if (sequence != 0) return;
    // Nothing went out: the listing ends as a failed exchange does.
    auto reply = FXDictionary::dictionary();
    reply->setObjectForKey(FXId(false), kFXHttpRespIsSucc);
    reply->setObjectForKey(FXWrap(operation), kFXHttpRespCbkObj);
    finish(session, operation, reply);
}

void PBFilesListAction::handlePBFilesListCallBack(const FXId& replyObject) {
    auto reply = FXDictionaryOf(replyObject);
    auto operation = reply ? reply->objectForKeyAs<NDManagerOperation>(kFXHttpRespCbkObj) : nullptr;
    auto manager = hostManager();
    auto session = operation && manager
                       ? std::dynamic_pointer_cast<NDOperationSession>(manager->usingOperationSession(operation->sequence))
                       : nullptr;
    if (!session) {
        FXTRACE(FXTraceLevelError, kNDTraceCategory, "session被取消");
        return;
    }
    finish(session, operation, reply);
    manager->endUsingOperationSession(session);
}

void PBFilesListAction::finish(const std::shared_ptr<NDOperationSession>& session,
                               const std::shared_ptr<NDManagerOperation>& operation,
                               const std::shared_ptr<FXDictionary>& reply) {
    auto manager = hostManager();
    auto input = session->recordObject(ndkey::pbFilesListInput);
    if (session->isCanceled()) {
        FXTRACE(FXTraceLevelDebug, kNDTraceCategory, "查询服务器备份文件列表被取消");
        ndcontact::failQuietly(*this, session);
        return;
    }
    FXTRACE(FXTraceLevelDebug, kNDTraceCategory, "获取备份文件列表,CallBack:%@", FXWrap(reply));
    auto flag = reply->objectForKeyAs<bool>(kFXHttpRespIsSucc);
    operation->isSuccess = flag && *flag;
    auto code = reply->objectForKeyAs<std::string>(kNDReplyResultCode);
    operation->resultCode = operation->isSuccess ? (code ? std::optional<std::string>(*code) : std::nullopt)
                                                 : std::optional<std::string>("-1");
    if (operation->resultCode == "0") {
        auto output = reply->objectForKeyAs<GetDiskOutput>("GetDiskOutput");
        auto contents = output && output->getDiskResult ? output->getDiskResult->contentList : std::nullopt;
        if (contents && !contents->empty()) session->fileOnNetDiskArray = *contents;
        auto list = FXCast<PBFilesListInput>(input);
        FXId response;
        if (contents) response = orderContentListFileOrderType(*contents, list ? list->order : 0);
        ndcontact::callBack(session, operation, input, response);
        manager->actionExecuteSuccess(session);
    } else {
        operation->isSuccess = false;
        ndcontact::callBack(session, operation, input, FXId{});
        ndcontact::fail(*this, session, "PBList",
                        static_cast<long>(NDUtils::resultCodeValue(operation->resultCode.value_or(""))));
    }
}
