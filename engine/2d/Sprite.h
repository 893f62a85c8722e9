#pragma once
// A picture: a texture (or a rectangle of one, or a sheet's frame), flipped
// or not, tinted by the node's colour. An empty sprite with a texture
// rectangle is a white rectangle (what clipping stencils use).
#include <string>

#include "engine/2d/Node.h"

namespace cocos2d {

class SpriteFrame;
class Texture2D;

class Sprite : public Node {
public:
    static Sprite* create();
    // Null (and a log line) when the file or frame cannot be had.
    static Sprite* create(const std::string& filename);
    static Sprite* create(const std::string& filename, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithSpriteFrameName(const std::string& name);
    ~Sprite() override;

    bool init() override;
    virtual bool initWithFile(const std::string& filename);
    virtual bool initWithFile(const std::string& filename, const Rect& rect);
    virtual bool initWithTexture(Texture2D* texture);
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    virtual bool initWithSpriteFrame(SpriteFrame* frame);
    virtual bool initWithSpriteFrameName(const std::string& name);

    void setTexture(Texture2D* texture);
    void setTexture(const std::string& filename);
    Texture2D* getTexture() const { return texture_; }
    void setTextureRect(const Rect& rect);
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return rect_; }
    bool isTextureRectRotated() const { return rotated_; }
    void setSpriteFrame(SpriteFrame* frame);
    void setSpriteFrame(const std::string& name);
    // A new frame of what is shown.
    SpriteFrame* getSpriteFrame() const;
    bool isFrameDisplayed(SpriteFrame* frame) const;

    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    void setFlippedY(bool flipped) { flippedY_ = flipped; }
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }
    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    const BlendFunc& getBlendFunc() const { return blend_; }

    void draw(RenderContext& context, const AffineTransform& transform) override;
    void stampDrawState(RenderStamp& stamp) override;
    bool stampPlacedLook(RenderStamp& stamp, const RenderContext& context, const AffineTransform& world) override;
    bool paintExtent(const RenderContext& context, const AffineTransform& world, PaintBox& out) const override;
    // Draws the picture with `transform`, as another node shows it (progress bars).
    void paintInto(RenderContext& context, const AffineTransform& transform, GLubyte opacity,
                   const Color3B& color) const;
    const char* getClassName() const override { return "Sprite"; }
    std::string getOutlineText() const override { return frameName_; }

    Sprite();

private:
    struct TexturePaint texturePaint(GLubyte opacity, const Color3B& color) const;

    Texture2D* texture_ = nullptr;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;  // of the trimmed rectangle from the centre of the untrimmed one
    bool flippedX_ = false, flippedY_ = false;
    BlendFunc blend_;
    std::string frameName_;  // the frame or file shown, for the outline
};

}  // namespace cocos2d
