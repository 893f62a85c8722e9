/*
 * Creates the calendar view, builds its months once and serves them to a collection view as
 * sections and cells. The factories store the settings and then call initView, which registers the
 * cell and header classes, has the calendar logic build the months and connects itself as data
 * source and delegate. From then on the collection view asks for counts, cells and headers, all
 * read from calendarMonth_. A tap comes back through the delegate method, which filters by style,
 * informs the logic and calls the owner's block.
 */
#include "features/vehicles/calendar/GYZCalendarView.h"

#include "features/vehicles/calendar/GYZCalendarCollectionCell.h"
#include "features/vehicles/calendar/GYZCalendarCollectionViewLayout.h"
#include "features/vehicles/calendar/GYZCalendarMonthHeaderView.h"
#include "features/vehicles/violations/WeizhangSupport.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Clock.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

using namespace platform;

namespace {
// Each identifier is used both to register a class and to dequeue it; the casts after dequeuing
// rely on the two matching.
constexpr const char* kDayCell = "DayCell";
constexpr const char* kMonthHeader = "MonthHeaderView";
}  // namespace

GYZCalendarView::GYZCalendarView(const Rect& frame) { setFrame(frame); }

std::shared_ptr<GYZCalendarView>
GYZCalendarView::calendarWithDaysShowTypeFrameSelectEnableShowChineseCalendarWithSelectDateAndVipDaysArrayAndHolidayDaysArray(
    std::int32_t days, long showType, const Rect& frame, bool selectEnable, bool chinese,
    std::optional<Date> selectDate, const Days& vipDays, const Days& holidayDays) {
    // The view has to be owned by a shared_ptr before initView runs, since that takes weak
    // references to it; the settings must be in place too, because the months are built there.
    auto view = std::make_shared<GYZCalendarView>(frame);
    view->days_ = days;
    view->type_ = showType;
    view->isEnable_ = selectEnable;
    view->isDisplayChineseCalendar_ = chinese;
    view->mSelectDate_ = selectDate;
    view->vipDaysArray_ = vipDays;
    view->holidayDaysArray_ = holidayDays;
    view->initView();
    return view;
}

std::shared_ptr<GYZCalendarView>
GYZCalendarView::calendarWithDaysShowTypeFrameSelectEnableShowChineseCalendarAndVipDaysArrayAndHolidayDaysArray(
    std::int32_t days, long showType, const Rect& frame, bool selectEnable, bool chinese, const Days& vipDays,
    const Days& holidayDays) {
    // With no date given, the current moment becomes the preselected one.
    return calendarWithDaysShowTypeFrameSelectEnableShowChineseCalendarWithSelectDateAndVipDaysArrayAndHolidayDaysArray(
        days, showType, frame, selectEnable, chinese, std::nullopt, vipDays, holidayDays);
}

void GYZCalendarView::initView() {
    const Rect b = bounds();
    collectionView_ = std::make_shared<CollectionView>(Rect{0, 0, b.width(), b.height() - 64},
                                                       std::make_shared<GYZCalendarCollectionViewLayout>());
    collectionView_->registerClassForCellWithReuseIdentifier(
        [](const std::string&) {
            const double w = Screen::mainScreen().bounds().width();
            // The same size as the layout's itemSize, so a new cell starts out with the frame the
            // grid will give it.
            auto cell = std::make_shared<GYZCalendarCollectionCell>(Rect{0, 0, w / 7, 2 * w / 7});
            cell->setReuseIdentifier(kDayCell);
            return cell;
        },
        kDayCell);
    collectionView_->registerClassForSupplementaryViewOfKindWithReuseIdentifier(
        [](const std::string&) {
            auto header = std::make_shared<GYZCalendarMonthHeaderView>(Rect{0, 0, Screen::mainScreen().bounds().width(), 75});
            header->setReuseIdentifier(kMonthHeader);
            return header;
        },
        CollectionElementKindSectionHeader, kMonthHeader);
    collectionView_->setBounces(true);
    collectionView_->setBackgroundColor(Color::white());
    // Filled before the data source is connected, so the first questions about sections and items
    // already find the months.
    calendarMonth_ = getMonthArrayOfDaysShowTypeIsEnableWithSelectDate(days_, type_, isEnable_, mSelectDate_);
    auto self = std::static_pointer_cast<GYZCalendarView>(sharedView());
    // Weak, because this view owns the collection view; a strong reference back would keep both
    // alive for good.
    collectionView_->setDataSource(std::weak_ptr<CollectionViewDataSource>(self));
    collectionView_->setDelegate(std::weak_ptr<CollectionViewDelegate>(self));
    addSubview(collectionView_);
}

std::vector<GYZCalendarObject::Month> GYZCalendarView::getMonthArrayOfDaysShowTypeIsEnableWithSelectDate(
    std::int32_t days, long showType, bool enable, std::optional<Date> selectDate) {
    // One reading of the clock serves as both start and default selection, so the two cannot fall
    // on different days around midnight.
    const Date now = Clock::now();
    return calendarLogic_
        .reloadCalendarViewSelectDateNeedDaysShowTypeIsEnableIsChineseCalendarAndVipDaysArrayAndHolidayDaysArray(
            now, selectDate.value_or(now), days, showType, enable, isDisplayChineseCalendar_, vipDaysArray_,
            holidayDaysArray_);
}

long GYZCalendarView::numberOfSectionsInCollectionView(CollectionView&) { return long(calendarMonth_.size()); }

long GYZCalendarView::collectionViewNumberOfItemsInSection(CollectionView&, long section) {
    // A section out of range counts as empty rather than reading past the months.
    return section >= 0 && section < long(calendarMonth_.size()) ? long(calendarMonth_[section].size()) : 0;
}

CollectionViewCellPtr GYZCalendarView::collectionViewCellForItemAtIndexPath(CollectionView& cv, const IndexPath& p) {
    auto cell = std::static_pointer_cast<GYZCalendarCollectionCell>(
        cv.dequeueReusableCellWithReuseIdentifierForIndexPath(kDayCell, p));
    // Not range-checked here: the path must lie within the counts reported by the two methods
    // above.
    cell->setModel(calendarMonth_[p.section][p.row]);
    return cell;
}

std::shared_ptr<CollectionReusableView> GYZCalendarView::collectionViewViewForSupplementaryElementOfKindAtIndexPath(
    CollectionView& cv, const std::string& kind, const IndexPath& p) {
    if (kind != CollectionElementKindSectionHeader) return nullptr;
    auto header = std::static_pointer_cast<GYZCalendarMonthHeaderView>(
        cv.dequeueReusableSupplementaryViewOfKindWithReuseIdentifierForIndexPath(kind, kMonthHeader, p));
    const auto& month = calendarMonth_[p.section];
    // Index 15 is sure to be a day of the month itself. At most 6 fillers come first, so it is day
    // 10 at the earliest and day 16 at the latest, while index 0 may belong to the month before.
    if (month.size() > 15 && header->masterLabel())
        header->masterLabel()->setText(WeizhangSupport::format(
            platform::localized("weizhang_year_month"),
            {std::to_string(month[15].year), std::to_string(month[15].month)}));
    header->setBackgroundColor(Color::white());
    return header;
}

void GYZCalendarView::collectionViewDidSelectItemAtIndexPath(CollectionView& cv, const IndexPath& p) {
    // A copy, not a reference, so the record outlives calendarMonth_ if the block releases the
    // view.
    const GYZCalendarModel record = calendarMonth_[p.section][p.row];
    // Taps on fillers, unavailable days, weekends and holidays change nothing and do not reach the
    // block.
    if (record.style == GYZCalendarModel::kOpen || record.style == GYZCalendarModel::kSelected ||
        record.style == GYZCalendarModel::kStarDay) {
        // Comes before the block, so the owner already sees the logic's updated state there.
        calendarLogic_.selectLogic(record);
        if (calendarBlock_) {
            auto block = calendarBlock_;  // the owner may let the view go in it
            block(record);
        }
    }
    cv.reloadData();
}
