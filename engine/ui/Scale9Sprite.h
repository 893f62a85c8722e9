/*
 * Declares a node that holds one sprite frame together with the inset, slicing and blend settings
 * its draw reads. Factories and init methods that are given a picture lead to setSpriteFrame,
 * which resets insets and size, so the inset setters and setPreferredSize are to be called after
 * it.
 */
#pragma once
// A picture stretched in nine slices: the corners keep their size, the edges
// stretch one way, the centre both. Cap insets (the centre's rectangle, y
// from the top of the frame) default to the middle third.
#include <string>

#include "engine/2d/Node.h"

namespace cocos2d {
class SpriteFrame;
}

namespace cocos2d::ui {

class Scale9Sprite : public Node {
public:
    static Scale9Sprite* create();
    static Scale9Sprite* create(const std::string& file);
    static Scale9Sprite* create(const std::string& file, const Rect& rect, const Rect& capInsets);
    // With the rectangle first it means the cap insets, and the whole picture is used.
    static Scale9Sprite* create(const Rect& capInsets, const std::string& file);
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect::ZERO);
    static Scale9Sprite* createWithSpriteFrameName(const std::string& name, const Rect& capInsets = Rect::ZERO);
    ~Scale9Sprite() override;

    bool init() override;
    virtual bool initWithFile(const std::string& file, const Rect& rect = Rect::ZERO,
                              const Rect& capInsets = Rect::ZERO);
    virtual bool initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect::ZERO);
    virtual bool initWithSpriteFrameName(const std::string& name, const Rect& capInsets = Rect::ZERO);
    void setSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect::ZERO);

    // Stored as given; a zero rectangle brings back the default middle third.
    void setCapInsets(const Rect& insets) { capInsets_ = insets; }
    Rect getCapInsets() const;
    void setInsetLeft(float v);
    void setInsetTop(float v);
    void setInsetRight(float v);
    void setInsetBottom(float v);
    // The preferred size is the content size itself, not a separate value.
    void setPreferredSize(const Size& size) { setContentSize(size); }
    Size getPreferredSize() const { return getContentSize(); }
    const Size& getOriginalSize() const { return originalSize_; }
    // When off, the whole frame is stretched to the box as one picture.
    void setScale9Enabled(bool on) { scale9Enabled_ = on; }
    bool isScale9Enabled() const { return scale9Enabled_; }
    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    const BlendFunc& getBlendFunc() const { return blend_; }

    void draw(RenderContext& context, const AffineTransform& transform) override;
    // Its slices fill its box.
    bool paintExtent(const RenderContext& context, const AffineTransform& world, PaintBox& out) const override;
    void stampDrawState(RenderStamp& stamp) override;
    const char* getClassName() const override { return "Scale9Sprite"; }

    Scale9Sprite();

private:
    // Retained while held; null until a frame is set.
    SpriteFrame* frame_ = nullptr;
    // Measured in the frame's own units, not in those of the stretched box.
    Rect capInsets_;
    // The frame's size before stretching, from which the default, right and bottom insets are
    // worked out.
    Size originalSize_;
    bool scale9Enabled_ = true;
    BlendFunc blend_;
};

}  // namespace cocos2d::ui
