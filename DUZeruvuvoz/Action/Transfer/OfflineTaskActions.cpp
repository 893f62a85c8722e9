#include "DUZeruvuvoz/Action/Transfer/OfflineTaskActions.h"

#include "DUZeruvuvoz/Accessor/NDServiceIFAccessor.h"
#include "DUZeruvuvoz/Action/Transfer/TransferActionSupport.h"
#include "DUZeruvuvoz/Action/Transfer/TransferSelectorRegistry.h"
#include "DUZeruvuvoz/Manager/NDOperationSession.h"
#include "DUZeruvuvoz/Manager/NDSessionKeys.h"
#include "DUZeruvuvoz/Model/CommDefine/NDManagerOperation.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/AddOffLineTask.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/GetOffLineTask.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/Offline.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/UpdateOffLineTask.h"
#include "DUZeruvuvoz/Utils/NDUtils.h"
#include "FXCore/X/Foundation/FXTraceLog.h"
#include "FXSchedule/X/Common/FXDictionary.h"

NDOfflineTaskAction::NDOfflineTaskAction(const FXSelector& handler, const Traits& traits)
    : handler_(handler), traits_(traits) {}

void NDOfflineTaskAction::startActionWithSession(const std::shared_ptr<FXSessionBase>& base) {
    auto session = std::dynamic_pointer_cast<NDOperationSession>(base);
    if (!session) return;
    auto operation = NDManagerOperation::operationWithTypeAndSequence(traits_.operationType, session->mainOpSequence());
    auto sequence = NDServiceIFAccessor::defaultAccessor()->sendRequestTypeWithInputWithTargetWithActionWithObject(
        traits_.requestType, session->recordObject(traits_.input), shared_from_this(), handler_,
        FXWrap(operation));
    session->currentAccessorSequence = sequence;
    session->currentOperation = operation;
    FXTRACE(FXTraceLevelInfo, kNDTraceCategory, traits_.startTrace, session->mainOpSequence(), sequence);
}

void NDOfflineTaskAction::handleReply(const FXId& replyObject) {
    auto held = ndtransfer::useSession(*this, replyObject);
    auto session = held.session;
    if (!session) return;
    auto reply = FXDictionaryOf(replyObject);
    bool transported = ndtransfer::replySucceeded(reply);
    auto parsed = reply->objectForKeyAs<std::string>(kNDReplyResultCode);
    std::string code = transported ? (parsed ? *parsed : std::string()) : std::string("-1");
    held.operation->isSuccess = transported;
    held.operation->resultCode = code;
    FXTRACE(FXTraceLevelInfo, kNDTraceCategory, "%@ callBack resultCode:%@", ndtransfer::className(*this), code);
    ndtransfer::performCallback(session, held.operation, session->recordObject(traits_.input), outputOf(reply));
    if (transported && code == "0") {
        ndtransfer::succeed(*this, session);
    } else {
        ndtransfer::traceRequestFailed(*this, code);
        ndtransfer::fail(*this, session, traits_.domain, code);
    }
    ndtransfer::endUsing(*this, session);
}

AddOffLineTaskAction::AddOffLineTaskAction()
    : NDOfflineTaskAction(repliesTo<&AddOffLineTaskAction::handleAddOffLineTask>, {61, 38, ndkey::addOffLineTaskInput,
                           "AddOffLineTaskAction start, session.mainOpSequnce=%d, accessor.sequence=%d", "AddOffLineTask"}) {}

FXId AddOffLineTaskAction::outputOf(const std::shared_ptr<FXDictionary>&) {
    return FXWrap(std::make_shared<AddOffLineTaskOutput>());
}

GetOffLineAction::GetOffLineAction()
    : NDOfflineTaskAction(repliesTo<&GetOffLineAction::handleGetOffLine>, {62, 39, ndkey::getOffLineTaskInput,
                           "GetOffLineAction start, session.mainOpSequnce=%d, accessor.sequence=%d", "GetOffLine"}) {}

FXId GetOffLineAction::outputOf(const std::shared_ptr<FXDictionary>& reply) {
    auto output = std::make_shared<GetOffLineTaskOutput>();
    if (auto list = reply->objectForKeyAs<FXArray>("TransferResultArray"))
        for (const auto& entry : *list)
            if (auto task = FXCast<Offline>(entry)) output->offline.push_back(task);
    return FXWrap(output);
}

UpdateOffLineTaskAction::UpdateOffLineTaskAction()
    : NDOfflineTaskAction(repliesTo<&UpdateOffLineTaskAction::handleUpdateOffLineTask>, {63, 40, ndkey::updateOffLineTaskInput,
                           "UpdateOffLineTaskAction start, session.mainOpSequnce=%d, accessor.sequence=%d",
                           "UpdateOffLineTask"}) {}

FXId UpdateOffLineTaskAction::outputOf(const std::shared_ptr<FXDictionary>&) {
    return FXWrap(std::make_shared<UpdateOffLineTaskOutput>());
}
