/*
 * Shows the fund balance and the loan record held at one centre, on two pages reached by tab or by
 * swiping. The centre arrives as exchange JSON, either from the query screen or from a saved
 * account through the opener registered here. viewDidLoad reads it, builds both pages and requests
 * the fund data, while the loan data waits until its page is turned to. The replies fill the
 * labels and keep fundNo_, contractNo_ and applyStatus_, which the detail buttons pass on to the
 * next screen. A successful fund reply also saves the account, which can later lead back here.
 */
#include "features/life-home/fund/PublicFundResultViewController.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/LifeAccount.h"
#include "app/NSStringUtils.h"
#include "app/UIButtonButtonStyle.h"
#include "app/UIColorExtend.h"
#include "app/MyAlertManager.h"
#include "app/UserContext.h"
#include "app/transport/PostUtil.h"
#include "app/widgets/TouchPropagatedScrollView.h"
#include "features/life-home/accounts/LifeAccountManager.h"
#include "features/life-home/accounts/LifeAccountTableView.h"
#include "features/life-home/bills/LifeText.h"
#include "features/life-home/bills/LifeViews.h"
#include "features/life-home/fund/PublicFundLoanProgressViewController.h"
#include "features/life-home/fund/PublicFundQueryViewController.h"
#include "features/life-payments/fund/PublicFundDetailViewController.h"
#include "messages/life/QueryAccumulationFundAccountInfo.pb.h"
#include "messages/life/QueryAccumulationFundLoanInfo.pb.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewAnimation.h"

using namespace platform;
using lifetext::localized;

namespace {

// Makes the class available under its name during static initialisation.
const RegisterViewController<PublicFundResultViewController> registeredPublicFundResultViewController(
    PublicFundResultViewController::kClassName);

// A saved housing-fund account opens the results of its centre.
const struct FundAccountRegistration {
    // Runs once, when the static object below is constructed. It uses the same type string that
    // saveLifeAccount writes, so an account saved by this screen is opened by this screen.
    FundAccountRegistration() {
        LifeAccountTableView::registerOpenerForType(
            PublicFundQueryViewController::kAccountType, [](LifeAccountTableView& list, const std::shared_ptr<LifeAccount>& account) {
                auto results = std::make_shared<PublicFundResultViewController>();
                // Passes the same two keys as the query screen does, so viewDidLoad needn't know
                // where it was opened from.
                results->setExchangeJsonString(
                    PelixBaseViewController::toJson(Value{{"pubsysId", account->pubsysId()}, {"pubsysName", account->pubsysName()}})
                        .value_or(""));
                // The list has the navigation controller that its host handed to it; without one
                // nothing is pushed.
                if (auto nav = list.navController()) nav->pushViewControllerAnimated(results, true);
            });
    }
} fundAccountRegistration;

// Shared by the fund and loan requests, which differ only in message type. Message must have a
// builder with these three setters. The phone number and token are read at the time of the call,
// so a later request uses the values current then.
template <class Message>
Bytes centreRequest(const std::string& pubsysId) {
    auto user = UserContext::getInstance();
    return Message::builder().setCellphone(user->userTelNumber()).setAccessToken(user->userToken()).setPubsysId(pubsysId).build()->data();
}

}  // namespace

void PublicFundResultViewController::viewDidLoad() {
    PelixBaseViewController::viewDidLoad();
    setTitleString("公积金查询");
    setLeftButtonHiden(false);
    navTitleArray_ = {"帐户余额", "贷款记录"};
    // A whole number, which the % in scrollViewDidScroll needs: two tabs on a width of 375 get 187
    // each. The check for an empty list prevents a division by zero.
    menuButtonWidth_ = navTitleArray_.empty() ? 0 : width() / int(navTitleArray_.size());
    // If the input can't be read as a dictionary, both members keep the values they had.
    if (auto input = dictionaryWithJsonString(exchangeJsonString())) {
        pubsysId_ = lifetext::textOrEmpty(*input, "pubsysId");
        pubsysName_ = lifetext::textOrEmpty(*input, "pubsysName");
    }
    hasSuccess1_ = hasSuccess2_ = false;
    initViews();
    // Sent after initViews because the reply writes into labels created there. fundNo_ stays empty
    // until a successful reply fills it.
    if (fundNo_.empty()) queryAccumulationFundAccountInfo();
}

// Builds the tab bar and below it a paging scroll view with one page per title. Both loops run
// over navTitleArray_ and use menuButtonWidth_, so viewDidLoad has to set these two first.
void PublicFundResultViewController::initViews() {
    const double W = width();
    const double tabW = menuButtonWidth_;
    auto weak = weakSelf<PublicFundResultViewController>();

    topNaviV_ = std::make_shared<View>(Rect{0, 0, W, kTabBarHeight});
    topNaviV_->setBackgroundColor(Color::white());
    topNaviV_->layer()->setBorderWidth(1);
    topNaviV_->layer()->setBorderColor(UIColorExtend::getColor("d2d2d2"));
    view()->addSubview(topNaviV_);
    navScrollV_ = std::make_shared<TouchPropagatedScrollView>(Rect{0, 0, W, kTabBarHeight});
    navScrollV_->setShowsHorizontalScrollIndicator(false);
    topNaviV_->addSubview(navScrollV_);
    // Keeps a second run from adding the tabs to the list twice.
    tabButtons_.clear();
    for (std::size_t i = 0; i < navTitleArray_.size(); ++i) {
        auto tab = std::make_shared<Button>(Rect{double(i) * tabW, 0, tabW, kTabBarHeight});
        tab->setTitleForState(navTitleArray_[i]);
        tab->setTitleColorForState(UIColorExtend::getColor("0091ea"));
        tab->titleLabel()->setFont(Font::systemFontOfSize(16));
        // The tag is one more than the page index and actionbtn takes the 1 off again: the loan
        // tab has index 1 and tag 2.
        tab->setTag(long(i) + 1);
        tab->addTargetActionForControlEvents(weak, &PublicFundResultViewController::actionbtn, ControlEventTouchUpInside);
        navScrollV_->addSubview(tab);
        tabButtons_.push_back(tab);
        // Dividers stand only between tabs, so the first tab gets none and two tabs have a single
        // one.
        if (i > 0) {
            auto divider = std::make_shared<View>(Rect{double(i) * tabW, 11, 1, 18});
            divider->setBackgroundColor(UIColorExtend::getColor("d2d2d2"));
            navScrollV_->addSubview(divider);
        }
    }
    navScrollV_->setContentSize({double(navTitleArray_.size()) * tabW, kTabBarHeight});
    // Inset by 15 on both sides, which centres it under the first tab: a tab of 187 gets a line of
    // 157.
    lineView_ = std::make_shared<View>(Rect{15, 38, tabW - 30, 1});
    lineView_->setBackgroundColor(UIColorExtend::getColor("0091ea"));
    navScrollV_->addSubview(lineView_);

    const double pageH = double(height()) - 64 - kTabBarHeight;
    // Frame and content share the height pageH, so the content is larger than the frame only
    // sideways.
    scrollV_ = std::make_shared<ScrollView>(Rect{0, kTabBarHeight, W, pageH});
    scrollV_->setPagingEnabled(true);
    scrollV_->setShowsHorizontalScrollIndicator(false);
    scrollV_->setDelegate(std::weak_ptr<ScrollViewDelegate>(sharedAs<PublicFundResultViewController>()));
    view()->addSubview(scrollV_);
    for (std::size_t i = 0; i < navTitleArray_.size(); ++i) {
        auto page = std::make_shared<View>(Rect{double(i) * W, 0, W, pageH});
        page->setTag(long(i) + 1);
        scrollV_->addSubview(page);
        initPageViewAndIndex(*page, long(i));
    }
    scrollV_->setContentSize({double(navTitleArray_.size()) * W, pageH});
}

// Fills one page: index 0 is the fund page, another index the loan page. It stores the value
// labels and the button in members, because the replies later write to them directly.
void PublicFundResultViewController::initPageViewAndIndex(View& page, long index) {
    const double W = width(), M = margin(), G = buttonMargin();
    const bool fund = index == 0;
    // The captions' column is as wide as the page's widest caption.
    const std::vector<const char*> captions =
        fund ? std::vector<const char*>{"public_fund_user_name", "public_fund_user_account", "public_fund_company_name",
                                        "public_fund_need_pay_time", "public_fund_month_account_left",
                                        "public_fund_account_left"}
             : std::vector<const char*>{"public_fund_loan_user_name", "public_fund_loan_money", "public_fund_loan_date",
                                        "public_fund_loan_years", "public_fund_loan_left_account"};
    double labelW = 0;
    for (const char* key : captions)
        labelW = std::max(labelW, double(NSStringUtils::getLabelWidthForFontSize(localized(key), 12)));
    // The values take the rest of the line after a gap of 10. With a width of 375, a margin of 15
    // and captions 80 wide, they start at 105 and are 255 wide.
    const double valueX = M + labelW + 10, valueW = W - M - valueX;
    double y = 10;
    // Captures y by reference and moves it on by one row, so the order of the calls is the order
    // on the page. It returns the empty value label for the reply to fill.
    auto row = [&](const char* key, bool highlighted) {
        page.addSubview(lifeviews::label(Rect{M, y, labelW, kRowHeight}, localized(key), 12));
        auto value = lifeviews::label(Rect{valueX, y, valueW, kRowHeight}, "", 12, highlighted ? "ff9000" : "313131");
        value->setTextAlignment(TextAlignment::Right);
        page.addSubview(value);
        y += kRowHeight;
        return value;
    };
    auto weak = weakSelf<PublicFundResultViewController>();
    // Places the line and button below the current y, so it has to be called after the last row.
    auto button = [&](const char* key, long tag) {
        page.addSubview(lifeviews::line(Rect{M, y + 10, W - 2 * M, 0.5}));
        auto b = std::make_shared<Button>(Rect{G, y + 10 + 0.5 + G, W - 2 * G, buttonHeight()});
        UIButtonButtonStyle::setButtonStyleAndTextAndTag(*b, "1", localized(key), tag);
        b->addTargetActionForControlEvents(weak, &PublicFundResultViewController::buttonTouch, ControlEventTouchUpInside);
        page.addSubview(b);
        return b;
    };
    // The keys used here repeat those in captions; a row added only here isn't measured and its
    // caption may not fit the column.
    if (fund) {
        nameLabel_ = row("public_fund_user_name", false);
        accountLabel_ = row("public_fund_user_account", false);
        companyLabel_ = row("public_fund_company_name", false);
        payTimeLabel_ = row("public_fund_need_pay_time", false);
        monthAccountLabel_ = row("public_fund_month_account_left", true);
        leftAccountLabel_ = row("public_fund_account_left", true);
        queryDetailButton_ = button("public_fund_query_detail", kFundDetailTag);
    } else {
        loanNameLabel_ = row("public_fund_loan_user_name", false);
        loanMoneyLabel_ = row("public_fund_loan_money", false);
        loanTimeLabel_ = row("public_fund_loan_date", false);
        loanYearLabel_ = row("public_fund_loan_years", false);
        loanLeftMoneyLabel_ = row("public_fund_loan_left_account", true);
        queryLoanDetailButton_ = button("public_fund_loan_query_detail", kLoanDetailTag);
    }
}

// ---- pages ----

void PublicFundResultViewController::turnedToPage(long index) {
    // Turning to a page requests its data until a reply for it has arrived; after that the labels
    // keep what they show. Other indexes do nothing.
    if (index == 1 && !hasSuccess2_) queryAccumulationFundLoanInfo();
    if (index == 0 && !hasSuccess1_) queryAccumulationFundAccountInfo();
}

// Moves to the tab's page and requests its data at once, without waiting for the scroll to end. On
// a width of 375, the tab with tag 2 gives page 1: the pages scroll to 375 and the tab bar shows
// the stretch from 187 to 374.
void PublicFundResultViewController::actionbtn(Control& sender) {
    const long page = sender.tag() - 1;
    scrollV_->setContentOffsetAnimated({double(page) * scrollV_->bounds().size.width, 0}, true);
    navScrollV_->scrollRectToVisibleAnimated(Rect{double(page) * menuButtonWidth_, 0, double(menuButtonWidth_), kTabBarHeight}, true);
    turnedToPage(page);
}

void PublicFundResultViewController::scrollViewWillBeginDragging(ScrollView& scrollView) {
    // Holds the vertical offset at the start of the drag. The two callbacks below compare against
    // it and ignore a scroll that has moved more than 2 up or down since.
    if (&scrollView == scrollV_.get()) startPointX_ = scrollView.contentOffset().y;
}

// Lets the line under the tabs follow the finger by scaling the page offset to the width of the
// tab bar. At an offset of 100 with pages of 375 and tabs of 187, p is about 49.9 and the line's
// centre goes to about 142.9.
void PublicFundResultViewController::scrollViewDidScroll(ScrollView& scrollView) {
    if (&scrollView != scrollV_.get() || std::fabs(scrollView.contentOffset().y - startPointX_) > 2) return;
    const double x = scrollView.contentOffset().x;
    const double viewW = scrollView.frame().size.width;
    // A negative offset comes from pulling past the first page; the width checks keep the division
    // and the % below from working with zero.
    if (x < 0 || viewW <= 0 || menuButtonWidth_ <= 0) return;
    const double p = x * menuButtonWidth_ / viewW;
    if (long(p) % menuButtonWidth_ == 0) return;
    auto line = lineView_;
    const double centreX = p + double(menuButtonWidth_ / 2);
    // The animation captures the line's shared pointer instead of the controller, and changes only
    // the horizontal centre.
    ViewAnimation::animate(0.1, 0, AnimationOptionNone, [line, centreX] { line->setCenter({centreX, line->center().y}); }, nullptr);
}

void PublicFundResultViewController::scrollViewDidEndDecelerating(ScrollView& scrollView) {
    if (&scrollView != scrollV_.get() || std::fabs(scrollView.contentOffset().y - startPointX_) > 2) return;
    const double viewW = scrollView.frame().size.width;
    if (viewW <= 0) return;
    // The division is cut to a whole page: 375 / 375 gives page 1, and an offset just below 375
    // still counts as page 0.
    turnedToPage(long(scrollView.contentOffset().x / viewW));
}

// ---- requests ----

void PublicFundResultViewController::queryAccumulationFundAccountInfo() {
    alertManager()->showLoadingMessageOnView("", view());
    auto weak = weakSelf<PublicFundResultViewController>();
    PostUtil::create()->newMsgTypeContentCallBack(
        kAccountType, centreRequest<QueryAccumulationFundAccountInfo>(pubsysId_),
        [weak](const Value* reply, const std::string& code) {
            // A reply that arrives after the screen is gone finds an empty pointer and is dropped.
            auto self = weak.lock();
            if (!self) return;
            // Set before the content is checked, so it marks an answered request rather than a
            // good result; turning back to the page after a failure doesn't send it again.
            self->hasSuccess1_ = true;
            self->alertManager()->hideLoadingView();
            const auto content = lifetext::succeededContent<QueryAccumulationFundAccountInfo::Reply>(reply, code);
            if (!content) {
                // Without content there is no fund number to pass on, so the detail button is
                // switched off.
                self->queryDetailButton_->setEnabled(false);
                return;
            }
            const std::string& fundName = content->fundName();
            self->nameLabel_->setText(fundName);
            // Has to be stored before saveLifeAccount below, which takes the account's number from
            // this member. The detail button passes it on as well.
            self->fundNo_ = content->fundNo();
            self->accountLabel_->setText(self->fundNo_);
            self->companyLabel_->setText(content->company());
            self->payTimeLabel_->setText(content->yearMonth());
            self->monthAccountLabel_->setText(content->monthFee());
            self->leftAccountLabel_->setText(content->balance());
            self->saveLifeAccount(fundName);
            self->queryDetailButton_->setEnabled(true);
        });
}

// Works like the fund request but saves no account. It also keeps the contract number and the
// apply status, which decide what the button on this page says and opens.
void PublicFundResultViewController::queryAccumulationFundLoanInfo() {
    alertManager()->showLoadingMessageOnView("", view());
    auto weak = weakSelf<PublicFundResultViewController>();
    PostUtil::create()->newMsgTypeContentCallBack(
        kLoanType, centreRequest<QueryAccumulationFundLoanInfo>(pubsysId_), [weak](const Value* reply, const std::string& code) {
            auto self = weak.lock();
            if (!self) return;
            self->hasSuccess2_ = true;
            self->alertManager()->hideLoadingView();
            const auto content = lifetext::succeededContent<QueryAccumulationFundLoanInfo::Reply>(reply, code);
            if (!content) {
                self->queryLoanDetailButton_->setEnabled(false);
                return;
            }
            self->loanNameLabel_->setText(content->loanName());
            self->loanMoneyLabel_->setText(content->loanFee());
            self->loanTimeLabel_->setText(content->loanDate());
            self->loanYearLabel_->setText(content->loanTerm());
            self->loanLeftMoneyLabel_->setText(content->balance());
            self->applyStatus_ = content->applyStatus();
            self->contractNo_ = content->contractNo();
            // The caption has to match the branches in buttonTouch: "1" opens the loan details,
            // "0" the progress of the application. With another status the caption stays as it is
            // and a tap opens nothing.
            if (self->applyStatus_ == "1") {
                self->queryLoanDetailButton_->setTitleForState(localized("public_fund_loan_query_detail"));
            } else if (self->applyStatus_ == "0") {
                self->queryLoanDetailButton_->setTitleForState(localized("public_fund_loan_query_progress"));
                // Replaces the loan date written a few lines above, so this has to come after it.
                self->loanTimeLabel_->setText(localized("public_fund_loan_applying"));
            }
            self->queryLoanDetailButton_->setEnabled(true);
        });
}

// Called only from a successful fund reply. The type, pubsysId and pubsysName stored here are what
// the account list needs to reopen this screen through the registered opener; the number and name
// come from the reply.
void PublicFundResultViewController::saveLifeAccount(const std::string& fundName) {
    auto account = LifeAccount::createEntity();
    account->setType(std::string(PublicFundQueryViewController::kAccountType));
    account->setPubsysId(pubsysId_);
    account->setPubsysName(pubsysName_);
    account->setAccountId(fundNo_);
    account->setAccountName(fundName);
    LifeAccountManager::defaultManager()->saveLifeAccount(*account);
}

// ---- detail buttons ----

void PublicFundResultViewController::pushDetail(const std::shared_ptr<PelixBaseViewController>& screen,
                                                const Value& exchange) {
    // The input is set before the push, so that the new screen has it by the time it loads. A
    // value that can't be turned into JSON becomes an empty string.
    screen->setExchangeJsonString(toJson(exchange).value_or(""));
    if (auto nav = navigationController()) nav->pushViewControllerAnimated(screen, true);
}

// Both detail buttons end here and are told apart by tag. The fund and the loan details share one
// screen, which gets viewType together with the matching number: fundNo for "fund", contractNo for
// "loan".
void PublicFundResultViewController::buttonTouch(Control& sender) {
    if (sender.tag() == kFundDetailTag) {
        pushDetail(std::make_shared<PublicFundDetailViewController>(),
                   Value{{"pubsysId", pubsysId_}, {"viewType", "fund"}, {"fundNo", fundNo_}});
    } else if (sender.tag() == kLoanDetailTag) {
        // applyStatus_ is filled by a successful loan reply. Before that, or with a value other
        // than "1" and "0", the tap has no effect.
        if (applyStatus_ == "1")
            pushDetail(std::make_shared<PublicFundDetailViewController>(),
                       Value{{"pubsysId", pubsysId_}, {"viewType", "loan"}, {"contractNo", contractNo_}});
        else if (applyStatus_ == "0")
            pushDetail(std::make_shared<PublicFundLoanProgressViewController>(),
                       Value{{"pubsysId", pubsysId_}, {"contractNo", contractNo_}});
    }
}
