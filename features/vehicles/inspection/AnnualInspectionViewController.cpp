/*
 * Lets the user pick a city and a day and passes both, with the car, to the station list. Loading
 * fills the city arrays, builds the views and then asks for the marked days, in that order,
 * because the views and the request read the arrays. The three buttons share one handler that goes
 * by tag, and the day comes back from the chooser as a notification. The text of the day label is
 * itself the record of the choice: while it shows the placeholder, no day is chosen. The lists of
 * marked days are shared by pointer with the screens pushed from here.
 */
#include "features/vehicles/inspection/AnnualInspectionViewController.h"

#include "app/MyAlertManager.h"
#include "app/UIButtonButtonStyle.h"
#include "app/transport/PostUtil.h"
#include "features/vehicles/calendar/GYZCalendar.h"
#include "features/vehicles/inspection/AnnualInspectionDateChooseViewController.h"
#include "features/vehicles/inspection/CheckStationListViewController.h"
#include "features/vehicles/inspection/InspectionSupport.h"
#include "features/vehicles/state/VehicleReply.h"
#include "features/vehicles/violations/WeizhangSupport.h"
#include "messages/life/QueryStarDay.pb.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Notification.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Animation.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/LayoutCheck.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TapGestureRecognizer.h"

using namespace platform;
using W = WeizhangSupport;

namespace {
const RegisterViewController<AnnualInspectionViewController> registeredAnnualInspectionViewController(
    AnnualInspectionViewController::kClassName);
constexpr double kRowHeight = 70;
}  // namespace

// The observer is registered with this as its owner, so it has to be taken out before the object
// is gone.
AnnualInspectionViewController::~AnnualInspectionViewController() {
    NotificationCenter::defaultCenter().removeObserversOwnedBy(this);
}

void AnnualInspectionViewController::viewDidLoad() {
    PelixBaseViewController::viewDidLoad();
    setTitleString(platform::localized("inspection_appoitment"));
    setLeftButtonHiden(false);
    selectedCity_ = 0;
    // Names and codes are added in step, so one index serves both arrays.
    for (const auto& city : InspectionSupport::cities()) {
        allCityArray_.push_back(platform::localized(city.first));
        citycodeArray_.push_back(city.second);
    }
    initViews();
    queryStarDay();
}

// Adds a caption, a value, an arrow and a clear button to the view, and hands the value label back
// through the reference so that the caller can change its text later. The tag decides which case
// of buttonTouch the row runs.
std::shared_ptr<Button> AnnualInspectionViewController::addRow(double y, const std::string& caption,
                                                               std::shared_ptr<Label>& value, const std::string& text,
                                                               long tag) {
    const double w = width(), m = margin();
    // Measured on a fixed sample of four characters, not on the caption, so that the values of
    // both rows start at the same x whatever their captions say.
    const double captionWidth = W::label({}, "测试文字", 12, "313131")->sizeThatFits({w, kRowHeight}).width;
    view()->addSubview(W::label({m, y, captionWidth, kRowHeight}, caption, 12, "313131"));
    const double x = m + captionWidth + 36;
    // The width leaves room for the 24-point arrow and a margin on either side of it: the value
    // ends at w - 2m - 24 and the arrow starts at w - m - 24.
    value = W::label({x, y, w - (24 + 2 * m) - x, kRowHeight}, text, 16, "313131");
    view()->addSubview(value);
    auto arrow = std::make_shared<ImageView>(Rect{w - m - 24, y + (kRowHeight - 24) / 2, 24, 24});
    arrow->setImage(Image::named("5_进入按钮"));
    view()->addSubview(arrow);
    // Covers the value's frame and is added after it, so it lies on top and takes the touch.
    auto button = std::make_shared<Button>(value->frame());
    LayoutCheck::allow(button, LayoutCheck::MayBeBlank, "the touch area of the value's row");  // the touch area of the value's row
    button->setTag(tag);
    button->setAccessibilityLabel(caption);
    button->addTargetActionForControlEvents(weakSelf<AnnualInspectionViewController>(),
                                            &AnnualInspectionViewController::buttonTouch, ControlEventTouchUpInside);
    view()->addSubview(button);
    return button;
}

void AnnualInspectionViewController::initViews() {
    const double w = width(), m = margin();
    addRow(0, platform::localized("life_city"), cityNameLabel_,
           allCityArray_.empty() ? platform::localized("text_tessary") : allCityArray_[0], 1);
    // Matches the top of the first row's arrow, (70 - 24) / 2 = 23, and is where the city list
    // drops down from.
    cityArrowTop_ = (kRowHeight - 24) / 2;
    addRow(kRowHeight, platform::localized("year_check_time"), pubNameLabel_, platform::localized("plz_choose"), 2);
    for (double y : {kRowHeight, 2 * kRowHeight}) {
        auto line = std::make_shared<View>(Rect{m, y, contentWidth(), 1});
        line->setBackgroundColor(W::color("d5d5d5"));
        view()->addSubview(line);
    }
    nextButton_ = std::make_shared<Button>(
        Rect{buttonMargin(), 2 * kRowHeight + buttonMargin(), w - 2 * buttonMargin(), buttonHeight()});
    UIButtonButtonStyle::setButtonStyleAndTextAndTag(*nextButton_, "1", platform::localized("appoint"), 3);
    nextButton_->addTargetActionForControlEvents(weakSelf<AnnualInspectionViewController>(),
                                                 &AnnualInspectionViewController::buttonTouch,
                                                 ControlEventTouchUpInside);
    view()->addSubview(nextButton_);
    auto hint = W::label({0, nextButton_->frame().maxY() + 30, w, 30},
                         platform::localized("目前只支持Tessary地区年检预约"), 12, "757575");
    hint->setTextAlignment(TextAlignment::Center);
    view()->addSubview(hint);

    // Starts hidden and with no height; buttonTouch opens it. It is added after the rows and the
    // button so that it covers them when open.
    cityTableView_ = std::make_shared<TableView>(Rect{w - 2 * m - 164, cityArrowTop_, 100, 0}, TableViewStyle::Plain);
    cityTableView_->setBackgroundColor(Color::white());
    cityTableView_->layer()->setCornerRadius(4);
    cityTableView_->layer()->setBorderWidth(1);
    cityTableView_->layer()->setBorderColor(W::color("d2d2d2"));
    cityTableView_->setClipsToBounds(true);
    cityTableView_->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    cityTableView_->setShowsVerticalScrollIndicator(false);
    cityTableView_->setTableFooterView(std::make_shared<View>(Rect{}));
    auto self = sharedAs<AnnualInspectionViewController>();
    // Held weakly, since the screen owns the table and strong pointers back would form a cycle.
    cityTableView_->setDataSource(std::weak_ptr<TableViewDataSource>(self));
    cityTableView_->setDelegate(std::weak_ptr<TableViewDelegate>(self));
    cityTableView_->setHidden(true);
    view()->addSubview(cityTableView_);

    auto tap = std::make_shared<TapGestureRecognizer>();
    tap->addAction([weak = weakSelf<AnnualInspectionViewController>()](GestureRecognizer&) {
        if (auto s = weak.lock()) s->backgroundTap();
    });
    // Lets a touch go on to the view under it, so that the buttons keep working while the
    // recognizer watches the whole screen.
    tap->setCancelsTouchesInView(false);
    tap->setDelegate(std::weak_ptr<GestureRecognizerDelegate>(self));
    view()->addGestureRecognizer(tap);
}

// Sends the code of the selected city, which is the first one when called from viewDidLoad. The
// last argument is the name that comes back with the reply and by which the callback knows it.
void AnnualInspectionViewController::queryStarDay() {
    const std::string area = citycodeArray_.empty() ? "" : citycodeArray_[std::size_t(selectedCity_)];
    auto message = W::signedIn<QueryStarDay>().setAreaId(area).build();
    PostUtil::create()->newMsgTypeContentDelegateWithName(
        "queryStarDay", message->data(),
        std::static_pointer_cast<PostCallBackDelegate>(sharedAs<AnnualInspectionViewController>()), "queryStarDay");
}

void AnnualInspectionViewController::callBackStringErrorCodeWithName(const Value* reply, long code,
                                                                     const std::string& name) {
    // Failed calls and replies to other names are dropped, which leaves the lists as they were, so
    // the calendar opens without marks.
    if (code != 1 || name != "queryStarDay") return;
    const auto read = VehicleReply::read<QueryStarDay::Reply>(reply);
    if (read.head.resultCode() != "0") return;
    for (const auto& item : read.content.resultListList()) {
        // Adds to the existing vectors instead of replacing them: a chooser or station list
        // already opened holds the same pointers. Type "1" is a star day and "0" a holiday; other
        // types are passed over. Nothing is cleared, so asking a second time would enter the days
        // twice.
        if (item.dayType() == "1") vipDaysArray_->push_back(item.starDay());
        else if (item.dayType() == "0") holidayDaysArray_->push_back(item.starDay());
    }
}

void AnnualInspectionViewController::viewWillAppear(bool animated) {
    PelixBaseViewController::viewWillAppear(animated);
    auto& center = NotificationCenter::defaultCenter();
    // This runs at each appearance, also on return from a pushed screen. Removing the old observer
    // first keeps one registered, so a posted day is handled once. It stays registered while the
    // chooser is on top, which is when the day is posted.
    center.removeObserversOwnedBy(this, kDateChooseResult);
    center.addObserver(
        kDateChooseResult,
        [weak = weakSelf<AnnualInspectionViewController>()](const Notification& n) {
            if (auto s = weak.lock()) s->getDate(n);
        },
        this);
}

void AnnualInspectionViewController::getDate(const Notification& n) {
    // Without a string under the key the label keeps its text, so a malformed notification cannot
    // wipe a chosen day.
    if (n.userInfo().is_object() && n.userInfo().contains(kDateChoose) && n.userInfo()[kDateChoose].is_string())
        pubNameLabel_->setText(n.userInfo()[kDateChoose].get<std::string>());
}

void AnnualInspectionViewController::buttonTouch(Control& sender) {
    const std::string unchosen = platform::localized("plz_choose");
    switch (sender.tag()) {
        case 1: {
            // The list is set back to no height before it is shown, so it unrolls from the top at
            // each opening. It grows to 280, which is seven rows of 40; further cities are reached
            // by scrolling.
            Rect f = cityTableView_->frame();
            cityTableView_->setFrame({f.x(), f.y(), f.width(), 0});
            cityTableView_->setHidden(false);
            auto table = cityTableView_;
            View::animateWithDurationAnimations(0.4, [table, f] { table->setFrame({f.x(), f.y(), f.width(), 280}); });
            // Needed on reopening too, since the cells colour the chosen city and it may have
            // changed since.
            cityTableView_->reloadData();
            break;
        }
        case 2: {
            auto chooser = std::make_shared<AnnualInspectionDateChooseViewController>();
            // Passes the pointers and not copies, so both screens look at the same lists.
            chooser->setVipDaysArray(vipDaysArray_);
            chooser->setHolidayDaysArray(holidayDaysArray_);
            // The placeholder is not a date and must not reach the chooser, which would parse it.
            // Left unset, it also tells the chooser that no day was chosen before.
            if (pubNameLabel_->text() != unchosen) chooser->setHasDateStr(pubNameLabel_->text());
            if (auto nav = navigationController()) nav->pushViewControllerAnimated(chooser, true);
            break;
        }
        case 3: {
            if (pubNameLabel_->text() == unchosen)
                return alertManager()->showAlertMessage(platform::localized("msg_pls_select_appoint_date"));
            auto list = std::make_shared<CheckStationListViewController>();
            list->setDataStr(pubNameLabel_->text());
            list->setCityCode(citycodeArray_.empty() ? "" : citycodeArray_[std::size_t(selectedCity_)]);
            list->setMyCarBean(myCarBean_);
            list->setInvalidDays({});
            const Date today = Clock::now();
            // The first day on offer is the second after today, the same day the chooser falls
            // back on.
            list->setStartDay(GYZCalendar::stringFromDate(GYZCalendar::dayInTheFollowingDay(today, 2)));
            // Today plus the days left in this month plus the days of next month.
            const auto day = GYZCalendar::YMDComponents(today).day.value_or(1);
            const std::int32_t rest = std::int32_t(GYZCalendar::numberOfDaysInCurrentMonth(today) - day);
            const std::int32_t next =
                std::int32_t(GYZCalendar::numberOfDaysInCurrentMonth(GYZCalendar::dayInTheFollowingMonth(today)));
            // On 7 March rest is 31 - 7 = 24 and next is 30, so the last day is 54 days on, 30
            // April. The chooser counts 55 because it includes today.
            list->setEndDay(GYZCalendar::stringFromDate(GYZCalendar::dayInTheFollowingDay(today, rest + next)));
            list->setVipDaysArray(vipDaysArray_);
            list->setHolidayDaysArray(holidayDaysArray_);
            if (auto nav = navigationController()) nav->pushViewControllerAnimated(list, true);
            break;
        }
        default:
            break;
    }
}

void AnnualInspectionViewController::backgroundTap() { cityTableView_->setHidden(true); }

// Climbs from the touched view through its parents. Without the refusal the background tap would
// also fire for a city row and hide the list under the selection.
bool AnnualInspectionViewController::gestureRecognizerShouldReceiveTouch(GestureRecognizer&, const Touch& touch) {
    // A touch on a city row belongs to the list.
    for (auto v = touch.view(); v; v = v->superview())
        if (auto cell = std::dynamic_pointer_cast<TableViewCell>(v)) return false;
    return true;
}

long AnnualInspectionViewController::tableViewNumberOfRowsInSection(TableView&, long) {
    return long(allCityArray_.size());
}

TableViewCellPtr AnnualInspectionViewController::tableViewCellForRowAtIndexPath(TableView& t, const IndexPath& p) {
    auto cell = t.dequeueReusableCellWithIdentifier("cell_identifiter");
    // The subviews are made once per cell and found again by tag 1 when it is reused, so the text
    // and colour have to be set below on each pass.
    if (!cell) {
        cell = std::make_shared<TableViewCell>(TableViewCellStyle::Default, "cell_identifiter");
        cell->setBackgroundColor(Color::clear());
        auto label = W::label({0, 0, 100, 40}, "", 12, "313131");
        label->setTextAlignment(TextAlignment::Center);
        label->setTag(1);
        cell->contentView()->addSubview(label);
        auto line = std::make_shared<View>(Rect{15, 39, 70, 1});
        line->setBackgroundColor(W::color("d2d2d2"));
        cell->contentView()->addSubview(line);
    }
    auto label = std::static_pointer_cast<Label>(cell->contentView()->viewWithTag(1));
    const std::string& name = allCityArray_[std::size_t(p.row)];
    label->setText(name);
    // Both colours are set explicitly, as a reused cell may still carry the highlight of another
    // city. The match is by name against the label, not by index.
    label->setTextColor(W::color(name == cityNameLabel_->text() ? "0091ea" : "313131"));
    return cell;
}

void AnnualInspectionViewController::tableViewDidSelectRowAtIndexPath(TableView& t, const IndexPath& p) {
    // Guards the index before it is stored, because selectedCity_ later reads citycodeArray_
    // without a check of its own.
    if (p.row < 0 || p.row >= long(allCityArray_.size())) return;
    cityNameLabel_->setText(allCityArray_[std::size_t(p.row)]);
    cityTableView_->setHidden(true);
    selectedCity_ = int(p.row);
    t.deselectRowAtIndexPathAnimated(p, false);
}
