/*
 * Keeps a retained texture, the rectangle of it to show, and how that lies in the node's box, and
 * paints from these. The init methods and setters end in setTexture and setTextureRect, the latter
 * also setting the content size. For drawing, texturePaint turns the fields into one description
 * that paintInto hands on. The placing arithmetic is repeated in paintExtent, and stampDrawState
 * hashes the sprite's own fields that texturePaint reads, so the three must change together.
 */
#include "engine/2d/Sprite.h"

#include "engine/2d/RenderContext.h"
#include "engine/2d/SpriteFrame.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/2d/Texture2D.h"
#include "engine/2d/TextureCache.h"
#include "engine/2d/TexturePainter.h"
#include "engine/base/EngineLog.h"
#include "engine/base/Macros.h"

namespace cocos2d {

Sprite::Sprite() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

Sprite::~Sprite() {
    if (texture_) texture_->release();
}

Sprite* Sprite::create() {
    return createInitialized<Sprite>([](Sprite* s) { return s->init(); });
}
Sprite* Sprite::create(const std::string& filename) {
    return createInitialized<Sprite>([&](Sprite* s) { return s->initWithFile(filename); });
}
Sprite* Sprite::create(const std::string& filename, const Rect& rect) {
    return createInitialized<Sprite>([&](Sprite* s) { return s->initWithFile(filename, rect); });
}
Sprite* Sprite::createWithTexture(Texture2D* texture) {
    return createInitialized<Sprite>([&](Sprite* s) { return s->initWithTexture(texture); });
}
Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    return createInitialized<Sprite>([&](Sprite* s) { return s->initWithTexture(texture, rect, rotated); });
}
Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return createInitialized<Sprite>([&](Sprite* s) { return s->initWithSpriteFrame(frame); });
}
Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    return createInitialized<Sprite>([&](Sprite* s) { return s->initWithSpriteFrameName(name); });
}

bool Sprite::init() {
    setTexture(nullptr);
    setTextureRect(Rect::ZERO);
    return true;
}

bool Sprite::initWithFile(const std::string& filename) {
    auto* texture = TextureCache::getInstance()->addImage(filename);
    // Leaves before any field is touched, so a failed load keeps the earlier name and picture.
    if (!texture) return false;
    frameName_ = filename;
    return initWithTexture(texture, Rect(Vec2(), texture->getContentSize()));
}

bool Sprite::initWithFile(const std::string& filename, const Rect& rect) {
    auto* texture = TextureCache::getInstance()->addImage(filename);
    if (!texture) return false;
    frameName_ = filename;
    return initWithTexture(texture, rect);
}

bool Sprite::initWithTexture(Texture2D* texture) {
    if (!texture) return false;
    return initWithTexture(texture, Rect(Vec2(), texture->getContentSize()));
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    if (!texture) {
        engineLog("Sprite: no texture; no sprite made");
        return false;
    }
    setTexture(texture);
    // The content size becomes the rectangle's size, as for a picture with nothing trimmed off.
    setTextureRect(rect, rotated, rect.size);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        engineLog("Sprite: no sprite frame; no sprite made");
        return false;
    }
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& name) {
    auto* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    // A name not found arrives here as a null frame, which initWithSpriteFrame logs and refuses.
    // The name is stored only after success.
    if (!initWithSpriteFrame(frame)) return false;
    frameName_ = name;
    return true;
}

// Swaps the texture alone: rect_ and the content size still describe the old picture until
// setTextureRect is called. The new texture is retained before the old one is released.
void Sprite::setTexture(Texture2D* texture) {
    if (texture == texture_) return;
    if (texture) texture->retain();
    if (texture_) texture_->release();
    texture_ = texture;
}

void Sprite::setTexture(const std::string& filename) {
    // When the image cannot be had, the sprite keeps its picture, size and name.
    if (auto* t = TextureCache::getInstance()->addImage(filename)) {
        setTexture(t);
        setTextureRect(Rect(Vec2(), t->getContentSize()));
        frameName_ = filename;
    }
}

void Sprite::setTextureRect(const Rect& rect) { setTextureRect(rect, false, rect.size); }

// The rectangle may be smaller than the untrimmed size. The node's box takes the untrimmed one, so
// frames trimmed differently keep the same box and anchor.
void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    rect_ = rect;
    rotated_ = rotated;
    setContentSize(untrimmedSize);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        engineLog("setSpriteFrame: no frame; the sprite keeps its picture");
        return;
    }
    // The frame's original size becomes the content size, and the offset then places the trimmed
    // picture in it. This overload leaves frameName_ alone; the one taking a name sets it
    // afterwards.
    setTexture(frame->getTexture());
    offset_ = frame->getOffset();
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
}

void Sprite::setSpriteFrame(const std::string& name) {
    auto* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!frame) return;
    setSpriteFrame(frame);
    frameName_ = name;
}

SpriteFrame* Sprite::getSpriteFrame() const {
    if (!texture_) return nullptr;
    // Built from the present fields, with the content size as the original size, so a size set on
    // the node since then goes into the frame.
    return SpriteFrame::createWithTexture(texture_, rect_, rotated_, offset_, getContentSize());
}

bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
    // Rotation, offset and original size are not compared: two frames with the same rectangle of
    // the same texture count as one.
    return frame && frame->getTexture() == texture_ && frame->getRect() == rect_;
}

void Sprite::draw(RenderContext& context, const AffineTransform& transform) {
    paintInto(context, transform, displayedOpacity_, displayedColor_);
}

// Opacity and colour come from the caller, so a node showing this sprite can use its own, as
// ProgressTimer does; draw passes the sprite's.
void Sprite::paintInto(RenderContext& context, const AffineTransform& transform, GLubyte opacity,
                       const Color3B& color) const {
    const TexturePaint paint = texturePaint(opacity, color);
    if (!texture_) {
        // Without a texture the same destination rectangle is filled with the colour, so rect_
        // still sets its size and place.
        paintRect(context, transform, paint.destination, color, opacity);
        return;
    }
    paintTexture(context, transform, getContentSize(), paint);
}

TexturePaint Sprite::texturePaint(GLubyte opacity, const Color3B& color) const {
    const Size& box = getContentSize();
    TexturePaint paint;
    // A borrowed pointer: the paint must not outlive the texture's hold on the image.
    paint.image = texture_ ? texture_->getImage().get() : nullptr;
    paint.textureRect = rect_;
    paint.rotated = rotated_;
    // Centres the rectangle in the box, then shifts it by the offset. A 60 x 40 picture in a 100 x
    // 100 box with offset (5, -10) starts at (25, 20). Its size is rect_'s even when rotated, so
    // rect_ holds the upright size.
    paint.destination = Rect((box.width - rect_.size.width) / 2 + offset_.x,
                             (box.height - rect_.size.height) / 2 + offset_.y, rect_.size.width, rect_.size.height);
    paint.flipX = flippedX_;
    paint.flipY = flippedY_;
    paint.opacity = opacity;
    paint.color = color;
    paint.blend = blend_;
    return paint;
}

// Stamps where the picture lands in whole pixels in place of the transform. Both tests come before
// the first add, so a false return leaves the stamp untouched.
bool Sprite::stampPlacedLook(RenderStamp& stamp, const RenderContext& context, const AffineTransform& world) {
    if (!texture_) return false;
    WholePixelPlace place;
    if (!wholePixelPlace(context, world, getContentSize(), texturePaint(displayedOpacity_, displayedColor_), place))
        return false;
    for (long v : {place.x0, place.y0, place.width, place.height}) stamp.add(v);
    stampDrawState(stamp);
    return true;
}

bool Sprite::paintExtent(const RenderContext& context, const AffineTransform& world, PaintBox& out) const {
    // The picture's rectangle as placed in the box, either way up (a flip
    // mirrors it inside the box), and the box itself.
    const Size& box = getContentSize();
    const float x = (box.width - rect_.size.width) / 2 + offset_.x, y = (box.height - rect_.size.height) / 2 + offset_.y;
    const float w = rect_.size.width, h = rect_.size.height;
    // The 60 x 40 picture at (25, 20) in a 100 x 100 box mirrors to (15, 40), so the union spans
    // 15..85 by 20..80. It covers either flip without asking which is set.
    Rect area = Rect(x, y, w, h).unionWithRect(Rect(box.width - x - w, box.height - y - h, w, h));
    if (box.width > 0 && box.height > 0) area = area.unionWithRect(Rect(0, 0, box.width, box.height));
    // Joined to what out already holds, not put in its place.
    out.add(context.deviceBox(world, area));
    return true;
}

void Sprite::stampDrawState(RenderStamp& stamp) {
    stamp.add(static_cast<const void*>(texture_));
    // The image is hashed beside its texture, so a texture that is given another image changes the
    // stamp. Both go in as addresses, not as pixels.
    stamp.add(static_cast<const void*>(texture_ ? texture_->getImage().get() : nullptr));
    stamp.add(rect_);
    stamp.add(rotated_);
    stamp.add(offset_);
    stamp.add(flippedX_);
    stamp.add(flippedY_);
    stamp.add(blend_);
}

}  // namespace cocos2d
