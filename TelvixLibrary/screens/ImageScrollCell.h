#pragma once
// The video home's picture carousel: images by address, moved on every 2 s
// in an endless loop, dots at the bottom right; a tapped picture's index
// goes to the delegate.
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/TableViewCell.h"

namespace platform {
class CarouselView;
}

class ImageScrollCellDelegate {
public:
    virtual ~ImageScrollCellDelegate() = default;
    virtual void cycleScrollViewDidSelectItemAtIndex(platform::CarouselView&, long) {}
};

class ImageScrollCell : public platform::TableViewCell {
public:
    static constexpr const char* kClassName = "ImageScrollCell";
    static constexpr const char* kPlaceholderImage = "placeholder";

    static std::shared_ptr<ImageScrollCell> initWithStyleReuseIdentifier(platform::TableViewCellStyle style,
                                                                         const std::string& reuseIdentifier);
    // With the carousel's own frame; its images are cleared 0.5 s later.
    static std::shared_ptr<ImageScrollCell> initWithStyleReuseIdentifierFrame(platform::TableViewCellStyle style,
                                                                              const std::string& reuseIdentifier,
                                                                              const platform::Rect& frame);
    using platform::TableViewCell::TableViewCell;
    const char* className() const override { return kClassName; }

    void setImageArray(const std::vector<std::string>& urls);
    // The carousel's tap: to the delegate, then the log line.
    void cycleScrollViewDidSelectItemAtIndex(platform::CarouselView& carousel, long index);

    const std::shared_ptr<platform::CarouselView>& imageScrollView() const { return imageScrollView_; }
    std::weak_ptr<ImageScrollCellDelegate> delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<ImageScrollCellDelegate> d) { delegate_ = std::move(d); }

private:
    void initCarousel(const platform::Rect& frame);

    std::weak_ptr<ImageScrollCellDelegate> delegate_;
    std::shared_ptr<platform::CarouselView> imageScrollView_;
};
