#pragma once
// What a frame's drawing pass carries down the node tree: the Cairo target and
// the mapping from design coordinates (y-up) to the frame's pixels.
#include <cstdint>
#include <vector>

#include "engine/base/Types.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_matrix cairo_matrix_t;
typedef struct _cairo_region cairo_region_t;

namespace cocos2d {

class Node;

// A box of the frame's pixels something paints in, or everywhere it may
// (unbounded: what cannot say where it paints).
struct PaintBox {
    bool any = false;
    bool unbounded = false;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    void add(const PaintBox& other);
    void addPixels(double left, double top, double right, double bottom);
    bool intersects(const PaintBox& other) const;
    bool empty() const { return !any && !unbounded; }
};

// Boxes apart, and the box round them all: many small things that move each
// tick (a snowfall's flakes) change a few pixels each, though together they
// span the frame.
struct PaintBoxes {
    PaintBox bounds;
    std::vector<PaintBox> boxes;

    void add(const PaintBox& box);
    void add(const PaintBoxes& other);
};

// The pixels a frame drawn in part draws again: whole pixels, as a region.
struct FrameClip {
    PaintBox bounds;
    const cairo_region_t* region = nullptr;

    bool intersects(const PaintBox& box) const;
    // Whether what paints only inside `box` lies wholly inside the region.
    bool contains(const PaintBox& box) const;
    // Clips `cr`, whose clip is reset, to the region's pixels inside `box`
    // alone: a paint through a clip of hundreds of boxes costs cairo a pass
    // over all of them, however small the paint.
    void clipWithin(cairo_t* cr, const PaintBox& box) const;
};

// A picture painted opaque over whole pixels of the frame, with its place in
// the drawing order: what was drawn before it there does not show.
struct OpaqueCover {
    Node* node;
    std::uint64_t order;
    int x0, y0, x1, y1;
};

struct RenderContext {
    cairo_t* cr = nullptr;
    AffineTransform designToDevice;
    // Drawing a clipping node's stencil: shapes count, colours do not.
    bool stencil = false;
    // Below 1: a picture in a stencil counts where its alpha is above this.
    float alphaThreshold = 1;

    // The director's frames record, node by node, the pixels each subtree
    // paints in (the box of the subtree being visited), so that a later frame
    // draws again only where something changed.
    PaintBox* box = nullptr;
    // A frame drawn again only inside this box: an unchanged subtree that
    // painted wholly outside it is passed over.
    const FrameClip* damage = nullptr;
    // The tick whose changes the director has marked on the nodes.
    std::uint64_t tick = 0;
    // Where a picture was drawn unscaled this frame at a size it is scaled
    // once at from the next: the next frame draws it again there, as a whole
    // frame then would.
    PaintBox* redraw = nullptr;
    // The frame's clip (`damage`) is the only clip on `cr`: a paint that
    // knows where it paints may clip to that part of it in its place.
    // Cleared for what is drawn under a clip of a node's own.
    bool onlyFrameClip = false;
    // Set by a draw that paints nothing (the plain node's).
    bool drewNothing = false;
    // A whole frame numbers the nodes as it visits them (`order`, in frame
    // `orderFrame`) and lists the opaque pictures it paints (`covers`).
    std::uint64_t* order = nullptr;
    std::uint64_t orderFrame = 0;
    std::vector<OpaqueCover>* covers = nullptr;
    // The pictures a draw painted, and the whole pixels the only one hid, if it did.
    int paints = 0;
    PaintBox opaque;

    // Points the Cairo matrix at a node's space (y-up).
    void apply(const AffineTransform& world) const;
    // The matrix apply() sets.
    cairo_matrix_t deviceMatrix(const AffineTransform& world) const;
    // The same, flipped so that (0, 0) is the top left of a box `height` high,
    // y down: how pictures and text are drawn.
    void applyFlipped(const AffineTransform& world, float height) const;
    // The frame's pixels `local` (in the node's space, y up) covers, with a
    // pixel more on each side for filtering and antialiased edges.
    PaintBox deviceBox(const AffineTransform& world, const Rect& local) const;
};

}  // namespace cocos2d
