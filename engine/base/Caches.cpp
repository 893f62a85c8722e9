#include "engine/base/Caches.h"

#include "engine/2d/SpriteFrameCache.h"
#include "engine/2d/TextureCache.h"

namespace cocos2d {

void purgeEngineCaches() {
    TextureCache::getInstance()->unbindAllImageAsync();
    SpriteFrameCache::destroyInstance();
    TextureCache::getInstance()->removeAllTextures();
}

}  // namespace cocos2d
