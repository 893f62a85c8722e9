/*
 * Paints a sprite frame in nine pieces so that it can fill a box of another size. The file, frame
 * and frame name routes all end in initWithSpriteFrame and setSpriteFrame, which keeps the frame
 * and resets the insets and the content size. At paint time draw takes the insets from
 * getCapInsets, cuts the frame into three columns and three rows, and maps them onto the current
 * content size. A sprite made without a frame draws nothing.
 */
#include "engine/ui/Scale9Sprite.h"

#include "engine/2d/SpriteFrame.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/2d/Texture2D.h"
#include "engine/2d/TextureCache.h"
#include "engine/2d/TexturePainter.h"
#include "engine/base/EngineLog.h"
#include "engine/base/Macros.h"

namespace cocos2d::ui {

Scale9Sprite::Scale9Sprite() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
}

Scale9Sprite::~Scale9Sprite() {
    // Gives back the reference taken in setSpriteFrame.
    if (frame_) frame_->release();
}

Scale9Sprite* Scale9Sprite::create() {
    return createInitialized<Scale9Sprite>([](Scale9Sprite* s) { return s->init(); });
}
Scale9Sprite* Scale9Sprite::create(const std::string& file) {
    return createInitialized<Scale9Sprite>([&](Scale9Sprite* s) { return s->initWithFile(file); });
}
Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& rect, const Rect& capInsets) {
    return createInitialized<Scale9Sprite>([&](Scale9Sprite* s) { return s->initWithFile(file, rect, capInsets); });
}
Scale9Sprite* Scale9Sprite::create(const Rect& capInsets, const std::string& file) {
    // The zero rectangle stands for the whole picture; initWithFile fills it in.
    return createInitialized<Scale9Sprite>([&](Scale9Sprite* s) { return s->initWithFile(file, Rect::ZERO, capInsets); });
}
Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    return createInitialized<Scale9Sprite>([&](Scale9Sprite* s) { return s->initWithSpriteFrame(frame, capInsets); });
}
Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& name, const Rect& capInsets) {
    return createInitialized<Scale9Sprite>([&](Scale9Sprite* s) { return s->initWithSpriteFrameName(name, capInsets); });
}

bool Scale9Sprite::init() { return true; }

bool Scale9Sprite::initWithFile(const std::string& file, const Rect& rect, const Rect& capInsets) {
    auto* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) return false;
    // Only the width is tested: a rectangle with no width means the whole texture.
    Rect r = rect.size.width > 0 ? rect : Rect(Vec2(), texture->getContentSize());
    return initWithSpriteFrame(SpriteFrame::createWithTexture(texture, r), capInsets);
}

bool Scale9Sprite::initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    if (!frame) {
        engineLog("Scale9Sprite: no frame; nothing made");
        return false;
    }
    setSpriteFrame(frame, capInsets);
    return true;
}

bool Scale9Sprite::initWithSpriteFrameName(const std::string& name, const Rect& capInsets) {
    return initWithSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(name), capInsets);
}

void Scale9Sprite::setSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    if (!frame) return;
    // The new frame is retained before the old one is released, so setting the frame already held
    // cannot drop its last reference.
    frame->retain();
    if (frame_) frame_->release();
    frame_ = frame;
    // Insets and size set earlier are lost here, so callers set them again after changing the
    // frame.
    capInsets_ = capInsets;
    originalSize_ = frame->getRect().size;
    setContentSize(originalSize_);
}

Rect Scale9Sprite::getCapInsets() const {
    // Insets that are all zero count as unset and give the middle third: a 30 by 60 frame yields
    // origin (10, 20) and size 10 by 20.
    if (capInsets_.size.width > 0 || capInsets_.size.height > 0 || capInsets_.origin.x > 0 || capInsets_.origin.y > 0)
        return capInsets_;
    return Rect(originalSize_.width / 3, originalSize_.height / 3, originalSize_.width / 3, originalSize_.height / 3);
}

// Moves the left side of the centre and keeps its right side in place. With the centre at x 10 and
// width 10, an inset of 4 gives x 4 and width 16. Starting from getCapInsets means that the first
// setter called also fixes the default thirds for the other sides.
void Scale9Sprite::setInsetLeft(float v) {
    Rect c = getCapInsets();
    capInsets_ = Rect(v, c.origin.y, c.getMaxX() - v, c.size.height);
}
void Scale9Sprite::setInsetTop(float v) {
    Rect c = getCapInsets();
    capInsets_ = Rect(c.origin.x, v, c.size.width, c.getMaxY() - v);
}
// The inset is measured from the frame's right edge: for a frame 30 wide with the centre at x 10,
// an inset of 5 leaves a width of 30 - 5 - 10 = 15.
void Scale9Sprite::setInsetRight(float v) {
    Rect c = getCapInsets();
    capInsets_ = Rect(c.origin.x, c.origin.y, originalSize_.width - v - c.origin.x, c.size.height);
}
void Scale9Sprite::setInsetBottom(float v) {
    Rect c = getCapInsets();
    capInsets_ = Rect(c.origin.x, c.origin.y, c.size.width, originalSize_.height - v - c.origin.y);
}

bool Scale9Sprite::paintExtent(const RenderContext& context, const AffineTransform& world, PaintBox& out) const {
    const Size& box = getContentSize();
    // The slices are laid out within the content box, so the box alone covers what is painted.
    out.add(context.deviceBox(world, Rect(0, 0, box.width, box.height)));
    return true;
}

void Scale9Sprite::draw(RenderContext& context, const AffineTransform& transform) {
    if (!frame_ || !frame_->getTexture()) return;
    const Size& box = getContentSize();
    TexturePaint paint;
    paint.image = frame_->getTexture()->getImage().get();
    paint.opacity = displayedOpacity_;
    paint.color = displayedColor_;
    paint.blend = blend_;
    const Rect& src = frame_->getRect();
    // A frame stored rotated is painted in one piece, as is any frame with slicing off, because
    // the slices below are cut along the unrotated axes.
    if (!scale9Enabled_ || frame_->isRotated()) {
        paint.textureRect = src;
        paint.rotated = frame_->isRotated();
        paint.destination = Rect(Vec2(), box);
        paintTexture(context, transform, box, paint);
        return;
    }
    Rect c = getCapInsets();
    // Columns and rows of the source (y from the top) and of the box (y up).
    float sx[3] = {c.origin.x, c.size.width, src.size.width - c.getMaxX()};
    float sy[3] = {c.origin.y, c.size.height, src.size.height - c.getMaxY()};
    float edgeW = sx[0] + sx[2], edgeH = sy[0] + sy[2];
    // When the box is narrower than both side columns together, they shrink in proportion: sides
    // of 10 and 10 in a box 12 wide get a factor of 0.6 and become 6 and 6, with no centre.
    float kx = box.width < edgeW && edgeW > 0 ? box.width / edgeW : 1;
    float ky = box.height < edgeH && edgeH > 0 ? box.height / edgeH : 1;
    // The centre takes what the sides leave: a box 100 wide with sides of 10 gives 10, 80 and 10.
    // The max keeps rounding from making it negative.
    float dx[3] = {sx[0] * kx, std::max(0.f, box.width - edgeW * kx), sx[2] * kx};
    float dy[3] = {sy[0] * ky, std::max(0.f, box.height - edgeH * ky), sy[2] * ky};
    float srcX = src.origin.x;
    float dstX = 0;
    for (int col = 0; col < 3; ++col) {
        float srcY = src.origin.y;
        // Source rows run down from the top while the box's y runs up, so the destination starts
        // at the top edge and moves down. In a box 50 high, a top row of 10 lands at y 40.
        float dstTop = box.height;
        for (int row = 0; row < 3; ++row) {
            paint.textureRect = Rect(srcX, srcY, sx[col], sy[row]);
            paint.destination = Rect(dstX, dstTop - dy[row], dx[col], dy[row]);
            paintTexture(context, transform, box, paint);
            srcY += sy[row];
            dstTop -= dy[row];
        }
        srcX += sx[col];
        dstX += dx[col];
    }
}

void Scale9Sprite::stampDrawState(RenderStamp& stamp) {
    // The frame is stamped by address, so a change inside the same frame object does not alter
    // this entry.
    stamp.add(static_cast<const void*>(frame_));
    stamp.add(capInsets_);
    stamp.add(originalSize_);
    stamp.add(scale9Enabled_);
    stamp.add(blend_);
}

}  // namespace cocos2d::ui
