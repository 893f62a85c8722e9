/*
 * Reads sprite-sheet property lists into frames kept by name, all cut from one texture per sheet.
 * The two overloads that take no texture get one through TextureCache and pass it to the third,
 * which parses the list, picks the keys to read by its format number and stores the frames. The
 * cache holds a reference on each stored frame, and a set of paths records which sheets have
 * already given their frames.
 */
#include "engine/2d/SpriteFrameCache.h"

#include <filesystem>

#include "engine/2d/SpriteFrame.h"
#include "engine/2d/Texture2D.h"
#include "engine/2d/TextureCache.h"
#include "engine/base/EngineLog.h"
#include "engine/base/PlistFile.h"
#include "platform/foundation/Value.h"

namespace cocos2d {

namespace {
SpriteFrameCache* instance = nullptr;

// A missing key or a value of another type gives 0, which frameFrom takes as "not given" for an
// original size.
float number(const platform::Value& d, const char* key) {
    auto it = d.find(key);
    if (it == d.end()) return 0;
    if (it->is_number()) return it->get<float>();
    if (it->is_string()) {
        float v = 0;
        parseNumbers(it->get<std::string>(), &v, 1);
        return v;
    }
    return 0;
}

std::string text(const platform::Value& d, const char* key) {
    auto it = d.find(key);
    return it != d.end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool flag(const platform::Value& d, const char* key) {
    auto it = d.find(key);
    return it != d.end() && ((it->is_boolean() && it->get<bool>()) || (it->is_number() && it->get<double>() != 0));
}

// One frame of a sheet in any of its formats (0: numbers, 1 and 2: texts, 3: other keys).
SpriteFrame* frameFrom(const platform::Value& d, int format, Texture2D* texture) {
    if (!d.is_object()) return nullptr;
    if (format == 0) {
        float w = number(d, "width"), h = number(d, "height");
        float ow = number(d, "originalWidth"), oh = number(d, "originalHeight");
        // Without an original size the frame counts as untrimmed: width 64 and height 32 with no
        // originalWidth give 64 x 32. One missing side replaces both.
        if (ow == 0 || oh == 0) ow = w, oh = h;
        return SpriteFrame::createWithTexture(texture, Rect(number(d, "x"), number(d, "y"), w, h), false,
                                              Vec2(number(d, "offsetX"), number(d, "offsetY")), Size(ow, oh));
    }
    float r[4], o[2], s[2];
    bool rotated;
    if (format == 3) {
        parseNumbers(text(d, "textureRect"), r, 4);
        parseNumbers(text(d, "spriteOffset"), o, 2);
        parseNumbers(text(d, "spriteSourceSize"), s, 2);
        rotated = flag(d, "textureRotated");
    } else {
        parseNumbers(text(d, "frame"), r, 4);
        parseNumbers(text(d, "offset"), o, 2);
        parseNumbers(text(d, "sourceSize"), s, 2);
        // Format 1 shares these keys, but its frames are taken as unturned even if the key is
        // there.
        rotated = format == 2 && flag(d, "rotated");
    }
    if (s[0] == 0 || s[1] == 0) s[0] = r[2], s[1] = r[3];
    return SpriteFrame::createWithTexture(texture, Rect(r[0], r[1], r[2], r[3]), rotated, Vec2(o[0], o[1]),
                                          Size(s[0], s[1]));
}
}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    if (!instance) instance = new SpriteFrameCache();
    return instance;
}

void SpriteFrameCache::destroyInstance() {
    if (!instance) return;
    // The class declares no destructor that would release the frames, so they are given up before
    // the instance goes.
    instance->removeSpriteFrames();
    instance->release();
    instance = nullptr;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    auto dict = loadPlistDictionary(plist);
    if (!dict) return false;
    std::string textureFile;
    if (auto meta = dict->find("metadata"); meta != dict->end() && meta->is_object()) {
        textureFile = text(*meta, "textureFileName");
        if (textureFile.empty()) textureFile = text(*meta, "realTextureFileName");
    }
    std::filesystem::path sheet(plist);
    // For "ui/menu.plist" with no texture named this gives "ui/menu.png"; a named "sheet.png"
    // becomes "ui/sheet.png", as the name is taken relative to the list's folder. A list without a
    // folder leaves the name as it is.
    if (textureFile.empty()) textureFile = sheet.replace_extension(".png").string();
    else if (sheet.has_parent_path()) textureFile = (sheet.parent_path() / textureFile).string();
    // A sheet's frames are often added long before any of them is drawn.
    return addSpriteFramesWithFile(plist, TextureCache::getInstance()->addImageDeferred(textureFile));
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
    return addSpriteFramesWithFile(plist, TextureCache::getInstance()->addImageDeferred(textureFile));
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture2D* texture) {
    if (!texture) {
        engineLog("the texture of sprite sheet " + plist + " cannot be read; no frames added");
        return false;
    }
    // A sheet already loaded keeps its first texture: the one passed now is ignored and the list
    // is not parsed again.
    if (loadedSheets_.count(plist)) return true;
    auto dict = loadPlistDictionary(plist);
    if (!dict) return false;
    int format = 0;
    if (auto meta = dict->find("metadata"); meta != dict->end() && meta->is_object())
        format = static_cast<int>(number(*meta, "format"));
    auto frames = dict->find("frames");
    if (frames == dict->end() || !frames->is_object()) {
        engineLog("sprite sheet " + plist + " has no frames");
        return false;
    }
    for (auto it = frames->begin(); it != frames->end(); ++it) {
        if (frames_.count(it.key())) continue;  // the first sheet's frame of a name stays
        if (auto* frame = frameFrom(it.value(), format, texture)) addSpriteFrame(frame, it.key());
    }
    // Marked only once the frames are in, so a sheet that failed above can be tried again.
    loadedSheets_.insert(plist);
    return true;
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
    return loadedSheets_.count(plist) > 0;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) return;
    // Retained before the old one is released: if the same frame is stored again under its name,
    // releasing first could destroy it.
    frame->retain();
    auto it = frames_.find(name);
    if (it != frames_.end()) {
        it->second->release();
        it->second = frame;
    } else {
        frames_[name] = frame;
    }
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = frames_.find(name);
    if (it == frames_.end()) {
        engineLog("no sprite frame named " + name);
        return nullptr;
    }
    // Borrowed: the caller must retain the frame to keep it past its removal from the cache.
    return it->second;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    auto it = frames_.find(name);
    if (it == frames_.end()) return;
    it->second->release();
    frames_.erase(it);
}

void SpriteFrameCache::removeSpriteFrames() {
    for (auto& [name, frame] : frames_) frame->release();
    frames_.clear();
    // Without this, loading a sheet again would return true and add no frames.
    loadedSheets_.clear();
}

}  // namespace cocos2d
