#pragma once
// Deletes public links by ID in batches of at most 50, reporting each batch;
// a refused batch ends the operation, and earlier batches stay deleted.
#include <memory>
#include <string>
#include <vector>

#include "FXSchedule/X/Action/FXGeneralActionBase.h"

class FXDictionary;
class NDOperationSession;

class DelLinkAction : public FXGeneralActionBase {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(DelLinkAction)

    void startActionWithSession(const std::shared_ptr<FXSessionBase>& session) override;
    // Sends the first 50 IDs of the queue.
    void delShareWithArray(const std::shared_ptr<NDOperationSession>& session, std::vector<std::string> queue);
    void handleDelShare(const FXId& reply);

protected:
    DelLinkAction();

private:
    void handle(const std::shared_ptr<NDOperationSession>& session, const std::shared_ptr<FXDictionary>& context,
                const std::shared_ptr<FXDictionary>& reply);
};
