#pragma once
// Reads the user's disk figures; its callback always holds a GetDiskInfoOutput.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"

class GetDiskInfoAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(GetDiskInfoAction)
    void handleGetDiskInfo(const FXId& reply) { handleReply(reply); }

protected:
    std::uint32_t sendInput(const FXId& input, const std::shared_ptr<NDManagerOperation>& operation) override;
    FXId responseFromReply(const std::shared_ptr<FXDictionary>& reply) const override;
    GetDiskInfoAction();
};
