#include "PlugInTestKit.h"
#include "QuorinPlugIn/BankCard/UpgradeBankAgreementViewController.h"
#include "QuorinPlugIn/BankCard/YLBusinessViewController.h"
#include "QuorinPlugIn/base/BaseDialogView.h"
#include "QuorinPlugIn/base/PopLoadingDialog.h"
#include "platform/device/payment/CardPaymentClient.h"

using platform::CardPaymentClient;

namespace {
// A dialog opener that only records how the run ends.
struct EndingDialog : BaseDialogView {
    using BaseDialogView::BaseDialogView;
    std::vector<std::optional<platform::Value>> ended;
    void BackToMainVC(std::optional<platform::Value> result) override { ended.push_back(std::move(result)); }
};
}  // namespace

using platform::Value;
using sandbox::PaymentStandIn;

class CardNetworkHandOffTest : public PlugInTest {
protected:
    void SetUp() override {
        PlugInTest::SetUp();
        enterAsHost(false);
        CardPaymentClient::reset();
        opener_ = presentPlugInScreen(std::make_shared<UpgradeBankAgreementViewController>());
    }
    void TearDown() override {
        CardPaymentClient::reset();
        PlugInTest::TearDown();
    }
    static std::shared_ptr<QuorinReply> payReply(const std::string& body) {
        return QuorinReply::parse(platform::toBytes("<ROOT><HEAD><RSPCD>000000</RSPCD></HEAD><BODY>" + body +
                                                    "</BODY></ROOT>"));
    }
    static std::string orderBody() {
        return "<VERSION>2.0.0</VERSION><MERCHANTID>M1</MERCHANTID><MERCHORDERID>a/b</MERCHORDERID>"
               "<AMOUNT>10.50</AMOUNT><TRADETIME>20261227120501</TRADETIME><ORDERID>O1</ORDERID>"
               "<RPMORDERNO>R20261227000001</RPMORDERNO><BACKURL>https://m.example/back</BACKURL><BACKDATA>d=1</BACKDATA>";
    }
    // The hand-off as a screen opens it, with the result dictionary or
    // (nothing) with the reply's BACKURL and BACKDATA.
    std::shared_ptr<YLBusinessViewController> handOff(std::optional<Value> dict, const std::string& body = orderBody()) {
        auto screen = YLBusinessViewController::handOffFromScreen(*payReply(body), opener_, std::move(dict));
        driver.settle();
        return screen;
    }
    static void accept() { CardPaymentClient::setNextResult(Value{{"respCode", "0000"}, {"Status", "02"}, {"respDesc", "ok"}}); }
    // One more order query has been answered and read.
    bool answered(std::size_t queries) {
        return await([&] { return received("801520").size() == queries && PopLoadingDialog::pending() == 0; });
    }

    std::shared_ptr<UpgradeBankAgreementViewController> opener_;
};

TEST_F(CardNetworkHandOffTest, StartsTheClientWithTheRequestTextInProduction) {
    accept();
    auto screen = handOff(std::nullopt, "<MERCHORDERID>a/b</MERCHORDERID><TRADETIME>20261227</TRADETIME>");
    ASSERT_EQ(CardPaymentClient::starts().size(), 1u);
    const auto start = CardPaymentClient::starts()[0];
    EXPECT_EQ(start.environment, "01");
    EXPECT_EQ(start.requestJson, screen->reqJson());
    EXPECT_EQ(start.requestJson.find('\\'), std::string::npos);
    const Value request = Value::parse(start.requestJson);
    EXPECT_EQ(request["MerchOrderId"], "a/b");
    EXPECT_TRUE(request["Sign"].is_null());  // absent from the reply
    EXPECT_EQ(screen->view()->superview(), opener_->view());
    // The query carries the order number and the trade day.
    ASSERT_TRUE(await([&] { return !received("801520").empty(); }));
    EXPECT_EQ(received("801520")[0].value("CREDT"), "20261227");
    ASSERT_TRUE(await([&] { return !payer_->results.empty(); }));  // paid: the run ends
    ASSERT_TRUE(payer_->results[0].data);
    // Paid, as the host must hear it.
    EXPECT_EQ(*payer_->results[0].data,
              (Value{{"BackURL", ""}, {"BackData", ""}, {"Success", "支付成功"}}));
}

TEST_F(CardNetworkHandOffTest, AClosedOrFailedClientLeavesTheOpenerAsItWas) {
    struct Case {
        Value answer;
        std::optional<std::string> alert;
    };
    const Case cases[] = {
        {Value{{"respCode", "9998"}, {"Status", ""}, {"respDesc", "closed"}}, std::nullopt},
        {Value{{"respCode", "0000"}, {"Status", "01"}, {"respDesc", "银行处理中"}}, "银行处理中"},
        {Value{{"respCode", "E101"}, {"Status", "02"}, {"respDesc", "卡号有误"}}, "卡号有误"},
    };
    for (const auto& c : cases) {
        CardPaymentClient::setNextResult(c.answer);
        auto screen = handOff(Value{{"Success", "支付成功"}});
        ASSERT_TRUE(await([&] { return screen->view()->superview() == nullptr; })) << c.answer.dump();
        EXPECT_EQ(platform::AlertView::visibleAlerts().size(), c.alert ? 1u : 0u) << c.answer.dump();
        if (c.alert) {
            EXPECT_TRUE(alertShows(*c.alert));
            driver.answerAlert("确定");
        }
        EXPECT_TRUE(opener_->childViewControllers().empty());
    }
    EXPECT_TRUE(codes().empty());  // no order query
    EXPECT_TRUE(payer_->results.empty());
}

TEST_F(CardNetworkHandOffTest, PaidOnTheFirstQueryHandsTheHostTheDictionaryAfterTheDoneBox) {
    accept();
    const Value dict{{"Success", "支付成功"}, {"BackURL", "u"}, {"OrderAmount", "1050"}};
    auto screen = handOff(dict);
    ASSERT_TRUE(await([&] { return payDoneShows("付款成功"); }));
    EXPECT_TRUE(payer_->results.empty());
    ASSERT_TRUE(await([&] { return !payer_->results.empty(); }));
    ASSERT_TRUE(payer_->results[0].data);
    EXPECT_EQ(*payer_->results[0].data, dict);
    EXPECT_EQ(received("801520").size(), 1u);
    EXPECT_EQ(screen->view()->superview(), nullptr);
}

TEST_F(CardNetworkHandOffTest, FourUnpaidAnswersEndInTheNotFoundAlertAndANotPaidResult) {
    for (int i = 0; i < 4; ++i) server_->queueReply("801520", PaymentStandIn::fixture("801520-unpaid"));
    accept();
    auto screen = handOff(std::nullopt);
    for (std::size_t query = 1; query < 4; ++query) {
        ASSERT_TRUE(answered(query));
        EXPECT_FALSE(alertShows(YLBusinessViewController::kNotFound));
        driver.wait(1.0);  // the next query goes out a second later
    }
    ASSERT_TRUE(answered(4));
    ASSERT_TRUE(await([&] { return alertShows(YLBusinessViewController::kNotFound); }));
    driver.wait(5.0);
    EXPECT_EQ(received("801520").size(), 4u);
    ASSERT_TRUE(driver.answerAlert("确定"));
    ASSERT_TRUE(await([&] { return !payer_->results.empty(); }));
    EXPECT_FALSE(payDoneShows("付款成功"));
    ASSERT_TRUE(payer_->results[0].data);
    // Without "Success" the host counts the order as not paid.
    EXPECT_EQ(*payer_->results[0].data, (Value{{"BackURL", "https://m.example/back"}, {"BackData", "d=1"}}));
}

TEST_F(CardNetworkHandOffTest, AClosedWindowEndsTheQueriesAtTheNextAnswerAndADictOpenerGetsAnEmptyResult) {
    server_->setReply("801520", PaymentStandIn::fixture("801520-unpaid"));
    accept();
    auto screen = handOff(Value{{"Success", "支付成功"}});
    ASSERT_TRUE(answered(1));
    auto second = server_->hold("801520");  // answered once the clock has moved
    driver.wait(10.0);  // the second query goes out, then the window closes
    ASSERT_TRUE(await([&] { return second->caught(); }));
    second->release();
    ASSERT_TRUE(answered(2));
    ASSERT_TRUE(await([&] { return alertShows(YLBusinessViewController::kNotFound); }));
    EXPECT_EQ(screen->nSecondsCountDown(), 0u);
    driver.wait(2.0);
    EXPECT_EQ(received("801520").size(), 2u);
    ASSERT_TRUE(driver.answerAlert("确定"));
    ASSERT_TRUE(await([&] { return !payer_->results.empty(); }));
    ASSERT_TRUE(payer_->results[0].data);
    EXPECT_EQ(*payer_->results[0].data, Value::object());
}

TEST_F(CardNetworkHandOffTest, AnErrorAnswerStopsTheQueries) {
    server_->setReply("801520", "", "ORD00001", "订单不存在");
    accept();
    auto screen = handOff(Value{{"Success", "支付成功"}});
    ASSERT_TRUE(await([&] { return alertShows("订单不存在"); }));
    driver.wait(3.0);
    EXPECT_EQ(received("801520").size(), 1u);
    EXPECT_EQ(screen->view()->superview(), opener_->view());
    EXPECT_TRUE(payer_->results.empty());
}

TEST_F(CardNetworkHandOffTest, ADialogOpenerEndsThePaidRunWithItsDictionary) {
    accept();
    auto dialog = std::make_shared<EndingDialog>(platform::Rect{{0, 0}, {320, 568}});
    opener_->view()->addSubview(dialog);
    const Value dict{{"Success", "支付成功"}, {"BackURL", "u"}};
    auto screen = YLBusinessViewController::handOffFromDialog(*payReply(orderBody()), dialog, dict);
    EXPECT_EQ(screen->view()->superview(), std::static_pointer_cast<platform::View>(dialog));
    ASSERT_TRUE(await([&] { return !dialog->ended.empty(); }));
    ASSERT_TRUE(dialog->ended[0]);
    EXPECT_EQ(*dialog->ended[0], dict);
    EXPECT_EQ(received("801520").size(), 1u);
}
