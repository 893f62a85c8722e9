/*
 * Drives the registration form and the SMS check by taps and typing, with a test payment server
 * answering. A case opens its screen through the fixture's open(), which sets the screen up,
 * pushes it on the navigation stack and lets the driver settle. The outcome is then read in three
 * places: the toast or alert shown, the requests the server received, and the screen on top. The
 * form asks whether a number is registered and hands a new one on with both passwords. The SMS
 * check asks for a code as it opens, registers with it and starts the plug-in again, and a test
 * that gets that far has to wait for the start-up to end.
 */
#include "PlugInTestKit.h"
#include "QuorinPlugIn/Account/RegisterSMSCheckViewController.h"
#include "QuorinPlugIn/Account/RegisterViewCell.h"
#include "QuorinPlugIn/Account/RuvexRegisterViewController.h"
#include "QuorinPlugIn/BankCard/SMSCheckViewController.h"
#include "QuorinPlugIn/base/BaseDialogView.h"
#include "QuorinPlugIn/base/BaseNavView.h"
#include "QuorinPlugIn/base/LRDynamicDialog.h"
#include "QuorinPlugIn/core/LoadingProcess.h"
#include "QuorinPlugIn/core/PassEntity.h"
#include "QuorinPlugIn/core/PassValueDelegate.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TextField.h"

using sandbox::PaymentStandIn;

namespace {
// Takes the place of the screen that wants the number, and keeps every number handed over, so a
// test can tell one hand-over from none.
struct NumberListener : PassValueDelegate {
    std::vector<std::string> numbers;
    bool passValue(const PassEntity& entity) override {
        numbers.push_back(entity.string1);
        return true;
    }
};
}  // namespace

class RegistrationTest : public PlugInTest {
protected:
    void SetUp() override {
        PlugInTest::SetUp();
        enterAsHost(false);
    }
    // The setUp function runs on the form before the push, so whatever it sets, such as a number
    // to pre-fill, a delegate or the first-page mark, is in place when the screen is shown.
    std::shared_ptr<RuvexRegisterViewController> open(
        const std::function<void(RuvexRegisterViewController&)>& setUp = {}) {
        auto form = RuvexRegisterViewController::initWithNibNameBundle("RuvexRegisterViewController",
                                                                       "QuorinLibBundle.bundle");
        if (setUp) setUp(*form);
        nav->pushViewControllerAnimated(form, false);
        driver.settle();
        return form;
    }
    // The tap comes first because type names no field: the text goes to the one that has the
    // focus. That is also why a later driver.type adds to the same field. A failed ASSERT in this
    // helper leaves the helper only, and the test goes on.
    void typeInto(const std::shared_ptr<platform::TextField>& field, const std::string& text) {
        ASSERT_TRUE(driver.tap(field));
        ASSERT_TRUE(driver.type(text));
    }
    // An empty number leaves the number field untouched, which keeps a pre-filled or missing
    // number as it is. The pay password is typed last and so keeps the focus.
    void fill(const std::shared_ptr<RuvexRegisterViewController>& form, const std::string& number,
              const std::string& login, const std::string& pay) {
        auto cell = form->registerCell();
        ASSERT_TRUE(cell);
        if (!number.empty()) typeInto(cell->tfMobileNo(), number);
        typeInto(cell->tfLoginPW(), login);
        typeInto(cell->tfPayPW(), pay);
    }
};

TEST_F(RegistrationTest, EveryOpenerMakesTheFormFromTheRegisterStoryboard) {
    auto form = open();
    ASSERT_TRUE(form->storyboard());
    EXPECT_EQ(form->storyboard()->name(), "Register");
    EXPECT_EQ(form->viewBaseNav()->lblTitle()->text(), RuvexRegisterViewController::kTitle);
    EXPECT_TRUE(form->viewBaseNav()->btnRight()->isHidden());
    EXPECT_EQ(form->myTableView()->numberOfRowsInSection(0), 1);
    EXPECT_EQ(form->registerCell()->frame().height(), form->arCells().front()->frame().height());
    EXPECT_EQ(form->registerCell()->tfMobileNo()->text(), "");  // nothing to pre-fill
    EXPECT_FALSE(form->registerCell()->nextUIButton()->isEnabled());
    auto sms = RegisterSMSCheckViewController::initWithNibNameBundle();
    ASSERT_TRUE(sms);
    EXPECT_EQ(sms->storyboard()->name(), "Register");

    auto prefilled = open([](RuvexRegisterViewController& f) { f.setMobileToReg("13900001111"); });
    EXPECT_EQ(prefilled->registerCell()->tfMobileNo()->text(), "13900001111");
}

// Lighting Next is a matter of length alone: six characters in each password. What the passwords
// consist of is judged only when Next is pressed, so weak ones may light it too.
TEST_F(RegistrationTest, NextLightsOnceBothPasswordsReachSixCharacters) {
    auto form = open();
    auto cell = form->registerCell();
    auto next = cell->nextUIButton();
    typeInto(cell->tfLoginPW(), "abcde");
    EXPECT_FALSE(form->isLoginPswValid());
    // The focus is still in the login password, so this makes "abcde1", the sixth character. One
    // valid password must not light Next by itself.
    ASSERT_TRUE(driver.type("1"));
    EXPECT_TRUE(form->isLoginPswValid());
    EXPECT_FALSE(next->isEnabled());  // the pay password is still short
    typeInto(cell->tfPayPW(), "13579");
    EXPECT_FALSE(next->isEnabled());
    ASSERT_TRUE(driver.type("2"));
    EXPECT_TRUE(next->isEnabled());
    EXPECT_EQ(next->backgroundColor(), platform::Color::rgb(1, 133, 208));
    // Deleting from seven keeps the field valid, from six does not.
    ASSERT_TRUE(driver.type("4"));
    // "135792" and the 4 make seven characters, so this deletion leaves six and the next one five.
    // The form has to judge the text as it will be after the edit, not as it was before.
    ASSERT_TRUE(driver.deleteBackward());
    EXPECT_TRUE(next->isEnabled());
    ASSERT_TRUE(driver.deleteBackward());
    EXPECT_FALSE(next->isEnabled());
    EXPECT_EQ(next->backgroundColor(), platform::Color::rgb(219, 219, 219));
    // The number field's edits change nothing; a cleared password greys Next.
    ASSERT_TRUE(driver.type("2"));
    EXPECT_TRUE(next->isEnabled());
    typeInto(cell->tfMobileNo(), "1");
    EXPECT_TRUE(next->isEnabled());
    // The form is asked directly, as the text field's delegate. Its answer true allows the
    // clearing, and the valid flag and the button have to follow from this call alone.
    EXPECT_TRUE(form->textFieldShouldClear(*cell->tfLoginPW()));
    EXPECT_FALSE(form->isLoginPswValid());
    EXPECT_FALSE(next->isEnabled());
}

TEST_F(RegistrationTest, TheEyeButtonsShowAndHideTheirPassword) {
    auto form = open();
    auto cell = form->registerCell();
    EXPECT_TRUE(cell->tfLoginPW()->isSecureTextEntry());
    ASSERT_TRUE(driver.tap(cell->btnLoginPW()));
    EXPECT_TRUE(form->isShowLoginPW());
    EXPECT_FALSE(cell->tfLoginPW()->isSecureTextEntry());
    // Tapping the eye also moves the focus into its field, so typing can go on there without
    // another tap.
    EXPECT_TRUE(cell->tfLoginPW()->isFirstResponder());
    EXPECT_TRUE(cell->btnLoginPW()->backgroundImageForState(platform::ControlStateNormal));
    EXPECT_TRUE(cell->tfPayPW()->isSecureTextEntry());  // the other stays hidden
    ASSERT_TRUE(driver.tap(cell->btnLoginPW()));
    EXPECT_TRUE(cell->tfLoginPW()->isSecureTextEntry());
    ASSERT_TRUE(driver.tap(cell->btnPayPW()));
    EXPECT_TRUE(form->isShowPayPW());
    EXPECT_FALSE(cell->tfPayPW()->isSecureTextEntry());
}

TEST_F(RegistrationTest, ThePasswordRulesNameTheFirstRuleBroken) {
    const std::string badLogin = "密码由6-16位字母（区分大小写），数字或特殊字符组成";
    const std::string weakPay = "Zendal支付密码由不连续的6位数字组合";
    struct Case {
        const char* password;
        std::optional<std::string> toast;
    };
    // Length and allowed characters are tested before the rules against a single kind of
    // character. "abcdefgh12345678x" has 17 characters and "abc 123" a blank, so both get the
    // general text. "123456" passes that step and is refused as all digits. "abcdefgh12345678" has
    // exactly 16 characters and passes. A result of nullopt means that no rule was broken.
    for (const Case& c : {Case{"", "登录密码不能为空"}, Case{"abcdefgh12345678x", badLogin},
                          Case{"abc 123", badLogin}, Case{"abc中123", badLogin}, Case{"abc，123", badLogin},
                          Case{"123456", "登录密码不能全是数字"}, Case{"abcdef", "登录密码不能全是字母"},
                          Case{"!!!!!!", "登录密码不能全是特殊符号"}, Case{"abcde1", std::nullopt},
                          Case{"Pass#2026!", std::nullopt}, Case{"abcdefgh12345678", std::nullopt}})
        EXPECT_EQ(RuvexRegisterViewController::checkLoginPW(c.password), c.toast) << c.password;
    // Refused are six equal digits and runs that rise or fall by one all the way. "123457" passes
    // because its last step is 2, and "901234" because going from 9 to 0 is no step of one.
    // Everything but six digits gets the same text as a weak password.
    for (const Case& c : {Case{"", "Zendal支付密码不能为空"}, Case{"1357902", weakPay}, Case{"123456", weakPay},
                          Case{"654321", weakPay}, Case{"888888", weakPay}, Case{"345678", weakPay},
                          Case{"abcdef", weakPay}, Case{"13579a", weakPay}, Case{"123457", std::nullopt},
                          Case{"901234", std::nullopt}, Case{"135790", std::nullopt}})
        EXPECT_EQ(RuvexRegisterViewController::checkPayPW(c.password), c.toast) << c.password;
}

// Each press breaks just one rule, first the number, then the login password, then the pay
// password, so every toast can be traced to a single cause.
TEST_F(RegistrationTest, RefusalsAtThePressSendNothing) {
    auto form = open();
    fill(form, "", "abcde1", "135790");
    ASSERT_TRUE(driver.tap(form->registerCell()->nextUIButton()));
    ASSERT_TRUE(await([] { return toastShows("请输入手机号！"); }));
    // Seventeen characters light Next and are refused at the press.
    form->registerCell()->tfMobileNo()->setText("13900001111");
    form->registerCell()->tfLoginPW()->setText("abcdefgh12345678x");
    ASSERT_TRUE(form->registerCell()->nextUIButton()->isEnabled());
    ASSERT_TRUE(driver.tap(form->registerCell()->nextUIButton()));
    ASSERT_TRUE(await([] { return toastShows("密码由6-16位字母（区分大小写），数字或特殊字符组成"); }));
    form->registerCell()->tfLoginPW()->setText("abcde1");
    form->registerCell()->tfPayPW()->setText("654321");
    ASSERT_TRUE(driver.tap(form->registerCell()->nextUIButton()));
    ASSERT_TRUE(await([] { return toastShows("Zendal支付密码由不连续的6位数字组合"); }));
    // Settling gives a request sent by mistake the time to reach the server; without it the empty
    // list would prove little.
    driver.settle();
    EXPECT_TRUE(codes().empty());
}

TEST_F(RegistrationTest, ARegisteredNumberStaysAndANewOneGoesToTheSMSCheck) {
    auto form = open();
    fill(form, "13900001111", "abcde1", "135790");
    ASSERT_TRUE(driver.tap(form->registerCell()->nextUIButton()));  // the fixture: registered
    ASSERT_TRUE(await([] { return alertShows(RuvexRegisterViewController::kRegistered); }));
    EXPECT_EQ(topAlert()->title(), "");
    EXPECT_EQ(topAlert()->buttonTitleAtIndex(0), "确定");
    EXPECT_EQ(received("801102").at(0).head.at("MBLNO"), "13900001111");
    // The number asked about is kept in the session as the one about to log in, where the
    // registration check finds it for its header.
    EXPECT_EQ(session_->strWillLoginMobileNo, "13900001111");
    ASSERT_TRUE(driver.answerAlert("确定"));
    EXPECT_EQ(top<RuvexRegisterViewController>(), form);

    server_->setReply("801102", "<REG_FLG>y</REG_FLG>");  // "y" is no "Y"
    ASSERT_TRUE(driver.tap(form->registerCell()->nextUIButton()));
    ASSERT_TRUE(await([&] { return top<SMSCheckViewController>() != nullptr; }));
    // The number and both passwords are handed to the next screen, which asks for a code without a
    // further tap: request 801300 is awaited below with nothing pressed in between.
    auto check = top<SMSCheckViewController>();
    EXPECT_TRUE(check->isRegister());
    EXPECT_EQ(check->mobile(), "13900001111");
    EXPECT_EQ(check->loginPW(), "abcde1");
    EXPECT_EQ(check->payPW(), "135790");
    ASSERT_TRUE(await([&] { return !received("801300").empty(); }));
    EXPECT_EQ(received("801300").at(0).value("USETYP"), "3");
}

// A refusal is shown with the server's own words in an alert. The form stays on top with its
// passwords in place, so the user can press Next again.
TEST_F(RegistrationTest, AServerRefusalLeavesTheFormAsItWas) {
    server_->setReply("801102", "", "CLI00107", "系统繁忙");
    auto form = open();
    fill(form, "13900001111", "abcde1", "135790");
    ASSERT_TRUE(driver.tap(form->registerCell()->nextUIButton()));
    ASSERT_TRUE(await([] { return alertShows("系统繁忙"); }));
    EXPECT_EQ(top<RuvexRegisterViewController>(), form);
    EXPECT_EQ(form->registerCell()->tfPayPW()->text(), "135790");
}

TEST_F(RegistrationTest, BackHandsAnElevenDigitNumberToTheScreenBelow) {
    auto listener = std::make_shared<NumberListener>();
    // Ten digits, then eleven. One listener serves both rounds, so its list ends with a single
    // entry only if the ten-digit number was held back. In both rounds the form itself has to
    // close.
    for (const std::string number : {"1390000111", "13900001111"}) {
        auto form = open([&](RuvexRegisterViewController& f) { f.setPassDelegate(listener); });
        form->registerCell()->tfMobileNo()->setText(number);
        ASSERT_TRUE(driver.tap(form->viewBaseNav()->btnBack()));
        driver.settle();
        EXPECT_EQ(nav->topViewController(), payer_);
    }
    EXPECT_EQ(listener->numbers, (std::vector<std::string>{"13900001111"}));

    // As the plug-in's first page, back asks to give up the payment.
    auto first = open([](RuvexRegisterViewController& f) { f.setBIsFirstPage(true); });
    ASSERT_TRUE(driver.tap(first->viewBaseNav()->btnBack()));
    ASSERT_TRUE(await([] { return alertShows(RuvexBaseViewController::kGiveUp); }));
    // While the question is open the form must still be on top; leaving it is up to the answer.
    EXPECT_EQ(top<RuvexRegisterViewController>(), first);
}

TEST_F(RegistrationTest, BackFromTheLoginDialogPutsTheDialogBack) {
    auto dialog = std::make_shared<BaseDialogView>();
    // The dialog is reached through the session, not through the form. It is new and lies on no
    // view yet, so finding it on the navigation view at the end can only be the work of the back
    // button.
    session_->ruvexDialogLoginController = dialog;
    auto form = open([&](RuvexRegisterViewController& f) {
        f.setIsFromLoginDialog(true);
        f.setVcBase(payer_);
    });
    ASSERT_TRUE(driver.tap(form->viewBaseNav()->btnBack()));
    driver.settle();
    EXPECT_EQ(nav->topViewController(), payer_);
    EXPECT_EQ(dialog->superview(), nav->view());
}

// Opens the SMS check by itself, with the number and the passwords that the form would otherwise
// hand over. The helpers follow the order a user goes through: open the screen, wait until the
// countdown runs, type the code, register.
class RegisterSMSCheckTest : public PlugInTest {
protected:
    void SetUp() override {
        PlugInTest::SetUp();
        enterAsHost(false);
        // A known old session shows whether a registration replaces it or leaves it alone.
        session_->strSessionID = "S-BEFORE";
        // The start-up run after a registration ends in a toast, so that
        // nothing of it reaches the next test.
        server_->setReply("810000", "", "URM99999", kStartUpAnswer);
    }
    static constexpr const char* kStartUpAnswer = "start-up answered";
    // Waits for the toast first and for its end second. The order counts: before the toast comes
    // up the message box may be hidden, and the second wait alone could then pass at once.
    bool awaitStartUpEnded() {
        return await([] { return toastShows(kStartUpAnswer); }) &&
               await([] { return !MessageBoxView::Instance()->isShowing(); });
    }
    std::shared_ptr<RegisterSMSCheckViewController> open() {
        auto check = RegisterSMSCheckViewController::initWithNibNameBundle(RegisterSMSCheckViewController::kClassName,
                                                                           "QuorinLibBundle.bundle");
        // These are set before the push because the screen sends its request for a code, naming
        // this number, as soon as it opens.
        check->setMobile("13900001111");
        check->setLoginPW("abcde1");
        check->setPayPW("135790");
        nav->pushViewControllerAnimated(check, false);
        driver.settle();
        return check;
    }
    // A running countdown is the sign that the request for a code went through. There may be no
    // timer yet, hence the test for null before isValid.
    bool awaitCodeSent(const std::shared_ptr<RegisterSMSCheckViewController>& check) {
        return await([&] { return check->timerCountDown() && check->timerCountDown()->isValid(); });
    }
    void typeCode(const std::shared_ptr<RegisterSMSCheckViewController>& check, const std::string& code) {
        ASSERT_TRUE(driver.tap(check->smsCodeTextField()));
        ASSERT_TRUE(driver.type(code));
    }
    // Opens the screen, types the code and registers, up to the toast.
    std::shared_ptr<RegisterSMSCheckViewController> registerWithCode(const std::string& code) {
        auto check = open();
        // These are EXPECTs because a failed ASSERT returns without a value, which a function
        // returning the screen cannot do.
        EXPECT_TRUE(awaitCodeSent(check));
        typeCode(check, code);
        EXPECT_TRUE(driver.tap(check->btNext()));
        EXPECT_TRUE(await([] { return toastShows("注册成功"); }));
        return check;
    }
};

TEST_F(RegisterSMSCheckTest, OpeningAsksForTheCodeAndCountsDown) {
    auto check = open();
    EXPECT_EQ(check->titleUILabel()->text(), "请输入13900001111收到的短信验证码");
    EXPECT_TRUE(driver.findByText("安全认证"));
    ASSERT_TRUE(awaitCodeSent(check));
    ASSERT_EQ(received("801300").size(), 1u);
    EXPECT_EQ(received("801300").at(0).value("MBLNO"), "13900001111");
    EXPECT_EQ(received("801300").at(0).value("USETYP"), "3");
    EXPECT_EQ(session_->strMobileNo, "13900001111");
    auto resend = check->btnRequireSMS();
    // The count runs from 90: one second in, the button shows 89, and after 89 more it is free
    // again.
    driver.wait(1);
    EXPECT_EQ(resend->titleForState(platform::ControlStateNormal), "(89)重新获取");
    EXPECT_FALSE(resend->isUserInteractionEnabled());
    driver.wait(89);
    EXPECT_EQ(resend->titleForState(platform::ControlStateNormal), "重新获取");
    EXPECT_EQ(resend->titleColorForState(platform::ControlStateNormal), platform::Color::rgb(2, 163, 254));
    EXPECT_TRUE(resend->isUserInteractionEnabled());

    // A second code within the window is refused: the button keeps counting.
    server_->setReply("801300", "", "URM30001", "90秒内不能重复获取验证码");
    ASSERT_TRUE(driver.tap(resend));
    // Two conditions are needed: the second request has arrived, and a timer runs again. The first
    // countdown had ended, so a valid timer belongs to the refused request.
    ASSERT_TRUE(await([&] { return received("801300").size() == 2 && check->timerCountDown()->isValid(); }));
    driver.wait(1);
    EXPECT_EQ(resend->titleForState(platform::ControlStateNormal), "(89)重新获取");
}

TEST_F(RegisterSMSCheckTest, TheSixthCharacterLightsRegister) {
    auto check = open();
    ASSERT_TRUE(awaitCodeSent(check));
    auto next = check->btNext();
    EXPECT_FALSE(next->isEnabled());
    ASSERT_TRUE(driver.tap(next));  // disabled: nothing happens
    typeCode(check, "12345");
    EXPECT_FALSE(next->isEnabled());
    ASSERT_TRUE(driver.type("6"));
    EXPECT_TRUE(next->isEnabled());
    EXPECT_EQ(next->backgroundColor(), platform::Color::rgb(1, 133, 208));
    check->smsCodeTextField()->setText("");
    // Calling the handler directly does not depend on the button's state, so this reaches the
    // handler's own test for an empty code, which has to stop before anything is sent.
    check->registerButtonClick(*next);
    ASSERT_TRUE(await([] { return toastShows("请输入验证码"); }));
    EXPECT_TRUE(received("801100").empty());
}

TEST_F(RegisterSMSCheckTest, ARegistrationStartsThePlugInAgainForTheNewAccount) {
    auto check = registerWithCode("246810");
    // This copy is taken after the success toast, when the reply has gone out, so it also holds
    // the session the server answered with. That session is compared with the stored one below.
    auto sent = received("801100").at(0);
    EXPECT_EQ(sent.value("MBLNO"), "13900001111");
    EXPECT_EQ(sent.value("MSGPSW"), "246810");
    EXPECT_EQ(sent.payPassword, "135790");
    EXPECT_EQ(sent.loginPassword, "abcde1");
    EXPECT_TRUE(session_->smsCode.empty());
    EXPECT_EQ(check->loginPW(), "");  // not kept once the account exists
    EXPECT_EQ(check->payPW(), "");
    // After the toast the start-up runs again from this screen.
    ASSERT_TRUE(await([&] { return check->process() != nullptr; }));
    // The start-up run is kept by the screen and names it as its controller.
    EXPECT_EQ(check->process()->vc, check);
    EXPECT_FALSE(sent.sessionAnswered.empty());
    EXPECT_EQ(session_->strSessionID, sent.sessionAnswered);
    ASSERT_TRUE(awaitStartUpEnded());
    EXPECT_EQ(codes().back(), "810000");
}

// A successful reply with an empty body brings no session. The start-up must run all the same, and
// the stored session must not be overwritten with an empty one.
TEST_F(RegisterSMSCheckTest, WithoutASessionInTheReplyTheOldOneStays) {
    server_->setReply("801100", "");
    auto check = registerWithCode("246810");
    ASSERT_TRUE(await([&] { return check->process() != nullptr; }));
    EXPECT_EQ(session_->strSessionID, "S-BEFORE");
    ASSERT_TRUE(awaitStartUpEnded());
}

// After a refusal everything is left for another try: the typed code stays in its field, no
// start-up begins, and the session is the old one.
TEST_F(RegisterSMSCheckTest, ARefusedRegistrationKeepsTheCode) {
    server_->setReply("801100", "", "URM10001", "验证码错误");
    auto check = open();
    ASSERT_TRUE(awaitCodeSent(check));
    typeCode(check, "246810");
    ASSERT_TRUE(driver.tap(check->btNext()));
    ASSERT_TRUE(await([] { return alertShows("验证码错误"); }));
    EXPECT_EQ(check->smsCodeTextField()->text(), "246810");
    EXPECT_EQ(check->process(), nullptr);
    EXPECT_EQ(session_->strSessionID, "S-BEFORE");
}

TEST_F(RegisterSMSCheckTest, TheHelpLinkExplainsAMissingCode) {
    auto check = open();
    ASSERT_TRUE(awaitCodeSent(check));
    ASSERT_TRUE(driver.tapText("收不到验证码?"));
    driver.settle();
    // The dialog is one shared instance and lies on the window, not on the screen. Closing it has
    // to take it off the window, or it would still cover whatever comes next.
    auto dialog = LRDynamicDialog::Instance();
    EXPECT_EQ(dialog->superview(), window);
    EXPECT_TRUE(driver.findByText("收不到验证码"));
    EXPECT_TRUE(driver.findByText("1、请确认当前手机号是否已停机或停用;\n2、请检查短信是否被安全软件拦截;\n"
                                   "3、请确认手机信号是否良好。"));
    ASSERT_TRUE(driver.tapText("知道了"));
    EXPECT_EQ(dialog->superview(), nullptr);
}
