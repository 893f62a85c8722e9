#include "engine/2d/TexturePainter.h"

#include <cairo.h>

#include "engine/2d/RenderContext.h"
#include "platform/ui/Image.h"

namespace cocos2d {

namespace {
// The texture rectangle as a pattern of its own, padded at its edges so that
// scaling never blends in the neighbours on the sheet.
cairo_pattern_t* patternFor(const TexturePaint& p, double dx, double dy, double sx, double sy) {
    const Rect& r = p.textureRect;
    double w = p.rotated ? r.size.height : r.size.width, h = p.rotated ? r.size.width : r.size.height;
    cairo_surface_t* region = cairo_surface_create_for_rectangle(p.image->surface(), r.origin.x, r.origin.y, w, h);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(region);
    cairo_surface_destroy(region);
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    cairo_matrix_t m;
    // user space (the box, y down) -> pixels of the region
    if (!p.rotated) {
        cairo_matrix_init(&m, 1 / sx, 0, 0, 1 / sy, -dx / sx, -dy / sy);
    } else {
        // frame point (u, v) lies at (height - v, u) in the region
        cairo_matrix_init(&m, 0, 1 / sx, -1 / sy, 0, r.size.height + dy / sy, -dx / sx);
    }
    cairo_pattern_set_matrix(pattern, &m);
    return pattern;
}
}  // namespace

void paintTexture(RenderContext& ctx, const AffineTransform& world, const Size& box, const TexturePaint& p) {
    if (!p.image || p.textureRect.size.width <= 0 || p.textureRect.size.height <= 0) return;
    if (p.destination.size.width <= 0 || p.destination.size.height <= 0) return;
    cairo_t* cr = ctx.cr;
    cairo_save(cr);
    ctx.applyFlipped(world, box.height);
    if (p.flipX) {
        cairo_translate(cr, box.width, 0);
        cairo_scale(cr, -1, 1);
    }
    if (p.flipY) {
        cairo_translate(cr, 0, box.height);
        cairo_scale(cr, 1, -1);
    }
    const Rect& d = p.destination;
    double dx = d.origin.x, dy = box.height - d.origin.y - d.size.height;
    double sx = d.size.width / p.textureRect.size.width, sy = d.size.height / p.textureRect.size.height;
    cairo_rectangle(cr, dx, dy, d.size.width, d.size.height);
    cairo_clip(cr);
    cairo_pattern_t* pattern = patternFor(p, dx, dy, sx, sy);
    if (ctx.stencil) {
        if (ctx.alphaThreshold >= 1) {
            cairo_set_source_rgba(cr, 0, 0, 0, 1);
            cairo_paint(cr);
        } else {
            cairo_set_source(cr, pattern);
            cairo_paint(cr);
        }
    } else if (p.color == Color3B::WHITE) {
        cairo_set_source(cr, pattern);
        if (p.blend == BlendFunc::ADDITIVE) cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
        cairo_paint_with_alpha(cr, p.opacity / 255.0);
    } else {
        // Tinted: the picture times the colour, inside the picture's own alpha.
        cairo_push_group(cr);
        cairo_set_source(cr, pattern);
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_MULTIPLY);
        cairo_set_source_rgb(cr, p.color.r / 255.0, p.color.g / 255.0, p.color.b / 255.0);
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_DEST_IN);
        cairo_set_source(cr, pattern);
        cairo_paint(cr);
        cairo_pop_group_to_source(cr);
        if (p.blend == BlendFunc::ADDITIVE) cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
        cairo_paint_with_alpha(cr, p.opacity / 255.0);
    }
    cairo_pattern_destroy(pattern);
    cairo_restore(cr);
}

void paintRect(RenderContext& ctx, const AffineTransform& world, const Rect& rect, const Color3B& color,
               GLubyte opacity) {
    if (rect.size.width <= 0 || rect.size.height <= 0) return;
    cairo_t* cr = ctx.cr;
    cairo_save(cr);
    ctx.apply(world);
    cairo_rectangle(cr, rect.origin.x, rect.origin.y, rect.size.width, rect.size.height);
    if (ctx.stencil) cairo_set_source_rgba(cr, 0, 0, 0, 1);
    else cairo_set_source_rgba(cr, color.r / 255.0, color.g / 255.0, color.b / 255.0, opacity / 255.0);
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace cocos2d
