#pragma once
// Drops an upload task on the service and the local upload record; a failed
// deletion marks the record 10000 so that the history clean-up tries again.
#include <memory>

#include "FXSchedule/X/Action/FXGeneralActionBase.h"

class DelUploadTaskAction : public FXGeneralActionBase {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(DelUploadTaskAction)

    void startActionWithSession(const std::shared_ptr<FXSessionBase>& session) override;
    void handleDelUploadTask(const FXId& reply);

protected:
    DelUploadTaskAction();
};
