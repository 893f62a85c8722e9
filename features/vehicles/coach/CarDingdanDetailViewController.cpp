/*
 * Shows the coach runs of one day and lets the user step to another day or open the order form for
 * a run. viewDidLoad builds the day bar and the table, then asks for the first day through
 * queryRuns; touchAction moves the day and asks again. Replies reach
 * callBackStringErrorCodeAndStatus, which replaces runs_ and reloads the table, whose methods read
 * their rows from runs_. The opener must hand over station, city and day before the view loads.
 */
#include "features/vehicles/coach/CarDingdanDetailViewController.h"

#include <utility>

#include "app/PXDateUtil.h"
#include "features/vehicles/coach/CoachTicketService.h"
#include "features/vehicles/coach/TripCarDingDanViewController.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Calendar.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutCheck.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableViewCell.h"

using namespace platform;

namespace {
const RegisterViewController<CarDingdanDetailViewController> registeredCarDingdanDetailViewController(
    CarDingdanDetailViewController::kClassName);

using platform::localized;

std::shared_ptr<Label> greyLabel(const Rect& frame, const std::string& text, TextAlignment alignment) {
    auto label = std::make_shared<Label>(frame);
    label->setText(text);
    label->setFont(Font::systemFontOfSize(16));
    label->setTextColor(Color::rgb(117, 117, 117));
    label->setTextAlignment(alignment);
    return label;
}
}  // namespace

// Uses the device's time zone, and a POSIX locale so that regional settings do not alter the form.
// touchAction depends on this fixed form to compare days as text.
std::string CarDingdanDetailViewController::dayOf(Date date) {
    return DateFormatter("yyyy-MM-dd", TimeZone::device(), Locale::posix()).stringFromDate(date);
}

void CarDingdanDetailViewController::viewDidLoad() {
    PelixBaseViewController::viewDidLoad();
    setTitleString(titleStr_);
    setLeftButtonHiden(false);
    runs_.clear();
    nowTime_ = PXDateUtil::getNowDateStrByFormateString("yyyy-MM-dd");

    const double w = width();
    auto bar = std::make_shared<View>(Rect{0, 0, w, 44});
    bar->setBackgroundColor(Color::rgb(241, 241, 241));
    auto self = weakSelf<CarDingdanDetailViewController>();
    // The button gets a weak target: the screen owns the view and the view owns the button, so a
    // strong link back would keep all of them alive.
    auto dayButton = [&](const Rect& frame, const char* key, long tag) {
        auto button = std::make_shared<Button>(frame);
        button->setTitleForState(localized(key));
        button->setTitleColorForState(Color::rgb(117, 117, 117));
        button->titleLabel()->setFont(Font::systemFontOfSize(16));
        button->setTag(tag);
        button->addTargetActionForControlEvents(self, &CarDingdanDetailViewController::touchAction,
                                                ControlEventTouchUpInside);
        bar->addSubview(button);
    };
    dayButton({0, 0, 80, 44}, "car_previous_day", kPreviousDayTag);
    // The text comes from selectDate_, while the first query uses departDateStr_, so both must
    // name the same day.
    timeTitleLabel_ = greyLabel({80, 0, w - 160, 44}, dayOf(selectDate_), TextAlignment::Center);
    bar->addSubview(timeTitleLabel_);
    dayButton({w - 80, 0, 80, 44}, "car_next_day", kNextDayTag);
    view()->addSubview(bar);

    detailTableView_ = std::make_shared<TableView>(Rect{0, 44, w, view()->bounds().height() - 108});
    detailTableView_->setRowHeight(55);
    detailTableView_->setTableFooterView(std::make_shared<View>(Rect{}));
    auto me = sharedAs<CarDingdanDetailViewController>();
    detailTableView_->setDataSource(std::weak_ptr<TableViewDataSource>(me));
    detailTableView_->setDelegate(std::weak_ptr<TableViewDelegate>(me));
    view()->addSubview(detailTableView_);

    queryRuns(departDateStr_);
}

// Sends one request for the given day; the answer comes back later with the status 0 passed here.
// titleStr_ serves twice, as screen title and, encoded, as the station name sent.
void CarDingdanDetailViewController::queryRuns(const std::string& day) {
    CoachTicketService::send("querybuslines",
                             {{"tyid", departCityIdStr_},
                              {"ecode", terminalStationIdStr_},
                              {"ename", CoachTicketService::componentEncoded(titleStr_)},
                              {"date", day},
                              {"scode", ""}},
                             std::static_pointer_cast<PostCallBackDelegate>(sharedAs<CarDingdanDetailViewController>()), 0);
}

// Ignores senders without a day tag. selectDate_, the label and the query follow after the checks,
// so a refused step leaves the screen on the day it showed.
void CarDingdanDetailViewController::touchAction(Control& sender) {
    const long tag = sender.tag();
    if (tag != kPreviousDayTag && tag != kNextDayTag) return;
    // One calendar day, not a fixed number of seconds: a clock change skips or repeats no day.
    auto next = Calendar::current().dateByAddingUnitValueToDate(CalendarUnit::Day, tag == kNextDayTag ? 1 : -1,
                                                                selectDate_);
    if (!next) return;
    const std::string day = dayOf(*next);
    // With today on show, a step back gives yesterday, which sorts before nowTime_ and is refused;
    // from tomorrow it gives today, which is equal and passes. Steps forward have no limit here.
    if (tag == kPreviousDayTag && day < nowTime_) {  // both "yyyy-MM-dd": text order is date order
        CoachTicketService::toast(localized("car_out_date"), view());
        return;
    }
    selectDate_ = *next;
    timeTitleLabel_->setText(day);
    queryRuns(day);
}

void CarDingdanDetailViewController::callBackStringErrorCodeAndStatus(const Value* reply, long code, int status) {
    if (status != 0) return;
    auto ok = CoachTicketService::accepted(reply, code, "exception_occured", view());
    if (!ok) return;
    const auto runs = CoachTicketService::read<QueryBusLinesRsp>(*ok);
    // Copied because the parsed reply ends with this method. The reload must follow, since the
    // table's row numbers are indexes into runs_.
    runs_.assign(runs.resultListList().begin(), runs.resultListList().end());
    detailTableView_->reloadData();
}

long CarDingdanDetailViewController::tableViewNumberOfRowsInSection(TableView&, long) {
    return static_cast<long>(runs_.size());
}

// Builds a new cell on each call, so labels never pile up on a reused one. On a width of 320 the
// time takes 0 to 100, the icon 108 to 126, the stations 135 to 218 and the price 220 to 290,
// leaving 30 points for the disclosure arrow.
TableViewCellPtr CarDingdanDetailViewController::tableViewCellForRowAtIndexPath(TableView& table, const IndexPath& path) {
    const CoachRun& run = runs_[path.row];
    const double w = table.bounds().width();
    auto cell = std::make_shared<TableViewCell>(TableViewCellStyle::Default, "run");
    cell->setAccessoryType(TableViewCellAccessoryType::DisclosureIndicator);
    cell->contentView()->addSubview(greyLabel({0, 0, 100, 55}, run.departtime(), TextAlignment::Center));
    auto start = std::make_shared<ImageView>(Image::named("label_start.png"));
    // Centred in the 55-point row: (55 - 18) / 2 = 18.5.
    start->setFrame({108, 18.5, 18, 18});
    cell->contentView()->addSubview(start);
    // The stations end where the price begins; a long name ends in an ellipsis.
    const double priceX = w - 100;
    // The pairs hold pointers, so no name is copied; run refers into runs_, which does not change
    // during the loop.
    for (auto [name, y] : {std::pair{&run.sname(), 0.0}, std::pair{&run.ename(), 27.5}}) {
        auto station = greyLabel({135, y, priceX - 2 - 135, 27.5}, *name, TextAlignment::Left);
        LayoutCheck::allow(station, LayoutCheck::MayCut, "a long station name ends in an ellipsis where the price begins");
        cell->contentView()->addSubview(station);
    }
    cell->contentView()->addSubview(
        greyLabel({priceX, 0, 70, 55}, "¥" + run.price() + localized("text_yuan"), TextAlignment::Center));
    return cell;
}

void CarDingdanDetailViewController::tableViewDidSelectRowAtIndexPath(TableView& table, const IndexPath& path) {
    // The tapped run is not left grey behind the order form: the user comes back to the list as it was.
    table.deselectRowAtIndexPathAnimated(path, false);
    const CoachRun& run = runs_[path.row];
    // The form gets the date and time of the run itself, not selectDate_, so it shows what the
    // service returned for this run.
    auto form = std::make_shared<TripCarDingDanViewController>();
    form->setPiaoJiaStr(run.price());
    form->setBusNumberStr(run.regularno());
    form->setBusLineStr(run.linename());
    form->setStartStationIdStr(run.scode());
    form->setTyid(run.tyid());
    form->setStartStationNameStr(run.sname());
    form->setTerminalStationIdStr(run.ecode());
    form->setTerminalStationNameStr(run.ename());
    form->setDepartDateStr(run.departdate());
    form->setDepartTimeStr(run.departtime());
    if (auto nav = navigationController()) nav->pushViewControllerAnimated(form, true);
}
