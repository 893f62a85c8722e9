#pragma once
// What every transfer action does alike: finding its session again from a
// reply, reading the reply's outcome, building the callback dictionary and
// ending the step.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "FXCore/X/Foundation/FXTypes.h"

class FXDictionary;
class FXGeneralActionBase;
class NDManagerOperation;
class NDOperationSession;

namespace ndtransfer {

// The session of a reply or progress dictionary (its operation travels as the
// callback object), held until endUsing; nothing, with the trace
// "the operation is canceled", when it is gone.
struct HeldSession {
    std::shared_ptr<NDOperationSession> session;
    std::shared_ptr<NDManagerOperation> operation;
};
HeldSession useSession(FXGeneralActionBase& action, const FXId& replyDictionary);
std::shared_ptr<NDOperationSession> useSessionBySequence(FXGeneralActionBase& action, std::uint32_t sequence);
void endUsing(FXGeneralActionBase& action, const std::shared_ptr<NDOperationSession>& session);
// Goes on with a step on its session's worker thread from another thread (a digest or the
// photo library): the selector gets the session and then the object.
void continueStep(FXGeneralActionBase& action, std::uint32_t sequence, const FXSelector& selector, FXId object);
// The session and result code that a failed asset read continues with; nothing when either is missing.
struct AssetFailure {
    std::shared_ptr<NDOperationSession> session;
    std::string resultCode;
};
std::optional<AssetFailure> assetFailureOf(const FXId& session, const FXId& resultCode);

bool replySucceeded(const std::shared_ptr<FXDictionary>& reply);
std::int64_t replyStatus(const std::shared_ptr<FXDictionary>& reply);
// The reply's parsed result code when the transport succeeded, else the HTTP or transport code as text.
std::string serviceResultCode(const std::shared_ptr<FXDictionary>& reply);
// The text of the root's last result code child; nothing for empty or unparsable text.
std::optional<std::string> serverResultCodeFromResponseString(const std::optional<std::string>& text);
// The outcome of a plain HTTP exchange: "0" for a 2xx; else the service code
// of the body, else the status or transport code, else "-1".
std::string httpResultCode(const std::shared_ptr<FXDictionary>& reply);

// Performs the session's callback with the three keys (an absent object is left out).
void performCallback(const std::shared_ptr<NDOperationSession>& session,
                     const std::shared_ptr<NDManagerOperation>& operation, const FXId& request, const FXId& response);
void succeed(FXGeneralActionBase& action, const std::shared_ptr<NDOperationSession>& session);
// Ends the step with an error of the domain whose code is the integer value of the result code.
void fail(FXGeneralActionBase& action, const std::shared_ptr<NDOperationSession>& session, const std::string& domain,
          const std::string& resultCode);
void traceRequestFailed(const FXGeneralActionBase& action, const std::string& resultCode);
std::string className(const FXGeneralActionBase& action);

// The current local time as "yyyyMMddHHmmss".
std::string nowText();

}  // namespace ndtransfer
