/*
 * Exercises the full-page login: when its button lights, what is refused at the press, and where
 * each server answer leads. A sign-in takes two requests in order, 801102 to learn whether the
 * number is registered and then 801202 with the password, so a test can stop the chain at either
 * one by preparing the server's reply. Success is seen through a notification counted by the
 * fixture, and the other outcomes through alerts, toasts, the session and the top of the
 * navigation stack.
 */
#include "PlugInTestKit.h"
#include "QuorinPlugIn/Account/DirectResetPayPWViewController.h"
#include "QuorinPlugIn/Account/RuvexLoginViewController.h"
#include "QuorinPlugIn/Account/RuvexRegisterViewController.h"
#include "QuorinPlugIn/base/BaseNavView.h"
#include "QuorinPlugIn/checkout/RuvexWebAgreementViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Storyboard.h"

class LoginScreenTest : public PlugInTest {
protected:
    void SetUp() override {
        PlugInTest::SetUp();
        enterAsHost(false);
        // The screen fills its number field from this, so the tests below need to type just a
        // password. It is set before the screen is made.
        session_->strNetMobileNo = "13800138000";
        // The fixture is passed as the owner too, which is the handle TearDown uses to remove the
        // observer.
        platform::NotificationCenter::defaultCenter().addObserver(
            RuvexLoginViewController::kLoginSuccess, [this](const platform::Notification&) { ++loggedIn_; }, this);
        screen_ = std::make_shared<RuvexLoginViewController>();
        nav->pushViewControllerAnimated(screen_, false);
        driver.settle();
    }
    void TearDown() override {
        // The observer's lambda captures this fixture. Left registered in the process-wide center,
        // it would be called on a destroyed object when a later test signs in.
        platform::NotificationCenter::defaultCenter().removeObserversOwnedBy(this);
        PlugInTest::TearDown();
    }
    void typeInto(const std::shared_ptr<platform::TextField>& field, const std::string& text) {
        ASSERT_TRUE(driver.tap(field));
        ASSERT_TRUE(driver.type(text));
    }
    bool loginLit() const { return screen_->loginUIButton()->isEnabled(); }

    std::shared_ptr<RuvexLoginViewController> screen_;
    int loggedIn_ = 0;
};

TEST_F(LoginScreenTest, TheButtonLightsForElevenDigitsAndSixOrMorePasswordCharacters) {
    EXPECT_EQ(screen_->viewBaseNav()->lblTitle()->text(), "Zendal登录");
    EXPECT_EQ(screen_->mobileUITextField()->text(), "13800138000");
    EXPECT_FALSE(loginLit());
    // Five characters are one short; the sixth, typed next, lights the button.
    typeInto(screen_->payPwUITextField(), "12345");
    EXPECT_FALSE(loginLit());
    ASSERT_TRUE(driver.type("6"));
    EXPECT_TRUE(loginLit());
    ASSERT_TRUE(driver.type("7"));  // no length limit: seven still lights
    EXPECT_TRUE(loginLit());
    // A twelfth digit is as wrong as a missing one: the number must have exactly eleven for the
    // button to light.
    typeInto(screen_->mobileUITextField(), "9");
    EXPECT_FALSE(loginLit());
    // Length 5 less the 3 selected characters gives 2; the two letters put in their place are not
    // added.
    EXPECT_EQ(RuvexLoginViewController::lengthAfterEdit(5, {2, 3}, "ab"), 2u);  // a selection replaced counts as deleted
}

TEST_F(LoginScreenTest, SevenCharactersAreRefusedAtThePressAndNothingIsSent) {
    typeInto(screen_->payPwUITextField(), "1234567");
    // The button is lit at seven characters, so the tap goes through and the exact length of six
    // is enforced here, before the registration check.
    ASSERT_TRUE(driver.tap(screen_->loginUIButton()));
    ASSERT_TRUE(await([&] { return alertShows("请输入6位支付密码！"); }));
    EXPECT_EQ(topAlert()->title(), "温馨提示");
    driver.settle();
    EXPECT_TRUE(codes().empty());
}

TEST_F(LoginScreenTest, ARegisteredNumberWithTheRightPasswordSignsInAndLeaves) {
    typeInto(screen_->payPwUITextField(), "123456");
    ASSERT_TRUE(driver.tap(screen_->loginUIButton()));
    ASSERT_TRUE(await([&] { return loggedIn_ == 1; }));
    // The order matters: the password goes out after the number has been found registered.
    EXPECT_EQ(codes(), (std::vector<std::string>{"801102", "801202"}));
    EXPECT_EQ(received("801102").front().head.at("MBLNO"), "13800138000");
    EXPECT_EQ(received("801202").front().payPassword, "123456");
    EXPECT_EQ(session_->strWillLoginMobileNo, "13800138000");
    EXPECT_TRUE(session_->isVerifiedPassWord);
    EXPECT_EQ(session_->strPayPW, "123456");
    // On success the screen takes itself off the stack, back to the payer's page.
    ASSERT_TRUE(await([&] { return nav->topViewController() == payer_; }));
}

TEST_F(LoginScreenTest, AnUnregisteredNumberEitherWayOffersTheRegistration) {
    // The server can say "unregistered" in two ways, a refusal with code CLI90001 or a successful
    // reply with REG_FLG N, and both must end in the same alert. The refusal comes second because
    // its round accepts the registration, which then covers the login screen; the cancelled round
    // leaves it on top for the next.
    for (bool byCode : {false, true}) {
        if (byCode) server_->queueReply("801102", "", "CLI90001", "未注册");
        else server_->queueReply("801102", "<REG_FLG>N</REG_FLG>");
        typeInto(screen_->payPwUITextField(), "123456");
        ASSERT_TRUE(driver.tap(screen_->loginUIButton()));
        ASSERT_TRUE(await([&] { return alertShows("您输入的手机号还未注册哦"); })) << byCode;
        EXPECT_EQ(topAlert()->title(), "");
        EXPECT_TRUE(received("801202").empty());
        ASSERT_TRUE(driver.answerAlert(byCode ? "去注册" : "取消"));
        driver.settle();
        if (byCode) {
            ASSERT_TRUE(top<RuvexRegisterViewController>());
            EXPECT_EQ(top<RuvexRegisterViewController>()->passDelegate().get(), screen_.get());
            EXPECT_EQ(top<RuvexRegisterViewController>()->storyboard()->name(), "Register");
        } else {
            EXPECT_EQ(top<RuvexLoginViewController>(), screen_);
        }
        // Without this the second round would type onto the first entry, and twelve characters
        // would be refused at the press.
        screen_->payPwUITextField()->setText("");
    }
    // Leaving the registration with a number hands it back.
    PassEntity none, number;
    number.string1 = "13900139000";
    // An entity with an empty string1 is turned down and leaves the field alone; one with a number
    // is accepted and replaces it.
    EXPECT_FALSE(screen_->passValue(none));
    EXPECT_EQ(screen_->mobileUITextField()->text(), "13800138000");
    EXPECT_TRUE(screen_->passValue(number));
    EXPECT_EQ(screen_->mobileUITextField()->text(), "13900139000");
}

TEST_F(LoginScreenTest, AWrongPasswordEmptiesTheFieldAndOffersTheReset) {
    // The server now expects another password, so the usual 123456 becomes the wrong one.
    server_->setPayPassword("654321");
    typeInto(screen_->payPwUITextField(), "123456");
    ASSERT_TRUE(driver.tap(screen_->loginUIButton()));
    ASSERT_TRUE(await([&] { return screen_->errorPWAlertView() && screen_->errorPWAlertView()->isVisible(); }));
    EXPECT_EQ(screen_->errorPWAlertView()->buttonTitleAtIndex(0), "重试");
    EXPECT_EQ(screen_->errorPWAlertView()->buttonTitleAtIndex(1), "忘记密码");
    ASSERT_TRUE(driver.answerAlert("重试"));
    driver.settle();
    EXPECT_EQ(screen_->payPwUITextField()->text(), "");
    EXPECT_TRUE(loginLit());  // setting the text is no edit
    EXPECT_EQ(loggedIn_, 0);
    EXPECT_FALSE(session_->isVerifiedPassWord);
}

TEST_F(LoginScreenTest, TheResetNeedsElevenCharacters) {
    // Ten characters, one short: the toast appears and no reset agent is created.
    screen_->mobileUITextField()->setText("1380013800");
    screen_->gotoReset(nullptr);
    ASSERT_TRUE(await([&] { return toastShows("请填写正确的手机号码！"); }));
    EXPECT_EQ(screen_->aResetPayPWAgent(), nullptr);

    screen_->mobileUITextField()->setText("13800138001");
    screen_->gotoReset(nullptr);
    EXPECT_EQ(session_->strMobileNo, "13800138001");
    EXPECT_TRUE(screen_->aResetPayPWAgent());
    ASSERT_TRUE(await([&] { return !received("801204").empty(); }));
    // The reply opens the reset within this test, not over the next one.
    ASSERT_TRUE(await([&] { return top<DirectResetPayPWViewController>() != nullptr; }));
}

TEST_F(LoginScreenTest, HelpOpensTheLoginHelpPage) {
    // Its picture is its only face.
    EXPECT_TRUE(screen_->viewBaseNav()->btnRight()->currentBackgroundImage());
    ASSERT_TRUE(driver.tap(screen_->viewBaseNav()->btnRight()));
    driver.settle();
    auto help = top<RuvexWebAgreementViewController>();
    ASSERT_TRUE(help);
    EXPECT_TRUE(help->isLoginHelp());
}

TEST_F(LoginScreenTest, BackFromTheFirstPageAsksToGiveUpThePayment) {
    // Takes off the screen pushed by SetUp, so that the one made here sits directly on the root.
    nav->popToRootViewControllerAnimated(false);
    driver.settle();
    auto first = std::make_shared<RuvexLoginViewController>();
    // Set before the push, so the screen already knows it is the first page when it loads.
    first->setBIsFirstPage(true);
    nav->pushViewControllerAnimated(first, false);
    driver.settle();
    ASSERT_TRUE(driver.tap(first->viewBaseNav()->btnBack()));
    ASSERT_TRUE(await([&] { return alertShows(RuvexBaseViewController::kGiveUp); }));
    // Asking is not leaving: the screen stays on top while the question is unanswered.
    EXPECT_EQ(top<RuvexLoginViewController>(), first);
}
