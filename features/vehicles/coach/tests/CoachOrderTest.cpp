/*
 * Drives the coach screens through taps and typing against a scripted service, then checks the
 * requests sent and the texts shown. A test usually scripts its reply, opens a screen, waits until
 * the request count reaches an expected total, and reads the result. Replies must be scripted
 * before the tap that triggers the request. The cases run from choosing a day through the order
 * form and payment to the order list, its details and the confirmation screen.
 */
#include <gtest/gtest.h>

#include "platform/foundation/PercentEscaping.h"
#include "shell/MyWebViewController.h"
#include "features/vehicles/coach/CarDingdanDetailViewController.h"
#include "features/vehicles/coach/CarPayViewController.h"
#include "features/vehicles/coach/MyCarOrderDetailViewController.h"
#include "features/vehicles/coach/MyCarOrderViewController.h"
#include "features/vehicles/coach/OrderVerifyViewController.h"
#include "features/vehicles/coach/TripCarDingDanViewController.h"
#include "features/vehicles/coach/tests/CoachTicketTestSupport.h"
#include "platform/foundation/Bundle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "sandbox/ServiceDay.h"

using namespace platform;
using coachtest::CoachTest;

namespace {

// Adds the steps shared by the order tests: opening the list of runs, going on to the form, and
// typing a count. The server and the driver come from the base class.
class CoachOrderTest : public CoachTest {
protected:
    // The day is given twice, as text and as midnight in the device's time zone, and the two must
    // name the same day. It returns after the first query has gone out, so later waits start
    // counting from 2.
    std::shared_ptr<CarDingdanDetailViewController> runsOf(const std::string& day) {
        auto runs = std::make_shared<CarDingdanDetailViewController>();
        runs->setTitleStr("东湖客运站");
        runs->setDepartCityIdStr("3601");
        runs->setTerminalStationIdStr("DH01");
        runs->setDepartDateStr(day);
        platform::DateFormatter format("yyyy-MM-dd HH:mm", TimeZone::device(), Locale::posix());
        runs->setSelectDate(format.dateFromString(day + " 00:00").value());
        show(runs);
        EXPECT_TRUE(waitForRequests("querybuslines", 1));
        return runs;
    }
    // The seat reply is set first because the form asks for it as soon as it loads. Tapping the
    // first run makes that run supply the price and the bus number the tests expect.
    std::shared_ptr<TripCarDingDanViewController> form(const Value& seats) {
        server.setReply("queryseatinfo", seats);
        auto runs = runsOf("2015-03-07");
        driver.tapRow(runs->detailTableView(), {0, 0});
        driver.settle();
        auto shown = top<TripCarDingDanViewController>();
        EXPECT_TRUE(shown);
        EXPECT_TRUE(waitForRequests("queryseatinfo", 1));
        return shown;
    }
    // Clears the old text directly, since typing would add to it. The return key then ends the
    // editing, which makes the form check the count and work out the amounts.
    void typeCount(const std::shared_ptr<TripCarDingDanViewController>& screen, const std::string& count) {
        driver.tap(screen->goupiaoShu());
        screen->goupiaoShu()->setText("");
        driver.type(count);
        driver.pressReturn();
        driver.settle();
    }
    void tapTitle(const std::string& key) { driver.tapText(platform::localized(key)); }
};

// Five seats with a limit of three let the tests separate the two checks: 4 breaks the limit
// alone, 6 breaks both. With a seat price of 65, the fee of 2 makes 67.00 per ticket.
const Value kSeats = {{"resultCode", "0"}, {"leftnum", "5"}, {"serverprice", "2"}};

TEST_F(CoachOrderTest, TheDayStepsNeverGoBeforeTodayAndAlwaysGoForward) {
    auto runs = runsOf("2015-03-07");
    EXPECT_EQ(runs->detailTableView()->numberOfRowsInSection(0), 2);
    tapTitle("car_previous_day");
    EXPECT_TRUE(toastShows("car_out_date"));
    // The refusal happens on the screen itself, so the opening query is still the sole one.
    EXPECT_EQ(sent("querybuslines").size(), 1u);
    letToastsGo();

    server.setReply("querybuslines", {{"resultCode", "0"}, {"resultList", Value::array()}});
    tapTitle("car_next_day");
    ASSERT_TRUE(waitForRequests("querybuslines", 2));
    EXPECT_EQ(sent("querybuslines")[1].content["date"], "2015-03-08");
    EXPECT_EQ(runs->timeTitleLabel()->text(), "2015-03-08");
    EXPECT_EQ(runs->detailTableView()->numberOfRowsInSection(0), 0);  // an empty day, no message
    // Going back from the 8th to the 7th is allowed, because the 7th is the day that may not be
    // passed.
    tapTitle("car_previous_day");
    ASSERT_TRUE(waitForRequests("querybuslines", 3));
    EXPECT_EQ(sent("querybuslines")[2].content["date"], "2015-03-07");

    // A reply with a refusing result code shows the service's own message, while the 503 further
    // down has no such message and gets the general one.
    server.setReply("querybuslines", {{"resultCode", "9"}, {"resultMsg", "暂停售票"}});
    tapTitle("car_next_day");
    ASSERT_TRUE(waitForRequests("querybuslines", 4));
    EXPECT_TRUE(driver.findByText("暂停售票"));
    letToastsGo();
    server.setRawReply("querybuslines", sandbox::Reply::text(503, "unavailable"));
    tapTitle("car_next_day");
    ASSERT_TRUE(waitFor([&] { return toastShows("exception_occured"); }));
    // The day moves on even when the query fails. From the 7th, the refused step led to the 8th
    // and the failed one to the 9th.
    EXPECT_EQ(runs->timeTitleLabel()->text(), "2015-03-09");
}

TEST_F(CoachOrderTest, TheFormShowsTheAmountsAndChecksSeatsLimitAndInputs) {
    auto screen = form(kSeats);
    // The bus number belongs to the tapped run, which shows that the form received that run's
    // texts.
    EXPECT_EQ(sent("queryseatinfo")[0].content["regularno"], "K1021");
    EXPECT_EQ(screen->label5()->text(), platform::localized("life_tran_last_ticket") + "5");
    EXPECT_EQ(screen->label7()->text(), "67.00");
    EXPECT_EQ(screen->label6()->text(), "票价：67.00元（座位65.00元+服务费2.00元）");
    EXPECT_EQ(screen->nameField()->text(), "李雷");
    EXPECT_EQ(screen->telField()->text(), "13800000000");

    typeCount(screen, "3");
    // 3 x 65 + 3 x 2 = 201.
    EXPECT_EQ(screen->label7()->text(), "201.00");
    typeCount(screen, "4");  // within the seats, beyond the limit
    // Going over the limit puts the count back to one ticket and the amount back to 67.00, unlike
    // too few seats, where the typed text stays.
    EXPECT_EQ(screen->goupiaoShu()->text(), "1");
    EXPECT_EQ(screen->label7()->text(), "67.00");
    EXPECT_TRUE(toastShows("life_tran_most_3_ticket"));
    letToastsGo();
    typeCount(screen, "6");  // the seats come first
    EXPECT_TRUE(toastShows("life_tran_ticket_not_enough"));
    EXPECT_EQ(screen->goupiaoShu()->text(), "6");
    letToastsGo();

    driver.tap(screen->goupiaoShu());
    driver.type("x");  // only digits go into the count
    EXPECT_EQ(screen->goupiaoShu()->text(), "6");
    letToastsGo();
    // The field is still being edited, so the return key triggers the recount. The empty text
    // reads as 0 and the total becomes 0.00.
    screen->goupiaoShu()->setText("");
    driver.pressReturn();
    driver.settle();
    EXPECT_EQ(screen->label7()->text(), "0.00");
    tapTitle("life_tran_confirm_buy_ticket");
    EXPECT_TRUE(toastShows("life_tran_input_ticket_num"));
    letToastsGo();

    // Setting the text directly ends no editing and so starts no recount. The confirm button reads
    // the field afresh and finds a valid count.
    screen->goupiaoShu()->setText("1");
    // Ten and twelve characters, one on either side of the required eleven.
    for (const char* phone : {"1380000000", "138000000001"}) {
        screen->telField()->setText(phone);
        tapTitle("life_tran_confirm_buy_ticket");
        EXPECT_TRUE(toastShows("life_tran_input_ticket_person_tel")) << phone;
        letToastsGo();
    }
    // Checked after the refused attempts, to show that none of them reached the service.
    EXPECT_TRUE(sent("addorderinfo").empty());
    // Eleven characters pass even with a letter among them, as the form compares the length alone.
    screen->telField()->setText("1380000000a");
    tapTitle("life_tran_confirm_buy_ticket");
    EXPECT_TRUE(waitForRequests("addorderinfo", 1));
}

TEST_F(CoachOrderTest, AnOrderOfTwoCarriesItsTextsEncodedAndOpensThePaymentWithTheShownAmount) {
    auto screen = form(kSeats);
    typeCount(screen, "2");
    // 2 x 65 + 2 x 2 = 134.
    EXPECT_EQ(screen->label7()->text(), "134.00");
    tapTitle("life_tran_confirm_buy_ticket");
    ASSERT_TRUE(waitForRequests("addorderinfo", 1));
    const auto order = sent("addorderinfo")[0].content;
    EXPECT_EQ(order["userid"], "13800000000");
    EXPECT_EQ(order["source"], "pelix");
    // Undoes the encoding and then parses the JSON. Text that cannot be parsed makes the
    // comparison fail instead of throwing.
    auto decode = [](const Value& text) {
        return Value::parse(platform::PercentEscaping::unescape(text.get<std::string>()).value_or(""), nullptr, false);
    };
    const Value passenger = {{"Name", "李雷"}, {"Phone", "13800000000"}, {"IDCard", ""}};
    // Two tickets mean two identical entries, both for the one holder of the form.
    EXPECT_EQ(decode(order["passengers"]), Value::array({passenger, passenger}));
    // The two texts are written differently: the passengers on a single line, the user over
    // several. Both forms are pinned here.
    EXPECT_EQ(platform::PercentEscaping::unescape(order["passengers"].get<std::string>()).value().find('\n'), std::string::npos);
    EXPECT_NE(platform::PercentEscaping::unescape(order["user"].get<std::string>()).value().find('\n'), std::string::npos);
    // The id is the departure city's, set when the list was opened and handed on through the form.
    EXPECT_EQ(decode(order["shedule"])["tyId"], "3601");
    EXPECT_EQ(decode(order["shedule"])["dtime"], "08:30");
    // JSON text with keys contains colons, so finding none in the raw parameter proves that it was
    // encoded.
    EXPECT_EQ(order["shedule"].get<std::string>().find(':'), std::string::npos) << "component-encoded";

    driver.settle();
    auto pay = top<CarPayViewController>();
    ASSERT_TRUE(pay);
    // The fee arrives without decimals, while the total is the text the form showed, decimals
    // included.
    EXPECT_EQ(pay->serverPrice(), "2");
    EXPECT_EQ(pay->allPrice(), "134.00");
    EXPECT_TRUE(driver.findByText(platform::localized("life_tran_poundage") + "2元/张"));
    // The price line is filled in, not the bare format followed by the price.
    EXPECT_TRUE(driver.findByText("票价：67.00元（座位65.00元+服务费2.00元）"));
}

TEST_F(CoachOrderTest, ARefusedOrderRemovesTheOverlayAndShowsTheMessage) {
    // The form's prefilled name, phone and count of 1 are valid as they stand, so the order can be
    // sent without typing and the refusal comes from the service.
    server.setReply("addorderinfo", {{"resultCode", "7"}, {"resultMsg", "班次已满"}});
    auto screen = form(kSeats);
    tapTitle("life_tran_confirm_buy_ticket");
    ASSERT_TRUE(waitForRequests("addorderinfo", 1));
    EXPECT_TRUE(driver.findByText("班次已满"));
    EXPECT_FALSE(driver.findByText(platform::localized("life_tran_uploading")));
    // The same form is still on top, with no payment screen pushed over it.
    EXPECT_EQ(top<TripCarDingDanViewController>(), screen);
}

TEST_F(CoachOrderTest, PayTypeButtonsOpenTheServicesOwnPayPageOnly) {
    auto pay = std::make_shared<CarPayViewController>();
    // The order id must be set before the screen is shown, because the request for the page
    // address carries it.
    pay->setOrderid("KY1");
    pay->setServerPrice("2");
    show(pay);
    ASSERT_TRUE(waitForRequests("queryallpaytypes", 1));
    EXPECT_EQ(sent("queryallpaytypes")[0].content["type"], "wap");
    ASSERT_EQ(pay->payButtons().size(), 2u);
    EXPECT_EQ(pay->payButtons()[0]->frame().y(), 330);
    EXPECT_EQ(pay->payButtons()[1]->frame().y(), 384);
    // The tag is the button's index, so the second button carries 1 and asks for pay type "02"
    // below.
    EXPECT_EQ(pay->payButtons()[1]->tag(), 1);

    driver.tap(pay->payButtons()[1]);
    ASSERT_TRUE(waitForRequests("querypayurl", 1));
    const auto asked = sent("querypayurl")[0].content;
    EXPECT_EQ(asked["paytype"], "02");
    EXPECT_EQ(asked["orderid"], "KY1");
    EXPECT_EQ(asked["userid"], "13800000000");
    driver.settle();
    auto web = top<MyWebViewController>();
    ASSERT_TRUE(web);
    EXPECT_EQ(web->webTitle(), "话费支付");
    EXPECT_EQ(web->webUrl(), server.baseUrl() + "/bus/pay?orderid=KY1&paytype=02");
    // Returns to the payment screen, whose buttons are tapped again with other replies.
    driver.back();

    // An address on another host must not open. The general message appears and the payment screen
    // stays on top.
    server.setReply("querypayurl", {{"resultCode", "0"}, {"payurl", "https://elsewhere.test/pay"}});
    driver.tap(pay->payButtons()[0]);
    ASSERT_TRUE(waitForRequests("querypayurl", 2));
    EXPECT_TRUE(toastShows("exception_occured"));
    EXPECT_EQ(top<CarPayViewController>(), pay);
    letToastsGo();
    // The path matches that of the page opened above, yet the address is refused, so the path
    // alone does not decide.
    EXPECT_FALSE(CarPayViewController::isPayPageAddress("http://127.0.0.1/bus/pay"));

    server.setReply("querypayurl", {{"resultCode", "0"}});  // no address: the container opens empty
    driver.tap(pay->payButtons()[0]);
    ASSERT_TRUE(waitForRequests("querypayurl", 3));
    driver.settle();
    ASSERT_TRUE(top<MyWebViewController>());
    EXPECT_EQ(top<MyWebViewController>()->webUrl(), "");
}

TEST_F(CoachOrderTest, OrdersComePageByPageUntilAnEmptyPageAndAFailedPullUpIsAskedAgain) {
    auto list = show(std::make_shared<MyCarOrderViewController>());
    ASSERT_TRUE(waitForRequests("queryorderinfolist", 1));
    EXPECT_EQ(sent("queryorderinfolist")[0].content["pageindex"], "1");
    EXPECT_EQ(sent("queryorderinfolist")[0].content["pagesize"], "10");
    EXPECT_EQ(list->listArray().size(), 10u);
    // The year is taken from the service's current day, so the expectation holds in whatever year
    // the test runs.
    EXPECT_TRUE(driver.findByText(platform::localized("life_tran_start_date") + sandbox::serviceToday().substr(0, 4) +
                                  "-12-20 07:30"));

    // Calls the list's loading handler directly and gives it time to send. The expected number is
    // the total of requests since the start, not the new ones.
    auto pullUp = [&](std::size_t expected) {
        list->pullingTableViewDidStartLoading(*list->tableView());
        driver.wait(1.1);
        return waitForRequests("queryorderinfolist", expected);
    };
    ASSERT_TRUE(pullUp(2));
    EXPECT_EQ(sent("queryorderinfolist")[1].content["pageindex"], "2");
    // The second page adds its 2 orders to the 10 already there.
    EXPECT_EQ(list->listArray().size(), 12u);
    ASSERT_TRUE(pullUp(3));
    EXPECT_EQ(sent("queryorderinfolist")[2].content["pageindex"], "3");
    // A short page does not end the list: the 2 orders of page 2 were still followed by a request.
    // The empty page 3 ends it.
    EXPECT_FALSE(list->hasMore());
    EXPECT_TRUE(list->tableView()->reachedTheEnd());
    list->pullingTableViewDidStartLoading(*list->tableView());
    driver.wait(1.1);
    // After the end, another pull sends nothing, so the total stays at 3.
    EXPECT_EQ(sent("queryorderinfolist").size(), 3u);

    list->pullingTableViewDidStartRefreshing(*list->tableView());
    driver.wait(1.1);
    ASSERT_TRUE(waitForRequests("queryorderinfolist", 4));
    EXPECT_EQ(sent("queryorderinfolist")[3].content["pageindex"], "1");
    // A refresh starts again at page 1 and replaces the 12 orders instead of adding to them. It
    // also clears the end mark, so pulling up works again.
    EXPECT_EQ(list->listArray().size(), 10u);
    EXPECT_TRUE(list->hasMore());

    server.setRawReply("queryorderinfolist", sandbox::Reply::text(503, "unavailable"));
    ASSERT_TRUE(pullUp(5));
    ASSERT_TRUE(waitFor([&] { return toastShows("exception_occured"); }));
    // The page number moves on with a successful reply. After the failure it is still 1, so the
    // next pull asks for page 2 again and skips no orders.
    EXPECT_EQ(list->page(), 1);
    letToastsGo();
    server.setReply("queryorderinfolist", {{"resultCode", "0"}, {"resultList", Value::array()}});
    ASSERT_TRUE(pullUp(6));
    EXPECT_EQ(sent("queryorderinfolist")[5].content["pageindex"], "2");

    driver.tapRow(list->tableView(), {0, 0});
    driver.settle();
    auto detail = top<MyCarOrderDetailViewController>();
    ASSERT_TRUE(detail);
    // The empty page left the refreshed orders in place, so the first row still opens an order.
    EXPECT_EQ(detail->orderid(), "KY201612200001");
}

TEST_F(CoachOrderTest, TheOrderDetailReadsItsEightLinesAndTheConfirmationOpensAnEmptyPage) {
    // The reply mixes the kinds of value the screen may meet: text, a number, the word "(null)" as
    // text, and a real null. The two dates carry a plus sign between day and time.
    server.setReply("queryorderandticketinfo",
                    {{"resultCode", "0"},
                     {"order", {{"orderid", "KY9"}, {"addtime", "2015-03-06+21:00"}, {"departuredate", "2015-03-07+08:30"},
                                {"ticketsnum", 2}, {"status", "(null)"}, {"sumprice", nullptr}}}});
    auto detail = std::make_shared<MyCarOrderDetailViewController>();
    detail->setOrderid("KY9");
    show(detail);
    ASSERT_TRUE(waitForRequests("queryorderandticketinfo", 1));
    EXPECT_EQ(detail->lines()[0]->text(), platform::localized("life_tran_order_number") + ":KY9");
    // Values are shown as the service wrote them; one that is no text or number shows nothing.
    EXPECT_EQ(detail->lines()[1]->text(), platform::localized("life_tran_order_status") + "(null)");
    // The real null leaves the label with nothing behind it.
    EXPECT_EQ(detail->lines()[2]->text(), platform::localized("life_tran_total_order_price"));
    // The plus sign is shown as a space.
    EXPECT_EQ(detail->lines()[3]->text(), platform::localized("life_tran_reserve_time") + "2015-03-06 21:00");
    EXPECT_EQ(detail->lines()[7]->text(), platform::localized("life_tran_ticket_count") + "2");

    auto verify = std::make_shared<OrderVerifyViewController>();
    verify->setServicePriceStr("2");
    show(verify);
    EXPECT_TRUE(driver.findByText(" 2元/张"));
    tapTitle("life_tran_alipay");
    driver.settle();
    auto web = top<MyWebViewController>();
    ASSERT_TRUE(web);
    EXPECT_EQ(web->webTitle(), platform::localized("life_tran_payment_of_order"));
    // No pay page was set on this screen, so the web container opens with an empty address.
    EXPECT_EQ(web->webUrl(), "");
}

// A push naming the screen gives its texts in the exchange text; what an
// opener set stays, and the pay pages never come from it.
TEST_F(CoachOrderTest, TheOrderConfirmationTakesItsTextsButNoPayPageFromItsExchangeText) {
    // The total is set by the opener and also named in the exchange text, with different amounts,
    // to see which one is kept. The text also offers a pay page, which must be ignored.
    auto verify = std::make_shared<OrderVerifyViewController>();
    verify->setAllPriceStr("130.0");
    verify->setExchangeJsonString(R"({"busLineStr":"南城-东湖","departDateAndTimeStr":"2016-12-20 08:30",)"
                                  R"("allPriceStr":"1.0","orderPayUrl":"https://elsewhere.example/pay"})");
    show(verify);
    EXPECT_TRUE(driver.findByText(" 南城-东湖"));
    EXPECT_TRUE(driver.findByText(" 2016-12-20 08:30"));
    // The opener's 130.0 is shown, and the 1.0 from the exchange text is not.
    EXPECT_TRUE(driver.findByText(" 130.0"));
    EXPECT_FALSE(driver.findByText(" 1.0"));
    tapTitle("life_tran_alipay");
    driver.settle();
    auto web = top<MyWebViewController>();
    ASSERT_TRUE(web);
    // The pay address in the exchange text was not taken over, so the container opens empty, as it
    // does with no address at all.
    EXPECT_EQ(web->webUrl(), "");
}

}  // namespace
