#pragma once
// Uploads the contacts backup's files into the backup folder one per run,
// the index file last; a failed or interrupted file pauses the operation and
// a resume sends it again as a resumed transfer.
#include "FXSchedule/X/Action/FXGeneralActionBase.h"

class PBFileUploadAction : public FXGeneralActionBase {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(PBFileUploadAction)

    void startActionWithSession(const std::shared_ptr<FXSessionBase>& session) override;
    void uploadFilesCallBack(const FXId& callback);

protected:
    PBFileUploadAction();
};
