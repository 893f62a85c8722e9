/*
 * Lists one year's payments with their total and opens the detail of the one tapped. Loading,
 * choosing a year and the refresh button all lead to the same query for chooseYear_. Its reply
 * fills recordArray_, from which the rows, the total and the choice between table and no-data view
 * follow. A petrol record is passed to its detail as an object, any other to the bill detail as
 * JSON.
 */
#include "features/life-payments/records/ShenghuoRecordNewViewController.h"

#include <cstdlib>

#include "app/MyAlertManager.h"
#include "app/PXDateUtil.h"
#include "app/UIColorExtend.h"
#include "app/UserContext.h"
#include "shell/AppManager.h"
#include "app/transport/PostUtil.h"
#include "features/life-home/accounts/LifePaymentRecord.h"
#include "features/life-home/bills/LifeText.h"
#include "features/life-home/bills/LifeViews.h"
#include "features/life-payments/records/PetrolChargeRecordDetailViewController.h"
#include "features/life-payments/records/ShenghuoRecordDetailNewViewController.h"
#include "messages/billkinds/BillKinds.h"
#include "messages/core/PlainJson.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutCheck.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextLayout.h"

using namespace platform;
using lifetext::localized;

namespace {

const RegisterViewController<ShenghuoRecordNewViewController> registeredShenghuoRecordNewViewController(
    ShenghuoRecordNewViewController::kClassName);

// A reused cell's views are found again by these tags and cast to their type, so the tags have to
// differ and match between the building and the filling of a cell.
constexpr long kIconTag = 1, kAmountTag = 2, kAccountTag = 3, kStageTag = 4, kDateTag = 5;

double widthOf(const std::string& text, double size) { return TextLayout::sizeWithFont(text, Font::systemFontOfSize(size)).width; }

std::shared_ptr<Label> alignedLabel(const Rect& frame, double size, const char* colour, TextAlignment alignment) {
    auto l = lifeviews::label(frame, "", size, colour);
    l->setTextAlignment(alignment);
    return l;
}

}  // namespace

std::string ShenghuoRecordNewViewController::formatDateAndFormat(const Date& date, const std::string& pattern) {
    return DateFormatter(pattern).stringFromDate(date);
}

// Drops the time and then the first five characters: "2016-05-09 12:30:00" becomes "05-09". Text
// without a space is taken whole, and a day of fewer than six characters, such as "2016", is shown
// uncut, which also keeps substr within range.
std::string ShenghuoRecordNewViewController::shownDate(const std::string& payTime) {
    const std::string day = payTime.substr(0, payTime.find(' '));
    return day.size() >= 6 ? day.substr(5) : day;
}

const char* ShenghuoRecordNewViewController::iconFor(const Record& record) {
    // A record without a type shows the meter, one of a type of no bill kind the tap.
    if (!record.hasType()) return "5_电表";
    // Tested before the lookup, so petrol gets its own picture whether or not it is a bill kind.
    if (record.type() == "petrol") return "ic_record_petrol";
    const billkinds::BillKind* kind = billkinds::named(record.type());
    return kind ? kind->recordPicture : "5_水";
}

void ShenghuoRecordNewViewController::viewDidLoad() {
    PelixBaseViewController::viewDidLoad();
    setTitleString(localized("mine_life_record"));
    setLeftButtonHiden(false);
    // The query dereferences userContext_ and sends the chooseYear_ that initViews sets, so both
    // have to come before it.
    userContext_ = UserContext::getInstance();
    recordArray_.clear();
    auto app = AppManager::defaultManager();
    app->webtrendsBizTransBusinessStepErrorMessage("IQ_ZDCX", "20", std::nullopt);
    initViews();
    app->webtrendsBizTransBusinessStepErrorMessage("IQ_ZDCX", "21", std::nullopt);
    app->webtrendsButtonClick("ZDCX");
    getPublicServicePayRecord();
}

void ShenghuoRecordNewViewController::initViews() {
    const double W = width(), M = margin(), C = contentWidth(), H = height();
    auto weak = weakSelf<ShenghuoRecordNewViewController>();
    chooseYear_ = PXDateUtil::getNowDateStrByFormateString("yyyy");
    view()->setBackgroundColor(UIColorExtend::getColor("f5f5f5"));
    auto header = std::make_shared<View>(Rect{0, 0, W, 100});
    header->setBackgroundColor(Color::white());
    view()->addSubview(header);

    const std::string title = chooseYear_ + localized("year_outcome");
    // The button is as wide as its title plus a 5-point gap and the 16-point arrow: a title 80
    // wide gives 101, with the arrow at 85. The width is set here only; showdate changes the title
    // and leaves the frame, which suits years of equal length.
    const double w = TextLayout::sizeWithFontConstrainedToSize(title, Font::systemFontOfSize(16), Size{200, 16}).width;
    // As high as its title's line, centred where the 16-point row was.
    yearButton_ = std::make_shared<Button>(Rect{M, 11, w + 5 + 16, 24});
    yearButton_->setTag(kYearTag);
    yearButton_->setTitleForState(title);
    yearButton_->setTitleColorForState(UIColorExtend::getColor("0091ea"));
    yearButton_->titleLabel()->setFont(Font::systemFontOfSize(16));
    yearButton_->setContentHorizontalAlignment(ControlContentHorizontalAlignment::Left);
    yearButton_->setBackgroundImageForState(UserContext::buttonImageFromColorFrame(Color::white(), yearButton_->frame()));
    yearButton_->setBackgroundImageForState(
        UserContext::buttonImageFromColorFrame(UIColorExtend::getColor("d5d5d5"), yearButton_->frame()), ControlStateHighlighted);
    auto arrow = std::make_shared<ImageView>(Rect{yearButton_->frame().width() - 16, 4, 16, 16});
    arrow->setImage(Image::named("4_下拉"));
    yearButton_->addSubview(arrow);
    yearButton_->addTargetActionForControlEvents(weak, &ShenghuoRecordNewViewController::buttonTouch, ControlEventTouchUpInside);
    header->addSubview(yearButton_);

    expanseAllLabel_ = alignedLabel(Rect{M, 46, C, 44}, 44, "313131", TextAlignment::Center);
    expanseAllLabel_->setText("0.00");
    header->addSubview(expanseAllLabel_);
    header->addSubview(lifeviews::line(Rect{0, 99.5, W, 0.5}));

    // Fills what is left under the 100-point header after a further 64 points come off: a height
    // of 568 leaves 404.
    table_ = std::make_shared<TableView>(Rect{0, 100, W, H - 64 - 100}, TableViewStyle::Plain);
    auto self = sharedAs<ShenghuoRecordNewViewController>();
    // The controller owns the table, so the table gets weak references back; strong ones would
    // form a cycle.
    table_->setDataSource(std::weak_ptr<TableViewDataSource>(self));
    table_->setDelegate(std::weak_ptr<TableViewDelegate>(self));
    table_->setTableFooterView(std::make_shared<View>(Rect{}));
    view()->addSubview(table_);

    // Lies on the table's frame and starts hidden; showNoData swaps the two.
    noneView_ = std::make_shared<View>(table_->frame());
    noneView_->setBackgroundColor(UIColorExtend::getColor("f5f5f5"));
    noneView_->setHidden(true);
    const double vh = noneView_->frame().height();
    // The left edge is cut to a whole point: a width of 375 gives 87 rather than 87.5.
    auto refresh = std::make_shared<Button>(Rect{double(int((W - 200) / 2)), (vh - 260) / 2, 200, 260});
    refresh->setTag(kRefreshTag);
    auto icon = std::make_shared<ImageView>(Rect{50, 50, 100, 100});
    icon->setImage(Image::named("暂无数据-icon"));
    refresh->addSubview(icon);
    auto text = alignedLabel(Rect{0, 170, 200, 14}, 14, "757575", TextAlignment::Center);
    text->setText(localized("no_data_please_refresh"));
    refresh->addSubview(text);
    refresh->addTargetActionForControlEvents(weak, &ShenghuoRecordNewViewController::buttonTouch, ControlEventTouchUpInside);
    noneView_->addSubview(refresh);
    view()->addSubview(noneView_);
}

// Asks for the whole of chooseYear_, so callers set the year first. The loading message put up
// here is taken down in the callback.
void ShenghuoRecordNewViewController::getPublicServicePayRecord() {
    alertManager()->showLoadingMessageOnView(localized("label_quering"), view());
    auto request = QueryPublicServicePayRecord::builder()
                       .setCellphone(userContext_->userTelNumber())
                       .setAccessToken(userContext_->userToken())
                       .setType(shenghuoType_)
                       .setDate(chooseYear_)
                       .setDateType("0")
                       .build();
    PostUtil::create()->newMsgTypeContentDelegateWithName(kRecordType, request->data(),
                                                          std::dynamic_pointer_cast<PostCallBackDelegate>(shared_from_this()),
                                                          kRecordType);
}

// Sets both views together, so exactly one of them is visible after each call.
void ShenghuoRecordNewViewController::showNoData(bool show) {
    noneView_->setHidden(!show);
    table_->setHidden(show);
}

// Hides the loading message before comparing the name, then either shows the no-data view or
// rebuilds the rows and the total from the reply.
void ShenghuoRecordNewViewController::callBackStringErrorCodeWithName(const Value* reply, long code, const std::string& name) {
    alertManager()->hideLoadingView();
    if (name != kRecordType) return;
    auto app = AppManager::defaultManager();
    // A failure is told as well: the no-data view alone reads as a year
    // without payments.
    const auto succeeded = lifetext::succeededContent<QueryPublicServicePayRecord::Reply>(reply, code == 1 ? "1" : "0");
    if (!succeeded) {
        app->webtrendsBizTransBusinessStepErrorMessage("IQ_ZDCX", "-99", std::nullopt);
        showNoData(true);
        return;
    }
    app->webtrendsBizTransBusinessStepErrorMessage("IQ_ZDCX", "99", std::nullopt);
    // A reply that leaves the list out keeps the rows shown.
    if (lifetext::names<QueryPublicServicePayRecord::Reply>(reply, QueryPublicServicePayRecord::Reply::kItemListFieldNumber))
        recordArray_.assign(succeeded->itemListList().begin(), succeeded->itemListList().end());
    // The table has to hear of the new array at once, because cells are filled by indexing
    // recordArray_ with the row.
    table_->reloadData();
    // Sums recordArray_ rather than the reply, so rows kept from before are counted too. A missing
    // or non-numeric payment adds nothing: "12.50", "abc" and "30" make 42.5.
    double total = 0;
    for (const auto& record : recordArray_)
        if (record.hasPayment() && UserContext::isPureFloat(record.payment())) total += std::strtod(record.payment().c_str(), nullptr);
    expanseAllLabel_->setText(lifetext::yuan(total));
    if (!recordArray_.empty()) {
        // The table is made visible before its section is reloaded, so that the animation plays on
        // a table that can be seen.
        showNoData(false);
        table_->reloadSectionsWithRowAnimation({0}, TableViewRowAnimation::Bottom);
    } else {
        showNoData(true);
    }
}

// Builds a cell's views once and fills them on each call. A reused cell still carries another
// record's contents, so every text, colour and variable frame has to be set again, also when the
// value is empty. Expects a row that lies within recordArray_.
TableViewCellPtr ShenghuoRecordNewViewController::tableViewCellForRowAtIndexPath(TableView& table, const IndexPath& path) {
    const double W = width(), M = margin(), x0 = M + 50 + 15;
    auto cell = table.dequeueReusableCellWithIdentifier(kCellIdentifier);
    if (!cell) {
        cell = std::make_shared<TableViewCell>(TableViewCellStyle::Default, kCellIdentifier);
        auto icon = std::make_shared<ImageView>(Rect{M, 10, 50, 50});
        icon->setTag(kIconTag);
        cell->contentView()->addSubview(icon);
        auto amount = alignedLabel(Rect{x0, 18, W - x0 - 100, 16}, 16, "313131", TextAlignment::Left);
        amount->setTag(kAmountTag);
        cell->contentView()->addSubview(amount);
        auto account = alignedLabel(Rect{x0, 42, W - x0 - 100, 12}, 12, "757575", TextAlignment::Left);
        LayoutCheck::allow(account, LayoutCheck::MayCut, "a long name and number end in an ellipsis");  // a long name and number end in an ellipsis
        account->setTag(kAccountTag);
        cell->contentView()->addSubview(account);
        auto stage = alignedLabel(Rect{W - M - 100, 20, 100, 12}, 12, "757575", TextAlignment::Right);
        stage->setTag(kStageTag);
        cell->contentView()->addSubview(stage);
        // Has no width yet: it depends on the account text and is worked out for each record
        // below.
        auto date = alignedLabel(Rect{0, 42, 0, 12}, 12, "757575", TextAlignment::Right);
        date->setTag(kDateTag);
        cell->contentView()->addSubview(date);
    }
    const Record& record = recordArray_[std::size_t(path.row)];
    auto find = [&](long tag) { return cell->contentView()->viewWithTag(tag); };
    std::dynamic_pointer_cast<ImageView>(find(kIconTag))->setImage(Image::named(iconFor(record)));
    auto amount = std::dynamic_pointer_cast<Label>(find(kAmountTag));
    amount->setText(record.payment());
    auto account = std::dynamic_pointer_cast<Label>(find(kAccountTag));
    account->setText(record.accountName() + " " + record.account());
    auto stage = std::dynamic_pointer_cast<Label>(find(kStageTag));
    stage->setText(record.period());
    // Both colours are named because a reused cell may still be orange from an earlier record.
    stage->setTextColor(UIColorExtend::getColor(record.isFinished() == "-1" ? "ff9000" : "757575"));
    const double pw = widthOf(stage->text(), 12), aw = widthOf(amount->text(), 16);
    // The stage may use what the amount leaves free, less a 20-point gap. With a width of 320, a
    // margin of 10 and an amount 60 wide, the room runs from 155 to 310: a stage 50 wide sits at
    // 260, one 200 wide is held to 155 points. The max keeps the width from going negative when a
    // long amount uses up the row.
    const double roomStart = x0 + aw + 20, roomEnd = W - M;
    if (pw <= roomEnd - roomStart) stage->setFrame(Rect{roomEnd - pw, 20, pw, 12});
    else stage->setFrame(Rect{roomStart, 20, std::max(0.0, roomEnd - roomStart), 12});
    auto date = std::dynamic_pointer_cast<Label>(find(kDateTag));
    date->setText(record.hasPayTime() ? shownDate(record.payTime()) : "");
    // A sample text stands for the date's width, so the same room is kept for each record, even
    // one without a date.
    const double dw = widthOf("mm-dd", 12);
    // The account takes its own width, up to what leaves room for the date. With a width of 320, a
    // margin of 10 and a sample 30 wide, the limit is 200; the date then gets exactly 30 points,
    // from 280 to 310. A shorter account leaves the date more width, and right alignment keeps its
    // end at 310.
    const double accountW = std::min(widthOf(account->text(), 12), W - x0 - dw - 5 - M);
    account->setFrame(Rect{x0, 42, accountW, 12});
    const double dateW = W - (x0 + accountW) - M - 5;
    date->setFrame(Rect{W - M - dateW, 42, dateW, 12});
    return cell;
}

// Chooses the detail by the record's type and pushes it. A row outside the array, as after a
// reload with fewer records, is ignored.
void ShenghuoRecordNewViewController::tableViewDidSelectRowAtIndexPath(TableView& table, const IndexPath& path) {
    if (path.row < 0 || std::size_t(path.row) >= recordArray_.size()) return;
    const Record& record = recordArray_[std::size_t(path.row)];
    LifePaymentRecord filled;
    filled.updateWidthDict(record);
    std::shared_ptr<ViewController> detail;
    // Compares optionals, so a record without a type is not petrol and opens the bill detail.
    if (filled.type == std::optional<std::string>("petrol")) {
        auto petrol = std::make_shared<PetrolChargeRecordDetailViewController>();
        // The petrol detail writes the server's reply into the record it holds, so it gets an
        // object of its own and the list's records stay unchanged.
        auto lifeRecord = std::make_shared<LifePaymentRecord>();
        lifeRecord->updateWidthDict(record);
        petrol->setLifeRecord(lifeRecord);
        detail = petrol;
    } else {
        auto bill = std::make_shared<ShenghuoRecordDetailNewViewController>();
        // The bill detail looks for this key when it loads. If no JSON can be made, it gets an
        // empty string and opens without a record.
        bill->setExchangeJsonString(toJson(Value{{"recordDic", messages::plainJsonContent(record)}}).value_or(""));
        detail = bill;
    }
    if (auto nav = navigationController()) nav->pushViewControllerAnimated(detail, true);
    table.deselectRowAtIndexPathAnimated(path, false);
}

// Serves both buttons, told apart by tag; any other sender does nothing. Refresh brings the table
// back before asking again, and the reply then decides which view stays.
void ShenghuoRecordNewViewController::buttonTouch(Control& sender) {
    if (sender.tag() == kRefreshTag) {
        showNoData(false);
        getPublicServicePayRecord();
        return;
    }
    if (sender.tag() != kYearTag) return;
    picker_ = std::make_shared<PickerView1>(Rect{0, 0, double(width()), double(height() - 64)});
    const std::string now = PXDateUtil::getNowDateStrByFormateString("yyyy");
    if (UserContext::isPureInt(now)) {
        const int year = std::atoi(now.c_str());
        // Offers 2014 up to the current year. A clock set to 2013 or earlier offers just that
        // year, so the start cannot lie after the end: 2016 gives 2014 to 2016, and 2012 gives
        // 2012 alone.
        picker_->initPickerViewWithStartYearEndYearOnlyYear(year <= 2013 ? year : 2014, year, true);
    }
    // The picker is held in picker_ and knows this controller only weakly; showdate takes the date
    // chosen.
    picker_->setDelegate(std::weak_ptr<pickerViewDelegate>(sharedAs<ShenghuoRecordNewViewController>()));
    view()->addSubview(picker_);
}

// The year is stored before the query, which sends it, and it stays in force for later refreshes.
// The rows and total of the previous year remain until the reply arrives.
void ShenghuoRecordNewViewController::showdate(const Date& date) {
    chooseYear_ = formatDateAndFormat(date, "yyyy");
    yearButton_->setTitleForState(chooseYear_ + localized("year_outcome"));
    getPublicServicePayRecord();
}
