/*
 * Makes reference-counted frames that pair a shared texture with a rectangle and the placing data
 * a trimmed sheet needs. Each way of making one ends in the full createWithTexture, which takes a
 * reference on the texture that the destructor gives back.
 */
#include "engine/2d/SpriteFrame.h"

#include "engine/2d/Texture2D.h"
#include "engine/2d/TextureCache.h"
#include "engine/base/EngineLog.h"

namespace cocos2d {

SpriteFrame* SpriteFrame::create(const std::string& filename, const Rect& rect) {
    auto* texture = TextureCache::getInstance()->addImage(filename);
    if (!texture) return nullptr;
    return createWithTexture(texture, rect);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect) {
    return createWithTexture(texture, rect, false, Vec2(), rect.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                            const Size& originalSize) {
    if (!texture) {
        engineLog("SpriteFrame: no texture; no frame made");
        return nullptr;
    }
    auto* f = new SpriteFrame();
    f->texture_ = texture;
    // Held for the frame's lifetime, so the frame can still be drawn after the texture cache drops
    // its own reference.
    texture->retain();
    f->rect_ = rect;
    f->rotated_ = rotated;
    f->offset_ = offset;
    f->originalSize_ = originalSize;
    f->autorelease();
    return f;
}

SpriteFrame::~SpriteFrame() {
    if (texture_) texture_->release();
}

SpriteFrame* SpriteFrame::clone() const {
    return createWithTexture(texture_, rect_, rotated_, offset_, originalSize_);
}

}  // namespace cocos2d
