#pragma once
// The inspection day on a calendar of this month and the next, star days
// and holidays marked; the day goes back to the booking home by
// "dateChooseResult". Star days are for star level 4 and up.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "shell/PelixBaseViewController.h"

class GYZCalendarModel;
class GYZCalendarView;

class AnnualInspectionDateChooseViewController : public PelixBaseViewController {
public:
    static constexpr const char* kClassName = "AnnualInspectionDateChooseViewController";
    using Days = std::shared_ptr<std::vector<std::string>>;
    const char* className() const override { return kClassName; }

    const std::optional<std::string>& hasDateStr() const { return hasDateStr_; }
    void setHasDateStr(std::optional<std::string> d) { hasDateStr_ = std::move(d); }
    const Days& vipDaysArray() const { return vipDaysArray_; }
    void setVipDaysArray(Days d) { vipDaysArray_ = std::move(d); }
    const Days& holidayDaysArray() const { return holidayDaysArray_; }
    void setHolidayDaysArray(Days d) { holidayDaysArray_ = std::move(d); }

    void viewDidLoad() override;
    void initViews();
    void leftButtonTouch(platform::Control& sender) override;

    const std::shared_ptr<GYZCalendarView>& calendar() const { return calendar_; }
    const std::optional<std::string>& chooseDate() const { return chooseDate_; }

private:
    void chosen(const GYZCalendarModel& record);
    void post();

    std::optional<std::string> hasDateStr_, chooseDate_;
    Days vipDaysArray_, holidayDaysArray_;
    std::shared_ptr<GYZCalendarView> calendar_;
};
