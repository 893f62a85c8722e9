/*
 * Declares a view whose whole look follows from a progress value, two optional tints and two
 * optional images. Each setter stores its value and asks for a redraw, so drawRect sees the change
 * on the next display.
 */
#pragma once
// A progress bar from 0 to 1.
#include "platform/ui/View.h"

namespace platform {

enum class ProgressViewStyle { Default, Bar };

class ProgressView : public View {
public:
    explicit ProgressView(ProgressViewStyle style = ProgressViewStyle::Default);
    const char* className() const override { return "ProgressView"; }
    double progress() const { return progress_; }
    // Shares the clamping of the animated form, so 1.5 is stored as 1.
    void setProgress(double p) { setProgressAnimated(p, false); }
    void setProgressAnimated(double p, bool animated);
    std::optional<Color> progressTintColor() const { return progressTint_; }
    void setProgressTintColor(std::optional<Color> c) { progressTint_ = c, setNeedsDisplay(); }
    std::optional<Color> trackTintColor() const { return trackTint_; }
    void setTrackTintColor(std::optional<Color> c) { trackTint_ = c, setNeedsDisplay(); }
    void setProgressImage(ImagePtr i) { progressImage_ = std::move(i), setNeedsDisplay(); }
    void setTrackImage(ImagePtr i) { trackImage_ = std::move(i), setNeedsDisplay(); }
    void drawRect(GraphicsContext& ctx, const Rect& rect) override;
    std::string outlineState() const override;

private:
    double progress_ = 0;
    // Without a value, progress falls back to the view's tintColor() and the track to a grey.
    std::optional<Color> progressTint_, trackTint_;
    // An image, when set, is drawn in place of the matching tint.
    ImagePtr progressImage_, trackImage_;
};

}  // namespace platform
