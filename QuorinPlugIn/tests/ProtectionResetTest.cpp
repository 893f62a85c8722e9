/*
 * Takes a pay screen from a reply with reset flags through the identity check and the new password
 * page, up to the 801208 request and the screen shown afterwards. replyFlags starts a run: SETFLG
 * N leads to the identity check, SETFLG Y straight to the password page. What the user proves
 * there, an answer or an SMS code, is handed to the password page and goes out with the new
 * password. SetUp must have put pay_ on the navigation stack first, since replyFlags works on it.
 */
#include "PlugInTestKit.h"
#include "QuorinPlugIn/Account/PWAuthorizationViewController.h"
#include "QuorinPlugIn/Account/PWProtectPhoneView.h"
#include "QuorinPlugIn/Account/PWProtectQuestionView.h"
#include "QuorinPlugIn/Account/ResetPaymentPWViewController.h"
#include "QuorinPlugIn/base/BasePayViewController.h"
#include "QuorinPlugIn/base/DropMenuView.h"
#include "QuorinPlugIn/base/PopLoadingDialog.h"
#include "platform/ui/Button.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TextField.h"

namespace {
// A pay screen whose reply carries the reset flags.
struct PlainPayScreen : BasePayViewController {
    PlainPayScreen() : BasePayViewController("DVServicePhoneResetViewController") {}  // a plain page layout
};

}  // namespace

class ProtectionResetTest : public PlugInTest {
protected:
    // The base SetUp comes first because it creates payer_, which enterAsHost stores in the
    // session.
    void SetUp() override {
        PlugInTest::SetUp();
        enterAsHost(false);
        // This number is shown on the password page and is the one the SMS code is requested for.
        session_->strMobileNo = "13800138000";
        pay_ = std::make_shared<PlainPayScreen>();
        // Set ahead of the push, so that it is in place by the time the screen's view loads.
        pay_->setNotNeedSendSMSWhenLoad(true);
        nav->pushViewControllerAnimated(pay_, false);
        driver.settle();
    }
    // The pay screen reads a reply with these reset flags.
    void replyFlags(const std::string& set, const std::string& question, const std::string& phone) {
        pay_->setRequest(0);
        // The reply is parsed from text and handed straight to the screen, so nothing in
        // received() stems from it. The values enter the XML unescaped and must hold no markup
        // characters.
        pay_->ProcessSucXML(*replyWith("<SETFLG>" + set + "</SETFLG><QUES1>" + question + "</QUES1><SECMBL>" + phone +
                                       "</SECMBL>"));
        driver.settle();
    }
    // A failed ASSERT leaves only this helper: the calling test records the failure and goes on
    // with its next line.
    void typeInto(const std::shared_ptr<platform::TextField>& field, const std::string& text) {
        if (auto why = driver.whyNotTappable(*field)) ADD_FAILURE() << *why << driver.outline();
        ASSERT_TRUE(driver.tap(field));
        ASSERT_TRUE(driver.type(text));
    }
    // The index is the menu row to choose, in the order of maText: 0 is the question, 1 the phone.
    // The button is found by its present title, so the call works only from the other way:
    // chooseWay(1) taps 密保问题, then row 1.
    void chooseWay(std::uint64_t index) {
        ASSERT_TRUE(driver.tapText(index == 0 ? "密保手机" : "密保问题"));  // the way button's current title
        driver.settle();
        ASSERT_TRUE(driver.tapRow(DropMenuView::Instance()->tvMenu(), platform::IndexPath{0, long(index)}));
        // Waits out the menu's slide before the test touches the page again.
        driver.wait(DropMenuView::kSlide);
    }
    // Settles before returning, so a page that the tap pushes can be looked up with top() at once.
    bool tapText(const std::string& text) {
        const bool tapped = driver.tapText(text);
        driver.settle();
        return tapped;
    }
    // Types both entries (the second left in editing) and presses the button.
    void enterPasswords(const std::shared_ptr<ResetPaymentPWViewController>& reset, const std::string& a,
                        const std::string& b) {
        // Both fields are emptied because a refused attempt leaves its digits behind, and typing
        // would add to them.
        reset->tfPayPW0()->setText("");
        reset->tfPayPW1()->setText("");
        typeInto(reset->tfPayPW0(), a);
        typeInto(reset->tfPayPW1(), b);
        ASSERT_TRUE(tapText("确定"));
    }

    // Stays on the stack beneath the reset pages. Tests compare against this pointer, so a new
    // screen of the same type would not pass for a return.
    std::shared_ptr<PlainPayScreen> pay_;
};

TEST_F(ProtectionResetTest, TheQuestionWayResetsWithTheAnswerAndReturnsToThePayScreen) {
    replyFlags("N", "我的小学", "");
    auto check = top<PWAuthorizationViewController>();
    ASSERT_TRUE(check);
    // Both ways are offered even though SECMBL came empty; the question is first and current.
    EXPECT_EQ(check->maText(), (std::vector<std::string>{"密保问题", "密保手机"}));
    EXPECT_EQ(showingCount(PWAuthorizationViewController::kTitle), 1);
    auto question = check->aPWProtectQuestionView();
    EXPECT_EQ(question->superview(), check->view());
    EXPECT_EQ(question->frame(), check->viewPlaceholder()->frame());
    EXPECT_EQ(question->lblQuestion()->text(), "我的小学");
    EXPECT_TRUE(question->tfQuestion()->isFirstResponder());
    // Only the current way's view hangs in the page; the other exists without a superview.
    EXPECT_EQ(check->aPWProtectPhoneView()->superview(), nullptr);

    // With no answer typed, Next shows a toast and the check page stays.
    ASSERT_TRUE(tapText("下一步"));
    ASSERT_TRUE(await([] { return toastShows("请输入密保问题答案！"); }));
    typeInto(question->tfQuestion(), "实验小学");  // still editing when Next is pressed
    ASSERT_TRUE(tapText("下一步"));
    auto reset = top<ResetPaymentPWViewController>();
    ASSERT_TRUE(reset);
    // Type 1 stands for the question way and goes out as MDFTYP 1 below.
    EXPECT_EQ(reset->aResetPWType, 1);
    EXPECT_EQ(reset->strAnswer, "实验小学");
    EXPECT_EQ(reset->strSMSCode, "");
    EXPECT_EQ(reset->lblMobileNo()->text(), "13800138000");
    EXPECT_TRUE(reset->tfPayPW0()->isFirstResponder());
    EXPECT_EQ(showingCount(ResetPaymentPWViewController::kTitle), 1);  // one title on the bar

    // The entries differ in the last digit, which is settled on the page: a toast shows and no
    // 801208 goes out.
    enterPasswords(reset, "135790", "135791");
    ASSERT_TRUE(await([] { return toastShows(ResetPaymentPWViewController::kNotSame); }));
    EXPECT_TRUE(received("801208").empty());

    enterPasswords(reset, "135790", "135790");
    ASSERT_TRUE(await([&] { return top<PlainPayScreen>() == pay_; }));
    // Read only after the return to the pay screen, which the reset request precedes; at(0) would
    // throw on an empty list.
    auto sent = received("801208").at(0);
    EXPECT_EQ(sent.value("MDFTYP"), "1");
    EXPECT_EQ(sent.value("QUES1"), "我的小学");
    EXPECT_EQ(sent.value("ANS1"), "实验小学");
    EXPECT_EQ(sent.value("CHKNO"), "");
    EXPECT_EQ(sent.payPassword, "135790");  // the entry being edited at the press
}

TEST_F(ProtectionResetTest, ThePhoneWaySendsACodeAndSwitchingEmptiesTheOtherEntry) {
    replyFlags("N", "我的小学", "13912345678");
    auto check = top<PWAuthorizationViewController>();
    ASSERT_TRUE(check);
    auto question = check->aPWProtectQuestionView();
    auto phone = check->aPWProtectPhoneView();
    typeInto(question->tfQuestion(), "实验小学");
    ASSERT_TRUE(driver.tap(check->view()));  // ends the editing
    // The page takes over the typed answer when editing ends, not only when Next is pressed.
    EXPECT_EQ(check->strAnswer, "实验小学");

    chooseWay(1);
    EXPECT_TRUE(driver.findByText("密保手机"));
    // Switching takes the question's view off the page and empties both its field and the answer
    // already taken over, so an answer cannot travel with the phone way.
    EXPECT_EQ(question->superview(), nullptr);
    EXPECT_EQ(phone->superview(), check->view());
    EXPECT_EQ(question->tfQuestion()->text(), "");
    EXPECT_EQ(check->strAnswer, "");
    // An empty answer does not block this way; an empty code does.
    ASSERT_TRUE(tapText("下一步"));
    ASSERT_TRUE(await([] { return toastShows("请输入验证码！"); }));
    EXPECT_EQ(top<PWAuthorizationViewController>(), check);

    ASSERT_TRUE(driver.tap(phone->btnrequestSMSCode()));
    // The request's arrival alone is too early to go on: the loading dialog must be gone too
    // before the code field is tapped.
    ASSERT_TRUE(await([&] { return !received("801206").empty() && !PopLoadingDialog::isVisible(); }));
    // The request carries the session's number, not the 13912345678 that the reply gave as SECMBL.
    EXPECT_EQ(received("801206").at(0).value("MBLNO"), "13800138000");
    typeInto(phone->tfSMSCode(), "864209");
    ASSERT_TRUE(driver.tap(check->view()));
    EXPECT_EQ(check->strSMSCode, "864209");

    // Back to the question and once more to the phone: the code is gone.
    chooseWay(0);
    EXPECT_EQ(phone->tfSMSCode()->text(), "");
    EXPECT_EQ(check->strSMSCode, "");
    EXPECT_EQ(question->superview(), check->view());
    chooseWay(1);
    typeInto(phone->tfSMSCode(), "864209");
    // The code field is still being edited at this press, yet its text reaches the password page.
    ASSERT_TRUE(tapText("下一步"));
    auto reset = top<ResetPaymentPWViewController>();
    ASSERT_TRUE(reset);
    EXPECT_EQ(reset->aResetPWType, 2);
    EXPECT_EQ(reset->strSMSCode, "864209");
    EXPECT_EQ(reset->strAnswer, "");

    enterPasswords(reset, "246813", "246813");
    ASSERT_TRUE(await([&] { return !received("801208").empty(); }));
    auto sent = received("801208").at(0);
    EXPECT_EQ(sent.value("MDFTYP"), "2");
    EXPECT_EQ(sent.value("ANS1"), "");
    // The one code goes out under two names, CHKNO and MBLCHKNO.
    EXPECT_EQ(sent.value("CHKNO"), "864209");
    EXPECT_EQ(sent.value("MBLCHKNO"), "864209");
    ASSERT_TRUE(await([&] { return top<PlainPayScreen>() == pay_; }));
}

TEST_F(ProtectionResetTest, ASetFlagOpensTheResetWithoutIdentityAndReturnsToItsStart) {
    // Values left in the session by an earlier step. A reset without identity must not send them,
    // so ANS1 and CHKNO are expected empty below.
    session_->strSecAnswer1 = "old answer";
    session_->smsCode = "111111";
    replyFlags("Y", "", "");
    auto reset = top<ResetPaymentPWViewController>();
    ASSERT_TRUE(reset);
    EXPECT_EQ(reset->aResetPWType, 0);
    EXPECT_TRUE(reset->tfPayPW0()->isSecureTextEntry());
    auto show = std::dynamic_pointer_cast<platform::Switch>(driver.findByClass("Switch"));
    ASSERT_TRUE(show);
    // One switch governs both password fields: the first toggle shows them, the second hides them
    // again.
    ASSERT_TRUE(driver.toggle(show));
    EXPECT_FALSE(reset->tfPayPW0()->isSecureTextEntry());
    EXPECT_FALSE(reset->tfPayPW1()->isSecureTextEntry());
    ASSERT_TRUE(driver.toggle(show));
    EXPECT_TRUE(reset->tfPayPW1()->isSecureTextEntry());

    // Set when the password page is already open and still decides the return, so it is read at
    // the end of the reset. The return then passes over pay_ down to payer_.
    session_->vcResetPWParent = payer_;  // the screen the reset started from
    enterPasswords(reset, "975310", "975310");
    ASSERT_TRUE(await([&] { return nav->topViewController() == payer_; }));
    auto sent = received("801208").at(0);
    EXPECT_EQ(sent.value("MDFTYP"), "0");
    EXPECT_EQ(sent.value("ANS1"), "");
    EXPECT_EQ(sent.value("CHKNO"), "");
    EXPECT_EQ(sent.payPassword, "975310");
}

TEST_F(ProtectionResetTest, ARefusedResetStaysOnThePage) {
    server_->setReply("801208", "", "URM20060", "新密码不能与原密码相同");
    replyFlags("Y", "", "");
    auto reset = top<ResetPaymentPWViewController>();
    ASSERT_TRUE(reset);
    enterPasswords(reset, "975310", "975310");
    // The server's refusal comes as an alert with its own message, while the page's own checks use
    // a toast.
    ASSERT_TRUE(await([] { return alertShows("新密码不能与原密码相同"); }));
    EXPECT_EQ(top<ResetPaymentPWViewController>(), reset);
}
