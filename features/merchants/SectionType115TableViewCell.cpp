/*
 * Rebuilds a title and a two-column grid of picture buttons on every fill, then sizes the
 * background and band to the grid. The item count kept from the fill drives later layouts.
 */
#include "features/merchants/SectionType115TableViewCell.h"

#include "app/UIColorExtend.h"
#include "app/widgets/EMAsyncImageView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"

using namespace platform;

SectionType115TableViewCell::~SectionType115TableViewCell() = default;

// The division n / 2 is on integers: at width 750 both four and five items give 60 + 16 + 1100 =
// 1176.
double SectionType115TableViewCell::contentHeightForItems(int w, std::size_t n) {
    const double x = w / 750.0;
    return 60 * x + 16 + 550 * x * double(n / 2);
}

void SectionType115TableViewCell::buildViews() { contentView()->setBackgroundColor(UIColorExtend::getColor("f5f5f5")); }

void SectionType115TableViewCell::updateCellData(const MerchantSection& record) {
    SectionTypeBaseTableViewCell::updateCellData(record);
    // Loops over a copy because removal changes the subview list. The background and band belong
    // to the base and must survive the rebuild.
    for (const auto& v : std::vector<std::shared_ptr<View>>(contentView()->subviews()))
        if (v != bacImageview() && v != separateView()) v->removeFromSuperview();
    const double w = width(), x = w / 750.0;
    auto title = std::make_shared<Label>(Rect{0, double(width() / 25), w, 16});
    title->setText("——————  为你推荐  ——————");
    title->setTextColor(UIColorExtend::getColor("757575"));
    title->setFont(Font::systemFontOfSize(16));
    title->setTextAlignment(TextAlignment::Center);
    contentView()->addSubview(title);

    // As received, not sorted.
    const auto& items = currentDict().modelsList();
    items_ = std::size_t(items.size());
    // A weak handle, so the buttons held in the cell's own view tree do not keep the cell alive.
    auto weak = weakCell<SectionType115TableViewCell>();
    for (std::size_t i = 0; i < items_; ++i) {
        const double column = double(i % 2), row = double(i / 2);
        // At width 750 the columns start at 10 and 380, and the rows at 76 and 626.
        auto button = std::make_shared<Button>(
            Rect{360 * x * column + 10 * x * (column + 1), 60 * x + 16 + 550 * x * row, 360 * x, 540 * x});
        button->setTag(long(i));
        button->addTargetActionForControlEvents(weak, &SectionType115TableViewCell::buttonClick, ControlEventTouchUpInside);
        auto image = std::make_shared<EMAsyncImageView>(button->bounds());
        image->setImageUrl(std::nullopt);
        image->setImageUrl(items[int(i)].imgUrl());
        button->addSubview(image);
        contentView()->addSubview(button);
    }
    // The base fill above already laid out once, but with the item count of the previous fill;
    // this pass uses the new one.
    layoutSubviews();
}

void SectionType115TableViewCell::layoutSubviews() {
    SectionTypeBaseTableViewCell::layoutSubviews();
    layoutContent(contentHeightForItems(width(), items_));
}

// The tag is already a received position, so it goes to reportItem without the sorted-to-received
// mapping that tileClicked applies.
void SectionType115TableViewCell::buttonClick(Control& sender) { reportItem((unsigned long)std::max(0L, sender.tag())); }
