/*
 * Holds the shared constants and the longer geometry and colour arithmetic. Transforms are treated
 * as pure values: concat composes two, inverse undoes one and applyRect maps a rectangle through
 * apply, none of them changing its operands.
 */
#include "engine/base/Types.h"

#include <algorithm>
#include <cmath>

namespace cocos2d {

const Vec2 Vec2::ZERO{0, 0};
const Vec2 Vec2::ANCHOR_MIDDLE{0.5f, 0.5f};
const Vec2 Vec2::ANCHOR_BOTTOM_LEFT{0, 0};
const Size Size::ZERO{0, 0};
const Rect Rect::ZERO{0, 0, 0, 0};
const Color3B Color3B::WHITE{255, 255, 255}, Color3B::BLACK{0, 0, 0}, Color3B::RED{255, 0, 0},
    Color3B::GREEN{0, 255, 0}, Color3B::BLUE{0, 0, 255}, Color3B::YELLOW{255, 255, 0}, Color3B::GRAY{166, 166, 166};
const Color4B Color4B::WHITE{255, 255, 255, 255}, Color4B::BLACK{0, 0, 0, 255}, Color4B::RED{255, 0, 0, 255},
    Color4B::GREEN{0, 255, 0, 255}, Color4B::BLUE{0, 0, 255, 255};
const Color4F Color4F::WHITE{1, 1, 1, 1}, Color4F::BLACK{0, 0, 0, 1};
const AffineTransform AffineTransform::IDENTITY{};
const BlendFunc BlendFunc::ALPHA_PREMULTIPLIED{1, 0x0303}, BlendFunc::ALPHA_NON_PREMULTIPLIED{0x0302, 0x0303},
    BlendFunc::ADDITIVE{0x0302, 1}, BlendFunc::DISABLE{1, 0};

float Vec2::length() const { return std::sqrt(x * x + y * y); }

bool Rect::intersectsRect(const Rect& r) const {
    // Touching edges count as an overlap: x ranges 0 to 10 and 10 to 20 intersect.
    return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
             r.getMaxY() < getMinY());
}

Rect Rect::unionWithRect(const Rect& r) const {
    float x0 = std::min(getMinX(), r.getMinX()), y0 = std::min(getMinY(), r.getMinY());
    float x1 = std::max(getMaxX(), r.getMaxX()), y1 = std::max(getMaxY(), r.getMaxY());
    return {x0, y0, x1 - x0, y1 - y0};
}

Color3B::Color3B(const Color4B& c) : r(c.r), g(c.g), b(c.b) {}

// Clamped before scaling so that out-of-range input cannot wrap in a byte; 0.5 gives 127.5,
// rounded to 128.
static GLubyte toByte(float v) { return static_cast<GLubyte>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); }
Color4B::Color4B(const Color4F& c) : r(toByte(c.r)), g(toByte(c.g)), b(toByte(c.b)), a(toByte(c.a)) {}

// A translation of 10 along x, concat a scale of 2, takes (1,1) to (2,2) and then to (12,2).
AffineTransform AffineTransform::concat(const AffineTransform& f) const {
    return {a * f.a + c * f.b, b * f.a + d * f.b, a * f.c + c * f.d, b * f.c + d * f.d,
            a * f.tx + c * f.ty + tx, b * f.tx + d * f.ty + ty};
}

AffineTransform AffineTransform::inverse() const {
    double det = a * d - b * c;
    // A zero determinant, as from a scale of 0, has no inverse; callers get the identity and no
    // error.
    if (det == 0) return IDENTITY;
    double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

Rect AffineTransform::applyRect(const Rect& r) const {
    // All four corners are mapped because a rotation or a mirroring can make any of them the
    // extreme.
    Vec2 p[4] = {apply({r.getMinX(), r.getMinY()}), apply({r.getMaxX(), r.getMinY()}),
                 apply({r.getMinX(), r.getMaxY()}), apply({r.getMaxX(), r.getMaxY()})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const auto& q : p) x0 = std::min(x0, q.x), x1 = std::max(x1, q.x), y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace cocos2d
