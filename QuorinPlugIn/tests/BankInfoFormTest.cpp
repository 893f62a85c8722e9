/*
 * Exercises the bank information form in both its shapes, the full page and the sheet over the
 * checkout, from the rows it shows to the payment it starts. Tests build a card record, set flags
 * on it and open the form, which reads the record and writes the payer's entries back into it.
 * After Next, the server's canned replies decide the road: an SMS code, a direct payment, the card
 * network or a stop. The session carries amounts, flags and serial numbers between these steps, so
 * tests set it before opening and check it afterwards.
 */
#include <algorithm>

#include "PlugInTestKit.h"
#include "QuorinPlugIn/BankCard/BankCardInfoCell.h"
#include "QuorinPlugIn/BankCard/BankInfoAgreementCell.h"
#include "QuorinPlugIn/BankCard/BankInfoCVV2Cell.h"
#include "QuorinPlugIn/BankCard/BankInfoIDCardCell.h"
#include "QuorinPlugIn/BankCard/BankInfoMobileNOCell.h"
#include "QuorinPlugIn/BankCard/BankInfoNameCell.h"
#include "QuorinPlugIn/BankCard/BankInfoProvinceCityCell.h"
#include "QuorinPlugIn/BankCard/BankInfoValidTimeCell.h"
#include "QuorinPlugIn/BankCard/KVFilloutBankInfoViewController.h"
#include "QuorinPlugIn/BankCard/KVSMSCheckViewController.h"
#include "QuorinPlugIn/BankCard/LargeMoneyUpgradeUpgoingSMSViewController.h"
#include "QuorinPlugIn/BankCard/YLBusinessViewController.h"
#include "QuorinPlugIn/BankCard/RuvexBankInfoSettingPwdCell.h"
#include "QuorinPlugIn/BankCard/RuvexFillBankInfoViewController.h"
#include "QuorinPlugIn/base/BaseDialogView.h"
#include "QuorinPlugIn/base/BaseNavView.h"
#include "QuorinPlugIn/base/DropPickerView.h"
#include "QuorinPlugIn/base/ImageTools.h"
#include "QuorinPlugIn/base/PopLoadingDialog.h"
#include "QuorinPlugIn/checkout/BankAgreementViewController.h"
#include "QuorinPlugIn/checkout/CheckoutSheet.h"
#include "QuorinPlugIn/checkout/RuvexPayDetailsViewController.h"
#include "QuorinPlugIn/checkout/RuvexPaySMSViewController.h"
#include "QuorinPlugIn/core/RuvexBankInfoData.h"
#include "platform/device/payment/CardPaymentClient.h"
#include "platform/ui/LayoutCheck.h"
#include "platform/foundation/Bundle.h"
#include "platform/ui/Button.h"
#include "platform/ui/InterfaceFile.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/testing/TestSupport.h"

using sandbox::PaymentStandIn;

namespace {

// Reduces rows to their class names, so that one comparison checks which rows there are and in
// what order, and a failure prints both lists.
std::vector<std::string> classesOf(const std::vector<platform::TableViewCellPtr>& rows) {
    std::vector<std::string> out;
    for (const auto& row : rows) out.push_back(row->className());
    return out;
}

// A credit card whose bank asks for every item but province and city, with the owner's details
// left empty. The number holds spaces on purpose: the form must strip them.
std::shared_ptr<RuvexBankInfoData> creditCard() {
    auto card = std::make_shared<RuvexBankInfoData>();
    card->strBankNO = "0308";
    card->strBankName = "招商银行";
    card->strBankCardType = "1";
    card->strBankCardTypeName = "信用卡";
    card->strBankCardNumber = "6225 8800 0000 1234";
    card->strBindType = "0";
    card->isShowBankInfo = card->isShowOwnerName = card->isShowOwnerIDNO = card->isShowBankMobileNo = true;
    card->isShowCVV2 = card->isShowEXPDT = true;
    card->isModifyUserInfo = true;
    return card;
}

// Built from the credit card, so the CVV2 and validity flags stay on. The form has to drop them
// for a debit card, and the row test relies on that.
std::shared_ptr<RuvexBankInfoData> debitCard() {
    auto card = creditCard();
    card->strBankNO = "0105";
    card->strBankName = "建设银行";
    card->strBankCardType = "0";
    card->strBankCardTypeName = "储蓄卡";
    card->isShowProvince = card->isShowCity = true;
    return card;
}

}  // namespace

// Checks the four interface files directly, without a form. Two sets carry the password row and
// two do not, each in a debit and a credit variant.
TEST(BankInfoCellSets, AgreementLastPasswordBeforeItAndCardDetailsOnlyForCredit) {
    // Returns the class names of the file's top-level views in file order; the checks on the last
    // and the second-last place depend on that order.
    const auto load = [](const std::string& name) {
        std::vector<std::string> out;
        for (auto& v : platform::InterfaceFile::loadNibNamedOwner(name, nullptr, platform::Bundle::named("QuorinLibBundle")))
            out.push_back(v->className());
        return out;
    };
    const auto has = [](const std::vector<std::string>& set, const std::string& cls) {
        return std::find(set.begin(), set.end(), cls) != set.end();
    };
    struct Case {
        const char* name;
        bool credit, password;
    };
    for (const Case& c : {Case{"BankInfoCell", false, true}, Case{"BankInfoCreditCardCell", true, true},
                          Case{"BankFillOutInfoCell", false, false}, Case{"BankFillOutInfoCreditCardCell", true, false}}) {
        SCOPED_TRACE(c.name);
        const auto set = load(c.name);
        ASSERT_GE(set.size(), 3u);
        EXPECT_EQ(set.back(), "BankInfoAgreementCell");
        // Compares two truth values, so a password row that should be absent fails as surely as a
        // missing one. The size check above keeps the index in range.
        EXPECT_EQ(set[set.size() - 2] == "RuvexBankInfoSettingPwdCell", c.password);
        EXPECT_EQ(has(set, "BankInfoValidTimeCell"), c.credit);
        EXPECT_EQ(has(set, "BankInfoCVV2Cell"), c.credit);
        EXPECT_TRUE(has(set, "BankInfoIDCardCell") && has(set, "BankInfoNameCell") && has(set, "BankInfoMobileNOCell"));
    }
}

// The month loses its unit and the year keeps its last two digits: 03月 and 2017年 become 03/17.
TEST(BankInfoFormRules, ValidityFromThePickerTexts) {
    EXPECT_EQ(BankInfoFormViewController::validityFromPicker("03月", "2017年"), "03/17");
    EXPECT_EQ(BankInfoFormViewController::validityFromPicker("12月", "2045年"), "12/45");
}

class BankInfoFormTest : public PlugInTest {
protected:
    void SetUp() override {
        PlugInTest::SetUp();
        enterAsHost(false);
        session_->bAccountPay = true;  // every opener sets it
        session_->strMobileNo = "13812345678";
        session_->strOrderNO = "PX20261227000001";
        // In hundredths, that is 12.34 yuan; the coupon test works out the card's share from it.
        session_->nOrderAmount = 1234;
    }
    // Every reply in before the stand-in goes, so that none fails into a later test.
    void TearDown() override {
        // A visible loading window means that a reply is still on its way, so it is polled until
        // it has gone.
        platform::testing::waitFor([this] {
            driver.settle();
            return !PopLoadingDialog::isVisible();
        });
        PlugInTest::TearDown();
    }
    // May be called several times in a test: what is shown is closed first. The card and the
    // registering flag are set before presenting, because the rows depend on them. card_ points to
    // the same record the form writes to, so tests can read the payer's entries from it.
    std::shared_ptr<KVFilloutBankInfoViewController> open(std::shared_ptr<RuvexBankInfoData> card, bool registering = false) {
        card_ = std::move(card);
        closeShown();
        auto form = std::make_shared<KVFilloutBankInfoViewController>();
        form->setABankInfoDataQuick(card_);
        form->setIsQuorinRegister(registering);
        presentPlugInScreen(form);
        driver.settle();
        return form;
    }
    void closeShown() {
        if (nav->presentedViewController()) nav->dismissViewControllerAnimatedCompletion(false);
        driver.settle();
    }
    // Gives null while the form has no agreement row, so a caller must expect that.
    static std::shared_ptr<platform::Button> next(const std::shared_ptr<KVFilloutBankInfoViewController>& form) {
        return form->cellAgreement() ? form->cellAgreement()->btnNext() : nullptr;
    }
    // A tap must give the field the focus before typing. A failure is recorded with the driver's
    // reason and also returned, so that the caller's ASSERT_TRUE can end the test.
    bool typeInto(const std::shared_ptr<platform::TextField>& field, const std::string& text) {
        if (!field || !driver.tap(field)) {
            ADD_FAILURE() << driver.lastFailure();
            return false;
        }
        return driver.type(text);
    }
    // Month and year are row positions counted from zero, not values: month 2 with year 1 gives
    // 03/17 in the tests below.
    void chooseValidity(const std::shared_ptr<KVFilloutBankInfoViewController>& form, long month, long year) {
        ASSERT_TRUE(driver.tap(form->cellValidTime()->btnMonthAndYear()));
        driver.settle();
        auto picker = DropPickerView::Instance();
        ASSERT_TRUE(driver.pickRow(picker->menuPickerView(), month, 0));
        ASSERT_TRUE(driver.pickRow(picker->menuPickerView(), year, 1));
        ASSERT_TRUE(driver.tapText("确定"));
        // The picker slides away after 确定; a tap made during the slide could miss the form below
        // it.
        driver.wait(DropPickerView::kSlide);
    }
    static void expectNoLayoutProblems(const platform::View& view) {
        for (const auto& problem : platform::LayoutCheck::check(view))
            ADD_FAILURE() << platform::LayoutCheck::describe(problem);
    }
    std::shared_ptr<RuvexBankInfoData> card_;
};

TEST_F(BankInfoFormTest, RowsFollowTheCardTypeTheBanksFlagsAndTheTwin) {
    auto credit = creditCard();
    credit->isShowProvince = true;  // a credit card never asks where it was opened
    auto form = open(credit);
    EXPECT_EQ(form->strCellName(), "BankInfoCreditCardCell");
    EXPECT_EQ(classesOf(form->arCells()),
              (std::vector<std::string>{"BankInfoTitleCell", "BankCardInfoCell", "BankInfoValidTimeCell", "BankInfoCVV2Cell",
                                        "BankInfoNameCell", "BankInfoIDCardCell", "BankInfoMobileNOCell",
                                        "BankInfoAgreementCell"}));
    EXPECT_EQ(form->tvFilloutBankInfo()->numberOfRowsInSection(0), 8);
    auto cardRow = std::dynamic_pointer_cast<BankCardInfoCell>(form->arCells()[1]);
    EXPECT_EQ(cardRow->bankCardTypeUITextField()->text(), "招商银行 信用卡");
    EXPECT_FALSE(cardRow->bankCardTypeUITextField()->isEnabled());
    EXPECT_EQ(card_->strBankCardNumber, "6225880000001234");
    // The consent's word ends where the agreement's link begins.
    expectNoLayoutProblems(*form->cellAgreement());

    // A debit card: never CVV2 or validity, even when asked; a registering payer sets a password.
    auto debit = debitCard();
    // Switching off isShowBankInfo removes the card row, which is why BankCardInfoCell is missing
    // from the next list.
    debit->isShowBankInfo = false;
    form = open(debit, true);
    EXPECT_EQ(classesOf(form->arCells()),
              (std::vector<std::string>{"BankInfoTitleCell", "BankInfoNameCell", "BankInfoIDCardCell",
                                        "BankInfoMobileNOCell", "BankInfoProvinceCityCell", "RuvexBankInfoSettingPwdCell",
                                        "BankInfoAgreementCell"}));
    EXPECT_FALSE(card_->isShowCVV2);
    EXPECT_FALSE(form->cellAgreement()->viewRegisterAgreement()->isHidden());
    expectNoLayoutProblems(*form->cellAgreement());

    // The sheet: no heading and no password, even for a registering payer.
    closeShown();
    auto sheet = std::make_shared<RuvexFillBankInfoViewController>();
    sheet->setABankInfoDataQuick(debitCard());
    sheet->setIsQuorinRegister(true);
    presentPlugInScreen(sheet);
    driver.settle();
    EXPECT_EQ(classesOf(sheet->arCells()),
              (std::vector<std::string>{"BankCardInfoCell", "BankInfoNameCell", "BankInfoIDCardCell", "BankInfoMobileNOCell",
                                        "BankInfoProvinceCityCell", "BankInfoAgreementCell"}));
    EXPECT_TRUE(sheet->cellAgreement()->viewRegisterAgreement()->isHidden());
}

// Two rules meet here: a field refuses input beyond its length, and each accepted change updates a
// flag that Next depends on. The fields are the ID number, mobile number, password and CVV2.
TEST_F(BankInfoFormTest, FieldLengthsSetTheFlagsAndRefuseWhatIsTooLong) {
    auto form = open(creditCard(), true);
    auto id = form->cellIDCard()->tfIDCard();
    // typed is added to what the field already holds; length and valid describe the field after
    // that.
    struct Step {
        const char* typed;
        std::size_t length;
        bool valid;
    };
    // A pasted number longer than 18 characters is refused whole.
    ASSERT_TRUE(driver.tap(id));
    ASSERT_TRUE(driver.paste("3301021990010112345"));
    EXPECT_EQ(id->text(), "");
    // 15 and 18 characters count, 16 and 17 do not, a 19th is refused.
    for (const Step& s : {Step{"330102900101123", 15, true}, Step{"4", 16, false}, Step{"5", 17, false},
                          Step{"X", 18, true}, Step{"9", 18, true}}) {
        // The steps build on each other: 15 characters, then 16, 17 and 18. The last 9 is refused,
        // so the length stays at 18 and the flag stays true.
        ASSERT_TRUE(driver.type(s.typed));
        EXPECT_EQ(id->text().size(), s.length) << s.typed;
        EXPECT_EQ(form->isIDCard(), s.valid) << s.typed;
    }
    auto mobile = form->cellMobileNO()->tfMobileNo();
    // Twelve digits are typed and eleven remain. The password below works alike: seven typed, six
    // kept.
    ASSERT_TRUE(typeInto(mobile, "138123456789"));
    EXPECT_EQ(mobile->text(), "13812345678");
    EXPECT_TRUE(form->isMobileValid());
    auto password = form->cellSettingPwd()->tfPassword();
    ASSERT_TRUE(typeInto(password, "2580147"));
    EXPECT_EQ(password->text(), "258014");
    EXPECT_TRUE(form->isPwd());
    EXPECT_TRUE(password->isSecureTextEntry());

    // CVV2: the third digit counts, a fourth is refused, a deletion keeps the flag.
    auto cvv2 = form->cellCVV2()->tfCVV2();
    form->TapAction();  // back to the top, where the CVV2 row is
    driver.settle();
    ASSERT_TRUE(typeInto(cvv2, "12"));
    EXPECT_FALSE(form->isCVV2Valid());
    ASSERT_TRUE(driver.type("34"));
    EXPECT_EQ(cvv2->text(), "123");
    EXPECT_TRUE(form->isCVV2Valid());
    // Two deletions turn 123 into 1. The flag alone therefore does not prove a full CVV2; pressing
    // Next looks at the entries again.
    ASSERT_TRUE(driver.deleteBackward(2));
    EXPECT_EQ(cvv2->text(), "1");
    EXPECT_TRUE(form->isCVV2Valid());

    // The eye shows the password and back.
    form->showPwdAction(*form->cellSettingPwd()->btnShowPw());
    EXPECT_FALSE(password->isSecureTextEntry());
    EXPECT_EQ(form->cellSettingPwd()->btnShowPw()->backgroundImageForState(platform::ControlStateNormal),
              ImageTools::bundleImage("Shape_eye.png"));
    form->showPwdAction(*form->cellSettingPwd()->btnShowPw());
    EXPECT_TRUE(password->isSecureTextEntry());
}

// Next needs every flag at once. Name, ID number and mobile are already valid from the card's
// prefilled values, so just CVV2 and validity are left to enter.
TEST_F(BankInfoFormTest, NextLightsWithCompleteEntriesAndTheClearButtonGreysIt) {
    auto card = creditCard();
    card->strOwnerName = "张三";
    card->strOwnerIDNO = "3301";  // a prefilled number counts whatever its length
    card->strBankMobileNo = "13800138000";
    auto form = open(card);
    EXPECT_TRUE(form->isNameValid());
    EXPECT_TRUE(form->isIDCard());
    EXPECT_TRUE(form->isMobileValid());
    EXPECT_FALSE(next(form)->isEnabled());
    ASSERT_TRUE(typeInto(form->cellCVV2()->tfCVV2(), "123"));
    EXPECT_FALSE(next(form)->isEnabled());  // no validity yet
    // The validity is the last missing entry. Choosing it writes 03/17 to both the button's title
    // and the card record, and Next lights up.
    chooseValidity(form, 2, 1);
    EXPECT_EQ(form->cellValidTime()->btnMonthAndYear()->currentTitle(), "03/17");
    EXPECT_EQ(card_->strValidTime, "03/17");
    EXPECT_TRUE(next(form)->isEnabled());
    EXPECT_EQ(next(form)->backgroundColor(), platform::Color::rgb(1, 133, 208));

    // The clear button greys Next though the flags hold; a keystroke elsewhere restores it.
    ASSERT_TRUE(driver.tap(form->cellCVV2()->tfCVV2()));
    form->cellCVV2()->tfCVV2()->clearText();
    EXPECT_FALSE(next(form)->isEnabled());
    EXPECT_EQ(next(form)->backgroundColor(), platform::Color::rgb(219, 219, 219));
    EXPECT_TRUE(form->isCVV2Valid());
    // The mobile field already holds eleven digits, so the 1 is refused, but the keystroke makes
    // the form work out Next again from its flags. As the CVV2 flag still holds, Next comes on
    // although that field is empty; the tap then ends in a message and no request is sent.
    ASSERT_TRUE(typeInto(form->cellMobileNO()->tfMobileNo(), "1"));  // refused, but judged
    EXPECT_TRUE(next(form)->isEnabled());
    ASSERT_TRUE(driver.tap(next(form)));
    EXPECT_TRUE(await([] { return toastShows(KVFilloutBankInfoViewController::kNoCVV2); }));
    EXPECT_TRUE(codes().empty());
    // Waits until the message has gone, so that it does not get in the way of the next tap.
    driver.wait(3);

    // Unticking the consent box greys Next.
    ASSERT_TRUE(driver.tap(form->cellAgreement()->btnCheck()));
    EXPECT_FALSE(form->isAgree());
    EXPECT_FALSE(next(form)->isEnabled());
    EXPECT_EQ(form->cellAgreement()->btnCheck()->backgroundImageForState(platform::ControlStateNormal),
              ImageTools::bundleImage("checkbox_normal_"));
}

// Each case completes one entry more than the one before, so the message shows which check stopped
// it. The order is mobile number, ID number, name, CVV2, validity. The first mobile number has ten
// digits, one too few.
TEST_F(BankInfoFormTest, NextChecksItsEntriesInOrder) {
    auto form = open(creditCard());
    struct Case {
        const char* mobile;
        const char* id;
        const char* name;
        const char* cvv2;
        const char* message;
    };
    for (const Case& c : {Case{"1381234567", "", "", "", KVFilloutBankInfoViewController::kBadMobile},
                          Case{"13812345678", "", "", "", KVFilloutBankInfoViewController::kNoIDNumber},
                          Case{"13812345678", "330102199001011234", "", "", KVFilloutBankInfoViewController::kNoName},
                          Case{"13812345678", "330102199001011234", "张三", "", KVFilloutBankInfoViewController::kNoCVV2},
                          Case{"13812345678", "330102199001011234", "张三", "123",
                               KVFilloutBankInfoViewController::kNoValidity}}) {
        SCOPED_TRACE(c.message);
        form->cellMobileNO()->tfMobileNo()->setText(c.mobile);
        form->cellIDCard()->tfIDCard()->setText(c.id);
        form->cellName()->tfName()->setText(c.name);
        form->cellCVV2()->tfCVV2()->setText(c.cvv2);
        // Called directly, because Next is disabled while entries are missing; this tests the
        // action's own checks and not the button.
        form->NextAction(*next(form));
        EXPECT_TRUE(await([&] { return toastShows(c.message); }));
        if (std::string(c.message) != KVFilloutBankInfoViewController::kBadMobile) {
            EXPECT_EQ(card_->strOwnerName, c.name);  // written before the checks that follow
            EXPECT_EQ(card_->strCVV2, c.cvv2);
        }
        // This card does not set isShowFolvaneAgreement and the flag ends as 1; the province test
        // sets it and expects 0. Both are set even though the form then refuses to go on.
        EXPECT_EQ(session_->strOpenFundFlag, "1");
        driver.wait(3);  // the toast goes
    }
    EXPECT_TRUE(codes().empty());
}

// Everything else is prefilled, so the missing province and city alone hold Next back. What is
// chosen appears by name on the button but is sent to the server as codes.
TEST_F(BankInfoFormTest, ProvinceAndCityOfADebitCard) {
    auto card = debitCard();
    card->strOwnerName = "张三";
    card->strOwnerIDNO = "330102199001011234";
    card->strBankMobileNo = "13800138000";
    card->isShowFolvaneAgreement = true;
    auto form = open(card);
    EXPECT_TRUE(form->bNeedProvinceCity());
    EXPECT_FALSE(next(form)->isEnabled());
    form->NextAction(*next(form));
    EXPECT_TRUE(await([] { return toastShows(KVFilloutBankInfoViewController::kNoProvinceCity); }));
    EXPECT_EQ(session_->strOpenFundFlag, "0");
    driver.wait(3);

    auto button = form->cellProvinceCity()->btnSelectProvinceAndCity();
    ASSERT_TRUE(driver.tap(button));
    driver.settle();
    auto picker = DropPickerView::Instance();
    // The row is looked up in the form's own list, so the test does not depend on where the
    // province stands in it.
    const auto province = std::find(form->arProvinces().begin(), form->arProvinces().end(), "河北省");
    ASSERT_NE(province, form->arProvinces().end());
    ASSERT_TRUE(driver.pickRow(picker->menuPickerView(), province - form->arProvinces().begin(), 0));
    // Choosing a province fills the picker's second column with its cities; the check makes sure
    // there is one before front() is read.
    ASSERT_FALSE(picker->maSecondTexts().empty());
    const std::string city = picker->maSecondTexts().front();
    ASSERT_TRUE(driver.tapText("确定"));
    driver.wait(DropPickerView::kSlide);
    EXPECT_EQ(button->currentTitle(), "河北省-" + city);
    EXPECT_EQ(form->strProvinceId(), "130000");
    EXPECT_TRUE(next(form)->isEnabled());
    ASSERT_TRUE(driver.tap(next(form)));
    ASSERT_TRUE(await([&] { return !received("801581").empty(); }));
    // The button reads 河北省 and a city, while CRDPROV carries 130000 and CRDCITY the form's city
    // code.
    EXPECT_EQ(received("801581")[0].value("CRDPROV"), "130000");
    EXPECT_EQ(received("801581")[0].value("CRDCITY"), form->strCityId());
    EXPECT_TRUE(await([&] { return presentedTop<KVSMSCheckViewController>() != nullptr; }));
}

// A rising run, a falling run and one repeated digit are each refused. All other entries are
// valid, so nothing else can stop Next, and no request may go out.
TEST_F(BankInfoFormTest, ARegisteringPayersPasswordMustNotBeARun) {
    auto card = debitCard();
    card->isShowProvince = card->isShowCity = false;
    card->strOwnerName = "张三";
    card->strOwnerIDNO = "330102199001011234";
    card->strBankMobileNo = "13800138000";
    auto form = open(card, true);
    auto password = form->cellSettingPwd()->tfPassword();
    for (const char* weak : {"123456", "654321", "777777"}) {
        SCOPED_TRACE(weak);
        password->setText(weak);
        form->NextAction(*next(form));
        EXPECT_TRUE(await([] { return toastShows(KVFilloutBankInfoViewController::kWeakPassword); }));
        driver.wait(3);
    }
    EXPECT_TRUE(codes().empty());
}

// Covers what follows a complete form: 801581 asks for the SMS code, and its answer chooses the
// next step. With the details prefilled, a test needs only to set the server's replies and press
// Next.
class ReservedInfoSubmissionTest : public BankInfoFormTest {
protected:
    // A debit card whose bank asks for name, ID and mobile, all prefilled: Next is ready.
    std::shared_ptr<KVFilloutBankInfoViewController> ready(bool registering = false) {
        auto card = debitCard();
        card->isShowProvince = card->isShowCity = false;
        card->strOwnerName = "张三";
        card->strOwnerIDNO = "330102199001011234";
        card->strBankMobileNo = "13800138000";
        return open(card, registering);
    }
    // Typing may have scrolled the form, so TapAction takes it back to the top and the layout
    // settles before the button is tapped. The form must already be complete, or the first
    // assertion fails.
    void pressNext(const std::shared_ptr<KVFilloutBankInfoViewController>& form) {
        form->TapAction();
        driver.settle();
        ASSERT_TRUE(next(form)->isEnabled());
        ASSERT_TRUE(driver.tap(next(form)));
    }
};

// Two requests in a fixed order: 801208 sets the password, and only its success sends 801581. The
// password row is then removed and its field emptied.
TEST_F(ReservedInfoSubmissionTest, ARegisteringPayerSetsThePasswordFirstThenAsksForTheCode) {
    auto form = ready(true);
    auto password = form->cellSettingPwd()->tfPassword();
    ASSERT_TRUE(typeInto(password, "135790"));
    pressNext(form);
    ASSERT_TRUE(await([&] { return presentedTop<KVSMSCheckViewController>() != nullptr; }));
    EXPECT_EQ(codes(), (std::vector<std::string>{"801208", "801581"}));
    const auto reset = received("801208").at(0);
    EXPECT_EQ(reset.value("MDFTYP"), "98");
    EXPECT_EQ(reset.payPassword, "135790");
    EXPECT_TRUE(session_->isQuorinResetPwdSuccess);
    EXPECT_EQ(classesOf(form->arCells()).back(), "BankInfoAgreementCell");
    // The form opened with seven rows: heading, card, name, ID number, mobile number, password and
    // agreement. The table's own count must follow the list, or the two would disagree about the
    // rows.
    EXPECT_EQ(form->arCells().size(), 6u);  // the password row is gone
    EXPECT_EQ(form->tvFilloutBankInfo()->numberOfRowsInSection(0), 6);
    EXPECT_EQ(password->text(), "");
    EXPECT_EQ(presentedTop<KVSMSCheckViewController>()->aBankInfoDataQuick(), card_);
    EXPECT_EQ(session_->strBankMobileNoForShow, "13800138000");
}

// A refusal ends the chain after the first request. The password row keeps its place before the
// agreement, so the payer can enter another password, and the session is not marked.
TEST_F(ReservedInfoSubmissionTest, APasswordRefusedByTheServerKeepsTheRow) {
    server_->queueReply("801208", "", "URM20001", "设置失败");
    auto form = ready(true);
    ASSERT_TRUE(typeInto(form->cellSettingPwd()->tfPassword(), "135790"));
    pressNext(form);
    ASSERT_TRUE(await([] { return alertShows("设置失败"); }));
    EXPECT_EQ(codes(), (std::vector<std::string>{"801208"}));
    EXPECT_EQ(classesOf(form->arCells())[form->arCells().size() - 2], "RuvexBankInfoSettingPwdCell");
    EXPECT_FALSE(session_->isQuorinResetPwdSuccess);
}

// The card pays what the coupons leave: 1234 - 200 = 1034, sent as 10.34. The account flag set at
// the start must be off afterwards, since this form pays by bank card.
TEST_F(ReservedInfoSubmissionTest, TheCodeRequestCarriesTheEntriesAndTheCardShare) {
    session_->bPayTypeEcoupon = true;
    session_->nEcouponAvailableAmount = 200;
    session_->bPayTypeAccount = true;
    auto card = creditCard();
    card->strOwnerName = "张三";
    card->strOwnerIDNO = "330102199001011234";
    card->strBankMobileNo = "13800138000";
    auto form = open(card);
    // Two replies are queued because the test sends 801581 twice, first with Next and then by
    // calling requestBankSMS.
    server_->queueReply("801581", "<USRAUTHTYP>9</USRAUTHTYP>");  // nothing follows: the form stays
    server_->queueReply("801581", "<USRAUTHTYP>9</USRAUTHTYP>");
    ASSERT_TRUE(typeInto(form->cellCVV2()->tfCVV2(), "123"));
    chooseValidity(form, 2, 1);
    pressNext(form);
    // The request reaches the server before its reply is handled, so the loading window must be
    // gone as well before the session is checked.
    ASSERT_TRUE(await([&] { return received("801581").size() == 1 && !PopLoadingDialog::isVisible(); }));
    auto sms = received("801581")[0];
    EXPECT_EQ(sms.value("SUPAMT"), "10.34");
    EXPECT_EQ(sms.value("CVV2"), "123");
    // The slash is dropped from the entry: 03/17 is sent as 0317.
    EXPECT_EQ(sms.value("CRDEXPDT"), "0317");
    EXPECT_EQ(sms.value("BNKCRDNO"), "6225880000001234");
    EXPECT_EQ(sms.value("IDNO"), "330102199001011234");
    EXPECT_EQ(sms.value("OPRMARK"), "2");  // none set
    EXPECT_EQ(sms.value("BINDTYPE"), "0");
    EXPECT_EQ(sms.value("ISREDPACK"), "1");
    EXPECT_TRUE(session_->bPayTypeBank);
    EXPECT_FALSE(session_->bPayTypeAccount);
    driver.settle();
    EXPECT_EQ(presentedTop<KVFilloutBankInfoViewController>(), form);  // the form stays

    // The mark changes both fields: with none set the request carried OPRMARK 2 and BINDTYPE 0,
    // and with 3 it carries 3 and 5. The card's own strBindType is still 0.
    card_->operationMark = "3";  // the card-number road binds for quick pay
    form->requestBankSMS();
    ASSERT_TRUE(await([&] { return received("801581").size() == 2; }));
    EXPECT_EQ(received("801581")[1].value("BINDTYPE"), "5");
    EXPECT_EQ(received("801581")[1].value("OPRMARK"), "3");
}

// This answer replaces the usual code page with one where the payer sends the message. The page
// needs the port, a full captcha address on the server's own origin and the serial number, which
// must match the one kept in the session.
TEST_F(ReservedInfoSubmissionTest, AnUpstreamSMSUpgradeOpensWithThePortAndTheCaptchaAddress) {
    server_->setReply("801581", PaymentStandIn::fixture("801581-upgrade"));
    auto form = ready();
    pressNext(form);
    ASSERT_TRUE(await([&] { return presentedTop<LargeMoneyUpgradeUpgoingSMSViewController>() != nullptr; }));
    auto upgrade = presentedTop<LargeMoneyUpgradeUpgoingSMSViewController>();
    EXPECT_EQ(upgrade->strSMSPort(), "1065800000");
    EXPECT_EQ(upgrade->strSMSAnswerURL(), "https://127.0.0.1:" + std::to_string(server_->port()) + "/captcha.png");
    EXPECT_EQ(upgrade->strSMSJRNNO(), session_->strSMSJRNNO);
    EXPECT_FALSE(upgrade->strSMSJRNNO().empty());
    EXPECT_EQ(session_->strSMSUpFlag, "1");
}

TEST_F(ReservedInfoSubmissionTest, TheRealNameDecisionPaysAtOnceOrChecksTheCardForTheWCYMRoad) {
    // No WCYM route for debit cards, RRCAUTHFLG "2": paid without an SMS code.
    server_->setReply("801581", PaymentStandIn::fixture("801581-risk"));
    auto form = ready();
    pressNext(form);
    ASSERT_TRUE(await([&] { return !payer_->results.empty(); }));
    EXPECT_EQ(codes(), (std::vector<std::string>{"801581", "801500"}));
    // An element that was not sent has no value. The account payment sends USRAUTHFLG, so its
    // absence shows which of the two payments under 801500 went out.
    EXPECT_FALSE(received("801500")[0].value("USRAUTHFLG"));  // the direct payment, not the account one
    ASSERT_TRUE(payer_->results[0].data);
    EXPECT_EQ(payer_->results[0].data->value("Success", ""), "支付成功");
}

// With the WCYM route open to debit cards, the same risk answer no longer pays at once. The card
// is first checked with 801212; if accepted, an account payment is made and the form hands over to
// the card network, and if refused, the form goes on as in the previous test.
TEST_F(ReservedInfoSubmissionTest, WithTheWCYMRouteTheCardCheckLeadsToTheCardNetworkOrBackToTheDecision) {
    session_->bIsDepositCardAvailableAccountWCYM = true;
    session_->strPayPW = "123456";  // accepted at sign-in
    server_->setReply("801581", PaymentStandIn::fixture("801581-risk"));
    // The card network's result must be set before Next is pressed, because the form hands over by
    // itself as soon as 801500 is answered.
    platform::CardPaymentClient::setNextResult(platform::Value{{"respCode", "9998"}});  // closed: no order query
    server_->setReply("801500", PaymentStandIn::fixture("801500-quickpay"));
    auto form = ready();
    pressNext(form);
    ASSERT_TRUE(await([&] { return form->handOff() != nullptr; }));
    EXPECT_FALSE(PopLoadingDialog::isVisible());
    EXPECT_EQ(codes(), (std::vector<std::string>{"801581", "801212", "801500"}));
    auto check = received("801212")[0];
    EXPECT_EQ(check.value("QUICKCHECK"), "3");
    EXPECT_EQ(check.value("QUERYQUICKPRA"), "0");
    auto pay = received("801500")[0];
    EXPECT_EQ(pay.value("USRAUTHFLG"), "Y");  // high risk
    // The session's number is 13812345678 and the card's is 13800138000; as they differ, the flag
    // is Y.
    EXPECT_EQ(pay.value("UPDPHONEFLG"), "Y");  // the bank's number is not the account's
    EXPECT_TRUE(session_->bAccountWCYMPay);
    EXPECT_FALSE(session_->bPayWithWCYMFlag);
    // The hand-off takes the order number and date from the answer to 801500, not from the
    // session, whose order number begins with PX.
    EXPECT_EQ(form->handOff()->orderNO(), "R20261227000001");
    EXPECT_EQ(form->handOff()->orderCreateDate(), "20261227");

    // A card check that refuses the road falls back to the decision kept from 801581.
    server_->clearReceived();
    // Clearing the received list first lets codes() show the second run alone. The same three
    // codes come back, but 801500 now lacks USRAUTHFLG: it is the direct payment.
    server_->setReply("801212", PaymentStandIn::fixture("801212-refused"));
    server_->setReply("801500", PaymentStandIn::fixture("801500"));
    form->requestBankSMS();
    ASSERT_TRUE(await([&] { return !payer_->results.empty(); }));
    EXPECT_EQ(codes(), (std::vector<std::string>{"801581", "801212", "801500"}));
    EXPECT_FALSE(received("801500")[0].value("USRAUTHFLG"));
}

// Two answers that keep the payment from finishing. The stop answer shows its text and then asks
// whether to give up; cancelling leaves the form usable, so the second half can send from it
// again.
TEST_F(ReservedInfoSubmissionTest, RiskAnswersStopOrAskForTheIDCard) {
    server_->setReply("801581", PaymentStandIn::fixture("801581-stop"));
    auto form = ready();
    pressNext(form);
    ASSERT_TRUE(await([] { return alertShows("该笔交易存在风险，已被拦截"); }));
    ASSERT_TRUE(driver.answerAlert("确定"));
    EXPECT_TRUE(await([] { return alertShows(RuvexBaseViewController::kGiveUp); }));
    ASSERT_TRUE(driver.answerAlert("取消"));
    driver.settle();

    // A direct payment answered with RRCAUTHFLG "3": the upload question; "取消" stays on the form.
    server_->setReply("801581", PaymentStandIn::fixture("801581-pay"));
    std::string body = PaymentStandIn::fixture("801500");
    // The element is 26 characters long: 12 for the opening tag, one digit and 13 for the closing
    // tag. If the fixture no longer held this text, find would return npos and replace would
    // throw.
    body.replace(body.find("<RRCAUTHFLG>0</RRCAUTHFLG>"), 26, "<RRCAUTHFLG>3</RRCAUTHFLG>");
    server_->setReply("801500", body);
    // Sends the code request again from the same form without pressing Next, so the entry checks
    // are not repeated.
    form->requestBankSMS();
    ASSERT_TRUE(await([] { return alertShows(RuvexPayDetailsViewController::kRiskUpload); }));
    ASSERT_TRUE(driver.answerAlert("取消"));
    driver.settle();
    EXPECT_TRUE(payer_->results.empty());
    EXPECT_EQ(presentedTop<KVFilloutBankInfoViewController>(), form);
}

// Here the element is cut out altogether, not changed. A missing RRCAUTHFLG must count as no risk,
// so the payment still ends in success and the host gets the merchant's order number.
TEST_F(ReservedInfoSubmissionTest, ADirectPaymentWithoutARiskFlagIsPaid) {
    server_->setReply("801581", PaymentStandIn::fixture("801581-pay"));
    std::string body = PaymentStandIn::fixture("801500");
    body.erase(body.find("<RRCAUTHFLG>0</RRCAUTHFLG>"), 26);
    server_->setReply("801500", body);
    auto form = ready();
    pressNext(form);
    ASSERT_TRUE(await([&] { return !payer_->results.empty(); }));
    ASSERT_TRUE(payer_->results[0].data);
    EXPECT_EQ(payer_->results[0].data->value("MerchantOrderNo", ""), "M20261227000001");
    // The serial number from the 801581 answer is kept in the session and must go out again with
    // the payment, which ties the two requests together.
    EXPECT_EQ(received("801500")[0].value("SMSJRNNO"), session_->strSMSJRNNO);
}

TEST_F(ReservedInfoSubmissionTest, TheSheetSlidesTheSMSSheetInOverTheCheckout) {
    closeShown();
    auto sheet = std::make_shared<RuvexFillBankInfoViewController>();
    auto card = debitCard();
    card->isShowProvince = card->isShowCity = false;
    card->strOwnerName = "张三";
    card->strOwnerIDNO = "330102199001011234";
    card->strBankMobileNo = "13800138000";
    sheet->setABankInfoDataQuick(card);
    // Loads the view first, because the container and the height constraint passed to the slide
    // below come from it.
    sheet->view();
    CheckoutSheet::slideInFromRight(nav, sheet, sheet->viewContainer(), sheet->viewConstraintHeight(), 0.3);
    driver.wait(0.3);
    auto button = sheet->cellAgreement()->btnNext();
    ASSERT_TRUE(button->isEnabled());
    ASSERT_TRUE(driver.tap(button));
    // The SMS sheet is added as a child controller of the navigation and not presented, so the
    // test searches the children and does not use presentedTop.
    ASSERT_TRUE(await([&] {
        for (const auto& child : nav->childViewControllers())
            if (std::dynamic_pointer_cast<RuvexPaySMSViewController>(child)) return true;
        return false;
    }));
    // Going back slides the sheet out, and its view leaves the screen only when the animation has
    // ended; hence the wait before the check.
    sheet->actionBtnNavBack(*button);
    driver.wait(RuvexFillBankInfoViewController::kSlideOut);
    EXPECT_TRUE(await([&] { return sheet->view()->superview() == nullptr; }));
}

// Opened from the pay-password dialog, the page's back puts the dialog back
// over the plug-in's screens and leaves the page.
TEST_F(BankInfoFormTest, BackFromThePageOpenedByTheDialogPutsTheDialogBack) {
    closeShown();
    auto dialog = std::make_shared<BaseDialogView>(platform::Rect{0, 0, 320, 200});
    session_->payPWDialogController = dialog;
    auto below = presentPlugInScreen(std::make_shared<RuvexBaseViewController>());
    driver.settle();
    auto plugInNav = below->navigationController();
    ASSERT_TRUE(plugInNav);
    // The case without the flag comes first, while the dialog is still attached nowhere; in the
    // other order the dialog put back by the first pass would spoil the second.
    for (bool fromDialog : {false, true}) {
        SCOPED_TRACE(fromDialog);
        auto form = std::make_shared<KVFilloutBankInfoViewController>();
        form->setABankInfoDataQuick(debitCard());
        form->setIsFromDialog(fromDialog);
        plugInNav->pushViewControllerAnimated(form, false);
        driver.settle();
        ASSERT_TRUE(form->viewBaseNav());
        ASSERT_TRUE(driver.tap(form->viewBaseNav()->btnBack()));
        driver.settle();
        EXPECT_EQ(plugInNav->topViewController(), below);
        // Compares two truth values: the dialog must be in the navigation's view after the second
        // pass and must not be there after the first.
        EXPECT_EQ(dialog->superview() == plugInNav->view(), fromDialog);
    }
    // Takes the dialog off the navigation's view before the screens are closed, so it does not
    // stay behind there.
    dialog->removeFromSuperview();
    closeShown();
}

// The agreement opens in two ways. From the full page it is pushed, with isFromDialogFillBank
// false; from the sheet it is presented, and the flag is true.
TEST_F(BankInfoFormTest, TheAgreementPageIsPushedFromThePageAndPresentedOverTheSheet) {
    auto form = open(debitCard());
    ASSERT_TRUE(driver.tap(form->cellAgreement()->btnAgreement()));
    ASSERT_TRUE(await([&] { return presentedTop<BankAgreementViewController>() != nullptr; }));
    EXPECT_FALSE(presentedTop<BankAgreementViewController>()->isFromDialogFillBank());

    closeShown();
    auto sheet = std::make_shared<RuvexFillBankInfoViewController>();
    sheet->setABankInfoDataQuick(debitCard());
    // As in the sliding test, the view is loaded before its container is handed to CheckoutSheet,
    // and the slide must end before the link is tapped.
    sheet->view();
    CheckoutSheet::slideInFromRight(nav, sheet, sheet->viewContainer(), sheet->viewConstraintHeight(), 0.3);
    driver.wait(0.3);
    ASSERT_TRUE(driver.tap(sheet->cellAgreement()->btnAgreement()));
    driver.settle();
    auto page = presentedTop<BankAgreementViewController>();  // in a navigation of its own
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->isFromDialogFillBank());
}
