#include "DUZeruvuvoz/Action/DiskInfo/GetDiskInfoAction.h"

#include "DUZeruvuvoz/Accessor/NDServiceIFAccessor.h"
#include "DUZeruvuvoz/Action/DiskInfo/DiskInfoSelectorRegistry.h"
#include "DUZeruvuvoz/Model/CommDefine/NDManagerOperation.h"
#include "DUZeruvuvoz/Model/GetDiskInfoParam.h"
#include "DUZeruvuvoz/Reply/NDReplySchema.h"
#include "DUZeruvuvoz/Utils/NDXmlCodec.h"
#include "FXSchedule/X/Common/FXDictionary.h"

GetDiskInfoAction::GetDiskInfoAction()
    : NDSingleRequestAction(repliesTo<&GetDiskInfoAction::handleGetDiskInfo>,
                            {0, 0, ndkey::getDiskInfoInput, ResultCode::MinusOneOnFailure, false, Completion::Lenient,
                             nullptr, false, true}) {}

std::uint32_t GetDiskInfoAction::sendInput(const FXId& input, const std::shared_ptr<NDManagerOperation>& operation) {
    auto record = FXCast<GetDiskInfoInput>(input);
    return NDServiceIFAccessor::defaultAccessor()->getDiskInfoWithMsisdnWithTargetWithActionWithObject(
        record ? record->msisdn : std::nullopt, shared_from_this(), handler(), FXWrap(operation));
}

FXId GetDiskInfoAction::responseFromReply(const std::shared_ptr<FXDictionary>& reply) const {
    auto info = std::make_shared<DiskInfo>();
    if (reply) {
        info->diskSize = NDXmlCodec::int64Of(reply->objectForKey(ndreply::diskInfo::diskSize.name));
        info->freeDiskSize = NDXmlCodec::int64Of(reply->objectForKey(ndreply::diskInfo::freeDiskSize.name));
    }
    auto output = std::make_shared<GetDiskInfoOutput>();
    output->diskInfo = info;
    return FXWrap(output);
}
