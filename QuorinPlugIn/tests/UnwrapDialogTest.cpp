/*
 * Drives the card-unbinding dialog through simulated taps and typing, then checks what it shows,
 * which requests reach the server and what it announces. The fixture presents a host screen,
 * prepares a bank card and counts the kUnwrapped notifications; open() and typePassword() bring
 * the dialog to the point where each test begins. From there the tests follow a refused entry, a
 * successful unbind, a wrong password and a required reset. The last test needs no fixture and
 * checks ownership between a screen and its reset agent.
 */
#include "PlugInTestKit.h"
#include "QuorinPlugIn/base/DialogPWTextFieldView.h"
#include "QuorinPlugIn/base/RuvexBaseViewController.h"
#include "QuorinPlugIn/checkout/RuvexDialogUnwrapPWView.h"
#include "QuorinPlugIn/core/ResetPayPWAgent.h"
#include "QuorinPlugIn/core/RuvexBankInfoData.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Label.h"

class UnwrapDialogTest : public PlugInTest {
protected:
    void SetUp() override {
        PlugInTest::SetUp();
        enterAsHost(false);
        screen_ = presentPlugInScreen(std::make_shared<RuvexBaseViewController>());
        card_ = std::make_shared<RuvexBankInfoData>();
        card_->strBankCardLast4 = "6222";
        card_->strBankAgreementCode = "AGR-1";
        card_->strBankAgreementType = "0";
        // The observer is registered with this fixture as its owner, which is how TearDown finds
        // it again. The callback captures this, so it must be gone before the fixture is
        // destroyed, as the default center outlives a single test.
        platform::NotificationCenter::defaultCenter().addObserver(
            RuvexDialogUnwrapPWView::kUnwrapped, [this](const platform::Notification&) { ++unwrapped_; }, this);
    }
    void TearDown() override {
        platform::NotificationCenter::defaultCenter().removeObserversOwnedBy(this);
        PlugInTest::TearDown();
    }
    // Without a screen the dialog has nowhere to start a reset from, which is the case the
    // wrong-password test needs. The card is set before the view is added, because being added is
    // what fills the label with its digits.
    std::shared_ptr<RuvexDialogUnwrapPWView> open(bool withScreen = true) {
        auto dialog = RuvexDialogUnwrapPWView::initWithFrame({0, 0, 320, 568});
        if (withScreen) dialog->setVc(screen_);
        dialog->setDeleteBankCard(card_);
        Session::Instance()->ruvexDialogUnwrapPWView = dialog;
        screen_->navigationController()->view()->addSubview(dialog);
        driver.settle();
        return dialog;
    }
    // The ASSERT macros return from this helper only, not from the calling test, and they require
    // it to return void.
    void typePassword(const std::shared_ptr<RuvexDialogUnwrapPWView>& dialog, const std::string& digits) {
        ASSERT_TRUE(driver.tap(dialog->viewPW()->tfPW()));
        ASSERT_TRUE(driver.type(digits));
    }
    std::shared_ptr<RuvexBaseViewController> screen_;
    std::shared_ptr<RuvexBankInfoData> card_;
    int unwrapped_ = 0;
};

TEST_F(UnwrapDialogTest, ShortPasswordsAreRefusedHere) {
    auto dialog = open();
    EXPECT_EQ(dialog->lblbankCardInfo()->text(), "删除尾号为6222的银行卡");
    EXPECT_TRUE(driver.findByText("请输入Zendal支付密码"));
    ASSERT_TRUE(driver.tapText("确定"));
    EXPECT_TRUE(alertShows("请输入支付密码！"));
    ASSERT_TRUE(driver.answerAlert("确定"));
    // Five digits are one short of six, so a different message appears than for the empty field.
    typePassword(dialog, "12345");
    ASSERT_TRUE(driver.tapText("确定"));
    EXPECT_TRUE(alertShows("请输入6位支付密码！"));
    ASSERT_TRUE(driver.answerAlert("确定"));
    // Settling first gives a stray request time to arrive, so the empty list shows that both
    // refusals were made without the server.
    driver.settle();
    EXPECT_TRUE(server_->received().empty());
}

TEST_F(UnwrapDialogTest, CheckedPasswordUnbindsTheCardAndTellsTheListsOnce) {
    auto dialog = open();
    typePassword(dialog, "123456");
    ASSERT_TRUE(driver.tapText("确定"));
    ASSERT_TRUE(await([&] { return unwrapped_ > 0; }));
    // The whole list is compared: the password check 801202 comes first, the unbind 801572
    // follows, and any extra or repeated request fails the test.
    EXPECT_EQ(codes(), (std::vector<std::string>{"801202", "801572"}));
    auto unbind = received("801572").at(0);
    EXPECT_EQ(unbind.payPassword, "123456");  // recovered by the stand-in from PAYKEY/PAYPSW
    EXPECT_EQ(unbind.value("BNKAGRCD"), "AGR-1");
    driver.settle();
    EXPECT_EQ(dialog->superview(), nullptr);
    // The first wait ended as soon as the count rose above zero; this further wait would let a
    // second notification show up before the count is compared with 1.
    driver.wait(1);
    EXPECT_EQ(unwrapped_, 1);
}

TEST_F(UnwrapDialogTest, WrongPasswordOffersRetryAndTheReset) {
    // The server now expects 654321, so the well-formed 123456 passes the dialog's own length
    // check and is refused only by the server.
    server_->setPayPassword("654321");
    auto dialog = open(false);
    typePassword(dialog, "123456");
    ASSERT_TRUE(driver.tapText("确定"));
    // The first operand matters: if no alert were up and the dialog had none either, two null
    // pointers would compare equal and end the wait too early.
    ASSERT_TRUE(await([&] { return topAlert() && topAlert() == dialog->errorPWAlertView(); }));
    ASSERT_TRUE(driver.answerAlert("重试"));
    EXPECT_EQ(dialog->viewPW()->tfPW()->text(), "");
    EXPECT_TRUE(dialog->superview());
    // "忘记密码" without an opening screen only clears the field.
    typePassword(dialog, "123456");
    ASSERT_TRUE(driver.tapText("确定"));
    ASSERT_TRUE(await([&] { return topAlert() && topAlert() == dialog->errorPWAlertView(); }));
    ASSERT_TRUE(driver.answerAlert("忘记密码"));
    EXPECT_EQ(dialog->viewPW()->tfPW()->text(), "");
    EXPECT_TRUE(dialog->superview());
    EXPECT_EQ(unwrapped_, 0);
    // Shown again: the field is cleared and the digits refreshed.
    dialog->removeFromSuperview();
    // The dialog shares this card object, so the change from 6222 to 4367 reaches it without
    // another setDeleteBankCard call; adding the view again makes it reread the digits.
    card_->strBankCardLast4 = "4367";
    screen_->navigationController()->view()->addSubview(dialog);
    EXPECT_EQ(dialog->lblbankCardInfo()->text(), "删除尾号为4367的银行卡");
}

TEST_F(UnwrapDialogTest, ResetRequiredStartsTheResetFromTheOpeningScreen) {
    // The queued reply answers the password check itself, so the outcome does not depend on the
    // digits typed below.
    server_->queueReply("801202", "", "CLI00107", "请重置支付密码");
    auto dialog = open();
    typePassword(dialog, "123456");
    ASSERT_TRUE(driver.tapText("确定"));
    ASSERT_TRUE(await([&] { return alertShows("请重置支付密码"); }));
    ASSERT_TRUE(driver.answerAlert("重置密码"));
    EXPECT_EQ(dialog->superview(), nullptr);
    // The agent is found on the screen handed over through setVc, and this assertion also guards
    // the dereference that follows. Request 801204 then shows that the reset has really started.
    ASSERT_TRUE(screen_->aResetPayPWAgent());
    EXPECT_TRUE(screen_->aResetPayPWAgent()->isFromUnwrapPWDialog());
    ASSERT_TRUE(await([&] { return !received("801204").empty(); }));
    EXPECT_EQ(unwrapped_, 0);
}

// The reset agent belongs to its screen: held back weakly, the screen (and
// with it its window and screenshot prompt) goes once its owners let go.
TEST(ResetPayPWAgentTest, HoldsItsScreenWeakly) {
    auto screen = std::make_shared<RuvexBaseViewController>();
    auto agent = std::make_shared<ResetPayPWAgent>();
    screen->setAResetPayPWAgent(agent);
    agent->setVcBase(screen);
    EXPECT_EQ(agent->vcBase(), screen);
    std::weak_ptr<RuvexBaseViewController> watch = screen;
    // The agent is still alive here and the screen owns it in turn. A strong pointer back would
    // form a cycle, and watch would not expire.
    screen.reset();
    EXPECT_TRUE(watch.expired());
}
