/*
 * Maps node space to the frame's pixels and keeps account of which pixels are painted. The context
 * joins a node's transform with designToDevice, either to set Cairo's matrix or to work out the
 * box a rectangle covers. Such boxes are gathered in PaintBox and PaintBoxes, and FrameClip tests
 * them against the region to be drawn again or narrows Cairo's clip to them. Boxes are rounded
 * outwards throughout, so a pixel touched in part counts as painted.
 */
#include "engine/2d/RenderContext.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace cocos2d {

void RenderContext::apply(const AffineTransform& world) const {
    const cairo_matrix_t m = deviceMatrix(world);
    cairo_set_matrix(cr, &m);
}

cairo_matrix_t RenderContext::deviceMatrix(const AffineTransform& world) const {
    AffineTransform t = designToDevice.concat(world);
    cairo_matrix_t m;
    cairo_matrix_init(&m, t.a, t.b, t.c, t.d, t.tx, t.ty);
    // A node squeezed flat (scaled to nothing on one axis) covers no pixel;
    // its singular matrix would put the frame's context in error and lose
    // everything drawn after it. It is drawn a billionth of a pixel large.
    const double det = t.a * t.d - t.b * t.c;
    if (!std::isfinite(det) || std::abs(det) < 1e-18 || !std::isfinite(t.tx) || !std::isfinite(t.ty))
        cairo_matrix_init(&m, 1e-9, 0, 0, 1e-9, std::isfinite(t.tx) ? t.tx : 0, std::isfinite(t.ty) ? t.ty : 0);
    return m;
}

void RenderContext::applyFlipped(const AffineTransform& world, float height) const {
    // Sends y to height - y before the world transform: in a box 40 high, y = 0 lands on 40, the
    // top edge.
    AffineTransform flip{1, 0, 0, -1, 0, height};
    apply(world.concat(flip));
}

}  // namespace cocos2d

namespace cocos2d {

void PaintBox::add(const PaintBox& other) {
    if (other.unbounded) unbounded = true;
    if (other.any) addPixels(other.x0, other.y0, other.x1, other.y1);
}

void PaintBox::addPixels(double left, double top, double right, double bottom) {
    if (!(left < right && top < bottom)) return;  // nothing (or not a number)
    // The first box is copied, since a union with the initial zeros would stretch it to the
    // frame's origin.
    if (!any) {
        x0 = left, y0 = top, x1 = right, y1 = bottom;
        any = true;
        return;
    }
    x0 = std::min(x0, left), y0 = std::min(y0, top);
    x1 = std::max(x1, right), y1 = std::max(y1, bottom);
}

bool PaintBox::intersects(const PaintBox& other) const {
    // An unbounded box meets whatever paints at all, but not an empty box.
    if ((unbounded && !other.empty()) || (other.unbounded && !empty())) return true;
    return any && other.any && x0 < other.x1 && other.x0 < x1 && y0 < other.y1 && other.y0 < y1;
}

void PaintBoxes::add(const PaintBox& box) {
    bounds.add(box);
    // An unbounded box without pixels leaves its mark in bounds alone, so a reader of boxes must
    // check bounds.unbounded too.
    if (box.any) boxes.push_back(box);
}

void PaintBoxes::add(const PaintBoxes& other) {
    bounds.add(other.bounds);
    boxes.insert(boxes.end(), other.boxes.begin(), other.boxes.end());
}

bool FrameClip::intersects(const PaintBox& box) const {
    if (!bounds.intersects(box)) return false;
    // Without a region the test of the bounds decides. Past this line the box has real pixels, as
    // an empty one fails that test.
    if (box.unbounded || !region) return true;
    const int x0 = int(std::floor(box.x0)), y0 = int(std::floor(box.y0));
    const cairo_rectangle_int_t r{x0, y0, int(std::ceil(box.x1)) - x0, int(std::ceil(box.y1)) - y0};
    return cairo_region_contains_rectangle(region, &r) != CAIRO_REGION_OVERLAP_OUT;
}

namespace {
cairo_rectangle_int_t wholePixels(const PaintBox& box) {
    const int x0 = int(std::floor(box.x0)), y0 = int(std::floor(box.y0));
    return cairo_rectangle_int_t{x0, y0, int(std::ceil(box.x1)) - x0, int(std::ceil(box.y1)) - y0};
}
}  // namespace

bool FrameClip::contains(const PaintBox& box) const {
    // In doubt the answer is no, the reverse of intersects, which then says yes.
    if (box.unbounded || !region) return false;
    if (!box.any) return true;
    const cairo_rectangle_int_t r = wholePixels(box);
    return cairo_region_contains_rectangle(region, &r) == CAIRO_REGION_OVERLAP_IN;
}

// Needs a region, and no path begun on the context, since it would join the clip. The matrix is
// put back at the end; the clip stays, as Cairo keeps it in device space.
void FrameClip::clipWithin(cairo_t* cr, const PaintBox& box) const {
    const cairo_rectangle_int_t r = wholePixels(box);
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    cairo_identity_matrix(cr);
    cairo_reset_clip(cr);
    // The region's rectangles lie in bands from the top down: the first band
    // reaching below the box's top is found by halving.
    const int n = cairo_region_num_rectangles(region);
    // With bands 0..10, 10..20 and 20..30 and a box from y = 12, lo ends at the first rectangle of
    // the second band.
    int lo = 0, hi = n;
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        cairo_rectangle_int_t q;
        cairo_region_get_rectangle(region, mid, &q);
        if (q.y + q.height <= r.y) lo = mid + 1;
        else hi = mid;
    }
    for (int i = lo; i < n; ++i) {
        cairo_rectangle_int_t q;
        cairo_region_get_rectangle(region, i, &q);
        // Later rectangles start no higher, so none can reach the box.
        if (q.y >= r.y + r.height) break;
        const int x0 = std::max(q.x, r.x), x1 = std::min(q.x + q.width, r.x + r.width);
        const int y0 = std::max(q.y, r.y), y1 = std::min(q.y + q.height, r.y + r.height);
        // Cairo would trace a rectangle of negative width as well, so those beside the box must be
        // left out.
        if (x0 < x1 && y0 < y1) cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
    }
    cairo_clip(cr);  // an empty path clips everything away
    cairo_set_matrix(cr, &m);
}

PaintBox RenderContext::deviceBox(const AffineTransform& world, const Rect& local) const {
    PaintBox box;
    if (local.size.width <= 0 || local.size.height <= 0) return box;
    const AffineTransform t = designToDevice.concat(world);
    // Under rotation any corner may be the outermost, so all four are mapped and the extremes
    // kept.
    double left = 1e300, top = 1e300, right = -1e300, bottom = -1e300;
    for (auto [x, y] : {std::pair<double, double>{local.getMinX(), local.getMinY()},
                        {local.getMaxX(), local.getMinY()},
                        {local.getMinX(), local.getMaxY()},
                        {local.getMaxX(), local.getMaxY()}}) {
        const double dx = t.a * x + t.c * y + t.tx, dy = t.b * x + t.d * y + t.ty;
        left = std::min(left, dx), right = std::max(right, dx);
        top = std::min(top, dy), bottom = std::max(bottom, dy);
    }
    if (!std::isfinite(left) || !std::isfinite(top) || !std::isfinite(right) || !std::isfinite(bottom)) {
        box.unbounded = true;
        return box;
    }
    // Edges at 10.2 and 19.7 give 9..21. A box squeezed flat at x = 5 still gives 4..6.
    box.addPixels(std::floor(left) - 1, std::floor(top) - 1, std::ceil(right) + 1, std::ceil(bottom) + 1);
    return box;
}

}  // namespace cocos2d
