#include <algorithm>

#include "PlugInTestKit.h"
#include "QuorinPlugIn/BankCard/BankFillOutInfoViewController.h"
#include "QuorinPlugIn/BankCard/BankInfoAgreementCell.h"
#include "QuorinPlugIn/BankCard/BankInfoCVV2Cell.h"
#include "QuorinPlugIn/BankCard/BankInfoIDCardCell.h"
#include "QuorinPlugIn/BankCard/BankInfoMobileNOCell.h"
#include "QuorinPlugIn/BankCard/BankInfoNameCell.h"
#include "QuorinPlugIn/BankCard/BankInfoValidTimeCell.h"
#include "QuorinPlugIn/BankCard/SMSCheckViewController.h"
#include "QuorinPlugIn/base/DropPickerView.h"
#include "QuorinPlugIn/core/FilloutQuorinBankInfoData.h"
#include "QuorinPlugIn/core/QuorinBankInfoData.h"
#include "platform/ui/Button.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"

using sandbox::PaymentStandIn;
using Form = BankFillOutInfoViewController;

class GatewayCardFormTest : public PlugInTest {
protected:
    void SetUp() override {
        PlugInTest::SetUp();
        enterAsHost(false);
        session_->strOrderNO = "PX20261227000001";
        session_->strOrderType = "0";
        session_->nOrderAmount = 1050;
    }
    // The session's card, a credit card unless told; the bank asks for both
    // details unless told otherwise.
    std::shared_ptr<FilloutQuorinBankInfoData> card(const std::string& type = "1", bool cvv2 = true, bool validity = true) {
        auto c = std::make_shared<FilloutQuorinBankInfoData>();
        c->strBankNO = "0308";
        c->strBankName = "招商银行";
        c->strBankCardType = type;
        c->strBankCardTypeName = type == "0" ? "储蓄卡" : "信用卡";
        c->strBankCardNumber = "6225 8800 0000 1234";
        c->bHasCVV2 = cvv2;
        c->bHasEXPDT = validity;
        c->strSIGNCVV = "2";
        c->strSIGNEXPDT = "2";
        c->strSMSType = "1";
        session_->dataFilloutBankInfo = c;
        return c;
    }
    std::shared_ptr<Form> open() {
        auto form = std::make_shared<Form>();
        form->setMobile("13800138000");
        presentPlugInScreen(form);
        return form;
    }
    static std::vector<std::string> rows(const Form& form) {
        std::vector<std::string> out;
        for (const auto& row : form.arCells()) out.push_back(row->className());
        return out;
    }
    std::shared_ptr<platform::Button> next(const Form& form) { return form.cellAgreement()->btnNext(); }
    void type(const std::shared_ptr<platform::TextField>& field, const std::string& text) {
        ASSERT_TRUE(field);
        ASSERT_TRUE(driver.tap(field)) << driver.lastFailure();
        ASSERT_TRUE(driver.type(text));
    }
    // The picker's last month and year, 12/44.
    void chooseLastValidity(const Form& form) {
        ASSERT_TRUE(driver.tap(form.cellValidTime()->btnMonthAndYear())) << driver.lastFailure();
        auto picker = DropPickerView::Instance();
        ASSERT_TRUE(driver.pickRow(picker->menuPickerView(), 11, 0));
        ASSERT_TRUE(driver.pickRow(picker->menuPickerView(), long(form.maYear().size()) - 1, 1));
        ASSERT_TRUE(driver.tapText("确定"));
        driver.wait(DropPickerView::kSlide);
    }
    void fillAll(const Form& form) {
        ASSERT_NO_FATAL_FAILURE(type(form.cellName()->tfName(), "张三"));
        ASSERT_NO_FATAL_FAILURE(type(form.cellIDCard()->tfIDCard(), "11010519491231002X"));
        if (form.cellCVV2()) {
            ASSERT_NO_FATAL_FAILURE(type(form.cellCVV2()->tfCVV2(), "123"));
        }
        if (form.cellValidTime()) {
            ASSERT_NO_FATAL_FAILURE(chooseLastValidity(form));
        }
    }
    void close() {
        payer_->dismissViewControllerAnimatedCompletion(false);
        driver.settle();
    }
};

TEST_F(GatewayCardFormTest, RowsFollowTheCardTypeAndWhatTheBankAsks) {
    struct Case {
        std::string type;
        bool cvv2, validity;
        std::vector<std::string> rows;
    } cases[] = {
        {"0", true, true,
         {"BankInfoTitleCell", "BankCardInfoCell", "BankInfoMobileNOCell", "BankInfoNameCell", "BankInfoIDCardCell",
          "BankInfoAgreementCell"}},
        {"1", true, true,
         {"BankInfoTitleCell", "BankCardInfoCell", "BankInfoMobileNOCell", "BankInfoNameCell", "BankInfoIDCardCell",
          "BankInfoValidTimeCell", "BankInfoCVV2Cell", "BankInfoAgreementCell"}},
        {"1", false, true,
         {"BankInfoTitleCell", "BankCardInfoCell", "BankInfoMobileNOCell", "BankInfoNameCell", "BankInfoIDCardCell",
          "BankInfoValidTimeCell", "BankInfoAgreementCell"}},
        {"1", true, false,
         {"BankInfoTitleCell", "BankCardInfoCell", "BankInfoMobileNOCell", "BankInfoNameCell", "BankInfoIDCardCell",
          "BankInfoCVV2Cell", "BankInfoAgreementCell"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type + (c.cvv2 ? " cvv2" : "") + (c.validity ? " validity" : ""));
        card(c.type, c.cvv2, c.validity);
        auto form = open();
        EXPECT_TRUE(driver.findByText(Form::kTitle));
        EXPECT_EQ(rows(*form), c.rows);
        EXPECT_EQ(form->strCellName(), c.type == "0" ? "BankFillOutInfoCell" : "BankFillOutInfoCreditCardCell");
        EXPECT_EQ(session_->dataFilloutBankInfo->strBankCardNumber, "6225880000001234");
        auto mobile = form->cellMobileNO()->tfMobileNo();
        EXPECT_EQ(mobile->text(), "13800138000");
        EXPECT_FALSE(mobile->isEnabled());
        EXPECT_TRUE(form->isAgree());
        EXPECT_FALSE(next(*form)->isEnabled());
        close();
    }
}

TEST_F(GatewayCardFormTest, FieldRulesLightNext) {
    card();
    auto form = open();
    ASSERT_NO_FATAL_FAILURE(type(form->cellName()->tfName(), "张三"));
    auto id = form->cellIDCard()->tfIDCard();
    ASSERT_NO_FATAL_FAILURE(type(id, "1101051949123100"));
    EXPECT_FALSE(form->isIDCard());  // 16
    ASSERT_TRUE(driver.type("2"));
    EXPECT_FALSE(form->isIDCard());  // 17
    ASSERT_TRUE(driver.type("X"));
    EXPECT_TRUE(form->isIDCard());
    ASSERT_TRUE(driver.type("9"));
    EXPECT_EQ(id->text(), "11010519491231002X");  // a 19th is refused
    auto cvv2 = form->cellCVV2()->tfCVV2();
    ASSERT_NO_FATAL_FAILURE(type(cvv2, "1234"));
    EXPECT_EQ(cvv2->text(), "123");
    ASSERT_NO_FATAL_FAILURE(chooseLastValidity(*form));
    EXPECT_EQ(session_->dataFilloutBankInfo->strValidMonthAndYear, "12/44");
    EXPECT_EQ(form->cellValidTime()->btnMonthAndYear()->currentTitle(), "12/44");
    EXPECT_EQ(form->maYear().front(), "2015年");
    EXPECT_TRUE(next(*form)->isEnabled());

    ASSERT_TRUE(driver.tap(cvv2));
    ASSERT_TRUE(driver.deleteBackward());
    EXPECT_FALSE(next(*form)->isEnabled());  // the third digit deleted
    ASSERT_TRUE(driver.type("3"));
    EXPECT_TRUE(next(*form)->isEnabled());
    ASSERT_TRUE(driver.tap(form->cellAgreement()->btnCheck()));
    EXPECT_FALSE(next(*form)->isEnabled());
    ASSERT_TRUE(driver.tap(form->cellAgreement()->btnCheck()));
    EXPECT_TRUE(next(*form)->isEnabled());
}

struct Protection {
    const char* what;
    std::string sign;  // strSIGNCVV and strSIGNEXPDT
    bool agreement;
    bool encrypted;
    std::string cvv2, validity;  // what the stand-in recovers from 801226
};

class GatewayCardProtectionTest : public GatewayCardFormTest, public ::testing::WithParamInterface<Protection> {};

TEST_P(GatewayCardProtectionTest, CVV2AndValiditySentAsTheBankSays) {
    const auto& c = GetParam();
    session_->bHasBankCardAgreement = c.agreement;
    auto filled = card();
    filled->strSIGNCVV = c.sign;
    filled->strSIGNEXPDT = c.sign;
    server_->setReply("801225", "<SMSJRNNO>J9</SMSJRNNO><USRAUTHTYP>4</USRAUTHTYP>");
    auto form = open();
    ASSERT_NO_FATAL_FAILURE(fillAll(*form));
    ASSERT_TRUE(driver.tap(next(*form))) << driver.lastFailure();
    ASSERT_TRUE(await([&] { return !payer_->results.empty(); }));
    EXPECT_EQ(codes(), (std::vector<std::string>{"801590", "801225", "801226"}));  // no SMS screen
    auto key = received("801590").at(0);
    EXPECT_EQ(key.value("BNKNO"), "0308");
    EXPECT_EQ(key.value("CRDTYPE"), "1");
    auto sms = received("801225").at(0);
    EXPECT_EQ(sms.value("OPRMARK"), "3");
    EXPECT_EQ(sms.value("BNKMBLNO"), "13800138000");
    EXPECT_EQ(sms.value("IDNO"), "11010519491231002X");
    EXPECT_EQ(sms.value("CRDEXPDT"), "1244");
    EXPECT_EQ(sms.value("SUPAMT"), "10.50");
    auto pay = received("801226").at(0);
    EXPECT_EQ(pay.value("SMSJRNNO"), "J9");
    EXPECT_EQ(pay.value("SMSTYP"), "1");
    EXPECT_EQ(pay.value("SIGNFLG"), c.agreement ? "2" : "0");
    EXPECT_EQ(pay.cvv2.value_or(""), c.cvv2);
    EXPECT_EQ(pay.validity.value_or(""), c.validity);
    if (c.encrypted) EXPECT_NE(pay.value("CVV2"), "123");
    else EXPECT_EQ(pay.value("CVV2"), c.cvv2);
    ASSERT_TRUE(payer_->results[0].data);
    EXPECT_EQ(payer_->results[0].data->value("Success", ""), "支付成功");
    // The card's secrets go with its session.
    EXPECT_FALSE(filled->strCVV2.empty());
    Session::Instance()->clear();
    EXPECT_TRUE(filled->strCVV2.empty());
    EXPECT_TRUE(filled->strValidMonthAndYear.empty());
    EXPECT_TRUE(filled->strCVV2Encrypted.empty());
    EXPECT_TRUE(filled->strValidTimeEncrypted.empty());
}

INSTANTIATE_TEST_SUITE_P(Flags, GatewayCardProtectionTest,
                         ::testing::Values(Protection{"encrypted", "2", false, true, "123", "1244"},
                                           Protection{"typed", "1", false, false, "123", "1244"},
                                           Protection{"agreement", "2", true, false, "", ""}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(GatewayCardFormTest, AnSMSBankGoesToTheSMSCheckAndMissingEntriesAreNamed) {
    card("1", true, false);
    auto form = open();
    // Next is grey, but the form's own checks still name what is missing.
    form->NextAction(*next(*form));
    EXPECT_TRUE(await([] { return toastShows("请填写身份证"); }));
    ASSERT_NO_FATAL_FAILURE(type(form->cellName()->tfName(), "张三"));
    ASSERT_NO_FATAL_FAILURE(type(form->cellIDCard()->tfIDCard(), "110105194912310"));
    form->NextAction(*next(*form));
    EXPECT_TRUE(await([] { return toastShows("请填写CVV2"); }));
    EXPECT_TRUE(codes().empty());

    server_->setReply("801225", "<SMSJRNNO>J9</SMSJRNNO><USRAUTHTYP>1</USRAUTHTYP>");
    // A coupon larger than the order leaves the card nothing to pay, not a wrapped amount.
    session_->bPayTypeEcoupon = true;
    session_->nEcouponAvailableAmount = 2000;
    ASSERT_NO_FATAL_FAILURE(type(form->cellCVV2()->tfCVV2(), "123"));
    ASSERT_TRUE(driver.tap(next(*form))) << driver.lastFailure();
    ASSERT_TRUE(await([&] { return form->navigationController()->topViewController() != form; }));
    auto check = std::dynamic_pointer_cast<SMSCheckViewController>(form->navigationController()->topViewController());
    ASSERT_TRUE(check);
    EXPECT_TRUE(check->notNeedSendSMSWhenLoad());
    EXPECT_EQ(session_->strSMSJRNNO, "J9");
    EXPECT_EQ(session_->strIDNO, "110105194912310");
    EXPECT_EQ(session_->nSupAmountCosted, 0u);
    EXPECT_TRUE(session_->bPayTypeBank);
    EXPECT_TRUE(received("801226").empty());
}
