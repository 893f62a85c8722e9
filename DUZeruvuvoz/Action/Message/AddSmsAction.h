#pragma once
// Stores a phone's SMS in the cloud message store in batches of 200, one
// request at a time, calling back after each batch; a failed batch ends the
// job and the batches before it stay stored.
#include <memory>
#include <vector>

#include "FXSchedule/X/Action/FXGeneralActionBase.h"

class FXDictionary;
class NDOperationSession;
class SmsNode;
class UniMsg;

class AddSmsAction : public FXGeneralActionBase {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(AddSmsAction)

    void startActionWithSession(const std::shared_ptr<FXSessionBase>& session) override;
    // Sends the first 200 of the SMS not yet sent.
    void addSmsWithArray(const std::shared_ptr<NDOperationSession>& session,
                         std::vector<std::shared_ptr<SmsNode>> remaining);
    void handleAddSms(const FXId& reply);
    // The message an SMS is stored as.
    static std::shared_ptr<UniMsg> messageOfSms(const SmsNode& sms);

protected:
    AddSmsAction();

private:
    void handle(const std::shared_ptr<NDOperationSession>& session, const std::shared_ptr<FXDictionary>& context,
                const std::shared_ptr<FXDictionary>& reply);
};
