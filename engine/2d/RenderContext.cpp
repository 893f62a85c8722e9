#include "engine/2d/RenderContext.h"

#include <cairo.h>

namespace cocos2d {

void RenderContext::apply(const AffineTransform& world) const {
    AffineTransform t = designToDevice.concat(world);
    cairo_matrix_t m;
    cairo_matrix_init(&m, t.a, t.b, t.c, t.d, t.tx, t.ty);
    cairo_set_matrix(cr, &m);
}

void RenderContext::applyFlipped(const AffineTransform& world, float height) const {
    AffineTransform flip{1, 0, 0, -1, 0, height};
    apply(world.concat(flip));
}

}  // namespace cocos2d
