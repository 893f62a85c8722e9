#pragma once
// The logic of a booking calendar: the months of a window that starts
// today, each a list of day records, with every day styled (filler,
// unavailable, open, weekend, preselected, star day, holiday) and, on
// request, labelled with its lunar date.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "features/vehicles/calendar/GYZCalendarModel.h"
#include "platform/foundation/Date.h"

class GYZCalendarObject {
public:
    using Month = std::vector<GYZCalendarModel>;
    using Days = std::vector<std::string>;

    platform::Date today;   // the moment the calendar was built
    platform::Date before;  // today plus the window length: the first day after it
    platform::Date select;  // the preselected day
    std::optional<GYZCalendarModel> model;  // the record last chosen
    bool isEnable = false;
    bool isDisplayChineseCalender = false;
    Days vipDaysArray;      // "yyyyMMdd"
    Days holidayDaysArray;  // "yyyyMMdd"

    std::vector<Month> reloadCalendarViewSelectDateNeedDaysShowTypeIsEnableIsChineseCalendarAndVipDaysArrayAndHolidayDaysArray(
        std::optional<platform::Date> start, std::optional<platform::Date> selectDate, std::int32_t needDays,
        long showType, bool enable, bool chinese, const Days& vipDays, const Days& holidayDays);
    std::vector<Month> reloadCalendarViewSelectDateNeedDaysShowTypeIsEnable(std::optional<platform::Date> start,
                                                                           std::optional<platform::Date> selectDate,
                                                                           std::int32_t needDays, long showType,
                                                                           bool enable);
    std::vector<Month> reloadCalendarViewSelectDateNeedDaysShowType(std::optional<platform::Date> start,
                                                                   std::optional<platform::Date> selectDate,
                                                                   std::int32_t needDays, long showType);

    void calculateDaysInPreviousMonthWithDateAndArray(platform::Date date, Month& out) const;
    void calculateDaysInCurrentMonthWithDateAndArray(platform::Date date, Month& out);
    void calculateDaysInFollowingMonthWithDateAndArray(platform::Date date, Month& out) const;
    void changStyle(GYZCalendarModel& record);

    // "正月-初五": the lunar month, "-", the lunar day.
    static std::string LunarForSolarYearMonthDay(unsigned year, unsigned month, unsigned day);
    // The label: the month on the first day of a lunar month, else the day.
    static void LunarForSolarYear(GYZCalendarModel& record);
    void selectLogic(const GYZCalendarModel& record);

private:
    bool listed(const Days& days, const GYZCalendarModel& record) const;
};
