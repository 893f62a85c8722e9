#pragma once
// The wallet's loading overlay over a screen's view while an action runs.
// Shows nest: only the first puts the overlay up (and takes the parent's
// touches away), only the hide matching it takes it down and gives the
// parent back the interaction it had.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/View.h"

namespace platform {
class ActivityIndicatorView;
class ImageView;
class Image;
struct Color;
}  // namespace platform

class ZendalLoadingBar : public platform::View {
public:
    ZendalLoadingBar();
    const char* className() const override { return "ZendalLoadingBar"; }

    // The boxed overlay, dimmed by half.
    void show(const std::shared_ptr<platform::View>& view) { showWithAlpha(view, 0.5); }
    void showWithAlpha(const std::shared_ptr<platform::View>& view, double alpha);
    // The plain overlay with the spinner.
    void showWithBgColorWithAlpha(const std::shared_ptr<platform::View>& view, const platform::Color& color, double alpha);
    void hide();
    // "gray" gives the spinner the grey style; anything else the white one.
    void setDisplayStyle(const std::optional<std::string>& style);

    int showTimes() const { return showTimes_; }
    const std::shared_ptr<platform::ActivityIndicatorView>& indicator() const { return indicator_; }

private:
    void coverParent(const std::shared_ptr<platform::View>& view);
    std::shared_ptr<platform::ActivityIndicatorView> indicator_;
    std::shared_ptr<platform::View> parentView_;
    std::shared_ptr<platform::ImageView> gifImageView_;
    std::vector<std::shared_ptr<platform::Image>> gifArray_;
    int showTimes_ = 0;
    bool ordiInteration_ = true;
};
