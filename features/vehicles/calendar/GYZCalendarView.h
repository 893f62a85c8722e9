/*
 * Joins three roles in one object: the view on screen, the data source and the delegate of the
 * collection view it owns. Owners obtain it from one of the static factories, which return it
 * fully built, and then set the callback. The settings, the months and the calendar logic live
 * here as members, and the collection view holds only weak references back.
 */
#pragma once
// The months of a booking window as a vertically scrolling grid, Sunday
// first, one section per month under its pinned header. A tap on a day that
// may be chosen (open, preselected or star day) hands its record to the
// owner's callback. The months are built once, when the view is made.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "features/vehicles/calendar/GYZCalendarObject.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/View.h"

class GYZCalendarView : public platform::View,
                        public platform::CollectionViewDataSource,
                        public platform::CollectionViewDelegate {
public:
    using Days = std::vector<std::string>;
    using Block = std::function<void(const GYZCalendarModel&)>;

    // Returns a view with its months already built; an empty selectDate preselects the current
    // day.
    static std::shared_ptr<GYZCalendarView> calendarWithDaysShowTypeFrameSelectEnableShowChineseCalendarWithSelectDateAndVipDaysArrayAndHolidayDaysArray(
        std::int32_t days, long showType, const platform::Rect& frame, bool selectEnable, bool chinese,
        std::optional<platform::Date> selectDate, const Days& vipDays, const Days& holidayDays);
    static std::shared_ptr<GYZCalendarView> calendarWithDaysShowTypeFrameSelectEnableShowChineseCalendarAndVipDaysArrayAndHolidayDaysArray(
        std::int32_t days, long showType, const platform::Rect& frame, bool selectEnable, bool chinese,
        const Days& vipDays, const Days& holidayDays);

    // Sets only the frame: without initView there is no collection view and there are no months.
    explicit GYZCalendarView(const platform::Rect& frame);
    const char* className() const override { return "GYZCalendarView"; }

    // Must run after the settings are stored and while a shared_ptr owns the view.
    void initView();
    // Returns new months without storing them in calendarMonth_, but it does reset the state of
    // calendarLogic_.
    std::vector<GYZCalendarObject::Month> getMonthArrayOfDaysShowTypeIsEnableWithSelectDate(
        std::int32_t days, long showType, bool enable, std::optional<platform::Date> selectDate);
    // Replaces any earlier callback; an empty one means taps are not reported.
    void setCalendarBlock(Block block) { calendarBlock_ = std::move(block); }
    const Block& calendarBlock() const { return calendarBlock_; }

    // Null until initView has run.
    const std::shared_ptr<platform::CollectionView>& collectionView() const { return collectionView_; }
    const std::vector<GYZCalendarObject::Month>& calendarMonth() const { return calendarMonth_; }
    GYZCalendarObject& calendarLogic() { return calendarLogic_; }

    long numberOfSectionsInCollectionView(platform::CollectionView&) override;
    long collectionViewNumberOfItemsInSection(platform::CollectionView&, long section) override;
    platform::CollectionViewCellPtr collectionViewCellForItemAtIndexPath(platform::CollectionView&,
                                                                         const platform::IndexPath& p) override;
    std::shared_ptr<platform::CollectionReusableView> collectionViewViewForSupplementaryElementOfKindAtIndexPath(
        platform::CollectionView&, const std::string& kind, const platform::IndexPath& p) override;
    // Accepts every day, since the choice by style is made in the did-select method.
    bool collectionViewShouldSelectItemAtIndexPath(platform::CollectionView&, const platform::IndexPath&) override {
        return true;
    }
    void collectionViewDidSelectItemAtIndexPath(platform::CollectionView&, const platform::IndexPath& p) override;

private:
    // These settings are read when the months are built; changing them later does not alter months
    // already made.
    std::int32_t days_ = 0;
    long type_ = 0;
    bool isEnable_ = false;
    bool isDisplayChineseCalendar_ = false;
    std::optional<platform::Date> mSelectDate_;
    Days vipDaysArray_, holidayDaysArray_;
    std::shared_ptr<platform::CollectionView> collectionView_;
    // Indexed by section, then by row; fillers count as rows.
    std::vector<GYZCalendarObject::Month> calendarMonth_;
    // Keeps the window and the record last chosen, besides building the months.
    GYZCalendarObject calendarLogic_;
    Block calendarBlock_;
};
