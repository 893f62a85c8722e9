#pragma once
// A layer that fills and strokes a path, with the even-odd rule, dashes and
// an animatable stroke start and end.
#include <optional>
#include <vector>

#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Layer.h"

namespace platform {

class ShapeLayer : public Layer {
public:
    static std::shared_ptr<ShapeLayer> layer() { return std::make_shared<ShapeLayer>(); }
    const char* className() const override { return "ShapeLayer"; }

    std::optional<BezierPath> path;
    std::optional<Color> fillColor = Color::black();  // nothing: no fill
    std::optional<Color> strokeColor;                 // nothing: no stroke
    double lineWidth = 1;
    bool evenOddFill = false;  // the fill rule "even-odd"
    std::vector<double> lineDashPattern;
    double lineDashPhase = 0;
    LineCap lineCap = LineCap::Butt;
    LineJoin lineJoin = LineJoin::Miter;
    double strokeStart() const { return strokeStart_; }
    void setStrokeStart(double v) { strokeStart_ = v; }
    double strokeEnd() const { return strokeEnd_; }
    void setStrokeEnd(double v) { strokeEnd_ = v; }

    void drawInContext(GraphicsContext& ctx, const LayerState& state) override;

protected:
    void modelStateInto(LayerState& s) const override {
        s.strokeStart = strokeStart_;
        s.strokeEnd = strokeEnd_;
    }

private:
    double strokeStart_ = 0, strokeEnd_ = 1;
};

}  // namespace platform
