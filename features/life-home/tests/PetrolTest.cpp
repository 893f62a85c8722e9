#include <gtest/gtest.h>

#include <set>

#include "app/LifeAccount.h"
#include "features/life-home/accounts/LifePaymentRecord.h"
#include "features/life-home/tests/BillTestSupport.h"
#include "features/life-payments/petrol/PetrolChargeViewController.h"
#include "features/life-payments/petrol/PetrolProductButton.h"
#include "features/life-payments/records/PetrolChargeRecordDetailViewController.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextLayout.h"
#include "sandbox/msgport/MsgPortStandIn.h"

using namespace platform;
using lifetest::localized;
using lifetest::PlugInStandIn;

namespace {

// The price is a string because the button shows it as it came: "98.5" must not turn into "98.50".
// The face value gives the id, the name and the par value, so product(100, "99") has the id
// "P100".
Value product(int face, const std::string& price) {
    return {{"prodid", "P" + std::to_string(face)}, {"gameid", "g"}, {"mename", "加油卡" + std::to_string(face) + "元"},
            {"parvalue", std::to_string(face)}, {"finaprice", price}, {"discount", "9.8"}};
}

// Each company carries its own productList. The empty "buttondesc" makes the screen fall back to
// its own title for the buy-card button.
Value productsReply(const Value& companies) {
    return {{"msgType", "getPetrolProductInfoRsp"}, {"content", {{"resultCode", "0"}, {"buttondesc", ""}, {"itemList", companies}}}};
}

class PetrolTest : public lifetest::BillTest {
protected:
    // Replies for the product list must be set before this call, since showing the screen sends
    // the request. It uses EXPECT because gtest's ASSERT macros return without a value and so
    // don't compile in a function that returns one.
    std::shared_ptr<PetrolChargeViewController> open() {
        auto screen = std::make_shared<PetrolChargeViewController>();
        show(screen);
        EXPECT_TRUE(waitForSent(PetrolChargeViewController::kProductType));
        return screen;
    }
    // Types the number and ends the editing, which checks the card.
    void typeCard(PetrolChargeViewController& screen, const std::string& number) {
        // A failed ASSERT leaves only this helper, not the test that called it; the test goes on
        // and fails again at a later check.
        ASSERT_TRUE(typeInto(screen.numberField(), number));
        ASSERT_TRUE(driver.tapText(localized("confirm")));
    }
};

TEST_F(PetrolTest, ProductsFillRowsOfThreeWithFaceValueOverPrice) {
    // Seven is two full rows of three and one button left over, which shows both the wrap to a new
    // row and the height of a part-filled grid. The prices run "98.5", "198", "297" up to "693";
    // the first has a decimal to show that it is kept.
    Value seven = Value::array();
    for (int i = 1; i <= 7; ++i) seven.push_back(product(100 * i, i == 1 ? "98.5" : std::to_string(99 * i)));
    server.setReply(PetrolChargeViewController::kProductType,
                    productsReply(Value::array({{{"pubsysId", "1"}, {"pubsysName", "科斯塔尔石化"}, {"status", "0"}, {"productList", seven}}})));
    auto screen = open();
    ASSERT_EQ(screen->productButtons().size(), 7u);
    const auto& first = *screen->productButtons()[0];
    EXPECT_EQ(first.proValueLabel()->text(), "100" + localized("label_yuan"));
    EXPECT_EQ(first.payValueLabel()->text(), "售价 98.5 " + localized("label_yuan"));
    // The first product is selected without a tap. The comparison is of pointers, so it must be
    // the same button, not one with equal text.
    EXPECT_EQ(screen->selectedProductBtn(), screen->productButtons()[0]);
    // Index 6 is row 6 / 3 = 2, column 6 % 3 = 0: hence x is 0 and y is two button heights plus
    // two gaps of 20.
    const Rect last = screen->productButtons()[6]->frame();
    EXPECT_EQ(last.x(), 0);
    EXPECT_EQ(last.y(), 2 * (screen->productButtons()[0]->frame().height() + 20));
    // The grid has to reach below the part-filled last row: the bottom of that button, 30 more,
    // and a further half point.
    EXPECT_DOUBLE_EQ(screen->petrolProductGridView()->frame().height(), last.y() + last.height() + 30 + 0.5);
    EXPECT_EQ(screen->buyCardButton()->currentTitle(), localized("msg_i_want_buy_card"));  // "buttondesc" is empty

    ASSERT_TRUE(driver.tap(screen->productButtons()[4]));
    EXPECT_EQ(screen->selectedProductBtn(), screen->productButtons()[4]);
    // Selecting another product must also take the selection colour off the old one. "first"
    // refers to the button object itself, so this holds only while a tap keeps the buttons and
    // does not rebuild them.
    EXPECT_EQ(first.proValueLabel()->textColor().hex(), "D5D5D5");
}

TEST_F(PetrolTest, TheWholeCardNumberShowsAboveTheOwnersLine) {
    auto screen = open();
    ASSERT_TRUE(screen->numberField());
    typeCard(*screen, "1000113300001234567");
    auto field = screen->numberField();
    // The 19 digits are shown in groups of four with a last group of three, which makes 23
    // characters with the spaces. The width check below needs this longest form.
    ASSERT_EQ(field->text(), "1000 1133 0000 1234 567");
    // text() would return the whole number even if the field cut it off on screen, so the drawn
    // width is measured against the rectangle the field leaves for text.
    const Rect text = field->textRectForBounds(field->bounds());
    EXPECT_LE(TextLayout::sizeWithFont(field->text(), field->font()).width, text.width());
    EXPECT_LE(field->frame().maxY(), screen->cardOwnerLabel()->frame().y());
}

// The help link's button is wider than its title: a rule across the button
// ran from its blank left into the card link, one line under both.
TEST_F(PetrolTest, EachLinkIsUnderlinedUnderItsOwnTitleOnly) {
    auto screen = open();
    ASSERT_TRUE(screen->bottomView());
    for (long tag : {PetrolChargeViewController::kHelpTag, PetrolChargeViewController::kBuyCardTag}) {
        auto link = std::dynamic_pointer_cast<Button>(screen->bottomView()->viewWithTag(tag));
        ASSERT_TRUE(link) << tag;
        // The underline belongs to the title's attributes. A separate line view would be an extra
        // subview of the button, so only the label and the image view are accepted here.
        for (const auto& sub : link->subviews())
            EXPECT_TRUE(sub == link->titleLabel() || sub == link->imageView()) << tag << ": a rule beside the title";
        const AttributedString title = link->titleLabel()->attributedText();
        // This has to be an ASSERT: for an empty title, length() - 1 below would wrap round to a
        // huge index.
        ASSERT_FALSE(title.string().empty()) << tag;
        EXPECT_EQ(title.string(), link->currentTitle());
        // Looking at the first and the last character shows that the underline spans the title
        // from end to end.
        for (std::size_t i : {std::size_t(0), title.length() - 1})
            EXPECT_EQ(title.attributesAtIndex(i).underlineStyle, UnderlineStyle::Single) << tag;
        EXPECT_EQ(link->titleLabel()->font().pointSize(), 12);
        EXPECT_EQ(link->currentTitleColor().hex(), "0091EA");
    }
}

TEST_F(PetrolTest, AClosedCompanyGreysTheChargeButtonAndNoCompanyShowsThePlaceholder) {
    // Company "1" has something to sell but is closed; company "2" is open but has an empty
    // product list. Each must disable charging for its own reason and with its own text.
    server.setReply(PetrolChargeViewController::kProductType,
                    productsReply(Value::array({{{"pubsysId", "1"}, {"pubsysName", "甲"}, {"status", "1"}, {"statusdesc", "系统升级"},
                                                 {"productList", Value::array({product(100, "99")})}},
                                                {{"pubsysId", "2"}, {"pubsysName", "乙"}, {"status", "0"}, {"productList", Value::array()}}})));
    auto screen = open();
    EXPECT_EQ(screen->chargeBtn()->currentTitle(), "系统升级");
    EXPECT_FALSE(screen->chargeBtn()->isUserInteractionEnabled());
    // The row's button lies over the company's name.
    auto companyButton = driver.find([](const View& v) { return dynamic_cast<const Button*>(&v) && v.tag() == 1 && v.frame().x() == 86; });
    ASSERT_TRUE(companyButton);
    ASSERT_TRUE(driver.tap(companyButton));
    ASSERT_TRUE(screen->dropDownMenu());
    // Section 0, row 1 is the second company, as the list follows the order of the reply.
    ASSERT_TRUE(driver.tapRow(screen->dropDownMenu()->tableView(), {0, 1}));
    EXPECT_EQ(screen->selectedCompany()->companyId, std::optional<std::string>("2"));
    EXPECT_EQ(screen->chargeBtn()->currentTitle(), localized("life_btn_maintaining"));  // open, but nothing to buy

    // The new reply serves the next request only, so a second screen is opened; the first one
    // keeps the companies it has loaded.
    server.setReply(PetrolChargeViewController::kProductType, productsReply(Value::array()));
    auto empty = open();
    // The label must exist and also sit in a view; one that was made but not added would not be
    // seen.
    EXPECT_TRUE(empty->emptyLabel() && empty->emptyLabel()->superview());
    EXPECT_FALSE(empty->numberField());
}

TEST_F(PetrolTest, TheCardNumberRulesFollowTheCompany) {
    // "refusal" is the key of the message, not its translated text; nullopt means the number is
    // accepted.
    struct Case {
        const char* company;
        const char* number;
        std::optional<std::string> refusal;
    };
    // Company "1" takes 19 digits: 18 are refused for their length, and of two numbers with 19,
    // the one starting 100011 passes while 100012 is a wrong format. Company "2" takes 16 digits
    // starting with 9. Length is judged before the start: "123456789012345" breaks both rules and
    // gets the length message. Company "7" has no rule, so even "1" passes.
    const Case cases[] = {{"1", "", "msg_input_petrol_card_num"},
                          {"1", "100011123456789012", "msg_input_19_card_num"},
                          {"1", "1000121234567890123", "msg_card_num_wrong_format"},
                          {"1", "1000111234567890123", std::nullopt},
                          {"2", "123456789012345", "msg_input_16_card_num"},
                          {"2", "8123456789012345", "msg_card_num_wrong_format"},
                          {"2", "9123456789012345", std::nullopt},
                          {"7", "1", std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(PetrolChargeViewController::cardNumberRefusal(c.company, c.number), c.refusal) << c.company << " " << c.number;
}

TEST_F(PetrolTest, TheSandboxsSavedCardsPassTheCheckOfTheirCompany) {
    const Value products = sandbox::MsgPortStandIn::fixtureReply(PetrolChargeViewController::kProductType);
    // The saved accounts are each subscriber's own: the first sample subscriber's.
    const Value accounts = sandbox::MsgPortStandIn::fixtureReply("3.5.1", Value{{"cellphone", "13800000000"}});
    // The ids on offer are collected first, so that a saved card of a company missing from the
    // product list is caught too.
    std::set<std::string> companies;
    for (const auto& c : products["content"]["itemList"]) companies.insert(c.value("pubsysId", ""));
    std::size_t cards = 0;
    for (const auto& saved : accounts["content"]["itemList"]) {
        if (saved.value("type", "") != "petrol") continue;
        ++cards;
        const std::string company = saved.value("pubsysId", ""), number = saved.value("account", "");
        EXPECT_TRUE(companies.count(company)) << company;
        EXPECT_EQ(PetrolChargeViewController::cardNumberRefusal(company, number), std::nullopt) << number;
    }
    // Without this, fixtures that hold no petrol account would skip every check in the loop and
    // still pass.
    EXPECT_GT(cards, 0u);
}

TEST_F(PetrolTest, ACheckedCardIsOrderedPaidSavedReportedAndItsRecordOpens) {
    // A refused detail leaves the record as the top-up filled it.
    server.setReply(PetrolChargeRecordDetailViewController::kDetailType, Value{{"content", {{"resultCode", "-1"}}}});
    auto screen = open();  // the fixture: company "1", first product 100 for 98.5
    typeCard(*screen, "1000113300001234567");
    ASSERT_TRUE(waitForSent(PetrolChargeViewController::kCardType));
    // The spaces are for display only: the request carries the bare digits, while the field keeps
    // the grouped form.
    EXPECT_EQ(messages(PetrolChargeViewController::kCardType)[0].fields["account"], "1000113300001234567");
    EXPECT_EQ(screen->numberField()->text(), "1000 1133 0000 1234 567");
    // The request being sent does not mean its reply has been handled, so the owner's name is read
    // only after the status has arrived.
    ASSERT_TRUE(waitFor([&] { return screen->cardStatus() == std::optional<std::string>("0"); }));
    EXPECT_EQ(screen->cardOwnerLabel()->text(), "张三");
    driver.settle();

    ASSERT_TRUE(driver.tap(screen->chargeBtn())) << driver.lastFailure();
    ASSERT_TRUE(waitForSent(PetrolChargeViewController::kOrderType));
    EXPECT_EQ(messages(PetrolChargeViewController::kOrderType)[0].fields["prodid"], "101");
    ASSERT_TRUE(waitFor([&] { return plugIn.orders.size() == 1; }));
    EXPECT_EQ(plugIn.orders[0].orderNo, "SESS0002");
    plugIn.finish(PlugInStandIn::paid());
    // A paid result sets off both the saving of the account and the finish notice. The saved name
    // is the card owner's, which came with the card check.
    ASSERT_TRUE(waitForSent(LifeAccountManager::kSaveType));
    EXPECT_EQ(plain(LifeAccountManager::kSaveType)[0].content["type"], "petrol");
    EXPECT_EQ(plain(LifeAccountManager::kSaveType)[0].content["name"], "张三");
    ASSERT_TRUE(waitForSent(PetrolChargeViewController::kFinishType));
    // The serial number links the steps: the finish notice sends it and the record opened below
    // holds the same one.
    EXPECT_EQ(messages(PetrolChargeViewController::kFinishType)[0].fields["snId"], "SN0002");
    ASSERT_TRUE(waitFor([&] { return top<PetrolChargeRecordDetailViewController>() != nullptr; }));
    auto record = top<PetrolChargeRecordDetailViewController>()->lifeRecord();
    EXPECT_EQ(record->snid, std::optional<std::string>("SN0002"));
    // The record holds the price paid, 98.5, and not the face value of 100, which appears only in
    // the product's name.
    EXPECT_EQ(record->payment, std::optional<std::string>("98.5"));
    EXPECT_EQ(record->productName, std::optional<std::string>("加油卡100元"));
    EXPECT_EQ(record->pubsysId, std::optional<std::string>("1"));
    EXPECT_EQ(record->accountName, std::optional<std::string>("科斯塔尔石化"));
    EXPECT_EQ(record->account, std::optional<std::string>("1000113300001234567"));
}

TEST_F(PetrolTest, AFinishNoticeWithoutReplyStillOpensTheRecord) {
    // A raw 503 stands for a notice that got no usable answer. The payment is already made by
    // then, so the record must open all the same.
    server.setRawReply(PetrolChargeViewController::kFinishType, sandbox::Reply::text(503, "unavailable"));
    server.setReply(PetrolChargeRecordDetailViewController::kDetailType, Value{{"content", {{"resultCode", "-1"}}}});
    auto screen = open();
    typeCard(*screen, "1000113300001234567");
    ASSERT_TRUE(waitFor([&] { return screen->cardStatus().has_value(); }));
    driver.settle();
    ASSERT_TRUE(driver.tap(screen->chargeBtn()));
    ASSERT_TRUE(waitFor([&] { return plugIn.orders.size() == 1; }));
    plugIn.finish(PlugInStandIn::paid());
    ASSERT_TRUE(waitFor([&] { return top<PetrolChargeRecordDetailViewController>() != nullptr; }));
    // The record keeps the company's name under the account's name, as the order filled it.
    EXPECT_EQ(top<PetrolChargeRecordDetailViewController>()->lifeRecord()->accountName, std::optional<std::string>("科斯塔尔石化"));
}

TEST_F(PetrolTest, AWrongCardAnOrderWithoutSerialAndUnpaidResultsEachSaySo) {
    server.setReply(PetrolChargeViewController::kProductType,
                    productsReply(Value::array({{{"pubsysId", "2"}, {"pubsysName", "凯斯塔石油"}, {"status", "0"},
                                                 {"productList", Value::array({product(100, "99")})}}})));
    auto screen = open();
    // Fifteen digits, one short for company "2": the screen refuses the number itself, so no card
    // request goes out.
    typeCard(*screen, "912345678901234");
    EXPECT_EQ(sent(PetrolChargeViewController::kCardType), 0u);
    ASSERT_TRUE(driver.tap(screen->chargeBtn()));
    EXPECT_TRUE(toasted(localized("msg_input_16_card_num")));

    // Setting the text directly skips the end of editing and with it the card check, so the card
    // is still unchecked when the charge button is tapped.
    screen->numberField()->setText("9123456789012345");
    // The sandbox knows only its own cards: this company's is answered here.
    server.setReply(PetrolChargeViewController::kCardType,
                    Value{{"msgType", "getPetrolCardInfoRsp"},
                          {"content", {{"resultCode", "0"}, {"name", "张三"}, {"status", "0"}, {"statusdesc", "正常"}}}});
    // The order succeeds and has a session id, but its serial number is empty. That counts as a
    // failed order, and the payment must not start.
    server.setReply(PetrolChargeViewController::kOrderType, Value{{"content", {{"resultCode", "0"}, {"sessionId", "S"}, {"snId", ""}}}});
    ASSERT_TRUE(driver.tap(screen->chargeBtn()));  // checks the card, then orders
    ASSERT_TRUE(waitForSent(PetrolChargeViewController::kOrderType));
    EXPECT_TRUE(waitFor([&] { return toasted(localized("msg_generate_order_failed")); }));
    EXPECT_TRUE(plugIn.orders.empty());

    // Drops the scripted replies, above all the order without a serial number, so that the orders
    // below can reach the payment.
    server.clearReplies();
    // No answer at all means the user cancelled; an answer with an error, or one with unknown back
    // data, is a failed payment.
    const std::pair<std::optional<Value>, const char*> unpaid[] = {{std::nullopt, "operation_cancel"},
                                                                   {Value{{"Error", "失败"}}, "msg_pay_failed"},
                                                                   {Value{{"BackData", "x"}}, "msg_pay_failed"}};
    for (const auto& answer : unpaid) {
        const char* key = answer.second;
        driver.settle();
        ASSERT_TRUE(driver.tap(screen->chargeBtn()));
        ASSERT_TRUE(waitFor([&] { return plugIn.orders.size() == 1; }));
        // Emptied in each round, so that a size of 1 means the order just placed and not an
        // earlier one.
        plugIn.orders.clear();
        plugIn.finish(answer.first);
        EXPECT_TRUE(toasted(localized(key))) << key;
    }
    // These counts cover the whole test: neither the failed order nor any unpaid result was
    // reported as finished or saved as an account.
    EXPECT_EQ(sent(PetrolChargeViewController::kFinishType), 0u);
    EXPECT_EQ(plainSent(LifeAccountManager::kSaveType), 0u);
}

}  // namespace
