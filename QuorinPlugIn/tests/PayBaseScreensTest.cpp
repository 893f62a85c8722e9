/*
 * Tests the behaviour that the payment, SMS and password-reset screens inherit from their base
 * classes, using small subclasses that count or record the calls made to them. Many tests skip the
 * network: setRequest names the request a reply belongs to, and the reply is handed straight to
 * ProcessSucXML or ProcessFailXML, so the two must be called in that order. Others let requests go
 * to the test server and await what arrives. Because the screens keep their choices in the shared
 * session, a test sets the session first and then presents the screen.
 */
#include "PlugInTestKit.h"
#include "QuorinPlugIn/Account/PWAuthorizationViewController.h"
#include "QuorinPlugIn/Account/ResetPayPWView.h"
#include "QuorinPlugIn/Account/ResetPaymentPWViewController.h"
#include "QuorinPlugIn/Account/ResetStepViewController.h"
#include "QuorinPlugIn/Account/SMSCheckResetPWViewController.h"
#include "QuorinPlugIn/base/BaseNavView.h"
#include "QuorinPlugIn/base/PopLoadingDialog.h"
#include "QuorinPlugIn/base/BasePayViewController.h"
#include "QuorinPlugIn/base/BaseResetPayPWViewController.h"
#include "QuorinPlugIn/base/BaseSMSViewController.h"
#include "QuorinPlugIn/core/BasePayTypeData.h"
#include "QuorinPlugIn/core/RuvexBankInfoData.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TextField.h"

using platform::Value;

namespace {

// An SMS screen as the card and account screens make theirs.
struct SMSScreen : BaseSMSViewController {
    explicit SMSScreen(bool ticks = true) : ticks_(ticks) {}
    bool ticks_;
    int asked = 0, ticked = 0;
    void requestSMSCodeAction(platform::Control*) override {
        ++asked;
        requestSMSUpOrDown();
    }
    // A screen that answers false is given no timer, though its count is still set.
    bool respondsToCountDownAction() const override { return ticks_; }
    void countDownAction() override {
        ++ticked;
        setNCountDown(nCountDown() - 1);
        // Ends the timer at zero; otherwise the next tick would subtract from 0.
        if (nCountDown() == 0) stopCountDown();
    }
};

// Counts how often the base class tells the page to clear its password entry.
struct PayScreen : BasePayViewController {
    PayScreen() : BasePayViewController("DVServicePhoneResetViewController") {}  // a plain page layout
    int resets = 0;
    void resetPayPwView() override { ++resets; }
};

// The direct reset's layout, whose OK button belongs to the reset steps.
struct ResetScreen : ResetStepViewController {
    // The flag is set in the constructor so that it is in place before the view loads and would
    // ask for a code.
    ResetScreen() : ResetStepViewController("DirectResetPayPWViewController") { setNotNeedSendSMSWhenLoad(true); }
    // Each report in order of arrival, so back() is the latest state of the OK button.
    std::vector<bool> enabled;
    void isPayPWViewEnabled(bool on) override { enabled.push_back(on); }
};

}  // namespace

class PayBaseScreensTest : public PlugInTest {
protected:
    void SetUp() override {
        PlugInTest::SetUp();
        enterAsHost(false);
        session_->strMobileNo = "13800138000";
    }
};

TEST_F(PayBaseScreensTest, CountDownStartsOnTheCodeAndAfterA90SecondRefusal) {
    auto screen = presentPlugInScreen(std::make_shared<SMSScreen>());
    EXPECT_EQ(screen->asked, 1);  // asked for on load
    // The count starts with the reply to the code request, not with the asking, hence the await.
    ASSERT_TRUE(await([&] { return screen->timerCountDown() != nullptr; }));
    EXPECT_EQ(screen->nCountDown(), 90u);
    driver.wait(3);
    // One tick a second: three from 90 leave 87.
    EXPECT_EQ(screen->ticked, 3);
    EXPECT_EQ(screen->nCountDown(), 87u);
    screen->startCountDown(60);  // the running timer stops: one timer per count-down
    driver.wait(1);
    // One second after the restart at 60 there must be one more tick. Had the first timer gone on
    // as well, the count would be 58 and the ticks five.
    EXPECT_EQ(screen->nCountDown(), 59u);
    EXPECT_EQ(screen->ticked, 4);

    // Refusals of the code request: only a text that begins with "90秒内" counts.
    struct Case {
        const char* text;
        std::uint64_t before, after;
        bool counting;
    };
    // A refusal with the phrase at its start resumes a count that is still running down (35 stays
    // 35) and gives a full 90 when nothing is left. The third text contains the phrase further in,
    // so it must not count.
    for (const Case& c : {Case{"90秒内只能获取一次", 0, 90, true}, Case{"90秒内只能获取一次", 35, 35, true},
                          Case{"请在90秒内重试", 35, 35, false}, Case{"输入的证件号码有误", 35, 35, false}}) {
        // Stopped first, so that a valid timer afterwards can only come from this refusal. The
        // stopped timer object remains, which is why isValid can be asked of it.
        screen->stopCountDown();
        screen->setNCountDown(c.before);
        screen->setRequest(RuvexBaseViewController::kRequestSMS);
        screen->ProcessFailXML(*replyWith(std::string("<ERRORINFO>") + c.text + "</ERRORINFO>"));
        EXPECT_EQ(screen->nCountDown(), c.after) << c.text;
        EXPECT_EQ(screen->timerCountDown()->isValid(), c.counting) << c.text;
        EXPECT_EQ(screen->is90sError(), c.counting) << c.text;
    }
    // Relies on the loop's last case, whose text is about the ID number; the empty error text that
    // follows clears the mark again.
    EXPECT_TRUE(screen->isIdCardError());
    screen->ProcessFailXML(*replyWith(""));
    EXPECT_FALSE(screen->isIdCardError());

    // A success of another request starts nothing.
    screen->setRequest(4);
    screen->ProcessSucXML(*replyWith(""));
    EXPECT_FALSE(screen->timerCountDown()->isValid());
}

TEST_F(PayBaseScreensTest, AScreenWithoutTicksGetsNoTimerAndAPoppedScreenStopsCounting) {
    auto quiet = std::make_shared<SMSScreen>(false);
    quiet->setNotNeedSendSMSWhenLoad(true);
    presentPlugInScreen(quiet);
    EXPECT_EQ(quiet->asked, 0);
    // Zero stands for the default length, so the count becomes 90.
    quiet->startCountDown(0);
    EXPECT_EQ(quiet->nCountDown(), 90u);
    EXPECT_FALSE(quiet->timerCountDown());

    auto counting = std::make_shared<SMSScreen>();
    counting->setNotNeedSendSMSWhenLoad(true);
    quiet->navigationController()->pushViewControllerAnimated(counting, false);
    driver.settle();
    counting->startCountDown(0);
    // The weak pointer shows whether the screen is released, while the timer is held on its own so
    // that it can be checked after the screen is gone.
    std::weak_ptr<SMSScreen> weak = counting;
    auto timer = counting->timerCountDown();
    quiet->navigationController()->popViewControllerAnimated(false);
    // Drops the test's own reference; after the pop, a timer that owned its screen would be what
    // keeps it alive.
    counting.reset();
    // Long enough for ticks to fall due after the screen has gone.
    driver.wait(2);
    EXPECT_TRUE(weak.expired());  // the timer does not keep the screen
    EXPECT_FALSE(timer->isValid());
}

TEST_F(PayBaseScreensTest, SharesOfTheOrderAndTheSwitchButton) {
    session_->nOrderAmount = 10000;
    session_->bPayTypeEcoupon = true;
    session_->nEcouponAvailableAmount = 1500;
    session_->bPayTypeBank = true;
    session_->anOrderType = 4;
    session_->aPaySelect = 0;
    auto screen = presentPlugInScreen(std::make_shared<PayScreen>());
    screen->PayAction(nullptr);
    // The coupon covers 1500 of 10000 and the bank card bears the remaining 8500; the account and
    // wallet shares stay at 0.
    EXPECT_EQ(session_->nSupAmountCosted, 8500u);
    EXPECT_EQ(session_->nAccountAmountCosted, 0u);
    EXPECT_EQ(session_->nRuvexWalletAmountCosted, 0u);
    EXPECT_TRUE(screen->viewBaseNav()->btnRight()->isHidden());
    session_->nEcouponAvailableAmount = 20000;  // coupons over the order: no share goes below zero
    screen->PayAction(nullptr);
    // A coupon of 20000 exceeds the order, so the difference is held at 0 and not taken as 10000 -
    // 20000.
    EXPECT_EQ(session_->nSupAmountCosted, 0u);

}

TEST_F(PayBaseScreensTest, RefusalAlertsClearTheEntryAndOfferTheReset) {
    auto screen = presentPlugInScreen(std::make_shared<PayScreen>());
    // Builds a whole reply around the refusal code and hands it to the common handler. The order
    // type is set first because the same handler treats refusals of a type-4 order differently.
    auto refuse = [&](const std::string& code, std::int32_t orderType) {
        session_->anOrderType = orderType;
        return screen->generalExceptionHandling("<ROOT><HEAD><RSPCD>" + code + "</RSPCD></HEAD><BODY><ERRORINFO>" + code +
                                                "说明</ERRORINFO></BODY></ROOT>");
    };
    EXPECT_FALSE(refuse("URM20051", 2));
    // Compared by identity, since the code decides which of the screen's alerts is used and so
    // what its buttons do.
    ASSERT_EQ(topAlert(), screen->errorPWAlertView());
    ASSERT_TRUE(driver.answerAlert("重试"));
    EXPECT_EQ(screen->resets, 1);
    // Longer than the quarter second by which a reset request is delayed, so its absence here
    // means that retrying asks for none.
    driver.wait(1);
    EXPECT_TRUE(received("801204").empty());

    EXPECT_FALSE(refuse("URM20050", 2));
    ASSERT_EQ(topAlert(), screen->avPWLocked());
    ASSERT_TRUE(driver.answerAlert("忘记密码"));
    // The entry is cleared at once, ahead of the delayed request.
    EXPECT_EQ(screen->resets, 2);
    EXPECT_TRUE(received("801204").empty());  // a quarter second later
    ASSERT_TRUE(await([&] { return !received("801204").empty(); }));

    EXPECT_FALSE(refuse("CLI00107", 2));
    EXPECT_EQ(topAlert(), screen->resetPWDAlertView());
    // No retry is offered here, just the reset.
    EXPECT_EQ(topAlert()->numberOfButtons(), 1);
    ASSERT_TRUE(driver.answerAlert("重置密码"));

    // Clears neither the run nor its result, unlike the other type-4 refusal below, so the payer
    // has received nothing yet.
    EXPECT_FALSE(refuse("PWM23227", 4));  // a plain alert that leaves the plug-in open
    EXPECT_NE(topAlert(), screen->ruvexWalletPWAlertView());
    ASSERT_TRUE(driver.answerAlert("确定"));
    EXPECT_TRUE(payer_->results.empty());

    EXPECT_FALSE(refuse("PWM99999", 4));  // any other refusal of a type-4 order ends the plug-in
    ASSERT_EQ(topAlert(), screen->ruvexWalletPWAlertView());
    const int before = screen->resets;
    ASSERT_TRUE(driver.answerAlert("确定"));
    EXPECT_EQ(screen->resets, before + 1);
    // The end follows the answer to the alert, and the payer gets a result without data.
    ASSERT_TRUE(await([&] { return !payer_->results.empty(); }));
    EXPECT_FALSE(payer_->results[0].data);
}

TEST_F(PayBaseScreensTest, AReplyAfterTheRunHasEndedOpensNothingOverTheHost) {
    auto screen = presentPlugInScreen(std::make_shared<PayScreen>());
    // Kept so that the plug-in's own stack can still be inspected after the run has ended.
    auto plugInNav = screen->navigationController();
    screen->ResetPayPW();  // asks for the reset ways; the answer would open the direct reset
    // Ends the run while the reset request is still outstanding, which is the situation under
    // test.
    screen->BackToMainVCWithNoAlert(kPaid);
    driver.settle();
    ASSERT_EQ(payer_->results.size(), 1u);
    ASSERT_TRUE(await([&] { return !received("801204").empty(); }));
    // Lets the late reply arrive and gives it a further second to act, since the checks below are
    // that nothing happened.
    settleRequests();
    driver.wait(1);
    EXPECT_EQ(plugInNav->topViewController(), screen);
    EXPECT_EQ(screen->presentedViewController(), nullptr);
    EXPECT_EQ(payer_->presentedViewController(), nullptr);
    EXPECT_EQ(topAlert(), nullptr);
    EXPECT_FALSE(PopLoadingDialog::isVisible());
    EXPECT_EQ(window->subviews().size(), 1u) << driver.outline();  // the host's stack alone
    // Nor does the ended run's last screen live on in the sender, its clocks running.
    EXPECT_EQ(VeltoHttpRequest::sharedClient()->delegate(), nullptr);
}

TEST_F(PayBaseScreensTest, PayReplyKeepsEveryKeyAndTheResetCheckOpensTheWayTheAccountHas) {
    auto screen = presentPlugInScreen(std::make_shared<PayScreen>());
    auto nav = screen->navigationController();
    // Names a reply fixture and the one outcome it must have: the authorisation page, the reset
    // page or the toast.
    struct Case {
        const char* body;
        bool authorisation, reset, toast;
    };
    const std::string noSecurity = "您未设置任何密保信息，无法进行密码重置，详询10731";
    for (const Case& c : {Case{"801204", false, true, false}, Case{"801204-questions", true, false, false},
                          Case{"801204-unset", false, false, true}, Case{"801204-none", false, false, true}}) {
        // Set again in each round, because it decides how the reply that follows is read.
        screen->setRequest(0);
        screen->ProcessSucXML(*replyWith(sandbox::PaymentStandIn::fixture(c.body)));
        driver.settle();
        EXPECT_EQ(std::dynamic_pointer_cast<PWAuthorizationViewController>(nav->topViewController()) != nullptr,
                  c.authorisation)
            << c.body;
        EXPECT_EQ(std::dynamic_pointer_cast<ResetPaymentPWViewController>(nav->topViewController()) != nullptr, c.reset)
            << c.body;
        if (c.toast) {
            EXPECT_TRUE(await([&] { return toastShows(noSecurity); })) << c.body;
        }
        // Returns to the starting page so that a screen pushed in this round cannot satisfy the
        // next.
        nav->popToViewControllerAnimated(screen, false);
        driver.settle();
    }

    // The pay reply: "BackData" missing reads as "", never a missing key.
    screen->setRequest(BasePayViewController::kPay);
    screen->ProcessSucXML(*replyWith("<BACKURL>https://back</BACKURL>"));
    ASSERT_TRUE(await([&] { return !payer_->results.empty(); }));
    ASSERT_TRUE(payer_->results[0].data);
    // Compared as a whole, so an extra or missing key fails too. The success text is supplied
    // although the reply has none.
    EXPECT_EQ(*payer_->results[0].data,
              (Value{{"BackURL", "https://back"}, {"BackData", ""}, {"Success", "支付成功"}}));
}

TEST_F(PayBaseScreensTest, ListOfMeansAndApplyingAChoice) {
    session_->anOrderType = 2;
    // In hundredths, so 5 is listed as 0.05元.
    session_->nUserAvailableBalance = 5;
    auto card = std::make_shared<RuvexBankInfoData>();
    card->strBankName = "建设银行";
    card->strBankCardTypeName = "储蓄卡";
    card->strBankCardLast4 = "6789";
    session_->maBankListBound = {card};
    auto screen = presentPlugInScreen(std::make_shared<PayScreen>());
    std::vector<std::string> names;
    for (const auto& row : screen->payTypeRows()) names.push_back(row->strName);
    // The order is fixed: the balance, then the bound cards, then the entry for adding a card.
    EXPECT_EQ(names, (std::vector<std::string>{"Zendal余额(0.05元)", "建设银行 储蓄卡 (尾号6789)", "添加银行卡"}));

    // The button is hidden at this point and has to be shown before it can be tapped.
    screen->viewBaseNav()->btnRight()->setHidden(false);  // the page's switch
    ASSERT_TRUE(driver.tap(screen->viewBaseNav()->btnRight()));
    ASSERT_TRUE(await([&] { return top<PayTypeListViewController>() || presentedTop<PayTypeListViewController>(); }));
    auto list = presentedTop<PayTypeListViewController>();
    ASSERT_TRUE(list);
    EXPECT_FALSE(screen->respondsToPayTypeListDidTap());

    // The choice is applied by calling the list's callback directly, so the row index is under the
    // test's control. For a card it is the index into the bound cards, not into the rows above.
    screen->PayTypeListDidTapPayTypeAtIndex(*list, BasePayViewController::kAccount, 0);
    EXPECT_EQ(screen->strPrompt(), "Zendal余额(0.05元)");
    EXPECT_TRUE(session_->bPayTypeAccount);
    screen->PayTypeListDidTapPayTypeAtIndex(*list, BasePayViewController::kBankCard, 0);
    // The prompt is shorter than the list's row: bank name and last four digits, without the card
    // type.
    EXPECT_EQ(screen->strPrompt(), "建设银行(6789)");
    EXPECT_EQ(session_->aBankSelected, card);
    EXPECT_TRUE(session_->bPayTypeBank);
    // Choosing one means withdraws the other, so the account flag set a moment ago is off again.
    EXPECT_FALSE(session_->bPayTypeAccount);
    // A card index past the bound cards changes nothing.
    screen->PayTypeListDidTapPayTypeAtIndex(*list, BasePayViewController::kBankCard, 1);
    // With one card bound, index 1 is the first past the end; the prompt and the choice stay as
    // they were.
    EXPECT_EQ(screen->strPrompt(), "建设银行(6789)");
    EXPECT_TRUE(session_->bPayTypeBank);
}

TEST_F(PayBaseScreensTest, NewPasswordFieldsTellWhenBothAreComplete) {
    auto screen = presentPlugInScreen(std::make_shared<ResetScreen>());
    auto fields = screen->aResetPayPWView();
    ASSERT_TRUE(fields);
    ASSERT_TRUE(driver.tap(fields->tfPayPW0()));
    ASSERT_TRUE(driver.type("13579"));
    ASSERT_TRUE(driver.tap(fields->tfPayPW1()));
    ASSERT_TRUE(driver.type("135792"));
    ASSERT_FALSE(screen->enabled.empty());
    // The second field is complete, but both have to be. The "2" typed next completes the first,
    // and deleting it undoes that.
    EXPECT_FALSE(screen->enabled.back());  // five characters in the first field
    ASSERT_TRUE(driver.tap(fields->tfPayPW0()));
    ASSERT_TRUE(driver.type("2"));
    EXPECT_TRUE(screen->enabled.back());
    ASSERT_TRUE(driver.deleteBackward());
    EXPECT_FALSE(screen->enabled.back());
    // This asks the delegate without emptying the field, so the entry kept below is still 135792.
    fields->textFieldShouldClear(*fields->tfPayPW1());
    EXPECT_FALSE(screen->enabled.back());

    // The switch shows both entries in clear, and hides them again.
    ASSERT_TRUE(driver.toggle(fields->swShowPayPW()));
    EXPECT_FALSE(fields->tfPayPW0()->isSecureTextEntry());
    EXPECT_FALSE(fields->tfPayPW1()->isSecureTextEntry());
    ASSERT_TRUE(driver.toggle(fields->swShowPayPW()));
    EXPECT_TRUE(fields->tfPayPW0()->isSecureTextEntry());
    // Each field's entry is kept when it ends editing.
    fields->tfPayPW0()->resignFirstResponder();
    // The first entry is back to five characters after the deletion, and it is kept as it stands,
    // complete or not.
    EXPECT_EQ(screen->strPayPW0, "13579");
    EXPECT_EQ(screen->strPayPW1, "135792");

    // A field is scrolled to the middle of what the keyboard leaves.
    auto body = screen->svBase();
    ASSERT_TRUE(body);
    // From a zero offset, the values checked below are the distances scrolled.
    body->setContentOffset({0, 0});
    // 216 is the height taken by the keyboard. For a view 568 high the middle is (568 - 216) / 2 =
    // 176.
    const double middle = (screen->view()->frame().height() - 216) / 2;
    // Half the field's height, 20, is taken off so that its centre, not its top, lies 124 below
    // the middle. The other field's centre is just half a point below, too little to scroll for.
    auto low = std::make_shared<platform::TextField>(platform::Rect{0, middle + 124 - 20, 320, 40});
    auto high = std::make_shared<platform::TextField>(platform::Rect{0, middle + 0.5 - 20, 320, 40});
    body->addSubview(low);
    body->addSubview(high);
    screen->textFieldDidBeginEditing(*high);
    driver.settle();
    EXPECT_EQ(body->contentOffset().y, 0);
    screen->textFieldDidBeginEditing(*low);
    driver.settle();
    // Exactly the distance of the low field's centre from the middle.
    EXPECT_EQ(body->contentOffset().y, 124);
}

TEST_F(PayBaseScreensTest, NewPasswordRules) {
    auto screen = presentPlugInScreen(std::make_shared<ResetScreen>());
    struct Case {
        const char *first, *second, *toast;
    };
    // Weak covers rising and falling runs, one repeated digit, and lengths other than six. The
    // last pair is both weak and different and must report the difference, so sameness is judged
    // before strength.
    for (const Case& c : {Case{"135792", "135792", nullptr}, Case{"123456", "123456", ResetScreen::kWeak},
                          Case{"654321", "654321", ResetScreen::kWeak}, Case{"888888", "888888", ResetScreen::kWeak},
                          Case{"1357924", "1357924", ResetScreen::kWeak}, Case{"13579", "13579", ResetScreen::kWeak},
                          Case{"123456", "123457", ResetScreen::kNotSame}}) {
        // The entries are written straight into the screen, without going through the fields.
        screen->strPayPW0 = c.first;
        screen->strPayPW1 = c.second;
        EXPECT_EQ(screen->CheckPW(), c.toast == nullptr) << c.first;
        if (c.toast) {
            EXPECT_TRUE(await([&] { return toastShows(c.toast); })) << c.first;
        }
    }
}

TEST_F(PayBaseScreensTest, ResetChainByWayAndTheLoginAfterIt) {
    auto screen = presentPlugInScreen(std::make_shared<ResetScreen>());
    screen->strPayPW0 = screen->strPayPW1 = "135792";
    screen->strIDCardNo = "";        // blank: the session keeps its number
    screen->strAnswer = " ";         // spaces are not blank
    session_->strIDNO = "330102199001011234";
    // A way of resetting, whether it needs a one-time code, the request it must send first and,
    // for code requests, the use type.
    struct Case {
        std::int32_t way;
        bool onceCode;
        const char* code;
        const char* useType;
    };
    auto nav = screen->navigationController();
    // Ways with a code start with 801300, using type 99 for way 4 and 1 for way 1. The way without
    // one sends the new password at once in 801208, and it comes last because that completes the
    // reset.
    for (const Case& c : {Case{4, true, "801300", "99"}, Case{1, true, "801300", "1"}, Case{2, false, "801208", nullptr}}) {
        // Two rounds wait for the same code, 801300; without clearing, the second would be
        // satisfied by the first one's request.
        server_->clearReceived();
        screen->aResetPWType = c.way;
        screen->bNeedOnceSMSCode = c.onceCode;
        // Taken before CheckData, so that one more screen on the stack can be put down to this
        // round.
        const auto screens = nav->viewControllers().size();
        screen->CheckData();
        ASSERT_TRUE(await([&] { return !received(c.code).empty(); })) << c.way;
        if (c.useType) {
            EXPECT_EQ(received(c.code).at(0).value("USETYP"), c.useType);
            // Its reply opens the code step of the way.
            ASSERT_TRUE(await([&] { return nav->viewControllers().size() == screens + 1; }));
        }
    }
    // The blank ID number did not overwrite the session's, while the answer of a single space was
    // stored as given.
    EXPECT_EQ(session_->strIDNO, "330102199001011234");
    EXPECT_EQ(session_->strSecAnswer1, " ");
    EXPECT_EQ(received("801208").at(0).payPassword, "135792");
    // The reset done, aPaySelect 0 signs in again before-login (810000).
    ASSERT_TRUE(await([&] { return !received("810000").empty(); }));
    ASSERT_TRUE(await([&] { return toastShows("重置成功"); }));
    // The sign-in after the reset goes by 810000 and not by this request.
    EXPECT_TRUE(received("801200").empty());
}

TEST_F(PayBaseScreensTest, WayWithACodeOpensTheCodeStep) {
    // Supplies just the last digits of the number, which the code screen must show in place of the
    // full one.
    server_->setReply("801300", "<SMS_MBL_NO_LAST>8000</SMS_MBL_NO_LAST>");
    auto screen = presentPlugInScreen(std::make_shared<ResetScreen>());
    screen->strPayPW0 = screen->strPayPW1 = "135792";
    screen->aResetPWType = 4;
    screen->bNeedOnceSMSCode = true;
    screen->setIsFromInit(true);
    screen->CheckData();
    ASSERT_TRUE(await([&] { return presentedTop<SMSCheckResetPWViewController>() != nullptr; }));
    // The new step has to carry on the whole reset: the password, the way and where it was started
    // from. It is also told not to ask for a code when it loads.
    auto next = presentedTop<SMSCheckResetPWViewController>();
    EXPECT_EQ(next->mobileNo, "8000");
    EXPECT_EQ(next->strPayPW0, "135792");
    EXPECT_EQ(next->aResetPWType, 4);
    EXPECT_TRUE(next->isFromInit());
    EXPECT_TRUE(next->notNeedSendSMSWhenLoad());
}

TEST_F(PayBaseScreensTest, GroupNetLoginGoesOncePerReset) {
    auto parent = presentPlugInScreen(std::make_shared<PayScreen>());
    auto screen = std::make_shared<ResetScreen>();
    parent->navigationController()->pushViewControllerAnimated(screen, false);
    driver.settle();
    // The page to which the finished reset returns; the session refers to it until then.
    session_->vcResetPWParent = parent;
    // The status that calls for a group-net login before the reset may end.
    session_->strPayPWStatus = "2";
    screen->setRequest(7);  // a reply the chain does not know
    screen->ProcessSucXML(*replyWith(""));
    ASSERT_TRUE(await([&] { return !received("820000").empty(); }));
    // The status is still "2" after the group-net login: no second one, the reset ends.
    ASSERT_TRUE(await([&] { return toastShows("重置成功"); }));
    // Time enough for a repeated login to be sent and for the return to the parent to finish, so
    // that the count of one is final.
    driver.wait(4);
    EXPECT_EQ(received("820000").size(), 1u);
    EXPECT_EQ(parent->navigationController()->topViewController(), parent);
    EXPECT_TRUE(session_->isResumeFromResetPswSucess);
    // The reset lets go of its parent once it is over.
    EXPECT_FALSE(session_->vcResetPWParent);
}
