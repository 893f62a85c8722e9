/*
 * Runs a strip of tabs and a content area whose pages are fetched from the data source the first
 * time each is shown. viewDidLoad creates the fixed views and calls reloadData, which rebuilds the
 * tabs and picks the starting one. Taps, swipes and selectTabAtIndex end in show, which swaps the
 * visible page, lays out again and tells the delegate. Options are asked of the delegate at each
 * use and not stored, so a changed answer takes effect at the next layout or reload.
 */
#include "platform/ui/kit/ViewPagerController.h"

#include <algorithm>

#include "platform/ui/SwipeGestureRecognizer.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace platform {

namespace {
double defaultFor(ViewPagerOption o) {
    switch (o) {
        case ViewPagerOption::TabHeight: return 44;
        case ViewPagerOption::TabOffset: return 56;
        case ViewPagerOption::TabWidth: return 128;
        case ViewPagerOption::TabLocation: return 1;
        default: return 0;
    }
}
}  // namespace

double ViewPagerController::valueForOption(ViewPagerOption option) const {
    double value = defaultFor(option);
    // The delegate's method takes a non-const pager, hence the cast in this const getter.
    auto self = const_cast<ViewPagerController*>(this);
    if (auto d = delegate_.lock()) value = d->viewPagerValueForOptionWithDefault(*self, option, value);
    return value;
}

Color ViewPagerController::colorFor(ViewPagerComponent c, Color fallback) {
    if (auto d = delegate_.lock()) return d->viewPagerColorForComponentWithDefault(*this, c, fallback);
    return fallback;
}

void ViewPagerController::viewDidLoad() {
    ViewController::viewDidLoad();
    tabsView_ = std::make_shared<ScrollView>();
    tabsView_->setShowsHorizontalScrollIndicator(false);
    tabsView_->setScrollsToTop(false);
    contentView_ = std::make_shared<View>();
    contentView_->setClipsToBounds(true);
    indicator_ = std::make_shared<View>();
    tabsView_->addSubview(indicator_);
    // The content goes in first so that the strip is drawn above it.
    view()->addSubview(contentView_);
    view()->addSubview(tabsView_);
    // The gesture actions hold the pager weakly: it owns the views that own the recognizers, so a
    // strong capture would keep it alive in a cycle.
    std::weak_ptr<ViewPagerController> weak = std::static_pointer_cast<ViewPagerController>(shared_from_this());
    for (unsigned dir : {SwipeGestureRecognizerDirectionLeft, SwipeGestureRecognizerDirectionRight}) {
        auto swipe = std::make_shared<SwipeGestureRecognizer>();
        swipe->setDirection(dir);
        swipe->addAction([weak, dir](GestureRecognizer&) {
            auto self = weak.lock();
            if (!self || self->tabs_.empty()) return;
            // Swiping left moves to the next tab and swiping right to the previous one. Neither
            // wraps round: at the first or last tab the outward swipe does nothing.
            if (dir == SwipeGestureRecognizerDirectionLeft && self->active_ + 1 < self->tabs_.size())
                self->show(self->active_ + 1, true);
            else if (dir == SwipeGestureRecognizerDirectionRight && self->active_ > 0)
                self->show(self->active_ - 1, true);
        });
        contentView_->addGestureRecognizer(swipe);
    }
    reloadData();
}

// Discards the old tabs, child controllers and pages, then builds one holder per tab. Pages are
// left null for show to fill in. active_ keeps its old value until show runs, so it can lie past
// the end of the new tabs in the meantime.
void ViewPagerController::reloadData() {
    if (!isViewLoaded()) return;  // the first load builds it
    for (auto& t : tabs_) t->removeFromSuperview();
    for (auto& s : screens_)
        if (s) s->removeFromParentViewController();
    for (auto& p : pages_)
        if (p) p->removeFromSuperview();
    tabs_.clear();
    screens_.clear();
    pages_.clear();
    auto source = dataSource_.lock();
    std::size_t n = source ? source->numberOfTabsForViewPager(*this) : 0;
    std::weak_ptr<ViewPagerController> weak = std::static_pointer_cast<ViewPagerController>(shared_from_this());
    for (std::size_t i = 0; i < n; ++i) {
        auto holder = std::make_shared<View>();
        holder->setBackgroundColor(Color::clear());
        // The tab view sits inside a holder that takes the tap and the full tab frame. When the
        // source gives no view, the empty holder still keeps the index and can be tapped.
        if (auto tab = source->viewPagerViewForTabAtIndex(*this, i)) holder->addSubview(tab);
        auto tap = std::make_shared<TapGestureRecognizer>();
        tap->addAction([weak, i](GestureRecognizer&) {
            if (auto self = weak.lock()) self->show(i, true);
        });
        holder->addGestureRecognizer(tap);
        tabsView_->addSubview(holder);
        // These three vectors grow together, so one index names the same tab in each.
        tabs_.push_back(holder);
        screens_.push_back(nullptr);
        pages_.push_back(nullptr);
    }
    // The holders were added after the indicator and would otherwise cover it.
    tabsView_->bringSubviewToFront(indicator_);
    built_ = true;
    reloadColors();
    layoutPager();
    // A negative answer is raised to 0 before the cast, since converting a negative double to an
    // unsigned type is undefined. Too large an answer is cut to the last tab below: 7 with three
    // tabs selects index 2.
    std::size_t start = static_cast<std::size_t>(std::max(0.0, valueForOption(ViewPagerOption::StartFromTab)));
    if (n > 0) show(std::min(start, n - 1), false);
}

void ViewPagerController::reloadColors() {
    if (!built_) return;
    indicator_->setBackgroundColor(colorFor(ViewPagerComponent::Indicator, Color::rgb(178, 203, 57, 0.75)));
    tabsView_->setBackgroundColor(colorFor(ViewPagerComponent::TabsView, Color::rgb(128, 128, 128, 0.32)));
    contentView_->setBackgroundColor(colorFor(ViewPagerComponent::Content, Color::white()));
    // Asked with every colour reload; an image indicator draws like the plain one here.
    valueForOption(ViewPagerOption::IndicatorAsImage);
    valueForOption(ViewPagerOption::IndicatorTriangleHeight);
}

std::shared_ptr<View> ViewPagerController::tabViewAtIndex(std::size_t i) const {
    if (i >= tabs_.size() || tabs_[i]->subviews().empty()) return nullptr;
    return tabs_[i]->subviews().front();
}

void ViewPagerController::selectTabAtIndex(std::size_t index) {
    if (index < tabs_.size()) show(index, true);
}

// Makes the tab at index active. The delegate is told when notify is set, even if that tab was
// already active; without notify it is told only when the index differs from the previous active_.
void ViewPagerController::show(std::size_t index, bool notify) {
    auto source = dataSource_.lock();
    bool changed = index != active_;
    if (index >= pages_.size()) return;
    // After a reload active_ may point past the new pages, so it is checked before use.
    if (active_ < pages_.size() && pages_[active_]) pages_[active_]->setHidden(true);
    active_ = index;
    // A view controller is preferred, and a plain view is asked for only when there is none. The
    // result is kept for later visits; if both are null, the source is asked again the next time.
    if (!pages_[index] && source) {
        if (auto screen = source->viewPagerContentViewControllerForTabAtIndex(*this, index)) {
            addChildViewController(screen);
            screens_[index] = screen;
            pages_[index] = screen->view();
        } else {
            pages_[index] = source->viewPagerContentViewForTabAtIndex(*this, index);
        }
        if (pages_[index]) contentView_->addSubview(pages_[index]);
    }
    if (pages_[index]) {
        pages_[index]->setHidden(false);
        pages_[index]->setFrame(Rect({}, contentView_->bounds().size));
    }
    layoutPager();
    if (notify || changed)
        if (auto d = delegate_.lock()) d->viewPagerDidChangeTabToIndex(*this, index);
}

void ViewPagerController::viewDidLayoutSubviews() {
    ViewController::viewDidLayoutSubviews();
    layoutPager();
}

// Places the strip, content, tabs, indicator and pages from the current options. Until built_ is
// set the views may not exist, so it returns early.
void ViewPagerController::layoutPager() {
    if (!built_) return;
    Rect b = view()->bounds();
    double h = valueForOption(ViewPagerOption::TabHeight);
    double offset = valueForOption(ViewPagerOption::TabOffset);
    double w = valueForOption(ViewPagerOption::TabWidth);
    bool top = valueForOption(ViewPagerOption::TabLocation) != 0;
    tabsView_->setFrame(Rect(0, top ? 0 : b.height() - h, b.width(), h));
    contentView_->setFrame(Rect(0, top ? h : 0, b.width(), b.height() - h));
    for (std::size_t i = 0; i < tabs_.size(); ++i) {
        // With the defaults, tab 2 starts at 56 + 128 * 2 = 312.
        tabs_[i]->setFrame(Rect(offset + w * static_cast<double>(i), 0, w, h));
        if (!tabs_[i]->subviews().empty()) {
            auto& tab = tabs_[i]->subviews().front();
            tab->setCenter({w / 2, h / 2});
        }
    }
    // The offset counts twice to leave the same space after the last tab: three default tabs give
    // 112 + 384 = 496.
    tabsView_->setContentSize({offset * 2 + w * static_cast<double>(tabs_.size()), h});
    if (active_ < tabs_.size()) {
        indicator_->setFrame(Rect(offset + w * static_cast<double>(active_), h - 2, w, 2));
        if (valueForOption(ViewPagerOption::CenterCurrentTab) != 0) {
            double x = tabs_[active_]->frame().midX() - b.width() / 2;
            // Centres the active tab without scrolling past either end. In a pager 320 wide with
            // three default tabs, tab 2 has its middle at 376 and asks for 216, but is held to 496
            // - 320 = 176. The inner max keeps the upper bound from falling below 0 when the tabs
            // are narrower than the pager, as std::clamp requires.
            tabsView_->setContentOffset({std::clamp(x, 0.0, std::max(0.0, tabsView_->contentSize().width - b.width())), 0});
        }
    }
    // Hidden pages are resized too, so they already fit when shown again.
    for (auto& p : pages_)
        if (p) p->setFrame(Rect({}, contentView_->bounds().size));
}

}  // namespace platform
