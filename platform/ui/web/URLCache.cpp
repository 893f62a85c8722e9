/*
 * Keeps web answers in a list with the newest stored at the front and drops from the back when
 * their total size passes the capacity. The running total must equal the sum of sizeOf over the
 * list, so each insertion and removal adjusts both under the same lock. Lookups return stale
 * entries too; the caller has to compare freshUntil.
 */
#include "platform/ui/web/URLCache.h"
#include "platform/foundation/CacheCensus.h"
#include "platform/ui/web/detail/AsciiLowercase.h"

#include <algorithm>
#include <cctype>

namespace platform {

namespace {

using detail::asciiLowercase;

// The fixed part makes even an empty body count, so the number of entries stays bounded: a body of
// 1000 bytes counts as 1256.
std::size_t sizeOf(const HttpResponse& r) { return r.body.size() + 256; }

}  // namespace

URLCache& URLCache::sharedURLCache() {
    static URLCache cache;
    // The static initializer enrols the cache once, on the first call; the lambda takes the lock
    // when the figures are asked for.
    [[maybe_unused]] static const bool enrolled = (CacheCensus::enrol("web answers", [] {
        std::lock_guard lock(cache.mutex_);
        return CacheSize{{}, cache.usage_, cache.capacity_, cache.entries_.size()};
    }), true);
    return cache;
}

std::optional<CachedURLResponse> URLCache::cachedResponseForRequest(const std::string& url) const {
    std::lock_guard lock(mutex_);
    // A hit doesn't move the entry forward, so eviction goes by age of storing, not by last use.
    for (const auto& [key, entry] : entries_)
        if (key == url) return entry;
    return std::nullopt;
}

void URLCache::storeCachedResponse(const std::string& url, const HttpResponse& response) {
    const std::string control = asciiLowercase(response.headers.value("Cache-Control").value_or(""));
    if (control.find("no-store") != std::string::npos) return;
    CachedURLResponse entry{response, RunLoop::main().now(), std::nullopt};
    if (auto at = control.find("max-age="); at != std::string::npos && control.find("no-cache") == std::string::npos) {
        try {
            // Parsing stops at the first non-digit, so "max-age=60, public" gives 60 seconds. A
            // missing or too large number throws, and the entry is then kept without a freshness
            // time.
            entry.freshUntil = entry.stored + std::chrono::seconds(std::stoll(control.substr(at + 8)));
        } catch (const std::exception&) {
        }
    }
    std::lock_guard lock(mutex_);
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
        if (it->first == url) {
            usage_ -= sizeOf(it->second.response);
            entries_.erase(it);
            break;
        }
    usage_ += sizeOf(response);
    entries_.emplace_front(url, std::move(entry));
    trimLocked();
}

void URLCache::removeCachedResponseForRequest(const std::string& url) {
    std::lock_guard lock(mutex_);
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
        if (it->first == url) {
            usage_ -= sizeOf(it->second.response);
            entries_.erase(it);
            return;
        }
}

void URLCache::removeAllCachedResponses() {
    std::lock_guard lock(mutex_);
    entries_.clear();
    usage_ = 0;
}

void URLCache::setMemoryCapacity(std::size_t bytes) {
    std::lock_guard lock(mutex_);
    capacity_ = bytes;
    trimLocked();
}

std::size_t URLCache::currentMemoryUsage() const {
    std::lock_guard lock(mutex_);
    return usage_;
}

// The caller must hold mutex_, which can't be locked twice by one thread. An answer larger than
// the whole capacity pushes out everything, itself included.
void URLCache::trimLocked() {
    while (usage_ > capacity_ && !entries_.empty()) {
        usage_ -= sizeOf(entries_.back().second.response);
        entries_.pop_back();
    }
}

}  // namespace platform
