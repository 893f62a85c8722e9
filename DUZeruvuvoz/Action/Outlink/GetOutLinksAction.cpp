#include "DUZeruvuvoz/Action/Outlink/GetOutLinksAction.h"

#include "DUZeruvuvoz/Action/Outlink/OutlinkSelectorRegistry.h"
#include "DUZeruvuvoz/Model/GetOutLinkParam.h"
#include "DUZeruvuvoz/Utils/NDUtils.h"
#include "FXSchedule/X/Common/FXDictionary.h"

GetOutLinksAction::GetOutLinksAction()
    : NDSingleRequestAction(repliesTo<&GetOutLinksAction::handleGetOutLink>,
                            {7, 6, ndkey::getOutLinkReq, ResultCode::MinusOneOnFailure, false, Completion::Strict,
                             nullptr, true, true}) {}

FXId GetOutLinksAction::responseFromReply(const std::shared_ptr<FXDictionary>& reply) const {
    auto links = reply->objectForKeyAs<std::vector<std::shared_ptr<GetOutLinkResOne>>>(kNDRequestContentIdArray);
    if (!links) return {};
    auto output = std::make_shared<GetOutLinkOutput>();
    output->getOutLinkRes = std::make_shared<GetOutLinkRes>();
    output->getOutLinkRes->getOutLinkResSet = *links;
    return FXWrap(output);
}
