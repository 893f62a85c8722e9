#pragma once
// Deletes public links by ID; the callback always carries the result code,
// "-1" after a failed exchange. Failures go under "DelOutLinkAction".
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"

class DelOutLinksAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(DelOutLinksAction)
protected:
    DelOutLinksAction()
        : NDSingleRequestAction({"DelOutLinksAction", 10, 9, ndkey::delOutLinkReq, "handleDelOutLink:", ResultCode::MinusOneOnFailure, false, Completion::Strict, nullptr, true, true, "DelOutLinkAction"}) {}
    void prepareCallback(const std::shared_ptr<FXDictionary>& callback, const std::shared_ptr<NDOperationSession>& session,
                         const std::shared_ptr<NDManagerOperation>& operation) const override;
};
