#pragma once
// The image cache of the image loader: decoded images in memory and their
// bytes on disk under Library/Caches/ImageCache, each file named by the
// SHA-256 of its key (an address), so no key can name a path. The memory
// part empties itself on a memory warning; the disk part stays.
#include <filesystem>
#include <map>
#include <mutex>
#include <string>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Value.h"
#include "platform/ui/Image.h"

namespace platform {

class ImageCache {
public:
    static ImageCache& shared();
    explicit ImageCache(std::filesystem::path folder);
    ~ImageCache();
    ImageCache(const ImageCache&) = delete;
    ImageCache& operator=(const ImageCache&) = delete;

    ImagePtr imageFromMemoryCacheForKey(const std::string& key) const;
    // Memory first, then disk (a disk hit goes into memory too).
    ImagePtr imageFromCacheForKey(const std::string& key);
    // Keeps the image in memory and its bytes on disk.
    void storeImageDataForKey(const ImagePtr& image, const Bytes& data, const std::string& key);
    void removeImageForKey(const std::string& key);
    void clearMemory();
    void clearDisk();
    std::size_t memoryCount() const;

    std::filesystem::path cachePathForKey(const std::string& key) const;
    const std::filesystem::path& folder() const { return folder_; }

private:
    std::filesystem::path folder_;
    mutable std::mutex mutex_;
    std::map<std::string, ImagePtr> memory_;
    NotificationCenter::Token warning_ = 0;
};

}  // namespace platform
