#pragma once
// What a frame's drawing pass carries down the node tree: the Cairo target and
// the mapping from design coordinates (y-up) to the frame's pixels.
#include "engine/base/Types.h"

namespace cocos2d {
class DamageRegion;
}

typedef struct _cairo cairo_t;

namespace cocos2d {

struct RenderContext {
    cairo_t* cr = nullptr;
    AffineTransform designToDevice;
    // Drawing a clipping node's stencil: shapes count, colours do not.
    bool stencil = false;
    // Below 1: a picture in a stencil counts where its alpha is above this.
    float alphaThreshold = 1;
    // Set: only these pixels are drawn (the frame is clipped to them), and a
    // node walked for the list numbered `damageSerial` that paints none of
    // them is not drawn.
    const DamageRegion* damage = nullptr;
    unsigned damageSerial = 0;
    // Set by a drawing that will look different drawn again with nothing
    // changed (a picture first seen at a size, scaled once from the next time).
    bool lookUnsettled = false;
    // Points the Cairo matrix at a node's space (y-up).
    void apply(const AffineTransform& world) const;
    // The same, flipped so that (0, 0) is the top left of a box `height` high,
    // y down: how pictures and text are drawn.
    void applyFlipped(const AffineTransform& world, float height) const;
};

}  // namespace cocos2d
