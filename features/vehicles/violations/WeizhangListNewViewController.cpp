/*
 * Asks the server for the selected car's violations, lists those not yet handled, and can send a
 * request to bind the car. viewDidLoad raises the shared refresh flag and builds the views with
 * dashes as placeholders; viewWillAppear then sends the query. Replies to both requests arrive in
 * one callback, which tells them apart by name. A good violation reply passes through illegalReply
 * to succeeded, which refills the row array, the header and the summary. The WeizhangManager
 * instance brings the selected car in and carries the chosen violation out.
 */
#include "features/vehicles/violations/WeizhangListNewViewController.h"

#include <chrono>

#include "app/MyAlertManager.h"
#include "app/transport/PostUtil.h"
#include "features/vehicles/state/CarBean.h"
#include "features/vehicles/state/VehicleReply.h"
#include "features/vehicles/state/WeiZhang.h"
#include "features/vehicles/state/WeizhangManager.h"
#include "features/vehicles/violations/WeizhangAlreadyHandledViewController.h"
#include "features/vehicles/violations/WeizhangCarDetailNewViewController.h"
#include "features/vehicles/violations/WeizhangDetailViewController.h"
#include "features/vehicles/violations/WeizhangSupport.h"
#include "messages/life/AddCarinfo.pb.h"
#include "messages/life/GetCarIllegalinfo.pb.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Dispatch.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/LayoutCheck.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextLayout.h"

using namespace platform;
using W = WeizhangSupport;

namespace {
// Registration happens during static initialization, under the same name that className() returns.
const RegisterViewController<WeizhangListNewViewController> registeredWeizhangListNewViewController(
    WeizhangListNewViewController::kClassName);

std::shared_ptr<ImageView> icon(const Rect& frame, const std::string& name) {
    auto v = std::make_shared<ImageView>(frame);
    v->setImage(Image::named(name));
    return v;
}

}  // namespace

void WeizhangListNewViewController::viewDidLoad() {
    PelixBaseViewController::viewDidLoad();
    setTitleString(platform::localized("illegal_title"));
    setLeftButtonHiden(false);
    userContext_ = UserContext::getInstance();
    mWeizhangManager_ = WeizhangManager::current();
    // Raising the flag here makes the first viewWillAppear send the query. Without it, a flag
    // lowered by an earlier visit would leave the new screen's list empty.
    mWeizhangManager_->needRefreshWeizhangList = true;
    weizhangArray_.clear();
    setRightItem();
    setRightButtonHiden(true);
    if (auto car = mWeizhangManager_->selectedCar; car && !car->isBinding) setRightButtonTitle(platform::localized("bind_car"));
    retryTimes_ = 0;
    initViews();
}

// Reads the selected car from mWeizhangManager_, so viewDidLoad must set that first. With no car
// selected the number stays empty and the rest is built all the same.
void WeizhangListNewViewController::initViews() {
    const double w = width(), m = margin();
    auto car = mWeizhangManager_->selectedCar;
    auto self = weakSelf<WeizhangListNewViewController>();
    auto header = std::make_shared<Button>(Rect{0, 0, w - 44, 70});
    // The header, the appointment button and the arrow carry the same tag, so a tap on each of
    // them opens the car detail through buttonTouch.
    header->setTag(kHeaderTag);
    header->addTargetActionForControlEvents(self, &WeizhangListNewViewController::buttonTouch, ControlEventTouchUpInside);
    header->addSubview(icon({m, 17, 36, 36}, "icon_违章"));
    auto number = W::label({m + 36 + m, 17, 100, 18}, car ? car->carNum.value_or("") : "", 16, "313131");
    number->setUserInteractionEnabled(false);
    header->addSubview(number);
    nianjianLabel_ = W::label({m + 36 + m, 35, 150, 18}, "", 12, "757575");
    nianjianLabel_->setAttributedText(W::pieces(
        {{platform::localized("days_remained_for_year_check"), "757575"}, {"-", "ff9000"}, {"天", "757575"}}, 12));
    nianjianLabel_->setUserInteractionEnabled(false);
    header->addSubview(nianjianLabel_);
    view()->addSubview(header);

    orderNianjianButton_ = std::make_shared<Button>(Rect{w - m - 96, 0, 96, 70});
    orderNianjianButton_->setTitleForState(platform::localized("inspection_appoitment"));
    orderNianjianButton_->setTitleColorForState(W::color("0091ea"));
    orderNianjianButton_->titleLabel()->setFont(Font::systemFontOfSize(12));
    orderNianjianButton_->setTag(kHeaderTag);
    // Stays hidden until a reply brings a year-check flag of "1" or "2".
    orderNianjianButton_->setHidden(true);
    // It lies on the header's touch area, which does the same.
    LayoutCheck::allow(orderNianjianButton_, LayoutCheck::MayCover, "it lies on the header's touch area, which does the same");
    orderNianjianButton_->addTargetActionForControlEvents(self, &WeizhangListNewViewController::buttonTouch,
                                                          ControlEventTouchUpInside);
    view()->addSubview(orderNianjianButton_);
    auto arrow = std::make_shared<Button>(Rect{w - m - 24, 23, 24, 24});
    arrow->setBackgroundImageForState(Image::named("5_进入按钮"));
    arrow->setTag(kHeaderTag);
    arrow->setAccessibilityLabel("5_进入按钮");
    arrow->addTargetActionForControlEvents(self, &WeizhangListNewViewController::buttonTouch, ControlEventTouchUpInside);
    view()->addSubview(arrow);

    // The two lines bound the 40-point summary band. The second covers 110 to 110.5, which is why
    // the table below starts at 110.5.
    for (double y : {70.0, 110.0}) {
        auto line = std::make_shared<View>(Rect{0, y, w, 0.5});
        line->setBackgroundColor(W::color("d5d5d5"));
        view()->addSubview(line);
    }
    wholeWeizhangInfoLabel_ = W::label({m, 70, contentWidth(), 40}, "", 12, "313131");
    // Until a reply arrives the wording follows the car's own isself; succeeded then chooses it
    // again from the first violation. A missing car gets the not-handled wording.
    const std::string prefix =
        car && car->isself == "1" ? platform::localized("can_pay_online") : platform::localized("msg_not_handled_weizhang");
    wholeWeizhangInfoLabel_->setAttributedText(W::pieces({{prefix, "313131"},
                                                          {"-", "ff9000"},
                                                          {platform::localized("punish_number_fen"), "313131"},
                                                          {"-", "ff9000"},
                                                          {platform::localized("punish_pay"), "313131"},
                                                          {"-", "ff9000"},
                                                          {platform::localized("text_yuan"), "313131"}},
                                                         12));
    view()->addSubview(wholeWeizhangInfoLabel_);

    auto me = sharedAs<WeizhangListNewViewController>();
    // The controller serves the table as data source, delegate and refresh delegate. The height
    // given here takes the whole space; setBottomStatus shortens it when the handled-records
    // button is shown.
    weizhangTableView_ = W::pullingTable({0, 110.5, w, double(height()) - 64 - 110.5}, me, me, me);
    view()->addSubview(weizhangTableView_);

    queryHandledRecordButton_ = std::make_shared<Button>(Rect{0, double(height()) - 118, w, 54});
    queryHandledRecordButton_->setTitleForState(platform::localized("see_handled_illegal"));
    queryHandledRecordButton_->setTitleColorForState(W::color("757575"));
    queryHandledRecordButton_->titleLabel()->setFont(Font::systemFontOfSize(12));
    queryHandledRecordButton_->setTag(kHandledTag);
    queryHandledRecordButton_->setHidden(true);
    queryHandledRecordButton_->addTargetActionForControlEvents(self, &WeizhangListNewViewController::buttonTouch,
                                                               ControlEventTouchUpInside);
    view()->addSubview(queryHandledRecordButton_);
}

// Queries only while the shared flag is up, and lowers it afterwards. Coming back from a pushed
// screen therefore keeps the rows unless the flag was raised in between. Array and table are
// emptied together, so the table never asks for a row that is gone.
void WeizhangListNewViewController::viewWillAppear(bool animated) {
    PelixBaseViewController::viewWillAppear(animated);
    if (mWeizhangManager_->needRefreshWeizhangList) {
        weizhangArray_.clear();
        weizhangTableView_->reloadData();
        showLoading();
        getCarIllegalinfo();
    }
    mWeizhangManager_->needRefreshWeizhangList = false;
}

void WeizhangListNewViewController::showLoading() {
    alertManager()->showLoadingMessageOnView(platform::localized("label_quering"), view());
}

// The item and the button may each be absent, so both are tested. getCarIllegalinfo switches them
// off, and the callback switches them on again whichever request it answers.
void WeizhangListNewViewController::setRightEnabled(bool enabled) {
    if (rightItem()) rightItem()->setEnabled(enabled);
    if (rightButton()) rightButton()->setEnabled(enabled);
}

// The reply comes back to callBackStringErrorCodeWithName under the name passed here. The texts
// must stay equal, or the reply would be dropped there. A missing selected car is replaced by a
// fresh CarBean, and absent fields go out as empty strings.
void WeizhangListNewViewController::getCarIllegalinfo() {
    setRightEnabled(false);
    auto car = mWeizhangManager_->selectedCar ? mWeizhangManager_->selectedCar : std::make_shared<CarBean>();
    auto message = W::signedIn<GetCarIllegalinfo>()
                       .setCarNum(car->carNum.value_or(""))
                       .setCarType(car->carType.value_or(""))
                       .setEngineNum(car->engineNum.value_or(""))
                       .build();
    PostUtil::create()->newMsgTypeContentDelegateWithName(
        "getCarIllegalinfo", message->data(),
        std::static_pointer_cast<PostCallBackDelegate>(sharedAs<WeizhangListNewViewController>()), "getCarIllegalinfo");
}

// Sends the same three car fields as the query. The saving message stays up until the callback
// hides it, and only the callback marks the car as bound.
void WeizhangListNewViewController::addCarinfo() {
    alertManager()->showLoadingMessageOnView(platform::localized("msg_saving"), view());
    if (rightItem()) rightItem()->setEnabled(false);
    auto car = mWeizhangManager_->selectedCar ? mWeizhangManager_->selectedCar : std::make_shared<CarBean>();
    auto message = W::signedIn<AddCarinfo>()
                       .setCarNum(car->carNum.value_or(""))
                       .setCarType(car->carType.value_or(""))
                       .setEngineNum(car->engineNum.value_or(""))
                       .build();
    PostUtil::create()->newMsgTypeContentDelegateWithName(
        "addCarinfo", message->data(),
        std::static_pointer_cast<PostCallBackDelegate>(sharedAs<WeizhangListNewViewController>()), "addCarinfo");
}

void WeizhangListNewViewController::callBackStringErrorCodeWithName(const Value* reply, long code,
                                                                    const std::string& name) {
    // Hiding comes before the dispatch: for result "3" illegalReply puts the loading message up
    // again, and a later hide would remove it while the repeated query is still waiting.
    alertManager()->hideLoadingViewNow();
    setRightEnabled(true);
    if (name == "getCarIllegalinfo") return illegalReply(reply, code);
    if (name != "addCarinfo") return;
    const ReplyHead head = VehicleReply::head(reply);
    const std::string& result = head.resultCode();
    // Code 0 means the exchange itself failed, so it is tested before the server's result is
    // considered.
    if (code == 0) {
        W::toast(platform::localized("network_fail"));
    } else if (result == "0") {
        setRightButtonHiden(true);
        // The car object is shared with the manager, so a later visit with the same car finds it
        // bound and does not set the binding title.
        if (auto car = mWeizhangManager_->selectedCar) car->isBinding = true;
        W::toast(platform::localized("msg_save_success"));
    } else if (result == "-2" || result == "4") {
        // These two results show the server's own message; the remaining ones get a fixed failure
        // text.
        W::toast(head.resultMsg());
    } else {
        W::toast(platform::localized("msg_save_failed"));
    }
}

// Ends the table's loading state first, so that it closes on every path. A failed exchange returns
// before the array is cleared and keeps the rows already there; an answer from the server drops
// them whatever its result. Each path but the waiting one sets retryTimes_ back to 0, so the next
// query starts with its full number of repeats.
void WeizhangListNewViewController::illegalReply(const Value* reply, long code) {
    weizhangTableView_->tableViewDidFinishedLoading();
    if (code == 0) {
        retryTimes_ = 0;
        return W::toast(platform::localized("network_fail"));
    }
    weizhangArray_.clear();
    weizhangTableView_->reloadData();
    const auto read = VehicleReply::read<GetCarIllegalinfo::Reply>(reply);
    const std::string& result = read.head.resultCode();
    if (result == "0") {
        retryTimes_ = 0;
        succeeded(read.content);
    } else if (result == "-2") {
        retryTimes_ = 0;
        W::toast(read.head.resultMsg());
    } else if (result == "3") {
        // The server is still gathering the car's records: ask again twice, 3 s apart.
        if (++retryTimes_ <= 2) {
            // The first two "3" replies arrive here with the counter at 1 and 2. The third raises
            // it to 3 and gives up, so one load sends at most three queries.
            showLoading();
            // The shared pointer held by the closure keeps the controller alive until the timer
            // fires, even if the screen has been left by then.
            auto self = sharedAs<WeizhangListNewViewController>();
            Dispatch::main().after(std::chrono::seconds(3), [self] { self->getCarIllegalinfo(); });
        } else {
            retryTimes_ = 0;
            W::toast(platform::localized("search_failed_try_later"));
        }
    } else {
        retryTimes_ = 0;
        W::toast(platform::localized("search_failed_try_later"));
    }
}

// Runs only for result "0" and after illegalReply has emptied the array, so the rows pushed here
// are not added to old ones.
void WeizhangListNewViewController::succeeded(const GetCarIllegalinfoRsp& content) {
    yearCheckFlag_ = content.yearCheckFlag();
    yearCheckDays_ = content.yearCheckDays();
    noticeStr_ = content.notice();
    // A flag other than "1" or "2", an empty one included, becomes 0: the appointment button is
    // hidden and the label says the check date is not reached. The state is also written to the
    // shared car.
    const std::uint64_t state = yearCheckFlag_ == "1" ? 1 : yearCheckFlag_ == "2" ? 2 : 0;
    if (auto car = mWeizhangManager_->selectedCar) car->yearCheckState = state;
    nianjianLabel_->setTextColor(W::color("757575"));
    if (state != 0) {
        orderNianjianButton_->setHidden(false);
        // An absent or blank day count is shown as "-" and treated as 0, which selects the
        // remaining-days wording. A count read as -5 appears as 5 days expired, while "30" is
        // shown with its text unchanged.
        const auto days = VehicleReply::given(content.hasYearCheckDays(), content.yearCheckDays());
        const bool blank = VehicleReply::isBlank(days);
        const long n = blank ? 0 : VehicleReply::leadingInteger(*days);
        if (n < 0)
            nianjianLabel_->setAttributedText(W::pieces(
                {{platform::localized("days_expired_year_check"), "757575"}, {std::to_string(-n), "ff9000"}, {"天", "757575"}},
                12));
        else
            nianjianLabel_->setAttributedText(W::pieces({{platform::localized("days_remained_for_year_check"), "757575"},
                                                         {blank ? "-" : *days, "ff9000"},
                                                         {"天", "757575"}},
                                                        12));
    } else {
        orderNianjianButton_->setHidden(true);
        nianjianLabel_->setAttributedText(std::nullopt);
        nianjianLabel_->setText(platform::localized("do_not_reach_check_date"));
    }

    std::string firstStatus = "0";
    double points = 0, fines = 0;
    {
        const auto& list = content.resultListList();
        for (int i = 0; i < list.size(); ++i) {
            auto item = std::make_shared<WeiZhang>();
            item->updateWith(list[i]);
            // The first entry is examined before handled ones are skipped, so it steers the
            // summary wording and the bottom button even when it gets no row itself.
            if (i == 0) {
                if (item->isself == "1") weizhangIsSelf_ = true;
                firstStatus = item->status.value_or("");
            }
            // Handled entries add neither a row nor to the totals. With statuses "1", "0", "2" and
            // scores 3, 6, 2 the summary shows 2 violations and 8 points. An entry without a
            // status is kept, because an absent optional does not equal "1".
            if (item->status == "1") continue;
            points += VehicleReply::decimal(item->illegalScore);
            fines += VehicleReply::decimal(item->illegalHandle);
            weizhangArray_.push_back(item);
        }
    }
    weizhangTableView_->reloadData();
    weizhangTableView_->tableViewDidFinishedLoading();
    // Payment online is announced only if the first entry's status is "0" as well. A first entry
    // without a status reads as empty text and so gets the not-handled wording.
    const std::string prefix = weizhangIsSelf_ && firstStatus == "0" ? platform::localized("can_pay_online")
                                                                     : platform::localized("msg_not_handled_weizhang");
    wholeWeizhangInfoLabel_->setAttributedText(W::pieces({{prefix, "313131"},
                                                          {std::to_string(weizhangArray_.size()), "ff9000"},
                                                          {platform::localized("punish_number_fen"), "313131"},
                                                          {W::wholeNumber(points), "ff9000"},
                                                          {platform::localized("punish_pay"), "313131"},
                                                          {W::wholeNumber(fines), "ff9000"},
                                                          {platform::localized("text_yuan"), "313131"}},
                                                         12));
    // Comes after the loop because it depends on weizhangIsSelf_, which the first entry may have
    // just changed.
    setBottomStatus();
}

// Shows the handled-records button and takes its 54 points from the table, or hides it and gives
// them back. On a 568-point height the table is 340 high with the button and 394 without. Only the
// height changes; the origin stays below the summary.
void WeizhangListNewViewController::setBottomStatus() {
    Rect f = weizhangTableView_->frame();
    if (weizhangIsSelf_) {
        queryHandledRecordButton_->setHidden(false);
        queryHandledRecordButton_->setTitleForState(platform::localized("see_handled_illegal"));
        f.size.height = double(height()) - 64 - 54 - 110;
    } else {
        queryHandledRecordButton_->setHidden(true);
        f.size.height = double(height()) - 64 - 110;
    }
    weizhangTableView_->setFrame(f);
}

// Without a navigation controller a tap does nothing. The array holds unhandled entries only, so
// its size is the count handed to the car detail.
void WeizhangListNewViewController::buttonTouch(Control& sender) {
    auto nav = navigationController();
    if (!nav) return;
    if (sender.tag() == kHeaderTag) {
        auto detail = std::make_shared<WeizhangCarDetailNewViewController>();
        detail->setWeizhangNum(int(weizhangArray_.size()));
        nav->pushViewControllerAnimated(detail, true);
    } else if (sender.tag() == kHandledTag) {
        nav->pushViewControllerAnimated(std::make_shared<WeizhangAlreadyHandledViewController>(), true);
    }
}

long WeizhangListNewViewController::tableViewNumberOfRowsInSection(TableView&, long) {
    return long(weizhangArray_.size());
}

// Subviews are created once per cell and found again by tag, so scrolling only refills texts. What
// differs between rows must be set below the creation block, since a reused cell still shows its
// former row.
TableViewCellPtr WeizhangListNewViewController::tableViewCellForRowAtIndexPath(TableView& table, const IndexPath& path) {
    auto cell = table.dequeueReusableCellWithIdentifier("cell_identifiter");
    const double w = width(), m = margin();
    if (!cell) {
        cell = std::make_shared<TableViewCell>(TableViewCellStyle::Default, "cell_identifiter");
        auto content = cell->contentView();
        W::addViolationRowViews(*content, m, w, contentWidth(), 16);
        auto arrow = icon({w - 44, 43, 24, 24}, "5_进入按钮");
        arrow->setTag(5);
        content->addSubview(arrow);
        const std::string mark = "证芯编号错误!";
        const double markWidth = TextLayout::sizeWithFont(mark, Font::systemFontOfSize(12)).width;
        // The marker ends at the right margin and sits above the arrow: its top is 43 - 4 - 14 =
        // 25, its bottom 39, which leaves 4 points before the arrow at 43.
        auto marker = W::label({w - m - markWidth, 43 - 4 - 14, markWidth, 14}, mark, 12, "fb6f5e");
        marker->setTag(6);
        content->addSubview(marker);
    }
    const auto& item = *weizhangArray_[std::size_t(path.row)];
    auto content = cell->contentView();
    // Tags 1 to 4 are the labels from addViolationRowViews, 5 is the arrow and 6 the marker. A tag
    // that no longer matches a label yields null, and the calls below would dereference it.
    auto labelAt = [&](long tag) { return std::dynamic_pointer_cast<Label>(content->viewWithTag(tag)); };
    labelAt(1)->setAttributedText(W::penaltyLine(item.illegalScore.value_or(""), item.illegalHandle.value_or("")));
    labelAt(2)->setText(item.illegalTime.value_or(""));
    labelAt(3)->setText(item.illegalAddress.value_or(""));
    labelAt(4)->setText(item.illegalContent.value_or(""));
    // Set for every row, not just for status "2"; otherwise a reused cell would keep the marker of
    // the row it showed before.
    labelAt(6)->setHidden(item.status != "2");
    return cell;
}

// A row beyond the current array is ignored. The chosen violation is put into the shared manager
// before the push, while the notice text goes to the detail screen directly.
void WeizhangListNewViewController::tableViewDidSelectRowAtIndexPath(TableView& table, const IndexPath& path) {
    table.deselectRowAtIndexPathAnimated(path, false);
    if (weizhangArray_.empty() || path.row >= long(weizhangArray_.size())) return;
    mWeizhangManager_->selectedWeizhang = weizhangArray_[std::size_t(path.row)];
    auto detail = std::make_shared<WeizhangDetailViewController>();
    detail->setNoticeStr(noticeStr_);
    if (auto nav = navigationController()) nav->pushViewControllerAnimated(detail, true);
}

// The query starts one second after the pull, and the closure keeps the controller alive until
// then. The table's loading state ends in illegalReply, so a reply has to come through there.
void WeizhangListNewViewController::pullingTableViewDidStartRefreshing(PullingRefreshTableView&) {
    showLoading();
    auto self = sharedAs<WeizhangListNewViewController>();
    Dispatch::main().after(std::chrono::seconds(1), [self] { self->getCarIllegalinfo(); });
}
