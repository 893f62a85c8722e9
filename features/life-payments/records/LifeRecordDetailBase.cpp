/*
 * Builds the shared parts of a record page from top to bottom in one scroll view. buildHeader
 * comes first, because it creates the scroll view, status and amount that the other methods use
 * without a check. Rows are made once and then moved or collapsed with placeRow; placeTips must
 * run before buildNotesAndTimeline, which starts at the bottom of the tips. notes_, progressArray_
 * and currentProgressStatus_ are read during that last call, so they must be filled before it.
 */
#include "features/life-payments/records/LifeRecordDetailBase.h"

#include <algorithm>
#include <cmath>

#include "app/UIColorExtend.h"
#include "features/life-home/bills/LifeText.h"
#include "features/life-home/bills/LifeViews.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutCheck.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextLayout.h"

using namespace platform;
using lifetext::localized;

namespace {

using lifeviews::blankLabel;

std::shared_ptr<View> separator(const Rect& frame) { return lifeviews::line(frame); }

}  // namespace

// Without this the notification centre could still call into a destroyed page.
LifeRecordDetailBase::~LifeRecordDetailBase() { NotificationCenter::defaultCenter().removeObserversOwnedBy(this); }

double LifeRecordDetailBase::bottom(const View& v) { return v.frame().y() + v.frame().height(); }

// Gives the highest index whose status is "1", even when an earlier step lacks it: "1", "0", "1"
// gives 2. An empty list or one with no "1" gives nullopt.
std::optional<long> LifeRecordDetailBase::lastReachedStep(const std::vector<Step>& steps) {
    std::optional<long> found;
    for (std::size_t i = 0; i < steps.size(); ++i)
        if (steps[i].status == "1") found = long(i);
    return found;
}

void LifeRecordDetailBase::buildHeader() {
    const double W = width(), M = margin();
    view()->setBackgroundColor(Color::white());
    scrollView_ = std::make_shared<ScrollView>(Rect{0, 0, W, double(height() - 64)});
    view()->addSubview(scrollView_);
    status_ = blankLabel(Rect{M, 15, 200, 16}, 12, "0091ea");
    scrollView_->addSubview(status_);
    amount_ = blankLabel(Rect{0, 46, W, 44}, 44, "313131");
    amount_->setTextAlignment(TextAlignment::Center);
    scrollView_->addSubview(amount_);
}

// Without a title key the row holds just a value label at the left margin. Either way row.value is
// set, and the row is already in the scroll view when it is returned.
LifeRecordDetailBase::Row LifeRecordDetailBase::makeRow(double y, const std::optional<std::string>& titleKey) {
    const double W = width(), M = margin();
    Row row;
    row.box = std::make_shared<View>(Rect{0, y, W, kRowHeight});
    // Clipping is what makes the labels vanish when placeRow shrinks the box to zero.
    row.box->setClipsToBounds(true);
    if (titleKey) {
        auto title = blankLabel(Rect{M, 0, 200, kRowHeight}, 12, "313131");
        title->setText(localized(*titleKey));
        row.box->addSubview(title);
        // The value takes the row's right part up to its caption, not over it;
        // a value longer than that ends in an ellipsis.
        const double valueX = std::max(W - M - 160, M + title->sizeThatFits({}).width + 10);
        // With W = 320 and M = 20, a title 50 wide puts the value at 140 with 160 of width; a
        // title 150 wide pushes it to 180 and leaves 120. The title ends 10 before the value in
        // both cases.
        title->setFrame(Rect{M, 0, valueX - 10 - M, kRowHeight});
        row.value = blankLabel(Rect{valueX, 0, W - M - valueX, kRowHeight}, 12, "313131");
        row.value->setTextAlignment(TextAlignment::Right);
        LayoutCheck::allow(row.value, LayoutCheck::MayCut, "a long value ends in an ellipsis");
    } else {
        row.value = blankLabel(Rect{M, 0, 200, kRowHeight}, 12, "313131");
    }
    row.box->addSubview(row.value);
    row.box->addSubview(separator(Rect{0, kRowHeight - 0.5, W, 0.5}));
    scrollView_->addSubview(row.box);
    return row;
}

void LifeRecordDetailBase::placeRow(Row& row, double y, bool shown) {
    row.box->setHidden(!shown);
    // A hidden row keeps its y but has no height, so bottom() of its box equals y and the next row
    // can close the gap.
    row.box->setFrame(shown ? Rect{0, y, double(width()), kRowHeight} : Rect{0, y, 0, 0});
}

void LifeRecordDetailBase::setStatus(const std::string& period, const std::string& isFinished) {
    status_->setText(period);
    // Only the exact text "-1" gives orange; anything else, the empty string included, gives blue.
    status_->setTextColor(UIColorExtend::getColor(isFinished == "-1" ? "ff9000" : "0091ea"));
}

void LifeRecordDetailBase::setAmount(const std::string& amount) { amount_->setText(amount); }

void LifeRecordDetailBase::placeTips(const Rect& frame) {
    // The label is created on the first call; later calls just move it and set the content size
    // again.
    if (!tips_) {
        tips_ = blankLabel(frame, 12, "313131");
        tips_->setNumberOfLines(0);
        tips_->setText(localized("label_order_process"));
        scrollView_->addSubview(tips_);
    }
    tips_->setFrame(frame);
    // The scrollable area ends at the tips here. buildNotesAndTimeline does not extend it but
    // returns its own bottom, which the caller needs for that.
    scrollView_->setContentSize(Size{double(width()), bottom(*tips_)});
}

// Call it once per page: it adds a new notes box and timeline each time and does not remove
// earlier ones.
double LifeRecordDetailBase::buildNotesAndTimeline(double gap) {
    const double W = width(), M = margin(), C = contentWidth();
    const double top = bottom(*tips_);
    notesBox_ = std::make_shared<View>(Rect{M, top, C, 48});
    notesBox_->layer()->setCornerRadius(4);
    notesBox_->setBackgroundColor(UIColorExtend::getColor("f5f5f5"));
    auto note = blankLabel(Rect{M, 15, C - 2 * M, 0}, 12, "313131");
    note->setNumberOfLines(0);
    notesBox_->addSubview(note);
    if (!notes_.empty()) {
        const Size fits = TextLayout::sizeWithFontConstrainedToSize(notes_, Font::systemFontOfSize(12), Size{C - 2 * M, 100});
        // Long notes are capped at 100 high. The box adds 15 above and below, so text 28 high
        // gives a box of 58.
        const double h = std::min(100.0, fits.height);
        note->setText(notes_);
        note->setFrame(Rect{M, 15, C - 2 * M, h});
        notesBox_->setFrame(Rect{M, top, C, h + 30});
    } else {
        note->setHidden(true);
        notesBox_->setHidden(true);
        // Zero height lets the timeline start just gap below the tips when there are no notes.
        notesBox_->setFrame(Rect{M, top, 0, 0});
    }
    scrollView_->addSubview(notesBox_);

    timeline_ = std::make_shared<View>(Rect{0, std::floor(bottom(*notesBox_) + gap), W, 0});
    double t = 0, lastBottom = -20;
    // A zero-based index: steps before it are drawn as done, the one equal to it as current, later
    // ones grey. A negative value leaves them all grey.
    const long s = currentProgressStatus_;
    for (std::size_t i = 0; i < progressArray_.size(); ++i) {
        const long index = long(i);
        const bool done = index < s, current = index == s;
        const double dot = current ? 20 : 12;
        // Both dot sizes are centred on x = 36: the small one spans 30 to 42, the current one 26
        // to 46.
        auto point = std::make_shared<ImageView>(Rect{36 - dot / 2, t, dot, dot});
        point->setImage(Image::named(done ? "point_blue" : current ? "point_OK" : "point_gray"));
        timeline_->addSubview(point);
        const double x = 36 + dot / 2 + (current ? 24 : 30);
        auto name = blankLabel(Rect{x, t + dot / 2 - 8, W - x, 16}, 12, done || current ? "0091ea" : "757575");
        name->setText(progressArray_[i].name);
        timeline_->addSubview(name);
        auto time = blankLabel(Rect{x, bottom(*name) + 10, W - x, 12}, 12, "757575");
        time->setText(progressArray_[i].time);
        timeline_->addSubview(time);
        lastBottom = bottom(*time);
        if (i + 1 < progressArray_.size()) {
            auto line = std::make_shared<ImageView>(Rect{done ? 34.5 : 35, t + dot, 3, 60});
            line->setImage(Image::named(done ? "line_blue" : "line_gray"));
            timeline_->addSubview(line);
            // The next dot starts where the 60-high line ends, rounded down to a whole coordinate.
            // With three steps and the second current, the dots start at 0, 72 and 152.
            t = std::floor(t + dot + 60);
        }
    }
    Rect f = timeline_->frame();
    // The height is known only after the loop. In that three-step example the last time label ends
    // at 188, so the timeline becomes 208 high; with no steps it is zero.
    f.size.height = progressArray_.empty() ? 0 : lastBottom + 20;
    timeline_->setFrame(f);
    scrollView_->addSubview(timeline_);
    return bottom(*timeline_);
}
