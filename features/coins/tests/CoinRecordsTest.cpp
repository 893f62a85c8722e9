#include <gtest/gtest.h>

#include "features/coins/JinbiRecordNewViewController.h"
#include "features/coins/tests/CoinTestSupport.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Label.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/TextLayout.h"

using namespace platform;
using cointest::localized;

namespace {

using RecordsScreen = JinbiRecordNewViewController;
// Opening the screen sends the first of these, the coin_sended tab the second and the shake_coin
// tab the third.
constexpr const char* kCollected = "2.15.1";
constexpr const char* kDonated = "2.17.1";
constexpr const char* kStolen = "2.23.1";

// Success is filled in only when the content has no resultCode, so a test gets a failed reply by
// passing its own, such as "9".
Value reply(const char* name, const Value& content) {
    Value c = content;
    if (!c.contains("resultCode")) c["resultCode"] = "0";
    return {{"msgType", name}, {"content", c}};
}

// Null both when nothing shows the text and when the view showing it is no Label, so check the
// result before reading from it.
std::shared_ptr<Label> labelShowing(Driver& driver, const std::string& text) {
    return std::dynamic_pointer_cast<Label>(driver.findByText(text));
}

// Compares red, green and blue only, each to within 0.01, so that rounding in a channel does not
// fail a test.
bool sameColour(const Color& a, const Color& b) {
    auto near = [](double x, double y) { return std::abs(x - y) < 0.01; };
    return near(a.red, b.red) && near(a.green, b.green) && near(a.blue, b.blue);
}

class CoinRecordsTest : public cointest::CoinTest {
protected:
    std::shared_ptr<RecordsScreen> open() {
        auto screen = show(std::make_shared<RecordsScreen>());
        // EXPECT and not ASSERT, because a fatal assertion returns nothing and cannot stand in a
        // function with a result.
        EXPECT_TRUE(waitForSent(kCollected));
        return screen;
    }
    // Lets the one-second delay of a pull go by and waits for the query it sends.
    bool afterDelaySent(const std::string& type, std::size_t n) {
        driver.wait(1.1);
        // Here n is the total for the type and not the number of new messages: after open(), the
        // first pull of the collected table is 2.
        return waitForSent(type, n);
    }
    void pullUp(const std::shared_ptr<PullingRefreshTableView>& table) { table->footer()->beginRefreshing(); }
};

TEST_F(CoinRecordsTest, OpeningAsksForTheCollectedCoinsOfThisMonthAndTabsAskOnlyForEmptyKinds) {
    EXPECT_TRUE(ClassRegistry::shared().hasViewController(RecordsScreen::kClassName));
    // The clock is fixed before opening because the query's month is taken from it; TearDown
    // releases it.
    setToday("2017-02-10");
    auto screen = open();
    auto first = messages(kCollected);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].fields["month"], "2017-02");
    EXPECT_EQ(first[0].fields["page"], "1");
    EXPECT_EQ(first[0].fields["cellphone"], "13800000000");
    EXPECT_EQ(screen->title(), localized("mine_flow_coin_record"));
    EXPECT_EQ(screen->rows(0).size(), 2u);
    EXPECT_TRUE(driver.findByText("+5.00MB"));
    EXPECT_TRUE(driver.findByText("+2.50MB"));
    EXPECT_EQ(screen->tableViewHeightForRowAtIndexPath(*screen->table(0), IndexPath{0, 0}), 54);

    ASSERT_TRUE(driver.tapText(localized("coin_sended")));
    // The record type changes with the tap itself, before the donated query has been waited for.
    EXPECT_EQ(screen->recordType(), "getDonatedFlowRecord");
    ASSERT_TRUE(waitForSent(kDonated));
    EXPECT_EQ(messages(kDonated)[0].fields["page"], "1");
    // Given by the user: red and negative; received: green and positive.
    auto given = labelShowing(driver, "-10.00MB");
    auto received = labelShowing(driver, "+4.00MB");
    ASSERT_TRUE(given && received);
    EXPECT_TRUE(sameColour(given->textColor(), Color::red_()));
    EXPECT_TRUE(sameColour(received->textColor(), Color::rgb(33, 198, 60)));
    EXPECT_TRUE(driver.findByText(localized("deliver")));
    EXPECT_TRUE(driver.findByText(localized("recevier")));

    ASSERT_TRUE(driver.tapText(localized("coin_fetch")));
    // A query that must not go out cannot be waited for, so the loop runs a short while to give a
    // wrong one time to show in the counts.
    RunLoop::main().runFor(std::chrono::milliseconds(150));
    EXPECT_EQ(sent(kCollected), 1u);
    EXPECT_EQ(sent(kDonated), 1u);
}

TEST_F(CoinRecordsTest, StealRecordsShowMeContactsMaskedNumbersAndTheMonthsEarnings) {
    auto user = UserContext::getInstance();
    // The contacts live in the shared user context and would reach later tests if TearDown did not
    // reset them.
    user->userContacts = std::make_shared<Value>(Value::array({{{"name", "老王"}, {"cellphone", "13712345678"}}}));
    // The two records cover both directions: in the first the user's own number is the cellphone
    // and a stranger's the target, in the second a contact is the cellphone and the user the
    // target.
    server.setReply(kStolen, reply("getStealFlowCoinRecordRsp",
                                   {{"totalCount", 12.5},
                                    {"itemList", Value::array({{{"createTime", "2017-02-08 07:30:00"},
                                                                {"cellphone", "13800000000"},
                                                                {"target", "13912345678"},
                                                                {"count", "3"}},
                                                               {{"createTime", "2017-02-04 20:02:11"},
                                                                {"cellphone", "13712345678"},
                                                                {"target", "13800000000"},
                                                                {"count", "1.5"}}})}}));
    auto screen = open();
    // The unit stays hidden until a steal reply brings a total to stand beside.
    EXPECT_TRUE(screen->unitLabel()->isHidden());
    ASSERT_TRUE(driver.tapText(localized("shake_coin")));
    ASSERT_TRUE(waitForSent(kStolen));
    EXPECT_TRUE(driver.findByText("02-08\n07:30:00"));
    EXPECT_TRUE(driver.findByText("139****5678"));
    EXPECT_TRUE(driver.findByText("老王"));
    EXPECT_TRUE(driver.findByText("+3.00MB"));
    EXPECT_TRUE(driver.findByText(localized("text_steal_gold_coin_record_me")));
    EXPECT_EQ(screen->expanseLabel()->text(), "12.5");
    EXPECT_FALSE(screen->unitLabel()->isHidden());
    EXPECT_EQ(screen->unitLabel()->text(), "MB");
    const double textWidth = TextLayout::sizeWithFontConstrainedToSize("12.5", Font::systemFontOfSize(44), Size{200, 44}).width;
    // The total is centred and the unit starts 10 after its right edge: with a width of 320 and a
    // text 80 wide, that is 160 + 40 + 10 = 210.
    EXPECT_DOUBLE_EQ(screen->unitLabel()->frame().x(), double(screen->width() / 2) + textWidth / 2 + 10);
}

TEST_F(CoinRecordsTest, ARecordsOddFieldsShowAsTheServiceWroteThemOrNotAtAll) {
    // A numeric count of 2 is formatted like a text one, and a numeric time shows as its digits.
    // The text "(null)", a boolean count and a null time show nothing; in particular true must not
    // turn into 1.00MB.
    server.setReply(kCollected, reply("getFreeDataFlowRecordRsp",
                                      {{"itemList", Value::array({{{"count", 2}, {"createTime", "2017-02-01 08:00:00"}},
                                                                 {{"count", "(null)"}, {"createTime", 20170203}},
                                                                 {{"count", true}, {"createTime", nullptr}}})}}));
    auto screen = open();
    ASSERT_TRUE(driver.waitUntil([&] { return screen->rows(0).size() == 3; }, 5));
    const struct {
        const char* text;
        bool shown;
    } cases[] = {{"+2.00MB", true},   {"2017-02-01 08:00:00", true}, {"20170203", true},
                 {"(null)", false},   {"+1.00MB", false},            {"true", false}};
    for (const auto& c : cases) EXPECT_EQ(driver.findByText(c.text) != nullptr, c.shown) << c.text;
}

TEST_F(CoinRecordsTest, PhoneValuesAndStealTimesAsShown) {
    // The second name has eleven characters, as many as a phone number, and is masked like one:
    // the first three and last four stay. Counting is by character and not by UTF-8 byte, and
    // shorter texts such as "12345" come back whole.
    UserContext::getInstance()->userContacts = std::make_shared<Value>(Value::array(
        {{{"name", "张三"}, {"cellphone", "13700000001"}}, {{"name", "一二三四五六七八九十百"}, {"cellphone", "13700000002"}}}));
    struct Case {
        const char* phone;
        std::string shown;
    } cases[] = {{"13800000000", localized("text_steal_gold_coin_record_me")},
                 {"13700000001", "张三"},
                 {"13700000002", "一二三****八九十百"},
                 {"13912345678", "139****5678"},
                 {"12345", "12345"},
                 {"", ""}};
    for (const auto& c : cases) EXPECT_EQ(RecordsScreen::phoneShown(c.phone), c.shown) << c.phone;
    EXPECT_EQ(RecordsScreen::stealTimeShown("2017-02-08 07:30:00"), "02-08\n07:30:00");
    // A text too short to hold a full date and time is returned unchanged instead of being cut.
    EXPECT_EQ(RecordsScreen::stealTimeShown("12345"), "12345");
}

TEST_F(CoinRecordsTest, PullsPageOnlyWhenMoreIsExpectedAndRefreshClearsTheEnd) {
    // The failed first page leaves no rows and nothing more expected, which is the state the first
    // pull up starts from.
    server.setReply(kCollected, reply("getFreeDataFlowRecordRsp", {{"resultCode", "9"}}));
    auto screen = open();
    auto table = screen->table(0);
    EXPECT_TRUE(screen->rows(0).empty());
    EXPECT_FALSE(screen->hasMore(0));

    // Nothing more is expected yet: the same first page again.
    pullUp(table);
    ASSERT_TRUE(afterDelaySent(kCollected, 2));
    EXPECT_EQ(messages(kCollected)[1].fields["page"], "1");
    EXPECT_EQ(screen->page(0), 1);

    server.clearReplies();
    ASSERT_TRUE(driver.pullToRefresh(table));
    ASSERT_TRUE(afterDelaySent(kCollected, 3));
    EXPECT_EQ(screen->rows(0).size(), 2u);
    EXPECT_TRUE(screen->hasMore(0));

    // The second page is empty: the rows stay and the table has reached its end.
    pullUp(table);
    ASSERT_TRUE(afterDelaySent(kCollected, 4));
    EXPECT_EQ(messages(kCollected)[3].fields["page"], "2");
    EXPECT_EQ(screen->rows(0).size(), 2u);
    EXPECT_TRUE(table->reachedTheEnd());
    EXPECT_FALSE(screen->hasMore(0));

    ASSERT_TRUE(driver.pullToRefresh(table));
    // The pull itself clears the end mark, before the delayed query has gone out.
    EXPECT_FALSE(table->reachedTheEnd());
    ASSERT_TRUE(afterDelaySent(kCollected, 5));
    EXPECT_EQ(messages(kCollected)[4].fields["page"], "1");
    EXPECT_EQ(screen->rows(0).size(), 2u);
}

TEST_F(CoinRecordsTest, AFailedReplyKeepsTheRows) {
    auto screen = open();
    ASSERT_EQ(screen->rows(0).size(), 2u);
    // Set only after opening, so that there are two rows to keep when the refresh fails.
    server.setReply(kCollected, reply("getFreeDataFlowRecordRsp", {{"resultCode", "9"}}));
    ASSERT_TRUE(driver.pullToRefresh(screen->table(0)));
    ASSERT_TRUE(afterDelaySent(kCollected, 2));
    EXPECT_EQ(screen->rows(0).size(), 2u);
    // A failed reply must still end the refresh, or the header would go on spinning.
    EXPECT_FALSE(screen->table(0)->header()->isRefreshing());
}

TEST_F(CoinRecordsTest, AReplyToAnEarlierQueryOfTheKindIsDropped) {
    Settings::shared().set("transport.timeout_scale", 1.0);
    server.setReply(kCollected, reply("getFreeDataFlowRecordRsp",
                                      {{"itemList", Value::array({{{"createTime", "2017-01-01 00:00:00"}, {"count", "99"}}})}}));
    auto first = server.hold(kCollected);
    auto screen = show(std::make_shared<RecordsScreen>());
    ASSERT_TRUE(waitFor([&] { return first->caught(); }));
    // Cleared only once the first query is caught, so the 99 row belongs to that query and the
    // second gets the usual two rows.
    server.clearReplies();
    screen->table(0)->launchRefreshing();
    ASSERT_TRUE(afterDelaySent(kCollected, 2));
    ASSERT_TRUE(waitFor([&] { return screen->rows(0).size() == 2; }));
    // The first query's reply comes last and answers nothing that is still asked.
    first->release();
    // Without this wait the checks below could pass before the late reply had been handled at all.
    ASSERT_TRUE(waitForEveryReply());
    EXPECT_EQ(screen->rows(0).size(), 2u);
    EXPECT_FALSE(driver.findByText("+99.00MB"));
}

TEST_F(CoinRecordsTest, AMonthChosenOnTheDonatedPageReloadsOnlyThatPage) {
    setToday("2017-02-10");
    auto screen = open();
    ASSERT_TRUE(driver.tapText(localized("coin_sended")));
    ASSERT_TRUE(waitForSent(kDonated));
    ASSERT_TRUE(driver.tap(screen->rightButton()));
    auto picker = screen->picker();
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->startYear(), 2014);
    EXPECT_EQ(picker->endYear(), 2017);
    // Wheel rows count from zero: row 1 of the year column is 2014 + 1, and row 10 of the other is
    // the eleventh month.
    ASSERT_TRUE(driver.pickRow(picker->wheel(), 1, 0));  // 2015
    ASSERT_TRUE(driver.pickRow(picker->wheel(), 10, 1));  // November
    ASSERT_TRUE(driver.tapText(localized("dialog_ok")));
    EXPECT_EQ(screen->monthStr(), "2015-11");
    // Confirming empties the page at once, while the query follows only after the delay, so the
    // count is still 1 here.
    EXPECT_TRUE(screen->rows(2).empty());
    EXPECT_EQ(sent(kDonated), 1u);
    ASSERT_TRUE(afterDelaySent(kDonated, 2));
    EXPECT_EQ(messages(kDonated)[1].fields["month"], "2015-11");
    EXPECT_EQ(messages(kDonated)[1].fields["page"], "1");
    // That month gave and received nothing: its page ends empty, and the
    // collected page keeps this month's rows.
    ASSERT_TRUE(waitFor([&] { return screen->table(2)->reachedTheEnd(); }));
    EXPECT_TRUE(screen->rows(2).empty());
    EXPECT_EQ(screen->rows(0).size(), 2u);
    EXPECT_EQ(sent(kCollected), 1u);
}

}  // namespace
