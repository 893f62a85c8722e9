/*
 * Reads a skeleton atlas's text line by line into named regions and fetches each page's picture
 * through the texture cache. Two pieces of state steer the loop: whether the next bare name is a
 * page, and which region the key lines that follow belong to. The look-up hands out pointers into
 * the atlas's own map, so the atlas has to outlive whoever keeps them.
 */
#include "engine/spine/Atlas.h"

#include <filesystem>
#include <sstream>

#include "engine/2d/TextureCache.h"
#include "engine/base/EngineLog.h"
#include "engine/base/PlistFile.h"
#include "engine/platform/FileUtils.h"

namespace spine {

using cocos2d::engineLog;

namespace {
std::string trim(const std::string& s) {
    auto a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return {};
    auto b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}
}  // namespace

bool Atlas::load(const std::string& file) {
    std::string text = cocos2d::FileUtils::getInstance()->getStringFromFile(file);
    if (text.empty()) {
        engineLog("no such atlas: " + file);
        return false;
    }
    std::filesystem::path folder = std::filesystem::path(file).parent_path();
    std::istringstream in(text);
    std::string line;
    cocos2d::Texture2D* page = nullptr;
    // A blank line sets this again: the next line without a colon names a page's picture, and the
    // bare names after that one are its regions.
    bool expectPage = true;
    AtlasRegion* region = nullptr;
    while (std::getline(in, line)) {
        std::string t = trim(line);
        if (t.empty()) {
            expectPage = true;
            region = nullptr;
            continue;
        }
        auto colon = t.find(':');
        if (colon == std::string::npos) {
            if (expectPage) {
                // Page names are relative to the atlas: "ui/hero.atlas" with the page "hero.png"
                // loads "ui/hero.png".
                page = cocos2d::TextureCache::getInstance()->addImage((folder / t).string());
                if (!page) {
                    engineLog("atlas " + file + ": page " + t + " cannot be read");
                    return false;
                }
                expectPage = false;
                region = nullptr;
            } else {
                // Map entries stay where they are as others are added, so this pointer holds until
                // the next name.
                region = &regions_[t];
                region->texture = page;
            }
            continue;
        }
        if (!region) continue;  // page settings: size, format, filter, repeat
        std::string key = trim(t.substr(0, colon)), value = trim(t.substr(colon + 1));
        float v[2];
        cocos2d::parseNumbers(value, v, 2);
        if (key == "rotate") region->rotated = value == "true" || value == "90";
        else if (key == "xy") region->rect.origin = cocos2d::Vec2(v[0], v[1]);
        else if (key == "size") region->rect.size = cocos2d::Size(v[0], v[1]);
        else if (key == "orig") region->original = cocos2d::Size(v[0], v[1]);
        else if (key == "offset") region->offset = cocos2d::Vec2(v[0], v[1]);
    }
    // A region without an "orig" line counts as untrimmed: packed at 40 by 30, its original is 40
    // by 30 too.
    for (auto& [name, r] : regions_)
        if (r.original.width == 0) r.original = r.rect.size;
    return true;
}

const AtlasRegion* Atlas::findRegion(const std::string& name) const {
    auto it = regions_.find(name);
    return it == regions_.end() ? nullptr : &it->second;
}

}  // namespace spine
