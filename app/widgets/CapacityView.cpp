/*
 * Strokes a grey full circle, then a teal arc over it for the stored fraction, with two captions
 * stacked around the middle. setProgress only stores the value and asks for a redraw; drawRect
 * reads it when the view is next painted. The container hands out the ring and labels through
 * accessors, and their text and fraction are set from there.
 */
#include "app/widgets/CapacityView.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Font.h"
#include "platform/ui/GraphicsContext.h"

using namespace platform;

namespace {
constexpr double kRingWidth = 10;
Color rgb(int r, int g, int b) { return Color{r / 255.0, g / 255.0, b / 255.0, 1}; }
}  // namespace

CapacityRingView::CapacityRingView(const Rect& frame) : View(frame) { setBackgroundColor(Color{0, 0, 0, 0}); }

void CapacityRingView::setProgress(double progress) {
    // clamp alone would let NaN through, as its comparisons are false for it. Infinity also
    // becomes 0, not 1.
    progress_ = std::isfinite(progress) ? std::clamp(progress, 0.0, 1.0) : 0.0;
    setNeedsDisplay();
}

void CapacityRingView::drawRect(GraphicsContext& ctx, const Rect&) {
    const Rect b = bounds();
    const double cx = b.width() / 2, cy = b.height() / 2;
    // A stroke straddles its path, so half the width is taken off: side 100 gives radius 45 and an
    // outer edge at 50.
    const double radius = std::max(0.0, std::min(cx, cy) - kRingWidth / 2);
    ctx.setLineWidth(kRingWidth);
    ctx.setStrokeColor(rgb(0xe5, 0xe5, 0xe5));
    ctx.beginPath();
    ctx.addArc(cx, cy, radius, 0, 2 * M_PI, 0);
    ctx.strokePath();
    if (progress_ <= 0) return;
    // Angle 0 points right, so the arc starts a quarter turn earlier, at the top; progress 0.25
    // ends it at angle 0.
    const double start = -M_PI / 2;
    ctx.setStrokeColor(rgb(0x13, 0xb5, 0xb1));
    ctx.beginPath();
    ctx.addArc(cx, cy, radius, start, start + 2 * M_PI * progress_, 0);
    ctx.strokePath();
}

CapacityView::CapacityView(const Rect& frame) : View(frame) {
    const double side = std::min(frame.width(), frame.height());
    circleProgress_ = std::make_shared<CapacityRingView>(Rect{0, 0, side, side});
    addSubview(circleProgress_);
    auto caption = [&](double y) {
        auto l = std::make_shared<Label>(Rect{kRingWidth * 2, y, side - kRingWidth * 4, 20});
        l->setFont(Font::systemFontOfSize(13));
        l->setTextColor(rgb(0x75, 0x75, 0x75));
        l->setTextAlignment(TextAlignment::Center);
        addSubview(l);
        return l;
    };
    totoalLabel_ = caption(side / 2 - 22);
    freeLabel_ = caption(side / 2 + 2);
}
