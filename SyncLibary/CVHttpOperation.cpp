/*
 * Builds a request from the stored URL, parameters and encoder, hands it to the shared queue and
 * turns the outcome into at most one handler call. start() is the way in; the queue's callbacks
 * lead to complete() or fail(), and cancel() can end the operation before either. All three test
 * and set finished_ under mutex_, so only the first to arrive has an effect. The callbacks hold
 * the operation through shared_from_this(), so a shared_ptr must own it before start() runs.
 */
#include "SyncLibary/CVHttpOperation.h"

#include "SyncLibary/CVGzipUtility.h"
#include "SyncLibary/CVHttpClientEngine.h"
#include "SyncLibary/CVJSON.h"
#include "SyncLibary/CVSyncLog.h"
#include "platform/net/HttpOperationQueue.h"

CVHttpOperation::CVHttpOperation(std::string url, platform::Value params, std::string method)
    : url_(std::move(url)), params_(std::move(params)), method_(std::move(method)) {}

void CVHttpOperation::setCustomPostDataEncodingHandlerForType(Encoder encoder, std::string contentType) {
    encoder_ = std::move(encoder);
    contentType_ = std::move(contentType);
}

void CVHttpOperation::addCompletionHandlerErrorHandler(CompletionHandler completion, ErrorHandler error) {
    completion_ = std::move(completion);
    error_ = std::move(error);
}

std::optional<platform::Value> CVHttpOperation::responseJSON() const {
    if (responseData_.empty()) return std::nullopt;
    try {
        return platform::Value::parse(responseData_.begin(), responseData_.end());
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::string CVHttpOperation::responseString() const { return platform::toString(responseData_); }

std::string CVHttpOperation::description() const {
    return CVSyncLog::maskSecrets(fmt::format("{} {} [{}]\n{}\n--> {}", method_, url_, status_,
                                              platform::toString(requestBody_), responseString()));
}

void CVHttpOperation::cancel() {
    std::shared_ptr<platform::HttpOperation> operation;
    {
        std::lock_guard lock(mutex_);
        if (finished_) return;
        cancelled_ = finished_ = true;
        // The pointer is copied out and cancelled after the lock is released: mutex_ is not
        // recursive, and a callback made from inside that call would lock it again in fail() or
        // complete().
        operation = operation_;
    }
    if (operation) operation->cancel();
    completion_ = nullptr;
    error_ = nullptr;
}

bool CVHttpOperation::isFinished() const {
    std::lock_guard lock(mutex_);
    return finished_;
}

// A status from 200 to 299 goes to the completion handler, so 204 is a success, while 304 or 500
// goes to the error handler with the status as its code. The reply is stored before either runs,
// so an error handler can read it too.
void CVHttpOperation::complete(int status, platform::Bytes body) {
    {
        std::lock_guard lock(mutex_);
        if (finished_) return;
        finished_ = true;
    }
    status_ = status;
    // Replies are inflated once, before any handler reads them; a reply that
    // does not inflate reads as nothing.
    responseData_ = compress_ ? CVGzipUtility::cv_ungzipData(body).value_or(platform::Bytes{}) : std::move(body);
    auto self = shared_from_this();
    // Moving the handlers into locals frees their captures when this call ends, which breaks the
    // cycle if a handler captured the operation.
    auto completion = std::move(completion_);
    auto error = std::move(error_);
    if (status >= 200 && status < 300) {
        if (completion) completion(self);
    } else if (error) {
        error(self, platform::Error{"NSURLErrorDomain", status, fmt::format("HTTP status {}", status)});
    }
}

void CVHttpOperation::fail(const platform::Error& failure) {
    {
        std::lock_guard lock(mutex_);
        if (finished_) return;
        finished_ = true;
    }
    auto self = shared_from_this();
    completion_ = nullptr;
    auto error = std::move(error_);
    if (error) error(self, failure);
}

void CVHttpOperation::start() {
    platform::HttpRequest request;
    request.method = method_;
    request.url = url_;
    request.idleTimeout = std::chrono::seconds(30);
    const std::string contentType = contentType_.empty() ? "application/x-www-form-urlencoded" : contentType_;
    request.headers.set("Content-Type", contentType + "; charset=utf-8");
    request.headers.set("Accept-Language", CVHttpClientEngine::acceptLanguage());
    request.headers.set("Cache-Control", "no-cache");
    request.useCookies = false;
    requestBody_ = platform::toBytes(encoder_ ? encoder_(params_) : CVJSON::CVJSONString(params_).value_or(""));
    request.body = requestBody_;
    // requestBody_ keeps the plain text for description(); the gzip form goes into the request
    // alone.
    if (compress_) {
        request.body = CVGzipUtility::cv_gzipData(requestBody_).value_or(platform::Bytes{});
        request.headers.set("COMPRESS", "GZIP");
    }
    auto self = shared_from_this();
    // The handlers hold the operation until it has reported.
    request.onCompletion = [self](const platform::HttpResponse& response) { self->complete(response.status, response.body); };
    request.onFailure = [self](const platform::Error& error) { self->fail(error); };
    auto operation = platform::HttpOperationQueue::shared().enqueue(std::move(request));
    bool cancelled = false;
    {
        // A cancel() that ran before operation_ was stored had nothing to stop, so the flag is
        // read under the same lock that stores the pointer.
        std::lock_guard lock(mutex_);
        operation_ = operation;
        cancelled = cancelled_;
    }
    if (cancelled) operation->cancel();
}
