#include "engine/2d/TextureCache.h"

#include <atomic>
#include <mutex>

#include "engine/2d/Texture2D.h"
#include "engine/base/EngineLog.h"
#include "engine/platform/FileUtils.h"
#include "platform/foundation/Dispatch.h"
#include "platform/ui/Image.h"

namespace cocos2d {

struct TextureCache::Request {
    std::string path;
    std::function<void(Texture2D*)> callback;
    std::mutex mutex;
    bool done = false;
    std::shared_ptr<platform::Image> image;
};

TextureCache* TextureCache::getInstance() {
    static auto* cache = new TextureCache();  // lives for the process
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

void TextureCache::addImageAsync(const std::string& filename, const std::function<void(Texture2D*)>& callback) {
    auto request = std::make_shared<Request>();
    request->path = FileUtils::getInstance()->fullPathForFilename(filename);
    request->callback = callback;
    if (request->path.empty()) engineLog("no such image: " + filename);
    pending_.push_back(request);
    bool cached = !request->path.empty() && textures_.count(request->path);
    if (request->path.empty() || cached) {
        request->done = true;
        platform::RunLoop::main().post([this] { deliverReady(); });
        return;
    }
    platform::Dispatch::global().async([this, request] {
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
        pending_.pop_front();
        Texture2D* texture = nullptr;
        if (!request->path.empty()) {
            auto it = textures_.find(request->path);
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
    for (auto& [path, texture] : textures_) texture->release();
    textures_.clear();
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second->getReferenceCount() == 1) {
            it->second->release();
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace cocos2d
