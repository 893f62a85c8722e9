/*
 * Runs one HTTP exchange at a time on the main thread, with repeated attempts and a final question
 * to the host. startWithDelegate() resets the counters and opens a connection, whose events end in
 * onFinished() or onFailed(). A failure leads to a delayed reStart(), to a wait for the resync
 * notification, or to the delegate. Each connection gets its own number in connection_, and events
 * or delayed retries carrying an older number are dropped. Events and timers hold the request
 * weakly, so the caller must keep it alive until the outcome arrives.
 */
#include "SyncLibary/CVHttpRequest.h"

#include <atomic>

#include "SyncLibary/CVGzipUtility.h"
#include "SyncLibary/CVSyncLog.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Notification.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Value.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/Application.h"

namespace {

// Counts for all requests together, hence atomic; shouldResync() raises it whether the host agrees
// or declines.
std::atomic<int> resyncs{0};

// The indicator is set at once on the main thread and otherwise queued there without waiting, so a
// caller elsewhere may continue before it changes.
void showNetworkActivity(bool visible) {
    auto set = [visible] { platform::Application::sharedApplication().setNetworkActivityIndicatorVisible(visible); };
    if (platform::RunLoop::isMainThread()) set();
    else platform::Dispatch::main().async(set);
}

}  // namespace

std::shared_ptr<CVHttpRequest> CVHttpRequest::create() { return std::shared_ptr<CVHttpRequest>(new CVHttpRequest()); }

CVHttpRequest::~CVHttpRequest() {
    if (observing_) platform::NotificationCenter::defaultCenter().removeObserversOwnedBy(this);
    delegate_.reset();
    dropConnection();
}

int CVHttpRequest::resyncCount() { return resyncs.load(); }

void CVHttpRequest::setRetryTimesRetryDelay(long long count, double seconds) {
    retryTimes = count;
    retryDelay = seconds;
}

// Works on the body as it is now, so the body must be set first; a later setHTTPBody() would send
// plain bytes under the GZIP header. A second call would compress the compressed bytes again.
void CVHttpRequest::compressAndReceiveUncompressed() {
    body_ = body_.empty() ? platform::Bytes{} : CVGzipUtility::cv_gzipData(body_).value_or(platform::Bytes{});
    headers_.set("COMPRESS", "GZIP");
    isCompressAndReceiveUncompressed = true;
}

void CVHttpRequest::setTryAgainAlertViewCancelButtonTitleOtherButtonTitles(std::string message, std::string cancel,
                                                                         std::string other) {
    alertViewStr = std::move(message);
    alertViewCancelStr = std::move(cancel);
    alertViewOtherStr = std::move(other);
    isShowAlertView = true;
}

void CVHttpRequest::cancellWithSelectorTarget(std::function<void()> operation, std::weak_ptr<void> target) {
    cancellSelector_ = std::move(operation);
    cancellTarget_ = std::move(target);
}

void CVHttpRequest::startWithDelegate(std::weak_ptr<CVHttpRequestDelegate> delegate) {
    delegate_ = std::move(delegate);
    // The idle time-out is capped at 60 seconds: 90 becomes 60, 15 stays. A retry count of 0
    // becomes 1, as the first connection is itself an attempt.
    if (timeout_ > 60) timeout_ = 60;
    if (retryTimes == 0) retryTimes = 1;
    tryCount = 1;
    flowCount_ = 0;
    isTryLast = false;
    auto self = shared_from_this();
    platform::Dispatch::main().sync([self] { self->startConnection(); });
}

void CVHttpRequest::reStart() {
    auto self = shared_from_this();
    platform::Dispatch::main().sync([self] { self->startConnection(); });
    ++tryCount;
}

// Raising the number first makes events of the old connection stale even if they are already on
// their way. Without this a late failure could be taken for one of the new connection.
void CVHttpRequest::dropConnection() {
    ++connection_;
    if (conn_) {
        conn_->clearHandlersAndCancel();
        conn_.reset();
    }
}

void CVHttpRequest::startConnection() {
    dropConnection();
    const std::uint64_t connection = connection_;
    // The connection works on a copy: later changes to the request do not reach it.
    platform::HttpRequest request;
    request.method = method_;
    request.url = url_;
    request.headers = headers_;
    request.body = body_;
    // The cast to whole milliseconds comes after the multiplication, so 0.5 seconds gives 500 and
    // not 0.
    request.idleTimeout = std::chrono::milliseconds(static_cast<long long>(timeout_ * 1000));
    request.acceptCompressed = false;
    request.useCookies = false;
    sentBodyLength_ = body_.size();
    std::weak_ptr<CVHttpRequest> weak = weak_from_this();
    // Gives the request back only if it still lives and this connection is still the current one.
    // The returned shared pointer also keeps it alive during the event.
    auto mine = [weak, connection]() -> std::shared_ptr<CVHttpRequest> {
        auto self = weak.lock();
        return self && self->connection_ == connection ? self : nullptr;
    };
    request.onResponse = [mine](const platform::HttpResponse&) {
        if (auto self = mine()) self->onHead();
    };
    request.onData = [mine](const platform::Bytes& chunk) {
        if (auto self = mine()) self->onData(chunk);
    };
    request.onProgress = [mine](const platform::HttpProgress& progress) {
        if (auto self = mine()) self->onSent(progress.sent, progress.expectedSend);
    };
    request.onCompletion = [mine](const platform::HttpResponse&) {
        if (auto self = mine()) self->onFinished();
    };
    request.onFailure = [mine](const platform::Error& error) {
        if (auto self = mine()) self->onFailed(error.code, error.message);
    };
    conn_ = platform::HttpClient::shared().start(std::move(request));
    showNetworkActivity(true);
}

void CVHttpRequest::onHead() {
    receivedDataArray_.clear();
    receivedDataLength = 0;
}

void CVHttpRequest::onData(const platform::Bytes& chunk) {
    // The first chunk sets the count afresh, so an earlier attempt's bytes are not added. A body
    // of 500 bytes answered by chunks of 300 and 200 gives 500 + 1024 + 300 + 200 = 2024.
    if (receivedDataArray_.empty()) flowCount_ = sentBodyLength_ + 1024;
    flowCount_ += chunk.size();
    receivedDataLength += chunk.size();
    receivedDataArray_.push_back(chunk);
}

void CVHttpRequest::onSent(std::uint64_t sent, std::uint64_t expected) {
    // With no expected size there is no fraction to report, and the division below would be by
    // zero.
    if (expected == 0) return;
    if (auto delegate = delegate_.lock()) delegate->httpRequestUploadProgress(*this, static_cast<double>(sent) / expected);
}

platform::Bytes CVHttpRequest::allReceiveData() const {
    platform::Bytes joined;
    joined.reserve(receivedDataLength);
    for (const auto& chunk : receivedDataArray_) joined.insert(joined.end(), chunk.begin(), chunk.end());
    return joined;
}

void CVHttpRequest::onFinished() {
    auto self = shared_from_this();  // a delegate may drop the request while it is told
    std::optional<platform::Bytes> data = allReceiveData();
    receivedDataArray_.clear();
    if (isCompressAndReceiveUncompressed) data = CVGzipUtility::cv_ungzipData(*data);
    // Both values are taken before the delegate is told, because a new start from inside its call
    // changes connection_ and sets flowCount_ back to 0.
    const std::uint64_t connection = connection_;
    const std::uint64_t flow = flowCount_;
    if (auto delegate = delegate_.lock()) {
        delegate->httpRequestFinish(data);
        delegate->httpRequestWithFlowCost(flow);
    }
    // A delegate may have started the next exchange on this request already.
    if (connection_ == connection) cancel();
}

// With retryTimes 3, the first failure sees tryCount 1 and the second sees 2, so both schedule a
// restart; the third sees 3 and goes on to the host or the delegate. That makes three connections
// in all.
void CVHttpRequest::onFailed(long code, const std::string& description) {
    auto self = shared_from_this();
    CV_SYNC_LOG("error {}: {}", code, description);
    conn_.reset();
    // The attempt granted by the host is tested first, so its failure goes straight to the
    // delegate and the host is not asked again.
    if (isTryLast) {
        isTryLast = false;
        httpFailed(-1);
    } else if (tryCount < retryTimes) {
        std::weak_ptr<CVHttpRequest> weak = self;
        // A failure leaves the number as it is, so a start or cancel() during the pause changes it
        // and the pending retry does nothing.
        const std::uint64_t connection = connection_;
        platform::RunLoop::main().schedule(
            std::chrono::milliseconds(static_cast<long long>(retryDelay * 1000)), [weak, connection] {
                auto request = weak.lock();
                if (request && request->connection_ == connection) request->reStart();
            });
    } else if (shouldResumeConnection) {
        // The observer must be in place before the post, or an answer given from within that
        // notification would be missed.
        addObservers();
        platform::NotificationCenter::defaultCenter().post(kNtfHttpRequestFailWithTriedConnectionFinished);
    } else {
        httpFailed(-1);
    }
}

void CVHttpRequest::httpFailed(long long code) {
    if (auto delegate = delegate_.lock()) delegate->httpRequestFail(code);
    showNetworkActivity(false);
}

void CVHttpRequest::cancel() {
    if (!platform::RunLoop::isMainThread()) {
        auto self = shared_from_this();
        platform::Dispatch::main().sync([self] { self->cancel(); });
        return;
    }
    // The delegate is let go before the connection is dropped, so nothing more is reported;
    // another exchange needs startWithDelegate() to set it again.
    delegate_.reset();
    dropConnection();
    showNetworkActivity(false);
    receivedDataArray_.clear();
}

void CVHttpRequest::addObservers() {
    // The flag prevents a second registration, which would run shouldResync() twice for one
    // notification.
    if (observing_) return;
    observing_ = true;
    std::weak_ptr<CVHttpRequest> weak = weak_from_this();
    platform::NotificationCenter::defaultCenter().addObserver(
        kNtfHttpRequestShouldResync,
        [weak](const platform::Notification& notification) {
            if (auto self = weak.lock()) self->shouldResync(notification);
        },
        this);
}

void CVHttpRequest::shouldResync(const platform::Notification& notification) {
    const int times = ++resyncs;
    CV_SYNC_LOG("times: {}", times);
    const auto& info = notification.userInfo();
    // Only a JSON boolean true grants the attempt; a missing key, the number 1 or the text "true"
    // counts as a refusal.
    const bool again = info.is_object() && info.contains(kKeyShouldResync) && info[kKeyShouldResync].is_boolean() &&
                       info[kKeyShouldResync].get<bool>();
    // One answer is enough: the observer goes before the restart, so later notifications meant for
    // other requests do not restart this one.
    platform::NotificationCenter::defaultCenter().removeObserversOwnedBy(this);
    observing_ = false;
    if (again) {
        isTryLast = true;
        reStart();
    } else if (cancellSelector_ && cancellTarget_.lock()) {
        cancellSelector_();
    }
}
