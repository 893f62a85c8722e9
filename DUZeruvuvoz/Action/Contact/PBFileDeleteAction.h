#pragma once
// Deletes the chosen files of the backup folder in batches of 200 through
// the catalog delete, one batch per run, and after each batch the local
// copies of the backups concerned.
#include "FXSchedule/X/Action/FXGeneralActionBase.h"

class PBFileDeleteAction : public FXGeneralActionBase {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(PBFileDeleteAction)

    void startActionWithSession(const std::shared_ptr<FXSessionBase>& session) override;
    void handlePBFileDeleteCallBack(const FXId& callback);

protected:
    PBFileDeleteAction();
};
