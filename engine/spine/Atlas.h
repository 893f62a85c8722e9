#pragma once
// A texture atlas of skeleton pictures: pages (an image each) and named
// regions on them, read from the usual text format.
#include <map>
#include <string>
#include <vector>

#include "engine/base/Types.h"

namespace cocos2d {
class Texture2D;
}

namespace spine {

struct AtlasRegion {
    cocos2d::Texture2D* texture = nullptr;  // owned by the texture cache
    cocos2d::Rect rect;                      // in the page, in the region's own orientation
    bool rotated = false;                    // stored a quarter turn in the page
    cocos2d::Size original;
    cocos2d::Vec2 offset;                    // of the packed rectangle in the original, from bottom left
};

class Atlas {
public:
    // False (and a log line) when the file or a page cannot be read.
    bool load(const std::string& file);
    const AtlasRegion* findRegion(const std::string& name) const;
    std::size_t regionCount() const { return regions_.size(); }

private:
    std::map<std::string, AtlasRegion> regions_;
};

}  // namespace spine
