#pragma once
// The user's files of one content type as a locally kept list, refreshed from
// the server with a search of that type when it is due.
#include <memory>

#include "FXSchedule/X/Action/FXGeneralActionBase.h"

class NDOperationSession;

class ListByTypeAction : public FXGeneralActionBase {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(ListByTypeAction)
    ~ListByTypeAction() override;

    void startActionWithSession(const std::shared_ptr<FXSessionBase>& session) override;
    void listByTypeFromCache(const std::shared_ptr<NDOperationSession>& session);
    void listByTypeWithAutoSync(const std::shared_ptr<NDOperationSession>& session);
    void searchCallbackSelector(const FXId& callback);

protected:
    ListByTypeAction();

private:
    // Runs the search of the list type; false when it could not start.
    bool fetch(const std::shared_ptr<NDOperationSession>& session, std::int32_t start, std::int32_t end);
    void fail(const std::shared_ptr<NDOperationSession>& session);
};
