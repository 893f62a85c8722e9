#include "DUZeruvuvoz/Action/DiskInfo/GetDiskSizeAction.h"

#include "DUZeruvuvoz/Accessor/NDServiceIFAccessor.h"
#include "DUZeruvuvoz/Action/DiskInfo/DiskInfoSelectorRegistry.h"
#include "DUZeruvuvoz/Model/CommDefine/NDManagerOperation.h"
#include "DUZeruvuvoz/Model/GetDiskSizeParam.h"
#include "DUZeruvuvoz/Reply/NDReplySchema.h"
#include "DUZeruvuvoz/Utils/NDConfigInfo.h"
#include "DUZeruvuvoz/Utils/NDUtils.h"
#include "DUZeruvuvoz/Utils/NDXmlCodec.h"
#include "FXSchedule/X/Common/FXDictionary.h"

GetDiskSizeAction::GetDiskSizeAction()
    : NDSingleRequestAction(repliesTo<&GetDiskSizeAction::handleGetDiskSizeInfo>,
                            {50, 0, ndkey::getDiskSizeInput, ResultCode::MinusOneOnFailure, false,
                             Completion::Lenient, nullptr, false, true}) {}

std::uint32_t GetDiskSizeAction::sendInput(const FXId&, const std::shared_ptr<NDManagerOperation>& operation) {
    return NDServiceIFAccessor::defaultAccessor()->getDiskInfoWithMsisdnWithTargetWithActionWithObject(
        NDUtils::getConfigInfo()->strUserID, shared_from_this(), handler(), FXWrap(operation));
}

FXId GetDiskSizeAction::responseFromReply(const std::shared_ptr<FXDictionary>& reply) const {
    auto output = std::make_shared<GetDiskSizeOutput>();
    if (reply) {
        output->diskSize = NDXmlCodec::int64Of(reply->objectForKey(ndreply::diskInfo::diskSize.name));
        output->freeDiskSize = NDXmlCodec::int64Of(reply->objectForKey(ndreply::diskInfo::freeDiskSize.name));
    }
    return FXWrap(output);
}
