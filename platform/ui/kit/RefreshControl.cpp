/*
 * Drives a pull-to-refresh header and a load-more footer on a scroll view. Pan events reach
 * panned, which turns the distance pulled into Idle or Pulling and calls beginRefreshing on
 * release. That saves the scroll view's insets, makes room with reveal and posts the refreshing
 * block; endRefreshing returns to Idle and takes the room back with conceal. The base class keeps
 * state, titles and spinner together in setState, while header and footer supply the geometry.
 */
#include "platform/ui/kit/RefreshControl.h"

#include <algorithm>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/PanGestureRecognizer.h"

namespace platform {

// ---- common ----

RefreshComponent::RefreshComponent(double height) : View(Rect(0, 0, 0, height)), height_(height) {
    setBackgroundColor(Color::clear());
    setAutoresizingMask(ViewAutoresizingFlexibleWidth);
    label_ = std::make_shared<Label>();
    label_->setFont(Font::systemFontOfSize(14));
    // A grey a shade darker than the platform's, so its words read on white.
    label_->setTextColor(Color::rgb(118, 118, 118));
    label_->setTextAlignment(TextAlignment::Center);
    label_->setAutoresizingMask(ViewAutoresizingFlexibleWidth);
    addSubview(label_);
    spinner_ = std::make_shared<ActivityIndicatorView>(ActivityIndicatorViewStyle::Gray);
    spinner_->setHidesWhenStopped(true);
    addSubview(spinner_);
}

RefreshComponent::~RefreshComponent() { *alive_ = false; }

void RefreshComponent::attachTo(const std::shared_ptr<ScrollView>& scrollView) {
    // Attaching to the same scroll view again does nothing, so its pan action is not added twice.
    if (!scrollView || scroll_.lock() == scrollView) return;
    scroll_ = scrollView;
    // Keeps the y set earlier: the header's constructor has already put it above the content.
    setFrame(Rect(0, frame().y(), scrollView->bounds().width(), height_));
    label_->setFrame(Rect(0, 0, bounds().width(), height_));
    spinner_->setCenter({bounds().width() / 2 - 70, height_ / 2});
    scrollView->addSubview(sharedView());
    std::weak_ptr<RefreshComponent> weak = std::static_pointer_cast<RefreshComponent>(shared_from_this());
    scrollView->panGestureRecognizer()->addAction([weak](GestureRecognizer& g) {
        auto self = weak.lock();
        auto s = self ? self->scrollView() : nullptr;
        if (!s || self->isHidden()) return;
        // After the scroll view has handled the same event.
        auto state = g.state();
        RunLoop::main().post([weak, state] {
            auto me = weak.lock();
            if (auto sv = me ? me->scrollView() : nullptr) me->panned(*sv, state);
        });
    });
    setState(state_);
    attached(*scrollView);
}

void RefreshComponent::setTitleForState(const std::string& title, RefreshState state) {
    titles_[state] = title;
    // Applies the current state again so that a new title for it shows at once.
    setState(state_);
}

void RefreshComponent::setAutomaticallyChangeAlpha(bool a) {
    autoAlpha_ = a;
    if (a && state_ == RefreshState::Idle) setAlpha(0);
    else setAlpha(1);
}

void RefreshComponent::setState(RefreshState s) {
    state_ = s;
    auto it = titles_.find(s);
    label_->setText(it != titles_.end() ? it->second : std::string());
    if (s == RefreshState::Refreshing) spinner_->startAnimating();
    else spinner_->stopAnimating();
    // Refreshing and NoMoreData must be readable even when the pull had only partly faded the view
    // in.
    if (s == RefreshState::Refreshing || s == RefreshState::NoMoreData || !autoAlpha_) setAlpha(1);
}

void RefreshComponent::beginRefreshing() {
    // Ignores a second start, which would save insets that already include the revealed height.
    if (state_ == RefreshState::Refreshing || state_ == RefreshState::NoMoreData) return;
    auto s = scrollView();
    setState(RefreshState::Refreshing);
    if (s) {
        // Must precede reveal, since conceal later restores this component's edge from it. Without
        // a scroll view, the state still changes and the block still runs.
        originalInset_ = s->contentInset();
        reveal(*s);
    }
    // The block runs on the next turn, as it would after the pull's animation.
    std::weak_ptr<bool> alive = alive_;
    auto block = block_;
    // The weak flag expires with the component, so the block does not run once it is destroyed.
    RunLoop::main().post([alive, block] {
        if (alive.lock() && block) block();
    });
}

void RefreshComponent::endRefreshing() {
    if (state_ != RefreshState::Refreshing) return;
    setState(RefreshState::Idle);
    if (autoAlpha_) setAlpha(0);
    // Only a running refresh gets here, so the saved inset belongs to this refresh.
    if (auto s = scrollView()) conceal(*s);
}

std::string RefreshComponent::outlineState() const {
    switch (state_) {
        case RefreshState::Idle: return "idle";
        case RefreshState::Pulling: return "pulling";
        case RefreshState::Refreshing: return "refreshing";
        case RefreshState::NoMoreData: return "no more data";
    }
    return {};
}

// ---- header ----

RefreshHeader::RefreshHeader() : RefreshComponent(kHeight) {
    setTitleForState("下拉刷新", RefreshState::Idle);
    setTitleForState("释放刷新", RefreshState::Pulling);
    setTitleForState("刷新中…", RefreshState::Refreshing);
    setFrame(Rect(0, -kHeight, 0, kHeight));
}

std::shared_ptr<RefreshHeader> RefreshHeader::headerWithRefreshingBlock(Block b) {
    auto h = std::make_shared<RefreshHeader>();
    h->setRefreshingBlock(std::move(b));
    return h;
}

void RefreshHeader::panned(ScrollView& s, GestureRecognizerState g) {
    if (state() == RefreshState::Refreshing) return;
    setFrame(Rect(0, -height_, s.bounds().width(), height_));
    // Distance pulled beyond the resting position. With a top inset of 64 the table rests at -64,
    // giving 0; at an offset of -124 it gives 60.
    double pulled = -(s.contentOffset().y + s.contentInset().top);
    if (automaticallyChangeAlpha()) setAlpha(std::clamp(pulled / height_, 0.0, 1.0));
    if (g == GestureRecognizerState::Began || g == GestureRecognizerState::Changed) {
        setState(pulled >= height_ ? RefreshState::Pulling : RefreshState::Idle);
    } else if (g == GestureRecognizerState::Ended || g == GestureRecognizerState::Cancelled) {
        // Release acts on the state left by the last move, so pulling back below the full height
        // before letting go cancels the refresh.
        if (state() == RefreshState::Pulling) beginRefreshing();
    }
}

void RefreshHeader::reveal(ScrollView& s) {
    EdgeInsets e = originalInset_;
    e.top += height_;
    s.setContentInset(e);
    // Scrolls to the new top, so the header stays in sight above the content while refreshing.
    s.setContentOffsetAnimated({s.contentOffset().x, -e.top}, true);
}

void RefreshHeader::conceal(ScrollView& s) {
    EdgeInsets e = s.contentInset();
    // Restores the top edge alone, keeping changes made to the other edges meanwhile, such as the
    // footer's room at the bottom.
    e.top = originalInset_.top;
    s.setContentInset(e);
    // Scrolls back only when the offset lies above the top; a user who has moved down the list
    // keeps their place.
    if (s.contentOffset().y < -e.top) s.setContentOffsetAnimated({s.contentOffset().x, -e.top}, true);
}

// ---- footer ----

RefreshFooter::RefreshFooter() : RefreshComponent(kHeight) {
    setTitleForState("上拉加载更多", RefreshState::Idle);
    setTitleForState("释放加载", RefreshState::Pulling);
    setTitleForState("加载中…", RefreshState::Refreshing);
    setTitleForState("没有更多了", RefreshState::NoMoreData);
}

std::shared_ptr<RefreshFooter> RefreshFooter::footerWithRefreshingBlock(Block b) {
    auto f = std::make_shared<RefreshFooter>();
    f->setRefreshingBlock(std::move(b));
    return f;
}

void RefreshFooter::attached(ScrollView& s) {
    // It rides below the last row from the start, not over the first one
    // until the list is first dragged.
    place(s);
    std::weak_ptr<RefreshFooter> weak = std::static_pointer_cast<RefreshFooter>(shared_from_this());
    // Rows added or removed change the content height, and the footer must move with it.
    s.addContentSizeHandler(weak, [weak](ScrollView& scroll) {
        if (auto self = weak.lock()) self->place(scroll);
    });
}

void RefreshFooter::place(ScrollView& s) {
    setFrame(Rect(0, s.contentSize().height, s.bounds().width(), height_));
}

void RefreshFooter::panned(ScrollView& s, GestureRecognizerState g) {
    // Done before the early returns, so the footer keeps its place in every state.
    place(s);
    if (state() == RefreshState::Refreshing || state() == RefreshState::NoMoreData) return;
    // An empty list has nothing to load more of.
    if (s.contentSize().height <= 0) return;
    double visibleBottom = s.contentOffset().y + s.bounds().height() - s.contentInset().bottom;
    // The larger value keeps a short list from counting as pulled at rest. With content 200,
    // bounds 480 and a top inset of 64, the offset rests at -64, the visible bottom is 416 and
    // max(200, 416) leaves 0.
    double pulled = visibleBottom - std::max(s.contentSize().height, s.bounds().height() - s.contentInset().top);
    if (automaticallyChangeAlpha()) setAlpha(std::clamp(pulled / height_, 0.0, 1.0));
    if (g == GestureRecognizerState::Began || g == GestureRecognizerState::Changed) {
        setState(pulled >= height_ ? RefreshState::Pulling : RefreshState::Idle);
    } else if (g == GestureRecognizerState::Ended || g == GestureRecognizerState::Cancelled) {
        if (state() == RefreshState::Pulling) beginRefreshing();
    }
}

void RefreshFooter::reveal(ScrollView& s) {
    place(s);
    EdgeInsets e = originalInset_;
    e.bottom += height_;
    // Adds room below the last row without scrolling, unlike the header.
    s.setContentInset(e);
}

void RefreshFooter::conceal(ScrollView& s) {
    EdgeInsets e = s.contentInset();
    e.bottom = originalInset_.bottom;
    s.setContentInset(e);
    place(s);
}

void RefreshFooter::endRefreshingWithNoMoreData() {
    // Insets are restored only if a refresh had changed them, and the test must come before the
    // state is overwritten.
    if (state() == RefreshState::Refreshing)
        if (auto s = scrollView()) conceal(*s);
    setState(RefreshState::NoMoreData);
}

void RefreshFooter::resetNoMoreData() {
    // Other states are left alone, so a load in progress is not cut short.
    if (state() == RefreshState::NoMoreData) setState(RefreshState::Idle);
}

}  // namespace platform
