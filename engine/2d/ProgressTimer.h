#pragma once
// Shows part of a sprite by a percentage: a bar growing from its midpoint
// along its change rate, or a sweep clockwise from twelve o'clock.
#include "engine/2d/Node.h"

namespace cocos2d {

class Sprite;

class ProgressTimer : public Node {
public:
    enum class Type { RADIAL, BAR };
    // Null when the sprite is null.
    static ProgressTimer* create(Sprite* sprite);
    ~ProgressTimer() override;

    void setType(Type type) { type_ = type; }
    Type getType() const { return type_; }
    void setPercentage(float percentage);
    float getPercentage() const { return percentage_; }
    void setMidpoint(const Vec2& midpoint) { midpoint_ = midpoint; }
    const Vec2& getMidpoint() const { return midpoint_; }
    void setBarChangeRate(const Vec2& rate) { barChangeRate_ = rate; }
    const Vec2& getBarChangeRate() const { return barChangeRate_; }
    void setReverseDirection(bool reverse) { reverse_ = reverse; }
    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return sprite_; }
    // The part of the box shown by the bar, in fractions (0..1) of the box.
    Rect barFraction() const;

    void draw(RenderContext& context, const AffineTransform& transform) override;
    void stampDrawState(RenderStamp& stamp) override;
    const char* getClassName() const override { return "ProgressTimer"; }

    ProgressTimer();

private:
    Sprite* sprite_ = nullptr;
    Type type_ = Type::RADIAL;
    float percentage_ = 0;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 barChangeRate_{1, 1};
    bool reverse_ = false;
};

}  // namespace cocos2d
