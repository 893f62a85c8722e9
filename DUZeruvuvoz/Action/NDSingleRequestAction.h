#pragma once
// The pattern of a cloud-disk action that carries out one operation with one
// service request: send the session's input, wait for the reply, fill the
// step's result record, call the caller back, then report the step. Each
// action class is a row of choices on the points where actions differ.
#include <cstdint>
#include <memory>

#include "DUZeruvuvoz/Action/NDMemberClass.h"
#include "DUZeruvuvoz/Manager/NDSessionKeys.h"
#include "FXSchedule/X/Action/FXActionRegistry.h"
#include "FXSchedule/X/Action/FXGeneralActionBase.h"

class FXDictionary;
class NDManagerOperation;
class NDOperationSession;

class NDSingleRequestAction : public FXGeneralActionBase {
public:
    // The Debug lines of a reply whose session is gone, by action family.
    static constexpr const char* kSessionNil = "session can not be nil!";
    static constexpr const char* kOperationCanceled = "the operation is canceled";
    enum class ResultCode {
        AsInReply,            // the reply's result code, absent after a failed exchange
        MinusOneOnFailure,    // the same, "-1" after a failed exchange
    };
    enum class Completion {
        Lenient,  // the step succeeds whatever the result
        Strict,   // it succeeds only for an exchange answered "0"
    };
    struct Row {
        std::int32_t operationType;
        std::int32_t requestType;
        // The session record sent as the request and handed back as the callback's request.
        NDAnySessionKey input;
        ResultCode resultCode;
        bool copiesDesc;
        Completion completion;
        // The reply entry handed on as the response; nullptr: none.
        const char* responseKey;
        bool tracesMissingSession;
        bool tracesStart;
        // The failures' error domain; nullptr: the class name.
        const char* errorDomain = nullptr;
        // The Debug line of a reply whose session is gone.
        const char* missingSessionTrace = kSessionNil;
        // An Info line "<class> callBack resultCode:<code>" once the record is set.
        bool tracesCallback = false;
    };


    void startActionWithSession(const std::shared_ptr<FXSessionBase>& session) override;
    // The reply operation; each class answers it under a member of its own
    // (repliesTo below), so that its selector's entry leads to the class.
    void handleReply(const FXId& reply);

    const Row& row() const { return row_; }
    const char* className() const { return className_; }
    // The selector the request's reply comes back to.
    const FXSelector& handler() const { return *handler_; }

protected:
    // The member of the action's class that its replies come back to.
    template <auto Handler>
    static constexpr NDRepliesTo<Handler> repliesTo{};

    // The action of Handler's class, named by that class's entry.
    template <auto Handler>
    NDSingleRequestAction(NDRepliesTo<Handler>, Row row)
        : NDSingleRequestAction(fxActionName<NDMemberClassOf<Handler>>(), fxSelector<Handler>(), row) {
        expose<Handler>();
    }

    // Sends the session's input; the accessor's sequence, 0 when nothing was sent.
    virtual std::uint32_t sendInput(const FXId& input, const std::shared_ptr<NDManagerOperation>& operation);
    // The response entry of the callback, or nothing.
    virtual FXId responseFromReply(const std::shared_ptr<FXDictionary>& reply) const;
    // The last changes to the callback, with its record filled, before it goes.
    // After the callback went and before the step is reported; only for an
    // exchange answered "0".
    virtual void afterSuccessfulCallback(const std::shared_ptr<NDOperationSession>& session,
                                         const std::shared_ptr<FXDictionary>& reply) const;
    virtual void prepareCallback(const std::shared_ptr<FXDictionary>& callback,
                                 const std::shared_ptr<NDOperationSession>& session,
                                 const std::shared_ptr<NDManagerOperation>& operation) const;

private:
    NDSingleRequestAction(const char* className, const FXSelector& handler, Row row);

    void finish(const std::shared_ptr<NDOperationSession>& session, const std::shared_ptr<NDManagerOperation>& operation,
                const std::shared_ptr<FXDictionary>& reply);
    const char* className_;
    const FXSelector* handler_;
    Row row_;
};
