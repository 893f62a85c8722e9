#pragma once
// One queued JSON-RPC POST of the contacts-sync client: the URL, the
// parameter dictionary and the body encoding that turns it into text, an
// optional gzip of the body (and gunzip of the reply), and its handlers, which
// run on the main thread. Made and queued by CVHttpClientEngine.
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/foundation/Error.h"
#include "platform/foundation/Value.h"

namespace platform {
class HttpOperation;
}

class CVHttpOperation : public std::enable_shared_from_this<CVHttpOperation> {
public:
    using Encoder = std::function<std::string(const platform::Value& params)>;
    using CompletionHandler = std::function<void(const std::shared_ptr<CVHttpOperation>&)>;
    using ErrorHandler = std::function<void(const std::shared_ptr<CVHttpOperation>&, const platform::Error&)>;

    CVHttpOperation(std::string url, platform::Value params, std::string method);

    const std::string& url() const { return url_; }
    const platform::Value& params() const { return params_; }
    const std::string& httpMethod() const { return method_; }

    void setCustomPostDataEncodingHandlerForType(Encoder encoder, std::string contentType);
    void setCompressAndReceiveUncompressed(bool compress) { compress_ = compress; }
    bool compressAndReceiveUncompressed() const { return compress_; }
    void addCompletionHandlerErrorHandler(CompletionHandler completion, ErrorHandler error);

    // The reply (inflated when the gzip option is on; nothing when it could
    // not be), and parsed as JSON (nothing when it is not JSON).
    const platform::Bytes& responseData() const { return responseData_; }
    std::optional<platform::Value> responseJSON() const;
    std::string responseString() const;
    int HTTPStatusCode() const { return status_; }
    // Request and reply, with session, token and password values masked.
    std::string description() const;

    void cancel();
    bool isFinished() const;

private:
    friend class CVHttpClientEngine;
    void start();
    void complete(int status, platform::Bytes body);
    void fail(const platform::Error& error);

    const std::string url_;
    const platform::Value params_;
    const std::string method_;
    Encoder encoder_;
    std::string contentType_;
    bool compress_ = false;
    CompletionHandler completion_;
    ErrorHandler error_;
    platform::Bytes requestBody_;
    platform::Bytes responseData_;
    int status_ = 0;
    mutable std::mutex mutex_;
    std::shared_ptr<platform::HttpOperation> operation_;
    bool cancelled_ = false, finished_ = false;
};
