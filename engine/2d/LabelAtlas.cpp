/*
 * Draws a string byte by byte from a texture cut into equal cells. initWithString takes the
 * texture and cell size, and setString derives the node's box from that size and the byte count.
 * On each draw a byte's distance from the start character picks its cell, and the cells are laid
 * out left to right. stampDrawState and paintExtent describe the same fields, so they have to keep
 * step with what draw reads.
 */
#include "engine/2d/LabelAtlas.h"

#include "engine/2d/Texture2D.h"
#include "engine/2d/TextureCache.h"
#include "engine/2d/TexturePainter.h"
#include "engine/base/EngineLog.h"
#include "engine/base/Macros.h"

namespace cocos2d {

LabelAtlas::LabelAtlas() { setAnchorPoint(Vec2(0, 0)); }

LabelAtlas::~LabelAtlas() {
    if (texture_) texture_->release();
}

LabelAtlas* LabelAtlas::create(const std::string& text, const std::string& charMapFile, int itemWidth,
                               int itemHeight, int startCharMap) {
    return createInitialized<LabelAtlas>([&](LabelAtlas* label) {
        return label->initWithString(text, charMapFile, itemWidth, itemHeight, startCharMap);
    });
}

bool LabelAtlas::initWithString(const std::string& text, const std::string& charMapFile, int itemWidth,
                                int itemHeight, int startCharMap) {
    // draw divides by both cell sizes, so refusing zero here, before a texture is held, is what
    // keeps that division valid.
    if (itemWidth <= 0 || itemHeight <= 0) {
        engineLog("LabelAtlas: the cells need a size");
        return false;
    }
    auto* texture = TextureCache::getInstance()->addImage(charMapFile);
    if (!texture) return false;
    // Retaining before the old texture is released keeps the object alive when the same map is
    // loaded again and both pointers are equal.
    texture->retain();
    if (texture_) texture_->release();
    texture_ = texture;
    itemWidth_ = itemWidth;
    itemHeight_ = itemHeight;
    startChar_ = startCharMap;
    // Comes last because setString computes the content size from the cell size stored just above.
    setString(text);
    return true;
}

void LabelAtlas::setString(const std::string& text) {
    text_ = text;
    setContentSize(Size(static_cast<float>(text_.size() * static_cast<std::size_t>(itemWidth_)),
                        static_cast<float>(itemHeight_)));
}

void LabelAtlas::draw(RenderContext& context, const AffineTransform& transform) {
    if (!texture_) return;
    int columns = texture_->getPixelsWide() / itemWidth_;
    int rows = texture_->getPixelsHigh() / itemHeight_;
    if (columns <= 0 || rows <= 0) return;
    TexturePaint paint;
    paint.image = texture_->getImage().get();
    paint.opacity = displayedOpacity_;
    paint.color = displayedColor_;
    const Size& box = getContentSize();
    for (std::size_t i = 0; i < text_.size(); ++i) {
        // The cast keeps bytes above 127 positive where char is signed. With startChar_ 48, '7'
        // (55) gives index 7; in a map five columns wide with 10 by 16 cells, that is column 2,
        // row 1, so the source rectangle begins at (20, 16).
        int index = static_cast<unsigned char>(text_[i]) - startChar_;
        if (index < 0 || index >= columns * rows) continue;  // not in the map: a blank cell
        paint.textureRect = Rect(static_cast<float>(index % columns * itemWidth_),
                                 static_cast<float>(index / columns * itemHeight_), static_cast<float>(itemWidth_),
                                 static_cast<float>(itemHeight_));
        // Uses the position in the string, not a count of painted cells, so a skipped byte still
        // leaves a gap one cell wide.
        paint.destination = Rect(static_cast<float>(i) * static_cast<float>(itemWidth_), 0,
                                 static_cast<float>(itemWidth_), static_cast<float>(itemHeight_));
        paintTexture(context, transform, box, paint);
    }
}

bool LabelAtlas::paintExtent(const RenderContext& context, const AffineTransform& world, PaintBox& out) const {
    // Its cells side by side from the box's corner, and the box (the cells are painted into it, flipped).
    const Size& box = getContentSize();
    const float wide = static_cast<float>(text_.size()) * static_cast<float>(itemWidth_);
    const float high = static_cast<float>(itemHeight_);
    Rect area = Rect(0, 0, wide, high).unionWithRect(Rect(0, box.height - high, wide, high));
    if (box.width > 0 && box.height > 0) area = area.unionWithRect(Rect(0, 0, box.width, box.height));
    out.add(context.deviceBox(world, area));
    return true;
}

void LabelAtlas::stampDrawState(RenderStamp& stamp) {
    stamp.add(static_cast<const void*>(texture_));
    // The image pointer is added beside the texture's, so another image under the same texture
    // also alters the stamp.
    stamp.add(static_cast<const void*>(texture_ ? texture_->getImage().get() : nullptr));
    stamp.add(text_);
    stamp.add(itemWidth_);
    stamp.add(itemHeight_);
    stamp.add(startChar_);
}

}  // namespace cocos2d
