#include "DUZeruvuvoz/Action/Share/InviteShareAction.h"

#include "DUZeruvuvoz/Action/Share/ShareSelectorRegistry.h"
#include "DUZeruvuvoz/Manager/NDDatabaseManager.h"
#include "DUZeruvuvoz/Manager/NDOperationSession.h"
#include "DUZeruvuvoz/Manager/NDSessionKeys.h"
#include "DUZeruvuvoz/Model/InviteShareParam.h"
#include "FXSchedule/X/Common/FXDictionary.h"

InviteShareAction::InviteShareAction()
    : NDSingleRequestAction(repliesTo<&InviteShareAction::handleInviteShare>,
                            {75, 45, ndkey::inviteShareInput, ResultCode::MinusOneOnFailure, false,
                             Completion::Strict, ND_COMPONET_KEY_RESPONSE_INFO, true, true}) {}

namespace {
constexpr std::int64_t kSharedByMe = 2;
}

void InviteShareAction::prepareCallback(const std::shared_ptr<FXDictionary>& callback,
                                        const std::shared_ptr<NDOperationSession>& session,
                                        const std::shared_ptr<NDManagerOperation>&) const {
    auto output = callback->objectForKeyAs<InviteShareOutput>(ND_COMPONET_KEY_RESPONSE_INFO);
    if (!output || !output->inviteShareRes || !output->inviteShareRes->shareRspInfoList) return;
    bool accepted = false;
    for (const auto& info : *output->inviteShareRes->shareRspInfoList)
        if (info && info->result == "0") {
            accepted = true;
            break;
        }
    if (!accepted) return;
    auto input = session->record(ndkey::inviteShareInput);
    auto info = input && input->inviteShareReq ? input->inviteShareReq->inviteInfo : nullptr;
    if (!info || !info->sharingRscList || info->sharingRscList->empty() || !info->sharingRscList->back()) return;
    // An empty ID changes nothing; the update's answer does not change the outcome.
    NDDatabaseManager::shareInstance()->updateCacheShareTypeWithFileNodeID(kSharedByMe, info->sharingRscList->back()->objID);
}
