#pragma once
// Runs the requests that clients number: the request tables, progress
// accounting and the default status verdict. FXQueuedHTTPTaskManager is the
// concrete manager over the HTTP transport.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "FXCore/X/Foundation/FXFormat.h"
#include "FXCore/X/HttpEngine/FXHTTPRequest.h"
#include "FXCore/X/HttpEngine/FXHTTPResponse.h"

inline constexpr const char* kFXHTTPServiceErrorDomain = "FXHTTPService";
// Failures of the transport itself (the error's code is what callers pass on).
inline constexpr const char* kFXHTTPTransportErrorDomain = "FXHTTPTransportErrorDomain";
enum FXHTTPTransportErrorCode : long {
    FXHTTPConnectionFailureError = 1,  // "A connection failure occurred"
    FXHTTPRequestTimedOutError = 2,    // "The request timed out"
    FXHTTPAuthenticationError = 3,     // "Authentication needed"
    FXHTTPRequestCancelledError = 4,   // "The request was cancelled"
    FXHTTPUnableToCreateRequestError = 5,
    FXHTTPInternalErrorWhileBuildingRequest = 6,
    FXHTTPFileManagementError = 8,
};

class FXHTTPProgress {
public:
    double lastReportTime = 0;  // seconds since 1970
    std::uint64_t totalLength = 0;
    std::uint64_t revivedLength = 0;
    std::uint64_t unReportLength = 0;
};

class FXHTTPTaskManager : public std::enable_shared_from_this<FXHTTPTaskManager> {
public:
    static std::shared_ptr<FXHTTPTaskManager> getInstance();
    static std::string getRealTaskManagerClass() { return "FXQueuedHTTPTaskManager"; }
    // A new manager of that class, with queues sized from FXHTTPConfig now.
    static std::shared_ptr<FXHTTPTaskManager> createRealTaskManager();
    static int deviceSystemMajorVersion();
    static std::string md5(const std::string& text);

    virtual ~FXHTTPTaskManager() = default;
    virtual void addRequest(const std::shared_ptr<FXHTTPRequest>& request);
    virtual void pauseRequest(std::int64_t requestId);
    virtual void resumeRequest(std::int64_t requestId);
    virtual void cancelRequest(std::int64_t requestId);
    virtual void cancelAllRequests();

    void reportProgressWithSizeWithTotal(const std::shared_ptr<FXHTTPRequest>& request, std::uint64_t size,
                                         std::uint64_t total);
    void reportProgressWithSizeFlagWithTotal(const std::shared_ptr<FXHTTPRequest>& request, std::uint64_t size,
                                             bool isIncrement, std::uint64_t total);
    virtual bool handleResponseCode(const std::shared_ptr<FXHTTPResponse>& response);

    // The file name of a download into a folder: the Content-Disposition
    // "filename=" reduced to a plain name inside the folder, else the MD5 of
    // the URL followed by the id.
    static std::string downloadFileName(const std::optional<std::string>& contentDisposition, const std::string& url,
                                        std::int64_t requestId);

    bool isInFlight(std::int64_t requestId) const;
    bool isPaused(std::int64_t requestId) const;
    bool hasProgressEntry(std::int64_t requestId) const;

    static std::string keyOf(std::int64_t requestId) { return std::to_string(requestId); }
    // "HTTP:" lines on the system log, while FXHTTPConfig isWriteLog is on.
    template <class... A>
    static void log(std::string_view format, const A&... args) {
        logLine(FXFormat(format, args...));
    }
    static void logLine(const std::string& line);

protected:
    FXHTTPTaskManager() = default;
    std::shared_ptr<FXHTTPRequest> inFlightRequest(std::int64_t requestId) const;

    mutable std::mutex lock_;
    std::map<std::string, std::shared_ptr<FXHTTPRequest>> httpRequests_;
    std::map<std::string, std::shared_ptr<FXHTTPRequest>> pauseRequests_;
    std::map<std::string, FXHTTPProgress> httpProgress_;
};
