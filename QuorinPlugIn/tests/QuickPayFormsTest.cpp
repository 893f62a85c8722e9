/*
 * Opens the reserved information form on hand-made records and follows it to the 801226 payment
 * request and the start of the card client. The record's sign flag decides which fields are filled
 * in, while the ID number's length and the agreement box decide whether Next is enabled. The field
 * shows a stored ID number masked, so the tests compare the field, the request and the record
 * separately. Each row of a table opens its own form and must close it before the next is
 * presented.
 */
#include "PlugInTestKit.h"
#include "QuorinPlugIn/BankCard/YLBankReservedInfoObject.h"
#include "QuorinPlugIn/BankCard/YLInputBankReservedInfoViewController.h"
#include "QuorinPlugIn/core/FilloutQuorinBankInfoData.h"
#include "platform/device/payment/CardPaymentClient.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"

using sandbox::PaymentStandIn;

namespace {

// Eighteen characters, the full length the form asks for, with a letter at the end.
const char* const kID = "11010519491231002X";

// Makes a new record on each call. Next writes a changed ID number back to the form's record, so
// rows sharing one would affect each other.
std::shared_ptr<YLBankReservedInfoObject> reservedRecord(const std::string& signFlag, const std::string& id,
                                                         const std::string& cardType = "0") {
    auto info = std::make_shared<YLBankReservedInfoObject>();
    info->strBankName = "招商银行";
    info->strBankCardType = cardType;
    info->strBankCode = "0308";
    info->strBankNumber = "6225880200001234";
    info->strBankPhone = "13800138000";
    info->strName = "张三";
    info->strIDNumber = id;
    info->strSignFlag = signFlag;
    return info;
}

}  // namespace

class ReservedInfoFormTest : public PlugInTest {
protected:
    void SetUp() override {
        PlugInTest::SetUp();
        enterAsHost(false);
        session_->strOrderNO = "PX20261227000001";
        // Goes out as ORDERSESSION in the payment request.
        session_->strOrderSession = "SESS-1";
    }
    std::shared_ptr<YLInputBankReservedInfoViewController> open(std::shared_ptr<YLBankReservedInfoObject> info) {
        auto form = std::make_shared<YLInputBankReservedInfoViewController>();
        // The record is set before the form is presented, so it is there when the fields are first
        // filled.
        form->setReservedInfo(std::move(info));
        return presentPlugInScreen(form);
    }
    void close() {
        payer_->dismissViewControllerAnimatedCompletion(false);
        driver.settle();
    }
};

TEST_F(ReservedInfoFormTest, SignFlagDecidesWhatIsFilledIn) {
    // S fills in the owner's name, and the ID number too if it is complete: "12" is left out and
    // Next stays disabled. F and an empty flag leave both fields empty. Card type 0 adds 储蓄卡 and 1
    // adds 信用卡, while 9 leaves the bank's name alone.
    struct Case {
        std::string flag, id, cardType;
        std::string shownType, shownName, shownID;
        bool next;
    } cases[] = {
        {"S", kID, "0", "招商银行 储蓄卡", "张三", "1****************X", true},
        {"S", "12", "1", "招商银行 信用卡", "张三", "", false},
        {"F", kID, "9", "招商银行", "", "", false},
        {"", kID, "0", "招商银行 储蓄卡", "", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flag + "/" + c.id);
        auto form = open(reservedRecord(c.flag, c.id, c.cardType));
        EXPECT_TRUE(driver.findByText(YLInputBankReservedInfoViewController::kTitle));
        EXPECT_EQ(form->tfCardType()->text(), c.shownType);
        EXPECT_FALSE(form->tfCardType()->isEnabled());
        EXPECT_EQ(form->tfCardOwnerName()->text(), c.shownName);
        EXPECT_EQ(form->tfIDNumber()->text(), c.shownID);
        EXPECT_EQ(form->btnNext()->isEnabled(), c.next);
        if (!c.shownName.empty()) {
            EXPECT_EQ(form->tfCardOwnerName()->textColor(), platform::Color::rgb(90, 97, 100));
        }
        close();
    }
}

TEST_F(ReservedInfoFormTest, IDFieldTakesAtMostEighteenAndTheBoxGatesNext) {
    // The incomplete "12" is not filled in, so typing starts from an empty field.
    auto form = open(reservedRecord("S", "12"));
    auto id = form->tfIDNumber();
    ASSERT_TRUE(driver.tap(id));
    ASSERT_TRUE(driver.type("11010519491231002"));
    EXPECT_FALSE(form->btnNext()->isEnabled());  // 17
    ASSERT_TRUE(driver.type("X"));
    EXPECT_TRUE(form->btnNext()->isEnabled());
    // A 19th character, typed with the caret inside, is undone with the caret where it was.
    id->setSelectedRange({4, 0});
    ASSERT_TRUE(driver.type("9"));
    EXPECT_EQ(id->text(), kID);
    // Neither 5, where the typed character would have left the caret, nor 18, the end of the text.
    EXPECT_EQ(id->selectedRange().location, 4u);
    EXPECT_EQ(id->selectedRange().length, 0u);
    EXPECT_TRUE(form->btnNext()->isEnabled());

    // The box starts out ticked, as Next was enabled before it was touched; this first tap clears
    // it.
    ASSERT_TRUE(driver.tap(form->agreeCheckBox()));
    EXPECT_FALSE(form->btnNext()->isEnabled());
    EXPECT_EQ(form->agreeCheckBox()->currentTitleColor(), platform::Color::darkGray());
    ASSERT_TRUE(driver.tap(form->agreeCheckBox()));
    EXPECT_TRUE(form->btnNext()->isEnabled());
    // Leaves seventeen characters, which disables Next although the box is ticked.
    ASSERT_TRUE(driver.deleteBackward());
    EXPECT_FALSE(form->btnNext()->isEnabled());
}

TEST_F(ReservedInfoFormTest, NextPaysWithTheRealNumberAndHandsOff) {
    struct Case {
        const char* what;
        bool focusID;
        std::string typed;  // typed after clearing the field; empty: left as shown
        std::string sentID;
    } cases[] = {
        {"never focused", false, "", kID},
        {"focused, left as shown", true, "", kID},
        {"changed", true, "110105194912310011", "110105194912310011"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Drops the previous row's requests, so that at(0) below is this row's payment.
        server_->clearReceived();
        session_->dataFilloutBankInfo.reset();
        auto form = open(reservedRecord("S", kID));
        // The field holds the masked text. Entering and leaving it without a change must still
        // send the real number, not the stars.
        if (c.focusID) {
            ASSERT_TRUE(driver.tap(form->tfIDNumber())) << driver.lastFailure();
            if (!c.typed.empty()) {
                form->tfIDNumber()->clearText();
                ASSERT_TRUE(driver.type(c.typed));
            }
            // Moves the focus away, so the ID field's editing has ended before Next is pressed.
            ASSERT_TRUE(driver.tap(form->tfCardOwnerName()));
        }
        platform::CardPaymentClient::reset();
        // The payer leaves the card network's window: the hand-off goes without a word.
        platform::CardPaymentClient::setNextResult(platform::Value{{"respCode", "9998"}, {"Status", ""}, {"respDesc", ""}});
        ASSERT_TRUE(driver.tap(form->btnNext()));
        // The card client starts after the payment request, so once a start is seen 801226 can be
        // read.
        ASSERT_TRUE(await([&] { return !platform::CardPaymentClient::starts().empty(); }));
        auto pay = received("801226").at(0);
        EXPECT_EQ(pay.value("IDNO"), c.sentID);
        EXPECT_EQ(pay.value("USRCNM"), "张三");
        EXPECT_EQ(pay.value("SIGNFLG"), "2");
        EXPECT_EQ(pay.value("NOMAGONLYPWD"), "1");
        EXPECT_EQ(pay.value("CVV2"), "");
        EXPECT_EQ(pay.value("CRDEXPDT"), "");
        EXPECT_EQ(pay.value("SMSTYP"), "0");
        EXPECT_EQ(pay.value("BNKNO"), "0308");
        EXPECT_EQ(pay.value("BNKCRDNO"), "6225880200001234");
        EXPECT_EQ(pay.value("BNKMBLNO"), "13800138000");
        EXPECT_EQ(pay.value("ORDERSESSION"), "SESS-1");
        // The record keeps the full number in all three rows: the stored one if nothing was
        // changed, otherwise the typed one.
        EXPECT_EQ(form->reservedInfo()->strIDNumber, c.sentID);
        close();
    }
}
