/*
 * Lays the texts out as rows of one scroll view and turns its offset into the current line. The
 * factory makes the view, builds the rows and starts the timer, in that order. Each tick calls
 * advance(), which animates to the next row; the end of that animation comes back as a scroll view
 * delegate call to settleLine(), which sets current_ for the next tick.
 */
#include "app/widgets/EShakeScrollView.h"

#include <chrono>
#include <cmath>

#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/TapGestureRecognizer.h"

using namespace platform;

std::shared_ptr<EShakeScrollView> EShakeScrollView::initWithFrameRectTitleArrayWithFontWithAligmentWithTitleColor(
    const Rect& frame, std::vector<std::string> titles, double fontSize, bool centred, const std::string& colour) {
    // The view must already be owned by a shared_ptr when build() and startTimer() run, as both
    // call sharedAs() for weak references to it; the constructor could not do this work.
    auto view = std::make_shared<EShakeScrollView>(frame);
    view->titles_ = std::move(titles);
    view->build(fontSize, centred, colour);
    view->startTimer();
    return view;
}

std::shared_ptr<EShakeScrollView> EShakeScrollView::initWithFrameRectTitleArray(const Rect& frame,
                                                                               std::vector<std::string> titles) {
    return initWithFrameRectTitleArrayWithFontWithAligmentWithTitleColor(frame, std::move(titles), 12, true, "0091ea");
}

EShakeScrollView::~EShakeScrollView() { stopTimer(); }

void EShakeScrollView::build(double fontSize, bool centred, const std::string& colour) {
    const double w = frame().size.width, h = frame().size.height;
    const std::size_t n = titles_.size();
    scroll_ = std::make_shared<ScrollView>(Rect{0, 0, w, h});
    scroll_->setScrollEnabled(false);
    scroll_->setShowsHorizontalScrollIndicator(false);
    scroll_->setShowsVerticalScrollIndicator(false);
    scroll_->setDelegate(std::weak_ptr<ScrollViewDelegate>(sharedAs<EShakeScrollView>()));
    addSubview(scroll_);
    if (n == 0) return;
    for (std::size_t p = 0; p < n + 2; ++p) {
        // With three texts the rows hold positions 3, 1, 2, 3, 1: row 0 copies the last text and
        // row 4 the first. A tap on a copy thus reports the position of the text it shows.
        const std::size_t position = p == 0 ? n : p == n + 1 ? 1 : p;
        auto label = std::make_shared<Label>(Rect{0, h * double(p), w, h});
        label->setText(titles_[position - 1]);
        label->setFont(Font::systemFontOfSize(fontSize));
        label->setTextColor(Color::fromHex(colour).value_or(Color::black()));
        label->setTextAlignment(centred ? TextAlignment::Center : TextAlignment::Left);
        label->setTag(long(position));
        label->setUserInteractionEnabled(true);
        auto tap = std::make_shared<TapGestureRecognizer>();
        tap->addAction([weak = std::weak_ptr<EShakeScrollView>(sharedAs<EShakeScrollView>()), position](GestureRecognizer& g) {
            auto self = weak.lock();
            if (!self || g.state() != GestureRecognizerStateRecognized) return;
            if (auto d = self->delegate()) d->EShakeScrollerViewDidClicked(position);
        });
        label->addGestureRecognizer(tap);
        scroll_->addSubview(label);
    }
    scroll_->setContentSize(Size{w, h * double(n + 2)});
    scroll_->setContentOffset(Point{0, h});
}

void EShakeScrollView::startTimer() {
    if (timer_) return;
    std::weak_ptr<EShakeScrollView> weak = sharedAs<EShakeScrollView>();
    timer_ = Timer::scheduled(std::chrono::seconds(3), true, [weak](Timer&) {
        if (auto self = weak.lock()) self->advance();
    }, true);
}

void EShakeScrollView::stopTimer() {
    if (timer_) timer_->invalidate();
    timer_.reset();
}

void EShakeScrollView::advance() {
    if (titles_.empty()) return;
    // The row on show is current_ + 1, so + 2 is the one below it; from the last of three texts
    // (current_ 2) that is row 4, the copy of the first.
    scroll_->setContentOffsetAnimated(Point{0, frame().size.height * double(current_ + 2)}, true);
}

void EShakeScrollView::settleLine() {
    const std::size_t n = titles_.size();
    const double h = frame().size.height;
    // A height of zero would make the division below meaningless.
    if (n == 0 || h <= 0) return;
    long p = std::lround(scroll_->contentOffset().y / h);
    if (p <= 0) p = long(n);
    // Row 4 of three texts, the copy of the first, is swapped without animation for row 1, which
    // looks the same, and current_ becomes 0.
    if (p >= long(n) + 1) p = 1;
    scroll_->setContentOffset(Point{0, h * double(p)});
    current_ = std::size_t(p - 1);
}
