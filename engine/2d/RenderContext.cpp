#include "engine/2d/RenderContext.h"

#include <cairo.h>

#include <cmath>

namespace cocos2d {

void RenderContext::apply(const AffineTransform& world) const {
    AffineTransform t = designToDevice.concat(world);
    cairo_matrix_t m;
    cairo_matrix_init(&m, t.a, t.b, t.c, t.d, t.tx, t.ty);
    // A node squeezed flat (scaled to nothing on one axis) covers no pixel;
    // its singular matrix would put the frame's context in error and lose
    // everything drawn after it. It is drawn a billionth of a pixel large.
    const double det = t.a * t.d - t.b * t.c;
    if (!std::isfinite(det) || std::abs(det) < 1e-18 || !std::isfinite(t.tx) || !std::isfinite(t.ty))
        cairo_matrix_init(&m, 1e-9, 0, 0, 1e-9, std::isfinite(t.tx) ? t.tx : 0, std::isfinite(t.ty) ? t.ty : 0);
    cairo_set_matrix(cr, &m);
}

void RenderContext::applyFlipped(const AffineTransform& world, float height) const {
    AffineTransform flip{1, 0, 0, -1, 0, height};
    apply(world.concat(flip));
}

}  // namespace cocos2d
