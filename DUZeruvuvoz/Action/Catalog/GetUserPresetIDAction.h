#pragma once
// The preset stage in front of a listing or a file lookup: asks the service,
// one ID after the other, for the user's own catalog behind each preset ID
// that the operation is about to use and whose mapping is still unknown,
// stores each answer, and only then lets the operation's own action run.
#include <memory>
#include <string>
#include <vector>

#include "FXSchedule/X/Action/FXGeneralActionBase.h"

class NDOperationSession;

class GetUserPresetIDAction : public FXGeneralActionBase {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(GetUserPresetIDAction)
    // The preset IDs still to ask for, shared by every request of one stage.
    using MissingList = std::shared_ptr<std::vector<std::string>>;

    void startActionWithSession(const std::shared_ptr<FXSessionBase>& session) override;
    void getUserPresetIDByMultiGetCatalogFileInfosWithPresetIDs(const std::shared_ptr<NDOperationSession>& session,
                                                                const MissingList& presetIDs);
    void handleGetUserPresetIDByMultiGetCatalogFileInfos(const FXId& callback);
    void notifyResultWithSessionIsSuccessResultCode(const std::shared_ptr<NDOperationSession>& session, bool isSuccess,
                                                    const std::string& resultCode);

protected:
    GetUserPresetIDAction();

private:
    void fail(const std::shared_ptr<NDOperationSession>& session, const std::string& resultCode, long errorCode);
};
