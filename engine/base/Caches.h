#pragma once
namespace cocos2d {
// Empties the shared caches (sprite frames, textures, animations).
void purgeEngineCaches();
}  // namespace cocos2d
