/*
 * Defines small value types that can be copied freely and own no resources. Rect is built from
 * Vec2 and Size and derives its far edges on demand; the colour types convert between bytes of 0
 * to 255 and floats of 0 to 1. Colour conversions from a single argument are explicit, so a loss
 * of alpha or precision cannot slip into a call unseen. AffineTransform works in doubles and gives
 * back float points.
 */
#pragma once
// The engine's plain values: points, sizes, rectangles, colours and the 2-D
// affine transform of the node tree. Coordinates are y-up, origin bottom left.
#include <cstdint>
#include <string>

namespace cocos2d {

using GLubyte = std::uint8_t;

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    // Declared here and defined in the source file, since a struct is incomplete inside its own
    // body and cannot hold a constexpr member of its own type.
    static const Vec2 ZERO;
    static const Vec2 ANCHOR_MIDDLE;
    static const Vec2 ANCHOR_BOTTOM_LEFT;
    constexpr Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(const Vec2& o) { x += o.x, y += o.y; return *this; }
    Vec2& operator-=(const Vec2& o) { x -= o.x, y -= o.y; return *this; }
    // Exact comparison with no tolerance: values reached by different arithmetic, such as 0.1f
    // added ten times and 1, may differ.
    constexpr bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
    float length() const;
    float distance(const Vec2& o) const { return (*this - o).length(); }
    bool equals(const Vec2& o) const { return *this == o; }
};
using Point = Vec2;

struct Size {
    float width = 0, height = 0;
    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    static const Size ZERO;
    constexpr Size operator*(float s) const { return {width * s, height * s}; }
    constexpr Size operator/(float s) const { return {width / s, height / s}; }
    constexpr bool operator==(const Size& o) const { return width == o.width && height == o.height; }
    bool equals(const Size& o) const { return *this == o; }
};

struct Rect {
    Vec2 origin;
    Size size;
    constexpr Rect() = default;
    // Width and height are taken as given. A negative width puts getMaxX below getMinX, and
    // containsPoint is then false for every point.
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(const Vec2& o, const Size& s) : origin(o), size(s) {}
    static const Rect ZERO;
    float getMinX() const { return origin.x; }
    float getMidX() const { return origin.x + size.width / 2; }
    float getMaxX() const { return origin.x + size.width; }
    float getMinY() const { return origin.y; }
    float getMidY() const { return origin.y + size.height / 2; }
    float getMaxY() const { return origin.y + size.height; }
    // All four edges belong to the rectangle: with origin 0 and width 10, both x = 0 and x = 10
    // are inside, so neighbours sharing an edge both contain a point on it.
    bool containsPoint(const Vec2& p) const {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    bool intersectsRect(const Rect& r) const;
    Rect unionWithRect(const Rect& r) const;
    bool equals(const Rect& r) const { return origin == r.origin && size == r.size; }
    constexpr bool operator==(const Rect& r) const { return origin == r.origin && size == r.size; }
};

struct Color4B;
struct Color4F;

struct Color3B {
    GLubyte r = 255, g = 255, b = 255;
    constexpr Color3B() = default;
    constexpr Color3B(GLubyte r_, GLubyte g_, GLubyte b_) : r(r_), g(g_), b(b_) {}
    explicit Color3B(const Color4B& c);
    constexpr bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
    static const Color3B WHITE, BLACK, RED, GREEN, BLUE, YELLOW, GRAY;
};

struct Color4B {
    GLubyte r = 255, g = 255, b = 255, a = 255;
    constexpr Color4B() = default;
    constexpr Color4B(GLubyte r_, GLubyte g_, GLubyte b_, GLubyte a_) : r(r_), g(g_), b(b_), a(a_) {}
    Color4B(const Color3B& c, GLubyte a_) : r(c.r), g(c.g), b(c.b), a(a_) {}
    explicit Color4B(const Color4F& c);
    constexpr bool operator==(const Color4B& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    static const Color4B WHITE, BLACK, RED, GREEN, BLUE;
};

struct Color4F {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color4F() = default;
    constexpr Color4F(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}
    // The .f makes the division floating: 51 gives 0.2, where 51 / 255 in integers would give 0.
    explicit Color4F(const Color4B& c) : r(c.r / 255.f), g(c.g / 255.f), b(c.b / 255.f), a(c.a / 255.f) {}
    explicit Color4F(const Color3B& c) : r(c.r / 255.f), g(c.g / 255.f), b(c.b / 255.f), a(1) {}
    constexpr bool operator==(const Color4F& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    static const Color4F WHITE, BLACK;
};

// x' = a x + c y + tx, y' = b x + d y + ty
struct AffineTransform {
    // The defaults form the identity. With no constructor, braces fill the fields in this order,
    // so reordering them would break concat and inverse.
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    static const AffineTransform IDENTITY;
    // Computed in double and narrowed to float at the end, so the intermediate sums keep the
    // higher precision.
    Vec2 apply(const Vec2& p) const {
        return {static_cast<float>(a * p.x + c * p.y + tx), static_cast<float>(b * p.x + d * p.y + ty)};
    }
    // this after `first`: apply(first.apply(p)).
    AffineTransform concat(const AffineTransform& first) const;
    // A scale of 2 with tx 10 inverts to a scale of 0.5 with tx -5, so x = 3 maps to 16 and back
    // to 3.
    AffineTransform inverse() const;
    // The bounding box of `r` mapped by this transform.
    Rect applyRect(const Rect& r) const;
};

// Blending of a node over what lies below it.
struct BlendFunc {
    unsigned src = 1, dst = 0x0303;  // one, one-minus-source-alpha
    static const BlendFunc ALPHA_PREMULTIPLIED, ALPHA_NON_PREMULTIPLIED, ADDITIVE, DISABLE;
    bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }
};

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

}  // namespace cocos2d
