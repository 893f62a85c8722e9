#pragma once
// The navigation bar: a view 44 points high under the status bar showing the
// top item's title (or title view), its left and right items and the back
// button. Screens may add their own subviews to it and find them by tag.
#include <functional>
#include <vector>

#include "platform/ui/AttributedString.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationItem.h"

namespace platform {

enum class BarStyle { Default, Black };
enum class BarMetrics { Default, Compact };

class NavigationBar : public View {
public:
    NavigationBar();
    const char* className() const override { return "NavigationBar"; }
    static constexpr double Height = 44;

    const std::vector<NavigationItemPtr>& items() const { return items_; }
    void setItems(std::vector<NavigationItemPtr> items);
    NavigationItemPtr topItem() const { return items_.empty() ? nullptr : items_.back(); }
    NavigationItemPtr backItem() const { return items_.size() < 2 ? nullptr : items_[items_.size() - 2]; }

    std::optional<Color> barTintColor() const { return barTint_; }
    void setBarTintColor(std::optional<Color> c) { barTint_ = c, setNeedsLayout(); }
    bool isTranslucent() const { return translucent_; }
    void setTranslucent(bool t) { translucent_ = t, setNeedsLayout(); }
    BarStyle barStyle() const { return barStyle_; }
    void setBarStyle(BarStyle s) { barStyle_ = s, setNeedsLayout(); }
    void setBackgroundImageForBarMetrics(ImagePtr image, BarMetrics = BarMetrics::Default);
    ImagePtr backgroundImageForBarMetrics(BarMetrics = BarMetrics::Default) const { return background_; }
    ImagePtr shadowImage() const { return shadow_; }
    void setShadowImage(ImagePtr image) { shadow_ = std::move(image), setNeedsLayout(); }
    ImagePtr backIndicatorImage() const { return backIndicator_; }
    void setBackIndicatorImage(ImagePtr image) { backIndicator_ = std::move(image), setNeedsLayout(); }
    // Font and colour of the title.
    const TextAttributes& titleTextAttributes() const { return titleAttributes_; }
    void setTitleTextAttributes(const TextAttributes& a) { titleAttributes_ = a, setNeedsLayout(); }

    // The views the bar shows now (for tests and the driver).
    std::shared_ptr<Label> titleLabel() const { return titleLabel_; }
    std::shared_ptr<Button> backButton() const { return backButton_; }
    std::function<void()> onBack;  // the back button's tap

    void layoutSubviews() override;

private:
    void track(const std::shared_ptr<View>& v);
    std::vector<NavigationItemPtr> items_;
    std::optional<Color> barTint_;
    bool translucent_ = true;
    BarStyle barStyle_ = BarStyle::Default;
    ImagePtr background_, shadow_, backIndicator_;
    TextAttributes titleAttributes_;
    std::shared_ptr<ImageView> backgroundView_, shadowView_;
    std::shared_ptr<Label> titleLabel_;
    std::shared_ptr<Button> backButton_;
    std::vector<std::weak_ptr<View>> managed_;
};

}  // namespace platform
