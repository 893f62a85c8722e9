/*
 * Declares a colour-filled layer that keeps no fields of its own: colour, opacity and size all
 * live in the base node.
 */
#pragma once
// A layer filled with one colour; its opacity is the colour's alpha.
#include "engine/base/Macros.h"
#include "engine/2d/Layer.h"

namespace cocos2d {

class LayerColor : public Layer {
public:
    CREATE_FUNC(LayerColor)
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool init() override;
    // The one-colour overload and init() both end here, so an override also affects them.
    virtual bool initWithColor(const Color4B& color, float width, float height);
    bool initWithColor(const Color4B& color);
    const char* getClassName() const override { return "LayerColor"; }

    // The three change methods set only the content size, which draw reads afresh each time.
    void changeWidth(float w) { setContentSize(Size(w, getContentSize().height)); }
    void changeHeight(float h) { setContentSize(Size(getContentSize().width, h)); }
    void changeWidthAndHeight(float w, float h) { setContentSize(Size(w, h)); }
    void draw(RenderContext& context, const AffineTransform& transform) override;
    bool paintExtent(const RenderContext& context, const AffineTransform& world, PaintBox& out) const override;

    LayerColor() = default;
};

}  // namespace cocos2d
