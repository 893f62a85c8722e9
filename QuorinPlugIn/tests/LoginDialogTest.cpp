/*
 * Drives the login dialog the way a payer would and reads the outcome from the requests the test
 * server received, the alerts shown and the shared session. The session is seeded before the
 * dialog is created and laid over the payer's view, so each test starts with empty fields. Replies
 * arrive asynchronously, so a test awaits the listener, an alert or a request before it checks
 * what followed.
 */
#include "PlugInTestKit.h"
#include "QuorinPlugIn/Account/DirectResetPayPWViewController.h"
#include "QuorinPlugIn/Account/RuvexDialogLoginView.h"
#include "QuorinPlugIn/Account/RuvexRegisterViewController.h"
#include "QuorinPlugIn/checkout/WebChoosePayTypeViewController.h"
#include "QuorinPlugIn/core/ResetPayPWAgent.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Storyboard.h"

namespace {
// Keeps each reported number in order, so a repeated callback would show as a second element and
// not pass unnoticed.
struct LoginListener : WebChoosePayTypeDelegate {
    std::vector<std::string> numbers;
    void callBackLoginSuccess(const std::string& number) override { numbers.push_back(number); }
};
}  // namespace

class LoginDialogTest : public PlugInTest {
protected:
    void SetUp() override {
        PlugInTest::SetUp();
        enterAsHost(true);
        // The amount counts hundredths: 1250 must read as 12.50元 on the dialog.
        session_->nOrderAmount = 1250;
        session_->strLoginMobileNo = "13700137000";  // an earlier sign-in of another number
        listener_ = std::make_shared<LoginListener>();
        dialog_ = RuvexDialogLoginView::create();
        dialog_->setVc(payer_);
        dialog_->setWebDelegate(listener_);
        payer_->view()->addSubview(dialog_);
        driver.settle();
    }
    void typeInto(const std::shared_ptr<platform::TextField>& field, const std::string& text) {
        ASSERT_TRUE(driver.tap(field));
        ASSERT_TRUE(driver.type(text));
    }
    // The fixture holds the dialog itself, so a test can still ask for its superview once it has
    // left the screen.
    std::shared_ptr<LoginListener> listener_;
    std::shared_ptr<RuvexDialogLoginView> dialog_;
};

TEST_F(LoginDialogTest, TheTypedNumberSignsInAndTheDialogGoes) {
    EXPECT_EQ(dialog_->lblOrderAmount()->text(), "12.50元");
    EXPECT_EQ(dialog_->tfPhone()->text(), "");
    EXPECT_FALSE(dialog_->btnLogin()->isEnabled());
    typeInto(dialog_->tfPhone(), "13800138000");
    // Editing the number moves the dialog up by 100 from its centred position.
    EXPECT_EQ(dialog_->centerYConstraint()->constant(), -100);
    typeInto(dialog_->tfPassword(), "123456");
    EXPECT_TRUE(dialog_->btnLogin()->isEnabled());
    ASSERT_TRUE(driver.tap(dialog_->btnLogin()));
    ASSERT_TRUE(await([&] { return !listener_->numbers.empty(); }));
    // Comparing the whole list also proves that the listener was called exactly once.
    EXPECT_EQ(listener_->numbers, std::vector<std::string>{"13800138000"});
    EXPECT_EQ(codes(), std::vector<std::string>{"801202"});
    // The password went under the typed number, not the earlier sign-in's.
    EXPECT_EQ(received("801202").front().head.at("MBLNO"), "13800138000");
    EXPECT_EQ(dialog_->superview(), nullptr);
}

TEST_F(LoginDialogTest, ANumberNotBeginningWithOneIsRefusedAndNothingSent) {
    typeInto(dialog_->tfPhone(), "23800138000");
    typeInto(dialog_->tfPassword(), "123456");
    // Both entries are long enough for the button to take the tap; the first digit is judged at
    // the press.
    ASSERT_TRUE(driver.tap(dialog_->btnLogin()));
    ASSERT_TRUE(await([&] { return alertShows("您输入的手机号不正确"); }));
    EXPECT_EQ(topAlert()->title(), "温馨提示");
    ASSERT_TRUE(driver.answerAlert("知道了"));
    driver.settle();
    EXPECT_TRUE(codes().empty());

    // The forgotten password wants a number first, then a right one.
    auto fresh = RuvexDialogLoginView::create();
    fresh->setVc(payer_);
    payer_->view()->addSubview(fresh);
    // Called directly on a dialog with no number typed; the login button serves just as the sender
    // argument.
    fresh->actionForgetPayPW(*fresh->btnLogin());
    ASSERT_TRUE(await([&] { return alertShows("请输入手机号"); }));
}

TEST_F(LoginDialogTest, TheForgottenPasswordStartsTheResetOverTheScreen) {
    typeInto(dialog_->tfPhone(), "13800138000");
    ASSERT_TRUE(driver.tap(dialog_->tfPassword()));  // ends the number's editing
    dialog_->actionForgetPayPW(*dialog_->btnLogin());
    // The reset takes its number from here, while the earlier sign-in's number sits in
    // strLoginMobileNo.
    EXPECT_EQ(session_->strMobileNo, "13800138000");
    EXPECT_EQ(dialog_->superview(), nullptr);
    // Though off the screen, the dialog stays reachable through the session during the reset.
    EXPECT_EQ(session_->ruvexDialogLoginController, dialog_);
    ASSERT_TRUE(await([&] { return !received("801204").empty(); }));
    EXPECT_EQ(received("801204").front().value("MBLNO"), "13800138000");
    // The reply opens the reset within this test, not over the next one.
    ASSERT_TRUE(await([&] { return top<DirectResetPayPWViewController>() != nullptr; }));
}

TEST_F(LoginDialogTest, RegistrationTakesTheTypedNumber) {
    typeInto(dialog_->tfPhone(), "13900139000");
    ASSERT_TRUE(driver.tap(dialog_->tfPassword()));
    dialog_->actionRegister(*dialog_->btnLogin());
    driver.settle();
    auto reg = top<RuvexRegisterViewController>();
    ASSERT_TRUE(reg);
    // The registration receives the number, the mark of where it was opened from, and the payer's
    // screen as its base.
    EXPECT_EQ(reg->mobileToReg(), "13900139000");
    EXPECT_TRUE(reg->isFromLoginDialog());
    EXPECT_EQ(reg->vcBase(), payer_);
    EXPECT_EQ(reg->storyboard()->name(), "Register");
}
