/*
 * Rebuilds the picture banner for each record and reports taps on it. nonEmptyImgUrls returns the
 * urls and fills shown_ with their items' positions, so the two must be refreshed together for a
 * tap to reach the right item.
 */
#include "features/merchants/SectionType101TableViewCell.h"

using namespace platform;

SectionType101TableViewCell::~SectionType101TableViewCell() = default;

void SectionType101TableViewCell::updateCellData(const MerchantSection& record) {
    SectionTypeBaseTableViewCell::updateCellData(record);
    std::vector<std::string> urls = nonEmptyImgUrls(shown_);
    // The old banner goes even when the new record has no pictures; scroller_ is then null, which
    // both timer methods check for.
    if (scroller_) scroller_->removeFromSuperview();
    scroller_.reset();
    if (!urls.empty()) {
        scroller_ = EScrollerView::initWithFrameRectImageArrayWithTimer(Rect{0, 0, double(width()), double(unit(388))},
                                                                        std::move(urls), false);
        scroller_->setDelegate(std::weak_ptr<EScrollerViewDelegate>(sharedAs<SectionType101TableViewCell>()));
        contentView()->addSubview(scroller_);
    }
    layoutSubviews();
}

void SectionType101TableViewCell::layoutSubviews() {
    SectionTypeBaseTableViewCell::layoutSubviews();
    layoutContent(unit(388));
}

void SectionType101TableViewCell::EScrollerViewDidClicked(std::size_t position) { reportShown(position, shown_); }

void SectionType101TableViewCell::startTimer() {
    if (scroller_) scroller_->startTimer();
}

void SectionType101TableViewCell::stopTimer() {
    if (scroller_) scroller_->stopTimer();
}
