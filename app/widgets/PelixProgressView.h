#pragma once
// The shared toast and loading view: a plain view covering the frame it is
// made with and taking the touches inside it, filled as a text-only toast, a
// loading cover with a progress HUD, or a cover with a circular progress panel.
#include <memory>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

namespace platform {
class ProgressHUD;
class ShapeLayer;
}  // namespace platform

class PelixProgressView : public platform::View {
public:
    static constexpr const char* kRotateAnimationKey = "rotate-layer";

    explicit PelixProgressView(const platform::Rect& frame);
    ~PelixProgressView() override;
    const char* className() const override { return "PelixProgressView"; }

    // A dark grey toast with rounded corners and the text in white, 20 points
    // in from each side; a text of more than one line makes the view at least
    // as high as the text plus 50 points.
    void initWithPureContent(const std::string& text);
    // A faint black cover of `frame` holding a progress HUD titled `title`,
    // shown with animation; its spinner turns at once.
    void initWithLoadingContentFrame(const std::string& title, const platform::Rect& frame);
    // A faint black cover of `frame` with a 220 x 160 dark panel, 64 points
    // above the middle, holding a circular progress ring and the title.
    void initWithCircularContentFrame(const std::string& title, const platform::Rect& frame);

    // The loading kind's HUD; nothing for the other kinds.
    const std::shared_ptr<platform::ProgressHUD>& hudProgress() const { return hud_; }
    // The circular kind's title, or the HUD's label.
    void updateTitle(const std::string& title);
    // The circular ring's progress (0 to 1), animated; nothing on other kinds.
    void updateProgress(double progress);
    double circularProgress() const;

    // Turns the rotating image once a second, endlessly ("rotate-layer").
    void startAnimation();
    void stopAnimation();
    bool isAnimating() const;

    const std::shared_ptr<platform::Label>& contentLabel() const { return label_; }
    const std::shared_ptr<platform::View>& panel() const { return panel_; }

private:
    void layoutCircularPanel();

    std::shared_ptr<platform::Label> label_;
    std::shared_ptr<platform::ProgressHUD> hud_;
    std::shared_ptr<platform::ImageView> spinner_;  // the rotating image
    std::shared_ptr<platform::View> panel_;
    std::shared_ptr<platform::View> ring_;
    std::shared_ptr<platform::ShapeLayer> ringTrack_, ringBar_;
};
