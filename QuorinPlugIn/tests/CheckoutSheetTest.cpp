/*
 * Runs payments from the host's start-up call to the result the host receives, against a test
 * server whose replies are set by request code. Tests put the replies in place first, then call
 * checkout(), which opens the page, taps the account row and returns the sheet; later screens are
 * found by type among the children of the page's navigation controller. Requests are read back
 * through received() and codes(), and host results through payer_. The Session singleton, the
 * server's log and payer_->results outlive a single payment, so a test that pays more than once
 * has to clear what it checks again.
 */
#include "PlugInTestKit.h"
#include "QuorinPlugIn/BankCard/FillBankCardNoViewController.h"
#include "QuorinPlugIn/BankCard/LargeMoneyUpgradeUpgoingSMSViewController.h"
#include "QuorinPlugIn/BankCard/YLBusinessViewController.h"
#include "QuorinPlugIn/BankCard/YLOrderPaymentReq.h"
#include "QuorinPlugIn/base/DialogPWTextFieldView.h"
#include "QuorinPlugIn/checkout/CheckoutSheet.h"
#include "QuorinPlugIn/checkout/RuvexNewCardPayTypeCell.h"
#include "QuorinPlugIn/checkout/RuvexPayDetailsViewController.h"
#include "QuorinPlugIn/checkout/RuvexPayPWViewController.h"
#include "QuorinPlugIn/checkout/RuvexPaySMSViewController.h"
#include "QuorinPlugIn/checkout/RuvexPayTypeChooseViewController.h"
#include "QuorinPlugIn/checkout/WebChoosePayTypeViewController.h"
#include "QuorinPlugIn/core/BasePayTypeData.h"
#include "QuorinPlugIn/core/RuvexBankInfoData.h"
#include "platform/ui/LayoutCheck.h"
#include "platform/device/payment/CardPaymentClient.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"

using platform::Value;

namespace {

// Login fields shared by most tests, as a plain text fragment that more fields are appended to.
// The account with ISBIND 0 and no USRCNM is the counter-example: its payment ends in a guide
// before the host hears of it.
const char* const kCertified = "<USRLEVEL>2</USRLEVEL><ISBIND>1</ISBIND><USRCNM>张三</USRCNM>";
// One bound card for the login reply. The sheet builds its label from these fields: bank name, 储蓄卡
// for CRDTYPE 0, and the last four digits, giving 建设银行储蓄卡(6789). A QPREC card pays through 801570
// and 801581, while the NCUREC card further down goes through 801212.
const char* const kQuickPayCard =
    "<QPREC><BNKNO>0105</BNKNO><BANKNAME>建设银行</BANKNAME><BNKNOLAST>6789</BNKNOLAST><BNKAGRCD>AG1</BNKAGRCD>"
    "<BNKMBLNO>13800138000</BNKMBLNO><BINDFLAG>0</BINDFLAG><CRDTYPE>0</CRDTYPE></QPREC>";

}  // namespace

// The fixture keeps the presented page because child() starts its search from that page's
// navigation controller. A test that starts a payment without checkout() must set page_ itself
// before it looks for a sheet.
class CheckoutSheetTest : public PlugInTest {
protected:
    // The base set-up runs first. The stored value is the one the page writes once its guide has
    // been shown, so the guide does not come up over the rows that these tests tap.
    void SetUp() override {
        PlugInTest::SetUp();
        platform::UserDefaults::standard().setObjectForKey(Value("Freehand"), WebChoosePayTypeViewController::kFreehandKey);
    }
    // From the start-up call to the checkout sheet: the order of 10.50 yuan,
    // the account row, the login answered with `login`.
    std::shared_ptr<RuvexPayDetailsViewController> checkout(const std::string& login) {
        // The login reply has to be in place before the row is tapped, because the tap leads on to
        // 801200 with no further stop at which a test could set it.
        server_->setReply("801200", login);
        startPayment("13800138000");
        // A page that never appears yields null instead of a failure here, so every caller asserts
        // the returned sheet before using it.
        if (!await([&] { return presentedTop<WebChoosePayTypeViewController>() != nullptr; })) return nullptr;
        page_ = presentedTop<WebChoosePayTypeViewController>();
        if (!driver.tapRow(page_->tableView(), {1, 0})) {
            // The fatal ASSERT macros only compile in functions returning void. This helper
            // returns a pointer, so it records the failure and hands back null, with the driver's
            // outline of the screen to show what was there instead of the row.
            ADD_FAILURE() << driver.lastFailure() << driver.outline();
            return nullptr;
        }
        std::shared_ptr<RuvexPayDetailsViewController> sheet;
        // The result of the wait is dropped on purpose: the lambda assigns the sheet on each poll,
        // so after a time-out the variable is still null and the caller's assertion reports it.
        await([&] { return (sheet = child<RuvexPayDetailsViewController>()) != nullptr; });
        return sheet;
    }
    // Finds the first child controller of type T, wherever it stands in the stack, so a sheet is
    // found even when another one lies over it. Null also comes back when the page has no
    // navigation controller, which means that a check for a closed sheet passes just as well when
    // the whole page was dismissed.
    template <class T>
    std::shared_ptr<T> child() const {
        if (!page_ || !page_->navigationController()) return nullptr;
        for (const auto& c : page_->navigationController()->childViewControllers())
            if (auto found = std::dynamic_pointer_cast<T>(c)) return found;
        return nullptr;
    }
    // The result the host got, its seven keys.
    void expectPaid(const Value& want) {
        // Exactly one result is required, so handing the payment back twice fails as well. A fatal
        // assertion leaves only this helper, not the calling test, which is why the tests call it
        // last.
        ASSERT_EQ(payer_->results.size(), 1u);
        ASSERT_TRUE(payer_->results[0].data);
        EXPECT_EQ(*payer_->results[0].data, want);
    }
    // The expected values mirror the fields of payReplyWithout(), so the two must be changed
    // together. OrderAmount stays in the server's form, 1050, where the sheet and the pay request
    // show 10.50. DiscountAmount repeats REALDISCAMT as it came: "0" gives "0", and a missing
    // field gives an empty string.
    static Value paidResult(const std::string& discount = "") {
        return Value{{"Success", "支付成功"},
                     {"BackURL", "https://127.0.0.1:18446/pay/back"},
                     {"BackData", "order=PX20261227000001"},
                     {"OrderAmount", "1050"},
                     {"MerchantOrderNo", "M20261227000001"},
                     {"MerchantName", "Dovra Kestal"},
                     {"DiscountAmount", discount}};
    }
    // Builds a successful payment reply that lacks REALDISCAMT; a test that wants the field passes
    // it in extra. It must be called before 确认付款 is tapped, since a payment without a password
    // goes out at once.
    void payReplyWithout(const std::string& extra = "") {
        server_->setReply("801500",
                          "<BACKURL>https://127.0.0.1:18446/pay/back</BACKURL><BACKDATA>order=PX20261227000001</BACKDATA>"
                          "<ORDAMT>1050</ORDAMT><MERCHORDERID>M20261227000001</MERCHORDERID><MERCNM>Dovra Kestal</MERCNM>" +
                              extra);
    }
    // Set by checkout() or by the test itself, and replaced whenever a new payment is started in
    // the same test.
    std::shared_ptr<WebChoosePayTypeViewController> page_;
};

// The order is 1050 and USERNPBAL is also 1050, so the limit is inclusive: an order equal to it
// still pays without a password. Both SYSNPFLG and USERNPFLG are 1 in this login.
TEST_F(CheckoutSheetTest, BalanceWithinThePasswordFreeLimitPaysAtOnceAndTheHostGetsTheResult) {
    payReplyWithout();
    auto sheet = checkout(std::string(kCertified) + "<SYSNPFLG>1</SYSNPFLG><USERNPFLG>1</USERNPFLG><USERNPBAL>1050</USERNPBAL>"
                                                     "<DRWTOTBAL>5000</DRWTOTBAL>");
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->lblOrderInfo()->text(), "为话费充值付款");
    // Amounts arrive as whole hundredths: 1050 reads as 10.50元, and the balance of 5000 reads as
    // 50.00元.
    EXPECT_EQ(sheet->lblPayAmount()->text(), "10.50元");
    EXPECT_EQ(sheet->lblPaymentInfo()->text(), "账户余额(50.00元)");
    ASSERT_TRUE(driver.tapText("确认付款"));
    ASSERT_TRUE(await([&] { return payDoneShows("支付成功"); }));
    EXPECT_FALSE(child<RuvexPayPWViewController>());
    // True although no password sheet came up, and false in the NCUREC card test where the sheet
    // does come up. Do not read this flag as a record of whether a password was asked.
    EXPECT_TRUE(Session::Instance()->bNeedWCYMPassword);
    auto pay = received("801500").at(0);
    // The password field is sent empty rather than carrying an older password. USEBAL is 1 for a
    // balance payment; the card payment at the end of the sample-order test sends 2.
    EXPECT_EQ(pay.value("PAYPSW"), "");
    EXPECT_EQ(pay.value("USEBAL"), "1");
    EXPECT_EQ(pay.value("AC_CNY_AMT"), "10.50");
    EXPECT_EQ(pay.head["MBLNO"], "13800138000");
    // The success screen is shown before the result is certain to have reached the host, so the
    // result gets a wait of its own.
    ASSERT_TRUE(await([&] { return !payer_->results.empty(); }));
    expectPaid(paidResult(""));  // REALDISCAMT missing: ""
}

// The login has no password-free flags, so the sheet must ask even though the balance of 5000
// covers the order of 1050.
TEST_F(CheckoutSheetTest, PasswordSheetChecksOnTheSixthDigitThenPays) {
    auto sheet = checkout(std::string(kCertified) + "<DRWTOTBAL>5000</DRWTOTBAL>");
    ASSERT_TRUE(sheet);
    ASSERT_TRUE(driver.tapText("确认付款"));
    ASSERT_TRUE(await([&] { return child<RuvexPayPWViewController>() != nullptr; }));
    auto pw = child<RuvexPayPWViewController>();
    // The screen height the positions are worked out from. The sheet takes 0.66 of it: 0.66 * 568
    // is 374.88, so its top edge lies at 193.12. On a screen of another height this constant has
    // to change with it.
    const double h = 568;
    // The sheet keeps its place with the keyboard up: its field and the
    // "忘记密码?" beside it show above the keys without its rising over the
    // lines of the page above it.
    driver.settle();
    auto panel = pw->viewContainer();
    ASSERT_TRUE(platform::Keyboard::shared().isVisible());
    const double keyboardTop = platform::Keyboard::shared().frame().y();
    EXPECT_DOUBLE_EQ(panel->frame().origin.x, 0);
    EXPECT_DOUBLE_EQ(panel->frame().origin.y, h - 0.66 * h);
    auto forget = driver.findByText("忘记密码?");
    ASSERT_TRUE(forget);
    // The button's rectangle is converted to window coordinates first, because its own frame is
    // relative to its parent and could not be compared with the keyboard's top edge.
    EXPECT_LE(forget->convertRectToView(forget->bounds(), nullptr).maxY(), keyboardTop);
    // Taking the keyboard away and bringing it back must leave the panel at the same height, which
    // shows that its place does not depend on the keyboard.
    pw->viewDialogPW()->tfPW()->resignFirstResponder();
    driver.settle();
    EXPECT_DOUBLE_EQ(panel->frame().origin.y, h - 0.66 * h);
    pw->viewDialogPW()->tfPW()->becomeFirstResponder();
    driver.settle();
    EXPECT_LE(forget->convertRectToView(forget->bounds(), nullptr).maxY(), keyboardTop);

    // A wrong password: "重试" clears the field for another try.
    server_->setPayPassword("654321");
    // Five digits are typed and the screen is left to settle, so a check sent too early would
    // already be in the log. Only the sixth digit may send 801202.
    ASSERT_TRUE(driver.type("12345"));
    driver.settle();
    EXPECT_TRUE(received("801202").empty());
    ASSERT_TRUE(driver.type("6"));
    // The alert is tested for null before the comparison; otherwise two null pointers would count
    // as equal and the wait would end before any alert was shown.
    ASSERT_TRUE(await([&] { return topAlert() && topAlert() == pw->errorPWAlertView(); }));
    EXPECT_EQ(topAlert()->buttonTitleAtIndex(1), "忘记密码");
    ASSERT_TRUE(driver.answerAlert("重试"));
    // The emptied field matters for the next try: with the old digits left in, the new password
    // could not be typed as a fresh run of six. The copy kept in the session has to go as well.
    EXPECT_EQ(pw->viewDialogPW()->tfPW()->text(), "");
    EXPECT_EQ(Session::Instance()->strPayPW, "");

    server_->setPayPassword("123456");
    ASSERT_TRUE(driver.type("123456"));
    ASSERT_TRUE(await([&] { return !received("801500").empty(); }));
    // One check for the refused password and one for the accepted one. Nothing was paid on the
    // first, since the payment is read at index 0 below and carries the right password.
    EXPECT_EQ(received("801202").size(), 2u);
    EXPECT_EQ(received("801500").at(0).payPassword, "123456");
    // Read before waiting for the host's result, because leaving the plug-in clears session fields
    // such as strPayPW.
    EXPECT_TRUE(Session::Instance()->isVerifiedPassWord);
    ASSERT_TRUE(await([&] { return !payer_->results.empty(); }));
    EXPECT_EQ(Session::Instance()->strPayPW, "");  // the exit cleared the session
}

// The limit of 99999 is far above the order, so no password sheet interferes and the missing
// identity is the only thing that changes the course. The payment itself succeeds; only the
// hand-over of its result is held back until the guide is answered.
TEST_F(CheckoutSheetTest, AccountWithoutCertifiedIdentityGetsTheGuideWithTheResult) {
    payReplyWithout("<REALDISCAMT>0</REALDISCAMT>");
    auto sheet = checkout("<USRLEVEL>2</USRLEVEL><ISBIND>0</ISBIND><SYSNPFLG>1</SYSNPFLG><USERNPFLG>1</USERNPFLG>"
                          "<USERNPBAL>99999</USERNPBAL><DRWTOTBAL>5000</DRWTOTBAL>");
    ASSERT_TRUE(sheet);
    ASSERT_TRUE(driver.tapText("确认付款"));
    ASSERT_TRUE(await([&] { return driver.findByText("暂不认证") != nullptr; }));
    EXPECT_FALSE(child<RuvexPayDetailsViewController>());  // the sheet is gone
    // The result must not be out yet while the guide is still open. It arrives once 暂不认证 is
    // tapped, with the discount "0" taken from the reply.
    EXPECT_TRUE(payer_->results.empty());
    ASSERT_TRUE(driver.tapText("暂不认证"));
    driver.settle();
    expectPaid(paidResult("0"));
}

// The risk reply comes to the payment request itself, so the login is set up to pay without a
// password and reach it directly.
TEST_F(CheckoutSheetTest, RiskReplyAsksForTheIdentityCardAndPaysNothing) {
    server_->setReply("801500", sandbox::PaymentStandIn::fixture("801500-risk"));
    auto sheet = checkout(std::string(kCertified) + "<SYSNPFLG>1</SYSNPFLG><USERNPFLG>1</USERNPFLG><USERNPBAL>99999</USERNPBAL>"
                                                     "<DRWTOTBAL>5000</DRWTOTBAL>");
    ASSERT_TRUE(sheet);
    ASSERT_TRUE(driver.tapText("确认付款"));
    ASSERT_TRUE(await([&] { return alertShows(RuvexPayDetailsViewController::kRiskUpload); }));
    EXPECT_EQ(topAlert()->title(), "温馨提示");
    ASSERT_TRUE(driver.answerAlert("取消"));
    // Settling first gives a late result or a late closing time to happen, so the two checks that
    // follow mean something. Cancelling leaves the sheet open and the host without an answer.
    driver.settle();
    EXPECT_TRUE(payer_->results.empty());
    EXPECT_TRUE(child<RuvexPayDetailsViewController>());
}

// REDAMT 1050 against an order of 1050 leaves 0, shown as 0.00元. The login names neither a balance
// nor a card, yet confirming must still send the payment, because the coupons alone carry it.
TEST_F(CheckoutSheetTest, CouponsCoveringTheOrderAndNothingToPayWith) {
    // Coupons cover the order: nothing to pay, the means row ignores taps.
    auto sheet = checkout(std::string(kCertified) + "<SYSNPFLG>1</SYSNPFLG><USERNPFLG>1</USERNPFLG><USERNPBAL>99999</USERNPBAL>"
                                                     "<COUPONSFLAG>1</COUPONSFLAG><REDAMT>1050</REDAMT>");
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->lblPayAmount()->text(), "0.00元");
    EXPECT_EQ(sheet->lblPaymentInfo()->textColor(), platform::Color::rgb(90, 97, 100));
    // The action is called directly instead of tapping the row, so it is the handler itself that
    // has to refuse and not merely the grey look of the row.
    sheet->tapActionPayTypeChoose();
    driver.settle();
    EXPECT_FALSE(child<RuvexPayTypeChooseViewController>());
    // Paying takes no means share.
    ASSERT_TRUE(driver.tapText("确认付款"));
    ASSERT_TRUE(await([&] { return !received("801500").empty(); }));
    EXPECT_EQ(received("801500").at(0).value("ISREDPACK"), "1");
    EXPECT_EQ(received("801500").at(0).value("AC_CNY_AMT"), "0.00");  // the balance takes part with nothing
}

// Both replies matter here: the order reply leaves out the goods name, which brings the fallback
// text, and the login is only the certified fragment, with no balance and no card record.
TEST_F(CheckoutSheetTest, NoMeansAndNoCardTypeClosesTheSheetAndAMissingGoodsNameReadsAsTheGoods) {
    // This has to be set before checkout(), whose first request is 700000. PKVALUE is filled from
    // the server object, so that the key handed out is the one the test server really uses.
    server_->setReply("700000", "<ORDAMT>1050</ORDAMT><ISBIND>1</ISBIND><MBLNO>13800138000</MBLNO><PAYWAY>0</PAYWAY>"
                                "<PAYWAYGW>00000100</PAYWAYGW><PKVALUE>" + server_->serverKeyHex() + "</PKVALUE>");
    auto sheet = checkout(kCertified);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->lblOrderInfo()->text(), "为购买的商品付款");
    // Checked without a wait: by the time checkout() has found the sheet, the alert is expected to
    // be up already.
    ASSERT_TRUE(alertShows(RuvexPayDetailsViewController::kNoPayType));
    EXPECT_EQ(sheet->lblPaymentInfo()->text(), "无可用付款方式");
    // Confirm does nothing.
    ASSERT_TRUE(driver.answerAlert("知道了"));
    ASSERT_TRUE(await([&] { return !child<RuvexPayDetailsViewController>(); }));
    // Only the sheet goes when the alert is answered. The page below keeps its navigation
    // controller, so the user can still choose another way to pay.
    EXPECT_TRUE(page_->navigationController());
}

// A balance of 100 cannot cover 1050, so the card becomes the sheet's means and the balance moves
// to the disabled rows.
TEST_F(CheckoutSheetTest, ChooseSheetListsTheMeansAndRefusesDeletingTheSelectedCard) {
    auto sheet = checkout(std::string(kCertified) + "<DRWTOTBAL>100</DRWTOTBAL>" + kQuickPayCard);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->lblPaymentInfo()->text(), "建设银行储蓄卡(6789)");
    ASSERT_TRUE(driver.tapText("建设银行储蓄卡(6789)"));
    ASSERT_TRUE(await([&] { return child<RuvexPayTypeChooseViewController>() != nullptr; }));
    auto choose = child<RuvexPayTypeChooseViewController>();
    // Usable first: the card, the new card; then the balance and the fund, disabled.
    ASSERT_EQ(choose->marrUsablePayType().size(), 2u);
    // The choice list words the card differently from the sheet, 建设银行储蓄卡 (尾号6789) against
    // 建设银行储蓄卡(6789). Tests that tap by text must use the wording of the screen in front.
    EXPECT_EQ(choose->marrUsablePayType()[0]->mainTitle, "建设银行储蓄卡 (尾号6789)");
    EXPECT_FALSE(choose->marrUsablePayType()[0]->isSelect);  // nothing picked here yet
    ASSERT_EQ(choose->marrDisablePayType().size(), 2u);
    EXPECT_TRUE(driver.findByText("余额不足"));  // the merchant takes balance payments
    EXPECT_TRUE(driver.findByText("不支持当前交易"));

    // Pick the card: selected, handed back, the sheet closes.
    ASSERT_TRUE(driver.tapRow(choose->tableView(), {0, 0}));
    ASSERT_TRUE(await([&] { return !child<RuvexPayTypeChooseViewController>(); }));
    EXPECT_TRUE(received("801212").empty());  // agreement type "0": no check
    sheet->enterPayTypeChooseVC(false);
    driver.settle();
    // The list has to be fetched again: the first sheet was removed when the card was picked, and
    // the earlier pointer would still show the rows of that closed sheet.
    choose = child<RuvexPayTypeChooseViewController>();
    ASSERT_TRUE(choose->marrUsablePayType()[0]->isSelect);
    // The selected means carries its mark.
    for (const auto& problem : platform::LayoutCheck::check(*choose->tableView()))
        ADD_FAILURE() << platform::LayoutCheck::describe(problem);
    // Swiping and tapping 删除 are both allowed on the selected card; the refusal comes afterwards
    // as an alert.
    choose->tableView()->userSwipeToDeleteRowAtIndexPath({0, 0});
    ASSERT_TRUE(driver.tapText("删除"));
    EXPECT_TRUE(alertShows("不能删除选中的卡"));
    EXPECT_FALSE(choose->tableViewCanEditRowAtIndexPath(*choose->tableView(), {0, 1}));  // the new-card row
}

// The balance is 0, so the card is the means, and the limit of 99999 covers the order, so no
// password is asked. The SMS code is then the only thing the user has to enter.
TEST_F(CheckoutSheetTest, CardOnTheAccountRouteAsksTheSMSCodeAndPaysWithIt) {
    payReplyWithout("<REALDISCAMT>0</REALDISCAMT>");
    server_->setReply("801570", "<NCUFLG>0</NCUFLG><CRDTYPE>0</CRDTYPE><BNKNM>建设银行</BNKNM><BNKNO>0105</BNKNO>"
                                "<COMPLETIONFLG>0</COMPLETIONFLG><BNKMBLNO>13800138000</BNKMBLNO>");
    server_->setReply("801581", "<USRAUTHTYP>3</USRAUTHTYP><SMSJRNNO>J1</SMSJRNNO><BNKMBLNO>138****8000</BNKMBLNO>");
    auto sheet = checkout(std::string(kCertified) + "<SYSNPFLG>1</SYSNPFLG><USERNPFLG>1</USERNPFLG><USERNPBAL>99999</USERNPBAL>"
                                                     "<DRWTOTBAL>0</DRWTOTBAL>" + kQuickPayCard);
    ASSERT_TRUE(sheet);
    ASSERT_TRUE(driver.tapText("确认付款"));
    ASSERT_TRUE(await([&] { return child<RuvexPaySMSViewController>() != nullptr; }));
    // The full list is compared, which proves the order as well as the absence of a password
    // check: no 801202 appears between the login and the card's parameters.
    EXPECT_EQ(codes(), (std::vector<std::string>{"700000", "801223", "801102", "801200", "801570", "801581"}));
    EXPECT_EQ(received("801570").at(0).value("SPLAMT"), "10.50");
    auto sms = child<RuvexPaySMSViewController>();
    // The number in the prompt is the masked one from the 801581 reply, not the full one that
    // 801570 returned.
    EXPECT_EQ(sms->lblPrompt()->text(), "请填写138****8000收到的短信验证码");
    driver.wait(1);
    // The countdown starts at 90, so one second later it reads 89.
    EXPECT_EQ(sms->btnGetSmsCode()->titleForState(platform::ControlStateNormal), "(89)重新获取");
    // Six characters at most; OK is enabled once the sixth comes.
    ASSERT_TRUE(driver.type("1234567"));
    EXPECT_EQ(sms->tfSmsCode()->text(), "123456");
    EXPECT_TRUE(sms->btnOK()->isEnabled());
    ASSERT_TRUE(driver.tap(sms->btnOK()));
    ASSERT_TRUE(await([&] { return !payer_->results.empty(); }));
    auto pay = received("801500").at(0);
    // The payment carries the typed code together with SMSJRNNO from the 801581 reply, which ties
    // the code to the message it came with. The card's share is named SPL_AMT here but SPLAMT in
    // 801570.
    EXPECT_EQ(pay.value("DYNSMS"), "123456");
    EXPECT_EQ(pay.value("SMSJRNNO"), "J1");
    EXPECT_EQ(pay.value("SPL_AMT"), "10.50");
    expectPaid(paidResult("0"));
}

// A payment reply with NCUFLG Y is not the end of the payment: the sheet hands over to the
// platform's card payment client, and the host hears nothing at this point.
TEST_F(CheckoutSheetTest, QuickPayHandOffCarriesTheRequestTextAndOrderDate) {
    // In this C++ literal a\\b is the three characters a, backslash, b. It checks that the request
    // text is escaped properly when it is put together.
    server_->setReply("801500", "<NCUFLG>Y</NCUFLG><VERSION>1.0</VERSION><MERCHANTID>M/1</MERCHANTID>"
                                "<MERCHORDERID>a\\b</MERCHORDERID><TRADETIME>20261227101010</TRADETIME>"
                                "<RPMORDERNO>R1</RPMORDERNO><BACKURL>u</BACKURL>");
    auto sheet = checkout(std::string(kCertified) + "<SYSNPFLG>1</SYSNPFLG><USERNPFLG>1</USERNPFLG><USERNPBAL>99999</USERNPBAL>"
                                                     "<DRWTOTBAL>5000</DRWTOTBAL>");
    ASSERT_TRUE(sheet);
    // Resetting first makes the count of starts below cover this payment alone. The client's
    // answer is fixed before the tap, since the tap opens the client.
    platform::CardPaymentClient::reset();
    platform::CardPaymentClient::setNextResult(Value{{"respCode", "9998"}});  // the payer closes its window
    ASSERT_TRUE(driver.tapText("确认付款"));
    ASSERT_TRUE(await([&] { return sheet->handOff() != nullptr; }));
    auto handOff = sheet->handOff();
    ASSERT_EQ(platform::CardPaymentClient::starts().size(), 1u);
    EXPECT_EQ(platform::CardPaymentClient::starts()[0].requestJson, handOff->reqJson());
    EXPECT_EQ(handOff->orderNO(), "R1");
    // The date is the first eight characters of TRADETIME: 20261227101010 gives 20261227.
    EXPECT_EQ(handOff->orderCreateDate(), "20261227");
    auto json = Value::parse(handOff->reqJson());
    EXPECT_EQ(json["MerchantId"], "M/1");
    EXPECT_EQ(json["MerchOrderId"], "a\\b");  // an escaped character survives
    // The reply has no SIGN field, and it must not turn into an empty string in the request.
    EXPECT_TRUE(json["Sign"].is_null());
    // Slashes go out bare. M/1 written as M\/1 would parse to the same value, so only a search of
    // the raw text can tell the difference.
    EXPECT_EQ(handOff->reqJson().find("\\/"), std::string::npos);
    ASSERT_TRUE(handOff->dict());
    // The host's result is already prepared at the hand-off, with an empty discount because the
    // reply has no REALDISCAMT, but it is not delivered while the card payment is unfinished.
    EXPECT_EQ((*handOff->dict())["BackURL"], "u");
    EXPECT_EQ((*handOff->dict())["DiscountAmount"], "");
    EXPECT_TRUE(payer_->results.empty());

    // 2026122 has seven characters, one short of a date, and gives an empty string rather than a
    // cut-off date. A missing time gives the same.
    EXPECT_EQ(YLBusinessViewController::orderCreateDateFor(std::string("2026122")), "");
    EXPECT_EQ(YLBusinessViewController::orderCreateDateFor(std::nullopt), "");
}

TEST_F(CheckoutSheetTest, NoAccountCardIsCheckedBeforeItPaysOnItsRoute) {
    const std::string card = "<NCUREC><CAPCRDNO>6222020200001234</CAPCRDNO><CRDTYPE>0</CRDTYPE><CAPCORG>0102</CAPCORG>"
                             "<CAPCORGNM>工商银行</CAPCORGNM><USRNCKNM>张三</USRNCKNM></NCUREC>";
    server_->setReply("801500", sandbox::PaymentStandIn::fixture("801500-quickpay"));
    // Within the no-password amount of the route the password is asked, as the rule stands.
    auto sheet = checkout(std::string(kCertified) + "<SYSNPFLG>1</SYSNPFLG><USERNPFLG>1</USERNPFLG>"
                                                     "<NCUUSERNPBAL>1050</NCUUSERNPBAL><DRWTOTBAL>0</DRWTOTBAL>" + card);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->lblPaymentInfo()->text(), "工商银行储蓄卡(1234)");
    ASSERT_TRUE(driver.tapText("确认付款"));
    ASSERT_TRUE(await([&] { return child<RuvexPayPWViewController>() != nullptr; }));
    // On this route the flag is false although the order of 1050 is within NCUUSERNPBAL, and the
    // password sheet still opens.
    EXPECT_FALSE(Session::Instance()->bNeedWCYMPassword);
    platform::CardPaymentClient::setNextResult(platform::Value{{"respCode", "9998"}});  // closed: no order query
    ASSERT_TRUE(driver.type("123456"));
    ASSERT_TRUE(await([&] { return sheet->handOff() != nullptr; }));
    // The password is checked before the card: 801202, then 801212, and the payment only after
    // both.
    EXPECT_EQ(codes(), (std::vector<std::string>{"700000", "801223", "801102", "801200", "801202", "801212", "801500"}));
    auto check = received("801212").at(0);
    EXPECT_EQ(check.value("BNKCRDNO"), "6222020200001234");
    // The sheet asks for card check 3, whereas the same request sent from the choice page carries
    // 5.
    EXPECT_EQ(check.value("QUICKCHECK"), "3");
    EXPECT_EQ(check.value("QUERYQUICKPRA"), "0");
    auto pay = received("801500").at(0);
    EXPECT_EQ(pay.value("PAY_CAP_MOD"), "K");
    EXPECT_EQ(pay.value("MSNFLG"), "Y");
    EXPECT_EQ(sheet->handOff()->orderNO(), "R20261227000001");

    // A card the server refuses for this route is disabled and another means is offered.
    payer_->results.clear();
    server_->setReply("801212", "<NOMAGONLYUSRSUP>0</NOMAGONLYUSRSUP>");
    // Called straight on the sheet that is still held. The password is not typed again, and the
    // run must still reach the card check, now answered with a refusal.
    sheet->payOrder();
    ASSERT_TRUE(await([&] { return alertShows(RuvexPayDetailsViewController::kBankNotSupported); }));
    // The mark is set on the entry in the session's shared list, so it does not live in the sheet
    // alone.
    EXPECT_TRUE(Session::Instance()->maBankListBound.at(0)->isDisable);
    ASSERT_TRUE(driver.answerAlert("其他支付方式"));
    ASSERT_TRUE(await([&] { return child<RuvexPayTypeChooseViewController>() != nullptr; }));
    EXPECT_TRUE(child<RuvexPayTypeChooseViewController>()->isNeedCallBackOrderPay());
}

// Each reply to the SMS request leads somewhere else: two of them go on to the payment without a
// code being typed, and the third leaves the sheet for another page and sends nothing more.
TEST_F(CheckoutSheetTest, SMSRequestRepliesGoOnByTheirKind) {
    struct Case {
        const char* fixture;
        std::vector<std::string> after;  // codes after 801581
    } cases[] = {{"801581-pay", {"801500"}}, {"801581-risk", {"801500"}}, {"801581-upgrade", {}}};
    for (const auto& c : cases) {
        // The log and the results are emptied in each round, because the checks below read the
        // first result and search the codes from the start.
        server_->clearReceived();
        payer_->results.clear();
        server_->setReply("801581", sandbox::PaymentStandIn::fixture(c.fixture));
        auto sheet = checkout(std::string(kCertified) + "<SYSNPFLG>1</SYSNPFLG><USERNPFLG>1</USERNPFLG>"
                                                         "<USERNPBAL>99999</USERNPBAL><DRWTOTBAL>0</DRWTOTBAL>" + kQuickPayCard);
        ASSERT_TRUE(sheet) << c.fixture;
        ASSERT_TRUE(driver.tapText("确认付款"));
        ASSERT_TRUE(await([&] { return !received("801581").empty(); }));
        // An empty list marks the upgrade case. There the sheet must be gone and the new page must
        // be on top of the same navigation controller, carrying the port it needs.
        if (c.after.empty()) {
            ASSERT_TRUE(await([&] { return !child<RuvexPayDetailsViewController>(); }));
            auto upgrade = std::dynamic_pointer_cast<LargeMoneyUpgradeUpgoingSMSViewController>(
                page_->navigationController()->topViewController());
            ASSERT_TRUE(upgrade);
            EXPECT_EQ(upgrade->strSMSPort(), "1065800000");
            EXPECT_TRUE(upgrade->isFromDialog());
            EXPECT_EQ(Session::Instance()->strSMSUpFlag, "1");
        } else {
            ASSERT_TRUE(await([&] { return !payer_->results.empty(); })) << c.fixture;
        }
        auto all = codes();
        // Everything after 801581 is kept. Stepping one past the found position is only valid
        // because the wait above has already proved that 801581 is in the log.
        std::vector<std::string> tail(std::find(all.begin(), all.end(), "801581") + 1, all.end());
        EXPECT_EQ(tail, c.after) << c.fixture;
        if (c.after.empty()) {
            // No payment ended this round, so the page is still up and is closed by hand before
            // another payment could start over it.
            page_->dismissViewControllerAnimatedCompletion(false);
            driver.settle();
        }
        // The session is shared by the whole process; without this, the cards and flags of one
        // round would be there at the start of the next.
        Session::Instance()->clear();
    }
}

// No reply is set in this test, so the server's own sample data must hold together through two
// whole payments. Its balance of 500.00 and its card ending in 6789 are relied on in the texts
// tapped below.
TEST_F(CheckoutSheetTest, SampleOrderPaysByBalanceAndByCardFromTheStandInsOwnReplies) {
    // By balance: the pay password, then the payment.
    startPayment("13800138000");
    ASSERT_TRUE(await([&] { return presentedTop<WebChoosePayTypeViewController>() != nullptr; }));
    page_ = presentedTop<WebChoosePayTypeViewController>();
    ASSERT_TRUE(driver.tapText("使用账户138****8000支付"));
    ASSERT_TRUE(await([&] { return child<RuvexPayDetailsViewController>() != nullptr; }));
    ASSERT_TRUE(driver.tapText("账户余额(500.00元)"));  // the means row opens the choice
    ASSERT_TRUE(await([&] { return child<RuvexPayTypeChooseViewController>() != nullptr; }));
    // The same text as on the sheet's means row, but it now has to hit the row in the list that
    // lies on top. The list closing afterwards confirms that it did.
    ASSERT_TRUE(driver.tapText("账户余额(500.00元)"));
    ASSERT_TRUE(await([&] { return !child<RuvexPayTypeChooseViewController>(); }));
    ASSERT_TRUE(driver.tapText("确认付款"));
    ASSERT_TRUE(await([&] { return child<RuvexPayPWViewController>() != nullptr; }));
    ASSERT_TRUE(driver.type("123456"));
    ASSERT_TRUE(await([&] { return payDoneShows("支付成功"); }));
    ASSERT_TRUE(await([&] { return !payer_->results.empty(); }));
    EXPECT_EQ((*payer_->results[0].data)["Success"], "支付成功");

    // By card: the card picked, the password, the card's parameters, the SMS code.
    payer_->results.clear();
    server_->clearReceived();
    startPayment("13800138000");
    ASSERT_TRUE(await([&] { return presentedTop<WebChoosePayTypeViewController>() != nullptr; }));
    page_ = presentedTop<WebChoosePayTypeViewController>();
    ASSERT_TRUE(driver.tapText("使用账户138****8000支付"));
    ASSERT_TRUE(await([&] { return child<RuvexPayDetailsViewController>() != nullptr; }));
    ASSERT_TRUE(driver.tapText("账户余额(500.00元)"));
    ASSERT_TRUE(await([&] { return child<RuvexPayTypeChooseViewController>() != nullptr; }));
    ASSERT_TRUE(driver.tapText("建设银行储蓄卡 (尾号6789)"));
    ASSERT_TRUE(await([&] { return !child<RuvexPayTypeChooseViewController>(); }));
    EXPECT_TRUE(driver.findByText("建设银行储蓄卡(6789)"));
    ASSERT_TRUE(driver.tapText("确认付款"));
    ASSERT_TRUE(await([&] { return child<RuvexPayPWViewController>() != nullptr; }));
    ASSERT_TRUE(driver.type("123456"));
    ASSERT_TRUE(await([&] { return child<RuvexPaySMSViewController>() != nullptr; }));
    ASSERT_TRUE(driver.type("123456"));
    ASSERT_TRUE(driver.tapText("确认付款"));
    ASSERT_TRUE(await([&] { return !payer_->results.empty(); }));
    EXPECT_EQ((*payer_->results[0].data)["Success"], "支付成功");
    auto all = codes();
    // Only the last four codes are compared: password check, card parameters, SMS request,
    // payment. The way to the sheet is left out, as other tests cover it.
    EXPECT_EQ(std::vector<std::string>(all.end() - 4, all.end()),
              (std::vector<std::string>{"801202", "801570", "801581", "801500"}));
    // The card payment differs from the balance payment in USEBAL and names the card by its
    // agreement number instead of the full card number.
    EXPECT_EQ(received("801500").at(0).value("USEBAL"), "2");
    EXPECT_EQ(received("801500").at(0).value("BNKAGRCD"), "AG0105000001");
}

// The list sheet is built by hand here, without a login, so that both rows can be disabled at will
// and the merchant's flag switched between rounds.
TEST_F(CheckoutSheetTest, DisabledRowsKeepTheirCellsAndTheBalanceReadsShortOnlyWhereBalancesAreTaken) {
    enterAsHost(false);
    for (bool merchantTakesBalance : {true, false}) {
        // Set before the sheet loads its view, since the reason shown under the balance depends on
        // it.
        Session::Instance()->bMerchantSupportAccountBalance = merchantTakesBalance;
        auto balance = std::make_shared<AccountPayTypeData>();
        balance->mainTitle = "账户余额";
        balance->isDisable = true;
        auto more = std::make_shared<MoreBankPayTypeData>();
        more->mainTitle = "使用新卡支付";
        more->isDisable = true;
        auto sheet = std::make_shared<RuvexPayTypeChooseViewController>();
        sheet->setMaPayTypeList({balance, more});
        auto host = presentPlugInScreen(std::make_shared<RuvexBaseViewController>());
        // Asking for the view loads it, so that the list view and the height constraint passed on
        // the next line exist when the slide-in starts.
        sheet->view();
        CheckoutSheet::slideInFromRight(host->navigationController(), sheet, sheet->viewPayTypeList(),
                                        sheet->viewConstraintHeight(), 0.3);
        driver.settle();
        EXPECT_TRUE(driver.findByText(merchantTakesBalance ? "余额不足" : "不支持当前交易"));
        EXPECT_TRUE(driver.findOfType<RuvexNewCardPayTypeCell>());  // the new-card row keeps its own cell
        // Both means are disabled, so row 1 is the new-card row. Tapping it must not open the card
        // entry.
        ASSERT_TRUE(driver.tapRow(sheet->tableView(), {0, 1}));
        driver.settle();
        EXPECT_EQ(host->navigationController()->topViewController(), sheet);  // nothing opened over it
        // The host screen is closed in each round; left open, its texts could satisfy the search
        // of the next round.
        host->dismissViewControllerAnimatedCompletion(false);
        driver.settle();
    }
}

// Coupons of 500 against 1050 leave 5.50, and with a balance of 0 the new card is the only means.
// The coupons make the difference: the next test has none and gets to the card entry without a
// password.
TEST_F(CheckoutSheetTest, NewCardWithCouponsAsksThePasswordThenOpensTheCardEntryInPlaceOfTheSheet) {
    // The new card can be chosen by confirming on the sheet or by picking it in the list, and both
    // ways have to end on the same page.
    for (bool fromChooseSheet : {false, true}) {
        server_->clearReceived();
        auto sheet = checkout(std::string(kCertified) + "<COUPONSFLAG>1</COUPONSFLAG><REDAMT>500</REDAMT><DRWTOTBAL>0</DRWTOTBAL>");
        ASSERT_TRUE(sheet);
        EXPECT_EQ(sheet->lblPayAmount()->text(), "5.50元");
        EXPECT_EQ(sheet->lblPaymentInfo()->text(), "使用新卡支付");
        if (fromChooseSheet) {
            sheet->enterPayTypeChooseVC(false);
            driver.settle();
            auto choose = child<RuvexPayTypeChooseViewController>();
            ASSERT_EQ(choose->marrUsablePayType().size(), 1u);  // the new card alone
            ASSERT_TRUE(driver.tapRow(choose->tableView(), {0, 0}));
        } else {
            ASSERT_TRUE(driver.tapText("确认付款"));
        }
        ASSERT_TRUE(await([&] { return child<RuvexPayPWViewController>() != nullptr; }));
        auto pw = child<RuvexPayPWViewController>();
        // The password sheet remembers where it was opened from, and exactly one of the two flags
        // is set in either round.
        EXPECT_EQ(pw->isFromPayTypeChoose(), fromChooseSheet);
        EXPECT_EQ(pw->isFromPayDetails(), !fromChooseSheet);
        ASSERT_TRUE(driver.type("123456"));
        ASSERT_TRUE(await([&] {
            // The card entry being on top is not enough: none of the three sheets may be left in
            // the stack, or going back from the card entry would land on one of them.
            return std::dynamic_pointer_cast<FillBankCardNoViewController>(page_->navigationController()->topViewController()) &&
                   !child<RuvexPayDetailsViewController>() && !child<RuvexPayPWViewController>() &&
                   !child<RuvexPayTypeChooseViewController>();
        })) << fromChooseSheet;
        EXPECT_TRUE(received("801500").empty());
        EXPECT_TRUE(Session::Instance()->isVerifiedPassWord);
        page_->dismissViewControllerAnimatedCompletion(false);
        driver.settle();
        // This drops isVerifiedPassWord, which was just checked as true, so that the second round
        // is asked for the password again.
        Session::Instance()->clear();
    }
}

TEST_F(CheckoutSheetTest, BackFromTheNewCardEntryLeavesThePageItsBackButtonThatAsksToGiveUp) {
    auto sheet = checkout(std::string(kCertified) + "<DRWTOTBAL>0</DRWTOTBAL>");
    ASSERT_TRUE(sheet);
    ASSERT_EQ(sheet->lblPaymentInfo()->text(), "使用新卡支付");
    ASSERT_TRUE(driver.tapText("确认付款"));
    // Kept in a variable because the test goes on using the same controller after the card entry
    // has come and gone.
    auto nav = page_->navigationController();
    ASSERT_TRUE(await([&] {
        return std::dynamic_pointer_cast<FillBankCardNoViewController>(nav->topViewController()) &&
               !child<RuvexPayDetailsViewController>();
    }));
    // Going back must land on the page itself, since the checkout sheet was taken out of the stack
    // when the card entry opened.
    nav->popViewControllerAnimated(false);
    driver.settle();
    ASSERT_EQ(nav->topViewController(), page_);
    ASSERT_TRUE(driver.tapText("返回")) << driver.lastFailure() << driver.outline();
    ASSERT_TRUE(alertShows("是否放弃支付?"));
    ASSERT_TRUE(driver.answerAlert("确定"));
    ASSERT_TRUE(await([&] { return !payer_->results.empty(); }));
    // Giving up still reports to the host, with one result whose data is empty; that is how a host
    // tells it from a payment.
    EXPECT_FALSE(payer_->results[0].data);
}
