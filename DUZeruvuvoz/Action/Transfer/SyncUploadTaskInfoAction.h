#pragma once
// Asks the service what it holds of upload tasks; on the resume path it
// prepares the ranged upload of the rest and refreshes the upload record.
#include <memory>
#include <string>

#include "FXSchedule/X/Action/FXGeneralActionBase.h"

class NDOperationSession;

class SyncUploadTaskInfoAction : public FXGeneralActionBase {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(SyncUploadTaskInfoAction)

    void startActionWithSession(const std::shared_ptr<FXSessionBase>& session) override;
    void handleSyncUploadTaskInfo(const FXId& reply);
    void handleAssetAccessFailureWithResultCode(const std::shared_ptr<NDOperationSession>& session,
                                                const std::string& resultCode);
    // The continuations after the photo library, back on the session's thread.
    void sendWithAssetSize(const FXId& session, const FXId& size);
    void reportAssetFailure(const FXId& session, const FXId& code);

protected:
    SyncUploadTaskInfoAction();

private:
    void send(const std::shared_ptr<NDOperationSession>& session);
};
