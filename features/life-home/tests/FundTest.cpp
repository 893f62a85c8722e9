/*
 * Tests the housing fund from the choice of a centre, through the account and loan pages, to the
 * lists behind them. Screens hand data on as JSON text: the centre's id and name go to the
 * results, which pass the id on with the fund or contract number. Whether the chosen centre is
 * open decides if the query button works, and a flag in the user context decides if the
 * authorisation is asked. Replies must be in place before their request goes out: the loan page
 * asks when it is first turned to, the other screens as they are shown.
 */
#include <gtest/gtest.h>

#include "app/LifeAccount.h"
#include "app/MyCoreDataManager.h"
#include "app/PXDateUtil.h"
#include "app/UserContext.h"
#include "app/widgets/PickerView1.h"
#include "features/life-home/accounts/LifeAccountTableView.h"
#include "features/life-home/fund/PublicFundLoanProgressViewController.h"
#include "features/life-home/fund/PublicFundQueryViewController.h"
#include "features/life-home/fund/PublicFundResultViewController.h"
#include "features/life-home/tests/BillTestSupport.h"
#include "features/life-payments/fund/PublicFundDetailViewController.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/TableViewCell.h"
#include "sandbox/ServiceDay.h"

using namespace platform;
using lifetest::localized;

namespace {

// Success is the default: code 0 goes in unless the test gave a code of its own. The content is
// taken by value, so it can be completed here and moved into the reply.
Value reply(const char* name, Value content) {
    if (!content.contains("resultCode")) content["resultCode"] = "0";
    return {{"msgType", name}, {"content", std::move(content)}};
}

// Status 0 is an open centre. With status 1 the description takes the place of the query button's
// text. Name and remark are made from the id, so centre A is called 中心A.
Value centre(const std::string& id, const std::string& status = "0", const std::string& desc = "") {
    return {{"pubsysId", id}, {"pubsysName", "中心" + id}, {"status", status}, {"statusdesc", desc}, {"remark", "说明" + id}};
}

// Hand-over texts are compared as parsed values, so the order of their keys does not matter. Text
// that cannot be parsed becomes a null value, which equals none of the expected objects.
Value json(const std::string& text) { return PelixBaseViewController::dictionaryWithJsonString(text).value_or(Value()); }

class FundTest : public lifetest::BillTest {
protected:
    // The hand-over text has to be set before show, because the screens take the ids for their
    // first query from it.
    template <class Screen>
    std::shared_ptr<Screen> openWith(const Value& exchange) {
        auto screen = std::make_shared<Screen>();
        screen->setExchangeJsonString(exchange.dump());
        return show(screen);
    }
    std::shared_ptr<PublicFundQueryViewController> openQuery() {
        auto screen = show(std::make_shared<PublicFundQueryViewController>());
        EXPECT_TRUE(waitForSent("3.38.1"));
        return screen;
    }
    // Id and name are the ones the query screen hands over for the first centre, so the results
    // can be tested without going through it.
    std::shared_ptr<PublicFundResultViewController> openResults() {
        auto screen = openWith<PublicFundResultViewController>({{"pubsysId", "F001"}, {"pubsysName", "维莫住房公积金中心"}});
        EXPECT_TRUE(waitForSent("3.39.1"));
        return screen;
    }
    // Until no loading view covers the screen.
    bool idle() {
        // Settling inside the condition lets pending screen work finish before the loading view is
        // looked for. A tap made while that view covers the screen would not reach its target.
        const bool done = waitFor([&] {
            driver.settle();
            return !driver.findByClass("PelixProgressView");
        });
        return done;
    }
};

// ---- the query ----

TEST_F(FundTest, TheCentreListChoosesTheFirstAndTheListSwitchesTheButton) {
    auto screen = openQuery();
    EXPECT_EQ(messages("3.38.1")[0].fields["type"], "accumulationfund");
    EXPECT_EQ(screen->title(), localized("public_fund_query_title"));
    // The first centre is chosen without a tap, and its query button starts with the one-tap text.
    EXPECT_EQ(screen->cityIndex(), 0);
    EXPECT_EQ(screen->citySelectBtn()->currentTitle(), "维莫住房公积金中心");
    EXPECT_EQ(screen->hintLabel()->text(), "查询结果以公积金中心数据为准");
    EXPECT_EQ(screen->nextButton()->currentTitle(), "免输入一键查询");
    EXPECT_EQ(screen->accountTableView()->accountType(), std::optional<std::string>("accumulationfund"));
    EXPECT_EQ(screen->accountTableView()->pubArray()->size(), 2u);

    // The list stays open on a second tap and closes on a tap beside it.
    ASSERT_TRUE(driver.tap(screen->citySelectBtn()));
    auto menu = screen->dropDownMenu();
    ASSERT_TRUE(menu && menu->superview());
    // The list lies over the button's right half: the left half is tapped again.
    const Rect button = screen->citySelectBtn()->convertRectToView(screen->citySelectBtn()->bounds(), nullptr);
    ASSERT_TRUE(driver.tapAt({button.x() + 10, button.center().y}));
    // The same object is still there, so the second tap neither closed the list nor made a new
    // one.
    EXPECT_EQ(screen->dropDownMenu(), menu);
    ASSERT_TRUE(driver.tapRow(menu->tableView(), {0, 1}));
    // The second centre is under maintenance: its description becomes the button's text, the
    // button stops taking touches and the remark goes to the hint.
    EXPECT_EQ(screen->cityIndex(), 1);
    EXPECT_EQ(screen->nextButton()->currentTitle(), "系统维护中，暂停查询");
    EXPECT_FALSE(screen->nextButton()->isUserInteractionEnabled());
    EXPECT_EQ(screen->hintLabel()->text(), "每日0点至6点系统维护");
    EXPECT_FALSE(screen->dropDownMenu());

    ASSERT_TRUE(driver.tap(screen->citySelectBtn()));
    ASSERT_TRUE(screen->dropDownMenu());
    ASSERT_TRUE(driver.tapAt({160, 400}));
    EXPECT_FALSE(screen->dropDownMenu());
    ASSERT_TRUE(driver.tap(screen->citySelectBtn()));
    ASSERT_TRUE(driver.tapRow(screen->dropDownMenu()->tableView(), {0, 0}));
    // Choosing the first centre by hand gives the plain query text, not the one-tap text it had at
    // the start.
    EXPECT_EQ(screen->nextButton()->currentTitle(), localized("life_btn_query"));
    EXPECT_TRUE(screen->nextButton()->isUserInteractionEnabled());
}

TEST_F(FundTest, TheAuthorisationIsAskedUntilConfirmedThenTheResultsOpenDirectly) {
    auto user = UserContext::getInstance();
    ASSERT_EQ(user->publicFundAuthShow(), "yes");
    auto screen = openQuery();
    ASSERT_TRUE(driver.tap(screen->nextButton()));
    ASSERT_TRUE(screen->authorizeView() && screen->authorizeView()->isShowing());
    EXPECT_TRUE(driver.findByText("授权"));
    // Cancelling leaves the flag at yes, so the next tap asks again. Confirming turns it to no and
    // goes on to the results without another tap.
    ASSERT_TRUE(driver.tapText(localized("dialog_cancel")));
    EXPECT_EQ(user->publicFundAuthShow(), "yes");
    EXPECT_EQ(top<PublicFundQueryViewController>(), screen);

    ASSERT_TRUE(driver.tap(screen->nextButton()));
    ASSERT_TRUE(driver.tapText(localized("public_fund_authori_alert_confirm_btn")));
    EXPECT_EQ(user->publicFundAuthShow(), "no");
    auto results = top<PublicFundResultViewController>();
    ASSERT_TRUE(results);
    EXPECT_EQ(json(results->exchangeJsonString()), (Value{{"pubsysId", "F001"}, {"pubsysName", "维莫住房公积金中心"}}));
    ASSERT_TRUE(waitForSent("3.39.1"));

    // The same query screen is used again. With the flag at no, the tap has to pass the
    // authorisation by and lead to a second account query.
    nav->popViewControllerAnimated(false);
    ASSERT_TRUE(idle());  // the saved accounts are asked again
    ASSERT_TRUE(driver.tap(screen->nextButton())) << driver.lastFailure();
    EXPECT_FALSE(screen->authorizeView()->isShowing());
    EXPECT_TRUE(top<PublicFundResultViewController>());
    ASSERT_TRUE(waitForSent("3.39.1", 2));
}

TEST_F(FundTest, OneCentreClosedCentresAndFailedListsLeaveTheButtonUsableOrNot) {
    server.setReply("3.38.1", reply("queryAccumulationFundCityinfoListRsp", {{"itemList", Value::array({centre("A", "1", "暂停服务")})}}));
    auto screen = openQuery();
    EXPECT_EQ(screen->citySelectBtn()->currentTitle(), "中心A");
    EXPECT_EQ(screen->nextButton()->currentTitle(), "暂停服务");  // a closed first centre never shows the one-tap text
    ASSERT_TRUE(driver.tap(screen->citySelectBtn()));
    EXPECT_FALSE(screen->dropDownMenu());  // one centre: no list

    // Three ways to end up without a centre. A null answer stands for a 503 reply, and a null
    // toast means that no text is checked for that case.
    const struct {
        Value answer;
        const char* toast;
    } failures[] = {{reply("queryAccumulationFundCityinfoListRsp", {{"resultCode", "8"}, {"resultMsg", "中心维护"}}), "中心维护"},
                    {reply("queryAccumulationFundCityinfoListRsp", {{"itemList", Value::array()}}), nullptr},
                    {Value(), "network_fail"}};
    for (const auto& f : failures) {
        // Drops what an earlier round set, so each failure is tested by itself.
        server.clearReplies();
        if (f.answer.is_null()) server.setRawReply("3.38.1", sandbox::Reply::text(503, "unavailable"));
        else server.setReply("3.38.1", f.answer);
        nav.reset();
        auto next = show(std::make_shared<PublicFundQueryViewController>());
        ASSERT_TRUE(waitFor([&] { return !next->nextButton()->isEnabled(); }));
        if (f.toast) {
            // network_fail is a key that has to be looked up, while the refusal's text is shown as
            // the server sent it.
            EXPECT_TRUE(toasted(f.toast == std::string("network_fail") ? localized(f.toast) : f.toast));
        }
        EXPECT_EQ(next->cityIndex(), -1);
        // The button is disabled, so its handler is called directly. With no centre chosen it must
        // stop before the authorisation view is made.
        next->buttonTouch(*next->nextButton());
        EXPECT_FALSE(next->authorizeView());
    }
}

TEST_F(FundTest, ASavedAccountOpensTheResultsOfItsCentreUnlessTheCentreIsClosed) {
    auto account = [](const char* id, const char* centre, const char* number) {
        return Value{{"id", id}, {"pubsysId", centre}, {"companyName", std::string("中心") + centre}, {"city", "571"},
                     {"account", number}, {"type", "accumulationfund"}, {"name", ""}};
    };
    server.setReply("3.5.1", reply("getPXPulicServiceAccountInfoRsp",
                                   {{"itemList", Value::array({account("7", "F002", "GJJ7"), account("8", "F001", "GJJ8")})}}));
    auto screen = openQuery();
    ASSERT_TRUE(waitFor([&] { return screen->accountTableView()->rows().size() == 2; }));
    // The rows can be there while a loading view still covers them, and that view would take the
    // tap.
    ASSERT_TRUE(idle());
    ASSERT_TRUE(driver.tapRow(screen->accountTableView(), {0, 0}));
    EXPECT_TRUE(toasted("系统维护中，暂停查询"));  // that centre is closed
    EXPECT_EQ(top<PublicFundQueryViewController>(), screen);
    ASSERT_TRUE(driver.tapRow(screen->accountTableView(), {0, 1}));
    auto results = top<PublicFundResultViewController>();
    ASSERT_TRUE(results);
    // The name comes from the saved account: 中心F001 and not 维莫住房公积金中心, which is what the centre
    // list calls F001.
    EXPECT_EQ(json(results->exchangeJsonString()), (Value{{"pubsysId", "F001"}, {"pubsysName", "中心F001"}}));
}

// ---- the results ----

TEST_F(FundTest, TheAccountPageShowsTheFiguresAndOffersTheAccountOnce) {
    auto screen = openResults();
    EXPECT_EQ(screen->title(), "公积金查询");
    EXPECT_EQ(messages("3.39.1")[0].fields["pubsysId"], "F001");
    EXPECT_EQ(sent("3.41.1"), 0u);  // only the account page is asked
    // Paid up to this January, the month of the latest deposit.
    const std::string paidUpTo = sandbox::serviceToday().substr(0, 4) + "-01";
    // c_str keeps the entries of the braced list of one type, which the loop needs to deduce that
    // type.
    for (const std::string shown : {"张三", "GJJ0001", "维莫科技有限公司", paidUpTo.c_str(), "1200.00", "36500.50"})
        EXPECT_TRUE(driver.findByText(shown)) << shown;
    EXPECT_EQ(screen->fundNo(), "GJJ0001");
    // The save goes out by itself once the account has arrived, without a tap. Its company is the
    // centre and its name the account holder.
    ASSERT_TRUE(waitFor([&] { return plainSent(LifeAccountManager::kSaveType) == 1; }));
    const auto save = plain(LifeAccountManager::kSaveType)[0].content.all();
    EXPECT_EQ(save["type"], "accumulationfund");
    EXPECT_EQ(save["account"], "GJJ0001");
    EXPECT_EQ(save["name"], "张三");
    EXPECT_EQ(save["pubsysId"], "F001");
    EXPECT_EQ(save["company"], "维莫住房公积金中心");
    EXPECT_EQ(save["city"], Settings::shared().string("transport.default_city_code"));

    ASSERT_TRUE(driver.tap(screen->queryDetailButton()));
    auto detail = top<PublicFundDetailViewController>();
    ASSERT_TRUE(detail);
    // The centre id is passed through from the hand-over, while the fund number was learnt from
    // the reply. The viewType tells the detail screen to list deposits and not loan entries.
    EXPECT_EQ(json(detail->exchangeJsonString()), (Value{{"pubsysId", "F001"}, {"viewType", "fund"}, {"fundNo", "GJJ0001"}}));

    // A saved account of that number and type is not offered again.
    auto stored = LifeAccount::insertNewObjectIntoContext(MyCoreDataManager::getInstance().mainMOC());
    stored->setItemId(std::string("9"));
    stored->setAccountId(std::string("GJJ0001"));
    stored->setType(std::string("accumulationfund"));
    MyCoreDataManager::getInstance().saveMainContext();
    nav.reset();
    openResults();
    // Gives an unwanted save time to go out. The count below stays at the one save of the first
    // screen.
    driver.wait(0.2);
    EXPECT_TRUE(waitForSent("3.39.1", 2));
    EXPECT_EQ(plainSent(LifeAccountManager::kSaveType), 1u);
}

TEST_F(FundTest, TheLoanPageIsAskedOnceAndItsStatusChoosesTheNextScreen) {
    auto screen = openResults();
    // A vertical drag of more than two points turns no page.
    screen->scrollViewWillBeginDragging(*screen->scrollV());
    screen->scrollV()->setContentOffset({double(screen->scrollV()->frame().size.width), 5});
    screen->scrollViewDidEndDecelerating(*screen->scrollV());
    driver.wait(0.2);
    EXPECT_EQ(sent("3.41.1"), 0u);

    // Setting the reply after the screen has opened is early enough, because the loan is asked for
    // on the first turn to its page.
    server.setReply("3.41.1", reply("queryAccumulationFundLoanInfoRsp", {{"loanName", "张三"}, {"loanDate", "2017-01-02"},
                                                                         {"applyStatus", "0"}, {"contractNo", "HT9"}}));
    ASSERT_TRUE(driver.tapText("贷款记录"));
    ASSERT_TRUE(waitForSent("3.41.1"));
    EXPECT_EQ(messages("3.41.1")[0].fields["pubsysId"], "F001");
    ASSERT_TRUE(waitFor([&] { return screen->hasSuccess2(); }));
    driver.settle();
    EXPECT_EQ(screen->loanTimeLabel()->text(), localized("public_fund_loan_applying"));
    EXPECT_EQ(screen->queryLoanDetailButton()->currentTitle(), localized("public_fund_loan_query_progress"));
    // Turning back and forth once more must send neither query again, so both counts stay at one.
    ASSERT_TRUE(driver.tapText("帐户余额")) << driver.lastFailure();
    ASSERT_TRUE(driver.tapText("贷款记录"));
    driver.wait(0.2);
    EXPECT_EQ(sent("3.41.1"), 1u);
    EXPECT_EQ(sent("3.39.1"), 1u);

    // Status 0 is a loan still being applied for, which leads to the progress screen.
    screen->buttonTouch(*screen->queryLoanDetailButton());
    driver.settle();
    auto progress = top<PublicFundLoanProgressViewController>();
    ASSERT_TRUE(progress);
    // The contract number is the loan reply's, and the centre id is the one the results screen was
    // given.
    EXPECT_EQ(json(progress->exchangeJsonString()), (Value{{"pubsysId", "F001"}, {"contractNo", "HT9"}}));
}

TEST_F(FundTest, OtherLoanStatusesOpenNothingAndAFailedLoanIsNotAskedAgain) {
    // Status 2 gives the button its detail text, yet the button opens nothing.
    server.setReply("3.41.1", reply("queryAccumulationFundLoanInfoRsp", {{"applyStatus", "2"}, {"contractNo", "HT9"}}));
    auto screen = openResults();
    screen->buttonTouch(*screen->queryLoanDetailButton());  // before the loan reply: nothing
    ASSERT_TRUE(driver.tapText("贷款记录"));
    ASSERT_TRUE(waitFor([&] { return screen->hasSuccess2(); }));
    driver.settle();
    EXPECT_EQ(screen->queryLoanDetailButton()->currentTitle(), localized("public_fund_loan_query_detail"));
    screen->buttonTouch(*screen->queryLoanDetailButton());
    driver.settle();
    EXPECT_EQ(top<PublicFundResultViewController>(), screen);

    server.clearReplies();
    server.setRawReply("3.41.1", sandbox::Reply::text(503, "unavailable"));
    nav.reset();
    screen = openResults();
    ASSERT_TRUE(driver.tapText("贷款记录"));
    // This turns true after the 503 as well, so it says that the loan query is over and not that
    // it went well.
    ASSERT_TRUE(waitFor([&] { return screen->hasSuccess2(); }));
    ASSERT_TRUE(idle());
    EXPECT_TRUE(toasted(localized("network_fail")));
    EXPECT_FALSE(screen->queryLoanDetailButton()->isEnabled());
    EXPECT_TRUE(screen->queryDetailButton()->isEnabled());  // the other page is untouched
    ASSERT_TRUE(driver.tapText("帐户余额")) << driver.lastFailure();
    ASSERT_TRUE(driver.tapText("贷款记录"));
    driver.wait(0.2);
    EXPECT_EQ(sent("3.41.1"), 2u);  // one per screen
}

TEST_F(FundTest, ProgressRowsGrowWithTheirNote) {
    // Sixty letters do not fit on one line of the note, so the third row has to grow.
    const std::string twoLines(60, 'a');
    server.setReply("3.43.1", reply("queryAccumulationFundLoanProgressRsp",
                                    {{"itemList", Value::array({{{"handleProgress", "受理"}, {"handleUser", "李四"}, {"handleDate", "2017-01-03"}},
                                                                {{"handleProgress", "审核"}, {"handleUser", "王五"}, {"remark", "通过"}},
                                                                {{"handleProgress", "审批"}, {"handleUser", "赵六"}, {"remark", twoLines}}})}}));
    auto screen = openWith<PublicFundLoanProgressViewController>({{"pubsysId", "F001"}, {"contractNo", "HT9"}});
    ASSERT_TRUE(waitForSent("3.43.1"));
    EXPECT_EQ(messages("3.43.1")[0].fields["contractNo"], "HT9");
    ASSERT_TRUE(waitFor([&] { return screen->dataArray().size() == 3; }));
    driver.settle();
    auto& table = *screen->mTableview();
    // A row is 60 high without a note and 80 with a short one.
    EXPECT_EQ(screen->tableViewHeightForRowAtIndexPath(table, {0, 0}), 60);
    EXPECT_EQ(screen->tableViewHeightForRowAtIndexPath(table, {0, 1}), 80);
    const double grown = screen->tableViewHeightForRowAtIndexPath(table, {0, 2});
    // A range and not an exact height, as the measured text depends on the font. The upper bound
    // catches a row that grows without limit.
    EXPECT_GT(grown, 88);
    EXPECT_LE(grown, 170);
    auto first = screen->tableViewCellForRowAtIndexPath(table, {0, 0});
    // 30 is the middle of the 60-point row. Without a note the tick is centred and the note's
    // label is hidden, not left empty.
    EXPECT_EQ(first->contentView()->viewWithTag(PublicFundLoanProgressViewController::kTickTag)->frame().center().y, 30);
    EXPECT_TRUE(first->contentView()->viewWithTag(PublicFundLoanProgressViewController::kRemarkTag)->isHidden());
    EXPECT_EQ(first->contentView()->viewWithTag(PublicFundLoanProgressViewController::kDateTag)->frame().y(), 40);
    EXPECT_TRUE(driver.findByText("受理,李四"));

    // A refusal shows the server's text as a toast and puts up the placeholder label.
    server.setReply("3.43.1", reply("queryAccumulationFundLoanProgressRsp", {{"resultCode", "5"}, {"resultMsg", "无记录"}}));
    nav.reset();
    auto empty = openWith<PublicFundLoanProgressViewController>({{"pubsysId", "F001"}, {"contractNo", "HT9"}});
    ASSERT_TRUE(waitFor([&] { return empty->emptyLabel() != nullptr; }));
    EXPECT_TRUE(toasted("无记录"));
}

// ---- the details by year ----

TEST_F(FundTest, TheFundDetailListsTheYearAndPicksAnother) {
    // The viewType picks the query: fund sends 3.40.1, while loan sends 3.42.1 in the test below.
    auto screen = openWith<PublicFundDetailViewController>({{"pubsysId", "F001"}, {"viewType", "fund"}, {"fundNo", "GJJ0001"}});
    const std::string year = PXDateUtil::getNowDateStrByFormateString("yyyy");
    ASSERT_TRUE(waitForSent("3.40.1"));
    auto m = messages("3.40.1");
    EXPECT_EQ(m[0].fields["year"], year);
    EXPECT_EQ(m[0].fields["fundNo"], "GJJ0001");
    EXPECT_EQ(screen->title(), year + localized("year") + localized("public_fund_detail_title"));
    // This year's deposit alone.
    ASSERT_TRUE(waitFor([&] { return screen->rowCount() == 1; }));
    driver.settle();
    EXPECT_EQ(screen->tableViewHeightForRowAtIndexPath(*screen->mTableview(), {0, 0}), 100);
    EXPECT_TRUE(driver.findByText(localized("public_fund_detail_left_account") + "36500.50"));
    // The title's font sits on the navigation bar, which the screens share. This screen makes it
    // 18, and the end of the test checks that it does not stay so.
    EXPECT_EQ(nav->navigationBar()->titleTextAttributes().font->pointSize(), 18);

    ASSERT_TRUE(driver.tap(screen->rightButton()));
    ASSERT_TRUE(screen->picker());
    EXPECT_EQ(screen->picker()->startYear(), PublicFundDetailViewController::kStartYear);
    // The picker ends at the current year, so a later one cannot be chosen.
    EXPECT_EQ(screen->picker()->endYear(), std::stoi(year));
    // Last year: its interest, a number shown as its text.
    const std::string lastYear = std::to_string(std::stoi(year) - 1);
    // Hands over a date as the picker would. The request carries its year, so the month and day
    // make no difference.
    screen->showdate(DateFormatter("yyyy-MM-dd").dateFromString(lastYear + "-06-01").value());
    ASSERT_TRUE(waitForSent("3.40.1", 2));
    EXPECT_EQ(messages("3.40.1")[1].fields["year"], lastYear);
    ASSERT_TRUE(waitFor([&] { return driver.findByText("利息：12.5") != nullptr; }));
    EXPECT_TRUE(driver.findByText(localized("public_fund_detail_left_account") + "35300.50"));
    // This year's balance must be gone and not listed beside last year's.
    EXPECT_FALSE(driver.findByText(localized("public_fund_detail_left_account") + "36500.50"));

    server.setReply("3.40.1", reply("queryAccumulationFundDetailRsp", {{"resultCode", "-1"}, {"resultMsg", "账号不存在"}}));
    screen->showdate(DateFormatter("yyyy-MM-dd").dateFromString("2019-06-01").value());
    EXPECT_TRUE(screen->rowCount() == 0);  // the old year's rows go at once
    ASSERT_TRUE(waitForSent("3.40.1", 3));
    EXPECT_EQ(messages("3.40.1")[2].fields["year"], "2019");
    EXPECT_EQ(screen->title(), "2019" + localized("year") + localized("public_fund_detail_title"));
    EXPECT_TRUE(toasted("账号不存在"));  // a fund refusal gives the server's text
    EXPECT_TRUE(screen->emptyLabel());

    // Another screen on top has to find the bar's title at 20 again. Without that reset it would
    // inherit the 18 of the detail screen.
    nav->pushViewControllerAnimated(std::make_shared<PelixBaseViewController>(), false);
    driver.settle();
    EXPECT_EQ(nav->navigationBar()->titleTextAttributes().font->pointSize(), 20);
}

TEST_F(FundTest, TheLoanDetailHasFourLinesAndABusyServiceText) {
    auto screen = openWith<PublicFundDetailViewController>({{"pubsysId", "F001"}, {"viewType", "loan"}});
    ASSERT_TRUE(waitForSent("3.42.1"));
    EXPECT_EQ(messages("3.42.1")[0].fields["contractNo"], "");  // not handed over: sent empty
    EXPECT_EQ(screen->title().find(localized("public_fund_loan_detail_title")) != std::string::npos, true);
    ASSERT_TRUE(waitFor([&] { return screen->rowCount() == 1; }));
    driver.settle();
    // A loan entry is 130 high against 100 for a deposit, to make room for its four lines.
    EXPECT_EQ(screen->tableViewHeightForRowAtIndexPath(*screen->mTableview(), {0, 0}), 130);
    EXPECT_TRUE(driver.findByText(localized("public_fund_loan_detail_overdue_interest") + "0.00"));

    server.setReply("3.42.1", reply("queryAccumulationFundLoanDetailRsp", {{"resultCode", "-1"}, {"resultMsg", "x"}}));
    screen->queryAccumulationFundAccountInfo();
    ASSERT_TRUE(waitForSent("3.42.1", 2));
    // A loan refusal shows the general busy text in place of the server's x, unlike the fund
    // detail above, which shows the server's own words.
    EXPECT_TRUE(toasted(localized("service_busy_plz_try_later")));

    // An empty year: the placeholder without a toast.
    platform::ToastCenter::defaultCenter().reset();
    server.setReply("3.42.1", reply("queryAccumulationFundLoanDetailRsp", {{"itemList", Value::array()}}));
    screen->queryAccumulationFundAccountInfo();
    ASSERT_TRUE(waitForSent("3.42.1", 3));
    EXPECT_TRUE(screen->emptyLabel());
    EXPECT_TRUE(platform::ToastCenter::defaultCenter().messages().empty());
}

}  // namespace
