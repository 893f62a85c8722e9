#pragma once
// The two signed requests of the log-upload service: the per-user log
// setting and the upload of log-context entries. A body is "jsonStr=" and the
// JSON {"requestId", "params"}; the timestamp travels as the header
// "timestamp" and params["signature"] is the SHA-1 of the sorted text pairs
// (timestamp included) followed by the shared key (setting
// "sync.log_signing_key"). One request at a time: a new one drops the last.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "SyncLibary/CVHttpRequest.h"
#include "platform/foundation/Bytes.h"
#include "platform/foundation/ValueForward.h"

class CVOperationLogsEngine : public CVHttpRequestDelegate, public std::enable_shared_from_this<CVOperationLogsEngine> {
public:
    using Success = std::function<void(const std::optional<platform::Value>& data)>;
    using ErrorBlock = std::function<void(long long code, const std::string& message)>;

    static std::shared_ptr<CVOperationLogsEngine> create();
    ~CVOperationLogsEngine() override;

    void getLogSettingOnCompletionOnError(Success success, ErrorBlock error);
    void uploadLogsWithDataOnCompletionOnError(const platform::Value& entries, Success success, ErrorBlock error);
    void operationWithParamsRequestUrlIsCompressOnCompletionOnError(platform::Value params, const std::string& url,
                                                                    bool compress, Success success, ErrorBlock error);
    // Signs the parameters; "timestamp" is taken out of them.
    static std::string generateSignature(platform::Value& params);

    void httpRequestFinish(const std::optional<platform::Bytes>& data) override;
    void httpRequestFail(long long code) override;
    void cancelOperations() {}

    std::shared_ptr<CVHttpRequest> request();

private:
    CVOperationLogsEngine() = default;
    void finish(const std::function<void(Success&, ErrorBlock&)>& report);

    std::shared_ptr<CVHttpRequest> request_;
    Success successBlock;
    ErrorBlock errorBlock;
};
