#include "PlugInTestKit.h"
#include "QuorinPlugIn/BankCard/SMSCheckViewController.h"
#include "QuorinPlugIn/base/LoadingBox.h"
#include "QuorinPlugIn/checkout/WebChoosePayTypeViewController.h"
#include "QuorinPlugIn/core/FilloutQuorinBankInfoData.h"
#include "QuorinPlugIn/core/RuvexBankInfoData.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"

using sandbox::PaymentStandIn;

class SMSCheckTest : public PlugInTest {
protected:
    void SetUp() override {
        PlugInTest::SetUp();
        enterAsHost(false);
        session_->strMobileNo = "13812345678";
        session_->strOrderNO = "PX20261227000001";
    }
    std::shared_ptr<SMSCheckViewController> open(const std::function<void(SMSCheckViewController&)>& setUp = {}) {
        auto check = std::make_shared<SMSCheckViewController>();
        if (setUp) setUp(*check);
        return presentPlugInScreen(check);
    }
    // The code's reply handled: the count-down runs and the loading dialog is gone.
    bool awaitCodeSent(const std::shared_ptr<SMSCheckViewController>& check) {
        return await([&] { return check->timerCountDown() && check->timerCountDown()->isValid(); });
    }
    void typeCode(const std::shared_ptr<SMSCheckViewController>& check, const std::string& code) {
        ASSERT_TRUE(driver.tap(check->tfSMS()));
        ASSERT_TRUE(driver.type(code));
    }
};

TEST_F(SMSCheckTest, PromptMasksTheNumberAndTheFieldTakesSixDigits) {
    session_->bAccountPay = true;
    const auto loaded = platform::RunLoop::main().now();
    auto check = open([](SMSCheckViewController& c) { c.setNotNeedSendSMSWhenLoad(true); });
    EXPECT_EQ(check->lblSMSPrompt()->attributedText().string(), "请填写138****5678收到的短信验证码");
    EXPECT_EQ(showingCount("填写短信验证码"), 1);  // the plug-in's bar only, not the screen's title over it too
    // Counting from load: one less for each second the loop clock moved since.
    EXPECT_LE(check->nCountDown(), SMSCheckViewController::kCountDownSeconds);
    EXPECT_GE(static_cast<long>(check->nCountDown()), long(SMSCheckViewController::kCountDownSeconds) - loopSecondsSince(loaded));
    EXPECT_TRUE(codes().empty());
    auto next = check->btnNext();
    typeCode(check, "12345");
    EXPECT_FALSE(next->isEnabled());
    ASSERT_TRUE(driver.tap(next));  // disabled: nothing happens
    ASSERT_TRUE(driver.type("6"));
    EXPECT_TRUE(next->isEnabled());
    ASSERT_TRUE(driver.type("7"));
    EXPECT_EQ(check->tfSMS()->text(), "123456");
    ASSERT_TRUE(driver.deleteBackward());
    EXPECT_FALSE(next->isEnabled());
    // A paste goes through the same six: seven into an empty field, or two
    // into five, are refused whole; six pasted are taken with Next on.
    ASSERT_TRUE(driver.deleteBackward(5));
    ASSERT_TRUE(driver.paste("1234567"));
    EXPECT_EQ(check->tfSMS()->text(), "");
    EXPECT_FALSE(next->isEnabled());
    ASSERT_TRUE(driver.type("12345"));
    ASSERT_TRUE(driver.paste("67"));
    EXPECT_EQ(check->tfSMS()->text(), "12345");
    EXPECT_FALSE(next->isEnabled());
    ASSERT_TRUE(driver.deleteBackward(5));
    ASSERT_TRUE(driver.paste("654321"));
    EXPECT_EQ(check->tfSMS()->text(), "654321");
    EXPECT_TRUE(next->isEnabled());
    // The number pad has no letters: only the digits of what is typed go in.
    ASSERT_TRUE(driver.deleteBackward(6));
    ASSERT_TRUE(driver.type("abc12😀"));
    EXPECT_EQ(check->tfSMS()->text(), "12");
    EXPECT_TRUE(codes().empty());
}

TEST_F(SMSCheckTest, SecurityCheckEndsTheRunOrOffersAnotherCode) {
    auto check = open([](SMSCheckViewController& c) { c.setIdentifyRequired(true); });
    EXPECT_TRUE(driver.findByText("安全认证"));
    ASSERT_TRUE(awaitCodeSent(check));
    EXPECT_EQ(received("801300").at(0).value("USETYP"), "9");
    server_->setReply("801242", PaymentStandIn::fixture("801242-unknown"));
    typeCode(check, "123456");
    ASSERT_TRUE(driver.tap(check->btnNext()));
    ASSERT_TRUE(await([] { return toastShows("安全认证失败"); }));
    ASSERT_TRUE(await([&] { return check->tfSMS()->text().empty(); }));  // once the toast has gone
    EXPECT_EQ(check->btnRequireSMS()->currentTitle(), "重新获取");
    EXPECT_TRUE(check->btnRequireSMS()->isUserInteractionEnabled());
    EXPECT_EQ(check->tfSMS()->text(), "");
    EXPECT_FALSE(check->btnNext()->isEnabled());
    EXPECT_EQ(received("801242").at(0).value("MSGPSW"), "123456");
    EXPECT_TRUE(session_->smsCode.empty());

    server_->setReply("801242", PaymentStandIn::fixture("801242"));
    typeCode(check, "654321");
    ASSERT_TRUE(driver.tap(check->btnNext()));
    ASSERT_TRUE(await([] { return toastShows("安全认证成功"); }));
    ASSERT_TRUE(await([&] { return !payer_->results.empty(); }));
    EXPECT_FALSE(payer_->results[0].data);  // the opener set no result
}

TEST_F(SMSCheckTest, AccountRegistrationPopsToThePayTypeChoiceAndSaysSo) {
    int posted = 0;
    platform::NotificationCenter::defaultCenter().addObserver(
        "ruvexNormalRegisterSuccess", [&](const platform::Notification&) { ++posted; }, this);
    auto below = presentPlugInScreen(std::make_shared<WebChoosePayTypeViewController>());
    if (driver.findByText("我知道了")) {
        ASSERT_TRUE(driver.tapText("我知道了"));  // its first-use guide
    }
    // The page's own login on the notification belongs to the choice road's tests.
    platform::NotificationCenter::defaultCenter().removeObserversOwnedBy(below.get());
    auto check = std::make_shared<SMSCheckViewController>();
    check->setIsRegister(true);
    check->setMobile("13900001111");
    check->setPayPW("135790");
    check->setLoginPW("abc12345");
    below->navigationController()->pushViewControllerAnimated(check, false);
    driver.settle();
    ASSERT_TRUE(awaitCodeSent(check));
    EXPECT_EQ(received("801300").at(0).value("MBLNO"), "13900001111");
    EXPECT_EQ(received("801300").at(0).value("USETYP"), "3");
    typeCode(check, "123456");
    ASSERT_TRUE(driver.tap(check->btnNext()));
    ASSERT_TRUE(await([] { return toastShows("注册成功"); }));
    ASSERT_TRUE(await([&] { return posted == 1; }));
    auto sent = received("801100").at(0);
    EXPECT_EQ(sent.payPassword, "135790");
    EXPECT_EQ(sent.loginPassword, "abc12345");
    EXPECT_EQ(sent.value("MSGPSW"), "123456");
    EXPECT_EQ(below->navigationController()->topViewController(), below);
    EXPECT_EQ(session_->strRegisterMobileNo, "13900001111");
    EXPECT_FALSE(sent.sessionAnswered.empty());
    EXPECT_EQ(session_->strSessionID, sent.sessionAnswered);
    platform::NotificationCenter::defaultCenter().removeObserversOwnedBy(this);
}

TEST_F(SMSCheckTest, CardPaymentConfirmsAndEndsTheRunWithItsResult) {
    auto card = std::make_shared<FilloutQuorinBankInfoData>();
    card->strMobileNumber = "13700002222";
    card->strBankCardNumber = "6222020200001234";
    session_->dataFilloutBankInfo = card;
    auto check = open();
    EXPECT_EQ(check->lblSMSPrompt()->attributedText().string(), "请填写137****2222收到的短信验证码");
    ASSERT_TRUE(awaitCodeSent(check));
    EXPECT_EQ(received("801225").at(0).value("BNKMBLNO"), "13700002222");
    typeCode(check, "123456");
    ASSERT_TRUE(driver.tap(check->btnNext()));
    EXPECT_EQ(LoadingBox::Instance()->text(), "支付结果确认中");  // the reply cannot come before the loop runs
    ASSERT_TRUE(await([&] { return !payer_->results.empty(); }));
    auto pay = received("801226").at(0);
    EXPECT_EQ(pay.value("DYNSMS"), "123456");
    EXPECT_EQ(pay.value("SMSJRNNO").value_or("").substr(0, 1), "J");
    ASSERT_TRUE(payer_->results[0].data);
    EXPECT_EQ(payer_->results[0].data->value("Success", ""), "支付成功");
    EXPECT_FALSE(payer_->results[0].data->contains("BackURL"));
}

TEST_F(SMSCheckTest, ACodeOtherThanTheBanksIsRefusedInItsWordsAndNothingIsPaid) {
    auto card = std::make_shared<FilloutQuorinBankInfoData>();
    card->strMobileNumber = "13700002222";
    card->strBankCardNumber = "6222020200001234";
    session_->dataFilloutBankInfo = card;
    auto check = open();
    ASSERT_TRUE(awaitCodeSent(check));
    typeCode(check, "111111");
    ASSERT_TRUE(driver.tap(check->btnNext()));
    ASSERT_TRUE(await([&] { return alertShows(PaymentStandIn::kWrongSmsCodeText); }));
    EXPECT_EQ(received("801226").at(0).value("DYNSMS"), "111111");
    EXPECT_TRUE(payer_->results.empty());
    EXPECT_TRUE(check->view()->window());  // the screen stays for another try
}

TEST_F(SMSCheckTest, ACodeWithinNinetySecondsStillStartsTheCountDown) {
    server_->setReply("801300", "", "URM10001", "90秒内只能获取一次验证码");
    auto check = open([](SMSCheckViewController& c) { c.setIdentifyRequired(true); });
    ASSERT_TRUE(await([&] { return check->is90sError(); }));
    EXPECT_EQ(check->nCountDown(), SMSCheckViewController::kCountDownSeconds);
    ASSERT_TRUE(check->timerCountDown());
    EXPECT_TRUE(check->timerCountDown()->isValid());
}
