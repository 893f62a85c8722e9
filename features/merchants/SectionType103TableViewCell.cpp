/*
 * Shows the items' texts in a ticker that is replaced with each record, and reports taps on it.
 * shown_ is filled along with the lines, so a clicked position can be traced back to its item.
 */
#include "features/merchants/SectionType103TableViewCell.h"

#include "app/UIColorExtend.h"
#include "app/widgets/EMAsyncImageView.h"

using namespace platform;

SectionType103TableViewCell::~SectionType103TableViewCell() {
    // The ticker may still be held elsewhere, so its timer is stopped explicitly.
    if (scroller_) scroller_->stopTimer();
}

void SectionType103TableViewCell::buildViews() { setBackgroundColor(UIColorExtend::getColor("f5f5f5")); }

void SectionType103TableViewCell::updateCellData(const MerchantSection& record) {
    SectionTypeBaseTableViewCell::updateCellData(record);
    std::vector<std::string> lines = nonEmptyImgUrls(shown_);
    if (scroller_) {
        // Stopped before it is let go, so that a replaced ticker does not go on running beside the
        // new one.
        scroller_->stopTimer();
        scroller_->removeFromSuperview();
    }
    scroller_.reset();
    if (!lines.empty()) {
        // Inside the background picture, which clips what passes its right edge.
        scroller_ = EShakeScrollView::initWithFrameRectTitleArrayWithFontWithAligmentWithTitleColor(
            Rect{double(unit(240)), 0, double(width() - unit(240)), double(unit(64))}, std::move(lines), 16, false,
            "313131");
        scroller_->setDelegate(std::weak_ptr<EShakeScrollerViewDelegate>(sharedAs<SectionType103TableViewCell>()));
        bacImageview()->addSubview(scroller_);
    }
    // Called directly, so the background frame and the content height are set before this returns.
    layoutSubviews();
}

void SectionType103TableViewCell::layoutSubviews() {
    SectionTypeBaseTableViewCell::layoutSubviews();
    layoutContent(unit(64));
    // Inset by 12 units on each side, hence 24 off the width.
    bacImageview()->setFrame(Rect{double(unit(12)), 0, double(width() - unit(24)), double(unit(64))});
}

void SectionType103TableViewCell::EShakeScrollerViewDidClicked(std::size_t position) { reportShown(position, shown_); }

void SectionType103TableViewCell::startScrollTimer() {
    if (scroller_) scroller_->startTimer();
}

void SectionType103TableViewCell::stopScrollTimer() {
    if (scroller_) scroller_->stopTimer();
}
