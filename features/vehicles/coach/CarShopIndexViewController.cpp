/*
 * Lets the user choose a departure city, a day and a destination station, then opens the list of
 * coach runs for them. viewDidLoad builds the form, shows today and requests the departure cities
 * with status 0; the query button sends the typed station name with status 1.
 * callBackStringErrorCodeAndStatus takes both replies: cities fill the drop-down list, while
 * stations open the runs directly or go through a picker first. One object serves both tables, so
 * the table methods compare the table with stationListView_ to know which list to read.
 */
#include "features/vehicles/coach/CarShopIndexViewController.h"

#include <cstdio>

#include "app/PXDateUtil.h"
#include "app/UIButtonButtonStyle.h"
#include "app/UIColorExtend.h"
#include "app/UserContext.h"
#include "app/widgets/KZLinkLabel.h"
#include "app/widgets/NSAttributedStringEmotion.h"
#include "features/vehicles/coach/CarDingdanDetailViewController.h"
#include "features/vehicles/coach/CoachTicketService.h"
#include "features/vehicles/coach/MyCarOrderViewController.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Calendar.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/Window.h"
#include "platform/ui/web/WebView.h"

using namespace platform;

namespace {
const RegisterViewController<CarShopIndexViewController> registeredCarShopIndexViewController(
    CarShopIndexViewController::kClassName);

using platform::localized;
Color hex(const char* text) { return UIColorExtend::getColor(text); }

std::shared_ptr<Label> caption(const Rect& frame, const std::string& text, double size, const char* colour) {
    auto label = std::make_shared<Label>(frame);
    label->setText(text);
    label->setFont(Font::systemFontOfSize(size));
    label->setTextColor(hex(colour));
    return label;
}

// Pads the numbers, so month 3 and day 7 end as "-03-07". The result is also the date text that
// goes out with the first query for runs. With a four-digit year it needs 11 bytes including the
// closing zero; snprintf cuts longer text to fit.
std::string dayText(int year, int month, int day) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
    return text;
}

// Returns the year for index 0, the month for 1 and the day otherwise; a month written "03" gives
// 3. A part that cannot be read stays 0.
int part(const std::string& text, int index) {
    int year = 0, month = 0, day = 0;
    std::sscanf(text.c_str(), "%d-%d-%d", &year, &month, &day);
    return index == 0 ? year : index == 1 ? month : day;
}
}  // namespace

void CarShopIndexViewController::viewDidLoad() {
    PelixBaseViewController::viewDidLoad();
    userContext_ = UserContext::getInstance();
    // The title arrives as a JSON value. Null or empty text falls back to the localized default,
    // other text is used as it is, and any other type is shown in its JSON form, so the number 5
    // becomes "5".
    const bool untitled = titleFromLast_.is_null() || (titleFromLast_.is_string() && titleFromLast_.get<std::string>().empty());
    setTitleString(untitled ? localized("life_module_kydp")
                            : titleFromLast_.is_string() ? titleFromLast_.get<std::string>() : titleFromLast_.dump());
    setLeftButtonHiden(false);
    setRightButtonTitle(localized("business_order_title"));
    setRightButtonHiden(false);

    departCityId_.clear();
    nowTime_ = PXDateUtil::getNowDateStrByFormateString("yyyy-MM-dd");
    // Today in numbers is the limit for choosing a day and gives the month the calendar opens on.
    nowyear_ = part(nowTime_, 0), nowmonth_ = part(nowTime_, 1), nowday_ = part(nowTime_, 2);
    selectTimeStr_ = dayText(nowyear_, nowmonth_, nowday_);
    buildViews();
    // Must come after buildViews, because showDate writes to timeLabel_.
    showDate(Date::now());

    // Emptied because the reply handler appends cities instead of replacing them.
    dataStation_.clear();
    stationListView_->reloadData();
    CoachTicketService::send("queryalldepartcitys", Value::object(),
                             std::static_pointer_cast<PostCallBackDelegate>(sharedAs<CarShopIndexViewController>()), 0);
}

// Adds the views in stacking order: the drop-down list and the picker come last, so they lie over
// the form once they are unhidden. Buttons, tables and the link handler hold the screen weakly,
// since it owns them.
void CarShopIndexViewController::buildViews() {
    auto root = view();
    root->setBackgroundColor(hex("f5f5f5"));
    const double w = width();
    auto self = weakSelf<CarShopIndexViewController>();

    auto panel = std::make_shared<View>(Rect{0, 0, w, 90});
    panel->setBackgroundColor(Color::white());
    panel->layer()->setBorderWidth(0.6);
    panel->layer()->setBorderColor(hex("d5d5d5"));
    root->addSubview(panel);
    panel->addSubview(caption({15, 10, 120, 20}, localized("life_tran_start_city"), 13, "313131"));
    auto departure = std::make_shared<Button>(Rect{5, 40, 110, 40});
    departure->setTag(kDepartureTag);
    departure->addTargetActionForControlEvents(self, &CarShopIndexViewController::buttonTouch, ControlEventTouchUpInside);
    // The query button checks this label's text to see whether a city has been chosen, so it must
    // stay empty until then.
    nameBusstation_ = caption({0, 0, 90, 40}, "", 14, "757575");
    nameBusstation_->setTextAlignment(TextAlignment::Center);
    departure->addSubview(nameBusstation_);
    auto arrow = std::make_shared<ImageView>(Image::named("5_进入按钮"));
    arrow->setFrame({92, 13, 14, 14});
    departure->addSubview(arrow);
    panel->addSubview(departure);
    auto go = std::make_shared<ImageView>(Image::named("linggo.png"));
    go->setFrame({w / 2 - 20, 15, 40, 25});
    panel->addSubview(go);
    auto exchange = std::make_shared<ImageView>(Image::named("btn_exchange.png"));
    exchange->setFrame({w / 2 - 12, 45, 24, 24});
    panel->addSubview(exchange);
    panel->addSubview(caption({w - 130, 10, 120, 20}, localized("life_tran_dest_station"), 13, "313131"));
    endTextField_ = std::make_shared<TextField>(Rect{w - 135, 40, 125, 40});
    endTextField_->setPlaceholder(localized("life_tran_station_name"));
    endTextField_->setFont(Font::systemFontOfSize(13));
    endTextField_->setTextAlignment(TextAlignment::Center);
    endTextField_->setTextColor(hex("313131"));
    endTextField_->setReturnKeyType(ReturnKeyType::Done);
    endTextField_->setDelegate(std::weak_ptr<TextFieldDelegate>(sharedAs<CarShopIndexViewController>()));
    panel->addSubview(endTextField_);

    auto dateRow = std::make_shared<Button>(Rect{0, 100, w, 40});
    dateRow->setTag(kDateTag);
    dateRow->setBackgroundImageForState(Image::named("list_bg.png"));
    dateRow->layer()->setBorderWidth(0.5);
    dateRow->layer()->setBorderColor(hex("d5d5d5"));
    dateRow->addTargetActionForControlEvents(self, &CarShopIndexViewController::buttonTouch, ControlEventTouchUpInside);
    dateRow->addSubview(caption({15, 0, 100, 40}, localized("life_tran_start_date"), 13, "313131"));
    timeLabel_ = caption({110, 0, w - 145, 40}, "", 12, "757575");
    timeLabel_->setTextAlignment(TextAlignment::Right);
    dateRow->addSubview(timeLabel_);
    auto dateArrow = std::make_shared<ImageView>(Image::named("5_进入按钮"));
    dateArrow->setFrame({w - 25, 13, 14, 14});
    dateRow->addSubview(dateArrow);
    root->addSubview(dateRow);

    auto query = std::make_shared<Button>(Rect{buttonMargin(), 215, w - 2 * buttonMargin(), buttonHeight()});
    UIButtonButtonStyle::setButtonStyleAndTextAndTag(*query, "1", localized("life_btn_query"), kQueryTag);
    query->addTargetActionForControlEvents(self, &CarShopIndexViewController::buttonTouch, ControlEventTouchUpInside);
    root->addSubview(query);

    tips_ = std::make_shared<KZLinkLabel>(Rect{(w - 300) / 2, 215 + buttonHeight() + buttonMargin(), 300, 20});
    tips_->setAutomaticLinkDetectionEnabled(true);
    tips_->setLinkColor(hex("0091ea"));
    tips_->setLinkHighlightColor(hex("0091ea"));
    tips_->setNumberOfLines(0);
    tips_->setLineBreakMode(LineBreakMode::WordWrapping);
    TextAttributes look;
    look.font = Font::systemFontOfSize(12);
    look.foregroundColor = hex("313131");
    tips_->setAttributedText(NSAttributedStringEmotion::emotionAttributedStringFromAttributes(localized("life_tran_tips"), look));
    // Has to follow the text: with no line limit, the label grows here from its first height of 20
    // to fit all lines.
    tips_->sizeToFit();
    // The handler keeps its own copy of the weak pointer, so a tap after the screen is gone does
    // nothing.
    tips_->setLinkTapHandler([self](KZLinkLabel::LinkType, const std::string& link, Range) {
        if (auto screen = self.lock()) screen->dial(link);
    });
    root->addSubview(tips_);

    // A height of 224 shows 224 / 28 = 8 cities at a time.
    stationListView_ = makeTable({5, 100, 100, 224});
    stationListView_->setBackgroundColor(Color::rgb(234, 234, 234));
    stationListView_->setHidden(true);
    root->addSubview(stationListView_);

    // The height of 340 is the sum of title 30, rule 1, table 280 and cancel button 29, and the
    // table shows ten rows of 28. A change to one height has to be balanced in the others.
    carView_ = std::make_shared<View>(Rect{(w - 230) / 2, (root->bounds().height() - 340) / 2, 230, 340});
    carView_->setBackgroundColor(Color::rgb(234, 234, 234));
    carView_->setHidden(true);
    auto pickerTitle = caption({0, 0, 230, 30}, localized("life_tran_choose_dest_addr"), 16, "757575");
    pickerTitle->setTextAlignment(TextAlignment::Center);
    carView_->addSubview(pickerTitle);
    auto rule = std::make_shared<View>(Rect{0, 30, 230, 1});
    rule->setBackgroundColor(hex("757575"));
    carView_->addSubview(rule);
    carNameStationView_ = makeTable({0, 31, 230, 280});
    carNameStationView_->setBackgroundColor(Color::white());
    carView_->addSubview(carNameStationView_);
    auto cancel = std::make_shared<Button>(Rect{0, 311, 230, 29});
    cancel->setTag(kPickerCancelTag);
    cancel->setTitleForState(localized("dialog_cancel"));
    cancel->setTitleColorForState(Color::white());
    cancel->setBackgroundColor(Color::rgb(37, 156, 243));
    cancel->addTargetActionForControlEvents(self, &CarShopIndexViewController::buttonTouch, ControlEventTouchUpInside);
    carView_->addSubview(cancel);
    root->addSubview(carView_);
}

std::shared_ptr<TableView> CarShopIndexViewController::makeTable(const Rect& frame) {
    auto table = std::make_shared<TableView>(frame);
    table->setRowHeight(28);
    auto me = sharedAs<CarShopIndexViewController>();
    table->setDataSource(std::weak_ptr<TableViewDataSource>(me));
    table->setDelegate(std::weak_ptr<TableViewDelegate>(me));
    return table;
}

// Sets the chosen day in its three forms together: as a Date, as text and on the label. openRuns
// passes on both the Date and the text, and the runs screen needs them to name the same day.
void CarShopIndexViewController::showDate(Date date) {
    const auto parts = Calendar::current().componentsFromDate(
        CalendarUnit::Year | CalendarUnit::Month | CalendarUnit::Day | CalendarUnit::Weekday, date);
    static const char* const weekdays[] = {"label_sunday",   "label_monday", "label_tuesday", "label_wednesday",
                                           "label_thursday", "label_friday", "label_saturday"};
    selectDate_ = date;
    selectTimeStr_ = dayText(int(parts.year.value_or(0)), int(parts.month.value_or(0)), int(parts.day.value_or(0)));
    const auto weekday = parts.weekday.value_or(1);
    // Weekdays count from 1 for Sunday, so 4 picks index 3, Wednesday. A missing or out-of-range
    // value falls back to Sunday instead of reading outside the array.
    timeLabel_->setText(selectTimeStr_ + "   " + localized(weekdays[(weekday >= 1 && weekday <= 7 ? weekday : 1) - 1]));
}

void CarShopIndexViewController::rightButtonTouch(Control&) {
    if (auto nav = navigationController())
        nav->pushViewControllerAnimated(std::make_shared<MyCarOrderViewController>(), true);
}

void CarShopIndexViewController::buttonTouch(Control& sender) {
    view()->endEditing(true);
    switch (sender.tag()) {
        case kDepartureTag:
            // A single city was already chosen when the cities arrived, so the list opens only
            // when there is a choice.
            if (stationListView_->isHidden() && dataStation_.size() > 1) stationListView_->setHidden(false);
            break;
        case kDateTag: {
            auto window = Application::sharedApplication().keyWindow();
            if (!window) break;
            // Built on the first tap and kept; choosing a day just takes it off the window, so a
            // later tap brings back the same calendar. It goes on the key window to cover the
            // navigation bar as well as this view.
            if (!calendarView_) {
                calendarView_ = std::make_shared<View>(window->bounds());
                calendarView_->setBackgroundColor(Color{0, 0, 0, 0.4});
                const Rect box{(window->bounds().width() - 300) / 2, (window->bounds().height() - 470) / 2, 300, 470};
                calendar_ = std::make_shared<CalendarMonthView>(box, nowyear_, nowmonth_, true);
                calendar_->setDelegate(std::weak_ptr<CalendarMonthViewDelegate>(sharedAs<CarShopIndexViewController>()));
                calendarView_->addSubview(calendar_);
            }
            window->addSubview(calendarView_);
            break;
        }
        case kQueryTag: {
            if (nameBusstation_->text().empty()) {
                CoachTicketService::toast(localized("life_tran_pls_choose_start_addr"), view());
                break;
            }
            const std::string destination = endTextField_->text();
            if (destination.empty()) {
                CoachTicketService::toast(localized("life_tran_pls_input_dest_station"), view());
                break;
            }
            // Status 1 marks the reply as stations. The city is not part of this request; it goes
            // out later with the query for runs.
            CoachTicketService::send("queryterminalstations",
                                     {{"stationname", CoachTicketService::urlEncoded(destination)}},
                                     std::static_pointer_cast<PostCallBackDelegate>(sharedAs<CarShopIndexViewController>()), 1);
            break;
        }
        case kPickerCancelTag:
            if (!carView_->isHidden()) carView_->setHidden(true);
            break;
        default: break;
    }
}

void CarShopIndexViewController::calendarMonthViewDidSelectDay(CalendarMonthView&, const CalendarDay& day) {
    const std::string text = dayText(day.year, day.month, day.day);
    const int y = part(text, 0), m = part(text, 1), d = part(text, 2);
    // Compares year, then month, then day. With today at May 10, May 9 is past, while May 10
    // itself and June 1 are not, although 1 is less than 10.
    const bool past = y < nowyear_ || (y == nowyear_ && (m < nowmonth_ || (m == nowmonth_ && d < nowday_)));
    // A refused day leaves the calendar open and the earlier choice in place.
    if (past) {
        CoachTicketService::toast(localized("life_tran_pls_choose_right_dest"), view());
        return;
    }
    DateComponents wanted;
    wanted.year = y, wanted.month = m, wanted.day = d;
    // If no date can be made from these parts, the earlier day stays; the overlay closes either
    // way.
    if (auto date = Calendar::current().dateFromComponents(wanted)) showDate(*date);
    if (calendarView_) calendarView_->removeFromSuperview();
}

// Return puts the keyboard away and nothing more; the search starts with the query button.
bool CarShopIndexViewController::textFieldShouldReturn(TextField& field) {
    field.resignFirstResponder();
    return true;
}

long CarShopIndexViewController::tableViewNumberOfRowsInSection(TableView& table, long) {
    return static_cast<long>(&table == stationListView_.get() ? dataStation_.size() : endStationAry_.size());
}

TableViewCellPtr CarShopIndexViewController::tableViewCellForRowAtIndexPath(TableView& table, const IndexPath& path) {
    const bool cities = &table == stationListView_.get();
    auto cell = std::make_shared<TableViewCell>(TableViewCellStyle::Default, cities ? "city" : "station");
    cell->setBackgroundColor(Color::clear());
    auto label = cell->textLabel();
    label->setText(cities ? dataStation_[path.row].cityname() : endStationAry_[path.row].ename());
    label->setTextAlignment(TextAlignment::Center);
    label->setTextColor(hex("757575"));
    label->setFont(Font::systemFontOfSize(16));
    return cell;
}

void CarShopIndexViewController::tableViewDidSelectRowAtIndexPath(TableView& table, const IndexPath& path) {
    if (&table == stationListView_.get()) {
        const auto& city = dataStation_[path.row];
        // Name and id must change together: the label shows one, and the query for runs sends the
        // other.
        nameBusstation_->setText(city.cityname());
        departCityId_ = city.tyid();
        stationListView_->setHidden(true);
        return;
    }
    carView_->setHidden(true);
    openRuns(endStationAry_[path.row]);
}

// Both ways to a station end here, a single match in the reply or a tapped row of the picker. The
// setters take their strings by value, so station has to live only for this call.
void CarShopIndexViewController::openRuns(const CoachTerminalStation& station) {
    auto runs = std::make_shared<CarDingdanDetailViewController>();
    runs->setTitleStr(station.ename());
    runs->setDepartCityIdStr(departCityId_);
    runs->setTerminalStationIdStr(station.ecode());
    runs->setDepartDateStr(selectTimeStr_);
    runs->setSelectDate(selectDate_);
    if (auto nav = navigationController()) nav->pushViewControllerAnimated(runs, true);
}

// Receives the link tapped in tips_. The character check also drops detected links that contain
// letters, such as web addresses.
void CarShopIndexViewController::dial(const std::string& number) {
    // Only a phone number is dialled: digits, "+", "-" and "#".
    if (number.empty() || number.find_first_not_of("0123456789+-#") != std::string::npos) return;
    // One web view without size is made on the first call and reused; loading a tel: address in it
    // hands the number to the system. The cast below relies on dialer_ being filled with a WebView
    // here.
    if (!dialer_) {
        dialer_ = std::make_shared<WebView>(Rect{0, 0, 0, 0});
        view()->addSubview(dialer_);
    }
    std::static_pointer_cast<WebView>(dialer_)->loadRequest(URLRequest::requestWithURL("tel:" + number));
}

// Tells the replies apart by the status given to send. One that accepted turns down changes
// neither list.
void CarShopIndexViewController::callBackStringErrorCodeAndStatus(const Value* reply, long code, int status) {
    if (status != 0 && status != 1) return;
    auto ok = CoachTicketService::accepted(reply, code, "exception_occured", view());
    if (!ok) return;
    if (status == 0) {
        // Copies the list, since the parsed reply is a temporary that ends with this statement and
        // a reference into it could dangle. Further down, stations is a named object, so a
        // reference to its list stays valid.
        const auto cities = CoachTicketService::read<QueryAllDepartCitysRsp>(*ok).resultListList();
        dataStation_.insert(dataStation_.end(), cities.begin(), cities.end());
        // The first city becomes the default departure, so the user can query without opening the
        // list.
        if (!cities.empty()) {
            nameBusstation_->setText(cities[0].cityname());
            departCityId_ = cities[0].tyid();
        }
        stationListView_->reloadData();
        return;
    }
    const auto stations = CoachTicketService::read<QueryTerminalStationsRsp>(*ok);
    const auto& records = stations.resultListList();
    // One match needs no picker and leaves endStationAry_ as it was.
    if (records.size() == 1) {
        openRuns(records[0]);
    } else if (records.empty()) {
        CoachTicketService::toast(localized("life_tran_not_query_dest_station"), view());
    } else {
        endStationAry_.assign(records.begin(), records.end());
        // Reloaded before the picker is shown, so it does not appear with the stations of an
        // earlier query.
        carNameStationView_->reloadData();
        carView_->setHidden(false);
    }
}
