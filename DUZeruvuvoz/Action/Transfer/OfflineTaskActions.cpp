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

AddOffLineTaskAction::AddOffLineTaskAction()
    : NDTransferRequestAction(repliesTo<&AddOffLineTaskAction::handleAddOffLineTask>,
                              {61, &NDServiceIFAccessor::addOffLineTaskWithTargetWithActionWithObject,
                               ndkey::addOffLineTaskInput, "AddOffLineTask"}) {}

FXId AddOffLineTaskAction::outputOf(const std::shared_ptr<FXDictionary>&) {
    return FXWrap(std::make_shared<AddOffLineTaskOutput>());
}

GetOffLineAction::GetOffLineAction()
    : NDTransferRequestAction(repliesTo<&GetOffLineAction::handleGetOffLine>,
                              {62, &NDServiceIFAccessor::getOffLineWithTargetWithActionWithObject,
                               ndkey::getOffLineTaskInput, "GetOffLine"}) {}

FXId GetOffLineAction::outputOf(const std::shared_ptr<FXDictionary>& reply) {
    auto output = std::make_shared<GetOffLineTaskOutput>();
    if (auto list = reply->objectForKeyAs<FXArray>("TransferResultArray"))
        for (const auto& entry : *list)
            if (auto task = FXCast<Offline>(entry)) output->offline.push_back(task);
    return FXWrap(output);
}

UpdateOffLineTaskAction::UpdateOffLineTaskAction()
    : NDTransferRequestAction(repliesTo<&UpdateOffLineTaskAction::handleUpdateOffLineTask>,
                              {63, &NDServiceIFAccessor::updateOffLineTaskWithTargetWithActionWithObject,
                               ndkey::updateOffLineTaskInput, "UpdateOffLineTask"}) {}

FXId UpdateOffLineTaskAction::outputOf(const std::shared_ptr<FXDictionary>&) {
    return FXWrap(std::make_shared<UpdateOffLineTaskOutput>());
}
