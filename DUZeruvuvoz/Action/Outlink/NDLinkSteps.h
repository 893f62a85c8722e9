#pragma once
// What the chained link operations (direct links, listing and deleting links)
// share: finding the session of a reply by the context that carries it,
// reading the exchange's outcome, calling back and failing.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "DUZeruvuvoz/Manager/NDSessionKey.h"
#include "FXCore/X/Foundation/FXTypes.h"

class FXDictionary;
class FXManagerBase;
class NDManagerOperation;
class NDOperationSession;

class NDLinkSteps {
public:
    using Handler = std::function<void(const std::shared_ptr<NDOperationSession>& session,
                                       const std::shared_ptr<FXDictionary>& context,
                                       const std::shared_ptr<FXDictionary>& reply)>;
    // Runs `handle` for a reply with its session in use, then ends that use;
    // a reply whose operation is gone is dropped.
    static void handleReply(const std::shared_ptr<FXManagerBase>& manager, const FXId& reply, const char* key,
                            const Handler& handle);
    // Stores the request's sequence; a request that could not be sent is
    // handled at once as a failed exchange, so the operation does not stay open.
    static void sent(std::uint32_t sequence, const std::shared_ptr<NDOperationSession>& session,
                     const std::shared_ptr<FXDictionary>& context, const Handler& handle);
    // The session carried under `key` by the reply's context, in use, with that
    // context; nothing (after a trace) when the operation is gone.
    static std::shared_ptr<NDOperationSession> usingSessionOfReply(const std::shared_ptr<FXManagerBase>& manager,
                                                                   const FXId& reply, const char* key,
                                                                   std::shared_ptr<FXDictionary>* context);
    // The reply a request that could not be sent stands for: a failed exchange.
    static std::shared_ptr<FXDictionary> unsentReply(const std::shared_ptr<FXDictionary>& context);
    // The record takes the exchange's outcome, "-1" after a failed exchange;
    // true when the service answered "0".
    static bool readOutcome(const std::shared_ptr<NDManagerOperation>& operation,
                            const std::shared_ptr<FXDictionary>& reply);
    // One callback with the record, the operation's input and, when given, the output.
    static void callBack(const std::shared_ptr<NDOperationSession>& session, NDAnySessionKey input, const FXId& output);
    // The next request gets a record of its own, so that the one already
    // reported stays as the caller read it.
    static void nextRecord(const std::shared_ptr<NDOperationSession>& session);
    // Reports the operation failed under `domain`, with the record's result code.
    static void fail(const std::shared_ptr<FXManagerBase>& manager, const std::shared_ptr<NDOperationSession>& session,
                     const char* className, const char* domain);
};
