#pragma once
// The shared cache of web answers: the pages and scripts a web view fetched
// with GET, kept in memory under their address while the server lets them be
// kept. A page that must be fetched again drops its entry or empties it all.
#include <chrono>
#include <list>
#include <mutex>
#include <optional>
#include <string>

#include "platform/foundation/RunLoop.h"
#include "platform/net/HttpResponse.h"

namespace platform {

struct CachedURLResponse {
    HttpResponse response;
    RunLoop::TimePoint stored;
    std::optional<RunLoop::TimePoint> freshUntil;  // from Cache-Control max-age
};

class URLCache {
public:
    static URLCache& sharedURLCache();

    std::optional<CachedURLResponse> cachedResponseForRequest(const std::string& url) const;
    // Kept unless the answer says no-store; Cache-Control max-age sets how long it is fresh.
    void storeCachedResponse(const std::string& url, const HttpResponse& response);
    void removeCachedResponseForRequest(const std::string& url);
    void removeAllCachedResponses();

    std::size_t memoryCapacity() const { return capacity_; }
    void setMemoryCapacity(std::size_t bytes);
    std::size_t currentMemoryUsage() const;

private:
    URLCache() = default;
    void trimLocked();

    mutable std::mutex mutex_;
    std::list<std::pair<std::string, CachedURLResponse>> entries_;  // most recent first
    std::size_t capacity_ = 4 * 1024 * 1024;
    std::size_t usage_ = 0;
};

}  // namespace platform
