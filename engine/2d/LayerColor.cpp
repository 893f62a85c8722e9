/*
 * Paints a solid rectangle the size of the node with cairo. The creation paths meet in the
 * three-argument initWithColor, which splits the colour into the node's colour and opacity. draw
 * then uses the displayed values, not the ones passed in.
 */
#include "engine/2d/LayerColor.h"

#include <cairo.h>

#include "engine/2d/RenderContext.h"
#include "engine/base/Director.h"

namespace cocos2d {


LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    return createInitialized<LayerColor>([&](LayerColor* l) { return l->initWithColor(color, width, height); });
}

LayerColor* LayerColor::create(const Color4B& color) {
    auto size = Director::getInstance()->getWinSize();
    return create(color, size.width, size.height);
}

bool LayerColor::init() {
    auto size = Director::getInstance()->getWinSize();
    // Without a given colour the layer starts fully transparent, at window size.
    return initWithColor(Color4B(0, 0, 0, 0), size.width, size.height);
}

bool LayerColor::initWithColor(const Color4B& color) {
    auto size = Director::getInstance()->getWinSize();
    return initWithColor(color, size.width, size.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    // Layer::init sets the window size, so it has to run before the requested size is stored.
    if (!Layer::init()) return false;
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::draw(RenderContext& ctx, const AffineTransform& transform) {
    const auto& size = getContentSize();
    if (size.width <= 0 || size.height <= 0) return;
    ctx.apply(transform);
    cairo_rectangle(ctx.cr, 0, 0, size.width, size.height);
    // A stencil needs only the covered shape, so it is painted opaque whatever the layer's
    // opacity. Otherwise bytes are scaled to cairo's 0 to 1 range: opacity 51 becomes 0.2.
    if (ctx.stencil) cairo_set_source_rgba(ctx.cr, 0, 0, 0, 1);
    else
        cairo_set_source_rgba(ctx.cr, displayedColor_.r / 255.0, displayedColor_.g / 255.0, displayedColor_.b / 255.0,
                              displayedOpacity_ / 255.0);
    cairo_fill(ctx.cr);
}

bool LayerColor::paintExtent(const RenderContext& context, const AffineTransform& world, PaintBox& out) const {
    const auto& size = getContentSize();
    out.add(context.deviceBox(world, Rect(0, 0, size.width, size.height)));
    return true;
}

}  // namespace cocos2d
