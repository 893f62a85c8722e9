#pragma once
// What a frame's drawing pass carries down the node tree: the Cairo target and
// the mapping from design coordinates (y-up) to the frame's pixels.
#include "engine/base/Types.h"

typedef struct _cairo cairo_t;

namespace cocos2d {

struct RenderContext {
    cairo_t* cr = nullptr;
    AffineTransform designToDevice;
    // Drawing a clipping node's stencil: shapes count, colours do not.
    bool stencil = false;
    // Below 1: a picture in a stencil counts where its alpha is above this.
    float alphaThreshold = 1;
    // Points the Cairo matrix at a node's space (y-up).
    void apply(const AffineTransform& world) const;
    // The same, flipped so that (0, 0) is the top left of a box `height` high,
    // y down: how pictures and text are drawn.
    void applyFlipped(const AffineTransform& world, float height) const;
};

}  // namespace cocos2d
