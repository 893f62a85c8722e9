#pragma once
// The task manager over the HTTP transport: three bounded queues (common,
// upload, download), status verdicts when the headers arrive, progress,
// download naming, pause, resume and cancel by id. Every transport callback,
// and so every delegate call and block, runs on the main thread.
#include <deque>
#include <memory>
#include <set>

#include "FXCore/X/HttpEngine/FXHTTPTaskManager.h"
#include "platform/net/HttpRequest.h"

namespace platform {
class HttpTask;
}

// One request of the transport, with what the manager reads back from it.
class FXHTTPTransportRequest {
public:
    std::int64_t tag = 0;
    std::string url;
    std::string method;
    platform::HttpRequest spec;
    std::shared_ptr<platform::HttpTask> task;
    bool downloadProgress = false;
    bool uploadProgress = false;
    std::optional<platform::Error> buildFailure;  // the request could not be built

    // read back
    int status = 0;
    platform::HttpHeaders headers;
    platform::Bytes body;
    std::uint64_t partialDownloadSize = 0;
    std::uint64_t partialUploadSize = 0;
    std::uint64_t contentLength = 0;
    std::uint64_t postLength = 0;
    std::uint64_t received = 0;
    std::uint64_t sent = 0;
    bool headSeen = false;
    bool stopped = false;
};

// Runs at most `limit` transport requests at once, the others in turn.
class FXHTTPTransportQueue {
public:
    explicit FXHTTPTransportQueue(std::int64_t limit) : limit_(limit < 1 ? 1 : limit) {}
    void add(std::shared_ptr<FXHTTPTransportRequest> request, std::function<void(FXHTTPTransportRequest&)> start);
    // The request ended (or was stopped): the next one may start.
    void finished(const FXHTTPTransportRequest* request);
    // Stops a request without any further callback.
    void stop(const std::shared_ptr<FXHTTPTransportRequest>& request);
    void cancelAll();
    std::int64_t limit() const { return limit_; }
    std::size_t runningCount() const;

private:
    void startWaitingLocked(std::vector<std::function<void()>>& starts);
    const std::int64_t limit_;
    mutable std::mutex mutex_;
    struct Waiting {
        std::shared_ptr<FXHTTPTransportRequest> request;
        std::function<void(FXHTTPTransportRequest&)> start;
    };
    std::deque<Waiting> waiting_;
    std::set<std::shared_ptr<FXHTTPTransportRequest>> running_;
};

class FXQueuedHTTPTaskManager : public FXHTTPTaskManager {
public:
    static std::shared_ptr<FXQueuedHTTPTaskManager> create();

    void addRequest(const std::shared_ptr<FXHTTPRequest>& request) override;
    void pauseRequest(std::int64_t requestId) override;
    void resumeRequest(std::int64_t requestId) override;
    void cancelRequest(std::int64_t requestId) override;
    void cancelAllRequests() override;

    std::shared_ptr<FXHTTPTransportRequest> createTransportRequest(const std::shared_ptr<FXHTTPRequest>& request);
    void dispatchRequest(const std::shared_ptr<FXHTTPTransportRequest>& transport);
    std::shared_ptr<FXHTTPResponse> createHTTPResponse(const FXHTTPTransportRequest& transport);
    void setDownLoadFileName(const FXHTTPTransportRequest& transport);

    // Transport callbacks (main thread).
    void requestStarted(const std::shared_ptr<FXHTTPTransportRequest>& transport);
    void requestDidReceiveResponseHeaders(const std::shared_ptr<FXHTTPTransportRequest>& transport);
    void requestFinished(const std::shared_ptr<FXHTTPTransportRequest>& transport);
    void requestFailed(const std::shared_ptr<FXHTTPTransportRequest>& transport, const platform::Error& error);
    void authenticationNeededForRequest(const std::shared_ptr<FXHTTPTransportRequest>& transport);
    void proxyAuthenticationNeededForRequest(const std::shared_ptr<FXHTTPTransportRequest>& transport);
    void requestDidReceiveBytes(const std::shared_ptr<FXHTTPTransportRequest>& transport, std::int64_t bytes);
    void requestDidSendBytes(const std::shared_ptr<FXHTTPTransportRequest>& transport, std::int64_t bytes);
    void requestIncrementDownloadSizeBy(const std::shared_ptr<FXHTTPTransportRequest>& transport, std::int64_t bytes);
    void requestIncrementUploadSizeBy(const std::shared_ptr<FXHTTPTransportRequest>& transport, std::int64_t bytes);

    const FXHTTPTransportQueue& commonQueue() const { return *commonQueue_; }
    const FXHTTPTransportQueue& uploadQueue() const { return *uploadQueue_; }
    const FXHTTPTransportQueue& downloadQueue() const { return *downloadQueue_; }
    bool hasTransportRequest(std::int64_t requestId) const;

    // The transport's errors as the engine reports them.
    static platform::Error transportError(const platform::Error& error);

private:
    FXQueuedHTTPTaskManager();
    FXHTTPTransportQueue& queueFor(const FXHTTPRequest& request);
    void startTransport(const std::shared_ptr<FXHTTPTransportRequest>& transport);
    void forget(std::int64_t requestId);
    bool verdict(const std::shared_ptr<FXHTTPRequest>& request, const std::shared_ptr<FXHTTPResponse>& response);

    void addWhenStopped(const std::shared_ptr<FXHTTPRequest>& request, std::weak_ptr<platform::HttpTask> stopped);

    std::map<std::string, std::shared_ptr<FXHTTPTransportRequest>> transportRequests_;
    // The transport's own work on a paused request, which must be gone before
    // the request resumes on the same temporary file.
    std::map<std::string, std::weak_ptr<platform::HttpTask>> pausedTasks_;
    std::unique_ptr<FXHTTPTransportQueue> commonQueue_;
    std::unique_ptr<FXHTTPTransportQueue> uploadQueue_;
    std::unique_ptr<FXHTTPTransportQueue> downloadQueue_;
};
