#pragma once
// Invites users to shared resources. Once an invitee was accepted, the last
// shared resource is marked shared in the local cache before the callback,
// so that a caller listing it from the callback sees the new share type.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"
#include "DUZeruvuvoz/Model/CommDefine/NDComponentKeys.h"

class InviteShareAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(InviteShareAction)
    void handleInviteShare(const FXId& reply) { handleReply(reply); }
protected:
    InviteShareAction();
    void prepareCallback(const std::shared_ptr<FXDictionary>& callback, const std::shared_ptr<NDOperationSession>& session,
                         const std::shared_ptr<NDManagerOperation>& operation) const override;
};
