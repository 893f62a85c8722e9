// The gold-coin park's two pages: the embedded coin stealing (contacts drawn,
// their states asked in groups, a contact's coins taken, the prize chest) and
// the treasure box (its state when first paged to, the confirmed opening).
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "features/coins/CoinBalance.h"
#include "features/coins/MissionMain2ViewController.h"
#include "features/coins/ShakePrizeBox.h"
#include "features/coins/TouCoinViewController.h"
#include "features/coins/tests/CoinTestSupport.h"
#include "messages/rewards/GetAvailableFlowCoinState2201.pb.h"
#include "platform/device/addressbook/ABAddressBook.h"
#include "platform/ui/AlertView.h"

using namespace platform;

namespace {

Value parkReply(const char* name, const Value& content) {
    Value c = content;
    if (!c.contains("resultCode")) c["resultCode"] = "0";
    return {{"msgType", name}, {"content", c}};
}

Value parkContacts(int n) {
    Value list = Value::array();
    for (int i = 0; i < n; ++i)
        list.push_back({{"name", "友" + std::to_string(i)}, {"cellphone", "1370000000" + std::to_string(i)}});
    return list;
}

class CoinParkTest : public cointest::CoinTest {
protected:
    std::shared_ptr<MissionMain2ViewController> open() {
        auto park = std::make_shared<MissionMain2ViewController>();
        show(park);
        return park;
    }
    std::vector<std::vector<std::string>> askedGroups() const {
        std::vector<std::vector<std::string>> groups;
        for (const auto& m : messages(TouCoinViewController::kStateType)) {
            auto parsed = GetAvailableFlowCoinState::parseFromData(m.content);
            std::vector<std::string> numbers;
            for (const auto& item : parsed->itemListList()) numbers.push_back(item.cellphone());
            groups.push_back(numbers);
        }
        // They leave in order but may arrive in any.
        std::sort(groups.begin(), groups.end());
        return groups;
    }
};

TEST_F(CoinParkTest, ContactsAreDrawnSixDistinctOrAllInOrder) {
    // A random source that always says 0 still draws six distinct records.
    auto drawn = TouCoinViewController::drawContacts(parkContacts(10), [] { return std::size_t(0); });
    ASSERT_EQ(drawn.size(), 6u);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(drawn[i]["cellphone"], "1370000000" + std::to_string(i));
    drawn = TouCoinViewController::drawContacts(parkContacts(10), [n = std::size_t(7)]() mutable { return n += 3; });
    std::set<std::string> distinct;
    for (const auto& d : drawn) distinct.insert(d["cellphone"].get<std::string>());
    EXPECT_EQ(distinct.size(), 6u);
    drawn = TouCoinViewController::drawContacts(parkContacts(4), [] { return std::size_t(3); });
    ASSERT_EQ(drawn.size(), 4u);
    EXPECT_EQ(drawn[3]["name"], "友3");
    EXPECT_TRUE(TouCoinViewController::drawContacts(Value::array(), [] { return std::size_t(0); }).empty());

    const std::vector<std::size_t> expected[] = {{}, {1}, {2}, {2, 1}, {2, 2}, {2, 2, 1}, {2, 2, 2}};
    for (int n = 0; n <= 6; ++n) {
        auto slots = TouCoinViewController::drawContacts(parkContacts(n), [] { return std::size_t(0); });
        std::vector<std::size_t> sizes;
        for (const auto& g : TouCoinViewController::requestGroups(slots)) sizes.push_back(g.size());
        EXPECT_EQ(sizes, expected[n]) << n;
    }
}

TEST_F(CoinParkTest, OpeningAndEveryShakeAskTheContactsStatesAndShowThemWhenAllAnswered) {
    UserContext::getInstance()->userContacts = std::make_shared<Value>(parkContacts(3));
    server.setReply(TouCoinViewController::kStateType,
                    parkReply("getAvailableFlowCoinStateRsp",
                          {{"prizeOpportunityCode", "P77"},
                           {"itemList", Value::array({{{"cellphone", "13700000001"}, {"availableFlow", "2.5"}},
                                                      {{"cellphone", "13700000002"}, {"availableFlow", "0"}}})}}));
    auto park = open();
    ASSERT_TRUE(waitForSent(TouCoinViewController::kStateType, 2));
    settle();
    EXPECT_EQ(askedGroups(), (std::vector<std::vector<std::string>>{{"13700000000", "13700000001"}, {"13700000002"}}));
    EXPECT_EQ(messages(TouCoinViewController::kStateType)[0].fields["cellphone"], "13800000000");
    ASSERT_TRUE(waitFor([&] { return driver.findByText("2.5") != nullptr; }));
    EXPECT_TRUE(driver.findByText("友0"));
    EXPECT_EQ(park->shake()->prizeCode(), "P77");
    EXPECT_FALSE(park->shake()->chestButton()->isHidden());

    // Taking the contact's coins.
    server.setReply(TouCoinViewController::kStealType, parkReply("stealFlowCoinRsp", {{"getedFlow", "2.5"}}));
    ASSERT_TRUE(driver.tapText("2.5"));
    ASSERT_TRUE(waitForSent(TouCoinViewController::kStealType));
    EXPECT_EQ(messages(TouCoinViewController::kStealType)[0].fields["target"], "13700000001");
    ASSERT_TRUE(waitFor([&] { return driver.findByText("2.5") == nullptr; }));

    // The chest, once: its code goes with the draw.
    server.setReply(TouCoinViewController::kChestType, parkReply("shakeLuckyDrawRsp", {{"resultMsg", "恭喜中奖"}}));
    ASSERT_TRUE(driver.tap(park->shake()->chestButton()));
    ASSERT_TRUE(waitForSent(TouCoinViewController::kChestType));
    EXPECT_EQ(messages(TouCoinViewController::kChestType)[0].fields["prizeOpportunityCode"], "P77");
    ASSERT_TRUE(waitFor([&] { return driver.findByText("恭喜中奖") != nullptr; }));
    EXPECT_TRUE(park->shake()->chestButton()->isHidden());

    // A shake: the contacts drawn and asked again; a pass without a code shows no chest.
    server.setReply(TouCoinViewController::kStateType, parkReply("getAvailableFlowCoinStateRsp", {}));
    driver.shake();
    ASSERT_TRUE(waitForSent(TouCoinViewController::kStateType, 4));
    settle();
    EXPECT_EQ(park->shake()->prizeCode(), "0");
    EXPECT_TRUE(park->shake()->chestButton()->isHidden());
}

TEST_F(CoinParkTest, NoContactsAskNothing) {
    UserContext::getInstance()->userContacts = std::make_shared<Value>(Value::array());
    auto park = open();
    driver.shake();
    RunLoop::main().runFor(std::chrono::milliseconds(150));
    EXPECT_EQ(sent(TouCoinViewController::kStateType), 0u);
    EXPECT_TRUE(park->shake()->slots().empty());
}

TEST_F(CoinParkTest, TheBoxIsAskedForWhenFirstPagedToAndOpensWhenConfirmed) {
    server.setReply(ShakePrizeBox::kCheckType, parkReply("checkTreasureBoxRsp", {{"status", "0"}, {"leftTime", "2"}}));
    auto park = open();
    RunLoop::main().runFor(std::chrono::milliseconds(100));
    EXPECT_EQ(sent(ShakePrizeBox::kCheckType), 0u);
    const double W = park->pages()->bounds().width();
    park->pages()->setContentOffset(Point{W, 0});
    park->pages()->setContentOffset(Point{0, 0});
    park->pages()->setContentOffset(Point{W, 0});
    ASSERT_TRUE(waitForSent(ShakePrizeBox::kCheckType));
    ASSERT_TRUE(waitFor([&] { return park->box()->stateLabel()->text() == "00:02"; }));
    EXPECT_EQ(sent(ShakePrizeBox::kCheckType), 1u);  // once, however often it is paged to
    // Not yet to be opened: a tap asks nothing.
    ASSERT_TRUE(driver.tap(park->box()->boxButton()));
    EXPECT_TRUE(AlertView::visibleAlerts().empty());

    // The count-down ends: the state is asked again.
    server.setReply(ShakePrizeBox::kCheckType, parkReply("checkTreasureBoxRsp", {{"status", "1"}}));
    ASSERT_TRUE(waitForSent(ShakePrizeBox::kCheckType, 2));
    ASSERT_TRUE(waitFor([&] { return park->box()->canOpen(); }));

    server.setReply(ShakePrizeBox::kOpenType, parkReply("openTreasureBoxRsp", {{"resultMsg", "恭喜您获得5个流量金币"}}));
    ASSERT_TRUE(driver.tap(park->box()->boxButton()));
    ASSERT_EQ(AlertView::visibleAlerts().size(), 1u);
    EXPECT_EQ(AlertView::visibleAlerts()[0]->message(), "打开宝箱？");
    ASSERT_TRUE(driver.tapText("确定"));
    ASSERT_TRUE(waitForSent(ShakePrizeBox::kOpenType));
    ASSERT_TRUE(waitFor([&] { return driver.findByText("恭喜您获得5个流量金币") != nullptr; }));
    ASSERT_TRUE(waitForSent(ShakePrizeBox::kCheckType, 3));
}

}  // namespace

namespace {

TEST_F(CoinParkTest, PickedContactsTakeTheDrawnOnesPlacesAndAreAskedAbout) {
    UserContext::getInstance()->userContacts = std::make_shared<Value>(parkContacts(3));
    auto park = open();
    ASSERT_TRUE(waitForSent(TouCoinViewController::kStateType, 2));
    settle();
    auto picked = std::make_shared<std::vector<People>>();
    for (const char* number : {"13911110000", "13911110001", "13911110002", "13911110003"})
        picked->push_back(People::fromValue({{"name", "新友"}, {"cellphone", number}}));
    park->shake()->userContacts(picked);
    ASSERT_TRUE(waitForSent(TouCoinViewController::kStateType, 4));
    const auto& slots = park->shake()->slots();
    ASSERT_EQ(slots.size(), 3u);  // as many as were drawn
    EXPECT_EQ(slots[0]["cellphone"], "13911110000");
    EXPECT_EQ(slots[2]["cellphone"], "13911110002");
    // Nothing picked: the drawn contacts stay and nothing is asked.
    park->shake()->userContacts(std::make_shared<std::vector<People>>());
    RunLoop::main().runFor(std::chrono::milliseconds(150));
    EXPECT_EQ(sent(TouCoinViewController::kStateType), 4u);
    // The picker opens on the park's stack, for six at most.
    ABAddressBook::setAuthorizationStatus(kABAuthorizationStatusAuthorized);
    ASSERT_TRUE(driver.tap(park->shake()->pickButton()));
    auto picker = std::dynamic_pointer_cast<UserContactsViewController>(nav->topViewController());
    ABAddressBook::setAuthorizationStatus(kABAuthorizationStatusNotDetermined);
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->MAX_SELECT_NUM(), 6);
}

}  // namespace

// The balance block shows the signed-in subscriber's own balance, asked for
// each time the park appears; when the answer is no balance, the cached one stays.
TEST_F(CoinParkTest, TheBalanceIsTheSubscribersOwnAndAskedForEachTimeTheParkAppears) {
    struct Case {
        const char* subscriber;
        const char* shown;
    };
    for (const Case c : {Case{"13800000000", "12.50"}, Case{"13500000000", "6.40"}}) {
        SCOPED_TRACE(c.subscriber);
        signIn(c.subscriber);
        UserContext::getInstance()->setFlowCoin("99.00");
        const std::size_t before = sent(coinbalance::kName);
        auto park = open();
        ASSERT_TRUE(waitForSent(coinbalance::kName, before + 1));
        EXPECT_EQ(messages(coinbalance::kName).back().fields["cellphone"], c.subscriber);
        ASSERT_TRUE(waitFor([&] { return park->balanceLabel()->text() == c.shown; }));
        EXPECT_EQ(UserContext::getInstance()->flowCoin(), c.shown);
    }
    // A refusal changes nothing; coming back to the park asks again.
    server.setReply(coinbalance::kName, parkReply("getMyDataFlowAccountRsp", {{"resultCode", "9"}, {"balance", "1.00"}}));
    auto park = open();
    const std::size_t before = sent(coinbalance::kName);
    auto earnings = std::make_shared<ViewController>();
    nav->pushViewControllerAnimated(earnings, false);
    driver.settle();
    nav->popViewControllerAnimated(false);
    ASSERT_TRUE(waitForSent(coinbalance::kName, before + 1));
    driver.settle();
    EXPECT_EQ(park->balanceLabel()->text(), "6.40");
    EXPECT_EQ(UserContext::getInstance()->flowCoin(), "6.40");
}
