/*
 * Builds a calendar from today to the end of next month and hands the chosen day back as a
 * notification, then leaves the screen. The caller sets the earlier choice and the marked days
 * before the view loads, since the calendar is built once from them. Both ways out, a tapped day
 * and the back button, go through the same post, which needs a chosen day to be set first.
 */
#include "features/vehicles/inspection/AnnualInspectionDateChooseViewController.h"

#include "app/MyAlertManager.h"
#include "features/vehicles/calendar/GYZCalendar.h"
#include "features/vehicles/calendar/GYZCalendarView.h"
#include "features/vehicles/inspection/InspectionSupport.h"
#include "features/vehicles/violations/WeizhangSupport.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Value.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/NavigationController.h"

using namespace platform;
using W = WeizhangSupport;

namespace {
const RegisterViewController<AnnualInspectionDateChooseViewController> registeredAnnualInspectionDateChooseViewController(
    
    AnnualInspectionDateChooseViewController::kClassName);
}  // namespace

void AnnualInspectionDateChooseViewController::viewDidLoad() {
    PelixBaseViewController::viewDidLoad();
    setTitleString(platform::localized("choose_date_title"));
    setLeftButtonHiden(false);
    initViews();
}

void AnnualInspectionDateChooseViewController::initViews() {
    const Date today = Clock::now();
    const auto a = GYZCalendar::YMDComponents(today).day.value_or(1);
    const auto c = GYZCalendar::numberOfDaysInCurrentMonth(today);
    const auto b = GYZCalendar::numberOfDaysInCurrentMonth(GYZCalendar::dayInTheFollowingMonth(today));
    // Counts today as well as the rest of this month and the whole of next month. On 7 March that
    // is 30 + 31 - 7 + 1 = 55 days, the last being 30 April.
    const auto days = std::int32_t(b + c - a + 1);
    // A list that was not set counts as empty. The copies hold the days known at this moment.
    const std::vector<std::string> vip = vipDaysArray_ ? *vipDaysArray_ : std::vector<std::string>();
    const std::vector<std::string> holidays = holidayDaysArray_ ? *holidayDaysArray_ : std::vector<std::string>();
    if (hasDateStr_)
        calendar_ = GYZCalendarView::
            calendarWithDaysShowTypeFrameSelectEnableShowChineseCalendarWithSelectDateAndVipDaysArrayAndHolidayDaysArray(
                days, 1, view()->bounds(), true, false, GYZCalendar::dateFromString(*hasDateStr_), vip, holidays);
    else
        calendar_ = GYZCalendarView::
            calendarWithDaysShowTypeFrameSelectEnableShowChineseCalendarAndVipDaysArrayAndHolidayDaysArray(
                days, 1, view()->bounds(), true, false, vip, holidays);
    // The calendar is owned by this screen, so its block holds the screen weakly; a strong pointer
    // would keep both alive.
    calendar_->setCalendarBlock([weak = weakSelf<AnnualInspectionDateChooseViewController>()](const GYZCalendarModel& r) {
        if (auto s = weak.lock()) s->chosen(r);
    });
    view()->addSubview(calendar_);
}

void AnnualInspectionDateChooseViewController::chosen(const GYZCalendarModel& record) {
    // At star level 3 or below a star day gives a message and the screen stays open, with nothing
    // stored or posted.
    if (record.style == GYZCalendarModel::kStarDay && InspectionSupport::starLevel() <= 3)
        return alertManager()->showAlertMessage(platform::localized("msg_not_choose_star_day"));
    chooseDate_ = GYZCalendar::stringFromDate(record.date());
    post();
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

// Reads chooseDate_ without a check, so callers must have set it.
void AnnualInspectionDateChooseViewController::post() {
    NotificationCenter::defaultCenter().post(kDateChooseResult, nullptr, Value{{kDateChoose, *chooseDate_}});
}

void AnnualInspectionDateChooseViewController::leftButtonTouch(Control&) {
    // Going back without an earlier choice still picks a day, the second after today: on 7 March
    // it posts 9 March. With an earlier choice and no new one nothing is posted, and the receiver
    // keeps the day it has.
    if (!hasDateStr_) {
        chooseDate_ = GYZCalendar::stringFromDate(GYZCalendar::dayInTheFollowingDay(Clock::now(), 2));
        post();
    } else if (chooseDate_) {
        post();
    }
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}
