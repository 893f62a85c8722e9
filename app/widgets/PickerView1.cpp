/*
 * Builds a year or year-and-month wheel and acts as its data source and delegate, computing the
 * rows from the start and end year instead of storing them. The init method must run on a view
 * already owned by a shared pointer, because the wheel and the buttons get weak pointers to it.
 * The result leaves through confirm(), which turns the selected rows back into a date.
 */
#include "app/widgets/PickerView1.h"

#include <algorithm>
#include <string>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/ui/Button.h"

using namespace platform;

namespace {
}  // namespace

PickerView1::PickerView1(const Rect& frame) : View(frame) {}

void PickerView1::initPickerViewWithStartYearEndYearOnlyYear(int startYear, int endYear, bool onlyYear) {
    startYear_ = startYear;
    endYear_ = endYear;
    onlyYear_ = onlyYear;
    setBackgroundColor(Color{0, 0, 0, 0.4});
    const double w = bounds().size.width, h = bounds().size.height;
    auto panel = std::make_shared<View>(Rect{0, h - kPanelHeight, w, kPanelHeight});
    panel->setBackgroundColor(Color::white());
    addSubview(panel);
    wheel_ = std::make_shared<PickerView>(Rect{0, 0, w, kPanelHeight - kButtonHeight});
    auto self = sharedAs<PickerView1>();
    wheel_->setDataSource(std::weak_ptr<PickerViewDataSource>(self));
    wheel_->setDelegate(std::weak_ptr<PickerViewDelegate>(self));
    panel->addSubview(wheel_);
    // The latest year comes up first.
    wheel_->selectRowInComponentAnimated(std::max(0, endYear_ - startYear_), 0, false);
    // The view owns the panel, the panel its buttons and a button its handler; a strong pointer
    // here would close that circle and keep the view alive.
    std::weak_ptr<PickerView1> weak = self;
    const char* keys[] = {"dialog_cancel", "dialog_ok"};
    for (int i = 0; i < 2; ++i) {
        auto button = std::make_shared<Button>(Rect{w / 2 * i, kPanelHeight - kButtonHeight, w / 2, kButtonHeight});
        button->setTitleForState(localized(keys[i]));
        button->setTitleColorForState(Color::rgb(0x00, 0x91, 0xea));
        const bool ok = i == 1;
        button->addTargetActionForControlEvents(
            [weak, ok](Control&) {
                auto me = weak.lock();
                if (!me) return;
                // Confirming comes before the removal, and `me` holds the view through both.
                if (ok) me->confirm();
                me->removeFromSuperview();
            },
            ControlEventTouchUpInside);
        panel->addSubview(button);
    }
}

long PickerView1::pickerViewNumberOfRowsInComponent(PickerView&, long component) {
    if (component == 1) return 12;
    // Both end years count, so 2010 to 2015 gives 6 rows. The initial years 0 and -1 give none.
    return std::max(0, endYear_ - startYear_ + 1);
}

std::string PickerView1::pickerViewTitleForRowForComponent(PickerView&, long row, long component) {
    if (component == 1) return std::to_string(row + 1) + "月";
    return std::to_string(startYear_ + int(row)) + "年";
}

void PickerView1::confirm() {
    auto delegate = delegate_.lock();
    // With an empty year range there is no row to read, so the delegate hears nothing, though the
    // view still closes.
    if (!delegate || endYear_ < startYear_) return;
    const int year = startYear_ + int(wheel_->selectedRowInComponent(0));
    // Rows count from 0 and months from 1, so row 4 is month 5. Without a month wheel the date
    // falls in January.
    const int month = onlyYear_ ? 1 : int(wheel_->selectedRowInComponent(1)) + 1;
    DateFormatter format("yyyy-M-d");
    // The day is the first of the month, and text that does not parse yields no call.
    if (auto date = format.dateFromString(std::to_string(year) + "-" + std::to_string(month) + "-1")) delegate->showdate(*date);
}
