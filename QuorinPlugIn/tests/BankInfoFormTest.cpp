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
#include "QuorinPlugIn/BankCard/RuvexBankInfoSettingPwdCell.h"
#include "QuorinPlugIn/BankCard/RuvexFillBankInfoViewController.h"
#include "QuorinPlugIn/base/DropPickerView.h"
#include "QuorinPlugIn/base/ImageTools.h"
#include "QuorinPlugIn/core/RuvexBankInfoData.h"
#include "platform/foundation/Bundle.h"
#include "platform/ui/Button.h"
#include "platform/ui/InterfaceFile.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"

namespace {

std::vector<std::string> classesOf(const std::vector<platform::TableViewCellPtr>& rows) {
    std::vector<std::string> out;
    for (const auto& row : rows) out.push_back(row->className());
    return out;
}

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

TEST(BankInfoCellSets, AgreementLastPasswordBeforeItAndCardDetailsOnlyForCredit) {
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
        EXPECT_EQ(set[set.size() - 2] == "RuvexBankInfoSettingPwdCell", c.password);
        EXPECT_EQ(has(set, "BankInfoValidTimeCell"), c.credit);
        EXPECT_EQ(has(set, "BankInfoCVV2Cell"), c.credit);
        EXPECT_TRUE(has(set, "BankInfoIDCardCell") && has(set, "BankInfoNameCell") && has(set, "BankInfoMobileNOCell"));
    }
}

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
        session_->nOrderAmount = 1234;
    }
    std::shared_ptr<KVFilloutBankInfoViewController> open(std::shared_ptr<RuvexBankInfoData> card, bool registering = false) {
        card_ = std::move(card);
        closeShown();
        auto form = std::make_shared<KVFilloutBankInfoViewController>();
        form->setABankInfoDataQuick(card_);
        form->setIsQuorinRegister(registering);
        presentPlugInScreen(form);
        driver_.settle();
        return form;
    }
    void closeShown() {
        if (nav_->presentedViewController()) nav_->dismissViewControllerAnimatedCompletion(false);
        driver_.settle();
    }
    static std::shared_ptr<platform::Button> next(const std::shared_ptr<KVFilloutBankInfoViewController>& form) {
        return form->cellAgreement() ? form->cellAgreement()->btnNext() : nullptr;
    }
    bool typeInto(const std::shared_ptr<platform::TextField>& field, const std::string& text) {
        if (!field || !driver_.tap(field)) {
            ADD_FAILURE() << driver_.lastFailure();
            return false;
        }
        return driver_.type(text);
    }
    void chooseValidity(const std::shared_ptr<KVFilloutBankInfoViewController>& form, long month, long year) {
        ASSERT_TRUE(driver_.tap(form->cellValidTime()->btnMonthAndYear()));
        driver_.settle();
        auto picker = DropPickerView::Instance();
        ASSERT_TRUE(driver_.pickRow(picker->menuPickerView(), month, 0));
        ASSERT_TRUE(driver_.pickRow(picker->menuPickerView(), year, 1));
        ASSERT_TRUE(driver_.tapText("确定"));
        driver_.wait(DropPickerView::kSlide);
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

    // A debit card: never CVV2 or validity, even when asked; a registering payer sets a password.
    auto debit = debitCard();
    debit->isShowBankInfo = false;
    form = open(debit, true);
    EXPECT_EQ(classesOf(form->arCells()),
              (std::vector<std::string>{"BankInfoTitleCell", "BankInfoNameCell", "BankInfoIDCardCell",
                                        "BankInfoMobileNOCell", "BankInfoProvinceCityCell", "RuvexBankInfoSettingPwdCell",
                                        "BankInfoAgreementCell"}));
    EXPECT_FALSE(card_->isShowCVV2);
    EXPECT_FALSE(form->cellAgreement()->viewRegisterAgreement()->isHidden());

    // The sheet: no heading and no password, even for a registering payer.
    closeShown();
    auto sheet = std::make_shared<RuvexFillBankInfoViewController>();
    sheet->setABankInfoDataQuick(debitCard());
    sheet->setIsQuorinRegister(true);
    presentPlugInScreen(sheet);
    driver_.settle();
    EXPECT_EQ(classesOf(sheet->arCells()),
              (std::vector<std::string>{"BankCardInfoCell", "BankInfoNameCell", "BankInfoIDCardCell", "BankInfoMobileNOCell",
                                        "BankInfoProvinceCityCell", "BankInfoAgreementCell"}));
    EXPECT_TRUE(sheet->cellAgreement()->viewRegisterAgreement()->isHidden());
}

TEST_F(BankInfoFormTest, FieldLengthsSetTheFlagsAndRefuseWhatIsTooLong) {
    auto form = open(creditCard(), true);
    auto id = form->cellIDCard()->tfIDCard();
    struct Step {
        const char* typed;
        std::size_t length;
        bool valid;
    };
    // 15 and 18 characters count, 16 and 17 do not, a 19th is refused.
    ASSERT_TRUE(driver_.tap(id));
    for (const Step& s : {Step{"330102900101123", 15, true}, Step{"4", 16, false}, Step{"5", 17, false},
                          Step{"X", 18, true}, Step{"9", 18, true}}) {
        ASSERT_TRUE(driver_.type(s.typed));
        EXPECT_EQ(id->text().size(), s.length) << s.typed;
        EXPECT_EQ(form->isIDCard(), s.valid) << s.typed;
    }
    auto mobile = form->cellMobileNO()->tfMobileNo();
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
    driver_.settle();
    ASSERT_TRUE(typeInto(cvv2, "12"));
    EXPECT_FALSE(form->isCVV2Valid());
    ASSERT_TRUE(driver_.type("34"));
    EXPECT_EQ(cvv2->text(), "123");
    EXPECT_TRUE(form->isCVV2Valid());
    ASSERT_TRUE(driver_.deleteBackward(2));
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
    chooseValidity(form, 2, 1);
    EXPECT_EQ(form->cellValidTime()->btnMonthAndYear()->currentTitle(), "03/17");
    EXPECT_EQ(card_->strValidTime, "03/17");
    EXPECT_TRUE(next(form)->isEnabled());
    EXPECT_EQ(next(form)->backgroundColor(), platform::Color::rgb(1, 133, 208));

    // The clear button greys Next though the flags hold; a keystroke elsewhere restores it.
    ASSERT_TRUE(driver_.tap(form->cellCVV2()->tfCVV2()));
    form->cellCVV2()->tfCVV2()->clearText();
    EXPECT_FALSE(next(form)->isEnabled());
    EXPECT_EQ(next(form)->backgroundColor(), platform::Color::rgb(219, 219, 219));
    EXPECT_TRUE(form->isCVV2Valid());
    ASSERT_TRUE(typeInto(form->cellMobileNO()->tfMobileNo(), "1"));  // refused, but judged
    EXPECT_TRUE(next(form)->isEnabled());
    ASSERT_TRUE(driver_.tap(next(form)));
    EXPECT_TRUE(await([] { return toastShows(KVFilloutBankInfoViewController::kNoCVV2); }));
    EXPECT_TRUE(codes().empty());
    driver_.wait(3);

    // Unticking the consent box greys Next.
    ASSERT_TRUE(driver_.tap(form->cellAgreement()->btnCheck()));
    EXPECT_FALSE(form->isAgree());
    EXPECT_FALSE(next(form)->isEnabled());
    EXPECT_EQ(form->cellAgreement()->btnCheck()->backgroundImageForState(platform::ControlStateNormal),
              ImageTools::bundleImage("checkbox_normal_"));
}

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
        form->NextAction(*next(form));
        EXPECT_TRUE(await([&] { return toastShows(c.message); }));
        if (std::string(c.message) != KVFilloutBankInfoViewController::kBadMobile) {
            EXPECT_EQ(card_->strOwnerName, c.name);  // written before the checks that follow
            EXPECT_EQ(card_->strCVV2, c.cvv2);
        }
        EXPECT_EQ(session_->strOpenFundFlag, "1");
        driver_.wait(3);  // the toast goes
    }
    EXPECT_TRUE(codes().empty());
}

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
    driver_.wait(3);

    auto button = form->cellProvinceCity()->btnSelectProvinceAndCity();
    ASSERT_TRUE(driver_.tap(button));
    driver_.settle();
    auto picker = DropPickerView::Instance();
    const auto province = std::find(form->arProvinces().begin(), form->arProvinces().end(), "河北省");
    ASSERT_NE(province, form->arProvinces().end());
    ASSERT_TRUE(driver_.pickRow(picker->menuPickerView(), province - form->arProvinces().begin(), 0));
    ASSERT_FALSE(picker->maSecondTexts().empty());
    const std::string city = picker->maSecondTexts().front();
    ASSERT_TRUE(driver_.tapText("确定"));
    driver_.wait(DropPickerView::kSlide);
    EXPECT_EQ(button->currentTitle(), "河北省-" + city);
    EXPECT_EQ(form->strProvinceId(), "130000");
    EXPECT_TRUE(next(form)->isEnabled());
    ASSERT_TRUE(driver_.tap(next(form)));
    ASSERT_TRUE(await([&] { return !received("801581").empty(); }));
    EXPECT_EQ(received("801581")[0].value("CRDPROV"), "130000");
    EXPECT_EQ(received("801581")[0].value("CRDCITY"), form->strCityId());
}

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
        driver_.wait(3);
    }
    EXPECT_TRUE(codes().empty());
}
