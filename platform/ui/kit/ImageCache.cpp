#include "platform/ui/kit/ImageCache.h"

#include "platform/crypto/Digest.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Log.h"
#include "platform/ui/Application.h"

namespace platform {

ImageCache& ImageCache::shared() {
    static ImageCache cache(Files::cachesDir() / "ImageCache");
    return cache;
}

ImageCache::ImageCache(std::filesystem::path folder) : folder_(std::move(folder)) {
    warning_ = NotificationCenter::defaultCenter().addObserver(ApplicationDidReceiveMemoryWarningNotification,
                                                               [this](const Notification&) { clearMemory(); }, this);
}

ImageCache::~ImageCache() { NotificationCenter::defaultCenter().removeObserver(warning_); }

std::filesystem::path ImageCache::cachePathForKey(const std::string& key) const {
    return folder_ / Digest::hex(DigestAlgorithm::SHA256, key);
}

ImagePtr ImageCache::imageFromMemoryCacheForKey(const std::string& key) const {
    std::lock_guard lock(mutex_);
    auto it = memory_.find(key);
    return it == memory_.end() ? nullptr : it->second;
}

ImagePtr ImageCache::imageFromCacheForKey(const std::string& key) {
    if (auto image = imageFromMemoryCacheForKey(key)) return image;
    auto path = cachePathForKey(key);
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return nullptr;
    auto bytes = Files::read(path);
    auto image = bytes ? Image::imageWithData(*bytes) : nullptr;
    if (!image) {
        // A damaged file would be read again and again; it goes.
        std::filesystem::remove(path, ec);
        return nullptr;
    }
    std::lock_guard lock(mutex_);
    memory_[key] = image;
    return image;
}

void ImageCache::storeImageDataForKey(const ImagePtr& image, const Bytes& data, const std::string& key) {
    if (!image) return;
    {
        std::lock_guard lock(mutex_);
        memory_[key] = image;
    }
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    if (!Files::writeAtomically(cachePathForKey(key), data))
        Log::system().warn("image cache: could not write {}", cachePathForKey(key).string());
}

void ImageCache::removeImageForKey(const std::string& key) {
    {
        std::lock_guard lock(mutex_);
        memory_.erase(key);
    }
    std::error_code ec;
    std::filesystem::remove(cachePathForKey(key), ec);
}

void ImageCache::clearMemory() {
    std::lock_guard lock(mutex_);
    memory_.clear();
}

void ImageCache::clearDisk() {
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
}

std::size_t ImageCache::memoryCount() const {
    std::lock_guard lock(mutex_);
    return memory_.size();
}

}  // namespace platform
