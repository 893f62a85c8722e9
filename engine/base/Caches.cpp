/*
 * Empties the shared picture caches in a fixed order: async image callbacks, sprite frames,
 * textures, then scaled copies.
 */
#include "engine/base/Caches.h"

#include "engine/2d/SpriteFrameCache.h"
#include "engine/2d/TextureCache.h"
#include "engine/2d/TexturePainter.h"

namespace cocos2d {

void purgeEngineCaches() {
    TextureCache::getInstance()->unbindAllImageAsync();
    SpriteFrameCache::destroyInstance();
    TextureCache::getInstance()->removeAllTextures();
    purgeScaledPictures();
}

}  // namespace cocos2d
