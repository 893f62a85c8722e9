#pragma once
// Turns request values into numbered requests for a task manager, with a
// base URL and default headers.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "FXCore/X/HttpEngine/FXHTTPRequest.h"
#include "platform/net/HttpHeaders.h"

class FXHTTPTaskManager;

class FXHTTPClient : public std::enable_shared_from_this<FXHTTPClient> {
public:
    // Raises "NSInternalInconsistencyException" for an empty URL.
    static std::shared_ptr<FXHTTPClient> clientWithBaseURL(const std::string& url);
    static std::shared_ptr<FXHTTPClient> initWithBaseURL(const std::string& url) { return clientWithBaseURL(url); }

    std::string baseURL() const;
    void setBaseURL(const std::string& url);
    std::uint64_t stringEncoding() const { return stringEncoding_; }
    void setStringEncoding(std::uint64_t v) { stringEncoding_ = v; }
    bool shouldContinueWhenAppEntersBackground() const { return shouldContinueWhenAppEntersBackground_; }
    void setShouldContinueWhenAppEntersBackground(bool v) { shouldContinueWhenAppEntersBackground_ = v; }
    bool shouldCompressRequestBody() const { return shouldCompressRequestBody_; }
    void setShouldCompressRequestBody(bool v) { shouldCompressRequestBody_ = v; }
    bool isAllowCompressResponse() const { return isAllowCompressResponse_; }
    void setIsAllowCompressResponse(bool v) { isAllowCompressResponse_ = v; }
    std::shared_ptr<FXHTTPTaskManager> taskManager() const;

    std::optional<std::string> defaultValueForHeader(const std::string& name) const;
    void setDefaultHeaderValue(const std::string& name, const std::optional<std::string>& value);
    platform::HttpHeaders defaultHeaders() const;
    void setAuthorizationHeaderWithUsernamePassword(const std::string& user, const std::string& password);
    void setAuthorizationHeaderWithToken(const std::string& token);
    void clearAuthorizationHeader();

    void detachTaskManager();
    std::int64_t doRequest(const std::shared_ptr<FXHTTPRequest>& request);

    using SuccessBlock = FXHTTPRequest::SuccessBlock;
    using FailBlock = FXHTTPRequest::FailBlock;
    using ProgressBlock = FXHTTPRequest::ProgressBlock;
    using Delegate = std::shared_ptr<FXHTTPRequestDelegate>;
    std::int64_t getPathParametersSuccessFailure(const std::string& path, const platform::Value& parameters,
                                                 SuccessBlock success, FailBlock failure);
    std::int64_t getPathParametersWithDelegate(const std::string& path, const platform::Value& parameters,
                                               const Delegate& delegate);
    std::int64_t postPathDataSuccessFailure(const std::string& path, const platform::Bytes& data, SuccessBlock success,
                                            FailBlock failure);
    std::int64_t postPathDataWithDelegate(const std::string& path, const platform::Bytes& data, const Delegate& delegate);
    std::int64_t putPathDataSuccessFailure(const std::string& path, const platform::Bytes& data, SuccessBlock success,
                                           FailBlock failure);
    std::int64_t putPathDataWithDelegate(const std::string& path, const platform::Bytes& data, const Delegate& delegate);
    std::int64_t deletePathSuccessFailure(const std::string& path, SuccessBlock success, FailBlock failure);
    std::int64_t deletePathWithDelegate(const std::string& path, const Delegate& delegate);
    std::int64_t downloadFileFilepathSuccessFailureProgress(const std::string& path, const std::string& filePath,
                                                            SuccessBlock success, FailBlock failure,
                                                            ProgressBlock progress);
    std::int64_t downloadFileFilepathWithDelegate(const std::string& path, const std::string& filePath,
                                                  const Delegate& delegate);
    std::int64_t uploadFileFilepathSuccessFailureProgress(const std::string& path, const std::string& filePath,
                                                          SuccessBlock success, FailBlock failure,
                                                          ProgressBlock progress);
    std::int64_t uploadFileFilepathWithDelegate(const std::string& path, const std::string& filePath,
                                                const Delegate& delegate);

    void pauseRequestWithID(std::int64_t requestId);
    void resumeRequestWithID(std::int64_t requestId);
    void cancelRequestWithID(std::int64_t requestId);
    // Cancels every request of the shared task manager.
    void cancelAllRequest();

    // The next id of the process-wide counter (10000 first).
    static std::int64_t nextRequestId();

private:
    FXHTTPClient() = default;
    std::int64_t send(const std::shared_ptr<FXHTTPRequest>& request, const std::string& method, SuccessBlock success,
                      FailBlock failure, ProgressBlock progress, const Delegate& delegate);

    mutable std::mutex lock_;  // default headers, base URL and task manager
    std::string baseURL_;
    platform::HttpHeaders defaultHeaders_;
    std::shared_ptr<FXHTTPTaskManager> taskManager_;
    std::atomic<std::uint64_t> stringEncoding_{4};
    std::atomic<bool> shouldContinueWhenAppEntersBackground_{false};
    std::atomic<bool> shouldCompressRequestBody_{false};
    std::atomic<bool> isAllowCompressResponse_{true};
};
