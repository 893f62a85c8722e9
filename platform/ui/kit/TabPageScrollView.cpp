/*
 * Builds a row of tab buttons over a horizontally paging scroll view and keeps the two in step.
 * The constructor only creates the views with empty frames, and layoutSubviews gives them their
 * sizes. A tap goes through selectTab, which records the index, recolours the titles and scrolls
 * the pages; a swipe comes back through scrollViewDidEndDecelerating, which works out the page and
 * calls the same selectTab.
 */
#include "platform/ui/kit/TabPageScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Button.h"
#include "platform/ui/Font.h"

namespace platform {

TabPageScrollView::TabPageScrollView(std::vector<TabPageItem> items, TabPageScrollViewParameter parameter)
    : View(Rect{}), items_(std::move(items)), parameter_(parameter) {
    pages_ = std::make_shared<ScrollView>(Rect{});
    pages_->setPagingEnabled(true);
    pages_->setShowsHorizontalScrollIndicator(false);
    addSubview(pages_);
    for (std::size_t i = 0; i < items_.size(); ++i) {
        auto button = std::make_shared<Button>(Rect{});
        button->setTitleForState(items_[i].tabName);
        button->setTitleColorForState(i == 0 ? Color::systemBlue() : Color::darkGray());
        button->titleLabel()->setFont(Font::systemFontOfSize(15));
        // The buttons are this view's own subviews: they never outlive it.
        button->addTargetActionForControlEvents([this, i](Control&) { selectTab(i, true); }, ControlEventTouchUpInside);
        addSubview(button);
        buttons_.push_back(button);
        // An item without a view still gets a button and its share of the content width, so the
        // later pages keep their positions.
        if (items_[i].view) pages_->addSubview(items_[i].view);
    }
    indicator_ = std::make_shared<View>(Rect{});
    indicator_->setBackgroundColor(Color::systemBlue());
    indicator_->setHidden(parameter_.indicatorHeight <= 0);
    addSubview(indicator_);
}

void TabPageScrollView::selectTab(std::size_t index, bool animated) {
    if (index >= items_.size()) return;
    selected_ = index;
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        buttons_[i]->setTitleColorForState(i == index ? Color::systemBlue() : Color::darkGray());
    pages_->setContentOffsetAnimated(Point{bounds().width() * double(index), 0}, animated);
    // The indicator's frame is computed from selected_ in layoutSubviews, so it moves on that
    // pass.
    setNeedsLayout();
}

void TabPageScrollView::layoutSubviews() {
    View::layoutSubviews();
    // Done here and not in the constructor, where no shared_ptr owns this object yet and no weak
    // reference to it can be made.
    if (!built_) {
        built_ = true;
        pages_->setDelegate(std::weak_ptr<ScrollViewDelegate>(std::dynamic_pointer_cast<TabPageScrollView>(sharedView())));
    }
    double w = bounds().width();
    double tabs = parameter_.tabHeight;
    double tabWidth = items_.empty() ? 0 : w / double(items_.size());
    for (std::size_t i = 0; i < buttons_.size(); ++i) buttons_[i]->setFrame(Rect{tabWidth * double(i), 0, tabWidth, tabs});
    indicator_->setFrame(Rect{tabWidth * double(selected_), tabs - parameter_.indicatorHeight, tabWidth,
                              std::max(0.0, parameter_.indicatorHeight)});
    double pageHeight = std::max(0.0, bounds().height() - tabs);
    pages_->setFrame(Rect{0, tabs, w, pageHeight});
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (items_[i].view) items_[i].view->setFrame(Rect{w * double(i), 0, w, pageHeight});
    pages_->setContentSize(Size{w * double(items_.size()), pageHeight});
}

void TabPageScrollView::scrollViewDidEndDecelerating(ScrollView& scrollView) {
    double w = bounds().width();
    if (w <= 0) return;
    // Rounds to the nearest page: with w = 300, an offset of 590 gives 1.97 and so page 2. A
    // negative result wraps to a huge index, which the range test below rejects.
    auto page = static_cast<std::size_t>(std::lround(scrollView.contentOffset().x / w));
    if (page < items_.size() && page != selected_) selectTab(page, false);
}

}  // namespace platform
