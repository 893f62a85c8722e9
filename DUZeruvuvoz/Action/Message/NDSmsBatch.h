#pragma once
// What the three SMS jobs share: 200 items a request, the request object
// {"session", "callBackInfo"} that carries the continuation, the progress
// count of a batch and the job's end after a reply.
#include <cstdint>
#include <functional>
#include <memory>

#include "FXCore/X/Foundation/FXTypes.h"

class FXDictionary;
class FXManagerBase;
class NDOperationSession;

class NDSmsBatch {
public:
    static constexpr std::int64_t kBatch = 200;
    static constexpr const char* kSession = "session";
    static constexpr const char* kContinuation = "callBackInfo";

    // Makes the job's one record of `type` and plans the batches of `count` items.
    static void begin(const std::shared_ptr<NDOperationSession>& session, std::int32_t type, std::int64_t count);
    static std::shared_ptr<FXDictionary> requestObject(const std::shared_ptr<NDOperationSession>& session,
                                                       FXId continuation);
    // Items handled after the batch just answered.
    static std::int64_t completed(const std::shared_ptr<NDOperationSession>& session, std::int64_t total, bool more);
    // After the callback: the next batch (`next`) when the batch succeeded
    // and `more` holds, success when it holds no more, failure otherwise.
    // The trace formats take the batch number.
    struct Texts {
        const char* done;
        const char* failed;
        const char* domain;
    };
    static void afterBatch(const std::shared_ptr<FXManagerBase>& manager,
                           const std::shared_ptr<NDOperationSession>& session, bool succeeded, bool more,
                           const Texts& texts, const std::function<void()>& next);
};
