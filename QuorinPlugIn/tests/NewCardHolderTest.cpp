/*
 * Walks the form that takes a holder's name and card number for a bank already picked, through to
 * the server's card check, 801212. Before the press, the tests watch what enables the Next button
 * and what the form copies into the session's dataFilloutBankInfo. At the press come the local
 * refusals, which send nothing, and then the check, whose reply either raises a refusal over the
 * same screen or opens the next form. The replies are the standard fixture with one element
 * replaced, so each case differs from a good card in a known place.
 */
#include "PlugInTestKit.h"
#include "QuorinPlugIn/BankCard/FillPreBankCardInfoViewController.h"
#include "QuorinPlugIn/BankCard/FilloutBankInfoViewController.h"
#include "QuorinPlugIn/core/FilloutQuorinBankInfoData.h"
#include "QuorinPlugIn/core/RuvexBankInfoData.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/TextField.h"

using sandbox::PaymentStandIn;

class NewCardHolderTest : public PlugInTest {
protected:
    // Fifteen digits, the shortest number that enables Next; its first fourteen do not.
    static constexpr const char* kFifteen = "622700000000123";
    void SetUp() override {
        PlugInTest::SetUp();
        enterAsHost(false);
        // The bank picked in the list: the fixture's card check answers with it.
        bank_ = std::make_shared<RuvexBankInfoData>();
        bank_->strBankNO = "0105";
        bank_->strBankName = "建设银行";
        bank_->strBankCardType = "0";
        bank_->strBankCardTypeName = "储蓄卡";
        bank_->strBindType = "0";
        bank_->strBankMobileNo = "13900001111";
        // The session and the fixture share this one object, so what the screen writes to the
        // chosen bank can be read from bank_.
        session_->aBankSelected = bank_;
        session_->aPaySelect = 1;  // as the plug-in's entries leave it
        session_->bIsDepositCardAvailableAccount = true;
        session_->bIsCreditCardAvailableAccount = true;
    }
    // The flag has to be set before presenting, since the screen is loaded by the time this
    // returns.
    std::shared_ptr<FillPreBankCardInfoViewController> open(bool fromDialog = false) {
        auto screen = std::make_shared<FillPreBankCardInfoViewController>();
        screen->setIsFromDialog(fromDialog);
        return presentPlugInScreen(screen);
    }
    void typeInto(const std::shared_ptr<platform::TextField>& field, const std::string& text) {
        ASSERT_TRUE(driver.tap(field));
        ASSERT_TRUE(driver.type(text));
    }
    // The card check's reply with one element replaced.
    static std::string checkReply(const std::string& from, const std::string& to) {
        std::string body = PaymentStandIn::fixture("801212");
        body.replace(body.find(from), from.size(), to);
        return body;
    }
    template <class T>
    std::shared_ptr<T> pushedOver(const std::shared_ptr<FillPreBankCardInfoViewController>& screen) {
        auto nav = screen->navigationController();
        return nav ? std::dynamic_pointer_cast<T>(nav->topViewController()) : nullptr;
    }
    std::shared_ptr<RuvexBankInfoData> bank_;
};

TEST_F(NewCardHolderTest, AFixedHolderLeavesOnlyTheCardNumberToEnableNext) {
    // This flag together with a name fixes the holder: the field is filled in, greyed and locked,
    // and the number alone decides about Next.
    session_->strRealNameFlag = "01";
    session_->strUserName = "李四";
    auto screen = open();
    EXPECT_TRUE(driver.findByText(FillPreBankCardInfoViewController::kTitle));
    EXPECT_EQ(screen->titleUILabel()->text(), "请填写建设银行储蓄卡信息");
    auto name = screen->ownerNameUITextField();
    EXPECT_EQ(name->text(), "李四");
    EXPECT_FALSE(name->isEnabled());
    EXPECT_EQ(name->textColor(), platform::Color::rgb(90, 97, 100));
    EXPECT_EQ(screen->tipUILabel()->text(), "");
    EXPECT_EQ(screen->nextBtnTopMargin()->constant(), 30);
    // Opening the form already fills the data from the picked bank, before anything is typed.
    auto data = session_->dataFilloutBankInfo;
    ASSERT_TRUE(data);
    EXPECT_EQ(data->strBankNO, "0105");
    EXPECT_EQ(data->strMobileNumber, "13900001111");
    EXPECT_EQ(data->strBindType, "0");

    auto next = screen->nextUIButton();
    EXPECT_FALSE(next->isEnabled());
    // Fourteen digits keep Next off; the "3" typed afterwards makes fifteen.
    typeInto(screen->cardNumberUITextField(), "62270000000012");
    EXPECT_FALSE(next->isEnabled());
    ASSERT_TRUE(driver.type("3"));
    EXPECT_TRUE(next->isEnabled());
    EXPECT_EQ(next->backgroundColor(), platform::Color::rgb(1, 133, 208));
}

TEST_F(NewCardHolderTest, AnUnknownHolderIsTypedAndDeletingItDisablesNext) {
    auto screen = open();
    EXPECT_EQ(screen->tipUILabel()->text(), FillPreBankCardInfoViewController::kHintOnlyHolder);
    auto next = screen->nextUIButton();
    typeInto(screen->cardNumberUITextField(), kFifteen);
    EXPECT_FALSE(next->isEnabled());  // no name yet
    typeInto(screen->ownerNameUITextField(), "王");
    EXPECT_TRUE(next->isEnabled());
    // The name was a single character, so this empties the field, and Next must react to the
    // deletion as it did to the typing.
    ASSERT_TRUE(driver.deleteBackward());
    EXPECT_FALSE(next->isEnabled());
    EXPECT_EQ(next->backgroundColor(), platform::Color::rgb(219, 219, 219));
    ASSERT_TRUE(driver.type("王五"));
    ASSERT_TRUE(driver.tap(screen->cardNumberUITextField()));  // the name field ends its editing
    // Ending the edit stores the name in both places, the session and the form's data.
    EXPECT_EQ(session_->strUserName, "王五");
    EXPECT_EQ(session_->dataFilloutBankInfo->strName, "王五");

    ASSERT_TRUE(driver.tapText("?"));
    EXPECT_TRUE(alertShows(FillPreBankCardInfoViewController::kHolderText));
}

TEST_F(NewCardHolderTest, AnEmptyNameOrABadLengthIsRefusedBeforeTheCheck) {
    // The flag alone makes Next depend on the number only, yet with no name to show the field
    // stays open for typing. The empty name is therefore caught at the press.
    session_->strRealNameFlag = "02";  // a holder flag with no name behind it
    auto screen = open();
    EXPECT_TRUE(screen->ownerNameUITextField()->isEnabled());
    EXPECT_EQ(screen->tipUILabel()->text(), FillPreBankCardInfoViewController::kHintKeepHolder);
    typeInto(screen->cardNumberUITextField(), kFifteen);
    ASSERT_TRUE(screen->nextUIButton()->isEnabled());
    ASSERT_TRUE(driver.tap(screen->nextUIButton()));
    EXPECT_TRUE(await([] { return toastShows(FillPreBankCardInfoViewController::kNoName); }));

    typeInto(screen->ownerNameUITextField(), "王五");
    // Added to the fifteen digits already there, these make twenty. Next still takes the tap, and
    // the length is refused afterwards.
    typeInto(screen->cardNumberUITextField(), "12345");  // 20 digits
    ASSERT_TRUE(driver.tap(screen->nextUIButton()));
    EXPECT_TRUE(await([] { return toastShows(FillPreBankCardInfoViewController::kBadLength); }));
    // The entries are stored before the length is judged, so a refused press still leaves them in
    // the data.
    EXPECT_EQ(session_->dataFilloutBankInfo->strBankCardNumber, "62270000000012312345");
    EXPECT_EQ(session_->dataFilloutBankInfo->strName, "王五");
    EXPECT_TRUE(codes().empty());
}

TEST_F(NewCardHolderTest, CardCheckRefusals) {
    // One refusal: the session's payment flags, the altered reply, and the text that must appear.
    struct Case {
        const char* name;
        bool accountPay, deposit, credit;
        std::string reply;
        const char* toast;  // nullptr: the alert below
    };
    // accountPay decides which permission counts: MAYQUICK when true, MAYWG when false. Removing
    // MAYWG altogether is refused like a missing permission. CRDTYPE 0 is a debit card and 1 a
    // credit card, each judged against its own session flag. The last case passes those checks and
    // fails on the bank number, 0102 against the picked 0105.
    const Case cases[] = {
        {"no quick pay", true, true, true, checkReply("<MAYQUICK>1</MAYQUICK>", "<MAYQUICK>0</MAYQUICK>"),
         FillPreBankCardInfoViewController::kNoQuickPay},
        {"no gateway quick pay", false, true, true, checkReply("<MAYWG>1</MAYWG>", ""),
         FillPreBankCardInfoViewController::kNoGatewayQuickPay},
        // The refused debit card is of another bank too: the card kind is judged first.
        {"debit card refused", false, false, true, checkReply("<BNKNO>0105</BNKNO>", "<BNKNO>0102</BNKNO>"),
         FillPreBankCardInfoViewController::kNoDebitCard},
        {"credit card refused", true, true, false, checkReply("<CRDTYPE>0</CRDTYPE>", "<CRDTYPE>1</CRDTYPE>"),
         FillPreBankCardInfoViewController::kNoCreditCard},
        {"another bank", false, true, true, checkReply("<BNKNO>0105</BNKNO>", "<BNKNO>0102</BNKNO>"), nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Keeps the at(0) below on this round's request and not on the first case's.
        server_->clearReceived();
        server_->setReply("801212", c.reply);
        session_->bAccountPay = c.accountPay;
        session_->bIsDepositCardAvailableAccount = c.deposit;
        session_->bIsCreditCardAvailableAccount = c.credit;
        auto screen = open();
        typeInto(screen->ownerNameUITextField(), "王五");
        typeInto(screen->cardNumberUITextField(), kFifteen);
        ASSERT_TRUE(driver.tap(screen->nextUIButton()));
        if (c.toast) {
            EXPECT_TRUE(await([&] { return toastShows(c.toast); }));
        } else {
            // The alert names the picked bank and card type, not those of the card that was
            // entered.
            EXPECT_TRUE(await([] { return alertShows("请正确输入建设银行储蓄卡卡号"); }));
            EXPECT_EQ(bank_->strBankCardNumber, "");  // the chosen bank is not taken
        }
        // The request tells the server which kind of check is wanted, the opposite of the
        // account-pay flag.
        EXPECT_EQ(received("801212").at(0).value("QUICKCHECK"), c.accountPay ? "0" : "1");
        EXPECT_EQ(screen->navigationController()->topViewController(), screen);
        // Alerts, the presented screen and the shared message box would outlast the round, so each
        // is removed before the next case looks for its own.
        for (auto& alert : platform::AlertView::visibleAlerts()) alert->dismissWithClickedButtonIndexAnimated(0, false);
        payer_->dismissViewControllerAnimatedCompletion(false);
        driver.settle();
        MessageBoxView::Instance()->removeFromSuperview();
    }
}

TEST_F(NewCardHolderTest, ACardOfTheChosenBankOpensTheReservedInformationForm) {
    // The fixture has an empty agreement number; a recognisable one shows that it travels from the
    // reply into the form's data.
    server_->setReply("801212", checkReply("<BNKAGRCD></BNKAGRCD>", "<BNKAGRCD>AG0105</BNKAGRCD>"));
    auto screen = open(true);
    typeInto(screen->ownerNameUITextField(), "王五");
    typeInto(screen->cardNumberUITextField(), kFifteen);
    ASSERT_TRUE(driver.tap(screen->nextUIButton()));
    ASSERT_TRUE(await([&] { return pushedOver<FilloutBankInfoViewController>(screen) != nullptr; }));
    EXPECT_TRUE(pushedOver<FilloutBankInfoViewController>(screen)->isFromDialog());
    auto sent = received("801212").at(0);
    EXPECT_EQ(sent.value("BNKCRDNO"), kFifteen);
    EXPECT_EQ(sent.value("QUICKCHECK"), "1");
    // The selection is still the same object, now carrying the card number that the refused case
    // above left empty.
    EXPECT_EQ(session_->aBankSelected, bank_);
    EXPECT_EQ(bank_->strBankCardNumber, kFifteen);
    auto data = session_->dataFilloutBankInfo;
    EXPECT_EQ(data->strBankAgreementNo, "AG0105");
    EXPECT_EQ(data->strBankName, "建设银行");
    EXPECT_EQ(data->strBankCardTypeName, "储蓄卡");
    EXPECT_EQ(data->strName, "王五");
    EXPECT_TRUE(data->bHasCVV2);
    EXPECT_TRUE(data->bHasEXPDT);
    EXPECT_EQ(data->strSMSType, "");
}
