/*
 * Shows four kinds of coin records on tabs above a sideways pager, with one refreshable table for
 * each. One index from 0 to 3 ties everything together: the entry in kinds(), the page, the state_
 * slot and the tab button's tag less one. Choosing a tab, pulling a table or picking a month
 * changes recordType_, a page number or monthStr_, and coinSelected then sends a query built from
 * them. handleReply drops replies to superseded queries, merges the rows into state_ and reloads
 * the table, whose cells are filled from there.
 */
#include "features/coins/JinbiRecordNewViewController.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <cstdlib>

#include "app/PXDateUtil.h"
#include "app/UIColorExtend.h"
#include "app/UserContext.h"
#include "shell/AppManager.h"
#include "app/transport/PostUtil.h"
#include "app/widgets/TouchPropagatedScrollView.h"
#include "features/coins/CoinText.h"
#include "messages/reply/PortReply.h"
#include "messages/rewards/GetDonatedFlowRecord2171.pb.h"
#include "messages/rewards/GetExchangedFlowRecord2161.pb.h"
#include "messages/rewards/GetFreeDataFlowRecord2151.pb.h"
#include "messages/rewards/GetStealFlowCoinRecord2231.pb.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextLayout.h"

using namespace platform;
using cointext::localized;

namespace {

const RegisterViewController<JinbiRecordNewViewController> registeredJinbiRecordNewViewController(
    JinbiRecordNewViewController::kClassName);

const Color kGreen = Color::rgb(33, 198, 60);
// Cells are reused, so their labels are found again by these tags. The first and the fourth exist
// in all three cell layouts, and the fourth is the amount in each.
constexpr long kFirstTag = 1, kSecondTag = 2, kThirdTag = 3, kFourthTag = 4;

std::shared_ptr<Label> blankLabel(const Rect& frame, double size, TextAlignment alignment = TextAlignment::Center) {
    auto l = std::make_shared<Label>(frame);
    l->setFont(Font::systemFontOfSize(size));
    l->setTextAlignment(alignment);
    l->setBackgroundColor(Color::clear());
    return l;
}

// Gives null when the cell has no label with this tag. The callers use the result unchecked, so a
// tag read for a kind has to be added in that kind's cell layout.
std::shared_ptr<Label> labelIn(const TableViewCellPtr& cell, long tag) {
    return std::dynamic_pointer_cast<Label>(cell->contentView()->viewWithTag(tag));
}

// A row's label text, or empty where the field does not read as shown.
void setOrClear(const std::shared_ptr<Label>& l, const std::optional<std::string>& text) { l->setText(text.value_or("")); }

// The four queries take the same fields, so one template serves them; the page goes out as decimal
// text, and the user's number and token are read afresh for each query.
template <class Message>
Bytes recordQuery(const std::string& month, int page) {
    auto user = UserContext::getInstance();
    return Message::builder()
        .setCellphone(user->userTelNumber())
        .setAccessToken(user->userToken())
        .setMonth(month)
        .setPage(std::to_string(page))
        .build()
        ->data();
}

std::optional<std::string> given(bool has, const std::string& value) {
    return has ? std::optional<std::string>(value) : std::nullopt;
}

// A page of records of one kind, read through that kind's reply.
struct RecordPage {
    bool succeeded = false;
    bool answersKind = false;  // the reply is named as the kind's
    std::optional<std::string> total;
    std::vector<JinbiRecordNewViewController::Record> rows;
};

// Turns a reply of any of the four types into the common Record form. Which fields exist is
// decided at compile time by the requires tests, so a type without donor or target still compiles
// and leaves those members empty.
template <class Request>
RecordPage readRecords(const Value* reply) {
    const auto read = messages::readPortReply<typename Request::Reply>(reply, messages::TextRule::AsSent);
    RecordPage page{read.succeeded(), read.is(Request::replyType), std::nullopt, {}};
    if constexpr (requires { read.content.totalCount(); })
        page.total = given(read.content.hasTotalCount(), read.content.totalCount());
    for (const auto& item : read.content.itemListList()) {
        auto& row = page.rows.emplace_back();
        row.count = given(item.hasCount(), item.count());
        row.createTime = given(item.hasCreateTime(), item.createTime());
        if constexpr (requires { item.donor(); }) {
            row.donor = given(item.hasDonor(), item.donor());
            row.donatarius = given(item.hasDonatarius(), item.donatarius());
        }
        if constexpr (requires { item.target(); }) {
            row.cellphone = given(item.hasCellphone(), item.cellphone());
            row.target = given(item.hasTarget(), item.target());
        }
    }
    return page;
}

// Maps the run-time index to a reply type. The cases must follow the order of kinds() and of the
// switch in coinSelected, or a reply would be read as another kind's message.
RecordPage readRecords(std::size_t kind, const Value* reply) {
    switch (kind) {
        case 0: return readRecords<GetFreeDataFlowRecord>(reply);
        case 1: return readRecords<GetExchangedFlowRecord>(reply);
        case 2: return readRecords<GetDonatedFlowRecord>(reply);
        default: return readRecords<GetStealFlowCoinRecord>(reply);
    }
}

}  // namespace

// The position here is the kind index used throughout. Moving an entry means changing both
// switches and the layout tests such as kind < 2 with it. The key doubles as the value of
// recordType_ and as part of the cell reuse identifier.
const std::array<JinbiRecordNewViewController::KindInfo, 4>& JinbiRecordNewViewController::kinds() {
    static const std::array<KindInfo, 4> all = {{
        {"getFreeDataFlowRecord", "coin_fetch", "2.15.1"},
        {"getExchangedFlowRecord", "coin_exchange", "2.16.1"},
        {"getDonatedFlowRecord", "coin_sended", "2.17.1"},
        {"getStealFlowCoinRecord", "shake_coin", "2.23.1"},
    }};
    return all;
}

// A delayed query may still be waiting when the screen goes; its timer is stopped here.
JinbiRecordNewViewController::~JinbiRecordNewViewController() {
    for (auto& timer : delayed_) timer->invalidate();
}

std::string JinbiRecordNewViewController::getMonth() { return PXDateUtil::getNowDateStrByFormateString("yyyy-MM"); }

std::string JinbiRecordNewViewController::formatDateAndFormat(const Date& date, const std::string& pattern) {
    return DateFormatter(pattern).stringFromDate(date);
}

// Replaces the user's own number by the text for oneself and a known contact's number by the name,
// and keeps any other number. Masking runs last and touches text of exactly 11 characters, so an
// unknown "12345678901" appears as "123****8901".
std::string JinbiRecordNewViewController::phoneShown(const std::string& phone) {
    auto user = UserContext::getInstance();
    std::string shown = phone;
    if (phone == user->userTelNumber()) {
        shown = localized("text_steal_gold_coin_record_me");
    } else if (user->userContacts && user->userContacts->is_array()) {
        for (const auto& contact : *user->userContacts) {
            // A contact without a number compares unequal and is passed over. The first match ends
            // the search even if it has no name, and then the number stays.
            if (cointext::text(contact, "cellphone") != phone) continue;
            if (auto name = cointext::text(contact, "name")) shown = *name;
            break;
        }
    }
    return cointext::masked(shown);
}

// Drops the year and puts the time on a second line: "2016-03-09 08:15:00" becomes "03-09" above
// "08:15:00". Text under six characters is not cut. The cell's time label allows several lines for
// this.
std::string JinbiRecordNewViewController::stealTimeShown(const std::string& createTime) {
    std::string time = createTime.size() >= 6 ? createTime.substr(5) : createTime;
    for (auto& c : time)
        if (c == ' ') c = '\n';
    return time;
}

void JinbiRecordNewViewController::viewDidLoad() {
    PelixBaseViewController::viewDidLoad();
    setTitleString(localized("mine_flow_coin_record"));
    setLeftButtonHiden(false);
    // The tab width, the kind and the month are set before initViews and coinSelected, which read
    // them for the layout and for the first query.
    menuButtonWidth_ = width() / 4;
    recordType_ = kinds()[0].key;
    monthStr_ = getMonth();
    rightButton()->setImageForState(Image::named("5_日历"), ControlStateNormal);
    setRightButtonTitle("");
    setRightButtonHiden(false);
    AppManager::defaultManager()->webtrendsBizTransBusinessStepErrorMessage("IQ_ZDCX", "20", std::nullopt);
    initViews();
    // Loads the first tab alone; the others are loaded by selectKind when they are opened without
    // rows.
    if (state_[0].rows.empty()) coinSelected();
}

void JinbiRecordNewViewController::initViews() {
    const double W = width(), H = height(), T = menuButtonWidth_;
    auto weak = weakSelf<JinbiRecordNewViewController>();
    auto self = sharedAs<JinbiRecordNewViewController>();
    view()->setBackgroundColor(UIColorExtend::getColor("f5f5f5"));

    auto bar = std::make_shared<View>(Rect{0, 0, W, kTabHeight});
    bar->setBackgroundColor(Color::white());
    bar->layer()->setBorderWidth(1);
    bar->layer()->setBorderColor(UIColorExtend::getColor("dddddd"));
    view()->addSubview(bar);
    tabStrip_ = std::make_shared<TouchPropagatedScrollView>(Rect{0, 0, W, kTabHeight});
    tabStrip_->setContentSize(Size{T * 4, kTabHeight});
    tabStrip_->setShowsHorizontalScrollIndicator(false);
    bar->addSubview(tabStrip_);
    for (std::size_t i = 0; i < 4; ++i) {
        if (i > 0) {
            auto separator = std::make_shared<View>(Rect{T * double(i), 11, 1, 18});
            separator->setBackgroundColor(UIColorExtend::getColor("dddddd"));
            tabStrip_->addSubview(separator);
        }
        auto button = std::make_shared<Button>(Rect{T * double(i), 0, T, kTabHeight});
        button->setTag(long(i) + 1);
        button->setTitleForState(localized(kinds()[i].titleKey));
        button->setTitleColorForState(UIColorExtend::getColor("0091ea"));
        button->titleLabel()->setFont(Font::systemFontOfSize(16));
        button->addTargetActionForControlEvents(weak, &JinbiRecordNewViewController::actionbtn, ControlEventTouchUpInside);
        tabStrip_->addSubview(button);
    }
    underline_ = std::make_shared<View>(Rect{15, 38, T - 30, 1});
    underline_->setBackgroundColor(UIColorExtend::getColor("0091ea"));
    tabStrip_->addSubview(underline_);

    const double pageHeight = H - 64 - kTabHeight;
    pageScroller_ = std::make_shared<ScrollView>(Rect{0, kTabHeight, W, pageHeight});
    pageScroller_->setPagingEnabled(true);
    pageScroller_->setShowsHorizontalScrollIndicator(false);
    pageScroller_->setContentSize(Size{W * 4, pageHeight});
    // ScrollViewDelegate is reached through TableViewDelegate, so the pager and the tables share
    // the same scroll callbacks, which have to tell them apart by address.
    pageScroller_->setDelegate(std::weak_ptr<ScrollViewDelegate>(std::static_pointer_cast<TableViewDelegate>(self)));
    view()->addSubview(pageScroller_);
    for (std::size_t i = 0; i < 4; ++i) {
        auto page = std::make_shared<View>(Rect{W * double(i), 0, W, pageHeight});
        pageScroller_->addSubview(page);
        initPageViewAndIndex(page, i);
    }
}

// Builds one page from the top down, with top as the running height: for kind 3 a summary of 105,
// then a header of 33 for every kind, and the table in what remains. Kind 3's table therefore
// starts at 138, the others' at 33.
void JinbiRecordNewViewController::initPageViewAndIndex(const std::shared_ptr<View>& page, std::size_t kind) {
    const double W = width(), Q = W / 4, pageHeight = page->frame().height();
    double top = 0;
    struct Column {
        const char* key;
        double x, w;
    };
    // The widths of a four-column header add up to the page width, for kind 3 as Q + Q + (Q + 20)
    // + (Q - 20). The cell frames for kind 3 in tableViewCellForRowAtIndexPath repeat these
    // columns and have to change with them.
    std::vector<Column> columns;
    if (kind < 2) {
        columns = {{"time", 0, Q}, {"coin", 3 * Q, Q}};
    } else if (kind == 2) {
        columns = {{"coin_donate_type", 0, Q}, {"coin_donate_target_number", Q, Q}, {"coin_donate_time", 2 * Q, Q}, {"coin", 3 * Q, Q}};
    } else {
        columns = {{"steal_coin_person", 0, Q}, {"coin_owner", Q, Q}, {"steal_coin_time", 2 * Q, Q + 20}, {"coin", 3 * Q + 20, Q - 20}};
        auto summary = std::make_shared<View>(Rect{0, 0, W, 46 + 44 + 15});
        summary->setBackgroundColor(Color::white());
        auto title = blankLabel(Rect{margin(), 15, 200, 16}, 16, TextAlignment::Left);
        title->setText(localized("earnings_this_month"));
        title->setTextColor(UIColorExtend::getColor("0091ea"));
        summary->addSubview(title);
        expanseLabel_ = blankLabel(Rect{0, 46, W, 44}, 44);
        summary->addSubview(expanseLabel_);
        // A child of the total's label, hidden until showStealTotal knows how wide the total is.
        unitLabel_ = blankLabel(Rect{0, 28, 32, 16}, 16, TextAlignment::Left);
        unitLabel_->setText("MB");
        unitLabel_->setHidden(true);
        expanseLabel_->addSubview(unitLabel_);
        page->addSubview(summary);
        top = summary->frame().height();
    }
    auto header = std::make_shared<View>(Rect{0, top, W, 33});
    header->setBackgroundColor(UIColorExtend::getColor("eeeeee"));
    for (const auto& c : columns) {
        auto l = blankLabel(Rect{c.x, 0, c.w, 33}, 12);
        l->setText(localized(c.key));
        header->addSubview(l);
    }
    auto line = std::make_shared<View>(Rect{0, 32.5, W, 0.5});
    line->setBackgroundColor(UIColorExtend::getColor("d5d5d5"));
    header->addSubview(line);
    page->addSubview(header);
    top += 33;

    auto self = sharedAs<JinbiRecordNewViewController>();
    auto table = std::make_shared<PullingRefreshTableView>(Rect{0, top, W, pageHeight - top});
    table->setDataSource(std::weak_ptr<TableViewDataSource>(self));
    table->setDelegate(std::weak_ptr<TableViewDelegate>(self));
    table->setPullingDelegate(std::weak_ptr<PullingRefreshTableViewDelegate>(self));
    table->setTableFooterView(std::make_shared<View>(Rect{}));
    page->addSubview(table);
    state_[kind].table = table;
}

// Returns 4 when recordType_ matches no kind; callers test for this before they index state_.
std::size_t JinbiRecordNewViewController::currentKind() const {
    for (std::size_t i = 0; i < 4; ++i)
        if (recordType_ == kinds()[i].key) return i;
    return 4;
}

std::size_t JinbiRecordNewViewController::kindOf(const TableView& table) const {
    for (std::size_t i = 0; i < 4; ++i)
        if (state_[i].table.get() == &table) return i;
    return 4;
}

// Queries the current kind with the page already in its state and the month in monthStr_; changing
// either is left to the callers. The rows stay untouched until the reply arrives.
void JinbiRecordNewViewController::coinSelected() {
    auto app = AppManager::defaultManager();
    app->webtrendsBizTransBusinessStepErrorMessage("IQ_ZDCX", "21", std::nullopt);
    app->webtrendsButtonClick("ZDCX");
    const std::size_t kind = currentKind();
    if (kind >= 4) return;
    Kind& k = state_[kind];
    Bytes content;
    switch (kind) {
        case 0: content = recordQuery<GetFreeDataFlowRecord>(monthStr_, k.page); break;
        case 1: content = recordQuery<GetExchangedFlowRecord>(monthStr_, k.page); break;
        case 2: content = recordQuery<GetDonatedFlowRecord>(monthStr_, k.page); break;
        default: content = recordQuery<GetStealFlowCoinRecord>(monthStr_, k.page); break;
    }
    // Only the reply to the latest query of a kind may touch its rows: an
    // earlier one answers a page or month that is no longer asked for.
    const unsigned query = ++querySerial_;
    // The serial runs across all kinds, but each kind keeps its own latest. If kind 0 sends query
    // 5 and then 7, with 6 sent by kind 1 in between, reply 5 is dropped while 6 and 7 are taken.
    k.latestQuery = query;
    auto weak = weakSelf<JinbiRecordNewViewController>();
    PostUtil::create()->newMsgTypeContentCallBack(kinds()[kind].msgType, content,
                                                  [weak, kind, query](const Value* reply, const std::string& code) {
                                                      if (auto self = weak.lock()) self->handleReply(kind, query, reply, code);
                                                  });
}

void JinbiRecordNewViewController::finishLoading(std::size_t kind) {
    state_[kind].table->reloadData();
    state_[kind].table->tableViewDidFinishedLoading();
}

void JinbiRecordNewViewController::handleReply(std::size_t kind, unsigned query, const Value* reply, const std::string& code) {
    Kind& k = state_[kind];
    // Tested before everything else, so that an outdated failure cannot end the loading state of
    // the newer query.
    if (query != k.latestQuery) {
        Log::system().info("coins: a record reply of kind {} answers an earlier query; dropped", kind + 1);
        return;
    }
    auto app = AppManager::defaultManager();
    if (code != "1" || !reply) {
        app->webtrendsBizTransBusinessStepErrorMessage("IQ_ZDCX", "-99", std::nullopt);
        finishLoading(kind);
        return;
    }
    RecordPage read = readRecords(kind, reply);
    if (!read.succeeded) {
        app->webtrendsBizTransBusinessStepErrorMessage("IQ_ZDCX", "-99", std::nullopt);
        finishLoading(kind);
        return;
    }
    if (!read.answersKind) {
        Log::system().info("coins: a record reply of another name for kind {}; dropped", kind + 1);
        return;
    }
    app->webtrendsBizTransBusinessStepErrorMessage("IQ_ZDCX", "99", std::nullopt);
    if (kind == 3) showStealTotal(read.total);
    // Page 1 replaces the rows and later pages add to them. Clearing waits until a reply has
    // passed all checks, so a failed refresh keeps the old rows on view.
    if (k.page == 1) k.rows.clear();
    if (!read.rows.empty()) {
        std::move(read.rows.begin(), read.rows.end(), std::back_inserter(k.rows));
        k.hasMore = true;
    } else {
        // An empty page marks the end: with hasMore false, pullingTableViewDidStartLoading stops
        // raising the page number.
        k.hasMore = false;
        k.table->setReachedTheEnd(true);
    }
    k.table->reloadData();
    if (k.page == 1) k.table->reloadSectionsWithRowAnimation({0}, TableViewRowAnimation::Bottom);
    k.table->tableViewDidFinishedLoading();
}

// Needs the labels of the kind 3 page. Without a total the text shown before stays, and the unit
// is still placed beside it.
void JinbiRecordNewViewController::showStealTotal(const std::optional<std::string>& total) {
    if (total) expanseLabel_->setText(*total);
    const double textWidth =
        TextLayout::sizeWithFontConstrainedToSize(expanseLabel_->text(), Font::systemFontOfSize(44), Size{200, 44}).width;
    // The total is centred in a label as wide as the page, so its right end lies at half the page
    // plus half the text. For a page of 320 and a text of 100 the unit starts at 160 + 50 + 10 =
    // 220.
    unitLabel_->setFrame(Rect{double(width() / 2) + textWidth / 2 + 10, 28, 32, 16});
    unitLabel_->setHidden(false);
}

// Waits one second before the query; what to ask is read when the timer fires, not when it is set.
// Timers that are no longer valid are removed first, or the list would grow with every pull.
void JinbiRecordNewViewController::coinSelectedAfterDelay() {
    auto weak = weakSelf<JinbiRecordNewViewController>();
    std::erase_if(delayed_, [](const std::shared_ptr<Timer>& t) { return !t->isValid(); });
    delayed_.push_back(Timer::scheduled(std::chrono::seconds(1), false, [weak](Timer&) {
        if (auto self = weak.lock()) self->coinSelected();
    }));
}

// A kind that already has rows is shown as it is, without a new query.
void JinbiRecordNewViewController::selectKind(std::size_t kind) {
    recordType_ = kinds()[kind].key;
    if (state_[kind].rows.empty()) coinSelected();
}

void JinbiRecordNewViewController::actionbtn(Control& sender) {
    const long tag = sender.tag();
    if (tag < 1 || tag > 4) return;
    pageScroller_->setContentOffsetAnimated(Point{double(width()) * double(tag - 1), 0}, true);
    selectKind(std::size_t(tag - 1));
}

void JinbiRecordNewViewController::changeView(double offsetX) {
    if (offsetX < 0) return;
    const double T = menuButtonWidth_;
    // Scales the pager's offset to the tab strip: with pages of 320 and tabs of 80, an offset of
    // 160 gives x = 40 and puts the underline's centre at 80, between the first two tabs.
    const double x = offsetX * T / width();
    if (long(x) % long(T) == 0) return;
    auto line = underline_;
    View::animateWithDurationAnimations(0.1, [line, x, T] {
        Rect f = line->frame();
        line->setFrame(Rect{x + T / 2 - f.width() / 2, f.y(), f.width(), f.height()});
    });
}

void JinbiRecordNewViewController::scrollViewWillBeginDragging(ScrollView& scroll) {
    if (&scroll == pageScroller_.get()) dragStartOffsetY_ = scroll.contentOffset().y;
}

void JinbiRecordNewViewController::scrollViewDidScroll(ScrollView& scroll) {
    if (&scroll == pageScroller_.get()) {
        if (std::abs(scroll.contentOffset().y - dragStartOffsetY_) <= 2) changeView(scroll.contentOffset().x);
        return;
    }
    if (auto kind = currentKind(); kind < 4) state_[kind].table->tableViewDidScroll(scroll);
}

void JinbiRecordNewViewController::scrollViewDidEndDraggingWillDecelerate(ScrollView& scroll, bool) {
    if (auto kind = currentKind(); kind < 4) state_[kind].table->tableViewDidEndDragging(scroll);
}

void JinbiRecordNewViewController::scrollViewDidEndDecelerating(ScrollView& scroll) {
    if (&scroll != pageScroller_.get() || std::abs(scroll.contentOffset().y - dragStartOffsetY_) > 2) return;
    // An offset of 640 on pages of 320 gives index 2. The clamp keeps an offset beyond either end
    // within the four kinds.
    const long index = std::clamp(long(scroll.contentOffset().x / width()), 0L, 3L);
    selectKind(std::size_t(index));
}

// Starts again from page 1. The old rows stay in place until handleReply has the new ones.
void JinbiRecordNewViewController::pullingTableViewDidStartRefreshing(PullingRefreshTableView& table) {
    const std::size_t kind = kindOf(table);
    if (kind >= 4) return;
    state_[kind].hasMore = true;
    table.setReachedTheEnd(false);
    state_[kind].page = 1;
    coinSelectedAfterDelay();
}

void JinbiRecordNewViewController::pullingTableViewDidStartLoading(PullingRefreshTableView& table) {
    const std::size_t kind = kindOf(table);
    if (kind >= 4) return;
    // Moves on while the last page brought rows; after an empty page the number stays where it is.
    if (state_[kind].hasMore) ++state_[kind].page;
    coinSelectedAfterDelay();
}

void JinbiRecordNewViewController::rightButtonTouch(Control&) {
    picker_ = std::make_shared<PickerView1>(Rect{0, 0, double(width()), double(height() - 64)});
    const std::string now = PXDateUtil::getNowDateStrByFormateString("yyyy");
    if (UserContext::isPureInt(now)) {
        const int year = std::atoi(now.c_str());
        // The list starts at 2014, or at the current year if that is earlier, so the start cannot
        // lie after the end: 2016 gives 2014 to 2016, and 2012 gives 2012 alone.
        picker_->initPickerViewWithStartYearEndYearOnlyYear(year <= 2013 ? year : 2014, year, false);
    }
    picker_->setDelegate(std::weak_ptr<pickerViewDelegate>(sharedAs<JinbiRecordNewViewController>()));
    view()->addSubview(picker_);
}

// Switches the current kind to the month picked. Unlike a pull, this clears the rows at once, as
// they were loaded for the earlier choice, and the page is back at 1 before launchRefreshing is
// called.
void JinbiRecordNewViewController::showdate(const Date& date) {
    monthStr_ = formatDateAndFormat(date, "yyyy-MM");
    const std::size_t kind = currentKind();
    if (kind >= 4) return;
    Kind& k = state_[kind];
    k.hasMore = true;
    k.table->setReachedTheEnd(false);
    k.page = 1;
    k.rows.clear();
    k.table->reloadData();
    k.table->launchRefreshing();
}

long JinbiRecordNewViewController::tableViewNumberOfRowsInSection(TableView& table, long) {
    const std::size_t kind = kindOf(table);
    return kind < 4 ? long(state_[kind].rows.size()) : 0;
}

TableViewCellPtr JinbiRecordNewViewController::tableViewCellForRowAtIndexPath(TableView& table, const IndexPath& path) {
    const std::size_t kind = kindOf(table);
    const double W = width(), Q = W / 4, M = margin(), H = kRowHeight;
    // Each kind has its own identifier, so a reused cell has the labels its kind expects. The min
    // keeps the index valid for a table that is not found, where kind is 4.
    const std::string identifier = std::string("coin_record_") + kinds()[std::min<std::size_t>(kind, 3)].key;
    auto cell = table.dequeueReusableCellWithIdentifier(identifier);
    if (!cell) {
        cell = std::make_shared<TableViewCell>(TableViewCellStyle::Default, identifier);
        cell->setSelectionStyle(TableViewCellSelectionStyle::None);
        auto add = [&](const Rect& frame, long tag, TextAlignment alignment, bool lines = false) {
            auto l = blankLabel(frame, 12, alignment);
            l->setTag(tag);
            if (lines) l->setNumberOfLines(0);
            l->setTextColor(UIColorExtend::getColor("313131"));
            cell->contentView()->addSubview(l);
            return l;
        };
        if (kind < 2) {
            add(Rect{M, 0, W / 2 - M, H}, kFirstTag, TextAlignment::Left);
            add(Rect{W / 2, 0, W / 2 - M, H}, kFourthTag, TextAlignment::Right)->setTextColor(UIColorExtend::getColor("ff9000"));
        } else if (kind == 2) {
            auto badge = add(Rect{double(int((Q - 21) / 2)), 19, 16, 16}, kFirstTag, TextAlignment::Center);
            badge->setTextColor(Color::white());
            badge->layer()->setCornerRadius(7.5);
            badge->layer()->setMasksToBounds(true);
            add(Rect{Q - 5, 0, Q + 5, H}, kSecondTag, TextAlignment::Center);
            add(Rect{2 * Q, 0, Q, H}, kThirdTag, TextAlignment::Center, true);
            add(Rect{3 * Q, 0, Q, H}, kFourthTag, TextAlignment::Center);
        } else {
            add(Rect{0, 0, Q, H}, kFirstTag, TextAlignment::Center);
            add(Rect{Q, 0, Q, H}, kSecondTag, TextAlignment::Center);
            add(Rect{2 * Q, 0, Q + 20, H}, kThirdTag, TextAlignment::Center, true);
            add(Rect{3 * Q + 20, 0, Q - 20, H}, kFourthTag, TextAlignment::Center)->setTextColor(UIColorExtend::getColor("ff9000"));
        }
    }
    if (kind >= 4 || path.row < 0 || std::size_t(path.row) >= state_[kind].rows.size()) return cell;
    const Record& row = state_[kind].rows[std::size_t(path.row)];
    const auto& count = row.count;
    const auto& createTime = row.createTime;
    if (kind < 2) {
        setOrClear(labelIn(cell, kFirstTag), createTime);
        setOrClear(labelIn(cell, kFourthTag), cointext::megabytes(count));
    } else if (kind == 2) {
        // A record without a donor compares unequal and so counts as received. The row shows the
        // other party: the receiver for a gift the user made, the giver otherwise.
        const bool gave = row.donor == UserContext::getInstance()->userTelNumber();
        const Color colour = gave ? Color::red_() : kGreen;
        auto badge = labelIn(cell, kFirstTag);
        badge->setText(localized(gave ? "deliver" : "recevier"));
        // Colours are set on every fill because a reused cell keeps those of its last row.
        badge->setBackgroundColor(colour);
        setOrClear(labelIn(cell, kSecondTag), gave ? row.donatarius : row.donor);
        setOrClear(labelIn(cell, kThirdTag), createTime);
        auto amount = labelIn(cell, kFourthTag);
        setOrClear(amount, cointext::megabytes(count, gave ? '-' : '+'));
        amount->setTextColor(colour);
    } else {
        const auto &thief = row.cellphone, &owner = row.target;
        // A missing field clears its label, or a reused cell would go on showing another record's
        // text.
        setOrClear(labelIn(cell, kFirstTag), thief ? std::optional(phoneShown(*thief)) : std::nullopt);
        setOrClear(labelIn(cell, kSecondTag), owner ? std::optional(phoneShown(*owner)) : std::nullopt);
        setOrClear(labelIn(cell, kThirdTag), createTime ? std::optional(stealTimeShown(*createTime)) : std::nullopt);
        setOrClear(labelIn(cell, kFourthTag), cointext::megabytes(count));
    }
    return cell;
}
