#pragma once
// Handler class of the action table for the wallet's start: the local store
// made ready (with the earlier client's login record carried over), the
// start-page image the server advertises kept in the image cache, and user
// images fetched into that cache.
#include <memory>
#include <string>

#include "ZqvLib/ZendalActionHandler.h"

namespace platform {
class Image;
}

class ZendalStart : public ZendalActionHandler {
public:
    static constexpr const char* kCacheFolder = "LogoPageCache";
    static constexpr const char* kLogoPageKey = "ZendalLogoPage";

    // Fetches an image (HTTPS only) and caches it; nothing when no image came.
    static std::shared_ptr<platform::Image> doDownloadLogoPageWithCachedKey(const std::string& url,
                                                                           const std::string& cacheKey);
    // Writes a PNG or JPEG address's image as a new file of the cache and keeps "<key>Url" and "<key>LocalPath".
    static void saveCacheImageSourceUrlWithCachedKey(const platform::Image& image, const std::string& url,
                                                     const std::string& cacheKey);

protected:
    std::any serve(const DavedActionRequest& request) override;
};
