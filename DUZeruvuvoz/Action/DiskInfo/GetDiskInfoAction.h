#pragma once
// Reads the user's disk figures; its callback always holds a GetDiskInfoOutput.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"

class GetDiskInfoAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(GetDiskInfoAction)

protected:
    std::uint32_t sendInput(const FXId& input, const std::shared_ptr<NDManagerOperation>& operation) override;
    FXId responseFromReply(const std::shared_ptr<FXDictionary>& reply) const override;
    GetDiskInfoAction()
        : NDSingleRequestAction({"GetDiskInfoAction", 0, 0, ndkey::getDiskInfoInput, "handleGetDiskInfo:", ResultCode::MinusOneOnFailure, false, Completion::Lenient, nullptr, false, true}) {}
};
