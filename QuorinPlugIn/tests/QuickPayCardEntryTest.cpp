/*
 * Exercises the card entry screen from the typed digits, through the 801212 card check, to the
 * reserved information page filled by 8020014, and the bank limits table filled by 8020015.
 * Leaving the card field sends the check, and Next goes on only once its answer is in. Screens are
 * presented by payer_ in a navigation controller of their own, so pushed looks there and not at
 * nav. Some tests call TearDown and SetUp between runs to begin again with no recorded requests;
 * screens opened before that must not be used afterwards.
 */
#include "PlugInTestKit.h"
#include "QuorinPlugIn/BankCard/LabelGridView.h"
#include "QuorinPlugIn/BankCard/YLBankQuotasViewController.h"
#include "QuorinPlugIn/BankCard/YLBankReservedInfoObject.h"
#include "QuorinPlugIn/BankCard/YLInputBankCardViewController.h"
#include "QuorinPlugIn/BankCard/YLInputBankReservedInfoViewController.h"
#include "QuorinPlugIn/base/BaseNavView.h"
#include "QuorinPlugIn/base/PopLoadingDialog.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"

using sandbox::PaymentStandIn;

class QuickPayCardEntryTest : public PlugInTest {
protected:
    void SetUp() override {
        PlugInTest::SetUp();
        enterAsHost(false);
    }
    // Without a code the screen takes a card of whichever bank the check reports. With a code the
    // reported bank must match: a screen opened for 0102 refuses a card of 0105.
    std::shared_ptr<YLInputBankCardViewController> open(const std::string& bankCode = "") {
        auto entry = std::make_shared<YLInputBankCardViewController>();
        if (bankCode.empty()) {
            entry->setIsOtherBank(true);
        } else {
            entry->setStrBankCode(bankCode);
            // The name is the same for every code given, so the tip reads 请填写工商银行卡号 whichever code
            // a test passes.
            entry->setStrBankName("工商银行");
        }
        return presentPlugInScreen(entry);
    }
    void typeInto(const std::shared_ptr<platform::TextField>& field, const std::string& text) {
        ASSERT_TRUE(driver.tap(field));
        ASSERT_TRUE(driver.type(text));
    }
    template <class T>
    std::shared_ptr<T> pushed(const std::shared_ptr<platform::ViewController>& screen) {
        // Null both when the screen has no navigation controller and when another type of screen
        // is on top, so it can be polled until the wanted page arrives.
        auto nav = screen->navigationController();
        return nav ? std::dynamic_pointer_cast<T>(nav->topViewController()) : nullptr;
    }
};

TEST_F(QuickPayCardEntryTest, TheFieldsGroupTheCardAndNeedFifteenDigitsAndElevenForTheMobile) {
    auto entry = open("0102");
    EXPECT_EQ(entry->viewBaseNav()->lblTitle()->text(), "输入银行卡号");
    EXPECT_EQ(entry->lblBankTip()->text(), "请填写工商银行卡号");
    typeInto(entry->tfPhoneNumber(), "138001380001");  // a twelfth digit is undone
    EXPECT_EQ(entry->tfPhoneNumber()->text(), "13800138000");
    auto card = entry->tfCardNumber();
    // Thirteen digits, a dropped letter and one more digit make fourteen, one short of what Next
    // needs.
    typeInto(card, "1234567890123a4");  // a letter is dropped
    EXPECT_EQ(card->text(), "1234 5678 9012 34");
    EXPECT_FALSE(entry->btnNext()->isEnabled());
    // Five more digits make nineteen; the groups are formed anew as digits arrive, which leaves a
    // last group of three.
    ASSERT_TRUE(driver.type("56789"));
    EXPECT_EQ(card->text(), "1234 5678 9012 3456 789");
    EXPECT_TRUE(entry->btnNext()->isEnabled());
    ASSERT_TRUE(driver.type("0"));
    driver.type("1");  // a 21st digit
    EXPECT_EQ(card->text(), "1234 5678 9012 3456 7890");
    EXPECT_TRUE(entry->isCardValid());
    EXPECT_TRUE(codes().empty());  // still in the field: no check yet
    // Leaving the field checks the card; that check belongs to this test, not the next.
    ASSERT_TRUE(card->resignFirstResponder());
    // Waits for the answer to be handled as well as for the request to arrive, so that no reply is
    // still on its way when the test ends.
    ASSERT_TRUE(await([&] { return !received("801212").empty() && !entry->isQueryingCardNumberSupportWCYM(); }));
}

TEST_F(QuickPayCardEntryTest, TypedAndPastedTextKeepsTheCardAndMobileRules) {
    enum class Field { card, mobile };
    const struct {
        Field field;
        // Typing is judged one character at a time, so digits beyond the limit are dropped and the
        // first ones stay. A paste is judged as a whole: other characters are stripped, but one
        // digit too many undoes all of it.
        bool pasted;
        // In the rows a literal breaks off after the last hex escape, because such an escape would
        // take in the digits that follow it.
        const char* text;
        // An undone paste leaves the empty string, since the field is cleared before each row.
        const char* shown;
    } cases[] = {
        // The reserved mobile: digits only, at most eleven.
        {Field::mobile, false, "138a0013\xF0\x9F\x98\x80" "8000 9", "13800138000"},
        {Field::mobile, true, "138-0013 8000", "13800138000"},
        {Field::mobile, true, "138001380001", ""},  // twelve digits: the paste is undone
        // The card number: digits only, at most twenty, in groups of four (last: leaving it checks the card).
        {Field::card, false, "6222a0202 \xF0\x9F\x98\x80" "0000123", "6222 0202 0000 123"},
        {Field::card, false, "6222020200001234567890", "6222 0202 0000 1234 5678"},
        {Field::card, true, "6222-0202 ab0000 1234", "6222 0202 0000 1234"},
        {Field::card, true, "622202020000123456789", ""},  // 21 digits: the paste is undone
    };
    auto entry = open("0102");
    // One screen serves all rows. Mobile rows must stay ahead of card rows: going from a full card
    // number to the mobile field would send a check and break the last expectation.
    for (const auto& c : cases) {
        auto field = c.field == Field::card ? entry->tfCardNumber() : entry->tfPhoneNumber();
        ASSERT_TRUE(driver.tap(field));
        ASSERT_TRUE(driver.clearText());
        if (c.pasted)
            ASSERT_TRUE(driver.paste(c.text)) << c.text;
        else
            ASSERT_TRUE(driver.type(c.text)) << c.text;
        EXPECT_EQ(field->text(), c.shown) << (c.pasted ? "pasted " : "typed ") << c.text;
    }
    EXPECT_TRUE(codes().empty());
}

TEST_F(QuickPayCardEntryTest, NextDuringTheCardCheckWaitsForItThenFetchesTheReservedInformation) {
    server_->setReply("801212", "<NOMAGONLYSUP>1</NOMAGONLYSUP><BNKNO>0105</BNKNO><CAPCORGNM>建设银行</CAPCORGNM>"
                                "<CRDTYPE>0</CRDTYPE>");
    // The check is still out when Next is pressed, however soon a kept connection would bring its answer.
    auto check = server_->hold("801212");
    // Opened without a bank code, so the 0105 of the reply is accepted and ends up as the screen's
    // own code.
    auto entry = open();
    EXPECT_EQ(entry->lblBankTip()->text(), "请填写银行卡卡号");
    typeInto(entry->tfPhoneNumber(), "13800138000");
    typeInto(entry->tfCardNumber(), "6217000010001234");
    ASSERT_TRUE(driver.tap(entry->btnNext()));  // leaves the card field: the check goes out
    // The press is remembered while the check is out, and the answer then carries it on without a
    // second press.
    EXPECT_TRUE(entry->isWillBecomeFocusNextButton());
    ASSERT_TRUE(await([&] { return check->caught(); }));
    // Gives a page pushed too early the chance to show before its absence is checked.
    driver.settle();
    EXPECT_TRUE(entry->isQueryingCardNumberSupportWCYM());
    EXPECT_FALSE(pushed<YLInputBankReservedInfoViewController>(entry));
    check->release();
    ASSERT_TRUE(await([&] { return pushed<YLInputBankReservedInfoViewController>(entry) != nullptr; }));
    // Exactly one check and one reserved query, in this order: the remembered press does not
    // repeat the check.
    EXPECT_EQ(codes(), (std::vector<std::string>{"801212", "8020014"}));
    const auto asked = received("801212").at(0);
    // The number goes out without the spaces that group it in the field.
    EXPECT_EQ(asked.value("BNKCRDNO"), "6217000010001234");
    EXPECT_EQ(asked.value("QUICKCHECK"), "2");
    EXPECT_EQ(asked.value("QUERYQUICKPRA"), "0");
    EXPECT_EQ(asked.value("BNKMBLNOQRY"), "13800138000");
    EXPECT_EQ(received("8020014").at(0).value("CAPCRDNO"), "6217000010001234");
    auto info = pushed<YLInputBankReservedInfoViewController>(entry)->reservedInfo();
    ASSERT_TRUE(info);
    // Bank name, card type and code are those of the 801212 reply. The owner's name is not in that
    // reply and comes with the second one.
    EXPECT_EQ(info->strBankName, "建设银行");
    EXPECT_EQ(info->strBankCardType, "0");
    EXPECT_EQ(info->strBankCode, "0105");
    EXPECT_EQ(info->strName, "张三");
    EXPECT_EQ(entry->strBankCode(), "0105");
}

TEST_F(QuickPayCardEntryTest, ACardOfAnotherBankOrNotSupportedIsRefusedWithoutTheReservedQuery) {
    struct Case {
        std::string reply, toast;
    };
    // Each row fails for one reason only: the first card is supported but belongs to 0105 instead
    // of 0102, the second is of the right bank but not supported.
    const Case cases[] = {
        {"<NOMAGONLYSUP>1</NOMAGONLYSUP><BNKNO>0105</BNKNO>", YLInputBankCardViewController::kOtherBank},
        {"<NOMAGONLYSUP>N</NOMAGONLYSUP><BNKNO>0102</BNKNO>", YLInputBankCardViewController::kNotSupported},
    };
    for (const auto& c : cases) {
        server_->setReply("801212", c.reply);
        auto entry = open("0102");
        typeInto(entry->tfCardNumber(), "6217000010001234");
        ASSERT_TRUE(driver.tap(entry->btnNext()));
        ASSERT_TRUE(await([&] { return toastShows(c.toast); })) << c.toast;
        // The refusal ends the flow at the check; 8020014 is not asked.
        EXPECT_EQ(codes(), (std::vector<std::string>{"801212"}));
        // The mobile number as it stands, here none.
        EXPECT_EQ(received("801212").at(0).value("ISBNKMBLNOQRYFLG"), "0");
        EXPECT_FALSE(entry->isQueryingCardNumberSupportWCYM());
        // Each row expects a single request in codes(), so the records must start empty. The
        // closing SetUp also pairs with the TearDown that the framework runs after the test.
        TearDown();
        SetUp();
    }
}

TEST_F(QuickPayCardEntryTest, AFailedCheckLetsNextWorkAgainAndTheLimitsLinkChecksNothing) {
    // The failure is queued for the first check only, so the later press of Next can get through.
    server_->queueReply("801212", "", "CRD00001", "查询失败");
    auto entry = open();
    typeInto(entry->tfCardNumber(), "6217000010001234");
    typeInto(entry->tfPhoneNumber(), "13800138000");  // leaving the card field checks it
    ASSERT_TRUE(await([&] { return alertShows("查询失败"); }));
    EXPECT_FALSE(entry->isQueryingCardNumberSupportWCYM());
    // The alert has to be answered before the screen beneath it can be used again.
    driver.answerAlert("确定");
    ASSERT_TRUE(driver.tap(entry->btnNext()));
    ASSERT_TRUE(await([&] { return !received("8020014").empty(); }));
    ASSERT_TRUE(await([&] { return pushed<YLInputBankReservedInfoViewController>(entry) != nullptr; }));

    TearDown();
    SetUp();
    auto other = open();
    typeInto(other->tfCardNumber(), "6217000010001234");
    // Called directly while the card field, with sixteen digits in it, is still being edited; the
    // button merely serves as the sender.
    other->showBankQuotas(*other->btnNext());
    ASSERT_TRUE(await([&] { return pushed<YLBankQuotasViewController>(other) != nullptr; }));
    ASSERT_TRUE(await([&] { return !received("8020015").empty(); }));
    // Checked after the limits request has arrived, not right after the call, when a check might
    // still have been on its way.
    EXPECT_TRUE(received("801212").empty());
}

TEST_F(QuickPayCardEntryTest, TheLimitsTableShowsEachBanksCardTypesAndLimits) {
    // C, D and O have their own wording; an unknown flag is shown as it came, and an empty one
    // stays empty.
    for (const auto& [flag, shown] : std::vector<std::pair<std::string, std::string>>{
             {"C", "借"}, {"D", "贷"}, {"O", "借、贷"}, {"X", "X"}, {"", ""}})
        EXPECT_EQ(YLBankQuotasViewController::cardTypesShown(flag), shown) << flag;

    // The added record has no card types. With it the table has five rows: the heading, three
    // records of the fixture and this one.
    server_->setReply("8020015", PaymentStandIn::fixture("8020015") +
                                     "<REC><CAPCORG>0410</CAPCORG><CORGNM>平安银行</CORGNM><MAXDAMT>1</MAXDAMT></REC>");
    auto quotas = presentPlugInScreen(std::make_shared<YLBankQuotasViewController>());
    EXPECT_EQ(quotas->viewBaseNav()->lblTitle()->text(), "银行限额");
    ASSERT_TRUE(await([&] { return quotas->quotasGrid() != nullptr; }));
    auto grid = quotas->quotasGrid();
    ASSERT_EQ(grid->rowCount(), 5u);
    // Row 0 is the heading, so the first record is in row 1.
    auto text = [&](std::size_t row, std::size_t column) { return grid->labelAt(row, column)->text(); };
    EXPECT_EQ(text(0, 0), "银行");
    EXPECT_EQ(text(0, 1), "支持卡种");
    EXPECT_EQ(text(0, 2), "单日");
    EXPECT_EQ(text(0, 3), "单月");
    EXPECT_EQ(text(1, 0), "建设银行");
    EXPECT_EQ(text(1, 1), "借、贷");
    EXPECT_EQ(text(1, 2), "50000");
    EXPECT_EQ(text(1, 3), "200000");
    EXPECT_EQ(text(2, 1), "借");
    EXPECT_EQ(text(3, 1), "贷");
    // A record without its card types keeps its own limits beside an empty cell.
    EXPECT_EQ(text(4, 1), "");
    EXPECT_EQ(text(4, 2), "1");
    const auto& widths = grid->columnWidths();
    EXPECT_DOUBLE_EQ(widths[0], 2 * widths[1]);
    EXPECT_DOUBLE_EQ(grid->frame().origin.x, 10);
    EXPECT_DOUBLE_EQ(quotas->quotasScrollView()->contentSize().height, grid->frame().height() + 84);

    TearDown();
    SetUp();
    server_->setReply("8020015", "");
    auto empty = presentPlugInScreen(std::make_shared<YLBankQuotasViewController>());
    // With no records no grid appears that could be waited for, so the wait is for the request to
    // arrive and for no loading dialog to be pending.
    ASSERT_TRUE(await([&] { return !received("8020015").empty() && PopLoadingDialog::pending() == 0; }));
    driver.settle();
    EXPECT_EQ(empty->quotasGrid(), nullptr);
}
