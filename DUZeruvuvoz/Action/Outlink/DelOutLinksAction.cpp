#include "DUZeruvuvoz/Action/Outlink/DelOutLinksAction.h"

#include "DUZeruvuvoz/Action/Outlink/OutlinkSelectorRegistry.h"
#include "DUZeruvuvoz/Model/CommDefine/NDComponentKeys.h"
#include "DUZeruvuvoz/Model/CommDefine/NDManagerOperation.h"
#include "DUZeruvuvoz/Model/DelOutLinkParam.h"
#include "FXSchedule/X/Common/FXDictionary.h"

DelOutLinksAction::DelOutLinksAction()
    : NDSingleRequestAction(repliesTo<&DelOutLinksAction::handleDelOutLink>,
                            {10, 9, ndkey::delOutLinkReq, ResultCode::MinusOneOnFailure, false, Completion::Strict,
                             nullptr, true, true, kFailureDomain}) {}

void DelOutLinksAction::prepareCallback(const std::shared_ptr<FXDictionary>& callback,
                                        const std::shared_ptr<NDOperationSession>&,
                                        const std::shared_ptr<NDManagerOperation>& operation) const {
    auto output = std::make_shared<DelOutLinkOutput>();
    output->result = std::make_shared<CommonResultType>();
    output->result->strResultCode = operation->resultCode;
    callback->setObjectForKey(FXWrap(output), ND_COMPONET_KEY_RESPONSE_INFO);
}
