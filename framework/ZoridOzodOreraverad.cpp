#include "framework/ZoridOzodOreraverad.h"

#include <algorithm>
#include <chrono>

#include "framework/DavedHttpProgress.h"
#include "framework/detail/FrameworkLog.h"
#include "platform/foundation/Log.h"
#include "platform/net/HttpClient.h"

namespace {
using daved::detail::log;
constexpr long long kUnannouncedTotal = 10'485'760;  // progress without a length counts against 10 MiB
}  // namespace

std::optional<platform::Bytes> ZoridOzodOreraverad::doGet(const std::string& url) {
    return doHttpMethodPostDataNotifyProgress(url, "GET", std::nullopt, nullptr);
}

std::optional<platform::Bytes> ZoridOzodOreraverad::doGetNotifyProgress(const std::string& url,
                                                                       DavedHttpProgress* progress) {
    return doHttpMethodPostDataNotifyProgress(url, "GET", std::nullopt, progress);
}

std::optional<platform::Bytes> ZoridOzodOreraverad::doPostWithDataNotifyProgress(const std::string& url,
                                                                                const platform::Bytes& data,
                                                                                DavedHttpProgress* progress) {
    return doHttpMethodPostDataNotifyProgress(url, "POST", data, progress);
}

std::optional<platform::Bytes> ZoridOzodOreraverad::doHttpMethodPostDataNotifyProgress(
    const std::string& url, const std::string& method, const std::optional<platform::Bytes>& data,
    DavedHttpProgress* progress) {
    {
        std::lock_guard lock(mutex_);
        progress_ = progress;
        received_.clear();
    }
    platform::HttpRequest request;
    request.url = url;
    request.method = method;
    request.idleTimeout = std::chrono::seconds(std::max<long long>(timeout_, 1));
    // The announced length is compared with the bytes as they travel.
    request.acceptCompressed = false;
    for (const auto& header : headers_) request.headers.set(header.first, header.second);
    if (method == "POST" && data) request.body = *data;
    request.onResponse = [this](const platform::HttpResponse& head) {
        long long length = 0;
        if (auto value = head.headers.value("Content-Length")) length = std::atoll(value->c_str());
        didReceiveResponse(head.status, length);
    };
    request.onData = [this](const platform::Bytes& chunk) { didReceiveData(chunk); };
    request.onCompletion = [this](const platform::HttpResponse&) {
        std::lock_guard lock(mutex_);
        if (!lengthAnnounced_) contentLength_ = static_cast<long long>(received_.size());
        log().info(" @@@@ 1 接收数据完毕！共{}字节 @@@@", contentLength_);
        if (state_ == Connecting) state_ = Finished;
    };
    request.onFailure = [this](const platform::Error& error) {
        std::lock_guard lock(mutex_);
        if (state_ == Cancelled) return;
        error_ = error;
        state_ = Failed;
        log().warn("网络错误-{}", error.message);
    };
    {
        std::lock_guard lock(mutex_);
        state_ = Connecting;
    }
    log().info("创建到地址[{}]的连接成功！", url);
    platform::HttpClient::fetch(std::move(request), [this](const std::shared_ptr<platform::HttpTask>& task) {
        std::lock_guard lock(mutex_);
        connection_ = task;
    });

    std::lock_guard lock(mutex_);
    std::optional<platform::Bytes> result;
    auto received = static_cast<long long>(received_.size());
    if (statusCode_ < 200 || statusCode_ > 299) {
        log().warn("HTTP ERROR:\n {}", platform::toString(received_));
    } else if (state_ == Cancelled || (lengthAnnounced_ && received < contentLength_)) {
        // cut short: nothing
    } else {
        auto length = lengthAnnounced_ ? contentLength_ : received;
        result = platform::Bytes(received_.begin(), received_.begin() + std::min(length, received));
    }
    connection_.reset();
    log().info("#### HTTP RESP:{}", statusCode_);
    received_.clear();
    received_.shrink_to_fit();
    return result;
}

void ZoridOzodOreraverad::didReceiveResponse(int status, long long expectedLength) {
    std::lock_guard lock(mutex_);
    statusCode_ = status;
    if (expectedLength > 0) {
        contentLength_ = expectedLength;
        lengthAnnounced_ = true;
    }
    log().info("HTTP_RESP_CODE={} contentLength={}", status, contentLength_);
}

void ZoridOzodOreraverad::didReceiveData(const platform::Bytes& chunk) {
    DavedHttpProgress* progress;
    long long received, total, percent;
    {
        std::lock_guard lock(mutex_);
        received_.insert(received_.end(), chunk.begin(), chunk.end());
        progress = progress_;
        if (!progress) return;
        received = static_cast<long long>(received_.size());
        total = lengthAnnounced_ ? contentLength_ : 0;
        percent = received * 100 / (total > 0 ? total : kUnannouncedTotal);
        if (percent - lastPercent_ < 5 || percent >= 100) return;
        lastPercent_ = percent;
    }
    progress->recievedInTotalInConnection(received, total, *this);
}

void ZoridOzodOreraverad::cancelConn() {
    std::shared_ptr<platform::HttpTask> task;
    {
        std::lock_guard lock(mutex_);
        if (!connection_) return;
        if (state_ == Connecting) state_ = Cancelled;
        task = connection_;
    }
    task->cancel();
}

int ZoridOzodOreraverad::statusCode() const {
    std::lock_guard lock(mutex_);
    return statusCode_;
}

int ZoridOzodOreraverad::state() const {
    std::lock_guard lock(mutex_);
    return state_;
}

long long ZoridOzodOreraverad::contentLength() const {
    std::lock_guard lock(mutex_);
    return contentLength_;
}
