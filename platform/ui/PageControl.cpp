/*
 * Keeps the current page inside the page count and draws one dot per page. Setting the page from
 * code only redraws, while a tap that moves it also sends ControlEventValueChanged.
 */
#include "platform/ui/PageControl.h"

#include <algorithm>

#include <fmt/format.h>

namespace platform {

void PageControl::setNumberOfPages(long n) {
    pages_ = std::max(0L, n);
    // Dropping from 5 pages to 3 while on index 4 lands on 2; with no pages the index is 0.
    current_ = std::clamp(current_, 0L, std::max(0L, pages_ - 1));
    setNeedsDisplay();
}

void PageControl::setCurrentPage(long p) {
    current_ = std::clamp(p, 0L, std::max(0L, pages_ - 1));
    setNeedsDisplay();
}

void PageControl::endTrackingWithTouch(const Touch& touch, const Event&) {
    double x = touch.locationInView(this).x;
    long next = x < bounds().midX() ? current_ - 1 : current_ + 1;
    // At either end the tap changes nothing and sends no event.
    if (next < 0 || next >= pages_) return;
    current_ = next;
    setNeedsDisplay();
    sendActionsForControlEvents(ControlEventValueChanged);
}

void PageControl::drawRect(GraphicsContext& ctx, const Rect& r) {
    if (pages_ == 0 || (hidesForSingle_ && pages_ == 1)) return;
    // Dots are 7 wide, 16 apart, with no gap after the last: 3 pages take 39 points.
    double total = pages_ * 16 - 9, x = r.midX() - total / 2;
    for (long i = 0; i < pages_; ++i) {
        ctx.setFillColor(i == current_ ? (currentTint_ ? *currentTint_ : Color::white())
                                       : (tint_ ? *tint_ : Color::white(1, 0.2)));
        ctx.fillEllipseInRect({x + i * 16, r.midY() - 3.5, 7, 7});
    }
}

std::string PageControl::outlineState() const { return fmt::format("page {} of {}", current_ + 1, pages_); }

}  // namespace platform
