/*
 * Turns engine requests into HTTP transfers and feeds their progress, responses and errors back to
 * each request's delegate and blocks. addRequest records the request by id, createTransportRequest
 * translates it into a transport spec, and dispatchRequest hands that to the queue for its kind,
 * which calls startTransport once a slot is free. The handlers set there release the slot first
 * and then go through the manager's request... methods, which look the request up again by id and
 * stop if it is gone. Pause, resume and cancel work by moving or erasing entries in the id maps
 * under lock_, then stopping the transport with the lock released.
 */
#include "FXCore/X/HttpEngine/FXQueuedHTTPTaskManager.h"

#include <zlib.h>

#include <filesystem>

#include "FXCore/X/HttpEngine/FXHTTPClient.h"
#include "FXCore/X/HttpEngine/FXHTTPConfig.h"
#include "FXCore/X/Foundation/FXTraceLog.h"
#include "platform/foundation/Dispatch.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpError.h"

namespace fs = std::filesystem;

namespace {

// The window argument 15 + 16 asks zlib for the largest window with a gzip header and trailer, to
// match the Content-Encoding set by createTransportRequest. deflateBound needs the initialised
// stream and gives an upper limit for the output, so one deflate call with Z_FINISH has room for
// everything. total_out then trims the buffer to the bytes really written.
platform::Bytes gzipped(const platform::Bytes& data) {
    z_stream z{};
    deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    platform::Bytes out(deflateBound(&z, static_cast<uLong>(data.size())) + 32);
    z.next_in = const_cast<Bytef*>(data.data());
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

platform::Error buildError(const std::string& why) {
    return platform::Error{kFXHTTPTransportErrorDomain, FXHTTPInternalErrorWhileBuildingRequest, why};
}

// The error_code overload keeps the file system test from throwing: a path that is missing or
// can't be examined counts as not a directory, and so does an empty one.
bool isDirectory(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_directory(path, ec);
}

}  // namespace

// ---------------------------------------------------------------- the queue

void FXHTTPTransportQueue::add(std::shared_ptr<FXHTTPTransportRequest> request,
                               std::function<void(FXHTTPTransportRequest&)> start) {
    // Start functions are collected under the lock and run after it is released. They run outside
    // code, and one that came back into this queue, for instance through finished, would lock
    // mutex_ twice on the same thread.
    std::vector<std::function<void()>> starts;
    {
        std::lock_guard lock(mutex_);
        waiting_.push_back({std::move(request), std::move(start)});
        startWaitingLocked(starts);
    }
    for (auto& s : starts) s();
}

// Must be called with mutex_ held. Takes requests in arrival order and counts each as running
// before its start function is called, so a concurrent add can't hand out the same slot. With a
// limit of 2 and three requests added, the third stays in waiting_ until finished removes one of
// the others.
void FXHTTPTransportQueue::startWaitingLocked(std::vector<std::function<void()>>& starts) {
    while (!waiting_.empty() && static_cast<std::int64_t>(running_.size()) < limit_) {
        auto next = std::move(waiting_.front());
        waiting_.pop_front();
        running_.insert(next.request);
        starts.push_back([next] { next.start(*next.request); });
    }
}

// Safe to repeat for one request: when it is no longer in running_ nothing is erased, and the call
// merely checks whether a waiting request fits. The raw pointer serves for comparison and is not
// dereferenced.
void FXHTTPTransportQueue::finished(const FXHTTPTransportRequest* request) {
    std::vector<std::function<void()>> starts;
    {
        std::lock_guard lock(mutex_);
        for (auto it = running_.begin(); it != running_.end(); ++it)
            if (it->get() == request) {
                running_.erase(it);
                break;
            }
        startWaitingLocked(starts);
    }
    for (auto& s : starts) s();
}

// The flag is set before the task is cancelled, because the manager's completion and failure
// handlers test it and then stay silent. A request that was still waiting has no task yet.
void FXHTTPTransportQueue::stop(const std::shared_ptr<FXHTTPTransportRequest>& request) {
    request->stopped = true;
    if (request->task) request->task->clearHandlersAndCancel();
    {
        std::lock_guard lock(mutex_);
        for (auto it = waiting_.begin(); it != waiting_.end(); ++it)
            if (it->request == request) {
                waiting_.erase(it);
                // A waiting request held no slot, so removing it can't make room for another. A
                // running one goes on to finished, which frees its slot and may start the next.
                return;
            }
    }
    finished(request.get());
}

void FXHTTPTransportQueue::cancelAll() {
    std::vector<std::shared_ptr<FXHTTPTransportRequest>> running;
    {
        std::lock_guard lock(mutex_);
        // Waiting requests go first and finished is not called here, so the slots being emptied
        // don't start anything. The running ones are copied out so that their tasks are cancelled
        // without holding mutex_.
        waiting_.clear();
        running.assign(running_.begin(), running_.end());
        running_.clear();
    }
    for (auto& r : running) {
        r->stopped = true;
        if (r->task) r->task->clearHandlersAndCancel();
    }
}

std::size_t FXHTTPTransportQueue::runningCount() const {
    std::lock_guard lock(mutex_);
    return running_.size();
}

// ---------------------------------------------------------------- the manager

std::shared_ptr<FXQueuedHTTPTaskManager> FXQueuedHTTPTaskManager::create() {
    // The constructor is private, so managers are made here and owned by a shared_ptr from the
    // start. dispatchRequest and startTransport depend on that, since shared_from_this needs such
    // an owner.
    return std::shared_ptr<FXQueuedHTTPTaskManager>(new FXQueuedHTTPTaskManager());
}

// The limits are read once, and each queue keeps its own as a constant, so a later change in the
// configuration doesn't reach an existing manager. The queue raises a limit below 1 to 1,
// otherwise nothing in it would ever start.
FXQueuedHTTPTaskManager::FXQueuedHTTPTaskManager() {
    auto config = FXHTTPConfig::getInstance();
    commonQueue_ = std::make_unique<FXHTTPTransportQueue>(config->maxConcurrentNormalRequest());
    uploadQueue_ = std::make_unique<FXHTTPTransportQueue>(config->maxConcurrentUploadRequest());
    downloadQueue_ = std::make_unique<FXHTTPTransportQueue>(config->maxConcurrentDownloadRequest());
}

// Forms share the upload limit, as they may carry files too. The choice depends on the request's
// kind alone, so pause and cancel find the same queue that dispatchRequest used.
FXHTTPTransportQueue& FXQueuedHTTPTaskManager::queueFor(const FXHTTPRequest& request) {
    switch (request.kind()) {
        case FXHTTPRequest::Kind::Upload:
        case FXHTTPRequest::Kind::Form:
            return *uploadQueue_;
        case FXHTTPRequest::Kind::Download:
            return *downloadQueue_;
        default:
            return *commonQueue_;
    }
}

// True for a request that is still waiting in its queue as well, because dispatchRequest registers
// the transport before queueing it. A paused request has no entry.
bool FXQueuedHTTPTaskManager::hasTransportRequest(std::int64_t requestId) const {
    std::lock_guard lock(lock_);
    return transportRequests_.count(keyOf(requestId)) != 0;
}

// Maps by error code within the platform's HTTP domain; an error from another domain passes
// through unchanged. A code without a case of its own is reported as a connection failure.
platform::Error FXQueuedHTTPTaskManager::transportError(const platform::Error& error) {
    using platform::HttpErrorCode;
    auto is = [&](HttpErrorCode code) { return platform::isHttpError(error, code); };
    if (error.domain != platform::kHttpErrorDomain) return error;
    if (is(HttpErrorCode::TimedOut))
        return {kFXHTTPTransportErrorDomain, FXHTTPRequestTimedOutError, "The request timed out"};
    if (is(HttpErrorCode::Cancelled))
        return {kFXHTTPTransportErrorDomain, FXHTTPRequestCancelledError, "The request was cancelled"};
    if (is(HttpErrorCode::BadRequest))
        return {kFXHTTPTransportErrorDomain, FXHTTPUnableToCreateRequestError, "Unable to create request (bad url?)"};
    if (is(HttpErrorCode::FileError))
        return {kFXHTTPTransportErrorDomain, FXHTTPFileManagementError, "A file could not be read or written"};
    return {kFXHTTPTransportErrorDomain, FXHTTPConnectionFailureError, "A connection failure occurred"};
}

void FXQueuedHTTPTaskManager::addRequest(const std::shared_ptr<FXHTTPRequest>& request) {
    {
        std::lock_guard lock(lock_);
        // Must be recorded before dispatchRequest, which looks the id up and drops the transport
        // when it finds nothing. The lock is released first because dispatchRequest takes it
        // again.
        httpRequests_[keyOf(request->requestId())] = request;
    }
    dispatchRequest(createTransportRequest(request));
    FXHTTPTaskManager::addRequest(request);
}

// Builds a fresh transport each time, also when a paused request is resumed. Problems found on the
// way don't end the method: they are kept in buildFailure, and startTransport reports them in
// place of starting a transfer.
std::shared_ptr<FXHTTPTransportRequest> FXQueuedHTTPTaskManager::createTransportRequest(
    const std::shared_ptr<FXHTTPRequest>& request) {
    auto transport = std::make_shared<FXHTTPTransportRequest>();
    transport->tag = request->requestId();
    transport->url = request->URL();
    transport->method = request->requestMethod();
    auto& spec = transport->spec;
    spec.method = transport->method;
    spec.url = transport->url;

    switch (request->kind()) {
        case FXHTTPRequest::Kind::Download: {
            auto& download = static_cast<FXDownloadRequest&>(*request);
            platform::HttpDownload d;
            d.destination = download.savePath();
            d.temporary = download.savePath() + ".temp";
            d.resume = true;
            // When savePath is a folder the file name isn't known until the headers arrive, so the
            // choice is left to a callback. It captures copies, not the request.
            // setDownLoadFileName derives the name from the same header, URL and id, and the two
            // must stay in step, or the request's savePath would name a different file from the
            // one written.
            if (isDirectory(download.savePath())) {
                std::string folder = download.savePath(), url = transport->url;
                std::int64_t id = request->requestId();
                d.nameDestination = [folder, url, id](const platform::HttpResponse& head) -> std::optional<fs::path> {
                    return fs::path(folder) / downloadFileName(head.headers.value("Content-Disposition"), url, id);
                };
            }
            spec.download = std::move(d);
            spec.deadline = platform::HttpRequest::kNoDeadline;  // a whole file takes what it takes
            transport->downloadProgress = true;
            break;
        }
        case FXHTTPRequest::Kind::Upload: {
            auto& upload = static_cast<FXUploadRequest&>(*request);
            transport->uploadProgress = true;
            spec.deadline = platform::HttpRequest::kNoDeadline;  // a whole file takes what it takes
            if (!upload.postData().empty()) {
                // A range equal to the body's size is accepted and leaves nothing to send; only a
                // larger one is refused, before the iterator arithmetic below could pass the end.
                // For a body of 1000 bytes, a range of 400 sends the last 600 and records 400 as
                // partialUploadSize.
                if (upload.range() > upload.postData().size()) {
                    transport->buildFailure = buildError("The upload range lies beyond the body");
                } else if (upload.range() != 0) {
                    spec.body.assign(upload.postData().begin() + static_cast<std::ptrdiff_t>(upload.range()),
                                     upload.postData().end());
                    transport->partialUploadSize = upload.range();
                } else if (upload.shouldKeepRequestBody()) {
                    spec.body = upload.postData();
                } else {
                    spec.body = std::move(upload.postData());
                }
                // A body not kept for a restart is let go, its memory too: a
                // range of a large upload is held once, by the transfer.
                if (!upload.shouldKeepRequestBody()) platform::Bytes().swap(upload.postData());
            } else if (!upload.file().empty()) {
                // The file isn't read here: its path and the offset go to the transport, so the
                // body takes no memory in the request.
                spec.bodyFile = upload.file();
                spec.bodyFileOffset = upload.range();
                transport->partialUploadSize = upload.range();
            }
            break;
        }
        case FXHTTPRequest::Kind::Form: {
            auto& form = static_cast<FXFormRequest&>(*request);
            transport->uploadProgress = true;
            platform::HttpForm body;
            // Format 1 selects URL encoding and any other value selects multipart.
            body.encoding = form.postFormat() == 1 ? platform::HttpForm::Encoding::UrlEncoded
                                                   : platform::HttpForm::Encoding::Multipart;
            for (const auto& file : form.fileData()) {
                std::string path = file.value("data", std::string());
                std::error_code ec;
                // A missing file doesn't stop the loop, so with several missing the failure names
                // the last one. The form is still filled in, but startTransport won't send it.
                if (!fs::is_regular_file(path, ec))
                    transport->buildFailure = buildError("No file exists at " + path);
                body.files.push_back({file.value("key", std::string()), path, file.value("fileName", std::string()),
                                      file.value("contentType", std::string())});
            }
            for (const auto& field : form.formData())
                body.fields.emplace_back(field.value("key", std::string()), field.value("value", std::string()));
            spec.form = std::move(body);
            break;
        }
        case FXHTTPRequest::Kind::Plain:
            // For other methods postData is ignored, even when it is set.
            if (transport->method == "POST" || transport->method == "PUT") spec.body = request->postData();
            break;
    }

    // Client defaults are set first and the request's own headers after them, so that the request
    // has the last word on a name both use.
    platform::HttpHeaders headers;
    if (auto client = request->client())
        for (const auto& [name, value] : client->defaultHeaders()) headers.set(name, value);
    for (const auto& [name, value] : request->requestHeaders()) headers.set(name, value);
    // Compression covers bodies held in memory; a file or form body leaves spec.body empty and is
    // sent without it. The header is set last, after the caller's headers, so that it describes
    // the body as it now is.
    if (request->shouldCompressRequestBody() && !spec.body.empty()) {
        spec.body = gzipped(spec.body);
        headers.set("Content-Encoding", "gzip");
    }
    spec.headers = std::move(headers);
    spec.acceptCompressed = request->isAllowCompressResponse();
    spec.followRedirects = request->autoRedirect();
    // Seconds become whole milliseconds, so 1.5 gives 1500. Uploads and downloads carry this idle
    // limit too, although their overall deadline was lifted above.
    spec.idleTimeout = std::chrono::milliseconds(static_cast<long long>(request->timeOutSeconds() * 1000));
    // Certificates are verified whatever isValidatesSecureCertificate says.
    return transport;
}

void FXQueuedHTTPTaskManager::dispatchRequest(const std::shared_ptr<FXHTTPTransportRequest>& transport) {
    std::shared_ptr<FXHTTPRequest> request;
    {
        std::lock_guard lock(lock_);
        auto it = httpRequests_.find(keyOf(transport->tag));
        if (it == httpRequests_.end()) return;
        request = it->second;
        // Registered before add, because add may start the transport at once, and pauseRequest and
        // cancelRequest find it through this map.
        transportRequests_[keyOf(transport->tag)] = transport;
    }
    // The manager owns the queue and the queue stores this function, so a strong pointer would
    // make a cycle that keeps the manager alive while the request waits. The cast is needed
    // because shared_from_this yields the base type.
    std::weak_ptr<FXHTTPTaskManager> weak = shared_from_this();
    queueFor(*request).add(transport, [weak, transport](FXHTTPTransportRequest&) {
        if (auto self = std::static_pointer_cast<FXQueuedHTTPTaskManager>(weak.lock())) self->startTransport(transport);
    });
    log("HTTP:pull request into queue,request id=%d", transport->tag);
}

// Runs when the queue grants a slot. From here on each way a transfer can end by itself, be it
// build failure, completion or failure, has to call finished, or the slot stays taken and the
// queue slowly stops moving.
void FXQueuedHTTPTaskManager::startTransport(const std::shared_ptr<FXHTTPTransportRequest>& transport) {
    std::weak_ptr<FXHTTPTaskManager> weakBase = shared_from_this();
    auto manager = [weakBase] { return std::static_pointer_cast<FXQueuedHTTPTaskManager>(weakBase.lock()); };
    std::shared_ptr<FXHTTPRequest> request;
    {
        std::lock_guard lock(lock_);
        auto it = httpRequests_.find(keyOf(transport->tag));
        if (it != httpRequests_.end()) request = it->second;
    }
    FXHTTPTransportQueue* queue = request ? &queueFor(*request) : commonQueue_.get();
    if (transport->buildFailure) {
        auto error = *transport->buildFailure;
        // Reported through the main queue and not directly, because this may be running inside
        // addRequest. On the main thread the caller thus gets back from addRequest before it hears
        // of the failure.
        platform::Dispatch::main().async([manager, transport, queue, error] {
            queue->finished(transport.get());
            if (auto self = manager()) self->requestFailed(transport, error);
        });
        return;
    }
    platform::HttpRequest spec = std::move(transport->spec);  // a transport starts once
    std::weak_ptr<FXHTTPTransportRequest> weakTransport = transport;
    // Bodies of rejectable statuses are declined before they are read, which is why the completion
    // handler has to allow for headers that were never announced.
    spec.acceptBody = [](const platform::HttpResponse& head) {
        return !FXHTTPConfig::getInstance()->isRejectableStatusCode(head.status);
    };
    spec.onResponse = [manager, transport](const platform::HttpResponse& head) {
        transport->status = head.status;
        transport->headers = head.headers;
        transport->partialDownloadSize = head.resumedFrom;
        // Set before the headers are judged, so that completion doesn't ask for a second verdict
        // on the same response.
        transport->headSeen = true;
        if (auto self = manager()) self->requestDidReceiveResponseHeaders(transport);
    };
    // The transport reports running totals, while the manager's methods take increments, so the
    // difference from the last total is passed on. For a download resumed at 400 bytes, a first
    // total of 100 gives 100 + 400 = 500, and a next total of 250 gives 150. A total that hasn't
    // grown reports nothing.
    spec.onProgress = [manager, transport](const platform::HttpProgress& p) {
        auto self = manager();
        if (!self) return;
        transport->contentLength = p.expectedReceive;
        transport->postLength = p.expectedSend;
        if (transport->downloadProgress && p.received > transport->received) {
            std::uint64_t increment = p.received - transport->received;
            if (transport->received == 0) increment += transport->partialDownloadSize;  // bytes already on disk
            transport->received = p.received;
            self->requestDidReceiveBytes(transport, static_cast<std::int64_t>(increment));
        }
        if (transport->uploadProgress && p.sent > transport->sent) {
            std::uint64_t increment = p.sent - transport->sent;
            transport->sent = p.sent;
            self->requestDidSendBytes(transport, static_cast<std::int64_t>(increment));
        }
    };
    spec.onCompletion = [manager, transport, queue](const platform::HttpResponse& response) {
        // The slot is released before the stopped test and before any delegate runs, so a stopped
        // or rejected request doesn't hold up the queue.
        queue->finished(transport.get());
        transport->status = response.status;
        transport->headers = response.headers;
        transport->body = response.body;
        auto self = manager();
        if (!self || transport->stopped) return;
        if (!transport->headSeen) {
            // A body that was not read still has its headers judged first.
            transport->headSeen = true;
            transport->partialDownloadSize = response.resumedFrom;
            self->requestDidReceiveResponseHeaders(transport);
            // A rejected response has already been reported as a failure and cancelled, which sets
            // stopped. Without this test the request would go on to requestFinished after failing.
            if (transport->stopped) return;
        }
        self->requestFinished(transport);
    };
    spec.onFailure = [manager, transport, queue](const platform::Error& error) {
        queue->finished(transport.get());
        if (auto self = manager(); self && !transport->stopped) self->requestFailed(transport, transportError(error));
    };
    transport->task = platform::HttpClient::shared().start(std::move(spec));
    // The announcement is queued, so the request may be paused or cancelled before it runs; the
    // stopped test then keeps it quiet.
    platform::Dispatch::main().async([manager, transport] {
        if (auto self = manager(); self && !transport->stopped) self->requestStarted(transport);
    });
}

// The body is filled in at completion, so a response made when the headers arrive carries none.
// The encoding is fixed to UTF-8 whatever charset the headers name.
std::shared_ptr<FXHTTPResponse> FXQueuedHTTPTaskManager::createHTTPResponse(const FXHTTPTransportRequest& transport) {
    auto response = std::make_shared<FXHTTPResponse>();
    response->setRequestId(transport.tag);
    response->setResponseCode(transport.status);
    response->setResponseEncoding(FXUTF8StringEncoding);
    response->setHeaders(transport.headers);
    response->setResponseData(transport.body);
    return response;
}

// Replaces a folder in savePath with the full path of the file, so "/tmp/dl" with the name "a.zip"
// becomes "/tmp/dl/a.zip". A savePath that already names a file is left alone. It runs before the
// verdict, so delegates and blocks see the final path from their first call.
void FXQueuedHTTPTaskManager::setDownLoadFileName(const FXHTTPTransportRequest& transport) {
    auto request = inFlightRequest(transport.tag);
    if (!request || request->kind() != FXHTTPRequest::Kind::Download) return;
    auto& download = static_cast<FXDownloadRequest&>(*request);
    if (!isDirectory(download.savePath())) return;
    auto disposition = transport.headers.value("Content-Disposition");
    log("HTTP:Content-Disposition:%@", disposition);
    download.setSavePath((fs::path(download.savePath()) / downloadFileName(disposition, transport.url, transport.tag)).string());
    log("HTTP:Full savePath=%@", download.savePath());
}

// Asks just one judge: a delegate that handles responses, else the request's response block, else
// the default check of the status code. True lets the transfer go on, false makes the caller fail
// and cancel it.
bool FXQueuedHTTPTaskManager::verdict(const std::shared_ptr<FXHTTPRequest>& request,
                                      const std::shared_ptr<FXHTTPResponse>& response) {
    auto delegate = request->delegate();
    if (delegate && delegate->respondsToHandleResponse()) return delegate->handleResponse(response);
    if (request->responseBlock()) return request->responseBlock()(response);
    return handleResponseCode(response);
}

void FXQueuedHTTPTaskManager::requestStarted(const std::shared_ptr<FXHTTPTransportRequest>& transport) {
    log("HTTP:requestStarted,id=%d,url=%@", transport->tag, FXLoggableURL(transport->url));
}

void FXQueuedHTTPTaskManager::requestDidReceiveResponseHeaders(const std::shared_ptr<FXHTTPTransportRequest>& transport) {
    log("HTTP:request:didReceiveResponseHeaders,id=%d", transport->tag);
    auto request = inFlightRequest(transport->tag);
    if (!request) return;
    // These two calls log and nothing more; a 401 or 407 then goes to the verdict like any other
    // status.
    if (transport->status == 401) authenticationNeededForRequest(transport);
    if (transport->status == 407) proxyAuthenticationNeededForRequest(transport);
    setDownLoadFileName(*transport);
    auto response = createHTTPResponse(*transport);
    if (verdict(request, response)) return;
    // The HTTP status itself becomes the error code, so a refused 404 arrives as code 404 in the
    // service domain and can be told from transport errors.
    platform::Error error{kFXHTTPServiceErrorDomain, transport->status, ""};
    if (auto delegate = request->delegate()) delegate->requestFailWithError(request, error);
    if (request->failBlock()) request->failBlock()(request, error);
    // Comes after the failure has been delivered. It stops the transport without further
    // callbacks, so requestFailed doesn't report the same request again.
    cancelRequest(transport->tag);
}

// Called last by requestFinished and requestFailed, so the id is still registered while the
// delegate and blocks run.
void FXQueuedHTTPTaskManager::forget(std::int64_t requestId) {
    std::lock_guard lock(lock_);
    auto key = keyOf(requestId);
    transportRequests_.erase(key);
    httpRequests_.erase(key);
    httpProgress_.erase(key);
}

void FXQueuedHTTPTaskManager::requestFinished(const std::shared_ptr<FXHTTPTransportRequest>& transport) {
    log("HTTP:requestFinished:%d", transport->tag);
    auto request = inFlightRequest(transport->tag);
    if (!request) return;
    auto response = createHTTPResponse(*transport);
    if (auto delegate = request->delegate()) delegate->requestSuccessWithResponse(request, response);
    if (request->successBlock()) request->successBlock()(request, response);
    forget(transport->tag);
}

void FXQueuedHTTPTaskManager::requestFailed(const std::shared_ptr<FXHTTPTransportRequest>& transport,
                                            const platform::Error& error) {
    log("HTTP:requestFailed,id=%d", transport->tag);
    auto request = inFlightRequest(transport->tag);
    if (!request) return;
    if (auto delegate = request->delegate()) delegate->requestFailWithError(request, error);
    if (request->failBlock()) request->failBlock()(request, error);
    forget(transport->tag);
}

void FXQueuedHTTPTaskManager::authenticationNeededForRequest(const std::shared_ptr<FXHTTPTransportRequest>& transport) {
    log("HTTP:authenticationNeededForRequest,id=%d", transport->tag);
}

void FXQueuedHTTPTaskManager::proxyAuthenticationNeededForRequest(
    const std::shared_ptr<FXHTTPTransportRequest>& transport) {
    log("HTTP:proxyAuthenticationNeededForRequest,id=%d", transport->tag);
}

void FXQueuedHTTPTaskManager::requestDidReceiveBytes(const std::shared_ptr<FXHTTPTransportRequest>& transport,
                                                     std::int64_t bytes) {
    log("HTTP:requestId=%d,receiveBytes:%lld", transport->tag, bytes);
    auto request = inFlightRequest(transport->tag);
    if (!request) return;
    // The content length of a resumed transfer covers the remaining part, so the bytes already on
    // disk are added: 600 to come and 400 present make a total of 1000.
    reportProgressWithSizeWithTotal(request, static_cast<std::uint64_t>(bytes),
                                    transport->contentLength + transport->partialDownloadSize);
}

void FXQueuedHTTPTaskManager::requestDidSendBytes(const std::shared_ptr<FXHTTPTransportRequest>& transport,
                                                  std::int64_t bytes) {
    auto request = inFlightRequest(transport->tag);
    if (!request) return;
    reportProgressWithSizeWithTotal(request, static_cast<std::uint64_t>(bytes),
                                    transport->postLength + transport->partialUploadSize);
}

void FXQueuedHTTPTaskManager::requestIncrementDownloadSizeBy(const std::shared_ptr<FXHTTPTransportRequest>&,
                                                             std::int64_t bytes) {
    log("HTTP:request:incrementDownloadSizeBy:%lld", bytes);
}

void FXQueuedHTTPTaskManager::requestIncrementUploadSizeBy(const std::shared_ptr<FXHTTPTransportRequest>& transport,
                                                           std::int64_t bytes) {
    log("HTTP:request:incrementUploadSizeBy:%lld", bytes);
    // Zero and positive counts are logged and go no further. A negative one is reported with its
    // sign turned, -300 as 300.
    if (bytes >= 0) return;
    auto request = inFlightRequest(transport->tag);
    if (!request) return;
    reportProgressWithSizeWithTotal(request, static_cast<std::uint64_t>(-bytes),
                                    transport->postLength + transport->partialUploadSize);
}

// Moves the request from httpRequests_ to pauseRequests_ in one locked step, so no other thread
// sees it in both or in neither. An id without a transport is ignored, so pausing twice does
// nothing the second time.
void FXQueuedHTTPTaskManager::pauseRequest(std::int64_t requestId) {
    std::shared_ptr<FXHTTPTransportRequest> transport;
    std::shared_ptr<FXHTTPRequest> request;
    {
        std::lock_guard lock(lock_);
        auto key = keyOf(requestId);
        auto it = transportRequests_.find(key);
        if (it == transportRequests_.end()) return;
        transport = it->second;
        transportRequests_.erase(it);
        // Held weakly on purpose: the pointer expires once the stopped task is released, and
        // addWhenStopped waits for that. A request paused while waiting had no task, so its
        // pointer counts as expired from the start.
        pausedTasks_[key] = transport->task;
        if (auto r = httpRequests_.find(key); r != httpRequests_.end()) {
            request = r->second;
            pauseRequests_[key] = request;
            httpRequests_.erase(r);
        }
    }
    log("HTTP:pause request,id=%d", requestId);
    // Done after lock_ is released, since stopping a request may start the next one in the queue,
    // and startTransport takes lock_ itself.
    if (request)
        queueFor(*request).stop(transport);
    else
        commonQueue_->stop(transport);
    FXHTTPTaskManager::pauseRequest(requestId);
}

void FXQueuedHTTPTaskManager::resumeRequest(std::int64_t requestId) {
    std::shared_ptr<FXHTTPRequest> request;
    std::weak_ptr<platform::HttpTask> stopped;
    {
        std::lock_guard lock(lock_);
        auto it = pauseRequests_.find(keyOf(requestId));
        if (it == pauseRequests_.end()) return;
        // The entry stays in pauseRequests_ until the request is really added again, so that a
        // cancel in the meantime can still withdraw it.
        request = it->second;
        stopped = pausedTasks_[keyOf(requestId)];
    }
    log("HTTP:resume request,id=%d", requestId);
    addWhenStopped(request, stopped);
    FXHTTPTaskManager::resumeRequest(requestId);
}

void FXQueuedHTTPTaskManager::addWhenStopped(const std::shared_ptr<FXHTTPRequest>& request,
                                             std::weak_ptr<platform::HttpTask> stopped) {
    if (!stopped.expired()) {
        // The stopped transfer may still be closing its temporary file; a new
        // one must not measure the file before that.
        std::weak_ptr<FXHTTPTaskManager> weak = shared_from_this();
        // Checks again every 5 ms and doesn't block the main thread. The manager is held weakly,
        // so a pending check ends quietly once it has been destroyed.
        platform::Dispatch::main().after(std::chrono::milliseconds(5), [weak, request, stopped] {
            if (auto self = std::static_pointer_cast<FXQueuedHTTPTaskManager>(weak.lock()))
                self->addWhenStopped(request, stopped);
        });
        return;
    }
    auto key = keyOf(request->requestId());
    {
        std::lock_guard lock(lock_);
        // Also covers a repeated resume: the first check to get here removes the entry, and a
        // later one finds nothing and doesn't add the request twice.
        if (!pauseRequests_.count(key)) return;  // cancelled meanwhile
        pauseRequests_.erase(key);
        pausedTasks_.erase(key);
    }
    addRequest(request);
}

// Works for running, waiting and paused requests alike, since all four maps are cleared of the id.
// The request is fetched before it is erased because its kind decides which queue to stop. An
// unknown id changes nothing here but is still passed to the base class.
void FXQueuedHTTPTaskManager::cancelRequest(std::int64_t requestId) {
    log("HTTP:cancel request,id=%d", requestId);
    std::shared_ptr<FXHTTPTransportRequest> transport;
    std::shared_ptr<FXHTTPRequest> request;
    {
        std::lock_guard lock(lock_);
        auto key = keyOf(requestId);
        if (auto it = transportRequests_.find(key); it != transportRequests_.end()) transport = it->second;
        if (auto it = httpRequests_.find(key); it != httpRequests_.end()) request = it->second;
        transportRequests_.erase(key);
        httpRequests_.erase(key);
        pauseRequests_.erase(key);
        pausedTasks_.erase(key);
    }
    if (transport) (request ? queueFor(*request) : *commonQueue_).stop(transport);
    FXHTTPTaskManager::cancelRequest(requestId);
}

void FXQueuedHTTPTaskManager::cancelAllRequests() {
    {
        std::lock_guard lock(lock_);
        transportRequests_.clear();
        httpRequests_.clear();
        // Emptying this map also withdraws resumes that are still waiting for their old task, as
        // addWhenStopped gives up when the id is missing.
        pauseRequests_.clear();
        pausedTasks_.clear();
    }
    // The queues are cancelled after lock_ is released, so that lock_ and a queue's mutex are not
    // held together.
    commonQueue_->cancelAll();
    uploadQueue_->cancelAll();
    downloadQueue_->cancelAll();
    FXHTTPTaskManager::cancelAllRequests();
}
