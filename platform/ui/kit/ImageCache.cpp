/*
 * Keeps images in a memory map and in one file per key. Each map entry holds an iterator to its
 * key in a list ordered by use, so a hit moves to the front and trimming takes from the back
 * without searching the list. One mutex guards the map, the list and the running cost; file access
 * and decoding of stored bytes happen outside it. The methods ending in Locked expect the caller
 * to hold that mutex.
 */
#include "platform/ui/kit/ImageCache.h"

#include "platform/crypto/Digest.h"
#include "platform/foundation/CacheCensus.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Log.h"
#include "platform/ui/Application.h"

namespace platform {

ImageCache& ImageCache::shared() {
    static ImageCache cache(Files::cachesDir() / "ImageCache");
    // The comma expression gives the static a value, so the enrolment runs once, on the first
    // call. The lambda needs no capture because the cache is static.
    [[maybe_unused]] static const bool enrolled = (CacheCensus::enrol("images", [] {
        return CacheSize{{}, cache.memoryCost(), cache.memoryLimit(), cache.memoryCount()};
    }), true);
    return cache;
}

ImageCache::ImageCache(std::filesystem::path folder) : folder_(std::move(folder)) {
    warning_ = NotificationCenter::defaultCenter().addObserver(ApplicationDidReceiveMemoryWarningNotification,
                                                               [this](const Notification&) { clearMemory(); }, this);
}

// The observer's block captures this, so it must not outlive the cache.
ImageCache::~ImageCache() { NotificationCenter::defaultCenter().removeObserver(warning_); }

std::filesystem::path ImageCache::cachePathForKey(const std::string& key) const {
    return folder_ / Digest::hex(DigestAlgorithm::SHA256, key);
}

// Reads the decompression setting, so callers hold the lock. Without file bytes the decoded image
// is kept even when decompression is off; the image must not be null.
ImageCache::Entry ImageCache::entryFor(const ImagePtr& image, const Bytes& data) const {
    Entry entry;
    if (!decompress_ && !data.empty()) {
        entry.data = data;
        entry.cost = data.size();
    } else {
        entry.image = image;
        entry.cost = image->decodedBytes();
    }
    return entry;
}

void ImageCache::keepLocked(const std::string& key, Entry entry) {
    // The old entry goes first, so its cost is not counted twice. It goes even when the new one
    // turns out too large to keep.
    if (auto it = memory_.find(key); it != memory_.end()) dropLocked(it);
    if (entry.cost > limit_) return;  // it would push out everything else and still not fit
    uses_.push_front(key);
    entry.use = uses_.begin();
    cost_ += entry.cost;
    memory_.emplace(key, std::move(entry));
    // The new entry is at the front and fits the limit by itself, so trimming never reaches it.
    // With a limit of 100, A at 60 (oldest) and B at 30, adding C at 40 makes 130; dropping A
    // leaves 70.
    trimLocked();
}

void ImageCache::dropLocked(std::map<std::string, Entry>::iterator it) {
    cost_ -= it->second.cost;
    // The list position is stored in the entry, so it has to be used before the entry is erased.
    uses_.erase(it->second.use);
    memory_.erase(it);
}

void ImageCache::trimLocked() {
    while (cost_ > limit_ && !uses_.empty()) dropLocked(memory_.find(uses_.back()));
}

std::size_t ImageCache::memoryLimit() const {
    std::lock_guard lock(mutex_);
    return limit_;
}

void ImageCache::setMemoryLimit(std::size_t bytes) {
    std::lock_guard lock(mutex_);
    limit_ = bytes;
    trimLocked();
}

void ImageCache::setShouldDecompressImages(bool on) {
    std::lock_guard lock(mutex_);
    // Entries already in memory keep their form; the setting applies to those added later.
    decompress_ = on;
}

ImagePtr ImageCache::imageFromMemoryCacheForKey(const std::string& key) const {
    Bytes data;
    {
        std::lock_guard lock(mutex_);
        auto it = memory_.find(key);
        if (it == memory_.end()) return nullptr;
        // Splicing moves the list node itself, so the iterator kept in the entry stays valid.
        uses_.splice(uses_.begin(), uses_, it->second.use);
        if (it->second.image) return it->second.image;
        // The bytes are copied out so that decoding does not hold up other threads at the lock.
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
    // Another thread may have stored the same key since the lookup; keepLocked then replaces that
    // entry.
    keepLocked(key, entryFor(image, *bytes));
    return image;
}

void ImageCache::storeImageDataForKey(const ImagePtr& image, const Bytes& data, const std::string& key) {
    if (!image) return;
    {
        std::lock_guard lock(mutex_);
        keepLocked(key, entryFor(image, data));
    }
    std::error_code ec;
    // Done on each store because clearDisk removes the folder itself.
    std::filesystem::create_directories(folder_, ec);
    // A failed write is only logged; the image can still be served from memory.
    if (!Files::writeAtomically(cachePathForKey(key), data))
        Log::system().warn("image cache: could not write {}", cachePathForKey(key).string());
}

void ImageCache::removeImageForKey(const std::string& key) {
    {
        std::lock_guard lock(mutex_);
        if (auto it = memory_.find(key); it != memory_.end()) dropLocked(it);
    }
    std::error_code ec;
    std::filesystem::remove(cachePathForKey(key), ec);
}

void ImageCache::clearMemory() {
    std::lock_guard lock(mutex_);
    memory_.clear();
    uses_.clear();
    cost_ = 0;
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
    return cost_;
}

}  // namespace platform
