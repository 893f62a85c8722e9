/*
 * Builds the calendar from a year and a month and keeps one button per day of that month. A change
 * of month, of week start or of either block goes through rebuild, which drops the day buttons,
 * makes new ones and puts the selection back; a selection alone restyles the buttons already
 * there. A tap goes through tapDay, which selects first and then tells the delegate. Positions are
 * worked out in layoutSubviews, so rebuild ends by asking for a layout.
 */
#include "platform/ui/kit/CalendarMonthView.h"

namespace platform {

namespace {
constexpr double kTitleHeight = 40, kWeekdayHeight = 24;
}

// Gives 0 for a month outside 1 to 12, so such a month gets no day buttons. A century year is a
// leap year just when 400 divides it: February has 28 days in 1900 and 29 in 2000.
int CalendarMonthView::daysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return days[month - 1] + (month == 2 && leap ? 1 : 0);
}

int CalendarMonthView::weekdayOf(int year, int month, int day) {
    // Days from the civil date (proleptic Gregorian); 1970-01-01 was a Thursday.
    int y = year - (month <= 2 ? 1 : 0);
    // Rounds down for negative years too, where plain division would round towards zero; this
    // keeps yoe within 0 to 399.
    int era = (y >= 0 ? y : y - 399) / 400;
    int yoe = y - era * 400;
    // The year is counted from March, so a leap day falls at its end and needs no special case: 1
    // March gives 0, 1 January gives 306.
    int doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    long days = static_cast<long>(era) * 146097 + doe - 719468;
    // Adding 7 keeps the result from going negative before 1970, and 4 is the Thursday of day 0:
    // 1970-01-01 gives days = 0 and the result 4.
    return static_cast<int>(((days % 7) + 7 + 4) % 7);
}

CalendarMonthView::CalendarMonthView(const Rect& frame, int year, int month, bool startsOnMonday)
    : View(frame), year_(year), month_(month), monday_(startsOnMonday) {
    setBackgroundColor(Color::white());
    title_ = std::make_shared<Label>();
    title_->setTextAlignment(TextAlignment::Center);
    title_->setFont(Font::boldSystemFontOfSize(16));
    addSubview(title_);
    previous_ = std::make_shared<Button>();
    previous_->setTitleForState("<");
    previous_->setTitleColorForState(Color::darkGray());
    previous_->setAccessibilityLabel("previous month");
    previous_->addTargetActionForControlEvents([this](Control&) { showPreviousMonth(); }, ControlEventTouchUpInside);
    addSubview(previous_);
    next_ = std::make_shared<Button>();
    next_->setTitleForState(">");
    next_->setTitleColorForState(Color::darkGray());
    next_->setAccessibilityLabel("next month");
    next_->addTargetActionForControlEvents([this](Control&) { showNextMonth(); }, ControlEventTouchUpInside);
    addSubview(next_);
    for (int i = 0; i < 7; ++i) {
        auto l = std::make_shared<Label>();
        l->setTextAlignment(TextAlignment::Center);
        l->setFont(Font::systemFontOfSize(12));
        l->setTextColor(Color::gray());
        addSubview(l);
        weekdays_.push_back(l);
    }
    // Must come after the title and the seven weekday labels are made, since it writes to them.
    rebuild();
}

// A month outside 1 to 12 changes nothing. Otherwise the delegate is told after the rebuild, even
// if the month is the one already shown.
void CalendarMonthView::setMonth(int year, int month) {
    if (month < 1 || month > 12) return;
    year_ = year;
    month_ = month;
    rebuild();
    if (auto d = delegate_.lock()) d->calendarMonthViewDidChangeMonth(*this, year_, month_);
}

void CalendarMonthView::showNextMonth() { month_ == 12 ? setMonth(year_ + 1, 1) : setMonth(year_, month_ + 1); }

void CalendarMonthView::showPreviousMonth() { month_ == 1 ? setMonth(year_ - 1, 12) : setMonth(year_, month_ - 1); }

void CalendarMonthView::setStartsOnMonday(bool m) {
    monday_ = m;
    rebuild();
}

void CalendarMonthView::setSelectedDay(std::optional<CalendarDay> d) {
    selected_ = d;
    // A selected day of another month is kept but marks no button; it is marked again once its
    // month is back, because rebuild passes selected_ in here.
    for (std::size_t i = 0; i < days_.size(); ++i) {
        bool on = d && d->year == year_ && d->month == month_ && d->day == static_cast<int>(i) + 1;
        days_[i]->setSelected(on);
        days_[i]->setBackgroundColor(on ? std::optional<Color>(Color::systemBlue()) : std::nullopt);
    }
}

void CalendarMonthView::setSubtitleBlock(std::function<std::string(const CalendarDay&)> b) {
    subtitle_ = std::move(b);
    rebuild();
}

void CalendarMonthView::setDayEnabledBlock(std::function<bool(const CalendarDay&)> b) {
    enabled_ = std::move(b);
    rebuild();
}

std::shared_ptr<Button> CalendarMonthView::buttonForDay(int day) const {
    if (day < 1 || day > static_cast<int>(days_.size())) return nullptr;
    return days_[day - 1];
}

void CalendarMonthView::rebuild() {
    title_->setText(std::to_string(year_) + "年" + std::to_string(month_) + "月");
    static const char* names[] = {"日", "一", "二", "三", "四", "五", "六"};
    for (int i = 0; i < 7; ++i) weekdays_[i]->setText(names[(i + (monday_ ? 1 : 0)) % 7]);
    for (auto& b : days_) b->removeFromSuperview();
    days_.clear();
    int n = daysInMonth(year_, month_);
    for (int d = 1; d <= n; ++d) {
        CalendarDay day{year_, month_, d};
        auto b = std::make_shared<Button>();
        std::string title = std::to_string(d);
        if (subtitle_) {
            std::string sub = subtitle_(day);
            if (!sub.empty()) title += "\n" + sub;
        }
        b->setTitleForState(title);
        b->titleLabel()->setNumberOfLines(2);
        b->titleLabel()->setFont(Font::systemFontOfSize(subtitle_ ? 12 : 15));
        b->setTitleColorForState(Color::black());
        b->setTitleColorForState(Color::white(), ControlStateSelected);
        b->setTitleColorForState(Color::lightGray(), ControlStateDisabled);
        b->setTag(d);
        b->setEnabled(!enabled_ || enabled_(day));
        b->addTargetActionForControlEvents([this, d](Control&) { tapDay(d); }, ControlEventTouchUpInside);
        addSubview(b);
        days_.push_back(b);
    }
    setSelectedDay(selected_);
    setNeedsLayout();
}

void CalendarMonthView::tapDay(int day) {
    CalendarDay d{year_, month_, day};
    setSelectedDay(d);
    if (auto del = delegate_.lock()) del->calendarMonthViewDidSelectDay(*this, d);
}

void CalendarMonthView::layoutSubviews() {
    Rect b = bounds();
    double w = b.width() / 7;
    title_->setFrame(Rect(44, 0, b.width() - 88, kTitleHeight));
    previous_->setFrame(Rect(0, 0, 44, kTitleHeight));
    next_->setFrame(Rect(b.width() - 44, 0, 44, kTitleHeight));
    for (int i = 0; i < 7; ++i) weekdays_[i]->setFrame(Rect(w * i, kTitleHeight, w, kWeekdayHeight));
    // Empty cells before the 1st. If the 1st is a Sunday, weekdayOf gives 0: a Sunday start leaves
    // 0 cells, a Monday start (0 + 7 - 1) % 7 = 6.
    int first = (weekdayOf(year_, month_, 1) + 7 - (monday_ ? 1 : 0)) % 7;
    // Rounds up to whole weeks: 6 empty cells and 31 days give 43 / 7 = 6 rows, 28 days with no
    // empty cell give 34 / 7 = 4.
    int rows = (first + static_cast<int>(days_.size()) + 6) / 7;
    double top = kTitleHeight + kWeekdayHeight;
    double h = rows > 0 ? (b.height() - top) / rows : 0;
    for (std::size_t i = 0; i < days_.size(); ++i) {
        int cell = first + static_cast<int>(i);
        days_[i]->setFrame(Rect(w * (cell % 7), top + h * (cell / 7), w, h));
    }
}

}  // namespace platform
