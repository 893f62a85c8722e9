/*
 * Drives the saved life accounts through their manager, the account table, the petrol card picker
 * and the payment record, and checks what is stored, sent and shown. In the common path account()
 * builds rows in the server's form, store() puts them into the local store, showTable() sets up a
 * table on the window, and the driver then taps or presses. The outcome is read from three places:
 * the requests the test server received, the toasts, and the rows left in the table or the
 * manager. A canned reply has to be set before the action that sends its request, since the answer
 * comes back on its own. The default manager and the opener map are shared by the whole process,
 * so the fixture puts the openers back after each test.
 */
#include <gtest/gtest.h>

#include "shell/MyNavigationController.h"
#include "app/widgets/ChooseAlertView.h"
#include "app/widgets/NoticeAlertView.h"
#include "features/life-home/accounts/LifePaymentRecord.h"
#include "features/life-home/accounts/LifeAccountTableView.h"
#include "features/life-home/tests/LifeTestSupport.h"
#include "features/life-payments/petrol/LifeAccountPicker.h"
#include "messages/life/QueryPublicServicePayRecord3251.pb.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"

using namespace platform;
using lifetest::localized;

namespace {

// The company id and name follow from the id: "1" gives pubsysId "P1", and the maintenance test
// relies on that to match its Pubsys to the row.
Value account(const std::string& id, const std::string& type, const std::string& number, const std::string& name = "家") {
    return {{"id", id}, {"type", type}, {"account", number}, {"name", name}, {"pubsysId", "P" + id},
            {"companyName", "公司" + id}, {"city", "571"}};
}

// The "0" in resultCode marks success. The items go in as given, so a test can mix account types
// and leave the filtering to the screen.
Value listReply(const Value& items) {
    return {{"msgType", "getPXPulicServiceAccountInfoRsp"}, {"content", {{"resultCode", "0"}, {"itemList", items}}}};
}

// A reply with any use for deletes and aliases alike: resultCode is not "0". The tests that use it
// wait for the screen's own failure text, not for this resultMsg.
Value refusal() { return {{"content", {{"resultCode", "-1"}, {"resultMsg", "失败"}}}}; }

class AccountsTest : public lifetest::LifeTest {
protected:
    void SetUp() override {
        LifeTest::SetUp();
        // A copy, not a reference: tests register openers that capture their own locals, and these
        // must not stay in the map once the test has ended.
        openers_ = LifeAccountTableView::openers();
    }
    void TearDown() override {
        // The bill screens' own openers come back for the tests after these.
        LifeAccountTableView::openers() = openers_;
        // The base is torn down last, the reverse of SetUp().
        LifeTest::TearDown();
    }
    std::map<std::string, LifeAccountTableView::Opener> openers_;
    void store(const Value& items) { lifetest::storeAccounts(items); }
    std::vector<std::string> ids(const std::vector<std::shared_ptr<LifeAccount>>& list) {
        std::vector<std::string> out;
        for (const auto& a : list) out.push_back(a->itemId());
        return out;
    }
    // Type and companies are set before the reload, because the table lists no rows until
    // setPubArray() has been called. Passing false for withCompanies leaves that step to the test.
    std::shared_ptr<LifeAccountTableView> showTable(const std::string& type, bool withCompanies = true) {
        auto table = LifeAccountTableView::make({0, 64, 320, 440});
        table->setAccountType(type);
        // An empty list still counts as given: the rows appear although no company is in it.
        if (withCompanies) table->setPubArray(std::vector<Pubsys>{});
        window->addSubview(table);
        table->reloadAccountList();
        settle();
        return table;
    }
    // The tag must belong to a Label in the cell, as the cast result is used directly. In the
    // account table tag 1 is the badge, 2 the alias line and 3 the account number.
    std::string labelText(const TableViewCellPtr& cell, long tag) {
        return std::dynamic_pointer_cast<Label>(cell->contentView()->viewWithTag(tag))->text();
    }
};

TEST_F(AccountsTest, TheServersListBecomesTheStoreOneAccountPerIdWithTheLaterValues) {
    // Id 9 is absent from the next list, so it shows that a new list replaces the stored accounts
    // and is not merged into them.
    store(Value::array({account("9", "water", "1")}));
    Value items = Value::array({account("7", "gas", "111"), account("5", "water", "222"), account("7", "gas", "333")});
    // A JSON number has to come back as text, "12345". The text "(null)" for the city and the
    // missing name both have to read as no value.
    items[1]["account"] = 12345;
    items[1]["city"] = "(null)";
    items[1].erase("name");
    items.push_back("not an account");  // stores no blank account
    store(items);
    auto manager = LifeAccountManager::defaultManager();
    // Id 7 came twice, with "111" and then "333". One entry remains, and it carries the later
    // number.
    EXPECT_EQ(ids(manager->accountList()), (std::vector<std::string>{"7", "5"}));
    EXPECT_EQ(manager->accountList()[0]->accountId(), "333");
    EXPECT_EQ(manager->accountList()[1]->accountId(), "12345");
    EXPECT_FALSE(manager->accountList()[1]->optionalStringForKey("pubsysCity").has_value());
    EXPECT_FALSE(manager->accountList()[1]->optionalStringForKey("accountName").has_value());
    EXPECT_EQ(manager->accountList()[0]->flag(), 0);

    // A new manager reads the store, by id descending.
    LifeAccountManager::resetDefaultManager();
    EXPECT_EQ(ids(LifeAccountManager::defaultManager()->accountList()), (std::vector<std::string>{"7", "5"}));
    // Number and type have to match together: "333" is stored as gas, so the same number asked as
    // water is not found.
    EXPECT_TRUE(LifeAccountManager::defaultManager()->checkAccountExistType("333", "gas"));
    EXPECT_FALSE(LifeAccountManager::defaultManager()->checkAccountExistType("333", "water"));
    LifeAccountManager::defaultManager()->deleteAccount("7");
    EXPECT_EQ(ids(LifeAccountManager::defaultManager()->accountList()), (std::vector<std::string>{"5"}));
    // Dropping the manager once more proves that the deletion reached the store and not just the
    // list in memory.
    LifeAccountManager::resetDefaultManager();
    EXPECT_EQ(ids(LifeAccountManager::defaultManager()->accountList()), (std::vector<std::string>{"5"}));
}

TEST_F(AccountsTest, SavingSendsOnlyAnAccountNotStoredWithThatType) {
    store(Value::array({account("1", "petrol", "1000")}));
    auto stored = LifeAccount::createEntity();
    stored->setAccountId(std::string("1000"));
    stored->setType(std::string("petrol"));
    // Number "1000" with type petrol is already stored, so this call should send nothing. The next
    // one differs in type alone, and that is enough to make it a new account.
    LifeAccountManager::defaultManager()->saveLifeAccount(*stored);
    stored->setType(std::string("gas"));
    stored->setPubsysName(std::string("燃气公司"));
    LifeAccountManager::defaultManager()->saveLifeAccount(*stored);
    ASSERT_TRUE(waitFor([&] { return plainSent(LifeAccountManager::kSaveType) == 1; }));
    // The wait above ends at the first request. This extra time lets a wrongly sent second one
    // arrive before the count is checked again.
    platform::RunLoop::main().runFor(std::chrono::milliseconds(50));
    const auto sentNow = server.plainJsonDecoded();
    ASSERT_EQ(plainSent(LifeAccountManager::kSaveType), 1u);
    const Value& body = sentNow.back().content.all();
    EXPECT_EQ(body["type"], "gas");
    EXPECT_EQ(body["company"], "燃气公司");
    // No city was set on the entity, so the request carries the default city code from the
    // settings.
    EXPECT_EQ(body["city"], Settings::shared().string("transport.default_city_code"));
    EXPECT_EQ(body["accessToken"], "sandbox-token-0001");
    EXPECT_EQ(LifeAccountManager::defaultManager()->accountList().size(), 1u);  // the store waits for the next list
}

TEST_F(AccountsTest, ATableListsItsTypeOnceTheHostGaveCompaniesWithBadgesInTurn) {
    Value items = Value::array({account("1", "water", "w1"), account("2", "gas", "g1"), account("3", "bus", "b1")});
    // Adds five gas accounts numbered g2 to g6. With g1 that makes six gas rows, while the water
    // and the bus account must stay out of the table. The first of the five has an alias of two
    // blanks.
    for (int i = 0; i < 5; ++i) items.push_back(account("g" + std::to_string(i), "gas", "g" + std::to_string(i + 2), i == 0 ? "  " : "父母"));
    store(items);
    auto table = showTable("gas", false);
    EXPECT_EQ(table->tableViewNumberOfRowsInSection(*table, 0), 0);
    table->setPubArray(std::vector<Pubsys>{});
    table->reloadAccountList();
    ASSERT_EQ(table->tableViewNumberOfRowsInSection(*table, 0), 6);
    // Row 0 is g1, so row 1 is the account with the blank alias, number g2.
    auto cell = table->tableViewCellForRowAtIndexPath(*table, {0, 1});
    EXPECT_EQ(labelText(cell, 1), "");  // an alias of blanks: empty badge and line
    EXPECT_EQ(labelText(cell, 2), "");
    EXPECT_EQ(labelText(cell, 3), "g2");
    cell = table->tableViewCellForRowAtIndexPath(*table, {0, 5});
    // The badge shows the first character of the alias, here 父 from 父母.
    EXPECT_EQ(labelText(cell, 1), "父");
    EXPECT_EQ(cell->contentView()->viewWithTag(1)->backgroundColor()->hex(), "84CCC9");
}

TEST_F(AccountsTest, ATapOpensTheTypesScreenUnlessTheCompanyIsUnderMaintenance) {
    store(Value::array({account("1", "water", "w1"), account("2", "social", "s1")}));
    std::vector<std::string> opened;
    // Replaces the water screen with a recorder, so the test sees which account a tap would open
    // without pushing a controller.
    LifeAccountTableView::registerOpenerForType("water", [&](LifeAccountTableView&, const std::shared_ptr<LifeAccount>& a) {
        opened.push_back(a->accountId());
    });
    auto table = showTable("water");
    // P1 is the company of account 1. Status "1" stops the tap before the opener runs, and with an
    // empty statusdesc the toast is the localized maintenance text.
    table->setPubArray(std::vector<Pubsys>{{.pubsysId = "P1", .pubsysName = "水务", .status = "1", .statusdesc = ""}});
    ASSERT_TRUE(driver.tapRow(table, {0, 0}));
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(toasted(localized("company_system_maintain_ing")));
    // Status "0" lets the same tap through to the opener.
    table->setPubArray(std::vector<Pubsys>{{.pubsysId = "P1", .status = "0"}});
    ASSERT_TRUE(driver.tapRow(table, {0, 0}));
    EXPECT_EQ(opened, (std::vector<std::string>{"w1"}));

    auto social = showTable("social");
    ASSERT_TRUE(driver.tapRow(social, {0, 0}));  // no screen for this type
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(AccountsTest, ARefreshShowsTheStoredRowsAtOnceAndKeepsThemWhenTheListIsMissing) {
    store(Value::array({account("1", "electronic", "e1")}));
    auto table = showTable("electronic");
    // No list, and a list that is no list: the stored accounts stay.
    const Value lists[] = {Value{{"resultCode", "0"}}, Value{{"resultCode", "0"}, {"itemList", "none"}}};
    // Requests are counted over the whole test, so the expected number grows by one with each
    // refresh instead of starting again.
    std::size_t asked = 0;
    for (const auto& content : lists) {
        server.setReply(LifeAccountTableView::kListType, Value{{"msgType", "getPXPulicServiceAccountInfoRsp"}, {"content", content}});
        table->requestLifeAccountList();
        // Checked before waiting for the reply: the stored row has to be there from the start.
        EXPECT_EQ(table->rows().size(), 1u);
        ASSERT_TRUE(waitForSent(LifeAccountTableView::kListType, ++asked));
        // The right outcome is that nothing changes, which can't be waited for, so the reply gets
        // a fixed time to be handled.
        driver.wait(0.2);
        EXPECT_EQ(LifeAccountManager::defaultManager()->accountList().size(), 1u) << content.dump();
        EXPECT_EQ(table->rows().size(), 1u);
    }

    // A proper list does replace the store: e1 goes and e8 comes. The water account in the same
    // reply must not show up in an electronic table.
    server.setReply(LifeAccountTableView::kListType, listReply(Value::array({account("8", "electronic", "e8"), account("9", "water", "w9")})));
    table->requestLifeAccountList();
    ASSERT_TRUE(waitForSent(LifeAccountTableView::kListType, ++asked));
    ASSERT_EQ(table->rows().size(), 1u);
    EXPECT_EQ(table->rows()[0]->accountId(), "e8");
    EXPECT_EQ(server.decoded().back().fields["cellphone"], "13800000000");
}

TEST_F(AccountsTest, ALongPressOnATransitCardAsksBeforeDeleting) {
    store(Value::array({account("1", "bus", "B100")}));
    auto table = showTable("bus");
    driver.longPress(table->cellForRowAtIndexPath({0, 0}), 1.2);
    std::string asked = localized("should_delete_some_account");
    // The localized question holds the two-character placeholder "%@" where the card number goes.
    // Without it in the text, find() returns npos and replace() throws.
    asked.replace(asked.find("%@"), 2, "B100");
    ASSERT_TRUE(driver.findByText(asked));
    ASSERT_TRUE(driver.tapText(localized("dialog_delete")));
    ASSERT_TRUE(waitForSent(LifeAccountTableView::kDeleteType, 1));
    EXPECT_EQ(server.decoded().back().fields["account"], "B100");
    EXPECT_EQ(server.decoded().back().fields["type"], "bus");
    // No delete reply was set, so the test server's ordinary answer counts as a success. The row
    // has to leave both the table and the manager.
    EXPECT_TRUE(table->rows().empty());
    EXPECT_TRUE(LifeAccountManager::defaultManager()->accountList().empty());
    EXPECT_TRUE(toasted(localized("life_toast_delete_success")));
    EXPECT_FALSE(driver.findByText(asked));
}

TEST_F(AccountsTest, AUtilityRowOffersDeleteAndAliasAndARefusedDeleteKeepsTheRow) {
    store(Value::array({account("1", "water", "W1", "")}));
    auto table = showTable("water");
    // Set before the press, because choosing delete in the alert sends the request at once.
    server.setReply(LifeAccountTableView::kDeleteType, refusal());
    driver.longPress(table->cellForRowAtIndexPath({0, 0}), 1.2);
    ASSERT_TRUE(driver.findByText(localized("shenghuo_set_tag")));
    ASSERT_TRUE(driver.answerAlert(localized("dialog_delete_account")));  // no further question
    ASSERT_TRUE(waitForSent(LifeAccountTableView::kDeleteType, 1));
    EXPECT_TRUE(toasted(localized("delete_fail")));
    EXPECT_EQ(table->rows().size(), 1u);
}

// Deleted from another list first (another screen, or another device), the
// account a list still shows is no longer there: the service refuses its
// deletion, and that list keeps the row and says 删除失败.
TEST_F(AccountsTest, AnAccountDeletedElsewhereIsRefusedAndTheRowStays) {
    store(Value::array({account("2", "water", "3300021", "父母")}));
    // Both tables read the row before anything is deleted. This one is hidden so that the press
    // and the text searches meet only the other table.
    auto stale = showTable("water");
    stale->setHidden(true);
    auto first = showTable("water");
    driver.longPress(first->cellForRowAtIndexPath({0, 0}), 1.2);
    ASSERT_TRUE(driver.answerAlert(localized("dialog_delete_account")));
    ASSERT_TRUE(waitForSent(LifeAccountTableView::kDeleteType, 1));
    ASSERT_TRUE(waitFor([&] { return first->rows().empty(); }));
    EXPECT_TRUE(toasted(localized("life_toast_delete_success")));
    // Taken off the window before the stale table is shown again, so that the later searches can't
    // find a row of the first table.
    first->removeFromSuperview();
    stale->setHidden(false);
    settle();

    auto row = stale->cellForRowAtIndexPath({0, 0});
    ASSERT_TRUE(row);
    driver.longPress(row, 1.2);
    ASSERT_TRUE(driver.answerAlert(localized("dialog_delete_account")));
    // The count covers both tables: the second request shows that the stale row really asked the
    // server. No refusal is canned, the test server turns down the repeated deletion by itself.
    ASSERT_TRUE(waitForSent(LifeAccountTableView::kDeleteType, 2));
    EXPECT_EQ(server.decoded().back().fields["account"], "3300021");
    ASSERT_TRUE(waitFor([&] { return toasted(localized("delete_fail")); }));
    ASSERT_EQ(stale->rows().size(), 1u);
    settle();
    // Looks at the drawn row as well as at rows(), since the number and the alias must both still
    // be on screen.
    EXPECT_TRUE(driver.findByText("3300021"));
    EXPECT_TRUE(driver.findByText("父母"));
}

TEST_F(AccountsTest, TheAliasChooserSendsTheTagAndReloadsOrSaysItFailed) {
    store(Value::array({account("1", "gas", "G1", "旧")}));
    auto table = showTable("gas");
    driver.longPress(table->cellForRowAtIndexPath({0, 0}), 1.2);
    ASSERT_TRUE(driver.answerAlert(localized("shenghuo_set_tag")));
    // The chooser does not come up together with the answer to the alert but a moment later, hence
    // the wait before the second search.
    EXPECT_FALSE(driver.findByText("请设置账户别名"));
    driver.wait(0.5);
    ASSERT_TRUE(driver.findByText("请设置账户别名"));
    ASSERT_TRUE(driver.tapText("自定义"));
    ASSERT_TRUE(driver.tapText("确定")) << driver.lastFailure();  // an empty custom alias: nothing happens
    EXPECT_TRUE(driver.findByText("请设置账户别名"));
    // Twelve characters are typed and the custom field keeps the first ten.
    ASSERT_TRUE(driver.type("一二三四五六七八九十十一"));
    auto chooser = driver.findOfType<ChooseAlertView>();
    ASSERT_TRUE(chooser);
    EXPECT_EQ(chooser->customField()->text(), "一二三四五六七八九十");
    // A preset picked after typing wins: the request below carries 父母 and not the custom text.
    ASSERT_TRUE(driver.tapText("父母"));
    ASSERT_TRUE(driver.tapText("确定"));
    ASSERT_TRUE(waitFor([&] { return plainSent(LifeAccountTableView::kAliasType) == 1; }));
    const auto sentNow = server.plainJsonDecoded();
    EXPECT_EQ(sentNow.back().content["tag"], "父母");
    // The new alias travels as "tag", while "name" still holds the old one, 旧.
    EXPECT_EQ(sentNow.back().content["name"], "旧");
    EXPECT_EQ(sentNow.back().content["account"], "G1");
    ASSERT_TRUE(waitForSent(LifeAccountTableView::kListType, 1));  // reloaded after the success
    EXPECT_TRUE(toasted("设置成功"));

    server.setReply(LifeAccountTableView::kAliasType, refusal());
    // Called directly, without going through the chooser again, as only the handling of the
    // refused reply matters here.
    table->updateLifeAccountWithTag("朋友");
    ASSERT_TRUE(waitFor([&] { return toasted("设置别名失败，请稍后再试"); }));
}

TEST_F(AccountsTest, ThePickerListsPetrolCardsAndTheLastDeleteShowsThePlaceholder) {
    Value items = Value::array({account("w", "water", "W1")});
    // Seven petrol cards, C0 to C6, next to one water account that the picker must leave out.
    for (int i = 0; i < 7; ++i) items.push_back(account("p" + std::to_string(i), "petrol", "C" + std::to_string(i)));
    store(items);
    // The picker asks for the list when it opens. Answering with the same items keeps the reply
    // from changing the rows under the checks.
    server.setReply(LifeAccountTableView::kListType, listReply(items));
    auto picker = std::make_shared<LifeAccountPicker>();
    picker->setAccountType(std::string("petrol"));
    window->setRootViewController(MyNavigationController::create(picker));
    settle();
    EXPECT_TRUE(driver.findByText(localized("title_history_card")));
    ASSERT_EQ(picker->accountList().size(), 7u);
    auto cell = picker->tableViewCellForRowAtIndexPath(*picker->mTableView(), {0, 6});
    EXPECT_EQ(cell->contentView()->viewWithTag(1)->backgroundColor()->hex(), "B4D465");
    // The number line is the localized card label, a full-width colon and the number; row 6 holds
    // C6.
    EXPECT_EQ(labelText(cell, 3), localized("label_petrol_card") + "：C6");
    ASSERT_TRUE(waitForSent(LifeAccountTableView::kListType, 1));

    // Down to one card, then a refused delete and a good one.
    Value one = Value::array({account("p0", "petrol", "C0")});
    store(one);
    picker->reloadAccountList();
    server.setReply(LifeAccountTableView::kDeleteType, refusal());
    // Calls the table's commit method directly in place of a swipe and a tap on the delete button.
    picker->tableViewCommitEditingStyleForRowAtIndexPath(*picker->mTableView(), TableViewCellEditingStyle::Delete, {0, 0});
    ASSERT_TRUE(waitFor([&] { return toasted(localized("delete_fail")); }));
    EXPECT_EQ(picker->accountList().size(), 1u);
    // Takes the canned refusal away, so the same deletion now gets the server's ordinary answer
    // and succeeds.
    server.clearReplies();
    picker->tableViewCommitEditingStyleForRowAtIndexPath(*picker->mTableView(), TableViewCellEditingStyle::Delete, {0, 0});
    ASSERT_TRUE(waitFor([&] { return picker->accountList().empty(); }));
    settle();
    EXPECT_TRUE(driver.findByText(localized("msg_no_history_card_num")));
}

TEST_F(AccountsTest, APickedCardGoesToTheDelegateAndThePickerCloses) {
    struct Delegate : LifeAccountPickerDelegate {
        void lifeAccountPickerDidFinishPick(LifeAccountPicker&, const std::shared_ptr<LifeAccount>& a) override {
            picked = a->accountId();
        }
        std::string picked;
    };
    store(Value::array({account("p", "petrol", "C9")}));
    // Repeats the stored card, so that a list reply arriving before the tap leaves row 0 as it is.
    server.setReply(LifeAccountTableView::kListType, listReply(Value::array({account("p", "petrol", "C9")})));
    // A screen below the picker gives it something to return to when it closes.
    auto root = std::make_shared<PelixBaseViewController>();
    auto nav = MyNavigationController::create(root);
    window->setRootViewController(nav);
    auto picker = std::make_shared<LifeAccountPicker>();
    picker->setAccountType(std::string("petrol"));
    auto delegate = std::make_shared<Delegate>();
    picker->setDelegate(delegate);
    nav->pushViewControllerAnimated(picker, false);
    settle();
    ASSERT_TRUE(driver.tapRow(picker->mTableView(), {0, 0}));
    EXPECT_EQ(delegate->picked, "C9");
    EXPECT_EQ(nav->topViewController(), root);
}

TEST_F(AccountsTest, APaymentRecordTakesEveryKeyedFieldAsTextAndKeepsItsProduct) {
    LifePaymentRecord record;
    // Set before the update, which brings 其他 for the same key: the record has to keep the name it
    // already has.
    record.productName = "加油卡充值100元";
    using Listed = QueryPublicServicePayRecord::Reply::ItemList;
    // Numbers turn into text, 12.5 into "12.5" and 42 into "42". The member peroid is filled from
    // the key "period", so the "x" under "peroid" is ignored. A JSON null and the text "(null)"
    // both leave the field without a value.
    record.updateWidthDict(messages::readPlainJson<Listed>(Value{{"payment", 12.5}, {"period", "已完成"}, {"peroid", "x"}, {"note", "n"},
                                                              {"id", 42}, {"productName", "其他"}, {"address", nullptr}, {"type", "(null)"}}));
    EXPECT_EQ(record.payment, std::optional<std::string>("12.5"));
    EXPECT_EQ(record.peroid, std::optional<std::string>("已完成"));
    EXPECT_EQ(record.recordId, std::optional<std::string>("42"));
    EXPECT_EQ(record.productName, std::optional<std::string>("加油卡充值100元"));
    EXPECT_FALSE(record.address.has_value());
    EXPECT_FALSE(record.type.has_value());
    // An update is not a merge: "note" was set by the first call and is missing here, so it is
    // cleared.
    record.updateWidthDict(messages::readPlainJson<Listed>(Value{{"payment", "1"}}));
    EXPECT_FALSE(record.note.has_value());
}

}  // namespace
