/*
 * Holds what the section cells share: a fill copies the record, sizes the band, sets the
 * background and sorts the items, then asks for a layout. Subclasses override layoutSubviews and
 * pass their height to layoutContent, which places background and band. Taps travel the other way,
 * from a shown or sorted position back to the received index, and then to the delegate with the
 * current record.
 */
#include "features/merchants/SectionTypeBaseTableViewCell.h"

#include <algorithm>
#include <numeric>

#include "app/NSStringUtils.h"
#include "app/UIColorExtend.h"
#include "app/widgets/EMAsyncImageView.h"
#include "platform/ui/Control.h"
#include "platform/ui/Screen.h"

using namespace platform;

// The width is read once here, so later screen changes do not alter the grid. buildViews is not
// called from here, since a virtual call in a constructor would not reach the subclass.
SectionTypeBaseTableViewCell::SectionTypeBaseTableViewCell(const std::string& reuseIdentifier)
    : TableViewCell(TableViewCellStyle::Default, reuseIdentifier),
      width_(static_cast<int>(Screen::mainScreen().bounds().size.width)) {
    setSelectionStyle(TableViewCellSelectionStyle::None);
    bacImageview_ = std::make_shared<EMAsyncImageView>(Rect{});
    bacImageview_->setHidden(true);
    bacImageview_->setContentMode(ContentMode::ScaleAspectFill);
    bacImageview_->setClipsToBounds(true);
    bacImageview_->setUserInteractionEnabled(true);
    contentView()->addSubview(bacImageview_);
    separateView_ = std::make_shared<View>(Rect{});
    separateView_->setBackgroundColor(UIColorExtend::getColor("f5f5f5"));
    contentView()->addSubview(separateView_);
}

SectionTypeBaseTableViewCell::~SectionTypeBaseTableViewCell() = default;

void SectionTypeBaseTableViewCell::buildViews() {}

// Whole points: at width 375, type "1" gives 5 and type "4" gives 10. An empty or unknown type
// gives 0, so no band shows.
int SectionTypeBaseTableViewCell::borderHeight(int w, const std::string& borderType) {
    if (borderType == "1") return w / 75;
    if (borderType == "2") return w / 750;
    if (borderType == "4") return units(w, 20);
    return 0;
}

// Both vectors run in parallel: for sort values 3, 1, 2 `received` is {1, 2, 0}, and items[0] is
// the list's entry 1.
SectionTypeBaseTableViewCell::SortedItems SectionTypeBaseTableViewCell::sortedBySort(
    const google::protobuf::RepeatedPtrField<MerchantModel>& list) {
    SortedItems out;
    out.received = sortOrder(list);
    for (std::size_t i : out.received) out.items.push_back(list[int(i)]);
    return out;
}

void SectionTypeBaseTableViewCell::updateCellData(const MerchantSection& record) {
    currentDict_ = record;
    changeSeparateViewFrame(currentDict_.borderType());
    if (currentDict_.backgroundFlag() == "1") {
        bacImageview_->setHidden(false);
        // Dropping the old address first keeps a reused cell from holding the previous section's
        // picture when the new address is empty.
        bacImageview_->setImageUrl(std::nullopt);
        const std::string& url = currentDict_.backgroundUrl();
        if (!NSStringUtils::isEmpty(url)) bacImageview_->setImageUrl(url);
    } else {
        bacImageview_->setHidden(true);
        bacImageview_->setImageUrl(std::nullopt);
    }
    auto sorted = sortedBySort(currentDict_.modelsList());
    modelArray_ = std::move(sorted.items);
    received_ = std::move(sorted.received);
    // Virtual, so a subclass's layout runs here, before the rest of that subclass's own
    // updateCellData; it already sees the new record and sorted items.
    layoutSubviews();
}

// Changes the size only; the vertical position is layoutContent's, which in turn keeps this size.
void SectionTypeBaseTableViewCell::changeSeparateViewFrame(const std::string& borderType) {
    Rect f = separateView_->frame();
    f.size = Size{double(width_), double(borderHeight(width_, borderType))};
    separateView_->setFrame(f);
}

void SectionTypeBaseTableViewCell::layoutSubviews() { TableViewCell::layoutSubviews(); }

void SectionTypeBaseTableViewCell::layoutContent(double contentHeight) {
    bacImageview_->setFrame(Rect{0, 0, double(width_), contentHeight});
    Rect f = separateView_->frame();
    f.origin.y = contentHeight;
    separateView_->setFrame(f);
}

unsigned long SectionTypeBaseTableViewCell::receivedIndex(std::size_t sortedPosition) const {
    return sortedPosition < received_.size() ? received_[sortedPosition] : sortedPosition;
}

// Without a living delegate the tap is dropped.
void SectionTypeBaseTableViewCell::reportItem(unsigned long receivedPosition) {
    if (auto d = delegate()) d->SectionTypeDidClickedWithTypeWithDict(receivedPosition, sectionType(), currentDict_);
}

// For addresses "a", "", "c" the result is {"a", "c"} and `shown` is {0, 2}, so reportShown(2,
// shown) reports sorted position 2.
std::vector<std::string> SectionTypeBaseTableViewCell::nonEmptyImgUrls(std::vector<std::size_t>& shown) const {
    std::vector<std::string> texts;
    shown.clear();
    for (std::size_t i = 0; i < modelArray_.size(); ++i) {
        std::string text = modelArray_[i].imgUrl();
        if (NSStringUtils::isEmpty(text)) continue;
        texts.push_back(std::move(text));
        shown.push_back(i);
    }
    return texts;
}

// Positions outside 1 to shown.size() are ignored, which also covers an empty list.
void SectionTypeBaseTableViewCell::reportShown(std::size_t position, const std::vector<std::size_t>& shown) {
    if (position >= 1 && position <= shown.size()) reportSorted(shown[position - 1]);
}

// A negative tag is raised to 0 before the cast, which would otherwise turn it into a huge index.
void SectionTypeBaseTableViewCell::tileClicked(Control& sender) { reportSorted(std::size_t(std::max(0L, sender.tag()))); }

void SectionTypeBaseTableViewCell::buttonTouch(Control&) {
    if (auto d = delegate()) d->SectionTypeDidClickedWithTypeWithDict(SectionTypeClickDelegate::kNothingIndex, 0, currentDict_);
}
