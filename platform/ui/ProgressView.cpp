/*
 * Draws the track over the given rectangle, then the done part on top from the left, each as an
 * image if one is set and as a plain fill otherwise.
 */
#include "platform/ui/ProgressView.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace platform {

ProgressView::ProgressView(ProgressViewStyle) : View(Rect{0, 0, 150, 2}) { setOpaque(false); }

void ProgressView::setProgressAnimated(double p, bool) {
    progress_ = std::clamp(p, 0.0, 1.0);
    setNeedsDisplay();
}

void ProgressView::drawRect(GraphicsContext& ctx, const Rect& r) {
    if (trackImage_) ctx.drawImageInRect(*trackImage_, r);
    else {
        ctx.setFillColor(trackTint_ ? *trackTint_ : Color::rgb(183, 183, 183));
        ctx.fillRect(r);
    }
    // With `r` 150 wide and progress 0.4, this is 60 wide.
    Rect done{r.x(), r.y(), r.width() * progress_, r.height()};
    if (progressImage_) ctx.drawImageInRect(*progressImage_, done);
    else {
        ctx.setFillColor(progressTint_ ? *progressTint_ : tintColor());
        ctx.fillRect(done);
    }
}

std::string ProgressView::outlineState() const {
    // Rounds to the nearest percent: 0.456 reads as 46.
    return fmt::format("progress {}%", static_cast<int>(std::lround(progress_ * 100)));
}

}  // namespace platform
