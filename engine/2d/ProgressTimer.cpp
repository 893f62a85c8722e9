/*
 * Shows part of a sprite by clipping: draw lays a bar or a pie slice over the node's box, clips to
 * it, and has the sprite paint its whole picture through that. The sprite is held by a retain and
 * painted with the timer's own transform, opacity and colour. A new field that draw reads belongs
 * in stampDrawState too, or changing it would not change the stamp.
 */
#include "engine/2d/ProgressTimer.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>

#include "engine/2d/RenderContext.h"
#include "engine/2d/Sprite.h"

namespace cocos2d {

ProgressTimer::ProgressTimer() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

ProgressTimer::~ProgressTimer() {
    if (sprite_) sprite_->release();
}

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    if (!sprite) return nullptr;
    auto* timer = new ProgressTimer();
    timer->setSprite(sprite);
    timer->autorelease();
    return timer;
}

void ProgressTimer::setSprite(Sprite* sprite) {
    // Retained before the old one is released, so setting the same sprite again cannot destroy it.
    if (sprite) sprite->retain();
    if (sprite_) sprite_->release();
    sprite_ = sprite;
    if (sprite_) setContentSize(sprite_->getContentSize());
}

void ProgressTimer::setPercentage(float percentage) { percentage_ = std::clamp(percentage, 0.f, 100.f); }

Rect ProgressTimer::barFraction() const {
    float alpha = percentage_ / 100;
    // A rate of 0 shows the axis whole, a rate of 1 shows alpha of it. At 25% and rate 1 the half
    // length is 0.125.
    Vec2 offset((1 - barChangeRate_.x) + alpha * barChangeRate_.x, (1 - barChangeRate_.y) + alpha * barChangeRate_.y);
    offset = offset * 0.5f;
    Vec2 lo = midpoint_ - offset, hi = midpoint_ + offset;
    // A span past an edge is slid back, not cut: with the midpoint at 0, -0.125..0.125 becomes
    // 0..0.25.
    if (lo.x < 0) hi.x += -lo.x, lo.x = 0;
    if (hi.x > 1) lo.x -= hi.x - 1, hi.x = 1;
    if (lo.y < 0) hi.y += -lo.y, lo.y = 0;
    if (hi.y > 1) lo.y -= hi.y - 1, hi.y = 1;
    if (reverse_) {  // the part not shown otherwise
        if (barChangeRate_.x > 0) std::swap(lo.x, hi.x), lo.x = 1 - lo.x, hi.x = 1 - hi.x;
    }
    return Rect(lo.x, lo.y, std::max(0.f, hi.x - lo.x), std::max(0.f, hi.y - lo.y));
}

void ProgressTimer::draw(RenderContext& ctx, const AffineTransform& transform) {
    if (!sprite_ || percentage_ <= 0) return;
    const Size& box = getContentSize();
    cairo_t* cr = ctx.cr;
    cairo_save(cr);
    ctx.apply(transform);
    if (type_ == Type::BAR) {
        Rect f = barFraction();
        cairo_rectangle(cr, f.origin.x * box.width, f.origin.y * box.height, f.size.width * box.width,
                        f.size.height * box.height);
    } else {
        double cx = midpoint_.x * box.width, cy = midpoint_.y * box.height;
        // The box's diagonal reaches every corner from any midpoint inside the box.
        double r = std::hypot(box.width, box.height);
        double sweep = 2 * M_PI * percentage_ / 100 * (reverse_ ? -1 : 1);
        cairo_move_to(cr, cx, cy);
        // y up: twelve o'clock is +pi/2, clockwise is decreasing angle
        if (sweep > 0) cairo_arc_negative(cr, cx, cy, r, M_PI / 2, M_PI / 2 - sweep);
        else cairo_arc(cr, cx, cy, r, M_PI / 2, M_PI / 2 - sweep);
        cairo_close_path(cr);
    }
    cairo_clip(cr);
    const bool onlyFrameClip = ctx.onlyFrameClip;
    ctx.onlyFrameClip = false;  // the sweep's clip holds for the picture
    sprite_->paintInto(ctx, transform, displayedOpacity_, displayedColor_);
    ctx.onlyFrameClip = onlyFrameClip;
    cairo_restore(cr);
}

void ProgressTimer::stampDrawState(RenderStamp& stamp) {
    stamp.add(static_cast<const void*>(sprite_));
    if (sprite_) {
        // The sprite centres its picture in its content size, which its own stampDrawState leaves
        // out.
        stamp.add(sprite_->getContentSize());
        sprite_->stampDrawState(stamp);
    }
    stamp.add(type_);
    stamp.add(percentage_);
    stamp.add(midpoint_);
    stamp.add(barChangeRate_);
    stamp.add(reverse_);
}

}  // namespace cocos2d
