#pragma once
// Deletes stored SMS by ID in batches of 200, one request at a time, calling
// back after each batch; a failed batch ends the job.
#include <memory>
#include <string>
#include <vector>

#include "FXSchedule/X/Action/FXGeneralActionBase.h"

class FXDictionary;
class NDOperationSession;

class DelSmsAction : public FXGeneralActionBase {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(DelSmsAction)

    void startActionWithSession(const std::shared_ptr<FXSessionBase>& session) override;
    void delSmsWithArray(const std::shared_ptr<NDOperationSession>& session, std::vector<std::string> remaining);
    void handleDelSms(const FXId& reply);

protected:
    DelSmsAction();

private:
    void handle(const std::shared_ptr<NDOperationSession>& session, const std::shared_ptr<FXDictionary>& context,
                const std::shared_ptr<FXDictionary>& reply);
};
