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

ImageCache::Entry ImageCache::entryFor(const ImagePtr& image, const Bytes& data) const {
    if (!decompress_ && !data.empty()) return {nullptr, data};
    return {image, {}};
}

void ImageCache::setShouldDecompressImages(bool on) {
    std::lock_guard lock(mutex_);
    decompress_ = on;
}

ImagePtr ImageCache::imageFromMemoryCacheForKey(const std::string& key) const {
    Bytes data;
    {
        std::lock_guard lock(mutex_);
        auto it = memory_.find(key);
        if (it == memory_.end()) return nullptr;
        if (it->second.image) return it->second.image;
        data = it->second.data;
    }
    return Image::imageWithData(data);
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
    memory_[key] = entryFor(image, *bytes);
    return image;
}

void ImageCache::storeImageDataForKey(const ImagePtr& image, const Bytes& data, const std::string& key) {
    if (!image) return;
    {
        std::lock_guard lock(mutex_);
        memory_[key] = entryFor(image, data);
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

std::size_t ImageCache::memoryCost() const {
    std::lock_guard lock(mutex_);
    std::size_t cost = 0;
    for (const auto& e : memory_) {
        const Entry& entry = e.second;
        cost += entry.image ? static_cast<std::size_t>(entry.image->pixelWidth()) * entry.image->pixelHeight() * 4
                            : entry.data.size();
    }
    return cost;
}

}  // namespace platform
