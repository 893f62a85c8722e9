#pragma once
// Process-wide settings of the HTTP engine.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <set>

class FXHTTPConfig {
public:
    static std::shared_ptr<FXHTTPConfig> getInstance();

    std::int64_t maxConcurrentNormalRequest() const { return maxConcurrentNormalRequest_; }
    void setMaxConcurrentNormalRequest(std::int64_t v) { maxConcurrentNormalRequest_ = v; }
    std::int64_t maxConcurrentUploadRequest() const { return maxConcurrentUploadRequest_; }
    void setMaxConcurrentUploadRequest(std::int64_t v) { maxConcurrentUploadRequest_ = v; }
    std::int64_t maxConcurrentDownloadRequest() const { return maxConcurrentDownloadRequest_; }
    void setMaxConcurrentDownloadRequest(std::int64_t v) { maxConcurrentDownloadRequest_ = v; }
    // 0 throttles reports by time, 1 by percent of the total, others report all.
    std::int32_t progressReportType() const { return progressReportType_; }
    void setProgressReportType(std::int32_t v) { progressReportType_ = v; }
    float progressReportInterval() const { return progressReportInterval_; }
    void setProgressReportInterval(float v) { progressReportInterval_ = v; }
    bool autoRedirect() const { return autoRedirect_; }
    void setAutoRedirect(bool v) { autoRedirect_ = v; }
    bool isWriteLog() const { return isWriteLog_; }
    void setIsWriteLog(bool v) { isWriteLog_ = v; }
    // Server certificates are always verified, chain and host name; the flag
    // travels with requests but cannot turn verification off.
    bool isValidatesSecureCertificate() const { return isValidatesSecureCertificate_; }
    void setIsValidatesSecureCertificate(bool v) { isValidatesSecureCertificate_ = v; }

    std::set<int> rejectableStatusCodes() const;
    void setRejectableStatusCodes(std::set<int> codes);
    void addRejectableStatusCode(int code);
    void removeRejectableStatusCode(int code);
    bool isRejectableStatusCode(int code) const;

private:
    FXHTTPConfig() = default;
    std::atomic<std::int64_t> maxConcurrentNormalRequest_{2};
    std::atomic<std::int64_t> maxConcurrentUploadRequest_{2};
    std::atomic<std::int64_t> maxConcurrentDownloadRequest_{2};
    std::atomic<std::int32_t> progressReportType_{0};
    std::atomic<float> progressReportInterval_{1.0f};
    std::atomic<bool> autoRedirect_{true};
    std::atomic<bool> isWriteLog_{true};
    std::atomic<bool> isValidatesSecureCertificate_{true};
    mutable std::mutex codesMutex_;
    std::set<int> rejectableStatusCodes_;
};
