#pragma once
// Deletes public links by ID; the callback always carries the result code,
// "-1" after a failed exchange.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"

class DelOutLinksAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(DelOutLinksAction)
    // Its failures' domain, which callers know and which names no class; the
    // path-based link deletion fails under it too.
    static constexpr const char* kFailureDomain = "DelOutLinkAction";
    void handleDelOutLink(const FXId& reply) { handleReply(reply); }
protected:
    DelOutLinksAction();
    void prepareCallback(const std::shared_ptr<FXDictionary>& callback, const std::shared_ptr<NDOperationSession>& session,
                         const std::shared_ptr<NDManagerOperation>& operation) const override;
};
