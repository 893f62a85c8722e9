/*
 * Shows one year of entries for a housing fund account or a fund loan, depending on the viewType
 * in the JSON handed to the screen. Loading reads that input, builds the table for the current
 * year and sends the query; the reply fills the row list of its kind and reloads the table.
 * Choosing another year in the picker stores it, renews the title and runs the same query again.
 * The chosen year and viewType_ steer the title, the request, the reading of the reply and the
 * cell layout, so they must be set before any of these.
 */
#include "features/life-payments/fund/PublicFundDetailViewController.h"

#include <cstdlib>

#include "app/PXDateUtil.h"
#include "app/MyAlertManager.h"
#include "app/UserContext.h"
#include "app/transport/PostUtil.h"
#include "features/life-home/bills/LifeText.h"
#include "features/life-home/bills/LifeViews.h"
#include "messages/reply/PortReply.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

using namespace platform;
using lifetext::localized;
using lifetext::textOrEmpty;

namespace {
// Constructed at program start, so the screen can be created by its class name.
const RegisterViewController<PublicFundDetailViewController> registeredPublicFundDetailViewController(
    PublicFundDetailViewController::kClassName);

// Replaces the service's own message by the busy text for result code "-1"; other codes keep the
// message they came with.
std::string busyOrMessage(const ReplyHead& head) {
    return head.resultCode() == "-1" ? localized("service_busy_plz_try_later") : head.resultMsg();
}
}  // namespace

std::string PublicFundDetailViewController::formatDateAndFormat(const Date& date, const std::string& pattern) {
    return DateFormatter(pattern).stringFromDate(date);
}

void PublicFundDetailViewController::viewDidLoad() {
    PelixBaseViewController::viewDidLoad();
    setLeftButtonHiden(false);
    // If the text does not parse, the fields keep their values. With no known view type the query
    // below then sends nothing and the list stays empty.
    if (auto input = dictionaryWithJsonString(exchangeJsonString())) {
        pubsysId_ = textOrEmpty(*input, "pubsysId");
        viewType_ = textOrEmpty(*input, "viewType");
        // The contract number belongs to loans and the fund number to accounts, so either key may
        // be absent, and an absent one leaves its field untouched.
        if (input->contains("contractNo")) contractNo_ = textOrEmpty(*input, "contractNo");
        if (input->contains("fundNo")) fundNo_ = textOrEmpty(*input, "fundNo");
    }
    if (viewType_ == "fund") titleType_ = localized("public_fund_detail_title");
    else if (viewType_ == "loan") titleType_ = localized("public_fund_loan_detail_title");
    setTitleString(titleType_);
    setRightItem();
    setRightButtonHiden(false);
    rightButton()->setBackgroundImageForState(Image::named("5_日历"), ControlStateNormal);
    // Keeps the button's position and sets just its size, after the image has been assigned.
    Rect f = rightButton()->frame();
    rightButton()->setFrame(Rect{f.x(), f.y(), 22, 22});
    // Has to come before the query, which reloads the table and sends the year that initViews
    // sets.
    initViews();
    queryAccumulationFundAccountInfo();
}

void PublicFundDetailViewController::viewWillAppear(bool animated) {
    PelixBaseViewController::viewWillAppear(animated);
    // Narrow screens get a smaller title, as the year is put in front of it. A width of 374 still
    // counts as narrow, 375 does not.
    if (width() <= 374) setTitleLabelFont(18);
}

void PublicFundDetailViewController::viewWillDisappear(bool animated) {
    // Goes back to 20 whether or not the font was reduced, so the smaller size does not outlast
    // this screen's appearance.
    setTitleLabelFont(20);
    PelixBaseViewController::viewWillDisappear(animated);
}

void PublicFundDetailViewController::showTitle() { setTitleString(chooseYear_ + localized("year") + titleType_); }

void PublicFundDetailViewController::initViews() {
    // The year comes first because showTitle builds the title from it.
    chooseYear_ = PXDateUtil::getNowDateStrByFormateString("yyyy");
    showTitle();
    mTableview_ = std::make_shared<TableView>(Rect{0, 0, double(width()), double(height() - 64)}, TableViewStyle::Plain);
    // The table gets weak references. The screen holds the table, so strong ones would form a
    // cycle and keep both alive.
    auto self = sharedAs<PublicFundDetailViewController>();
    mTableview_->setDataSource(std::weak_ptr<TableViewDataSource>(self));
    mTableview_->setDelegate(std::weak_ptr<TableViewDelegate>(self));
    mTableview_->setTableFooterView(std::make_shared<View>(Rect{}));
    view()->addSubview(mTableview_);
}

// Empties both lists and reloads before asking, so that the old year's entries do not stand under
// the new year's title. If the query fails, the table simply stays empty.
void PublicFundDetailViewController::queryAccumulationFundAccountInfo() {
    alertManager()->showLoadingMessageOnView("", view());
    fundRows_.clear();
    loanRows_.clear();
    mTableview_->reloadData();
    auto user = UserContext::getInstance();
    Bytes request;
    // Set together with the request in either branch below. The remaining branch returns before it
    // could be used as null.
    const char* type = nullptr;
    if (viewType_ == "fund") {
        type = kFundDetailType;
        request = QueryAccumulationFundDetail::builder()
                      .setCellphone(user->userTelNumber())
                      .setAccessToken(user->userToken())
                      .setPubsysId(pubsysId_)
                      .setYear(chooseYear_)
                      .setFundNo(fundNo_)
                      .build()
                      ->data();
    } else if (viewType_ == "loan") {
        // The same user, system and year as for the fund, but the loan is identified by its
        // contract number instead of a fund number.
        type = kLoanDetailType;
        request = QueryAccumulationFundLoanDetail::builder()
                      .setCellphone(user->userTelNumber())
                      .setAccessToken(user->userToken())
                      .setPubsysId(pubsysId_)
                      .setYear(chooseYear_)
                      .setContractNo(contractNo_)
                      .build()
                      ->data();
    } else {
        // Only the two kinds have a query; the screen shows its empty list.
        alertManager()->hideLoadingView();
        return;
    }
    // The reply may come after the screen has been closed. The weak reference lets the callback
    // notice that and return, without keeping the screen alive until then.
    auto weak = weakSelf<PublicFundDetailViewController>();
    PostUtil::create()->newMsgTypeContentCallBack(type, request, [weak](const Value* reply, const std::string& code) {
        auto self = weak.lock();
        if (!self) return;
        // Hidden before the reply is judged, so the loading view also goes away when the query
        // failed.
        self->alertManager()->hideLoadingView();
        if (self->viewType_ == "loan")
            self->takeRows<QueryAccumulationFundLoanDetail::Reply>(reply, code, self->loanRows_);
        else
            self->takeRows<QueryAccumulationFundDetail::Reply>(reply, code, self->fundRows_);
    });
}

// One body serves both reply types: Reply decides how the content is read and Row follows from the
// list passed in. It is defined in this source file, so it can be instantiated for the calls made
// here.
template <class Reply, class Row>
void PublicFundDetailViewController::takeRows(const Value* reply, const std::string& code, std::vector<Row>& rows) {
    // A loan's "-1" is the service being busy.
    const auto content = lifetext::succeededContent<Reply>(reply, code, viewType_ == "loan" ? &busyOrMessage : nullptr);
    // The list was emptied when the query was sent, so a failure has no rows to remove and shows
    // the empty message.
    if (!content) {
        showEmptyMessageView(true);
        return;
    }
    // Copies the entries out of the reply, so the rows remain valid when the reply is gone.
    rows.assign(content->itemListList().begin(), content->itemListList().end());
    mTableview_->reloadData();
    // A successful reply without entries gets the empty message too; with entries, one left from
    // an earlier query is taken away.
    showEmptyMessageView(rows.empty());
}

void PublicFundDetailViewController::rightButtonTouch(Control&) {
    // Takes away the previous picker, so repeated taps do not stack several of them on the view.
    if (picker_) picker_->removeFromSuperview();
    picker_ = std::make_shared<PickerView1>(Rect{0, 0, double(width()), double(height() - 64)});
    picker_->setDelegate(std::weak_ptr<pickerViewDelegate>(sharedAs<PublicFundDetailViewController>()));
    const std::string now = PXDateUtil::getNowDateStrByFormateString("yyyy");
    // Guards the conversion: if the year is not a plain number, the picker is shown without a
    // range being set.
    if (UserContext::isPureInt(now)) {
        const int year = std::atoi(now.c_str());
        // Keeps the start from lying after the end. Were kStartYear 2010, the year 2017 would give
        // 2010 to 2017, and a device clock set to 2009 would give 2009 to 2009.
        picker_->initPickerViewWithStartYearEndYearOnlyYear(year <= kStartYear - 1 ? year : kStartYear, year, true);
    }
    view()->addSubview(picker_);
}

void PublicFundDetailViewController::showdate(const Date& date) {
    // The new year is stored first, since both the title and the request read it.
    chooseYear_ = formatDateAndFormat(date, "yyyy");
    showTitle();
    queryAccumulationFundAccountInfo();
}

TableViewCellPtr PublicFundDetailViewController::tableViewCellForRowAtIndexPath(TableView& table, const IndexPath& path) {
    const double W = width(), M = margin();
    const double h = double(width() / 2);
    auto cell = table.dequeueReusableCellWithIdentifier(kCellIdentifier);
    // The six labels are made once per cell. A reused cell already has them, and just their texts
    // and visibility are set further down.
    if (!cell) {
        cell = std::make_shared<TableViewCell>(TableViewCellStyle::Default, kCellIdentifier);
        // Two full-width lines above two rows of two columns. With W 320 and M 10, h is 160: the
        // left column runs from 10 to 155 and the right one from 160 to 310.
        const Rect frames[6] = {{M, 0, W - 2 * M, 40},        {M, 40, W - 2 * M, 30},  {M, 70, h - M - 5, 30},
                                {h, 70, h - M, 30},          {M, 100, h - M - 5, 30}, {h, 100, h - M, 30}};
        for (int i = 0; i < 6; ++i) {
            auto l = lifeviews::label(frames[i], "", i == 0 ? 16 : 12, i == 0 ? "313131" : "757575");
            // Frame i gets tag i + 1, and the lookup below relies on that: line(1) is the large
            // heading and line(6) the lower right field.
            l->setTag(i + 1);
            cell->contentView()->addSubview(l);
        }
    }
    auto line = [&](long tag) { return std::dynamic_pointer_cast<Label>(cell->contentView()->viewWithTag(tag)); };
    // A negative row turns into a huge unsigned number and so fails the bounds checks below, just
    // as a row past the end does.
    const std::size_t row = std::size_t(path.row);
    const bool fund = viewType_ == "fund";
    // The table may ask for a row the list does not have; the texts are then left as they are and
    // the cell is still returned.
    if (fund && row < fundRows_.size()) {
        const FundRow& entry = fundRows_[row];
        line(1)->setText(entry.busiDesc());
        line(2)->setText(entry.dzDate());
        line(3)->setText(entry.type() + "：" + entry.fee());
        line(4)->setText(localized("public_fund_detail_left_account") + entry.balance());
    } else if (!fund && row < loanRows_.size()) {
        const LoanRow& entry = loanRows_[row];
        line(1)->setText(entry.busiDate());
        line(2)->setText(entry.busiDesc());
        line(3)->setText(localized("public_fund_loan_detail_money") + entry.loanFee());
        line(4)->setText(localized("public_fund_loan_detail_has_repaid_interest") + entry.repaidInterest());
        line(5)->setText(localized("public_fund_loan_detail_has_repaid_pricipal") + entry.repaidCapital());
        line(6)->setText(localized("public_fund_loan_detail_overdue_interest") + entry.penaltyInterest());
    }
    line(5)->setHidden(fund);
    line(6)->setHidden(fund);
    return cell;
}
