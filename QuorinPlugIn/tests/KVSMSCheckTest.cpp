#include "PlugInTestKit.h"
#include "QuorinPlugIn/BankCard/KVSMSCheckViewController.h"
#include "QuorinPlugIn/BankCard/YLBusinessViewController.h"
#include "QuorinPlugIn/core/RuvexBankInfoData.h"
#include "platform/device/payment/CardPaymentClient.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"

using sandbox::PaymentStandIn;

class KVSMSCheckTest : public PlugInTest {
protected:
    void SetUp() override {
        PlugInTest::SetUp();
        enterAsHost(false);
        session_->strMobileNo = "13812345678";
        session_->strOrderNO = "PX20261227000001";
        session_->strBankMobileNoForShow = "137****2222";
        session_->bAccountPay = true;
        session_->strPayPW = "123456";  // entered on the pay dialog before
        card_ = std::make_shared<RuvexBankInfoData>();
        card_->strBankNO = "0105";
        card_->strBankCardNumber = "6222020200001234";
        card_->strBankMobileNo = "13700002222";
        card_->strBindType = "5";
    }
    std::shared_ptr<KVSMSCheckViewController> open() {
        auto check = std::make_shared<KVSMSCheckViewController>();
        // The card is set before the screen is presented, so it is already there when the screen
        // loads.
        check->setABankInfoDataQuick(card_);
        return presentPlugInScreen(check);
    }
    void confirm(const std::shared_ptr<KVSMSCheckViewController>& check) {
        // A failed ASSERT leaves this helper and not the calling test, which then fails at its own
        // wait.
        ASSERT_TRUE(driver.tap(check->tfSMS()));
        ASSERT_TRUE(driver.type("123456"));
        ASSERT_TRUE(driver.tap(check->btnNext()));
    }
    std::shared_ptr<RuvexBankInfoData> card_;
};

TEST_F(KVSMSCheckTest, CountsDownFromLoadAndResendsForItsCard) {
    auto check = open();
    EXPECT_TRUE(codes().empty());  // the form sent the first code
    EXPECT_EQ(check->lblSMSPrompt()->attributedText().string(), "请填写137****2222收到的短信验证码");
    ASSERT_TRUE(check->timerCountDown());
    EXPECT_TRUE(check->timerCountDown()->isValid());
    // Called directly while the first countdown still runs, so the resend does not hang on the
    // button's state.
    check->requestSMSCodeAction(nullptr);
    ASSERT_TRUE(await([&] { return !received("801581").empty(); }));
    EXPECT_EQ(received("801581").at(0).value("BNKCRDNO"), "6222020200001234");
}

TEST_F(KVSMSCheckTest, TheReservedNumberIsShownMaskedHoweverTheBankSentIt) {
    for (const std::string shown : {"13700002222", "137****2222"}) {
        SCOPED_TRACE(shown);
        session_->strBankMobileNoForShow = shown;
        auto check = open();
        EXPECT_EQ(check->lblSMSPrompt()->attributedText().string(), "请填写137****2222收到的短信验证码");
        // The screen is taken down before the next number, so each pass loads a new one from the
        // session value.
        payer_->dismissViewControllerAnimatedCompletion(false);
        driver.settle();
    }
}

TEST_F(KVSMSCheckTest, PaymentEndsWithTheSevenKeysAndLowerCaseNCUFLGIsNoHandOff) {
    std::string body = PaymentStandIn::fixture("801500");
    // The counts must equal the length of the searched text: "<NCUFLG>N</NCUFLG>" has 8 + 1 + 9 =
    // 18 characters. If the fixture lacks the text, find gives npos and replace throws.
    body.replace(body.find("<NCUFLG>N</NCUFLG>"), 18, "<NCUFLG>y</NCUFLG>");
    body.replace(body.find("<RRCAUTHFLG>0</RRCAUTHFLG>"), 26, "<RRCAUTHFLG>2</RRCAUTHFLG>");
    server_->setReply("801500", body);
    auto check = open();
    confirm(check);
    ASSERT_TRUE(await([&] { return !payer_->results.empty(); }));
    EXPECT_FALSE(check->handOff());
    auto pay = received("801500").at(0);
    EXPECT_EQ(pay.value("BNKCRDNO"), "6222020200001234");  // the form's card
    EXPECT_EQ(pay.value("DYNSMS"), "123456");
    EXPECT_EQ(pay.value("QPFIG"), "N");  // not on the WCYM road
    // The result may hold no data, so this is asserted before the dereference below.
    ASSERT_TRUE(payer_->results[0].data);
    const auto& result = *payer_->results[0].data;
    EXPECT_EQ(result.size(), 7u);
    EXPECT_EQ(result.value("Success", ""), "支付成功");
    EXPECT_EQ(result.value("OrderAmount", ""), "1050");
    EXPECT_EQ(result.value("MerchantName", ""), "Dovra Kestal");
}

TEST_F(KVSMSCheckTest, CardNetworkHandOffAndTheRiskAlerts) {
    std::string body = PaymentStandIn::fixture("801500");
    // The second tag goes in with the same replacement; "2026122" is one digit short of a yyyymmdd
    // date.
    body.replace(body.find("<NCUFLG>N</NCUFLG>"), 18, "<NCUFLG>Y</NCUFLG><TRADETIME>2026122</TRADETIME>");
    server_->setReply("801500", body);
    platform::CardPaymentClient::setNextResult(platform::Value{{"respCode", "9998"}});  // closed: no order query
    auto check = open();
    confirm(check);
    ASSERT_TRUE(await([&] { return check->handOff() != nullptr; }));
    EXPECT_EQ(check->handOff()->orderCreateDate(), "");  // seven characters give no date
    EXPECT_TRUE(payer_->results.empty());
}

TEST_F(KVSMSCheckTest, LeavingWithoutPaymentTellsTheHost) {
    auto check = open();
    check->exitQuorinWithoutResult();
    driver.settle();
    ASSERT_EQ(payer_->results.size(), 1u);
    // The host gets exactly one result, and its missing data marks the leaving without payment.
    EXPECT_FALSE(payer_->results[0].data);
}
