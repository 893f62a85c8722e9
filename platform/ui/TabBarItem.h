#pragma once
// An item of the tab bar: title, image, selected image, badge. Its view on
// the bar is made once, so screens can hang red dots on it.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/AttributedString.h"
#include "platform/ui/Control.h"

namespace platform {

class TabBarItem : public std::enable_shared_from_this<TabBarItem> {
public:
    TabBarItem() = default;
    TabBarItem(std::string title, ImagePtr image, long tag) : title_(std::move(title)), image_(std::move(image)), tag_(tag) {}
    TabBarItem(std::string title, ImagePtr image, ImagePtr selectedImage)
        : title_(std::move(title)), image_(std::move(image)), selectedImage_(std::move(selectedImage)) {}

    const std::string& title() const { return title_; }
    void setTitle(const std::string& t) { title_ = t, changed(); }
    ImagePtr image() const { return image_; }
    void setImage(ImagePtr i) { image_ = std::move(i), changed(); }
    ImagePtr selectedImage() const { return selectedImage_; }
    void setSelectedImage(ImagePtr i) { selectedImage_ = std::move(i), changed(); }
    long tag() const { return tag_; }
    void setTag(long t) { tag_ = t; }
    std::optional<std::string> badgeValue() const { return badge_; }
    void setBadgeValue(std::optional<std::string> b) { badge_ = std::move(b), changed(); }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool e) { enabled_ = e, changed(); }
    Point titlePositionAdjustment() const { return titleOffset_; }
    void setTitlePositionAdjustment(Point p) { titleOffset_ = p, changed(); }
    EdgeInsets imageInsets() const { return imageInsets_; }
    void setImageInsets(EdgeInsets e) { imageInsets_ = e, changed(); }
    // What the item's picture means to do on the bar (LayoutCheck intents):
    // a raised picture whose insets push it past the bar says so here.
    unsigned imageLayoutIntents() const { return imageIntents_; }
    const std::string& imageLayoutReason() const { return imageIntentsWhy_; }
    void setImageLayoutIntents(unsigned intents, std::string why) {
        imageIntents_ = intents, imageIntentsWhy_ = std::move(why), changed();
    }
    void setTitleTextAttributesForState(const TextAttributes& a, unsigned state);
    TextAttributes titleTextAttributesForState(unsigned state) const;

    // The item's view on the bar (made on first use).
    std::shared_ptr<Control> view();
    // What a tap on the view does; the bar showing the item sets it.
    void setTapHandler(std::function<void()> handler) { tapHandler_ = std::move(handler); }

private:
    void changed();
    std::string title_;
    ImagePtr image_, selectedImage_;
    long tag_ = 0;
    std::optional<std::string> badge_;
    bool enabled_ = true;
    Point titleOffset_;
    EdgeInsets imageInsets_;
    unsigned imageIntents_ = 0;
    std::string imageIntentsWhy_;
    TextAttributes normalAttributes_, selectedAttributes_;
    std::shared_ptr<Control> view_;
    std::function<void()> tapHandler_;
};

using TabBarItemPtr = std::shared_ptr<TabBarItem>;

}  // namespace platform
