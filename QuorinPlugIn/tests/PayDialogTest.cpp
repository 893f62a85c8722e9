#include "PlugInTestKit.h"
#include "QuorinPlugIn/Account/RuvexIdcardController.h"
#include "QuorinPlugIn/BankCard/FillBankCardNoViewController.h"
#include "QuorinPlugIn/base/BaseNavView.h"
#include "QuorinPlugIn/base/DialogPWTextFieldView.h"
#include "QuorinPlugIn/base/DialogPayNavView.h"
#include "QuorinPlugIn/checkout/AddBankCardViewController.h"
#include "QuorinPlugIn/checkout/DialogGuidaCertificationView.h"
#include "QuorinPlugIn/checkout/DialogPWPayView.h"
#include "QuorinPlugIn/checkout/DialogSMSCodeView.h"
#include "QuorinPlugIn/checkout/PayTypeListViewController.h"
#include "QuorinPlugIn/core/BasePayTypeData.h"
#include "QuorinPlugIn/core/LoadingProcess.h"
#include "QuorinPlugIn/core/PaymentMgr.h"
#include "QuorinPlugIn/core/ResetPayPWAgent.h"
#include "QuorinPlugIn/core/RuvexBankInfoData.h"
#include "platform/device/payment/CardPaymentClient.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"

using platform::Value;

namespace {

// The panel's height term of a 320-point screen.
constexpr double kS = (320.0 - 72) * 19 / 120 - 50;

const char* const kPaidBody =
    "<BACKURL>https://127.0.0.1:18446/pay/back</BACKURL><BACKDATA>order=1</BACKDATA><ORDAMT>1050</ORDAMT>"
    "<MERCHORDERID>M1</MERCHORDERID><MERCNM>Dovra Kestal</MERCNM>";

std::shared_ptr<RuvexBankInfoData> agreementCard(const char* agreementType, const char* owner = "张三") {
    auto c = std::make_shared<RuvexBankInfoData>();
    c->strBankName = "建设银行";
    c->strBankCardTypeName = "储蓄卡";
    c->strBankCardType = "0";
    c->strBankCardLast4 = "6789";
    c->strBankNO = "0105";
    c->strBankAgreementType = agreementType;
    c->strBankAgreementCode = std::string("AG-") + agreementType;
    c->strBankCardNumber = std::string("622200001111") + agreementType;
    c->strOwnerName = owner;
    c->strBankMobileNo = "13800138000";
    c->bIsDefautBankCard = true;
    return c;
}

}  // namespace

class PayDialogTest : public PlugInTest {
protected:
    void SetUp() override {
        PlugInTest::SetUp();
        enterAsHost(true);
        auto s = session_;
        s->aPaySelect = 1;
        s->nOrderAmount = 1050;
        s->strOrderNO = "PX1";
        s->strOrderType = "0";
        s->strMobileNo = "13800138000";
        s->strRealNameFlag = "1";
        s->strUserName = "张三";
        s->bIsBound = true;
        s->bAccountPay = true;
        s->nUserAvailableBalance = 5000;
        s->bIsDepositCardAvailableAccount = true;
        s->bIsDepositCardAvailableAccountWCYM = true;
    }
    // The payment manager lays the dialog over the host.
    std::shared_ptr<DialogPWPayView> open() {
        PaymentMgr manager;
        manager.ShowPaymentIsFromDialogPay(payer_, false);
        driver.settle();
        return std::dynamic_pointer_cast<DialogPWPayView>(session_->payPWDialogController);
    }
    void passwordFree(const char* limit) {
        session_->bIsOrderNoPWFlag = session_->bIsUserNoPWFlag = true;
        session_->strUserNoPWBalance = limit;
    }
    bool passwordShown(const std::shared_ptr<DialogPWPayView>& d) const {
        return d->viewPW() && d->viewPW()->superview() == d->pwPayViewContainer() && !d->viewPW()->isHidden();
    }
    void typePassword(const std::shared_ptr<DialogPWPayView>& d, const std::string& digits) {
        ASSERT_TRUE(driver.tap(d->viewPW()->tfPW()));
        ASSERT_TRUE(driver.type(digits));
    }
    static double height(const std::shared_ptr<DialogPWPayView>& d) { return d->containerHeight()->constant(); }
    std::shared_ptr<PayTypeListViewController> list() const { return top<PayTypeListViewController>(); }
};

TEST_F(PayDialogTest, PasswordFreeBalancePaysAtOnceAndOneFenMoreAsksThePassword) {
    passwordFree("1050");
    server_->setReply("801500", kPaidBody);
    auto dialog = open();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->superview(), nav->view());
    EXPECT_TRUE(driver.findByText("付款确认"));
    EXPECT_FALSE(passwordShown(dialog));
    EXPECT_TRUE(dialog->payUIButton()->isEnabled());
    EXPECT_EQ(dialog->payTypeUILabel()->text(), "Zendal余额(50.00元)");
    EXPECT_EQ(dialog->amountUILabel()->text(), "10.50元");
    EXPECT_TRUE(dialog->btnForgetPassword()->isHidden());
    EXPECT_DOUBLE_EQ(height(dialog), kS + 268);  // no coupons, no tip
    ASSERT_TRUE(driver.tap(dialog->payUIButton()));
    ASSERT_TRUE(await([&] { return !payer_->results.empty(); }));
    EXPECT_EQ(codes(), (std::vector<std::string>{"801500"}));
    EXPECT_EQ(received("801500").at(0).value("AC_CNY_AMT"), "10.50");
    ASSERT_TRUE(payer_->results[0].data);
    EXPECT_EQ(payer_->results[0].data->value("Success", ""), "支付成功");
    EXPECT_EQ(payer_->results[0].data->value("DiscountAmount", "-"), "");
}

TEST_F(PayDialogTest, OneFenAboveTheFreeAmountChecksThePasswordFirst) {
    passwordFree("1049");
    server_->setReply("801500", kPaidBody);
    auto dialog = open();
    ASSERT_TRUE(passwordShown(dialog));
    EXPECT_TRUE(driver.findByText(DialogPWPayView::kTitle));
    EXPECT_FALSE(dialog->btnForgetPassword()->isHidden());
    EXPECT_DOUBLE_EQ(height(dialog), kS + 268 + 22);
    EXPECT_FALSE(dialog->payUIButton()->isEnabled());
    typePassword(dialog, "12345");
    EXPECT_FALSE(dialog->payUIButton()->isEnabled());
    ASSERT_TRUE(driver.type("6"));
    EXPECT_TRUE(dialog->payUIButton()->isEnabled());
    ASSERT_TRUE(driver.deleteBackward());
    EXPECT_FALSE(dialog->payUIButton()->isEnabled());
    ASSERT_TRUE(driver.type("6"));
    ASSERT_TRUE(driver.tap(dialog->payUIButton()));
    ASSERT_TRUE(await([&] { return !payer_->results.empty(); }));
    EXPECT_EQ(codes(), (std::vector<std::string>{"801202", "801500"}));
    EXPECT_EQ(received("801500").at(0).payPassword, "123456");
    EXPECT_EQ(Session::Instance()->strPayPW, "");  // the exit cleared the session
}

TEST_F(PayDialogTest, RefusedPasswordsAndTheTypeFourOrder) {
    auto dialog = open();
    server_->setPayPassword("654321");
    typePassword(dialog, "123456");
    ASSERT_TRUE(driver.tap(dialog->payUIButton()));
    ASSERT_TRUE(await([&] { return topAlert() && topAlert() == dialog->errorPWAlertView; }));
    ASSERT_TRUE(driver.answerAlert("重试"));
    EXPECT_EQ(dialog->viewPW()->tfPW()->text(), "");
    EXPECT_FALSE(dialog->payUIButton()->isEnabled());
    EXPECT_TRUE(dialog->superview());

    // Order type 4: "PWM23227" is a plain alert, the dialog stays.
    session_->anOrderType = 4;
    server_->setPayPassword("123456");
    server_->queueReply("801508", "", "PWM23227", "余额不足");
    typePassword(dialog, "123456");
    ASSERT_TRUE(driver.tap(dialog->payUIButton()));
    ASSERT_TRUE(await([&] { return alertShows("余额不足"); }));
    EXPECT_NE(topAlert(), dialog->ruvexWalletPWAlertView);
    ASSERT_TRUE(driver.answerAlert("确定"));
    driver.wait(1);
    EXPECT_TRUE(dialog->superview());
    EXPECT_TRUE(payer_->results.empty());
    // Any other refusal of that order ends the run without a result.
    server_->queueReply("801508", "", "PWM00001", "交易失败");
    typePassword(dialog, "123456");
    ASSERT_TRUE(driver.tap(dialog->payUIButton()));
    ASSERT_TRUE(await([&] { return topAlert() && topAlert() == dialog->ruvexWalletPWAlertView; }));
    ASSERT_TRUE(driver.answerAlert("确定"));
    ASSERT_TRUE(await([&] { return !payer_->results.empty(); }));
    EXPECT_FALSE(payer_->results[0].data);
}

TEST_F(PayDialogTest, LockedPasswordStartsTheResetFromTheCallingScreen) {
    auto dialog = open();
    server_->queueReply("801202", "", "URM20050", "密码已锁定");
    typePassword(dialog, "123456");
    ASSERT_TRUE(driver.tap(dialog->payUIButton()));
    ASSERT_TRUE(await([&] { return topAlert() && topAlert() == dialog->avPWLocked; }));
    ASSERT_TRUE(driver.answerAlert("忘记密码"));
    EXPECT_EQ(dialog->superview(), nullptr);
    EXPECT_TRUE(session_->isResetPWFromPay);
    ASSERT_TRUE(dialog->aResetPayPWAgent());
    EXPECT_EQ(dialog->aResetPayPWAgent()->vcBase(), payer_);
    ASSERT_TRUE(await([&] { return !received("801204").empty(); }));
    // Back after a successful reset: the field is cleared when the dialog shows again.
    session_->isResumeFromResetPswSucess = true;
    dialog->viewPW()->tfPW()->setText("123");
    nav->view()->addSubview(dialog);
    EXPECT_EQ(dialog->viewPW()->tfPW()->text(), "");
    EXPECT_FALSE(session_->isResumeFromResetPswSucess);
}

TEST_F(PayDialogTest, GiveUpQuestionAndTheGuideForAnUnboundUser) {
    passwordFree("99999");
    auto dialog = open();
    ASSERT_TRUE(driver.tap(dialog->navView()->returnUIButton()));
    ASSERT_TRUE(alertShows(RuvexBaseViewController::kGiveUp));
    ASSERT_TRUE(driver.answerAlert("取消"));
    driver.wait(1);
    EXPECT_TRUE(dialog->superview());

    session_->bIsBound = false;
    server_->setReply("801500", kPaidBody);
    ASSERT_TRUE(driver.tap(dialog->payUIButton()));
    ASSERT_TRUE(await([&] { return payDoneShows("支付成功"); }));
    ASSERT_TRUE(await([&] { return session_->dialogGuidaCertificationView &&
                                   session_->dialogGuidaCertificationView->superview(); }));
    EXPECT_EQ(dialog->superview(), nullptr);
    EXPECT_TRUE(payer_->results.empty());
    EXPECT_EQ(session_->dialogGuidaCertificationView->dicPayResult().value("MerchantName", ""), "Dovra Kestal");
}

TEST_F(PayDialogTest, GiveUpConfirmedEndsWithNothing) {
    auto dialog = open();
    ASSERT_TRUE(driver.tap(dialog->navView()->returnUIButton()));
    ASSERT_TRUE(driver.answerAlert("确定"));
    EXPECT_TRUE(payer_->results.empty());  // a quarter second later
    ASSERT_TRUE(await([&] { return !payer_->results.empty(); }));
    EXPECT_FALSE(payer_->results[0].data);
    EXPECT_EQ(dialog->superview(), nullptr);
}

TEST_F(PayDialogTest, CouponsAndTheirBox) {
    session_->nOrderAmount = 1000;
    session_->nUserAvailableBalance = 800;
    session_->nEcouponAvailableAmount = 300;
    auto dialog = open();
    ASSERT_TRUE(dialog);
    EXPECT_FALSE(dialog->ecouponUIView()->isHidden());
    EXPECT_EQ(dialog->ecouponPayUILabel()->text(), "可用电子券(3.00元)");
    EXPECT_TRUE(dialog->checkBox()->isChecked());
    EXPECT_DOUBLE_EQ(dialog->ecouponViewMarginTop()->constant(), 39);
    EXPECT_DOUBLE_EQ(dialog->bottomMarginTop()->constant(), 83);
    EXPECT_DOUBLE_EQ(height(dialog), kS + 291 + 22);
    EXPECT_EQ(session_->nEcouponAmountCosted, 300u);

    // Unticked with no card and too little balance: add a card?
    ASSERT_TRUE(driver.tap(dialog->checkBox()));
    EXPECT_FALSE(session_->bPayTypeEcoupon);
    EXPECT_EQ(session_->nEcouponAmountCosted, 0u);
    ASSERT_TRUE(topAlert() && topAlert() == dialog->myAlertView);
    EXPECT_EQ(topAlert()->message(), DialogPWPayView::kNoCard);
    EXPECT_EQ(topAlert()->buttonTitleAtIndex(1), "添加银行卡");
    ASSERT_TRUE(driver.answerAlert("取消"));
    EXPECT_TRUE(dialog->checkBox()->isChecked());
    EXPECT_TRUE(session_->bPayTypeEcoupon);
    EXPECT_EQ(session_->nEcouponAmountCosted, 300u);
    // "添加银行卡": the add-card page in the dialog's place, since coupons take part.
    ASSERT_TRUE(driver.tap(dialog->checkBox()));
    ASSERT_TRUE(driver.answerAlert("添加银行卡"));
    ASSERT_TRUE(await([&] { return top<AddBankCardViewController>() || top<FillBankCardNoViewController>(); }));
    EXPECT_EQ(dialog->superview(), nullptr);
}

TEST_F(PayDialogTest, CouponsCoveringTheOrderGreyTheMeansRowAndAFiveFenOrder) {
    session_->nOrderAmount = 5;
    session_->nEcouponAvailableAmount = 300;
    auto dialog = open();
    EXPECT_EQ(dialog->amountUILabel()->text(), "0.05元");
    dialog->checkBox()->setChecked(false);
    EXPECT_TRUE(dialog->payTypeUIView()->isUserInteractionEnabled());
    dialog->checkBox()->setChecked(true);
    EXPECT_TRUE(session_->bPayTypeOnlyEcoupon);
    EXPECT_FALSE(dialog->payTypeUIView()->isUserInteractionEnabled());
    EXPECT_EQ(dialog->payTypeUILabel()->textColor(), platform::Color::rgb(90, 97, 100));
}

TEST_F(PayDialogTest, LayoutOfThePreLoginRoadAndTheWCYMRoute) {
    session_->aPaySelect = 0;
    session_->strLocationInfoPrompt = "您当前位于Kestal省";
    auto dialog = open();
    const double tip = dialog->constraintTvTipHeiht()->constant();
    EXPECT_GT(tip, 0);
    EXPECT_TRUE(dialog->payTypeUIView()->isHidden());
    EXPECT_TRUE(dialog->ecouponUIView()->isHidden());
    EXPECT_DOUBLE_EQ(height(dialog), tip + 232 + (45 - 38));
    EXPECT_DOUBLE_EQ(dialog->bottomMarginTop()->constant(), 18);
    dialog->removeFromSuperview();

    // A card of the WCYM route without the password: "支付订单".
    session_->aPaySelect = 1;
    session_->strLocationInfoPrompt.clear();
    session_->nUserAvailableBalance = 0;
    session_->maBankListBound = {agreementCard("1")};
    dialog = open();
    EXPECT_TRUE(session_->bAccountWCYMPay);
    EXPECT_TRUE(driver.findByText("支付订单"));
    EXPECT_FALSE(passwordShown(dialog));
    EXPECT_TRUE(dialog->btnForgetPassword()->isHidden());
    EXPECT_TRUE(dialog->payUIButton()->isEnabled());
    EXPECT_DOUBLE_EQ(dialog->constraintTvTipHeiht()->constant(), 0);
    EXPECT_DOUBLE_EQ(height(dialog), 213);
    EXPECT_DOUBLE_EQ(dialog->payTypeUIViewMarginTop()->constant(), -55);
    EXPECT_DOUBLE_EQ(dialog->bottomMarginTop()->constant(), -10);
    EXPECT_DOUBLE_EQ(dialog->centerYConstraint()->constant(), 0);
    dialog->removeFromSuperview();

    // Within the WCYM free amount the field shows.
    passwordFree("0");
    session_->strUserWCYMNoPWBalance = "2000";
    dialog = open();
    EXPECT_TRUE(passwordShown(dialog));
    EXPECT_DOUBLE_EQ(height(dialog), kS + 268 + 22);
    EXPECT_FALSE(dialog->btnForgetPassword()->isHidden());
}

TEST_F(PayDialogTest, CardOfAnotherOwnerAndARefusedCardOfferOtherMeans) {
    session_->nUserAvailableBalance = 0;
    session_->maBankListBound = {agreementCard("1", "李四")};
    auto dialog = open();
    ASSERT_TRUE(driver.tap(dialog->payUIButton()));
    ASSERT_TRUE(topAlert() && topAlert() == dialog->alertViewBackstageErr());
    EXPECT_EQ(topAlert()->message(), "支付信息与实名认证信息不符，请选择其他支付方式");
    EXPECT_EQ(topAlert()->buttonTitleAtIndex(0), "返回");
    ASSERT_TRUE(driver.answerAlert("返回"));
    driver.settle();
    EXPECT_TRUE(server_->received().empty());

    session_->maBankListBound[0]->strOwnerName = "张三";
    server_->setReply("801212", sandbox::PaymentStandIn::fixture("801212-refused"));
    ASSERT_TRUE(driver.tap(dialog->payUIButton()));
    ASSERT_TRUE(await([&] { return alertShows("暂不支持该银行，请选择其他银行卡进行支付"); }));
    EXPECT_TRUE(session_->maBankListBound[0]->isDisable);
    EXPECT_EQ(received("801212").at(0).value("QUICKCHECK"), "3");
    ASSERT_TRUE(driver.answerAlert("其他支付方式"));
    ASSERT_TRUE(await([&] { return list() != nullptr; }));
    EXPECT_EQ(dialog->superview(), nullptr);
    EXPECT_EQ(list()->marrDisableBankCardList.size(), 1u);
}

TEST_F(PayDialogTest, WCYMCardCheckedThenPaysThroughTheHandOff) {
    session_->nUserAvailableBalance = 0;
    session_->maBankListBound = {agreementCard("1")};
    passwordFree("0");
    session_->strUserWCYMNoPWBalance = "2000";  // the route's rule: within this amount the password is asked
    server_->setReply("801500", sandbox::PaymentStandIn::fixture("801500-quickpay"));
    platform::CardPaymentClient::setNextResult(platform::Value{{"respCode", "9998"}});  // closed: no order query
    auto dialog = open();
    typePassword(dialog, "123456");
    EXPECT_EQ(dialog->viewPW()->tfPW()->text(), "123456");
    ASSERT_TRUE(driver.tap(dialog->payUIButton()));
    EXPECT_EQ(session_->strPayPW, "123456");
    ASSERT_TRUE(await([&] { return dialog->handOffScreen != nullptr; }));
    EXPECT_TRUE(dialog->bAccountWCYMRoute());
    EXPECT_EQ(codes(), (std::vector<std::string>{"801212", "801500"}));
    EXPECT_EQ(received("801500").at(0).value("PAY_CAP_MOD"), "K");
    EXPECT_EQ(received("801500").at(0).payPassword, "123456");
}

TEST_F(PayDialogTest, QuickOpenRefusalDisablesTheCard) {
    session_->nUserAvailableBalance = 0;
    passwordFree("99999");
    session_->maBankListBound = {agreementCard("0")};
    server_->setReply("801570", sandbox::PaymentStandIn::fixture("801570-closed"));
    auto dialog = open();
    ASSERT_TRUE(driver.tap(dialog->payUIButton()));
    ASSERT_TRUE(await([&] { return alertShows("暂不支持该银行，请选择其他银行卡进行支付"); }));
    EXPECT_EQ(topAlert(), dialog->alertViewOtherPay);
    EXPECT_TRUE(session_->maBankListBound[0]->isDisable);
    EXPECT_EQ(received("801570").at(0).value("SPLAMT"), "10.50");
}

TEST_F(PayDialogTest, CardSMSByAuthKindAndTheCodeDialog) {
    session_->nUserAvailableBalance = 0;
    passwordFree("99999");
    session_->maBankListBound = {agreementCard("0")};
    session_->maBankListBound[0]->strValidTime = "12/28";
    server_->setReply("801581", "<USRAUTHTYP>4</USRAUTHTYP><SMSJRNNO>J-4</SMSJRNNO>");
    server_->setReply("801500", kPaidBody);
    auto dialog = open();
    ASSERT_TRUE(driver.tap(dialog->payUIButton()));
    ASSERT_TRUE(await([&] { return !payer_->results.empty(); }));
    EXPECT_EQ(codes(), (std::vector<std::string>{"801570", "801581", "801500"}));
    EXPECT_EQ(received("801500").at(0).value("SMSJRNNO"), "J-4");
}

class SMSCodeDialogTest : public PayDialogTest {
protected:
    std::shared_ptr<DialogSMSCodeView> openCodeDialog() {
        session_->nUserAvailableBalance = 0;
        passwordFree("99999");
        session_->maBankListBound = {agreementCard("0")};
        server_->setReply("801581", "<USRAUTHTYP>3</USRAUTHTYP><SMSJRNNO>J-3</SMSJRNNO><BNKMBLNO>138****8000</BNKMBLNO>");
        dialog_ = open();
        if (!driver.tap(dialog_->payUIButton())) return nullptr;
        await([&] { return dialog_->smsCodeView() && dialog_->smsCodeView()->superview(); });
        return std::dynamic_pointer_cast<DialogSMSCodeView>(dialog_->smsCodeView());
    }
    void typeCode(const std::shared_ptr<DialogSMSCodeView>& sms, const std::string& code) {
        ASSERT_TRUE(driver.tap(sms->smsCodeTextField()));
        ASSERT_TRUE(driver.type(code));
    }
    std::shared_ptr<DialogPWPayView> dialog_;
};

TEST_F(SMSCodeDialogTest, OpensWithTheSerialAndCountsDown) {
    auto sms = openCodeDialog();
    ASSERT_TRUE(sms);
    EXPECT_EQ(session_->strSMSJRNNO, "J-3");
    EXPECT_EQ(session_->strBankMobileNoForShow, "138****8000");
    EXPECT_TRUE(driver.findByText(DialogSMSCodeView::kTitle));
    EXPECT_EQ(dialog_->superview(), nullptr);
    EXPECT_EQ(sms->superview(), nav->view());
    driver.wait(1);
    EXPECT_EQ(sms->smsUIButton()->titleForState(platform::ControlStateNormal), "(89)重新获取");
    EXPECT_FALSE(sms->smsUIButton()->isUserInteractionEnabled());
    driver.wait(89);
    EXPECT_EQ(sms->smsUIButton()->titleForState(platform::ControlStateNormal), "重新获取");
    EXPECT_TRUE(sms->smsUIButton()->isUserInteractionEnabled());

    // A new code: a "90秒内" refusal counts again, another does not.
    server_->queueReply("801581", "", "SMS00001", "90秒内只能获取一次");
    ASSERT_TRUE(driver.tap(sms->smsUIButton()));
    ASSERT_TRUE(await([&] { return alertShows("90秒内只能获取一次"); }));
    EXPECT_TRUE(sms->is90sError());
    EXPECT_EQ(sms->nCountDown(), 90);
    driver.answerAlert("确定");

    // Six characters at most; the sixth enables paying, a deletion disables it.
    typeCode(sms, "12345");
    EXPECT_FALSE(sms->payUIButton()->isEnabled());
    ASSERT_TRUE(driver.type("67"));
    EXPECT_EQ(sms->smsCodeTextField()->text(), "123456");
    EXPECT_TRUE(sms->payUIButton()->isEnabled());
    ASSERT_TRUE(driver.deleteBackward());
    EXPECT_FALSE(sms->payUIButton()->isEnabled());

    // Back: the pay dialog again.
    ASSERT_TRUE(driver.tap(sms->navView()->returnUIButton()));
    EXPECT_EQ(sms->superview(), nullptr);
    EXPECT_EQ(dialog_->superview(), nav->view());
}

TEST_F(SMSCodeDialogTest, RiskFlagTwoOrNoneEndsAsPaid) {
    for (const char* flag : {"<RRCAUTHFLG>2</RRCAUTHFLG>", ""}) {
        if (!payer_->results.empty()) {
            // The next round from a fresh session, as the host starts one.
            payer_->results.clear();
            SetUp();
        }
        auto sms = openCodeDialog();
        ASSERT_TRUE(sms) << flag;
        server_->setReply("801500", std::string(kPaidBody) + flag);
        typeCode(sms, "123456");
        ASSERT_TRUE(driver.tap(sms->payUIButton()));
        ASSERT_TRUE(await([&] { return payDoneShows("支付成功"); })) << flag;
        ASSERT_TRUE(await([&] { return !payer_->results.empty(); })) << flag;
        ASSERT_TRUE(payer_->results[0].data);
        EXPECT_EQ(payer_->results[0].data->value("BackURL", ""), "https://127.0.0.1:18446/pay/back");
        EXPECT_EQ(received("801500").back().value("DYNSMS"), "123456");
        EXPECT_EQ(received("801500").back().value("SMSJRNNO"), "J-3");
    }
}

TEST_F(SMSCodeDialogTest, IdentityQuestionCancelledAsksToGiveUp) {
    auto sms = openCodeDialog();
    ASSERT_TRUE(sms);
    server_->setReply("801500", std::string(kPaidBody) + "<RRCAUTHFLG>3</RRCAUTHFLG>");
    typeCode(sms, "123456");
    ASSERT_TRUE(driver.tap(sms->payUIButton()));
    ASSERT_TRUE(await([&] { return topAlert() && topAlert() == sms->uploadAlertView(); }));
    ASSERT_TRUE(driver.answerAlert("取消"));
    ASSERT_TRUE(alertShows(RuvexBaseViewController::kGiveUp));  // the give-up question, not the exit
    EXPECT_TRUE(payer_->results.empty());
}

TEST_F(PayDialogTest, MeansListEntriesAndChoosingAnother) {
    session_->nOrderAmount = 1000;
    session_->nEcouponAvailableAmount = 300;
    session_->nUserAvailableBalance = 700;  // with the coupons used: exactly the order
    session_->bIsRuvexWalletAvailable = true;
    session_->nRuvexWalletBalance = 699;  // one fen short
    auto odd = agreementCard("2");
    odd->bIsDefautBankCard = false;
    auto quick = agreementCard("1");
    quick->bIsDefautBankCard = false;
    session_->maBankListBound = {agreementCard("0"), odd, quick};
    auto dialog = open();
    EXPECT_TRUE(session_->bPayTypeAccount);
    dialog->payTypeChoose();
    EXPECT_TRUE(alertShows(DialogPWPayView::kUnknownAgreement));
    driver.answerAlert("确定");
    ASSERT_TRUE(await([&] { return list() != nullptr; }));
    auto shown = list();
    EXPECT_EQ(dialog->superview(), nullptr);
    ASSERT_EQ(shown->maPayTypeList.size(), 6u);
    EXPECT_EQ(shown->maPayTypeList[0]->strName, "Zendal余额(7.00元)");
    EXPECT_FALSE(shown->maPayTypeList[0]->isDisable);
    EXPECT_TRUE(shown->maPayTypeList[0]->isSelect);
    EXPECT_EQ(shown->maPayTypeList[1]->strName, "建设银行 储蓄卡(尾号6789)");
    EXPECT_EQ(shown->maPayTypeList[2]->strBankAgreementType, "");  // the unknown kind is listed all the same
    EXPECT_TRUE(shown->maPayTypeList[4]->isDisable);                // the fund, one fen short
    EXPECT_EQ(shown->maPayTypeList[5]->strName, "+使用新卡付款");
    EXPECT_EQ(shown->marrUsableBankCardList.size(), 2u);
    EXPECT_TRUE(driver.findByText(PayTypeListViewController::kDisabledCaption));
    EXPECT_TRUE(driver.findByText("选择付款方式"));

    // Choosing the agreement card: the dialog comes back with it.
    ASSERT_TRUE(driver.tapRow(shown->tvPayTypeList(), {0, 1}));
    ASSERT_TRUE(await([&] { return dialog->superview() != nullptr && !list(); }));
    EXPECT_EQ(dialog->strPrompt(), "建设银行(6789)");
    EXPECT_TRUE(session_->bPayTypeBank);
    EXPECT_FALSE(session_->bPayTypeAccount);
    EXPECT_EQ(session_->aBankSelected->strBankAgreementCode, "AG-0");
    EXPECT_TRUE(session_->bAccountPay);

    // Then the balance again; a user without a real-name record gets it disabled.
    dialog->payTypeChoose();
    driver.answerAlert("确定");
    ASSERT_TRUE(await([&] { return list() != nullptr; }));
    ASSERT_TRUE(driver.tapRow(list()->tvPayTypeList(), {0, 0}));
    ASSERT_TRUE(await([&] { return dialog->superview() != nullptr && !list(); }));
    EXPECT_EQ(dialog->strPrompt(), "Zendal余额(7.00元)");
    EXPECT_FALSE(session_->bPayTypeBank);
    session_->strRealNameFlag = "0";
    session_->nRuvexWalletBalance = 5000;
    dialog->payTypeChoose();
    driver.answerAlert("确定");
    ASSERT_TRUE(await([&] { return list() != nullptr; }));
    EXPECT_TRUE(list()->maPayTypeList[0]->isDisable);
    EXPECT_TRUE(list()->maPayTypeList[4]->isDisable);
    // Back from the list restores the route and shows the dialog again.
    session_->bAccountPay = false;
    ASSERT_TRUE(driver.tap(list()->viewBaseNav()->btnBack()));
    ASSERT_TRUE(await([&] { return dialog->superview() != nullptr && !list(); }));
    EXPECT_TRUE(session_->bAccountPay);
}

TEST_F(PayDialogTest, QuickPayCardInTheListIsCheckedWithTheServer) {
    session_->nUserAvailableBalance = 0;
    auto quick = agreementCard("1");
    quick->bIsDefautBankCard = false;
    auto other = agreementCard("1");
    other->strBankCardNumber = quick->strBankCardNumber;  // the same card bound twice
    session_->maBankListBound = {agreementCard("0"), quick, other};
    auto dialog = open();
    dialog->payTypeChoose();
    ASSERT_TRUE(await([&] { return list() != nullptr; }));
    auto shown = list();
    server_->setReply("801212", sandbox::PaymentStandIn::fixture("801212-refused"));
    ASSERT_TRUE(driver.tapRow(shown->tvPayTypeList(), {0, 2}));
    ASSERT_TRUE(await([&] { return topAlert() && topAlert() == shown->alertPayTypeList(); }));
    EXPECT_TRUE(quick->isDisable);
    EXPECT_TRUE(other->isDisable);
    EXPECT_EQ(shown->marrDisablePayType().size(), 3u);  // the refused card joins the balance and the fund
    driver.answerAlert("知道了");

    server_->setReply("801212", "<NOMAGONLYUSRSUP>Y</NOMAGONLYUSRSUP>");
    ASSERT_TRUE(driver.tapRow(shown->tvPayTypeList(), {0, 1}));  // now the second quick card
    ASSERT_TRUE(await([&] { return dialog->superview() != nullptr && !list(); }));
    EXPECT_TRUE(session_->bAccountWCYMPay);
    EXPECT_FALSE(session_->bAccountPay);
    EXPECT_EQ(session_->aBankSelected, other);
}

TEST_F(PayDialogTest, PreLoginStartOpensTheDialog) {
    session_->aPaySelect = 0;
    session_->bAccountPay = false;
    auto flow = std::make_shared<LoadingProcess>();
    session_->loadingProcess = flow;
    flow->load(payer_);
    ASSERT_TRUE(await([&] { return session_->payPWDialogController && session_->payPWDialogController->superview(); }));
    auto dialog = std::dynamic_pointer_cast<DialogPWPayView>(session_->payPWDialogController);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(codes(), (std::vector<std::string>{"810000"}));
    EXPECT_TRUE(dialog->isFromInit());
    EXPECT_TRUE(passwordShown(dialog));
    EXPECT_EQ(dialog->amountUILabel()->text(), "10.50元");
    EXPECT_TRUE(dialog->payTypeUIView()->isHidden());
}

TEST_F(PayDialogTest, RiskStopOnTheCardCodeAsksToGiveUp) {
    session_->nUserAvailableBalance = 0;
    passwordFree("99999");
    session_->maBankListBound = {agreementCard("0")};
    server_->setReply("801581", sandbox::PaymentStandIn::fixture("801581-stop"));
    auto dialog = open();
    ASSERT_TRUE(driver.tap(dialog->payUIButton()));
    ASSERT_TRUE(await([&] { return topAlert() && topAlert() == dialog->exitAlertView; }));
    EXPECT_EQ(topAlert()->message(), "该笔交易存在风险，已被拦截");
    ASSERT_TRUE(driver.answerAlert("确定"));
    EXPECT_TRUE(alertShows(RuvexBaseViewController::kGiveUp));
    EXPECT_TRUE(received("801500").empty());
}

TEST_F(PayDialogTest, RiskAnswerOffersTheIdentityUploadInTheDialogsPlace) {
    passwordFree("99999");
    server_->setReply("801500", sandbox::PaymentStandIn::fixture("801500-risk"));
    auto dialog = open();
    ASSERT_TRUE(driver.tap(dialog->payUIButton()));
    ASSERT_TRUE(await([&] { return topAlert() && topAlert() == dialog->uploadAlertView; }));
    EXPECT_EQ(topAlert()->title(), "温馨提示");
    ASSERT_TRUE(driver.answerAlert("上传身份证"));
    ASSERT_TRUE(await([&] { return top<RuvexIdcardController>() != nullptr; }));
    EXPECT_EQ(dialog->superview(), nullptr);
    EXPECT_TRUE(payer_->results.empty());
}

TEST_F(PayDialogTest, WithoutANavigationTheCodeDialogGoesIntoTheHoldingScreen) {
    session_->nUserAvailableBalance = 0;
    passwordFree("99999");
    session_->maBankListBound = {agreementCard("0")};
    auto bare = std::make_shared<RuvexBaseViewController>();
    payer_->presentViewControllerAnimatedCompletion(bare, false);
    driver.settle();
    ASSERT_FALSE(bare->navigationController());
    PaymentMgr manager;
    manager.ShowPaymentIsFromDialogPay(bare, false);
    driver.settle();
    auto dialog = std::dynamic_pointer_cast<DialogPWPayView>(session_->payPWDialogController);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->superview(), bare->view());
    ASSERT_TRUE(driver.tap(dialog->payUIButton()));
    ASSERT_TRUE(await([&] { return dialog->smsCodeView() && dialog->smsCodeView()->superview(); }));
    EXPECT_EQ(dialog->smsCodeView()->superview(), bare->view());
    EXPECT_EQ(dialog->superview(), nullptr);
}
