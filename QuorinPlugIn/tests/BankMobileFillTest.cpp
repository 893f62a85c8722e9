#include "PlugInTestKit.h"
#include "QuorinPlugIn/BankCard/BankFillOutInfoViewController.h"
#include "QuorinPlugIn/BankCard/BankMobileFillViewController.h"
#include "QuorinPlugIn/BankCard/SMSCheckViewController.h"
#include "QuorinPlugIn/BankCard/YLBankReservedInfoObject.h"
#include "QuorinPlugIn/BankCard/YLInputBankReservedInfoViewController.h"
#include "QuorinPlugIn/base/BaseNavView.h"
#include "QuorinPlugIn/core/FilloutQuorinBankInfoData.h"
#include "QuorinPlugIn/core/QuorinBankInfoData.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"

using sandbox::PaymentStandIn;

class BankMobileFillTest : public PlugInTest {
protected:
    void SetUp() override {
        PlugInTest::SetUp();
        enterAsHost(false);
        session_->strOrderNO = "PX20261227000001";
    }
    // The page as the pay-type page opens it, once its bank list is in.
    std::shared_ptr<BankMobileFillViewController> open(std::shared_ptr<QuorinBankInfoData> chosen = nullptr) {
        auto page = BankMobileFillViewController::initWithNibNameBundle("BankMobileFillViewController",
                                                                        "QuorinLibBundle.bundle");
        if (chosen) {
            page->setIsSelectedBankCard(true);
            page->setSelectedBankCard(chosen);
        }
        presentPlugInScreen(page);
        EXPECT_TRUE(await([&] { return page->bankListCreditCard().has_value(); }));
        server_->clearReceived();
        return page;
    }
    void typeInto(const std::shared_ptr<platform::TextField>& field, const std::string& text) {
        ASSERT_TRUE(driver.tap(field));
        ASSERT_TRUE(driver.type(text));
    }
    void fill(const std::shared_ptr<BankMobileFillViewController>& page, const std::string& card,
              const std::string& mobile) {
        if (!card.empty()) typeInto(page->bankNoUITextField(), card);
        typeInto(page->mobileUITextField(), mobile);
        ASSERT_TRUE(driver.tap(page->nextUIButton()));
    }
    template <class T>
    std::shared_ptr<T> pushed(const std::shared_ptr<BankMobileFillViewController>& page) {
        auto nav = page->navigationController();
        return nav ? std::dynamic_pointer_cast<T>(nav->topViewController()) : nullptr;
    }
};

TEST_F(BankMobileFillTest, TheCardFieldGroupsDigitsAndRefusesATwentyFirst) {
    auto page = open();
    EXPECT_EQ(page->viewBaseNav()->lblTitle()->text(), "填写银行卡号");
    auto field = page->bankNoUITextField();
    ASSERT_TRUE(driver.tap(field));
    ASSERT_TRUE(driver.paste("1234-5678 9012"));
    EXPECT_EQ(field->text(), "1234 5678 9012");
    EXPECT_EQ(field->selectedRange(), (platform::Range{14, 0}));
    ASSERT_TRUE(driver.type("34567890"));
    EXPECT_EQ(field->text(), "1234 5678 9012 3456 7890");
    ASSERT_TRUE(driver.setCaret(4));
    driver.type("1");  // a 21st digit
    EXPECT_EQ(field->text(), "1234 5678 9012 3456 7890");
    EXPECT_EQ(field->selectedRange(), (platform::Range{4, 0}));
    EXPECT_TRUE(page->isBankNoValid());
    EXPECT_FALSE(page->nextUIButton()->isEnabled());
    typeInto(page->mobileUITextField(), "1380013800a0");
    EXPECT_EQ(page->mobileUITextField()->text(), "13800138000");
    EXPECT_TRUE(page->nextUIButton()->isEnabled());
    // Twenty digits light Next, but the number is checked for 15 to 19.
    ASSERT_TRUE(driver.tap(page->nextUIButton()));
    EXPECT_TRUE(await([&] { return toastShows(BankMobileFillViewController::kBadLength); }));
    EXPECT_TRUE(codes().empty());
}

TEST_F(BankMobileFillTest, NumbersAndFlagsAreCheckedBeforeAnyRequest) {
    struct Case {
        const char* name;
        std::string mobile;
        bool chosen;
        bool gatewayFlag;
        std::string alert, toast;
    };
    const Case cases[] = {
        {"bad mobile", "23800138000", false, true, BankMobileFillViewController::kBadMobile, ""},
        {"not the card's mobile", "13900139000", true, true, BankMobileFillViewController::kNotReservedMobile, ""},
        {"no card flag", "13800138000", false, false, "", BankMobileFillViewController::kNotSupported},
    };
    for (const auto& c : cases) {
        session_->bIsDepositCardAvailable = c.gatewayFlag;
        std::shared_ptr<QuorinBankInfoData> card;
        if (c.chosen) {
            card = std::make_shared<QuorinBankInfoData>();
            card->strBankCardNumber = "6222020200001234";
            card->strBankMobileNo = "13800138000";
        }
        auto page = open(card);
        fill(page, c.chosen ? "" : "6222020200001234", c.mobile);
        if (!c.alert.empty()) {
            EXPECT_TRUE(await([&] { return alertShows(c.alert); })) << c.name;
        } else {
            EXPECT_TRUE(await([&] { return toastShows(c.toast); })) << c.name;
        }
        EXPECT_TRUE(codes().empty()) << c.name;
        TearDown();
        SetUp();
    }
}

TEST_F(BankMobileFillTest, TheBankListTextNamesTheBanksOfEachType) {
    server_->queueReply("801220", "");
    auto page = open();
    EXPECT_EQ(page->lblBankList()->attributedText().string(), "储蓄卡：[]\n信用卡：[]");
    EXPECT_TRUE(page->lblBankList()->isHidden());
    // The button shows the lists it has without asking again.
    ASSERT_TRUE(driver.tap(page->btnBankList()));
    EXPECT_FALSE(page->lblBankList()->isHidden());
    EXPECT_TRUE(codes().empty());

    TearDown();
    SetUp();
    auto full = open();
    const auto text = full->lblBankList()->attributedText();
    EXPECT_EQ(text.string(), "储蓄卡：[建设银行,工商银行]\n信用卡：[建设银行]");
    EXPECT_EQ(text.attributesAtIndex(3).foregroundColor, platform::Color::rgb(51, 51, 51));
    EXPECT_EQ(text.attributesAtIndex(4).foregroundColor, platform::Color::rgb(136, 136, 136));
    EXPECT_EQ(text.attributesAtIndex(16).foregroundColor, platform::Color::rgb(51, 51, 51));  // "信"
    EXPECT_EQ(full->lblBankList()->frame().origin.x, 18);
}

TEST_F(BankMobileFillTest, AChosenCardAsksOnlyItsMobileAndACreditCardWithoutAgreementGoesToTheCardForm) {
    session_->bIsCreditCardAvailable = true;
    server_->setReply("801212", "<CRDTYPE>1</CRDTYPE><CAPCORGNM>建设银行</CAPCORGNM><BNKNO>0105</BNKNO><MAYWG>1</MAYWG>"
                                "<BNKAGRCD>AG1</BNKAGRCD>");
    server_->setReply("801222", "<BINDFLAG>0</BINDFLAG>");
    auto card = std::make_shared<QuorinBankInfoData>();
    card->strBankName = "建设银行";
    card->strBankCardTypeName = "信用卡";
    card->strBankCardLast4 = "1234";
    card->strBankCardNumber = "6222020200001234";
    card->strBankMobileNo = "13800138000";
    auto page = open(card);
    EXPECT_EQ(page->viewBaseNav()->lblTitle()->text(), "填写银行预留手机号");
    EXPECT_EQ(page->lblPrompt()->text(), "请输入建设银行信用卡尾号1234的银行预留手机号");
    EXPECT_TRUE(page->viewBankCardNumber()->isHidden());
    fill(page, "", "13800138000");
    ASSERT_TRUE(await([&] { return pushed<BankFillOutInfoViewController>(page) != nullptr; }));
    EXPECT_EQ(codes(), (std::vector<std::string>{"801212", "801222"}));
    const auto check = received("801212").at(0);
    EXPECT_EQ(check.value("QUICKCHECK"), "1");  // the gateway only
    EXPECT_EQ(check.value("QUERYQUICKPRA"), "1");
    EXPECT_EQ(check.value("BNKMBLNOQRY"), "13800138000");
    EXPECT_EQ(check.value("ISBNKMBLNOQRYFLG"), "1");
    EXPECT_EQ(pushed<BankFillOutInfoViewController>(page)->mobile(), "13800138000");
    // What the card form needs of the bank comes from the gateway list.
    const auto& data = *session_->dataFilloutBankInfo;
    EXPECT_EQ(data.strBankCardNumber, "6222020200001234");
    EXPECT_EQ(data.strBankAgreementNo, "AG1");
    EXPECT_TRUE(data.bHasCVV2);
    EXPECT_TRUE(data.bHasEXPDT);
    EXPECT_EQ(data.strSIGNCVV, "2");
    EXPECT_EQ(data.strSMSType, "2");
    EXPECT_EQ(data.strSignFlag, "3");
    EXPECT_EQ(data.strBindType, "");
    EXPECT_FALSE(session_->bHasBankCardAgreement);
}

TEST_F(BankMobileFillTest, AnAgreedCardWithoutSMSPaysAtOnceAndWithSMSOpensTheCheck) {
    session_->bIsDepositCardAvailable = true;
    session_->bIsDepositCardAvailableWCYM = true;
    server_->setReply("801212", PaymentStandIn::fixture("801212"));
    for (const char* type : {"4", "1"}) {
        server_->setReply("801225", std::string("<SMSJRNNO>J9</SMSJRNNO><USRAUTHTYP>") + type + "</USRAUTHTYP>");
        server_->setReply("801226", "<BACKURL>u</BACKURL><BACKDATA>d</BACKDATA>");
        auto page = open();
        fill(page, "6217000010001234", "13800138000");
        if (std::string(type) == "4") {
            ASSERT_TRUE(await([&] { return !payer_->results.empty(); }));
            EXPECT_EQ(codes(), (std::vector<std::string>{"801212", "801222", "801225", "801226"}));
            EXPECT_EQ(received("801212").at(0).value("QUICKCHECK"), "5");  // both roads
            EXPECT_EQ(received("801226").at(0).value("DYNSMS"), "");
            EXPECT_EQ(received("801226").at(0).value("SMSJRNNO"), "J9");
            EXPECT_EQ(received("801225").at(0).value("OPRMARK"), "2");
            ASSERT_TRUE(payer_->results[0].data);
            EXPECT_EQ(*payer_->results[0].data,
                      (platform::Value{{"BackURL", "u"}, {"BackData", "d"}, {"Success", "支付成功"}}));
        } else {
            ASSERT_TRUE(await([&] { return pushed<SMSCheckViewController>(page) != nullptr; }));
            EXPECT_TRUE(pushed<SMSCheckViewController>(page)->notNeedSendSMSWhenLoad());
            EXPECT_EQ(session_->strSMSJRNNO, "J9");
            EXPECT_EQ(session_->dataFilloutBankInfo->strName, "张三");  // from the agreement check
        }
        TearDown();
        SetUp();
        session_->bIsDepositCardAvailable = true;
        session_->bIsDepositCardAvailableWCYM = true;
        server_->setReply("801212", PaymentStandIn::fixture("801212"));
    }
}

TEST_F(BankMobileFillTest, TheCardNetworkRoadOpensTheReservedInformationForm) {
    session_->bIsCreditCardAvailableWCYM = true;  // card network only
    server_->setReply("801212", "<CRDTYPE>0</CRDTYPE><CAPCORGNM>建设银行</CAPCORGNM><MAYWG>1</MAYWG><NOMAGONLYSUP>1</NOMAGONLYSUP>");
    auto page = open();
    fill(page, "6217000010001234", "13800138000");
    ASSERT_TRUE(await([&] { return pushed<YLInputBankReservedInfoViewController>(page) != nullptr; }));
    EXPECT_EQ(codes(), (std::vector<std::string>{"801212", "8020014"}));
    EXPECT_EQ(received("801212").at(0).value("QUICKCHECK"), "2");
    EXPECT_EQ(received("801212").at(0).value("QUERYQUICKPRA"), "0");
    EXPECT_EQ(received("8020014").at(0).value("CAPCRDNO"), "6217000010001234");
    EXPECT_EQ(received("8020014").at(0).value("BNKMBLNO"), "13800138000");
    auto info = pushed<YLInputBankReservedInfoViewController>(page)->reservedInfo();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->strBankName, "建设银行");
    EXPECT_EQ(info->strBankCardType, "0");
    EXPECT_EQ(info->strIDNumber, "330102199001011234");
    EXPECT_EQ(info->strSignFlag, "1");
}

TEST_F(BankMobileFillTest, AGatewayCheckOfACardTypeTheMerchantRefusesIsNotSupported) {
    session_->bIsDepositCardAvailable = true;  // debit cards only
    server_->setReply("801212", "<CRDTYPE>1</CRDTYPE><MAYWG>1</MAYWG><NOMAGONLYSUP>1</NOMAGONLYSUP>");
    auto page = open();
    fill(page, "6217000010001234", "13800138000");
    ASSERT_TRUE(await([&] { return toastShows(BankMobileFillViewController::kNotSupported); }));
    EXPECT_EQ(codes(), (std::vector<std::string>{"801212"}));
}
