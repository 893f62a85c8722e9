/*
 * Keeps one retained texture per full file path and hands the same object to later callers while
 * it stays there. Images are decoded at once, at first use, or on a worker; in the last case
 * requests queue in pending_, the worker fills in its request under that request's mutex, and
 * deliverReady turns finished ones into textures on the main run loop. The map and the queue have
 * no lock, so they must be used from the main thread alone.
 */
#include "engine/2d/TextureCache.h"

#include <atomic>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <mutex>
#include <optional>
#include <utility>

#include "engine/2d/Texture2D.h"
#include "engine/base/EngineLog.h"
#include "engine/platform/FileUtils.h"
#include "platform/foundation/CacheCensus.h"
#include "platform/foundation/FreedMemory.h"
#include "platform/foundation/Dispatch.h"
#include "platform/ui/Image.h"

namespace cocos2d {

struct TextureCache::Request {
    std::string path;
    std::function<void(Texture2D*)> callback;
    // Guards done and image, which the worker writes and deliverReady reads; path and callback are
    // set before the worker starts, and it reads only path.
    std::mutex mutex;
    bool done = false;
    std::shared_ptr<platform::Image> image;
};

TextureCache* TextureCache::getInstance() {
    static auto* cache = [] {
        auto* made = new TextureCache();  // lives for the process
        platform::CacheCensus::enrol("game textures", [made] {
            return platform::CacheSize{{}, made->decodedBytes(), std::nullopt, made->textureCount()};
        });
        return made;
    }();
    return cache;
}

Texture2D* TextureCache::getTextureForKey(const std::string& filename) const {
    auto path = FileUtils::getInstance()->fullPathForFilename(filename);
    auto it = textures_.find(path.empty() ? filename : path);
    return it == textures_.end() ? nullptr : it->second;
}

Texture2D* TextureCache::addImage(const std::string& filename) {
    auto path = FileUtils::getInstance()->fullPathForFilename(filename);
    if (path.empty()) {
        engineLog("no such image: " + filename);
        return nullptr;
    }
    if (auto it = textures_.find(path); it != textures_.end()) return it->second;
    auto* texture = Texture2D::createWithImage(platform::Image::imageWithContentsOfFile(path), path);
    if (!texture) {
        engineLog("an image that does not decode: " + filename);
        return nullptr;
    }
    texture->retain();
    textures_[path] = texture;
    return texture;
}

namespace {

// The pixel size a PNG file's header gives, or nothing for any other file.
std::optional<std::pair<int, int>> pngPixelSize(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // Signature (8 bytes), chunk length (4), "IHDR" (4), width (4) and height (4); a shorter file
    // fails the read.
    unsigned char head[24];
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return std::nullopt;
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (std::memcmp(head, kSignature, 8) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0) return std::nullopt;
    auto big = [&](int at) {
        // Most significant byte first: 00 00 02 80 gives 640. The bytes are widened to unsigned
        // before the shift, as a byte of 0x80 or more shifted by 24 would not fit an int.
        return (std::uint32_t(head[at]) << 24) | (std::uint32_t(head[at + 1]) << 16) | (std::uint32_t(head[at + 2]) << 8) |
               head[at + 3];
    };
    const std::uint32_t wide = big(16), high = big(20);
    // Beyond 0x7fffffff the casts to int below would not keep the value.
    if (wide == 0 || high == 0 || wide > 0x7fffffff || high > 0x7fffffff) return std::nullopt;
    return std::pair<int, int>(static_cast<int>(wide), static_cast<int>(high));
}

}  // namespace

Texture2D* TextureCache::addImageDeferred(const std::string& filename) {
    auto path = FileUtils::getInstance()->fullPathForFilename(filename);
    if (path.empty()) return addImage(filename);
    if (auto it = textures_.find(path); it != textures_.end()) return it->second;
    const auto size = pngPixelSize(path);
    // Without a size from the header the texture cannot wait, so other formats are decoded now.
    if (!size) return addImage(filename);
    // Cannot be null: the path is not empty and both sizes are positive.
    auto* texture = Texture2D::createWithFile(path, size->first, size->second);
    texture->retain();
    textures_[path] = texture;
    return texture;
}

std::size_t TextureCache::decodedBytes() const {
    std::size_t bytes = 0;
    for (const auto& [path, texture] : textures_) bytes += texture->decodedBytes();
    return bytes;
}

void TextureCache::releaseDecodedPixels() {
    const std::size_t before = decodedBytes();
    for (auto& [path, texture] : textures_) texture->releaseDecodedPixels();
    // Megabytes of pixels freed at once stay resident in the heap otherwise.
    if (decodedBytes() < before) platform::giveFreedMemoryBack();
}

void TextureCache::addImageAsync(const std::string& filename, const std::function<void(Texture2D*)>& callback) {
    auto request = std::make_shared<Request>();
    request->path = FileUtils::getInstance()->fullPathForFilename(filename);
    request->callback = callback;
    if (request->path.empty()) engineLog("no such image: " + filename);
    pending_.push_back(request);
    bool cached = !request->path.empty() && textures_.count(request->path);
    if (request->path.empty() || cached) {
        request->done = true;
        // Posted rather than called, so the callback does not run inside addImageAsync and a
        // cached file still waits its turn behind earlier requests.
        platform::RunLoop::main().post([this] { deliverReady(); });
        return;
    }
    platform::Dispatch::global().async([this, request] {
        // Decoded outside the lock, so the main thread waits at most for the hand-over.
        auto image = platform::Image::imageWithContentsOfFile(request->path);
        {
            std::lock_guard lock(request->mutex);
            request->image = std::move(image);
            request->done = true;
        }
        platform::RunLoop::main().post([this] { deliverReady(); });
    });
}

void TextureCache::deliverReady() {
    while (!pending_.empty()) {
        auto request = pending_.front();
        std::shared_ptr<platform::Image> image;
        {
            std::lock_guard lock(request->mutex);
            if (!request->done) return;  // an earlier request still decodes: the later ones wait
            image = std::move(request->image);
        }
        // Popped before the callback runs, so a callback that adds or unbinds requests finds the
        // queue without this one.
        pending_.pop_front();
        Texture2D* texture = nullptr;
        if (!request->path.empty()) {
            auto it = textures_.find(request->path);
            // The same file may have been cached since the request was made, for instance by an
            // earlier request; that texture is used and the newly decoded image is dropped.
            if (it != textures_.end()) texture = it->second;
            else if ((texture = Texture2D::createWithImage(std::move(image), request->path))) {
                texture->retain();
                textures_[request->path] = texture;
            } else {
                engineLog("an image that does not decode: " + request->path);
            }
        }
        if (request->callback) request->callback(texture);
    }
}

void TextureCache::unbindImageAsync(const std::string& filename) {
    auto path = FileUtils::getInstance()->fullPathForFilename(filename);
    for (auto& r : pending_)
        if (r->path == path) r->callback = nullptr;
}

void TextureCache::unbindAllImageAsync() {
    for (auto& r : pending_) r->callback = nullptr;
}

void TextureCache::removeAllTextures() {
    // Gives up the cache's references only; textures retained elsewhere live on uncached.
    for (auto& [path, texture] : textures_) texture->release();
    textures_.clear();
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A count of 1 is the cache's own reference, so nobody else holds the texture.
        if (it->second->getReferenceCount() == 1) {
            it->second->release();
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace cocos2d
