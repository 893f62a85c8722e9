/*
 * Stores the offset as the origin of the view's bounds, so there is no second copy to keep in
 * step. Position changes reach subclasses through didScroll and the outside through a weakly held
 * delegate, whose methods do nothing or agree by default. A drag and a timed animation exclude
 * each other: a beginning drag stops whatever anim_ was running.
 */
#pragma once
// A scroll view: content size, offset and insets, paging with its snap, the
// drag sequence with the decelerate flag and the delegate's events. While a
// finger drags, the main run loop is in tracking mode, so default-mode timers
// wait, as on the phone.
#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/View.h"

namespace platform {

class ScrollView;

// A drag calls scrollViewWillBeginDragging, scrollViewDidScroll as the offset moves, then the two
// end-of-drag methods. If the last of these says true, scrollViewWillBeginDecelerating follows,
// and scrollViewDidEndDecelerating when the slide reaches its target. A slide that is caught by a
// finger or replaced gets no such end call.
class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView&) {}
    virtual void scrollViewWillBeginDragging(ScrollView&) {}
    // The target comes in as the chosen resting offset, and what the delegate leaves in it is
    // where the slide goes, without another clamp.
    virtual void scrollViewWillEndDraggingWithVelocityTargetContentOffset(ScrollView&, Point /*velocity*/,
                                                                        Point& /*target*/) {}
    virtual void scrollViewDidEndDraggingWillDecelerate(ScrollView&, bool /*decelerate*/) {}
    virtual void scrollViewWillBeginDecelerating(ScrollView&) {}
    virtual void scrollViewDidEndDecelerating(ScrollView&) {}
    // Comes only after an animated scroll started from code that ran to its end; a scroll without
    // animation does not call it.
    virtual void scrollViewDidEndScrollingAnimation(ScrollView&) {}
    virtual bool scrollViewShouldScrollToTop(ScrollView&) { return true; }
    virtual void scrollViewDidScrollToTop(ScrollView&) {}
    // With null, a zoom still stores the scale and calls scrollViewDidZoom, but no view is scaled
    // and the content size stays.
    virtual std::shared_ptr<View> viewForZoomingInScrollView(ScrollView&) { return nullptr; }
    virtual void scrollViewDidZoom(ScrollView&) {}
};

enum class ScrollViewKeyboardDismissMode { None, OnDrag, Interactive };

class ScrollView : public View {
public:
    ScrollView();
    explicit ScrollView(const Rect& frame);
    ~ScrollView() override;
    const char* className() const override { return "ScrollView"; }

    Size contentSize() const { return contentSize_; }
    // Leaves the offset alone, even when smaller content puts it beyond the new maximum.
    virtual void setContentSize(Size s);
    // Called after every change of the content size (views that ride at the
    // content's end follow it); the handler ends when `owner` is gone.
    void addContentSizeHandler(std::weak_ptr<const void> owner, std::function<void(ScrollView&)> handler);
    Point contentOffset() const { return bounds().origin; }
    // Takes the point as given, without clamping, and does not stop a running animation, whose
    // next tick would move the content again; setContentOffsetAnimated with false stops it first.
    void setContentOffset(Point p);
    void setContentOffsetAnimated(Point p, bool animated);
    EdgeInsets contentInset() const { return inset_; }
    void setContentInset(EdgeInsets e);
    EdgeInsets scrollIndicatorInsets() const { return indicatorInsets_; }
    void setScrollIndicatorInsets(EdgeInsets e) { indicatorInsets_ = e; }
    void scrollRectToVisibleAnimated(const Rect& r, bool animated);
    // The offsets the content can rest at.
    Point minimumContentOffset() const;
    Point maximumContentOffset() const;

    bool isPagingEnabled() const { return paging_; }
    void setPagingEnabled(bool p) { paging_ = p; }
    bool isScrollEnabled() const { return scrollEnabled_; }
    void setScrollEnabled(bool e);
    bool bounces() const { return bounces_; }
    void setBounces(bool b) { bounces_ = b; }
    bool alwaysBounceVertical() const { return alwaysVertical_; }
    // Lets a drag start even if the content fits. The range is then a single point, so the content
    // moves only if bounces is on, and slides back on release.
    void setAlwaysBounceVertical(bool b) { alwaysVertical_ = b; }
    bool alwaysBounceHorizontal() const { return alwaysHorizontal_; }
    void setAlwaysBounceHorizontal(bool b) { alwaysHorizontal_ = b; }
    bool showsVerticalScrollIndicator() const { return showsVertical_; }
    void setShowsVerticalScrollIndicator(bool s) { showsVertical_ = s; }
    bool showsHorizontalScrollIndicator() const { return showsHorizontal_; }
    void setShowsHorizontalScrollIndicator(bool s) { showsHorizontal_ = s; }
    bool isDirectionalLockEnabled() const { return directionalLock_; }
    void setDirectionalLockEnabled(bool d) { directionalLock_ = d; }
    bool scrollsToTop() const { return scrollsToTop_; }
    void setScrollsToTop(bool s) { scrollsToTop_ = s; }
    double decelerationRate() const { return decelerationRate_; }
    // Only its side of 0.995 matters: at or above it a fling carries 0.35 of the velocity, below
    // it 0.1. Paging ignores it.
    void setDecelerationRate(double r) { decelerationRate_ = r; }
    ScrollViewKeyboardDismissMode keyboardDismissMode() const { return dismissMode_; }
    void setKeyboardDismissMode(ScrollViewKeyboardDismissMode m) { dismissMode_ = m; }
    double zoomScale() const { return zoomScale_; }
    void setZoomScale(double s);
    double minimumZoomScale() const { return minZoom_; }
    // Must not exceed the maximum when setZoomScale runs, as std::clamp needs its bounds in order.
    // Both start at 1, so any scale is held to 1 until they are widened.
    void setMinimumZoomScale(double s) { minZoom_ = s; }
    double maximumZoomScale() const { return maxZoom_; }
    void setMaximumZoomScale(double s) { maxZoom_ = s; }

    bool isDragging() const { return dragging_; }
    // The same flag as isDragging: a finger that rests before the pan begins does not count.
    bool isTracking() const { return dragging_; }
    // True only for the slide after a drag, not for an animated scroll from code.
    bool isDecelerating() const { return decelerating_; }
    std::shared_ptr<PanGestureRecognizer> panGestureRecognizer() const { return pan_; }

    std::weak_ptr<ScrollViewDelegate> delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<ScrollViewDelegate> d) { delegate_ = std::move(d); }

    // The status-bar tap.
    void scrollToTop();

    bool canScrollHorizontally() const;
    bool canScrollVertically() const;
    std::string outlineState() const override;

protected:
    // Runs after the offset has changed. An override has to call this one, or the delegate hears
    // no scrolling.
    virtual void didScroll();
    void handlePan(GestureRecognizer& g);

private:
    void attachPan();
    void animateOffsetTo(Point target, double duration, bool deceleration);
    void animationTick();
    Point clamp(Point p) const;

    Size contentSize_;
    EdgeInsets inset_, indicatorInsets_;
    bool paging_ = false, scrollEnabled_ = true, bounces_ = true;
    bool alwaysVertical_ = false, alwaysHorizontal_ = false;
    bool showsVertical_ = true, showsHorizontal_ = true, directionalLock_ = false, scrollsToTop_ = true;
    double decelerationRate_ = 0.998;
    ScrollViewKeyboardDismissMode dismissMode_ = ScrollViewKeyboardDismissMode::None;
    double zoomScale_ = 1, minZoom_ = 1, maxZoom_ = 1;
    bool dragging_ = false, decelerating_ = false;
    // The offset when the drag began. Each movement is worked out from it and the whole
    // translation, so rounding or edge resistance does not add up.
    Point dragStart_;
    std::shared_ptr<PanGestureRecognizer> pan_;
    std::weak_ptr<ScrollViewDelegate> delegate_;
    // Entries whose owner is gone stay until the next setContentSize clears them.
    std::vector<std::pair<std::weak_ptr<const void>, std::function<void(ScrollView&)>>> contentSizeHandlers_;
    // The one animation in progress. Times are on the currentMediaTime clock, and a zero call or
    // registration means there is none to cancel or end.
    struct {
        bool running = false;
        bool deceleration = false;
        Point from, to;
        double start = 0, duration = 0;
        RunLoop::CallId call = 0;
        std::uint64_t registration = 0;
    } anim_;
    void stopAnimation();
};

}  // namespace platform
