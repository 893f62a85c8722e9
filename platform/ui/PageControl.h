/*
 * Holds the state of the dots; each setter asks for a redraw, and the tracking override turns a
 * finished touch into a page change.
 */
#pragma once
// Dots for the pages of a pager; a tap beside the current dot moves one page.
#include "platform/ui/Control.h"

namespace platform {

class PageControl : public Control {
public:
    using Control::Control;
    const char* className() const override { return "PageControl"; }
    long numberOfPages() const { return pages_; }
    void setNumberOfPages(long n);
    long currentPage() const { return current_; }
    // Out-of-range values are clamped, and no value-changed event is sent, so a pager can set it
    // without hearing its own change.
    void setCurrentPage(long p);
    bool hidesForSinglePage() const { return hidesForSingle_; }
    void setHidesForSinglePage(bool h) { hidesForSingle_ = h, setNeedsDisplay(); }
    std::optional<Color> pageIndicatorTintColor() const { return tint_; }
    void setPageIndicatorTintColor(std::optional<Color> c) { tint_ = c, setNeedsDisplay(); }
    std::optional<Color> currentPageIndicatorTintColor() const { return currentTint_; }
    void setCurrentPageIndicatorTintColor(std::optional<Color> c) { currentTint_ = c, setNeedsDisplay(); }
    // Allows 16 points a page, so 3 pages give 48 by 37.
    Size sizeForNumberOfPages(long n) const { return {n * 16.0, 37}; }

    void endTrackingWithTouch(const Touch& touch, const Event& event) override;
    void drawRect(GraphicsContext& ctx, const Rect& rect) override;
    std::string outlineState() const override;

private:
    // current_ counts from 0 and stays below pages_, except that both are 0 with no pages.
    long pages_ = 0, current_ = 0;
    bool hidesForSingle_ = false;
    // Empty means drawRect uses its own white shades.
    std::optional<Color> tint_, currentTint_;
};

}  // namespace platform
