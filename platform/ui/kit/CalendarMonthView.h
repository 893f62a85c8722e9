#pragma once
// A month calendar: one month at a time as a grid of day buttons under a
// title and the weekday names, weeks starting on Sunday or Monday; tapping a
// day selects it and reports it to the delegate. Days can carry a second
// line (a lunar date) and be disabled by blocks the screen gives.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

namespace platform {

struct CalendarDay {
    int year = 0, month = 0, day = 0;
    bool operator==(const CalendarDay&) const = default;
};

class CalendarMonthView;

class CalendarMonthViewDelegate {
public:
    virtual ~CalendarMonthViewDelegate() = default;
    virtual void calendarMonthViewDidSelectDay(CalendarMonthView&, const CalendarDay&) {}
    virtual void calendarMonthViewDidChangeMonth(CalendarMonthView&, int /*year*/, int /*month*/) {}
};

class CalendarMonthView : public View {
public:
    CalendarMonthView(const Rect& frame, int year, int month, bool startsOnMonday = false);
    const char* className() const override { return "CalendarMonthView"; }

    int year() const { return year_; }
    int month() const { return month_; }
    void setMonth(int year, int month);
    void showNextMonth();
    void showPreviousMonth();
    bool startsOnMonday() const { return monday_; }
    void setStartsOnMonday(bool m);
    const std::optional<CalendarDay>& selectedDay() const { return selected_; }
    void setSelectedDay(std::optional<CalendarDay> d);
    void setDelegate(std::weak_ptr<CalendarMonthViewDelegate> d) { delegate_ = std::move(d); }
    void setSubtitleBlock(std::function<std::string(const CalendarDay&)> b);
    void setDayEnabledBlock(std::function<bool(const CalendarDay&)> b);

    // The button of a day of the month shown (null for another day).
    std::shared_ptr<Button> buttonForDay(int day) const;
    std::shared_ptr<Label> titleLabel() const { return title_; }

    static int daysInMonth(int year, int month);
    // 0 Sunday … 6 Saturday.
    static int weekdayOf(int year, int month, int day);

    void layoutSubviews() override;

private:
    void rebuild();
    void tapDay(int day);

    int year_, month_;
    bool monday_;
    std::optional<CalendarDay> selected_;
    std::weak_ptr<CalendarMonthViewDelegate> delegate_;
    std::function<std::string(const CalendarDay&)> subtitle_;
    std::function<bool(const CalendarDay&)> enabled_;
    std::shared_ptr<Label> title_;
    std::shared_ptr<Button> previous_, next_;
    std::vector<std::shared_ptr<Label>> weekdays_;
    std::vector<std::shared_ptr<Button>> days_;
};

}  // namespace platform
