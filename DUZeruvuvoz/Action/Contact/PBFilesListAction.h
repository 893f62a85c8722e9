#pragma once
// Lists the contacts-backup folder of the user's cloud space.
#include <cstdint>
#include <memory>
#include <vector>

#include "FXSchedule/X/Action/FXGeneralActionBase.h"

class FXDictionary;
class NDContentInfo;
class NDManagerOperation;
class NDOperationSession;

class PBFilesListAction : public FXGeneralActionBase {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(PBFilesListAction)
    using Contents = std::vector<std::shared_ptr<NDContentInfo>>;

    void startActionWithSession(const std::shared_ptr<FXSessionBase>& session) override;
    void handlePBFilesListCallBack(const FXId& reply);
    // The list itself when the order's lowest bit is set, else reversed.
    static Contents orderContentListFileOrderType(const Contents& list, std::int32_t order);

protected:
    PBFilesListAction();

private:
    void finish(const std::shared_ptr<NDOperationSession>& session, const std::shared_ptr<NDManagerOperation>& operation,
                const std::shared_ptr<FXDictionary>& reply);
};
