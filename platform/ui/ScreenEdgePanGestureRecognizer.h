#pragma once
#include "platform/ui/PanGestureRecognizer.h"

namespace platform {

// A pan that starts within 20 points of one of its edges (the swipe-back gesture).
class ScreenEdgePanGestureRecognizer : public PanGestureRecognizer {
public:
    using PanGestureRecognizer::PanGestureRecognizer;
    const char* className() const override { return "ScreenEdgePanGestureRecognizer"; }
    unsigned edges() const { return edges_; }
    void setEdges(unsigned e) { edges_ = e; }

protected:
    bool acceptsStart(Point p) const override;

private:
    unsigned edges_ = RectEdgeLeft;
};

}  // namespace platform
