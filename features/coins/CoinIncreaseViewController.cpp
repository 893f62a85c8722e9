/*
 * Builds one of two page layouts, asks the server for the recent earnings and fills the labels and
 * a line chart from the reply. viewDidLoad settles subscriber_ first, because the builders, and
 * with them which label pointers are set, depend on it; a running y hands the height used from the
 * top block to the chart block. The reply then goes through handleReply, which sets the labels, to
 * initArraysData, which fills the day and value series, and to liuLiangHistory, which draws them.
 * Labels belonging to just one layout stay null in the other.
 */
#include "features/coins/CoinIncreaseViewController.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "app/MyAlertManager.h"
#include "app/UIColorExtend.h"
#include "app/UserContext.h"
#include "shell/PXTracer.h"
#include "app/transport/PostUtil.h"
#include "app/widgets/PNLineNewChartView.h"
#include "features/coins/CoinText.h"
#include "features/coins/SongjinbinewViewController.h"
#include "messages/reply/PortReply.h"
#include "messages/rewards/GetFlowEarningslistInfo641.pb.h"
#include "platform/foundation/Calendar.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TextLayout.h"

using namespace platform;
using cointext::localized;

namespace {

const RegisterViewController<CoinIncreaseViewController> registeredCoinIncreaseViewController(
    CoinIncreaseViewController::kClassName);

std::shared_ptr<Label> colouredLabel(const Rect& frame, const std::string& text, double size, const char* colour,
                                     TextAlignment alignment = TextAlignment::Center) {
    auto l = std::make_shared<Label>(frame);
    l->setText(text);
    l->setFont(Font::systemFontOfSize(size));
    l->setTextColor(UIColorExtend::getColor(colour));
    l->setTextAlignment(alignment);
    l->setBackgroundColor(Color::clear());
    return l;
}

std::shared_ptr<View> line(const Rect& frame, const char* colour) {
    auto v = std::make_shared<View>(frame);
    v->setBackgroundColor(UIColorExtend::getColor(colour));
    return v;
}

std::shared_ptr<View> whiteBlock(const Rect& frame) {
    auto v = std::make_shared<View>(frame);
    v->setBackgroundColor(Color::white());
    return v;
}

// Runs the action once the tap is recognized and ignores other states of the gesture. User
// interaction is switched on because a view that has it off gets no touches; touches are not
// cancelled, so buttons and other controls inside the view still receive theirs.
void onTap(View& view, std::function<void()> action) {
    auto tap = std::make_shared<TapGestureRecognizer>();
    tap->addAction([action = std::move(action)](GestureRecognizer& g) {
        if (g.state() == GestureRecognizerStateRecognized) action();
    });
    tap->setCancelsTouchesInView(false);
    view.setUserInteractionEnabled(true);
    view.addGestureRecognizer(tap);
}


}  // namespace

namespace {

// The day `daysBack` calendar days before today, in the device's zone.
Date dayBefore(const Calendar& calendar, int daysBack) {
    // Steps by calendar day rather than by 24 hours, so a daylight-saving change cannot skip or
    // repeat a date. If the calendar gives no date, today stands in.
    return calendar.dateByAddingUnitValueToDate(CalendarUnit::Day, -daysBack, Date::now()).value_or(Date::now());
}

// Zero padding matters: initArraysData uses this text as a lookup key for the reply's dates and
// cuts it at a fixed position. The ninth of March 2016 gives "2016-03-09"; a part the calendar
// does not supply prints as zeros.
std::string dayTextOf(const Calendar& calendar, const Date& day) {
    const auto parts = calendar.componentsFromDate(CalendarUnit::Year | CalendarUnit::Month | CalendarUnit::Day, day);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", int(parts.value(CalendarUnit::Year).value_or(0)),
                  int(parts.value(CalendarUnit::Month).value_or(0)), int(parts.value(CalendarUnit::Day).value_or(0)));
    return buffer;
}

}  // namespace

std::string CoinIncreaseViewController::dayText(int daysBack) {
    // A fixed Gregorian calendar keeps the year right on devices set to another calendar.
    const Calendar calendar(Calendar::Identifier::Gregorian);
    return dayTextOf(calendar, dayBefore(calendar, daysBack));
}

// Weekdays count from 1 for Sunday, so 4 picks keys[3], Wednesday. A number outside 1 to 7 falls
// back to Sunday instead of reading past the table.
std::string CoinIncreaseViewController::weekdayText(long weekday) {
    static const char* const keys[] = {"text_sunday",   "text_monday", "text_tuesday", "text_wednesday",
                                       "text_thursday", "text_friday", "text_saturday"};
    return localized(weekday >= 1 && weekday <= 7 ? keys[weekday - 1] : keys[0]);
}

std::string CoinIncreaseViewController::hintFor(const std::string& day) {
    return cointext::format(localized("popup_get_coin_everyday_coinStr"), {day});
}

void CoinIncreaseViewController::viewDidLoad() {
    PelixBaseViewController::viewDidLoad();
    const auto isONet = UserContext::getInstance()->isONet();
    // An empty value counts as a subscriber, as does "0"; any other text selects the other-network
    // layout.
    subscriber_ = isONet.empty() || isONet == "0";
    setTitleString(subscriber_ ? localized("title_get_coin_everyday") : "金币详情");
    setLeftButtonHiden(false);
    view()->setBackgroundColor(UIColorExtend::getColor("e6e6e6"));
    double y = 0;
    if (subscriber_) buildSubscriberTop(y);
    else buildOtherNetworkTop(y);
    buildChartBlock(y);
    // The loading message stays until handleReply hides it, which it does before looking at the
    // result, so a failed reply also ends it.
    alertManager()->showLoadingMessageOnView("", view());
    getFlowEarningList();
}

void CoinIncreaseViewController::buildSubscriberTop(double& y) {
    const double W = width(), M = margin(), half = (W - 2 * M) / 2;
    auto top = whiteBlock(Rect{0, 0, W, 200});
    view()->addSubview(top);
    top->addSubview(colouredLabel(Rect{M, 10, W - 2 * M, 14}, localized("text_get_coin_everyday_today"), 11, "666666",
                                  TextAlignment::Left));
    coinLabel_ = colouredLabel(Rect{M, 35, W - 2 * M, 60}, "0", 40, "21c63c");
    top->addSubview(coinLabel_);
    top->addSubview(line(Rect{0, 120, W, 1}, "cccccc"));
    top->addSubview(colouredLabel(Rect{M, 135, half, 16}, localized("text_get_coin_everyday_month"), 12, "666666"));
    monthCoinLabel_ = colouredLabel(Rect{M, 160, half, 24}, "", 18, "333333");
    top->addSubview(monthCoinLabel_);

    const std::string caption = localized("text_get_coin_everyday_history");
    const double captionWidth = TextLayout::sizeWithFont(caption, Font::systemFontOfSize(12)).width;
    auto captionView = std::make_shared<View>(Rect{M + half, 135, half, 16});
    // Caption and icon are placed as one group: with half at 145 and a caption 60 wide, the
    // caption runs from 42.5 to 102.5 and the icon starts 3 points later, at 105.5.
    captionView->addSubview(colouredLabel(Rect{(half - captionWidth) / 2, 0, captionWidth, 16}, caption, 12, "666666"));
    auto tipsIcon = std::make_shared<ImageView>(Image::named("all_coin_tips"));
    tipsIcon->setFrame(Rect{(half + captionWidth) / 2 + 3, 2, 12, 12});
    captionView->addSubview(tipsIcon);
    top->addSubview(captionView);
    historyCaption_ = captionView;
    historyCoinLabel_ = colouredLabel(Rect{M + half, 160, half, 24}, "", 18, "333333");
    top->addSubview(historyCoinLabel_);

    // The bubble stands where the total is and tells since when coins count.
    tipsView_ = std::make_shared<View>(Rect{M + half, 152, half, 44});
    tipsView_->setHidden(true);
    auto arrow = std::make_shared<ImageView>(Image::named("coin_dialog_top_bg"));
    arrow->setFrame(Rect{half / 2 - 6, 0, 12, 6});
    tipsView_->addSubview(arrow);
    auto box = std::make_shared<View>(Rect{0, 6, half, 38});
    box->setBackgroundColor(UIColorExtend::getColor("00a0ff"));
    box->layer()->setCornerRadius(8);
    tipsLabel_ = std::make_shared<Label>(Rect{6, 2, half - 12, 34});
    tipsLabel_->setFont(Font::systemFontOfSize(11));
    tipsLabel_->setTextColor(Color::white());
    tipsLabel_->setNumberOfLines(0);
    tipsLabel_->setBackgroundColor(Color::clear());
    tipsLabel_->setText(hintFor(dayText(0)));
    box->addSubview(tipsLabel_);
    tipsView_->addSubview(box);
    top->addSubview(tipsView_);

    // The tap closures are kept by views this controller owns, so they hold it weakly; a strong
    // pointer would keep the screen alive through its own view.
    auto weak = weakSelf<CoinIncreaseViewController>();
    onTap(*view(), [weak] {
        if (auto self = weak.lock()) self->tipsView_->setHidden(true);
    });
    onTap(*captionView, [weak] {
        if (auto self = weak.lock()) self->tipsView_->setHidden(false);
    });
    y = 200 + 15;
}

// Leaves historyCoinLabel_, tipsLabel_ and the other bubble views null, which handleReply allows
// for. It ends with y at 219.5: 110 for the buttons, two rows of 54.5 and a closing line of 0.5.
void CoinIncreaseViewController::buildOtherNetworkTop(double& y) {
    const double W = width(), M = margin();
    auto buttons = whiteBlock(Rect{0, 0, W, 110});
    view()->addSubview(buttons);
    auto weak = weakSelf<CoinIncreaseViewController>();
    const struct {
        const char* image;
        const char* text;
    } items[] = {{"异网送金币", "送金币"}, {"异网兑金币", "兑金币"}};
    for (long i = 0; i < 2; ++i) {
        auto button = std::make_shared<Button>(Rect{W / 2 * double(i), 0, W / 2, 110});
        // btnAction picks the target screen by this tag, so the order of items must match its
        // cases.
        button->setTag(i);
        auto icon = std::make_shared<ImageView>(Image::named(items[i].image));
        icon->setFrame(Rect{W / 4 - 25, 15, 50, 50});
        button->addSubview(icon);
        button->addSubview(colouredLabel(Rect{0, 75, W / 2, 20}, items[i].text, 16, "313131"));
        button->addTargetActionForControlEvents(weak, &CoinIncreaseViewController::btnAction, ControlEventTouchUpInside);
        buttons->addSubview(button);
    }
    buttons->addSubview(line(Rect{W / 2, 15, 0.5, 80}, "d5d5d5"));
    y = 110;
    auto row = [&](const char* caption) {
        view()->addSubview(line(Rect{0, y, W, 0.5}, "d5d5d5"));
        auto r = whiteBlock(Rect{0, y + 0.5, W, 54});
        // The caption ends where its figure begins.
        r->addSubview(colouredLabel(Rect{M, 0, W / 2 - M, 54}, caption, 16, "757575", TextAlignment::Left));
        auto value = colouredLabel(Rect{W / 2, 0, W / 2 - M, 54}, "", 16, "21c63c", TextAlignment::Right);
        r->addSubview(value);
        view()->addSubview(r);
        y += 54.5;
        return value;
    };
    coinLabel_ = row("今日收益(MB)");
    monthCoinLabel_ = row("本月收益(MB)");
    view()->addSubview(line(Rect{0, y, W, 0.5}, "d5d5d5"));
    y += 0.5;
}

void CoinIncreaseViewController::buildChartBlock(double y) {
    const double W = width(), M = margin();
    // Clamped at zero so a short screen gives an empty block, not a negative size. With a height
    // of 568 and y at 215 the block is 289 high and the chart area below its title 235.
    const double blockHeight = std::max(0.0, double(height()) - 64 - y);
    auto block = whiteBlock(Rect{0, y, W, blockHeight});
    view()->addSubview(block);
    block->addSubview(colouredLabel(Rect{M, 0, W - 2 * M, 54}, localized("text_get_coin_everyday_day_trend"), 16, "666666",
                                    TextAlignment::Left));
    if (subscriber_) block->addSubview(line(Rect{0, 36, W, 1}, "cccccc"));
    zhexianView_ = std::make_shared<View>(Rect{0, 54, W, std::max(0.0, blockHeight - 54)});
    block->addSubview(zhexianView_);
}

void CoinIncreaseViewController::getFlowEarningList() {
    auto user = UserContext::getInstance();
    // The range covers 31 dates, from 30 days back to today, while the chart looks up the newest
    // 30 of them.
    const Bytes content = GetFlowEarningslistInfo::builder()
                              .setCellphone(user->userTelNumber())
                              .setAccessToken(user->userToken())
                              .setStartTime(dayText(30))
                              .setEndTime(dayText(0))
                              .build()
                              ->data();
    // The reply may come after the screen is closed; then the weak pointer is empty and the reply
    // is dropped.
    auto weak = weakSelf<CoinIncreaseViewController>();
    PostUtil::create()->newMsgTypeContentCallBack("6.4.1", content, [weak](const Value* reply, const std::string& code) {
        if (auto self = weak.lock()) self->handleReply(reply, code);
    });
}

void CoinIncreaseViewController::handleReply(const Value* reply, const std::string& code) {
    alertManager()->hideLoadingView();
    if (code != "1" || !reply || !reply->is_object()) return;
    const auto read = messages::readPortReply<GetFlowEarningslistInfo::Reply>(reply, messages::TextRule::AsSent);
    const auto& content = read.content;
    // A reply must both report success and carry this request's type name before its fields reach
    // the labels; otherwise the page keeps what it shows.
    if (!read.succeeded() || !read.is(GetFlowEarningslistInfo::replyType)) {
        Log::system().info("coins: an earnings reply that is not a success of its name; ignored");
        return;
    }
    monthCoinLabel_->setText(content.currentMonthEarnings());
    if (historyCoinLabel_) historyCoinLabel_->setText(content.totalEarnings());
    coinLabel_->setText(content.todayEarnings());
    const std::string& start = content.earningsStartDate();
    // Ten characters are needed for a whole date: "2016-03-09 08:00:00" is cut to "2016-03-09".
    // With a shorter text the hint keeps the date it has.
    if (tipsLabel_ && start.size() > 9) tipsLabel_->setText(hintFor(start.substr(0, 10)));

    // Keyed by date for the lookup in initArraysData; of two items with one date the later wins,
    // and an item lacking its date or count is left out.
    Value byDate = Value::object();
    for (const auto& item : content.itemListList())
        if (item.hasDate() && item.hasCount()) byDate[item.date()] = item.count();
    initArraysData(byDate);
    liuLiangHistory(coinArray_, int(coinMax_));
}

// Makes two series of 30 entries each, oldest day first, so that entry i of both describes the
// same day. The axis entry goes in before the lookup and each path adds one value, which keeps the
// lengths equal even when the reply has gaps.
void CoinIncreaseViewController::initArraysData(const Value& byDate) {
    coinArray_.clear();
    timeArray_ = Value::array();
    const Calendar calendar(Calendar::Identifier::Gregorian);
    for (int n = 29; n >= 0; --n) {
        const Date date = dayBefore(calendar, n);
        const std::string day = dayTextOf(calendar, date);
        timeArray_.push_back(
            Value{{"day", day.substr(5)}, {"week", weekdayText(long(calendar.component(CalendarUnit::Weekday, date)))}});
        auto it = byDate.find(day);
        if (it == byDate.end() || !it->is_string()) {
            coinArray_.push_back("0.00");
            continue;
        }
        // Text that does not begin with a number reads as 0 and so plots as "0.00", the same as a
        // missing day.
        const float value = std::strtof(it->get<std::string>().c_str(), nullptr);
        if (value > coinMax_) coinMax_ = value;
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.2f", double(value));
        coinArray_.push_back(buffer);
    }
}

// Replaces the chart rather than updating it, so the old one leaves the view first. Needs
// zhexianView_ from buildChartBlock and a timeArray_ as long as the values.
void CoinIncreaseViewController::liuLiangHistory(const std::vector<std::string>& values, int maxValue) {
    if (lineChartView_) lineChartView_->removeFromSuperview();
    const Rect area = zhexianView_->bounds();
    lineChartView_ = std::make_shared<PNLineNewChartView>(Rect{0, 0, double(width()), area.height()});
    lineChartView_->setBackgroundColor(Color::white());
    lineChartView_->setXAxisValues(timeArray_);
    lineChartView_->setXAxisFontColor(UIColorExtend::getColor("666666"));
    lineChartView_->setXAxisFontSize(11);
    lineChartView_->setMax(maxValue);
    lineChartView_->setMin(0);
    // Max and min are set before they are read back here. One interval spans the whole range, and
    // the line spacing below is likewise the whole area height less the axis and 50.
    lineChartView_->setInterval(lineChartView_->max() - lineChartView_->min());
    lineChartView_->setHorizontalLineInterval(area.height() - lineChartView_->axisBottomLinetHeight() - 50);
    auto plot = std::make_shared<PNPlot>();
    plot->setPlottingValues(values);
    plot->setLineColor(UIColorExtend::getColor("21c63c"));
    plot->setLineWidth(0.5);
    lineChartView_->addPlot(plot);
    zhexianView_->addSubview(lineChartView_);
    // The newest day is the last value, so the chart opens at its right end.
    lineChartView_->moveToRight();
}

void CoinIncreaseViewController::btnAction(Control& sender) {
    const char* screen = nullptr;
    if (sender.tag() == 0) {
        PXTracer::clickCaptureRecordWithSubSystemIdSubModuleIdFunctionId("7", "2", "1");
        screen = "SongjinbinewViewController";
    } else if (sender.tag() == 1) {
        PXTracer::clickCaptureRecordWithSubSystemIdSubModuleIdFunctionId("7", "2", "2");
        screen = "ONetCointExchangeViewController";
    }
    if (!screen) return;
    auto next = ClassRegistry::shared().makeViewController(screen);
    auto nav = navigationController();
    if (!next || !nav) return;
    // The donation screen gets the cached balance before it is pushed, so the value is there when
    // its view loads.
    if (auto donation = std::dynamic_pointer_cast<SongjinbinewViewController>(next))
        donation->setCoinCountString(UserContext::getInstance()->flowCoin());
    nav->pushViewControllerAnimated(next, true);
}
