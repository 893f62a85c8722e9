#pragma once
// Reads the user's total and free cloud-disk space for the path-based file
// API; its callback always holds a GetDiskSizeOutput, and the step always succeeds.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"

class GetDiskSizeAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(GetDiskSizeAction)
    void handleGetDiskSizeInfo(const FXId& reply) { handleReply(reply); }

protected:
    std::uint32_t sendInput(const FXId& input, const std::shared_ptr<NDManagerOperation>& operation) override;
    FXId responseFromReply(const std::shared_ptr<FXDictionary>& reply) const override;
    GetDiskSizeAction();
};
