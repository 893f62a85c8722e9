#pragma once
// Invites users to shared resources. Once an invitee was accepted, the last
// shared resource is marked shared in the local cache before the callback,
// so that a caller listing it from the callback sees the new share type.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"
#include "DUZeruvuvoz/Model/CommDefine/NDComponentKeys.h"

class InviteShareAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(InviteShareAction)
protected:
    InviteShareAction()
        : NDSingleRequestAction({"InviteShareAction", 75, 45, ndkey::inviteShareInput, "handleInviteShare:", ResultCode::MinusOneOnFailure, false, Completion::Strict, ND_COMPONET_KEY_RESPONSE_INFO, true, true}) {}
    void prepareCallback(const std::shared_ptr<FXDictionary>& callback, const std::shared_ptr<NDOperationSession>& session,
                         const std::shared_ptr<NDManagerOperation>& operation) const override;
};
