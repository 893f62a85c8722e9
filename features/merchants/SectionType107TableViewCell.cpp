/*
 * Shows a strip of items under a header that counts down to a sale's start, then to its end, then
 * says it is over. updateCellDataWithTimestamp picks the phase from the server's time; after that
 * the one-second timers move it forward, from BeforeSale to Running to Ended. Both timers work on
 * currentDate_, the device clock corrected by networkOffset_. Each phase rebuilds the header, and
 * boxes_ points at the labels the ticks write to.
 */
#include "features/merchants/SectionType107TableViewCell.h"

#include <chrono>
#include <cmath>

#include "app/NSStringUtils.h"
#include "app/UIColorExtend.h"
#include "app/widgets/EMAsyncImageView.h"
#include "features/merchants/MerchantText.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"

using namespace platform;

namespace {

using merchanttext::localized;

// Expects a non-negative value: 7 gives "07", 12 gives "12".
std::string twoDigits(long v) { return (v <= 9 ? "0" : "") + std::to_string(v); }

std::shared_ptr<Label> captionLabel(const std::string& text, const Rect& frame) {
    auto label = std::make_shared<Label>(frame);
    label->setTag(1);
    label->setText(text);
    label->setTextColor(Color::black());
    label->setFont(Font::systemFontOfSize(14));
    return label;
}

}  // namespace

SectionType107TableViewCell::~SectionType107TableViewCell() { stopTimers(); }

std::optional<Date> SectionType107TableViewCell::getDateFromString(const std::string& text) {
    static const DateFormatter seconds("yyyyMMddHHmmss");
    static const DateFormatter milliseconds("yyyyMMddHHmmssSSSS");
    // The length picks the format: the 14 characters of "20161123093000" are read to the second,
    // while 15 or more are read with a fraction.
    return (text.size() < 15 ? seconds : milliseconds).dateFromString(text);
}

// 3725 seconds give hours 1, minutes 62 - 60 = 2 and seconds 125 - 120 = 5, so "01", "02", "05".
// Hours are not wrapped into days: 360000 seconds show "100".
std::vector<std::string> SectionType107TableViewCell::timeTexts(long s) {
    const long hours = s / 3600, minutes = s / 60 - 60 * hours, secs = (s % 3600) - 60 * minutes;
    const std::string h = s <= 35999 ? "0" + std::to_string(hours) : std::to_string(hours);
    return {h, twoDigits(minutes), twoDigits(secs)};
}

void SectionType107TableViewCell::setTimeLabelView(long s) {
    const auto texts = timeTexts(s);
    // Bounded by both lists, so with no boxes in the header this does nothing.
    for (std::size_t i = 0; i < boxes_.size() && i < texts.size(); ++i) boxes_[i]->setText(texts[i]);
}

bool SectionType107TableViewCell::hasStartTimer() const { return startDowmTimer_ && startDowmTimer_->isValid(); }
bool SectionType107TableViewCell::hasEndTimer() const { return endDowmTimer_ && endDowmTimer_->isValid(); }

void SectionType107TableViewCell::buildViews() {
    divider_ = std::make_shared<View>(Rect{0, double(unit(80)), double(width()), 1});
    divider_->setBackgroundColor(UIColorExtend::getColor("f5f5f5"));
}

Rect SectionType107TableViewCell::topFrame() const { return Rect{0, 0, double(width()), double(unit(80))}; }

Rect SectionType107TableViewCell::stripFrame() const { return Rect{0, double(unit(80)), double(width()), double(unit(300))}; }

Rect SectionType107TableViewCell::itemFrame(int n) const {
    // n counts from 1: the first item starts at 20 units and the second at 40 + 180 = 220, which
    // leaves 20 between them.
    return Rect{double(unit(20 * n + 180 * (n - 1))), double(unit(20)), double(unit(180)), double(unit(260))};
}

void SectionType107TableViewCell::updateCellData(const MerchantSection& record) {
    boxes_.clear();
    SectionTypeStripTableViewCell::updateCellData(record);
    // Added after the base update, so that it lies over what that put into the content view.
    contentView()->addSubview(divider_);
}

void SectionType107TableViewCell::stopTimers() {
    if (startDowmTimer_) startDowmTimer_->invalidate();
    if (endDowmTimer_) endDowmTimer_->invalidate();
    // Resetting matters as much as invalidating: the phase setters start a timer only when its
    // pointer is null.
    startDowmTimer_.reset();
    endDowmTimer_.reset();
}

void SectionType107TableViewCell::updateCellDataWithTimestamp(const MerchantSection& record, const std::string& timestamp) {
    updateCellData(record);
    stopTimers();
    phase_ = Phase::None;
    for (const auto& item : modelArray()) {
        // Only an item of type "1" drives the header; if there are several, the last one decides.
        if (item.modelType() != "1") continue;
        // A later sale item starts over: no timer of an earlier one keeps running.
        stopTimers();
        startTimeString_ = item.startTime();
        startTimeDate_ = getDateFromString(startTimeString_);
        endTimeDate_ = getDateFromString(item.endTime());
        const Date now = Date::now();
        // Without a readable server time the device clock stands in for it.
        const auto server = getDateFromString(timestamp);
        // A device 5 seconds ahead of the server gives an offset of 5, which each later tick
        // subtracts from its own clock.
        networkOffset_ = server ? now - *server : 0;
        currentDate_ = now - networkOffset_;
        // A missing date counts as 0 seconds away, so it is treated as passed: without a start the
        // end is tried, and without either the sale shows as ended.
        if (secondsTo(startTimeDate_) >= 1) setStartTimeFireView();
        else if (secondsTo(endTimeDate_) >= 1) setEndTimeFireView();
        else setHasEndView();
    }
    layoutSubviews();
}

long SectionType107TableViewCell::secondsTo(const std::optional<Date>& target) {
    if (!target) return 0;
    // Rounded to the nearest second: 0.6 seconds left still count as 1, 0.4 as none.
    return std::lround(*target - currentDate_);
}

void SectionType107TableViewCell::clearHeader() {
    // Iterates over a copy, because removing a view changes the list of subviews.
    for (const auto& v : std::vector<std::shared_ptr<View>>(topImageview()->subviews())) v->removeFromSuperview();
    // The labels are detached now; dropping them keeps a later tick from writing to them.
    boxes_.clear();
}

void SectionType107TableViewCell::addCountingViews(const std::string& caption) {
    clearHeader();
    const double w = width(), hh = topImageview()->frame().size.height, tw = kTimeWidth;
    const double L = NSStringUtils::getLabelWidthForFontSize(caption, 14);
    // Right-aligned by counting back: three boxes of tw + 6 and two colons of 8 take 3 * tw + 34,
    // so the last box ends 2 points short of the right edge.
    auto label = captionLabel(caption, Rect{w - 3 * tw - 36 - L, 0, L, hh});
    topImageview()->addSubview(label);
    double x = label->frame().maxX();
    for (long tag = 2; tag <= 4; ++tag) {
        auto box = std::make_shared<Label>(Rect{x, (hh - tw) / 2, tw + 6, tw});
        box->setTag(tag);
        box->setTextAlignment(TextAlignment::Center);
        box->setFont(Font::systemFontOfSize(12));
        box->setTextColor(UIColorExtend::getColor("333333"));
        box->layer()->setBorderWidth(1);
        box->layer()->setBorderColor(UIColorExtend::getColor("333333"));
        box->layer()->setCornerRadius(4);
        box->setClipsToBounds(true);
        topImageview()->addSubview(box);
        boxes_.push_back(box);
        x = box->frame().maxX();
        // A colon follows the first two boxes only.
        if (tag < 4) {
            auto colon = std::make_shared<Label>(Rect{x, (hh - tw) / 2, 8, tw});
            colon->setText(":");
            colon->setTextAlignment(TextAlignment::Center);
            colon->setTextColor(Color::black());
            colon->setFont(Font::systemFontOfSize(12));
            topImageview()->addSubview(colon);
            x += 8;
        }
    }
}

std::shared_ptr<Timer> SectionType107TableViewCell::everySecond(void (SectionType107TableViewCell::*tick)()) {
    // The timer holds the cell weakly; the cell stops it when it goes.
    return Timer::scheduled(std::chrono::seconds(1), true, [weak = weakCell<SectionType107TableViewCell>(), tick](Timer& t) {
        if (auto self = weak.lock()) (self.get()->*tick)();
        else t.invalidate();
    });
}

void SectionType107TableViewCell::setStartTimeFireView() {
    phase_ = Phase::BeforeSale;
    // Characters 8 and 9 hold the hour: "20161123100000" gives "10". A text shorter than 10
    // characters leaves the hour out.
    const std::string hour = startTimeString_.size() >= 10 ? startTimeString_.substr(8, 2) : std::string();
    addCountingViews(hour + "点场");
    setTimeLabelView(secondsTo(startTimeDate_));
    // A timer already held is kept, so a second call does not make the header tick twice a second.
    if (!startDowmTimer_) startDowmTimer_ = everySecond(&SectionType107TableViewCell::startCountDown);
}

void SectionType107TableViewCell::setEndTimeFireView() {
    phase_ = Phase::Running;
    // Reached from the start timer's own tick as well, so that timer ends here before the end
    // timer takes over.
    if (startDowmTimer_) startDowmTimer_->invalidate();
    startDowmTimer_.reset();
    addCountingViews(localized("business_4_from_end"));
    setTimeLabelView(secondsTo(endTimeDate_));
    if (!endDowmTimer_) endDowmTimer_ = everySecond(&SectionType107TableViewCell::endCountDown);
}

void SectionType107TableViewCell::setHasEndView() {
    phase_ = Phase::Ended;
    stopTimers();
    clearHeader();
    const std::string text = localized("business_4_has_end");
    const double L = NSStringUtils::getLabelWidthForFontSize(text, 14);
    topImageview()->addSubview(captionLabel(text, Rect{width() - 10 - L, 0, L, topImageview()->frame().size.height}));
}

void SectionType107TableViewCell::startCountDown() {
    // Computed from the clock each time instead of counting down by one, so late or skipped ticks
    // do not add up to an error.
    currentDate_ = Date::now() - networkOffset_;
    const long r = secondsTo(startTimeDate_);
    if (r >= 1) setTimeLabelView(r);
    else setEndTimeFireView();
}

void SectionType107TableViewCell::endCountDown() {
    currentDate_ = Date::now() - networkOffset_;
    const long r = secondsTo(endTimeDate_);
    // The same tick that finds less than a second left switches the header, and setHasEndView
    // stops this timer.
    if (r >= 1) setTimeLabelView(r);
    else setHasEndView();
}
