#pragma once
// A layer filled with a linear gradient between two unit points.
#include "platform/ui/Layer.h"

namespace platform {

class GradientLayer : public Layer {
public:
    static std::shared_ptr<GradientLayer> layer() { return std::make_shared<GradientLayer>(); }
    const char* className() const override { return "GradientLayer"; }

    std::vector<Color> colors;
    std::vector<double> locations;
    Point startPoint{0.5, 0};  // unit coordinates of the bounds
    Point endPoint{0.5, 1};

    void drawInContext(GraphicsContext& ctx, const LayerState& state) override;
};

}  // namespace platform
