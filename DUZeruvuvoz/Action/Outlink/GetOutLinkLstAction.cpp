#include "DUZeruvuvoz/Action/Outlink/GetOutLinkLstAction.h"

#include "DUZeruvuvoz/Action/Outlink/OutlinkSelectorRegistry.h"
#include "DUZeruvuvoz/Model/GetOutLinkLstParam.h"
#include "DUZeruvuvoz/Utils/NDUtils.h"
#include "FXSchedule/X/Common/FXDictionary.h"

GetOutLinkLstAction::GetOutLinkLstAction()
    : NDSingleRequestAction(repliesTo<&GetOutLinkLstAction::handleGetOutLinkLst>,
                            {8, 7, ndkey::getOutLinkLstReq, ResultCode::MinusOneOnFailure, false, Completion::Strict,
                             nullptr, true, true}) {}

FXId GetOutLinkLstAction::responseFromReply(const std::shared_ptr<FXDictionary>& reply) const {
    auto links = reply->objectForKeyAs<std::vector<std::shared_ptr<OutLink>>>(kNDRequestContentIdArray);
    if (!links) return {};
    auto output = std::make_shared<GetOutLinkLstOutput>();
    output->getOutLinkLstRes = std::make_shared<GetOutLinkLstRes>();
    output->getOutLinkLstRes->outLinks = *links;
    if (auto count = reply->objectForKeyAs<std::string>(kNDLinkListCount)) output->getOutLinkLstRes->count = *count;
    return FXWrap(output);
}
