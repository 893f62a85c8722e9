/*
 * Declares the wheel and its styles; a new one is stopped and hidden until startAnimating.
 */
#pragma once
// The spinning wheel: animating or stopped (and then hidden if asked).
#include "platform/ui/View.h"

namespace platform {

// Picks size and default colour together: WhiteLarge is the larger one, and Gray the one not drawn
// in white.
enum class ActivityIndicatorViewStyle { WhiteLarge, White, Gray };

class ActivityIndicatorView : public View {
public:
    explicit ActivityIndicatorView(ActivityIndicatorViewStyle style = ActivityIndicatorViewStyle::White);
    const char* className() const override { return "ActivityIndicatorView"; }
    ActivityIndicatorViewStyle style() const { return style_; }
    void setActivityIndicatorViewStyle(ActivityIndicatorViewStyle s);
    std::optional<Color> color() const { return color_; }
    // A colour set here wins over the style's; nullopt goes back to the style's own.
    void setColor(std::optional<Color> c) { color_ = c, setNeedsDisplay(); }
    bool hidesWhenStopped() const { return hidesWhenStopped_; }
    void setHidesWhenStopped(bool h);
    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return animating_; }
    void drawRect(GraphicsContext& ctx, const Rect& rect) override;
    std::string outlineState() const override { return animating_ ? "animating" : "stopped"; }

private:
    ActivityIndicatorViewStyle style_;
    std::optional<Color> color_;
    // When stopped, hidesWhenStopped_ decides whether the view is hidden; starting shows it in
    // either case.
    bool hidesWhenStopped_ = true, animating_ = false;
};

}  // namespace platform
