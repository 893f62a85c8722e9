#pragma once
// Drops an upload task on the service and the local upload record; a failed
// deletion marks the record 10000 so that the history clean-up tries again.
#include <memory>

#include "DUZeruvuvoz/Action/Transfer/NDTransferRequestAction.h"

class DelUploadTaskAction : public NDTransferRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(DelUploadTaskAction)
    void handleDelUploadTask(const FXId& reply) { handleReply(reply); }

protected:
    DelUploadTaskAction();
    FXId outputOf(const std::shared_ptr<FXDictionary>& reply) override;
    void afterSuccess(const std::shared_ptr<NDOperationSession>& session, const FXId& output) override;
    void afterFailure(const std::shared_ptr<NDOperationSession>& session) override;
};
