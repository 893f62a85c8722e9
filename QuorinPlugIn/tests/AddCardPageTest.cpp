/*
 * Drives the add-card password page by taps and typing, with a local server answering its
 * requests. Most tests call open(), which puts a BankInfoScreen below the page, then type digits,
 * press the button and check the screen, the shared session and the requests received. What
 * follows from a reply is awaited, while layout and button states are read at once. The rest cover
 * the countdown of the SMS code page and the page's widths on two phone sizes.
 */
#include "PlugInTestKit.h"
#include "QuorinPlugIn/BankCard/FillBankCardNoViewController.h"
#include "QuorinPlugIn/base/BaseNavView.h"
#include "QuorinPlugIn/base/DialogPWTextFieldView.h"
#include "QuorinPlugIn/checkout/AddBankCardViewController.h"
#include "QuorinPlugIn/checkout/BankPayWithSMSViewController.h"
#include "QuorinPlugIn/core/ResetPayPWAgent.h"
#include "platform/foundation/Bundle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TextField.h"

namespace {

// Serves as the screen the page must return to and, when a test sets it as delegate, as the
// counter of accountWCYMPay calls.
struct BankInfoScreen : RuvexBaseViewController, AddBankCardViewControllerDelegate {
    int handed = 0;
    void accountWCYMPay(AddBankCardViewController&) override { ++handed; }
};

}  // namespace

class AddCardPageTest : public PlugInTest {
protected:
    void SetUp() override {
        PlugInTest::SetUp();
        enterAsHost(false);
        session_->strMobileNo = "13800138000";
        // Amounts are whole hundredths of a yuan: 1000 is shown as 10.00元.
        session_->nOrderAmount = 1000;
    }
    // The page over a plug-in screen, as the openers push it.
    std::shared_ptr<AddBankCardViewController> open(const std::function<void(AddBankCardViewController&)>& setUp = {}) {
        base_ = presentPlugInScreen(std::make_shared<BankInfoScreen>());
        auto page = AddBankCardViewController::initWithNibNameBundle("AddBankCardViewController", "QuorinLibBundle.bundle");
        // The caller's flags go in before the push, so the page already has them when it comes on
        // screen.
        if (setUp) setUp(*page);
        base_->navigationController()->pushViewControllerAnimated(page, false);
        driver.settle();
        return page;
    }
    void typePassword(const std::shared_ptr<AddBankCardViewController>& page, const std::string& digits) {
        ASSERT_TRUE(driver.tap(page->viewPW()->tfPW()));
        ASSERT_TRUE(driver.type(digits));
    }
    std::shared_ptr<BankInfoScreen> base_;
};

// The coupon flag alone is not enough: without an available amount, loading the page clears it in
// the session and the whole 10.00 stays with the card.
TEST_F(AddCardPageTest, ComesFromTheBankStoryboardAndShowsNoSplitWithoutCoupons) {
    session_->bPayTypeEcoupon = true;  // flagged, but nothing available
    auto page = open();
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->storyboard());
    EXPECT_TRUE(driver.findByText(AddBankCardViewController::kTitle));
    EXPECT_TRUE(page->payTypeUIView()->isHidden());
    EXPECT_FALSE(session_->bPayTypeEcoupon);
    EXPECT_EQ(page->payAmountUILabel()->text(), "10.00元");
    EXPECT_FALSE(page->payUIButton()->isEnabled());
    EXPECT_TRUE(page->viewBaseNav()->btnRight()->isHidden());
}

// With 1000 to pay and 300 in coupons the card's share is 1000 - 300 = 700. Unticking the box
// clears the coupon flag and puts all 1000 on the card. Back must undo that change of the flag, so
// that a page the payer leaves does not alter the means chosen before.
TEST_F(AddCardPageTest, CouponBoxMovesTheCardShareAndBackRestoresTheMeans) {
    session_->bPayTypeEcoupon = true;
    session_->nEcouponAvailableAmount = 300;
    auto page = open();
    EXPECT_FALSE(page->payTypeUIView()->isHidden());
    EXPECT_EQ(page->payTypeBankUILabel()->text(), "7.00元");
    EXPECT_EQ(page->ecouponUILabel()->text(), "3.00元");
    EXPECT_EQ(session_->nSupAmountCosted, 700u);
    ASSERT_TRUE(driver.tap(page->payTypeEcouponCheckBox()));
    EXPECT_FALSE(session_->bPayTypeEcoupon);
    EXPECT_EQ(page->payTypeBankUILabel()->text(), "10.00元");
    EXPECT_EQ(session_->nSupAmountCosted, 1000u);
    ASSERT_TRUE(driver.tap(page->viewBaseNav()->btnBack()));
    driver.settle();
    EXPECT_TRUE(session_->bPayTypeEcoupon);  // as at load
    EXPECT_EQ(base_->navigationController()->topViewController(), base_);
}

// The button follows the length at each keystroke: off at five digits, on at six, off again after
// a deletion. Once 801202 accepts the password, the session is marked as verified and the means
// changes from account to bank card, and the card number page takes over the dialog flag.
TEST_F(AddCardPageTest, SixDigitsVerifiedOpenTheCardNumber) {
    session_->bPayTypeAccount = true;
    auto page = open([](AddBankCardViewController& p) { p.setIsFromDialog(true); p.setIsFromPayType(true); });
    typePassword(page, "12345");
    EXPECT_FALSE(page->payUIButton()->isEnabled());
    ASSERT_TRUE(driver.type("6"));
    EXPECT_TRUE(page->payUIButton()->isEnabled());
    ASSERT_TRUE(driver.deleteBackward());
    EXPECT_FALSE(page->payUIButton()->isEnabled());
    ASSERT_TRUE(driver.type("6"));
    ASSERT_TRUE(driver.tap(page->payUIButton()));
    ASSERT_TRUE(await([&] { return top<FillBankCardNoViewController>() || presentedTop<FillBankCardNoViewController>(); }));
    auto next = presentedTop<FillBankCardNoViewController>();
    ASSERT_TRUE(next);
    EXPECT_TRUE(next->isFromAddBankPage());
    EXPECT_TRUE(next->isFromDialog());
    EXPECT_TRUE(session_->isVerifiedPassWord);
    EXPECT_TRUE(session_->bPayTypeBank);
    EXPECT_FALSE(session_->bPayTypeAccount);
    EXPECT_EQ(received("801202").at(0).payPassword, "123456");
}

// The button is disabled below six digits, so nextStep is called directly to reach its own checks:
// an empty field and a short one have different messages, and neither sends a request.
TEST_F(AddCardPageTest, ShortPasswordsAndTheResetAnswer) {
    auto page = open();
    ASSERT_TRUE(driver.tap(page->payUIButton()));  // disabled: nothing happens
    page->nextStep(*page->payUIButton());
    EXPECT_TRUE(await([&] { return toastShows("请输入支付密码！"); }));
    typePassword(page, "123");
    page->nextStep(*page->payUIButton());
    EXPECT_TRUE(await([&] { return toastShows("请输入6位支付密码！"); }));
    EXPECT_TRUE(server_->received().empty());

    server_->queueReply("801202", "", "CLI00107", "请重置支付密码");
    // The field still holds 123, so these three digits complete 123456 and enable the button.
    typePassword(page, "456");
    ASSERT_TRUE(driver.tap(page->payUIButton()));
    // The CLI00107 answer must show the page's own reset alert with its single button; choosing it
    // creates the reset agent, which sends 801204.
    ASSERT_TRUE(await([&] { return topAlert() && topAlert() == page->resetAlertView(); }));
    EXPECT_EQ(topAlert()->numberOfButtons(), 1);
    ASSERT_TRUE(driver.answerAlert("重置密码"));
    ASSERT_TRUE(await([&] { return !received("801204").empty(); }));
    EXPECT_TRUE(page->aResetPayPWAgent());
    EXPECT_TRUE(page->aResetPayPWAgent()->isFromAddBank());
}

// With isFromAccountWCYM set, an accepted password does not lead on to the card number page: the
// delegate is called once and the page leaves the stack by itself.
TEST_F(AddCardPageTest, AccountRoadHandsTheVerifiedPasswordBack) {
    std::shared_ptr<BankInfoScreen> listener;
    auto page = open([&](AddBankCardViewController& p) { p.setIsFromAccountWCYM(true); });
    // base_ is filled inside open(), so the delegate can be attached only after the push; that is
    // still before the password is sent.
    listener = base_;
    page->delegate = listener;
    typePassword(page, "123456");
    ASSERT_TRUE(driver.tap(page->payUIButton()));
    ASSERT_TRUE(await([&] { return listener->handed == 1; }));
    EXPECT_TRUE(page->bInvokeYLPay());
    ASSERT_TRUE(await([&] { return base_->navigationController()->topViewController() == base_; }));
}

TEST_F(AddCardPageTest, BankPayCodePageCountsDown) {
    auto board = platform::Storyboard::storyboardWithNameBundle("Bank", platform::Bundle::named("QuorinLibBundle"));
    auto page = std::dynamic_pointer_cast<BankPayWithSMSViewController>(
        board->instantiateViewControllerWithIdentifier(BankPayWithSMSViewController::kClassName));
    ASSERT_TRUE(page);
    // Read before the screen is shown, so that the time measured from here covers the page's whole
    // countdown.
    const auto loaded = platform::RunLoop::main().now();
    presentPlugInScreen(page);
    driver.wait(1);
    // 90 at load, one less a second: at least the second waited, at most every one the clock moved.
    const long ticks = 90 - static_cast<long>(page->nCountDown());
    EXPECT_GE(ticks, 1);
    EXPECT_LE(ticks, loopSecondsSince(loaded));
    EXPECT_EQ(page->btnRequireSMS()->titleForState(platform::ControlStateNormal), "(" + std::to_string(90 - ticks) + ")重新获取");
    EXPECT_FALSE(page->btnRequireSMS()->isUserInteractionEnabled());
    // With the second already waited this makes 90, the full countdown, so the button gets back
    // its plain title and its touch.
    driver.wait(89);
    EXPECT_EQ(page->btnRequireSMS()->titleForState(platform::ControlStateNormal), "重新获取");
    EXPECT_TRUE(page->btnRequireSMS()->isUserInteractionEnabled());
    // The code stops at six characters.
    ASSERT_TRUE(driver.tap(page->tfSMS()));
    ASSERT_TRUE(driver.type("1234567"));
    EXPECT_EQ(page->tfSMS()->text(), "123456");
    EXPECT_TRUE(page->btnNext()->isEnabled());
}

// The password boxes and the button span the phone's width, on the larger
// phone as on the smaller.
using AddCardPageWidthTest = platform::testing::AtPhoneSize<AddCardPageTest>;

// The field keeps 25 from both edges and the button 15. Five separators cut the field into six
// equal boxes: on a screen 320 wide the field is 320 - 50 = 270, and the first line stands at 45.
TEST_P(AddCardPageWidthTest, PasswordBoxesAndNextButtonSpanTheScreen) {
    const double width = this->width();
    auto page = open();
    ASSERT_EQ(page->view()->bounds().width(), width);
    auto pw = page->viewPW();
    // Bounds are in the field's own coordinates; they are converted to the page's view, since the
    // margins are measured from its edges.
    const platform::Rect field = pw->convertRectToView(pw->bounds(), page->view().get());
    EXPECT_DOUBLE_EQ(field.x(), 25);
    EXPECT_DOUBLE_EQ(field.maxX(), width - 25);
    for (long i = 1; i < 6; ++i) {
        auto line = pw->viewWithTag(PWTextFieldView::kSeparatorTag + i);
        ASSERT_TRUE(line) << i;
        EXPECT_NEAR(line->frame().x(), field.width() * double(i) / 6, 0.01) << i;
    }
    auto next = page->payUIButton();
    const platform::Rect button = next->convertRectToView(next->bounds(), page->view().get());
    EXPECT_DOUBLE_EQ(button.x(), 15);
    EXPECT_DOUBLE_EQ(button.maxX(), width - 15);
}

INSTANTIATE_TEST_SUITE_P(PhoneSizes, AddCardPageWidthTest,
                         ::testing::Values(platform::testing::kSmallPhone, platform::testing::kLargePhone));
