#pragma once
// Textures by file, decoded once. addImageAsync decodes on a worker thread
// and calls back on the main thread in the order of the requests, however
// the decoding finishes.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/base/Ref.h"

namespace cocos2d {

class Texture2D;

class TextureCache : public Ref {
public:
    static TextureCache* getInstance();
    // Null (and a log line) when the file is missing or does not decode.
    Texture2D* addImage(const std::string& filename);
    // As addImage, but a PNG is only checked to be one (its header read) and
    // decoded when first drawn: for sheets loaded long before their scene shows.
    Texture2D* addImageDeferred(const std::string& filename);
    // The callback gets null for a file that is missing or does not decode.
    void addImageAsync(const std::string& filename, const std::function<void(Texture2D*)>& callback);
    // Pending requests keep loading but call nobody (their caller is going away).
    void unbindImageAsync(const std::string& filename);
    void unbindAllImageAsync();
    Texture2D* getTextureForKey(const std::string& filename) const;
    void removeAllTextures();
    void removeUnusedTextures();
    std::size_t textureCount() const { return textures_.size(); }
    std::size_t pendingAsyncCount() const { return pending_.size(); }
    // Bytes of the decoded pixels of the textures it holds (it has no bound: it
    // holds what the game loaded until the game lets its textures go).
    std::size_t decodedBytes() const;
    // The textures that addImageDeferred made give back their pixels until drawn again.
    void releaseDecodedPixels();

private:
    TextureCache() = default;
    struct Request;
    void deliverReady();
    std::map<std::string, Texture2D*> textures_;
    std::deque<std::shared_ptr<Request>> pending_;
};

}  // namespace cocos2d
