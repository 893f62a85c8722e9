/*
 * Lists the stations that have slots in one area on one day, and lets the user step the day, pull
 * to refresh and open a station. Loading the screen, changing the day and pulling the table all
 * lead to getInspectStationInfo, whose reply refills dataArray_. That array feeds the row count,
 * the cells and the selection, so a change to it while the table is shown must be followed by a
 * reload. On loading and on a day change, a star day closed to the user's level shows a notice in
 * place of the query.
 */
#include "features/vehicles/inspection/CheckStationListViewController.h"

#include <algorithm>

#include "app/MyAlertManager.h"
#include "app/transport/PostUtil.h"
#include "app/widgets/EMAsyncImageView.h"
#include "features/vehicles/calendar/GYZCalendar.h"
#include "features/vehicles/inspection/CheckStationDetailViewController.h"
#include "features/vehicles/inspection/InspectionSupport.h"
#include "features/vehicles/state/VehicleReply.h"
#include "features/vehicles/violations/WeizhangSupport.h"
#include "messages/life/GetInspectStationInfo.pb.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Dispatch.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableViewCell.h"

using namespace platform;
using W = WeizhangSupport;

namespace {
const RegisterViewController<CheckStationListViewController> registeredCheckStationListViewController(
    CheckStationListViewController::kClassName);
// These tags tie the subviews made once for a cell to the later lookups that fill them; picture
// and labels are cast by tag, so a tag must keep its view type.
enum RowTag : long { kPicture = 1, kName, kAddress, kPlaces };
}  // namespace

void CheckStationListViewController::viewDidLoad() {
    PelixBaseViewController::viewDidLoad();
    setTitleString(platform::localized("choose_inspect_station"));
    setLeftButtonHiden(false);
    // Emptied before the table exists, so its first row count is 0.
    dataArray_.clear();
    initViews();
    if (checkReserveOnStarDay()) showNotice("msg_not_reserve_star_day");
    else getInspectStationInfo();
}

// The date label is 160 wide and centred, and the two day buttons share what is left. With a width
// of 320, labelX is 80, and the buttons are 80 wide at 0 and 240.
void CheckStationListViewController::initViews() {
    const double w = width();
    auto bar = std::make_shared<View>(Rect{0, 0, w, 40});
    bar->setBackgroundColor(W::color("f5f5f5"));
    view()->addSubview(bar);
    const double labelX = (w - 160) / 2;
    dateLabel_ = W::label({labelX, 0, 160, 40}, dataStr_, 16, "757575");
    dateLabel_->setTextAlignment(TextAlignment::Center);
    bar->addSubview(dateLabel_);
    // Tag 1 steps a day back and tag 2 a day forward in buttonTouch.
    auto dayButton = [&](double x, const char* key, long tag) {
        auto b = std::make_shared<Button>(Rect{x, 0, labelX, 40});
        b->setTitleForState(platform::localized(key));
        b->titleLabel()->setFont(Font::systemFontOfSize(16));
        b->setTitleColorForState(W::color("0091ea"));
        b->setTag(tag);
        b->addTargetActionForControlEvents(weakSelf<CheckStationListViewController>(),
                                           &CheckStationListViewController::buttonTouch, ControlEventTouchUpInside);
        bar->addSubview(b);
        return b;
    };
    leftDateButton_ = dayButton(0, "last_day", 1);
    rightDateButton_ = dayButton(labelX + 160, "next_day", 2);
    auto me = sharedAs<CheckStationListViewController>();
    // The table begins under the 40-point bar, so its height gives up those 40 as well as the 64.
    mTableview_ = W::pullingTable({0, 40, w, double(height()) - 64 - 40}, me, me, me);
    view()->addSubview(mTableview_);
}

// True when the shown day is a star day and the user's level is 3 or lower. The hyphens are
// removed from a copy, so a day written yyyy-mm-dd is looked up as yyyymmdd, while dataStr_ keeps
// its form for the label and the request.
bool CheckStationListViewController::checkReserveOnStarDay() const {
    if (InspectionSupport::starLevel() > 3) return false;
    std::string day = dataStr_;
    day.erase(std::remove(day.begin(), day.end(), '-'), day.end());
    // The null test comes first: without a list no day counts as a star day.
    return vipDaysArray_ && std::find(vipDaysArray_->begin(), vipDaysArray_->end(), day) != vipDaysArray_->end();
}

// Takes a localization key, not a finished text. The box is fetched after the empty view is
// switched on, and the text goes to the labels directly inside it; without a box nothing is
// written.
void CheckStationListViewController::showNotice(const std::string& key) {
    showEmptyMessageView(false);
    showEmptyMessageView(true);
    if (auto box = emptyLabel())
        for (const auto& sub : box->subviews())
            if (auto label = std::dynamic_pointer_cast<Label>(sub)) label->setText(platform::localized(key));
}

void CheckStationListViewController::buttonTouch(Control& sender) {
    const long tag = sender.tag();
    if (tag != 1 && tag != 2) return;
    // The limits are tested by equality, not by order. This holds as long as the day starts inside
    // the range and all three strings share one format, since the day moves by a single step.
    if (dataStr_ == (tag == 1 ? startDay_ : endDay_))
        return alertManager()->showAlertMessage(platform::localized("msg_out_of_reserve_date_range"));
    auto shown = GYZCalendar::dateFromString(dataStr_);
    // A day that cannot be parsed leaves the label, the rows and the day as they were.
    if (!shown) return;
    // Goes through a real date, so a step across the end of a month or year comes out right.
    dataStr_ = GYZCalendar::stringFromDate(GYZCalendar::dayInTheFollowingDay(*shown, tag == 1 ? -1 : 1));
    dateLabel_->setText(dataStr_);
    // The old day's rows go at once, so none of them can be opened under the new date while the
    // reply is pending.
    dataArray_.clear();
    mTableview_->reloadData();
    if (checkReserveOnStarDay()) return showNotice("msg_not_reserve_star_day");
    // Takes away a notice left by the day shown before.
    showEmptyMessageView(false);
    getInspectStationInfo();
}

// Uses the area and day as they stand when it is called. The request name at the end is the one
// the callback checks.
void CheckStationListViewController::getInspectStationInfo() {
    alertManager()->showLoadingMessageOnView(platform::localized("label_quering"), view());
    auto message = W::signedIn<GetInspectStationInfo>().setAreaId(cityCode_).setInspectTime(dataStr_).build();
    PostUtil::create()->newMsgTypeContentDelegateWithName(
        "getInspectStationInfo", message->data(),
        std::static_pointer_cast<PostCallBackDelegate>(sharedAs<CheckStationListViewController>()),
        "getInspectStationInfo");
}

void CheckStationListViewController::pullingTableViewDidStartRefreshing(PullingRefreshTableView&) {
    auto self = sharedAs<CheckStationListViewController>();
    // The query runs one second after the pull. The captured pointer keeps the screen alive until
    // then, and the day is read when the query runs, not when the table was pulled.
    Dispatch::main().after(std::chrono::seconds(1), [self] { self->getInspectStationInfo(); });
}

void CheckStationListViewController::callBackStringErrorCodeWithName(const Value* reply, long code,
                                                                     const std::string& name) {
    if (name != "getInspectStationInfo") return;
    alertManager()->hideLoadingViewNow();
    // The rows are dropped before the outcome is known, so after a failure the table is empty and
    // does not show old stations.
    dataArray_.clear();
    mTableview_->reloadData();
    if (code == 0) {
        // Ends the table's loading state, which a pull may have started; the refused and the
        // successful reply do the same.
        mTableview_->tableViewDidFinishedLoading();
        return W::toast(platform::localized("network_fail"));
    }
    if (code != 1) return;
    const auto read = VehicleReply::read<GetInspectStationInfo::Reply>(reply);
    if (read.head.resultCode() != "0") {
        W::toast(platform::localized("search_failed"));
        return mTableview_->tableViewDidFinishedLoading();
    }
    // Stations without a slot are left out. This also means that a detail screen opened from here
    // has a first slot to preselect.
    for (const auto& station : read.content.resultListList())
        if (!station.resultList2List().empty()) dataArray_.push_back(station);
    if (dataArray_.empty()) {
        showNotice("current_no_data");
    } else {
        showEmptyMessageView(false);
    }
    mTableview_->reloadData();
    mTableview_->tableViewDidFinishedLoading();
}

// With 5 of 20 places in the morning and 3 of 10 in the afternoon, the line is the morning prefix
// with "5/20", a space, and the afternoon prefix with "3/10". The space stays when one half is
// missing.
std::string CheckStationListViewController::placesLine(const GetInspectStationInfoRsp::Station& station) {
    std::string am, pm;
    for (const auto& slot : station.resultList2List()) {
        const std::string& type = slot.timeType();
        // Null marks a slot of another type, which is skipped.
        std::string* text = type == "AM" ? &am : type == "PM" ? &pm : nullptr;
        if (!text) continue;
        *text += platform::localized(type == "AM" ? "am_place" : "pm_place") + slot.placesRset() + "/" + slot.places();
    }
    return am + " " + pm;
}

// Subviews are made only for a new cell; a reused one still holds another row's content, so
// everything below the creation block must be set again for each row.
TableViewCellPtr CheckStationListViewController::tableViewCellForRowAtIndexPath(TableView& t, const IndexPath& p) {
    const double w = width(), m = margin();
    auto cell = t.dequeueReusableCellWithIdentifier("cell_identifiter");
    if (!cell) {
        cell = std::make_shared<TableViewCell>(TableViewCellStyle::Default, "cell_identifiter");
        auto picture = std::make_shared<EMAsyncImageView>(Rect{m, 10, 90, 90});
        picture->setBackgroundColor(Color{2 / 3.0, 2 / 3.0, 2 / 3.0, 0.75});
        picture->setTag(kPicture);
        cell->contentView()->addSubview(picture);
        for (long tag : {kName, kAddress, kPlaces}) {
            // Starts without a frame, because place() sizes the label once its text is known.
            auto label = W::label({}, "", tag == kName ? 16 : 12,
                                  tag == kName ? "313131" : tag == kAddress ? "757575" : "ff9000");
            label->setNumberOfLines(tag == kPlaces ? 1 : 0);
            label->setTag(tag);
            cell->contentView()->addSubview(label);
        }
        auto arrow = std::make_shared<ImageView>(Rect{w - 46, 43, 24, 24});
        arrow->setImage(Image::named("5_进入按钮"));
        cell->contentView()->addSubview(arrow);
    }
    const auto& station = dataArray_[std::size_t(p.row)];
    // Called for stations without a picture too, since a reused view was last given another row's.
    std::static_pointer_cast<EMAsyncImageView>(cell->contentView()->viewWithTag(kPicture))
        ->setImageUrl(VehicleReply::given(station.hasPics(), station.pics()));
    // The text column lies between the picture and the arrow. With a width of 320 and a margin of
    // 10, x is 115 and cw is 320 - 46 - 115 = 159.
    const double x = m + 90 + 15, cw = w - 46 - x;
    double y = 10;
    // Fits one label to its text, at most 200 high, and moves y to its bottom edge. The three
    // calls below must keep their order, as each label hangs under the one before.
    auto place = [&](long tag, const std::string& text, double gap) {
        auto label = std::static_pointer_cast<Label>(cell->contentView()->viewWithTag(tag));
        label->setText(text);
        const double h = std::min(200.0, label->sizeThatFits({cw, 200}).height);
        label->setFrame({x, y + gap, cw, h});
        y = label->frame().maxY();
    };
    place(kName, station.stationName(), 0);
    place(kAddress, station.address(), 0);
    place(kPlaces, placesLine(station), 10);
    return cell;
}

void CheckStationListViewController::tableViewDidSelectRowAtIndexPath(TableView& t, const IndexPath& p) {
    t.deselectRowAtIndexPathAnimated(p, false);
    // Guards the index against rows that have changed since the table was drawn.
    if (p.row < 0 || p.row >= long(dataArray_.size())) return;
    auto detail = std::make_shared<CheckStationDetailViewController>();
    // The detail gets its own copy of the station, so a later refresh of this list does not alter
    // it. The car, in contrast, is shared.
    detail->setDataDic(dataArray_[std::size_t(p.row)]);
    detail->setMyCarBean(myCarBean_);
    if (auto nav = navigationController()) nav->pushViewControllerAnimated(detail, true);
}
