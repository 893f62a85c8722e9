#include "PlugInTestKit.h"
#include "QuorinPlugIn/BankCard/BankInfoNameCell.h"
#include "QuorinPlugIn/BankCard/FillBankCardNoViewController.h"
#include "QuorinPlugIn/BankCard/FilloutBankInfoViewController.h"
#include "QuorinPlugIn/BankCard/KVFilloutBankInfoViewController.h"
#include "QuorinPlugIn/BankCard/SMSCheckViewController.h"
#include "QuorinPlugIn/core/FilloutQuorinBankInfoData.h"
#include "QuorinPlugIn/core/RuvexBankInfoData.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"

using sandbox::PaymentStandIn;

class CardNumberEntryTest : public PlugInTest {
protected:
    static constexpr const char* kFifteen = "622202020000123";
    void SetUp() override {
        PlugInTest::SetUp();
        enterAsHost(false);
        session_->strOrderNO = "PX20261227000001";
        session_->nOrderAmount = 10000;
        session_->aPaySelect = 1;
    }
    std::shared_ptr<FillBankCardNoViewController> open(bool register_ = false, bool fromDialog = false) {
        auto screen = std::make_shared<FillBankCardNoViewController>();
        screen->setIsQuorinRegister(register_);
        screen->setIsFromDialog(fromDialog);
        return presentPlugInScreen(screen);
    }
    void typeCard(const std::shared_ptr<FillBankCardNoViewController>& screen, const std::string& digits) {
        ASSERT_TRUE(driver.tap(screen->cardNumberUITextField())) << driver.lastFailure();
        ASSERT_TRUE(driver.type(digits));
    }
    // Types the number and presses Next.
    void enter(const std::shared_ptr<FillBankCardNoViewController>& screen, const std::string& digits = kFifteen) {
        typeCard(screen, digits);
        ASSERT_TRUE(driver.tap(screen->nextUIButton()));
    }
    template <class T>
    std::shared_ptr<T> pushedOver(const std::shared_ptr<FillBankCardNoViewController>& screen) {
        auto nav = screen->navigationController();
        return nav ? std::dynamic_pointer_cast<T>(nav->topViewController()) : nullptr;
    }
};

TEST_F(CardNumberEntryTest, FifteenDigitsEnableNextAndTheFieldHoldsTwentyGroupedInFours) {
    auto screen = open();
    EXPECT_TRUE(driver.findByText(FillBankCardNoViewController::kTitle));
    EXPECT_TRUE(screen->viewBankName()->isHidden());
    auto next = screen->nextUIButton();
    auto field = screen->cardNumberUITextField();
    EXPECT_FALSE(next->isEnabled());
    typeCard(screen, "62220202000012");
    EXPECT_FALSE(next->isEnabled());
    ASSERT_TRUE(driver.type("3"));
    EXPECT_EQ(field->text(), "6222 0202 0000 123");
    EXPECT_TRUE(next->isEnabled());
    ASSERT_TRUE(driver.deleteBackward());
    EXPECT_FALSE(next->isEnabled());
    ASSERT_TRUE(driver.type("345678901"));  // 23 digits typed, 20 kept
    EXPECT_EQ(field->text(), "6222 0202 0000 1234 5678");
    ASSERT_TRUE(driver.tap(next));
    EXPECT_TRUE(await([] { return toastShows(FillBankCardNoViewController::kBadLength); }));
    EXPECT_TRUE(codes().empty());
}

TEST_F(CardNumberEntryTest, PastedTextKeepsOnlyItsDigits) {
    auto screen = open();
    ASSERT_TRUE(driver.tap(screen->cardNumberUITextField()));
    ASSERT_TRUE(driver.paste("6222-02ab02 0000-1234"));
    EXPECT_EQ(screen->cardNumberUITextField()->text(), "6222 0202 0000 1234");
    EXPECT_TRUE(screen->nextUIButton()->isEnabled());
}

TEST_F(CardNumberEntryTest, WithoutACardRoadNothingIsSent) {
    auto screen = open();
    enter(screen);
    EXPECT_TRUE(await([] { return toastShows(FillBankCardNoViewController::kNoRoute); }));
    EXPECT_TRUE(codes().empty());
    EXPECT_NE(session_->dataFilloutBankInfo, nullptr);
}

TEST_F(CardNumberEntryTest, AccountRoadAsksForTheBankParametersAndOpensTheQuickPayForm) {
    session_->bIsDepositCardAvailableAccount = true;
    session_->bPayTypeBank = true;
    session_->bPayTypeEcoupon = true;
    session_->nEcouponAvailableAmount = 500;
    auto screen = open(false, true);
    enter(screen);
    ASSERT_TRUE(await([&] { return pushedOver<KVFilloutBankInfoViewController>(screen) != nullptr; }));
    auto sent = received("801570").at(0);
    EXPECT_EQ(sent.value("SPLAMT"), "95.00");
    EXPECT_EQ(sent.value("BNKCRDNO"), kFifteen);
    EXPECT_EQ(sent.value("OPRMARK"), "3");
    EXPECT_EQ(sent.value("ISREDPACK"), "1");
    EXPECT_EQ(sent.value("CAPCORG"), "");  // no bank chosen before the number
    auto form = pushedOver<KVFilloutBankInfoViewController>(screen);
    EXPECT_FALSE(form->isFromDialog());  // even from the pay dialog
    auto card = form->aBankInfoDataQuick();
    ASSERT_TRUE(card);
    EXPECT_EQ(card->strBankCardNumber, kFifteen);
    EXPECT_EQ(card->strBankCardTypeName, "储蓄卡");
    EXPECT_EQ(card->strOwnerName, "张三");
    EXPECT_EQ(card->operationMark, "3");
    EXPECT_TRUE(session_->bAccountPay);
    EXPECT_EQ(session_->nSupAmountCosted, 9500u);
    EXPECT_TRUE(session_->bPayTypeBank);  // as at load, written back as the form covered the screen
}

TEST_F(CardNumberEntryTest, BankParametersWithoutCardPayShareAndTheWCYMFlagDecideTheForm) {
    struct Case {
        const char* ncuflg;  // nullptr: no element
        bool wcym;
    };
    const Case cases[] = {{"1", true}, {"Y", true}, {"0", false}, {"N", false}, {nullptr, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ncuflg ? c.ncuflg : "none");
        server_->clearReceived();
        session_->bIsCreditCardAvailableAccount = true;
        session_->bPayTypeBank = false;
        std::string body = PaymentStandIn::fixture("801570");
        const std::string zero = "<NCUFLG>0</NCUFLG>";
        body.replace(body.find(zero), zero.size(), c.ncuflg ? std::string("<NCUFLG>") + c.ncuflg + "</NCUFLG>" : "");
        server_->setReply("801570", body);
        auto screen = open(false, true);
        enter(screen);
        ASSERT_TRUE(await([&] {
            return c.wcym ? pushedOver<FilloutBankInfoViewController>(screen) != nullptr
                          : pushedOver<KVFilloutBankInfoViewController>(screen) != nullptr;
        }));
        EXPECT_EQ(received("801570").at(0).value("SPLAMT"), "0.00");
        EXPECT_EQ(session_->bAccountWCYMPay, c.wcym);
        EXPECT_EQ(session_->bAccountPay, !c.wcym);
        if (c.wcym) {
            EXPECT_TRUE(pushedOver<FilloutBankInfoViewController>(screen)->isFromDialog());
            ASSERT_TRUE(session_->aBankSelected);
            EXPECT_EQ(session_->aBankSelected->strBankName, "建设银行");
            EXPECT_EQ(session_->dataFilloutBankInfo->strBankCardNumber, kFifteen);
            EXPECT_EQ(session_->dataFilloutBankInfo->strBankCardTypeName, "储蓄卡");
        }
        payer_->dismissViewControllerAnimatedCompletion(false);
        driver.settle();
        session_->bAccountPay = session_->bAccountWCYMPay = false;
        session_->aBankSelected = nullptr;
        session_->dataFilloutBankInfo = nullptr;
    }
}

TEST_F(CardNumberEntryTest, CardCheckTakesTheLastAgreementCodeAndFillsTheSession) {
    session_->bIsCreditCardAvailableAccountWCYM = true;
    server_->setReply("801212", PaymentStandIn::fixture("801212-agreements"));
    auto screen = open();
    enter(screen);
    ASSERT_TRUE(await([&] { return pushedOver<FilloutBankInfoViewController>(screen) != nullptr; }));
    auto sent = received("801212").at(0);
    EXPECT_EQ(sent.value("QUICKCHECK"), "3");
    EXPECT_EQ(sent.value("QUERYQUICKPRA"), "0");
    ASSERT_TRUE(session_->aBankSelected);
    EXPECT_EQ(session_->aBankSelected->strBankAgreementCode, "AG0308000002");
    EXPECT_EQ(session_->aBankSelected->strBankName, "招商银行");
    auto data = session_->dataFilloutBankInfo;
    EXPECT_EQ(data->strBankAgreementNo, "AG0308000002");
    EXPECT_EQ(data->strBankCardTypeName, "信用卡");
    EXPECT_TRUE(data->isModifyUserInfo);
    EXPECT_TRUE(session_->bAccountWCYMPay);
}

TEST_F(CardNumberEntryTest, CardCheckRefusals) {
    struct Case {
        const char* name;
        bool deposit, credit;
        const char* fixture;
        bool wcymAfter;
    };
    // The fixture 801212 is a debit card; "refused" one without stripe-free use.
    const Case cases[] = {{"debit card, credit only", false, true, "801212", false},
                          {"no stripe-free use", true, true, "801212-refused", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        session_->bAccountWCYMPay = true;
        session_->bIsDepositCardAvailableAccountWCYM = c.deposit;
        session_->bIsCreditCardAvailableAccountWCYM = c.credit;
        server_->setReply("801212", PaymentStandIn::fixture(c.fixture));
        auto screen = open();
        enter(screen);
        EXPECT_TRUE(await([] { return toastShows(FillBankCardNoViewController::kNoRoute); }));
        EXPECT_EQ(screen->navigationController()->topViewController(), screen);
        EXPECT_EQ(session_->bAccountWCYMPay, std::string(c.name) == "debit card, credit only");
        payer_->dismissViewControllerAnimatedCompletion(false);
        driver.settle();
        MessageBoxView::Instance()->removeFromSuperview();
    }
}

TEST_F(CardNumberEntryTest, ABankChosenBeforeTheNumberMustMatchTheCard) {
    session_->aPaySelect = 0;
    session_->bIsDepositCardAvailableAccountWCYM = true;
    auto chosen = std::make_shared<RuvexBankInfoData>();
    chosen->strBankNO = "0102";
    chosen->strBankName = "工商银行";
    chosen->strBankCardType = "0";
    chosen->strBankCardTypeName = "储蓄卡";
    session_->aBankSelected = chosen;
    auto screen = open();
    enter(screen);
    EXPECT_TRUE(await([] { return alertShows("请正确输入工商银行储蓄卡卡号"); }));
    EXPECT_EQ(screen->navigationController()->topViewController(), screen);
    EXPECT_EQ(chosen->strBankCardNumber, kFifteen);
    EXPECT_TRUE(session_->bAccountWCYMPay);
}

TEST_F(CardNumberEntryTest, ARegisteredPayerGoesStraightOnAnOtherIsRegisteredByCodeAndLoggedIn) {
    session_->strNetMobileNo = "13812345678";
    session_->bIsDepositCardAvailableAccount = true;
    {
        auto screen = open(true);
        enter(screen);
        ASSERT_TRUE(await([&] { return pushedOver<KVFilloutBankInfoViewController>(screen) != nullptr; }));
        EXPECT_EQ((std::vector<std::string>{"801102", "801570"}), codes());
        EXPECT_EQ(received("801102").at(0).head["MBLNO"], "13812345678");
        EXPECT_TRUE(pushedOver<KVFilloutBankInfoViewController>(screen)->isQuorinRegister());
        payer_->dismissViewControllerAnimatedCompletion(false);
        driver.settle();
    }
    server_->clearReceived();
    server_->setReply("801102", "<REG_FLG>y</REG_FLG>");  // "y" is not "Y"
    auto screen = open(true);
    enter(screen);
    ASSERT_TRUE(await([&] { return pushedOver<SMSCheckViewController>(screen) != nullptr; }));
    auto check = pushedOver<SMSCheckViewController>(screen);
    EXPECT_TRUE(check->isQuorinRegister());
    EXPECT_EQ(check->mobile(), "13812345678");
    ASSERT_TRUE(await([&] { return check->timerCountDown() && check->timerCountDown()->isValid(); }));
    EXPECT_EQ(received("801300").at(0).value("USETYP"), "3");
    ASSERT_TRUE(driver.tap(check->tfSMS()));
    ASSERT_TRUE(driver.type("123456"));
    ASSERT_TRUE(driver.tap(check->btnNext()));
    ASSERT_TRUE(await([&] { return pushedOver<KVFilloutBankInfoViewController>(screen) != nullptr; }));
    EXPECT_EQ((std::vector<std::string>{"801102", "801300", "801100", "801200", "801570"}), codes());
    auto registration = received("801100").at(0);
    EXPECT_EQ(registration.value("MBLNO"), "13812345678");
    EXPECT_EQ(registration.value("MSGPSW"), "123456");
    EXPECT_EQ(registration.value("OPNTYP"), "100");
    EXPECT_EQ(received("801200").at(0).head["MBLNO"], "13812345678");
    EXPECT_TRUE(session_->bIsRegister);
    EXPECT_EQ(session_->strMobileNo, "13812345678");
    EXPECT_EQ(session_->strUserName, "张三");  // the login reply was read
}

TEST_F(CardNumberEntryTest, LoginReplyReading) {
    auto parse = [](const std::string& body) {
        return QuorinReply::parse(platform::toBytes("<ROOT><HEAD><RSPCD>000000</RSPCD></HEAD><BODY>" + body + "</BODY></ROOT>"));
    };
    session_->strSessionID = "S-SENT";
    session_->userUpdateFlage = "1";
    session_->nOrderAmount = 700;
    session_->nEcouponAvailableAmount = 9;
    session_->anOrderType = 5;
    FillBankCardNoViewController::parseLogin(*parse(
        "<USRLEVEL>01</USRLEVEL><RELFLG>02</RELFLG><ISBIND>1</ISBIND><ORDAMT>0</ORDAMT><COUPONSFLAG>0</COUPONSFLAG>"
        "<REDAMT>300</REDAMT><NCUUSERNPBAL>5000</NCUUSERNPBAL>"
        "<QPREC><BINDFLAG>0</BINDFLAG><BNKNO>0105</BNKNO><CRDTYPE>0</CRDTYPE><DFTCRD>1</DFTCRD></QPREC>"
        "<QPREC><BINDFLAG>0</BINDFLAG><BNKNO>0102</BNKNO><CRDTYPE>1</CRDTYPE><DFTCRD>1</DFTCRD></QPREC>"
        "<QPREC><BINDFLAG>1</BINDFLAG><BNKNO>0308</BNKNO><DFTCRD>1</DFTCRD><BNKNOLAST>1111</BNKNOLAST></QPREC>"
        "<NCUREC><CAPCRDNO>123</CAPCRDNO><CRDTYPE>1</CRDTYPE></NCUREC>"));
    EXPECT_EQ(session_->strSessionID, "S-SENT");
    EXPECT_EQ(session_->strRealNameFlag, "01");  // USRLEVEL, not RELFLG
    EXPECT_EQ(session_->userUpdateFlage, "1");   // kept without USRUPDFLG
    EXPECT_FALSE(session_->bIsBound);            // ISBIND is not read here
    EXPECT_EQ(session_->nOrderAmount, 700u);
    EXPECT_EQ(session_->nEcouponAvailableAmount, 9u);
    EXPECT_EQ(session_->strUserWCYMNoPWBalance, "5000");
    ASSERT_EQ(session_->maBankListBound.size(), 2u);  // the bound credit card left out, the NCUREC one kept
    EXPECT_EQ(session_->maBankListBound[0]->strBankNO, "0105");
    EXPECT_EQ(session_->maBankListBound[1]->strBankCardLast4, "123");
    EXPECT_FALSE(session_->maBankListBound[1]->isDisable);
    EXPECT_EQ(session_->aBankSelected->strBankNO, "0105");
    ASSERT_EQ(session_->maBankListSupported.size(), 1u);
    EXPECT_FALSE(session_->maBankListSupported[0]->bIsDefautBankCard);
    EXPECT_EQ(session_->maBankListSupported[0]->strBankCardLast4, "");

    session_->anOrderType = 0;
    FillBankCardNoViewController::parseLogin(*parse(
        "<SESSIONID>S-NEW</SESSIONID><USRUPDFLG>0</USRUPDFLG><COUPONSFLAG>10</COUPONSFLAG><REDAMT>0</REDAMT>"
        "<QPREC><BINDFLAG>0</BINDFLAG><BNKNO>0105</BNKNO><CRDTYPE>0</CRDTYPE><DFTCRD>1</DFTCRD></QPREC>"
        "<QPREC><BINDFLAG>0</BINDFLAG><BNKNO>0102</BNKNO><CRDTYPE>1</CRDTYPE><DFTCRD>1</DFTCRD></QPREC>"));
    EXPECT_EQ(session_->strSessionID, "S-NEW");
    EXPECT_EQ(session_->userUpdateFlage, "0");
    EXPECT_EQ(session_->nEcouponAvailableAmount, 0u);
    EXPECT_EQ(session_->aBankSelected->strBankNO, "0102");  // the later default card
}

TEST_F(CardNumberEntryTest, TheBanksParametersDecideTheFormsRowsAndWhatItTakesAsFilled) {
    session_->bIsCreditCardAvailableAccount = true;
    server_->setReply("801570", PaymentStandIn::fixture("801570-info"));
    auto screen = open();
    enter(screen);
    ASSERT_TRUE(await([&] { return pushedOver<KVFilloutBankInfoViewController>(screen) != nullptr; }));
    auto form = pushedOver<KVFilloutBankInfoViewController>(screen);
    driver.settle();
    std::vector<std::string> rows;
    for (const auto& row : form->arCells()) rows.push_back(row->className());
    // A credit card: validity and CVV2, never the province row the bank also asked for.
    EXPECT_EQ(rows, (std::vector<std::string>{"BankInfoTitleCell", "BankCardInfoCell", "BankInfoValidTimeCell",
                                              "BankInfoCVV2Cell", "BankInfoNameCell", "BankInfoIDCardCell",
                                              "BankInfoMobileNOCell", "BankInfoAgreementCell"}));
    EXPECT_TRUE(form->isNameValid());
    EXPECT_TRUE(form->isIDCard());
    EXPECT_FALSE(form->isMobileValid());  // ten digits prefilled
    EXPECT_TRUE(form->cellName()->tfName()->isEnabled());  // the bank lets the payer change them
    EXPECT_EQ(form->cellName()->tfName()->text(), "张三");
}
