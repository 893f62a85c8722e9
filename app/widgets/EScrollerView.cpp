/*
 * Lays the pictures side by side in a paging scroll view, with a copy at either end, and tracks
 * the resting page in current_. A swipe or a timer tick moves the scroll view; when it comes to
 * rest, the delegate calls run settlePage(), which swaps a copy for its original and updates the
 * page indicator. Ticks do not change current_ themselves, they just start the animation.
 */
#include "app/widgets/EScrollerView.h"

#include <chrono>
#include <cmath>

#include "app/widgets/EMAsyncImageView.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/TapGestureRecognizer.h"

using namespace platform;

std::shared_ptr<EScrollerView> EScrollerView::initWithFrameRectImageArrayWithTimer(const Rect& frame,
                                                                                  std::vector<std::string> images,
                                                                                  bool withTimer) {
    // build() calls sharedAs, which needs a shared owner, so it cannot run in the constructor. The
    // images must be set before it, as it sizes the strip from them.
    auto view = std::make_shared<EScrollerView>(frame);
    view->images_ = std::move(images);
    view->build();
    if (withTimer) view->startTimer();
    return view;
}

std::shared_ptr<EScrollerView> EScrollerView::initWithFrameRectImageArray(const Rect& frame,
                                                                         std::vector<std::string> images) {
    return initWithFrameRectImageArrayWithTimer(frame, std::move(images), true);
}

EScrollerView::~EScrollerView() { stopTimer(); }

void EScrollerView::build() {
    const double w = frame().size.width, h = frame().size.height;
    const std::size_t n = images_.size();
    scroll_ = std::make_shared<ScrollView>(Rect{0, 0, w, h});
    scroll_->setPagingEnabled(true);
    scroll_->setShowsHorizontalScrollIndicator(false);
    scroll_->setShowsVerticalScrollIndicator(false);
    scroll_->setDelegate(std::weak_ptr<ScrollViewDelegate>(sharedAs<EScrollerView>()));
    addSubview(scroll_);
    // An empty list leaves pageControl_ null and the strip without pages; advance() and
    // settlePage() return early for it.
    if (n == 0) return;
    // Strip: last, 1..n, first.
    for (std::size_t p = 0; p < n + 2; ++p) {
        // With 3 pictures, pages 0 to 4 show pictures 3, 1, 2, 3, 1.
        const std::string& url = p == 0 ? images_[n - 1] : p == n + 1 ? images_[0] : images_[p - 1];
        auto image = std::make_shared<EMAsyncImageView>(Rect{w * double(p), 0, w, h});
        image->setUserInteractionEnabled(true);
        // The tag is the 1-based picture number, and a copy carries its original's, so a tap on
        // either reports the same position.
        image->setTag(long(p == 0 ? n : p == n + 1 ? 1 : p));
        auto tap = std::make_shared<TapGestureRecognizer>();
        // The view owns the page, which owns the recognizer, so a strong reference here would
        // close a cycle.
        tap->addAction([weak = std::weak_ptr<EScrollerView>(sharedAs<EScrollerView>()), position = image->tag()](
                           GestureRecognizer& g) {
            auto self = weak.lock();
            if (!self || g.state() != GestureRecognizerStateRecognized) return;
            if (auto d = self->delegate()) d->EScrollerViewDidClicked(std::size_t(position));
        });
        image->addGestureRecognizer(tap);
        image->setImageUrl(url);
        scroll_->addSubview(image);
        pages_.push_back(image);
    }
    scroll_->setContentSize(Size{w * double(n + 2), h});
    // Page 0 is the copy of the last picture, so the first picture is one width in.
    scroll_->setContentOffset(Point{w, 0});
    pageControl_ = std::make_shared<PageControl>(Rect{0, h - 20, w, 20});
    pageControl_->setNumberOfPages(long(n));
    pageControl_->setCurrentPage(0);
    addSubview(pageControl_);
}

void EScrollerView::startTimer() {
    // A second start keeps the running timer, so the banner does not advance at double pace.
    if (timer_) return;
    // A weak reference lets the view be destroyed while the timer repeats; the destructor then
    // stops it.
    std::weak_ptr<EScrollerView> weak = sharedAs<EScrollerView>();
    timer_ = Timer::scheduled(std::chrono::seconds(3), true, [weak](Timer&) {
        if (auto self = weak.lock()) self->advance();
    }, true);
}

void EScrollerView::stopTimer() {
    if (timer_) timer_->invalidate();
    timer_.reset();
}

void EScrollerView::advance() {
    if (images_.empty()) return;
    const double w = frame().size.width;
    // Picture current_ sits at page current_ + 1, so the next is at current_ + 2. From the last of
    // 3 pictures that is page 4, the copy of the first, and the move still runs forwards.
    scroll_->setContentOffsetAnimated(Point{w * double(current_ + 2), 0}, true);
}

void EScrollerView::settlePage() {
    const std::size_t n = images_.size();
    const double w = frame().size.width;
    if (n == 0 || w <= 0) return;
    // Rounds to the nearest page; the check above keeps a zero width out of the division. With 3
    // pictures, page 0 becomes 3 and current_ 2, while page 4 becomes 1 and current_ 0.
    long p = std::lround(scroll_->contentOffset().x / w);
    // On a copy, jump to the picture it copies.
    if (p <= 0) p = long(n);
    if (p >= long(n) + 1) p = 1;
    // Not animated: the copy and its original look the same, so the jump does not show.
    scroll_->setContentOffset(Point{w * double(p), 0});
    current_ = std::size_t(p - 1);
    pageControl_->setCurrentPage(long(current_));
}
