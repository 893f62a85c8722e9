#pragma once
// A transfer step of one service request: the session's input goes to the
// accessor, the reply's outcome to the caller's callback, and the step ends;
// nothing is retried. The upload task's deletion, the content's download
// address and the three offline download requests are rows of it.
#include <cstdint>
#include <memory>

#include "DUZeruvuvoz/Action/NDMemberClass.h"
#include "DUZeruvuvoz/Manager/NDSessionKey.h"
#include "FXSchedule/X/Action/FXActionRegistry.h"
#include "FXSchedule/X/Action/FXGeneralActionBase.h"

class FXDictionary;
class NDOperationSession;
class NDServiceIFAccessor;

class NDTransferRequestAction : public FXGeneralActionBase {
public:
    void startActionWithSession(const std::shared_ptr<FXSessionBase>& session) override;
    // The reply operation; each class answers it under a member of its own.
    void handleReply(const FXId& reply);

protected:
    // The accessor's operation that sends the request.
    using Send = std::uint32_t (NDServiceIFAccessor::*)(const FXId& input, const std::shared_ptr<FXObject>& target,
                                                        const FXSelector& action, FXId object);
    enum class ResultCode {
        ParsedOrMinusOne,  // the reply's result code; "-1" after a failed exchange
        ServiceOrStatus,   // the same; the HTTP or transport code after a failed exchange
    };
    struct Traits {
        std::int32_t operationType;
        Send send;
        NDAnySessionKey input;
        // The failures' error domain.
        const char* domain;
        ResultCode resultCode = ResultCode::ParsedOrMinusOne;
        // A session cancelled before the step starts sends nothing.
        bool sendsOnlyUncancelled = false;
    };

    // The member of the action's class that its reply comes back to.
    template <auto Handler>
    static constexpr NDRepliesTo<Handler> repliesTo{};
    template <auto Handler>
    NDTransferRequestAction(NDRepliesTo<Handler>, const Traits& traits)
        : NDTransferRequestAction(fxActionName<NDMemberClassOf<Handler>>(), fxSelector<Handler>(), traits) {
        expose<Handler>();
    }

    // The callback's response for a reply.
    virtual FXId outputOf(const std::shared_ptr<FXDictionary>& reply) = 0;
    // After the callback and before the step ends: for an answer "0", and for any other.
    virtual void afterSuccess(const std::shared_ptr<NDOperationSession>& session, const FXId& output);
    virtual void afterFailure(const std::shared_ptr<NDOperationSession>& session);

private:
    NDTransferRequestAction(const char* className, const FXSelector& handler, const Traits& traits);
    const char* className_;
    const FXSelector& handler_;
    const Traits traits_;
};
