/*
 * Turns finger drags, flings and requests from code into changes of one offset. The pan calls
 * handlePan, which moves the offset during the drag and, when the finger lifts, picks a resting
 * point for animateOffsetTo. That starts a chain of timed ticks, each of which sets the offset and
 * schedules the next. Steps from both paths go through setContentOffset, which marks layout and
 * tells the delegate through didScroll. The anim_ record is shared by scrolls from code and slides
 * after a finger, so stopAnimation must end the old one before another starts.
 */
#include "platform/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/RunLoop.h"

namespace platform {
namespace {
// A pan that begins only along an axis the scroll view can move.
class ScrollPan : public PanGestureRecognizer {
public:
    // A plain pointer, because the scroll view itself holds this pan and an owning one would make
    // a cycle.
    explicit ScrollPan(ScrollView* owner) : owner_(owner) {}
    const char* className() const override { return "ScrollViewPanGestureRecognizer"; }
    bool shouldBeginWithMovement(Point d) const override {
        if (!PanGestureRecognizer::shouldBeginWithMovement(d)) return false;
        bool h = owner_->canScrollHorizontally(), v = owner_->canScrollVertically();
        if (h && v) return true;
        // With one free axis the movement must lean that way, a tie included: on a vertical-only
        // view, (3, 10) begins the pan and (10, 3) does not.
        if (h) return std::abs(d.x) >= std::abs(d.y);
        if (v) return std::abs(d.y) >= std::abs(d.x);
        return false;
    }
    ScrollView* owner_;
};
}  // namespace

ScrollView::ScrollView() : ScrollView(Rect{}) {}

ScrollView::ScrollView(const Rect& frame) : View(frame) {
    setClipsToBounds(true);
    pan_ = std::make_shared<ScrollPan>(this);
}

ScrollView::~ScrollView() {
    stopAnimation();
    // A view destroyed in mid-drag gets no end of the gesture, so the tracking mode is undone
    // here; otherwise default-mode timers would go on waiting.
    if (dragging_) RunLoop::main().setMode(RunLoopMode::Default);
}

// Puts the pan on the view at the first content size or offset set, not in the constructor:
// shared_from_this throws until a shared_ptr owns the object. Later calls return at once, so the
// target is added only once.
void ScrollView::attachPan() {
    if (pan_->view()) return;
    addGestureRecognizer(pan_);
    pan_->addTarget(std::weak_ptr<ScrollView>(std::static_pointer_cast<ScrollView>(shared_from_this())),
                    &ScrollView::handlePan);
}

void ScrollView::setContentSize(Size s) {
    contentSize_ = s;
    attachPan();
    setNeedsLayout();
    // A handler may drop the last outside reference to this view; this one keeps it alive until
    // the loop ends.
    auto keep = weak_from_this().lock();
    std::erase_if(contentSizeHandlers_, [](const auto& h) { return h.first.expired(); });
    // Loops over a copy, so a handler may add others without upsetting the iteration; those first
    // run at the next change. The owner is tested again because an earlier handler may have
    // released it.
    for (auto handlers = contentSizeHandlers_; auto& [owner, handler] : handlers)
        if (!owner.expired()) handler(*this);
}

void ScrollView::addContentSizeHandler(std::weak_ptr<const void> owner, std::function<void(ScrollView&)> handler) {
    contentSizeHandlers_.emplace_back(std::move(owner), std::move(handler));
}

void ScrollView::setScrollEnabled(bool e) {
    scrollEnabled_ = e;
    pan_->setEnabled(e);
}

void ScrollView::setContentInset(EdgeInsets e) {
    inset_ = e;
    setNeedsLayout();
}

Point ScrollView::minimumContentOffset() const { return {-inset_.left, -inset_.top}; }

// The lower bound wins when the content is short, which keeps the range in the order std::clamp
// needs. Content 1000 high with a bottom inset of 50 in a 600 high view ends at 450; content 200
// high would give -350 and gets the minimum instead.
Point ScrollView::maximumContentOffset() const {
    Size b = bounds().size;
    Point min = minimumContentOffset();
    return {std::max(min.x, contentSize_.width + inset_.right - b.width),
            std::max(min.y, contentSize_.height + inset_.bottom - b.height)};
}

Point ScrollView::clamp(Point p) const {
    Point lo = minimumContentOffset(), hi = maximumContentOffset();
    return {std::clamp(p.x, lo.x, hi.x), std::clamp(p.y, lo.y, hi.y)};
}

bool ScrollView::canScrollHorizontally() const {
    return scrollEnabled_ && (alwaysHorizontal_ || contentSize_.width + inset_.left + inset_.right > bounds().width());
}

bool ScrollView::canScrollVertically() const {
    return scrollEnabled_ && (alwaysVertical_ || contentSize_.height + inset_.top + inset_.bottom > bounds().height());
}

void ScrollView::setContentOffset(Point p) {
    attachPan();
    Rect b = bounds();
    // An offset that is already set causes neither a layout nor a scrollViewDidScroll.
    if (b.origin == p) return;
    View::setBounds({p, b.size});
    setNeedsLayout();
    didScroll();
}

void ScrollView::didScroll() {
    if (auto d = delegate_.lock()) d->scrollViewDidScroll(*this);
}

// Safe to call with nothing running. It leaves anim_.to and anim_.deceleration as they were, since
// the last tick reads both after calling it.
void ScrollView::stopAnimation() {
    // A slide after a finger that something else stops (an offset set meanwhile) is over too.
    if (anim_.running && anim_.deceleration) decelerating_ = false;
    if (anim_.call) RunLoop::main().cancel(anim_.call);
    anim_.call = 0;
    anim_.running = false;
    if (anim_.registration) Layer::endExternalAnimation(anim_.registration);
    anim_.registration = 0;
}

void ScrollView::setContentOffsetAnimated(Point p, bool animated) {
    if (!animated) {
        stopAnimation();
        setContentOffset(p);
        return;
    }
    animateOffsetTo(p, 0.3, false);
}

void ScrollView::scrollRectToVisibleAnimated(const Rect& r, bool animated) {
    Rect b = bounds();
    Point o = b.origin;
    // The far edge is tested first and the near edge last, so a rectangle larger than the view
    // shows its beginning. In a 600 high view at offset 0, a rectangle from 700 to 750 gives 150,
    // and one from 700 to 1500 gives first 900, then 700.
    if (r.maxY() > b.maxY()) o.y = r.maxY() - b.height();
    if (r.minY() < o.y) o.y = r.minY();
    if (r.maxX() > b.maxX()) o.x = r.maxX() - b.width();
    if (r.minX() < o.x) o.x = r.minX();
    setContentOffsetAnimated(clamp(o), animated);
}

void ScrollView::scrollToTop() {
    auto d = delegate_.lock();
    if (!scrollsToTop_ || (d && !d->scrollViewShouldScrollToTop(*this))) return;
    // Only the vertical offset changes, and without animation, so the delegate's
    // scrollViewDidScrollToTop comes after the move is done.
    setContentOffsetAnimated({contentOffset().x, -inset_.top}, false);
    if (d) d->scrollViewDidScrollToTop(*this);
}

void ScrollView::setZoomScale(double s) {
    s = std::clamp(s, minZoom_, maxZoom_);
    zoomScale_ = s;
    auto d = delegate_.lock();
    auto v = d ? d->viewForZoomingInScrollView(*this) : nullptr;
    if (v) {
        v->setTransform(AffineTransform::scale(s, s));
        Rect f = v->frame();
        // The frame is read after the transform is set; its size becomes the content size and its
        // origin goes to zero.
        v->setFrame({0, 0, f.width(), f.height()});
        setContentSize(f.size);
    }
    if (d) d->scrollViewDidZoom(*this);
}

void ScrollView::handlePan(GestureRecognizer& g) {
    auto& pan = static_cast<PanGestureRecognizer&>(g);
    // Delegate calls below may release the view, so it is held until the handler returns.
    auto keep = shared_from_this();
    auto d = delegate_.lock();
    switch (g.state()) {
        case GestureRecognizerState::Began: {
            if (anim_.running) {
                stopAnimation();
                decelerating_ = false;
            }
            dragging_ = true;
            // Taken after the slide is stopped, so the drag goes on from where the finger caught
            // the content.
            dragStart_ = contentOffset();
            RunLoop::main().setMode(RunLoopMode::Tracking);
            if (dismissMode_ == ScrollViewKeyboardDismissMode::OnDrag) endEditing(true);
            if (d) d->scrollViewWillBeginDragging(*this);
            [[fallthrough]];
        }
        case GestureRecognizerState::Changed: {
            Point t = pan.translationInView(this);
            Point want{canScrollHorizontally() ? dragStart_.x - t.x : dragStart_.x,
                       canScrollVertically() ? dragStart_.y - t.y : dragStart_.y};
            // With a maximum of 400, a drag that asks for 440 shows 420 when the view bounces and
            // 400 when it does not.
            Point c = clamp(want);
            // Past the edges the content follows at half the finger's pace (or not at all).
            Point o{c.x + (bounces_ ? (want.x - c.x) / 2 : 0), c.y + (bounces_ ? (want.y - c.y) / 2 : 0)};
            setContentOffset(o);
            break;
        }
        case GestureRecognizerState::Ended:
        case GestureRecognizerState::Cancelled: {
            Point v = pan.velocityInView(this);
            Point offset = contentOffset();
            Point target;
            Size page = bounds().size;
            if (paging_) {
                // Picks the page to rest on. With pages of 320 and an offset of 400 (1.25 pages),
                // a slow release rounds to page 1, at 320; a velocity below -300 goes on to page
                // 2, at 640; one above 300 goes back to page 1. A page size of zero keeps the
                // offset and avoids a division by zero.
                auto snap = [&](double off, double vel, double size, double lo, double hi) {
                    if (size <= 0) return off;
                    double idx = std::round(off / size);
                    if (vel < -300) idx = std::floor(off / size) + 1;
                    else if (vel > 300) idx = std::ceil(off / size) - 1;
                    return std::clamp(idx * size, lo, hi);
                };
                Point lo = minimumContentOffset(), hi = maximumContentOffset();
                target = {canScrollHorizontally() ? snap(offset.x, v.x, page.width, lo.x, hi.x) : offset.x,
                          canScrollVertically() ? snap(offset.y, v.y, page.height, lo.y, hi.y) : offset.y};
            } else {
                // The distance a fling carries the content before it stops.
                double k = decelerationRate_ >= 0.995 ? 0.35 : 0.1;
                // At the 0.35 factor, a velocity of -1000 from offset 100 aims at 450 before the
                // clamp.
                target = clamp({offset.x - (canScrollHorizontally() ? v.x * k : 0),
                                offset.y - (canScrollVertically() ? v.y * k : 0)});
            }
            // The finger's velocity is negated to follow the offset's direction. The delegate may
            // rewrite the target, so the decision to decelerate is taken only afterwards.
            if (d) d->scrollViewWillEndDraggingWithVelocityTargetContentOffset(*this, {-v.x / 1000, -v.y / 1000}, target);
            dragging_ = false;
            RunLoop::main().setMode(RunLoopMode::Default);
            // Content pulled past an edge also passes this test, since its target was clamped, and
            // so it returns as a deceleration.
            bool decelerate = std::hypot(target.x - offset.x, target.y - offset.y) > 0.5;
            if (d) d->scrollViewDidEndDraggingWillDecelerate(*this, decelerate);
            if (decelerate) {
                decelerating_ = true;
                if (d) d->scrollViewWillBeginDecelerating(*this);
                animateOffsetTo(target, paging_ ? 0.3 : 0.6, true);
            }
            break;
        }
        default: break;
    }
}

void ScrollView::animateOffsetTo(Point target, double duration, bool deceleration) {
    stopAnimation();
    anim_.running = true;
    anim_.deceleration = deceleration;
    anim_.from = contentOffset();
    anim_.to = target;
    anim_.start = currentMediaTime();
    anim_.duration = duration;
    anim_.registration = Layer::beginExternalAnimation(anim_.start + duration);
    // The first tick runs at once, so a duration of zero lands on the target within this call.
    animationTick();
}

void ScrollView::animationTick() {
    // A scroll callback can stop the animation while a tick is setting the offset; the tick
    // scheduled after that ends here.
    if (!anim_.running) return;
    double t = anim_.duration > 0 ? (currentMediaTime() - anim_.start) / anim_.duration : 1;
    if (t >= 1) {
        // This call is the one now running, so there is nothing left to cancel.
        anim_.call = 0;
        stopAnimation();
        setContentOffset(anim_.to);
        auto d = delegate_.lock();
        if (anim_.deceleration) {
            decelerating_ = false;
            if (d) d->scrollViewDidEndDecelerating(*this);
        } else if (d) {
            d->scrollViewDidEndScrollingAnimation(*this);
        }
        return;
    }
    // Eases out: halfway through the time, 0.75 of the way is done, so a move from 0 to 400 stands
    // at 300. Progress comes from the clock, so late ticks do not lengthen the animation.
    double e = 1 - (1 - t) * (1 - t);
    setContentOffset({anim_.from.x + (anim_.to.x - anim_.from.x) * e, anim_.from.y + (anim_.to.y - anim_.from.y) * e});
    // A pending tick holds the view only weakly and does not prolong its life.
    std::weak_ptr<ScrollView> weak = std::static_pointer_cast<ScrollView>(shared_from_this());
    anim_.call = RunLoop::main().schedule(std::chrono::milliseconds(16), [weak] {
        if (auto s = weak.lock()) s->animationTick();
    }, true);
}

std::string ScrollView::outlineState() const {
    Point o = contentOffset();
    return "offset " + std::to_string(static_cast<long>(std::lround(o.x))) + "," +
           std::to_string(static_cast<long>(std::lround(o.y))) + " content " +
           std::to_string(static_cast<long>(std::lround(contentSize_.width))) + "x" +
           std::to_string(static_cast<long>(std::lround(contentSize_.height)));
}

}  // namespace platform
