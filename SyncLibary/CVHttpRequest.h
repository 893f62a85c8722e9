#pragma once
// The contacts-sync client's own HTTP exchange: a mutable request (URL,
// method, header fields, body, time-out) that drives its own connection and
// adds an optional gzip body with an inflated reply, a number of attempts
// with a pause between them, an optional "resume" hand-shake with the host
// once the attempts are used up, a count of the bytes moved and upload
// progress. Connections run on the main thread and every delegate call comes
// there. TLS chain and host name are always verified; a refused certificate
// fails the attempt like any transport error.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Bytes.h"
#include "platform/net/HttpHeaders.h"

namespace platform {
class HttpTask;
struct Notification;
}

inline constexpr const char* kNtfHttpRequestShouldResync = "kNtfHttpRequestShouldResync";
inline constexpr const char* kNtfHttpRequestFailWithTriedConnectionFinished = "kNtfHttpRequestFailWithTriedConnectionFinished";
inline constexpr const char* kKeyShouldResync = "kKeyShouldResync";

class CVHttpRequest;

class CVHttpRequestDelegate {
public:
    virtual ~CVHttpRequestDelegate() = default;
    // The reply body (inflated when asked); nothing when it did not inflate.
    virtual void httpRequestFinish(const std::optional<platform::Bytes>& data) = 0;
    // Always -1 here.
    virtual void httpRequestFail(long long code) = 0;
    virtual void httpRequestWithFlowCost(std::uint64_t /*bytes*/) {}
    virtual void httpRequestUploadProgress(CVHttpRequest& /*request*/, double /*fraction*/) {}
};

class CVHttpRequest : public std::enable_shared_from_this<CVHttpRequest> {
public:
    static std::shared_ptr<CVHttpRequest> create();
    ~CVHttpRequest();
    CVHttpRequest(const CVHttpRequest&) = delete;
    CVHttpRequest& operator=(const CVHttpRequest&) = delete;

    // --- the request ---
    const std::string& URL() const { return url_; }
    void setURL(std::string url) { url_ = std::move(url); }
    const std::string& HTTPMethod() const { return method_; }
    void setHTTPMethod(std::string method) { method_ = std::move(method); }
    const platform::HttpHeaders& allHTTPHeaderFields() const { return headers_; }
    void setValueForHTTPHeaderField(const std::string& value, const std::string& field) { headers_.set(field, value); }
    const platform::Bytes& HTTPBody() const { return body_; }
    void setHTTPBody(platform::Bytes body) { body_ = std::move(body); }
    double timeoutInterval() const { return timeout_; }
    void setTimeoutInterval(double seconds) { timeout_ = seconds; }

    // --- the exchange ---
    void startWithDelegate(std::weak_ptr<CVHttpRequestDelegate> delegate);
    void setRetryTimesRetryDelay(long long count, double seconds);
    void setTryMax(long long count) { setRetryTimesRetryDelay(count, 5); }
    // The body becomes its gzip form (none when it was empty), with "COMPRESS: GZIP".
    void compressAndReceiveUncompressed();
    // Ends the exchange without a report. From another thread (a sync step on
    // a worker cancels the request before it) it waits for the main thread,
    // where the connection's events touch the same state.
    void cancel();
    void reStart();
    void startConnection();
    void httpDisconnect() { httpFailed(-1); }
    void httpFailed(long long code);
    std::uint64_t getflowCount() const { return flowCount_; }
    platform::Bytes allReceiveData() const;
    void setTryAgainAlertViewCancelButtonTitleOtherButtonTitles(std::string message, std::string cancel,
                                                                std::string other);
    // What to run when the host declines the extra attempt; only while the target lives.
    void cancellWithSelectorTarget(std::function<void()> operation, std::weak_ptr<void> target);
    void addObservers();
    void shouldResync(const platform::Notification& notification);

    bool shouldResumeConnection = false;
    bool isTryLast = false;
    bool isShowAlertView = false;
    bool isCompressAndReceiveUncompressed = false;
    int tryCount = 0;
    std::string alertViewStr, alertViewCancelStr, alertViewOtherStr;
    double retryDelay = 5;
    long long retryTimes = 1;
    std::uint64_t receivedDataLength = 0;

    std::shared_ptr<CVHttpRequestDelegate> delegate() const { return delegate_.lock(); }
    // Resume notifications seen by the whole process.
    static int resyncCount();

private:
    CVHttpRequest() = default;
    void onHead();
    void onData(const platform::Bytes& chunk);
    void onSent(std::uint64_t sent, std::uint64_t expected);
    void onFinished();
    void onFailed(long code, const std::string& description);
    void dropConnection();

    std::string url_;
    std::string method_ = "GET";
    platform::HttpHeaders headers_;
    platform::Bytes body_;
    double timeout_ = 60;

    std::weak_ptr<CVHttpRequestDelegate> delegate_;
    std::shared_ptr<platform::HttpTask> conn_;
    std::uint64_t connection_ = 0;  // which connection the events belong to
    std::uint64_t sentBodyLength_ = 0;
    std::vector<platform::Bytes> receivedDataArray_;
    std::uint64_t flowCount_ = 0;
    std::function<void()> cancellSelector_;
    std::weak_ptr<void> cancellTarget_;
    bool observing_ = false;
};
