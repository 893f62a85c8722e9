/*
 * Stores a percentage and asks for a redraw whenever it is set; at zero or below nothing is drawn.
 */
#include "features/speedtest/NetTestDashCircleProgressView.h"

#include <numbers>

#include "platform/ui/GraphicsContext.h"

using namespace platform;

void NetTestDashCircleProgressView::setPercent(int percent) {
    percent_ = percent;
    setNeedsDisplay();
}

void NetTestDashCircleProgressView::drawRect(GraphicsContext& ctx, const Rect&) {
    if (percent_ <= 0) return;
    const Rect b = bounds();
    const double radius = (b.width() - 11) / 2;
    const double start = -std::numbers::pi / 2;
    ctx.setLineWidth(2);
    ctx.setLineDash(0, {2, 6});
    ctx.setStrokeColor(Color::white());
    ctx.beginPath();
    // The sweep is percent_ hundredths of a full turn, so 25 adds pi/2 to the start at -pi/2 and
    // ends at angle 0.
    ctx.addArc(b.midX(), b.midY(), radius, start, start + percent_ * 2 * std::numbers::pi / 100, 0);
    ctx.strokePath();
}
