#pragma once
// Counts the failures of each server method: the first three ask the caller
// to retry (attempts 1, 2, 3), the fourth uploads the collected error codes
// ("mode_operation_errorCode" texts) with "log/errorcode". Codes whose upload
// failed are kept in the user default "kKeyUploadLogsError" for the next one.
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"

class CVHttpClientEngine;
class CVHttpOperation;

inline constexpr const char* kKeyUploadLogsError = "kKeyUploadLogsError";

class CVUploadLogsEngine {
public:
    using RetryHandler = std::function<void(long long attempt)>;
    using CompletionHandler = std::function<void()>;
    using ErrorHandler = std::function<void(long long code, const std::string& message)>;

    static CVUploadLogsEngine& sharedEngine();
    CVUploadLogsEngine();
    ~CVUploadLogsEngine();

    void tryUploadErrorLogsWithInfoOnRetryHandlerOnCompletionHandlerOnErrorHandler(const platform::Value& info,
                                                                                  RetryHandler retry,
                                                                                  CompletionHandler completion,
                                                                                  ErrorHandler error);
    void uploadErrorLogsOnCompletionHandlerOnErrorHandler(CompletionHandler completion, ErrorHandler error);
    static platform::Value logParamsWithErrorCode(const std::vector<std::string>& codes);
    static std::string errorCodeStringFrom(const platform::Value& info);
    void cancelOperations();

    // The retry protocol of a request engine: the failure of `method` is
    // counted; a retry runs `restart` (then `setRetrying` with whether more
    // may follow), and the end runs `finished` with the failure's code and
    // its message (or the upload's message when the upload failed).
    struct RetryingRequest {
        std::function<void()> restart;
        std::function<void(bool)> setRetrying;
        std::function<void(long long code, const std::string& message)> finished;

        // An engine's own retry: its restart(), its `retrying` and its
        // onRetryFinishedMessage; held weakly, so a retry that outlives the
        // engine does nothing.
        template <class Engine>
        static RetryingRequest of(const std::weak_ptr<Engine>& weak) {
            return {[weak] {
                        if (auto self = weak.lock()) self->restart();
                    },
                    [weak](bool more) {
                        if (auto self = weak.lock()) self->retrying = more;
                    },
                    [weak](long long failure, const std::string& text) {
                        if (auto self = weak.lock()) self->onRetryFinishedMessage(failure, text);
                    }};
        }
    };
    void tryUploadErrorLogsForMethod(const std::string& method, long long code, const std::string& message,
                                     RetryingRequest request);

    bool retrying() const;
    std::vector<std::string> errorCodes();

private:
    std::vector<std::string>& codesLocked();
    void keepCodes(const std::vector<std::string>& codes);

    mutable std::recursive_mutex mutex_;
    bool retrying_ = false;
    platform::Value infoDic_ = platform::Value::object();
    std::optional<std::vector<std::string>> errorCodes_;
    std::vector<std::shared_ptr<CVHttpOperation>> operations_;
    std::unique_ptr<CVHttpClientEngine> engine_;
};
