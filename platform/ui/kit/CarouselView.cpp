/*
 * Keeps a list of functions that make the item views and lays the pages they give side by side in
 * a paging scroll view. When looping, a copy of the last page stands before the first and a copy
 * of the first after the last, so item i sits on page i + 1. Swipes and the timer move the offset;
 * settle then jumps from a copy to the real page, updates the dots and reports the index. The
 * position is read from the offset by currentIndex, not from a stored index. Content setters end
 * in rebuild, which needs the carousel to be owned by a shared_ptr.
 */
#include "platform/ui/kit/CarouselView.h"

#include <cmath>

#include "platform/ui/ImageView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/kit/ImageLoader.h"

namespace platform {

CarouselView::CarouselView(const Rect& frame) : View(frame) {
    setClipsToBounds(true);
    scroll_ = std::make_shared<ScrollView>(Rect({}, frame.size));
    scroll_->setPagingEnabled(true);
    scroll_->setShowsHorizontalScrollIndicator(false);
    scroll_->setShowsVerticalScrollIndicator(false);
    scroll_->setScrollsToTop(false);
    addSubview(scroll_);
    pageControl_ = std::make_shared<PageControl>();
    pageControl_->setHidesForSinglePage(true);
    addSubview(pageControl_);
    auto tap = std::make_shared<TapGestureRecognizer>();
    tap->addAction([this](GestureRecognizer&) {
        if (onSelect && !items_.empty()) onSelect(currentIndex());
    });
    scroll_->addGestureRecognizer(tap);
}

CarouselView::~CarouselView() { stopTimer(); }

void CarouselView::setImageURLStringsGroupPlaceholderImage(const std::vector<std::string>& urls, ImagePtr placeholder) {
    items_.clear();
    // Each entry makes a fresh image view per call, since looping puts the first and the last item
    // on two pages each.
    for (auto& url : urls)
        items_.push_back([url, placeholder] {
            auto v = std::make_shared<ImageView>();
            v->setContentMode(ContentMode::ScaleToFill);
            ImageLoader::setImageWithURLPlaceholderImage(v, url, placeholder);
            return std::static_pointer_cast<View>(v);
        });
    rebuild();
}

void CarouselView::setLocalImages(const std::vector<ImagePtr>& images) {
    items_.clear();
    for (auto& image : images)
        items_.push_back([image] { return std::static_pointer_cast<View>(std::make_shared<ImageView>(image)); });
    rebuild();
}

void CarouselView::setItemViews(std::vector<std::shared_ptr<View>> views) {
    // A view can show only once, so the wrap-around copies are plain stand-ins
    // of its background until the carousel settles on the real one.
    items_.clear();
    for (auto& v : views)
        items_.push_back([v, first = std::make_shared<bool>(true)]() mutable {
            if (*first) {
                *first = false;
                return v;
            }
            auto copy = std::make_shared<View>();
            copy->setBackgroundColor(v->backgroundColor());
            return copy;
        });
    rebuild();
}

void CarouselView::setTitles(std::vector<std::string> titles) {
    titles_ = std::move(titles);
    rebuild();
}

long CarouselView::pageCount() const {
    return static_cast<long>(items_.size()) + (wraps() ? 2 : 0);
}

// Adds a caption if the item has a non-empty title; there may be fewer titles than items. The
// label carries tag 1, by which layoutSubviews finds it and gives it a frame.
std::shared_ptr<View> CarouselView::makePage(std::size_t item) const {
    auto page = items_[item]();
    if (item < titles_.size() && !titles_[item].empty()) {
        auto label = std::make_shared<Label>();
        label->setText(titles_[item]);
        label->setTextColor(Color::white());
        label->setFont(Font::systemFontOfSize(14));
        label->setBackgroundColor(Color::black().withAlpha(0.5));
        label->setTag(1);
        page->addSubview(label);
    }
    return page;
}

void CarouselView::rebuild() {
    // Done here and not in the constructor, because shared_from_this works only once a shared_ptr
    // owns the carousel.
    if (!delegateSet_) {
        scroll_->setDelegate(std::static_pointer_cast<CarouselView>(shared_from_this()));
        delegateSet_ = true;
    }
    for (auto& p : pages_) p->removeFromSuperview();
    pages_.clear();
    std::size_t n = items_.size();
    if (n > 0) {
        // The real pages first, so that each view shows itself.
        std::vector<std::shared_ptr<View>> real;
        for (std::size_t i = 0; i < n; ++i) real.push_back(makePage(i));
        if (wraps()) pages_.push_back(makePage(n - 1));
        for (auto& p : real) pages_.push_back(p);
        if (wraps()) pages_.push_back(makePage(0));
    }
    for (auto& p : pages_) scroll_->addSubview(p);
    pageControl_->setNumberOfPages(static_cast<long>(n));
    pageControl_->setCurrentPage(0);
    scroll_->setScrollEnabled(n > 1);
    // Lets the next settle report its index even if it equals the one reported before the rebuild.
    lastReported_ = -1;
    setNeedsLayout();
    // The pages and the content size have to be in place before the offset is set to the first
    // item's page.
    layoutIfNeeded();
    scroll_->setContentOffset({bounds().width() * static_cast<double>(pageForIndex(0)), 0});
    startTimer();
}

void CarouselView::layoutSubviews() {
    Rect b = bounds();
    long current = currentIndex();
    scroll_->setFrame(Rect({}, b.size));
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        pages_[i]->setFrame(Rect(b.width() * static_cast<double>(i), 0, b.width(), b.height()));
        // Rules out a page whose own tag is 1, which would otherwise be shrunk to the caption
        // strip.
        if (auto label = pages_[i]->viewWithTag(1); label && label != pages_[i])
            label->setFrame(Rect(0, b.height() - 30, b.width(), 30));
    }
    scroll_->setContentSize({b.width() * static_cast<double>(pages_.size()), b.height()});
    if (!pages_.empty() && b.width() > 0)
        scroll_->setContentOffset({b.width() * static_cast<double>(pageForIndex(std::max(0L, current))), 0});
    if (pageAlignment_ == PageControlAlignment::Right) {
        double w = pageControl_->sizeForNumberOfPages(pageControl_->numberOfPages()).width;
        pageControl_->setFrame(Rect(b.width() - w - 10, b.height() - 20, w, 20));
    } else {
        pageControl_->setFrame(Rect(0, b.height() - 20, b.width(), 20));
    }
}

long CarouselView::currentIndex() const {
    long n = static_cast<long>(items_.size());
    double w = bounds().width();
    // With no items the index is -1; with no width yet it is 0, which also avoids dividing by zero
    // below.
    if (n == 0 || w <= 0) return n == 0 ? -1 : 0;
    long page = std::lround(scroll_->contentOffset().x / w);
    // Maps the copies to their originals: with 3 items, page 0 gives (-1 % 3 + 3) % 3 = 2 and page
    // 4 gives 0. Adding n is needed because % keeps the sign of a negative number.
    if (wraps()) page = ((page - 1) % n + n) % n;
    return std::clamp(page, 0L, n - 1);
}

void CarouselView::scrollToIndexAnimated(long index, bool animated) {
    long n = static_cast<long>(items_.size());
    if (n == 0) return;
    double w = bounds().width();
    long page = wraps() ? index + 1 : std::clamp(index, 0L, n - 1);
    if (wraps() && index >= n) page = n + 1;  // onto the copy of the first page, then wrap
    scroll_->setContentOffsetAnimated({w * static_cast<double>(page), 0}, animated);
    // An animated scroll settles later, from scrollViewDidEndScrollingAnimation.
    if (!animated) settle();
}

void CarouselView::settle() {
    long n = static_cast<long>(items_.size());
    double w = bounds().width();
    if (n == 0 || w <= 0) return;
    long page = std::lround(scroll_->contentOffset().x / w);
    if (wraps()) {
        // Jumps without animation from a copy to its original: with 3 items, page 0 goes to offset
        // 3w and page 4 to w.
        if (page <= 0) scroll_->setContentOffset({w * static_cast<double>(n), 0});
        else if (page >= n + 1) scroll_->setContentOffset({w, 0});
    }
    long index = currentIndex();
    pageControl_->setCurrentPage(index);
    // Settling again on the same item reports nothing, so a drag that falls back to its page is
    // silent.
    if (index != lastReported_) {
        lastReported_ = index;
        if (onScrollToIndex) onScrollToIndex(index);
    }
}

void CarouselView::setAutoScroll(bool a) {
    autoScroll_ = a;
    startTimer();
}

void CarouselView::setAutoScrollTimeInterval(double s) {
    interval_ = s;
    startTimer();
}

void CarouselView::setInfiniteLoop(bool l) {
    loop_ = l;
    // The two copies come or go with looping, so the pages are made again and the carousel returns
    // to the first item.
    rebuild();
}

void CarouselView::startTimer() {
    stopTimer();
    // There is nothing to move with fewer than two items, and no timer runs outside a window;
    // didMoveToWindow tries again when one is there.
    if (!autoScroll_ || items_.size() < 2 || interval_ <= 0 || !window()) return;
    // Held weakly so that the timer's block does not keep the carousel alive.
    std::weak_ptr<CarouselView> weak = std::static_pointer_cast<CarouselView>(shared_from_this());
    timer_ = Timer::scheduled(std::chrono::duration_cast<RunLoop::Duration>(std::chrono::duration<double>(interval_)),
                              true, [weak](Timer&) {
                                  auto self = weak.lock();
                                  if (!self) return;
                                  long next = self->currentIndex() + 1;
                                  // When looping, the step after the last item is left at n, which
                                  // scrollToIndexAnimated sends to the copy of the first page, so
                                  // the motion goes on forwards. Without looping it goes back to
                                  // 0.
                                  if (!self->wraps() && next >= static_cast<long>(self->items_.size())) next = 0;
                                  self->scrollToIndexAnimated(next, true);
                              });
}

void CarouselView::stopTimer() {
    if (timer_) timer_->invalidate();
    timer_.reset();
}

void CarouselView::didMoveToWindow() {
    if (window()) startTimer();
    else stopTimer();
}

// Keeps the timer from moving the pages during a drag; the end of the drag starts a full new
// interval.
void CarouselView::scrollViewWillBeginDragging(ScrollView&) { stopTimer(); }

void CarouselView::scrollViewDidEndDraggingWillDecelerate(ScrollView&, bool decelerate) {
    // If the scroll view still decelerates, settling waits for scrollViewDidEndDecelerating.
    if (!decelerate) settle();
    startTimer();
}

}  // namespace platform
