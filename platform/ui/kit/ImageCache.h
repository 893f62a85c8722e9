#pragma once
// The image cache of the image loader: decoded images in memory and their
// bytes on disk under Library/Caches/ImageCache, each file named by the
// SHA-256 of its key (an address), so no key can name a path. The memory
// part empties itself on a memory warning, and holds at most its cost limit
// (32 MB by default), giving up the images used longest ago first; the disk
// part stays. With decompression off, memory keeps the image's file bytes
// instead of its decoded pixels and decodes them on each hit: less memory,
// more work.
#include <filesystem>
#include <list>
#include <map>
#include <mutex>
#include <string>

#include "platform/foundation/NotificationCenter.h"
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
    // Bytes the memory part holds: decoded pixels, or file bytes.
    std::size_t memoryCost() const;
    static constexpr std::size_t kDefaultMemoryLimit = 32u << 20;
    std::size_t memoryLimit() const;
    // Gives up the images used longest ago until the rest fit; one image above the limit is not kept.
    void setMemoryLimit(std::size_t bytes);

    bool shouldDecompressImages() const { return decompress_; }
    void setShouldDecompressImages(bool on);

    std::filesystem::path cachePathForKey(const std::string& key) const;
    const std::filesystem::path& folder() const { return folder_; }

private:
    std::filesystem::path folder_;
    mutable std::mutex mutex_;
    struct Entry {
        ImagePtr image;  // decoded, or nothing when only the bytes are kept
        Bytes data;
        std::size_t cost = 0;
        std::list<std::string>::iterator use;  // its place in uses_
    };
    Entry entryFor(const ImagePtr& image, const Bytes& data) const;
    // The memory part's changes, under the lock.
    void keepLocked(const std::string& key, Entry entry);
    void dropLocked(std::map<std::string, Entry>::iterator it);
    void trimLocked();
    std::map<std::string, Entry> memory_;
    mutable std::list<std::string> uses_;  // keys, the most recently used first
    std::size_t cost_ = 0, limit_ = kDefaultMemoryLimit;
    bool decompress_ = true;
    NotificationCenter::Token warning_ = 0;
};

}  // namespace platform
