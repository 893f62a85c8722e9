#pragma once
// A carousel (banner): pages of images (local or by address through the
// image loader) or of views, one page a screen wide, paged by swipes and
// moved on by a timer on the run loop's clock; the last page is followed by
// the first again. A page control shows where it is; a tap on a page
// reports its index.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Timer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ScrollView.h"

namespace platform {

class CarouselView : public View, public ScrollViewDelegate {
public:
    explicit CarouselView(const Rect& frame);
    ~CarouselView() override;
    const char* className() const override { return "CarouselView"; }

    void setImageURLStringsGroupPlaceholderImage(const std::vector<std::string>& urls, ImagePtr placeholder);
    void setLocalImages(const std::vector<ImagePtr>& images);
    void setItemViews(std::vector<std::shared_ptr<View>> views);
    // Titles over the bottom of the pages, one per page.
    void setTitles(std::vector<std::string> titles);

    std::size_t numberOfItems() const { return items_.size(); }
    long currentIndex() const;
    void scrollToIndexAnimated(long index, bool animated);

    bool autoScroll() const { return autoScroll_; }
    void setAutoScroll(bool a);
    double autoScrollTimeInterval() const { return interval_; }
    void setAutoScrollTimeInterval(double s);
    bool infiniteLoop() const { return loop_; }
    void setInfiniteLoop(bool l);
    std::shared_ptr<PageControl> pageControl() const { return pageControl_; }
    // Where the dots sit along the bottom edge.
    enum class PageControlAlignment { Center, Right };
    PageControlAlignment pageControlAlignment() const { return pageAlignment_; }
    void setPageControlAlignment(PageControlAlignment a) { pageAlignment_ = a, setNeedsLayout(); }
    std::shared_ptr<ScrollView> scrollView() const { return scroll_; }

    std::function<void(long index)> onSelect;
    std::function<void(long index)> onScrollToIndex;

    void layoutSubviews() override;
    void didMoveToWindow() override;

    void scrollViewWillBeginDragging(ScrollView&) override;
    void scrollViewDidEndDraggingWillDecelerate(ScrollView&, bool decelerate) override;
    void scrollViewDidEndDecelerating(ScrollView&) override { settle(); }
    void scrollViewDidEndScrollingAnimation(ScrollView&) override { settle(); }

private:
    void rebuild();
    void settle();
    void startTimer();
    void stopTimer();
    long pageCount() const;
    long pageForIndex(long index) const { return wraps() ? index + 1 : index; }
    bool wraps() const { return loop_ && items_.size() > 1; }
    std::shared_ptr<View> makePage(std::size_t item) const;

    std::shared_ptr<ScrollView> scroll_;
    std::shared_ptr<PageControl> pageControl_;
    std::vector<std::function<std::shared_ptr<View>()>> items_;
    std::vector<std::string> titles_;
    std::vector<std::shared_ptr<View>> pages_;
    bool autoScroll_ = true, loop_ = true, delegateSet_ = false;
    double interval_ = 2;
    PageControlAlignment pageAlignment_ = PageControlAlignment::Center;
    long lastReported_ = -1;
    std::shared_ptr<Timer> timer_;
};

}  // namespace platform
