/*
 * Builds a banner button for item 0 and a scrolling row of buttons for the others, afresh on each
 * fill. The base takes the record first, since the items are read from it afterwards; the concrete
 * cell then supplies frames and looks. Each button's tag is its item's slot, which is how a tap
 * finds its way back to an item.
 */
#include "features/merchants/SectionTypeStripTableViewCell.h"

#include "app/widgets/EMAsyncImageView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"

using namespace platform;

SectionTypeStripTableViewCell::~SectionTypeStripTableViewCell() = default;

void SectionTypeStripTableViewCell::updateCellData(const MerchantSection& record) {
    SectionTypeBaseTableViewCell::updateCellData(record);
    // Walks a copy of the subview list, as removal changes the list itself. The background and the
    // separator are the base's and stay.
    for (const auto& v : std::vector<std::shared_ptr<View>>(contentView()->subviews()))
        if (v != bacImageview() && v != separateView()) v->removeFromSuperview();
    auto weak = weakCell<SectionTypeStripTableViewCell>();
    const auto& items = modelArray();

    auto top = std::make_shared<Button>(topFrame());
    top->setTag(0);
    top->addTargetActionForControlEvents(weak, &SectionTypeStripTableViewCell::buttonClick, ControlEventTouchUpInside);
    topImageview_ = std::make_shared<EMAsyncImageView>(top->bounds());
    top->addSubview(topImageview_);
    contentView()->addSubview(top);

    strip_ = std::make_shared<ScrollView>(stripFrame());
    strip_->setShowsHorizontalScrollIndicator(false);
    strip_->setShowsVerticalScrollIndicator(false);
    strip_->setPagingEnabled(false);
    styleStrip(*strip_);
    const int n = int(items.size());
    for (int i = 1; i < n; ++i) {
        auto button = std::make_shared<Button>(itemFrame(i));
        button->setTag(i);
        button->addTargetActionForControlEvents(weak, &SectionTypeStripTableViewCell::buttonClick, ControlEventTouchUpInside);
        auto image = std::make_shared<EMAsyncImageView>(button->bounds());
        styleEntry(*image);
        image->setImageUrl(items[std::size_t(i)].imgUrl());
        button->addSubview(image);
        strip_->addSubview(button);
    }
    // Four items give three entries, tagged 1 to 3; with no items max() keeps the count at 0 and
    // not -1.
    strip_->setContentSize(Size{stripContentWidth(std::max(0, n - 1)), strip_->frame().size.height});
    contentView()->addSubview(strip_);

    topImageview_->setImageUrl(std::nullopt);
    if (!items.empty()) topImageview_->setImageUrl(items[0].imgUrl());
    layoutSubviews();
}

void SectionTypeStripTableViewCell::layoutSubviews() {
    SectionTypeBaseTableViewCell::layoutSubviews();
    layoutContent(contentHeight());
}
