// The growth game's service counts what each number does in a day and
// refuses past its limits with the codes the garden shows: sunshine, coin
// pickups, coins taken from friends, follows, purchases and share prizes.
// Each number's counts are its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/foundation/Settings.h"
#include "platform/foundation/Value.h"
#include "sandbox/msgport/tests/MsgPortFixture.h"

using platform::Value;
using sandbox::GardenCounts;

namespace {

class GardenCountsTest : public MsgPortFixture {
protected:
    std::string code(const std::string& msgType, const std::string& number, Value fields = Value::object()) {
        return ask(msgType, number, std::move(fields)).value("resultCode", "");
    }
    std::string care(const std::string& number) {
        return code("7.15.1", number, {{"isOther", "0"}, {"otherCellphone", number}, {"caretype", "0"}});
    }
    std::string follow(const std::string& number, const std::string& friendNumber, const char* type = "1") {
        return code("7.1.1", number, {{"friends", friendNumber}, {"type", type}});
    }
    std::string buy(const std::string& number, const std::string& goods, const char* count = "1") {
        return code("7.8.1", number, {{"goodsId", goods}, {"count", count}});
    }
    std::vector<std::string> friends(const std::string& number) {
        std::vector<std::string> out;
        for (const auto& f : ask("7.2.1", number).value("itemList", Value::array())) out.push_back(f.value("cellphone", ""));
        return out;
    }
};

TEST_F(GardenCountsTest, TheDaysSunshineAndCoinPickupsEndAtTheirLimitsForThatNumberOnly) {
    for (int i = 0; i < GardenCounts::kCaresADay; ++i) ASSERT_EQ(care("13400000000"), "0") << i;
    const Value refused = ask("7.15.1", "13400000000", {{"isOther", "0"}, {"otherCellphone", "13400000000"}, {"caretype", "0"}});
    EXPECT_EQ(refused.value("resultCode", ""), "16");
    EXPECT_FALSE(refused.contains("experience"));
    EXPECT_EQ(care("13500000000"), "0");

    // Level 3 collects ten times a day, level 12 twenty.
    EXPECT_EQ(GardenCounts::coinPickupsADay(3), 10);
    EXPECT_EQ(GardenCounts::coinPickupsADay(12), 20);
    EXPECT_EQ(GardenCounts::coinPickupsADay(10), 20);
    for (int i = 0; i < 10; ++i) ASSERT_EQ(code("2.18.1", "13400000000"), "0") << i;
    const Value limit = ask("2.18.1", "13400000000");
    EXPECT_EQ(limit.value("resultCode", ""), "19");
    EXPECT_FALSE(limit.contains("getedFlow"));
    EXPECT_EQ(code("2.18.1", "13800000000"), "0");
}

// A day's counts are the service's day's: the next day starts them again,
// and the first day's stay as they were.
TEST_F(GardenCountsTest, TheNextServiceDayStartsTheCountsAgain) {
    auto& settings = platform::Settings::shared();
    const Value kept = settings.value("sandbox.today");
    settings.set("sandbox.today", "2026-03-01");
    for (int i = 0; i < GardenCounts::kCaresADay; ++i) ASSERT_EQ(care("13400000000"), "0") << i;
    EXPECT_EQ(care("13400000000"), "16");
    settings.set("sandbox.today", "2026-03-02");
    EXPECT_EQ(care("13400000000"), "0");
    settings.set("sandbox.today", "2026-03-01");
    EXPECT_EQ(care("13400000000"), "16");
    settings.set("sandbox.today", kept);
}

TEST_F(GardenCountsTest, AFriendsCoinsAreTakenOnceADayAndFromSoManyGardensAtMost) {
    EXPECT_EQ(code("2.21.1", "13400000000", {{"target", "13800001111"}}), "0");
    EXPECT_EQ(code("2.21.1", "13400000000", {{"target", "13800001111"}}), "19");  // taken already
    EXPECT_EQ(code("2.21.1", "13500000000", {{"target", "13800001111"}}), "0");   // another visitor's own
    EXPECT_EQ(code("2.21.1", "13400000000", {{"target", "13800003333"}}), "0");
    static_assert(GardenCounts::kStealsADay == 2);
    EXPECT_EQ(code("2.21.1", "13400000000", {{"target", "13800000000"}}), "17");
}

TEST_F(GardenCountsTest, EachPlayersFriendsAreTheirOwnOtherPlayersWithGardens) {
    const struct {
        const char* number;
        std::vector<std::string> friends;
    } players[] = {
        {"13800000000", {"13800001111", "13800003333"}},
        {"13500000000", {"13800001111", "13900000000"}},
        {"13800001111", {"13800003333", "13800000000"}},  // never themselves
        {"13800003333", {"13800001111", "13900000000"}},
        {"13300000000", {"13300000001", "13800000000"}},
        {"13700000000", {"13800000000", "13900000000"}},
        {"13800099999", {}},  // no garden here, no friends
    };
    for (const auto& p : players) {
        const std::vector<std::string> listed = friends(p.number);
        EXPECT_EQ(listed, p.friends) << p.number;
        for (const auto& f : listed) {
            EXPECT_NE(f, p.number);
            EXPECT_EQ(code("7.12.1", p.number, {{"isOther", "1"}, {"otherCellphone", f}}), "0") << p.number << " -> " << f;
        }
    }
}

TEST_F(GardenCountsTest, FollowsChangeTheListAndRefuseTheFollowedTheUnfollowedAndTheFiftyFirst) {
    const std::vector<std::string> sample{"13800001111", "13800003333"};
    ASSERT_EQ(friends("13400000000"), sample);
    EXPECT_EQ(follow("13400000000", "13800001111"), "10");
    EXPECT_EQ(follow("13400000000", "13800000000"), "0");
    EXPECT_EQ(friends("13400000000"), (std::vector<std::string>{"13800001111", "13800003333", "13800000000"}));
    const Value added = ask("7.2.1", "13400000000")["itemList"][2];
    EXPECT_EQ(added.value("level", ""), "12");  // as that garden stands
    EXPECT_EQ(follow("13400000000", "13800003333", "0"), "0");
    EXPECT_EQ(follow("13400000000", "13800003333", "0"), "11");
    EXPECT_EQ(friends("13400000000"), (std::vector<std::string>{"13800001111", "13800000000"}));
    EXPECT_EQ(friends("13800000001"), sample);

    // Nobody follows themselves: refused in the service's words, the list as it was.
    const Value self = ask("7.1.1", "13400000000", {{"friends", "13400000000"}, {"type", "1"}});
    EXPECT_EQ(self.value("resultCode", ""), "4");
    EXPECT_EQ(self.value("resultMsg", ""), "不能关注自己");
    EXPECT_EQ(follow("13400000000", "13400000000", "0"), "11");
    EXPECT_EQ(friends("13400000000"), (std::vector<std::string>{"13800001111", "13800000000"}));

    for (int i = 0; i < 48; ++i) ASSERT_EQ(follow("13500000000", std::to_string(13700100000LL + i)), "0") << i;
    const Value full = ask("7.1.1", "13500000000", {{"friends", "13700199999"}, {"type", "1"}});
    EXPECT_EQ(full.value("resultCode", ""), "12");
    EXPECT_EQ(full.value("resultMsg", ""), "已达到可关注好友数量限制（50个）");
    EXPECT_EQ(friends("13500000000").size(), GardenCounts::kMostFriends);
}

// The address book's numbers are answered as the service knows them: whether
// they play, with their garden's level, and whether the player follows them.
// 13900000001 follows fifty, the most, and its one contact is refused until a
// friend is let go.
TEST_F(GardenCountsTest, ContactsAreAnsweredAsTheServiceKnowsThemAndFiftyFriendsAreTheMost) {
    auto states = [&](const std::string& player, const std::vector<std::string>& numbers) {
        Value asked = Value::array();
        for (const auto& n : numbers) asked.push_back({{"cellphone", n}});
        std::map<std::string, std::string> known;  // number -> register, isFriend and level
        for (const auto& e : ask("7.3.1", player, {{"itemList", asked}}).value("itemList", Value::array()))
            known[e.value("cellphone", "")] = e.value("register", "") + e.value("isFriend", "") + " " + e.value("level", "");
        return known;
    };
    using Known = std::map<std::string, std::string>;
    EXPECT_EQ(states("13400000000", {"13800003333", "13800000000", "13900005555"}),
              (Known{{"13800003333", "11 3"}, {"13800000000", "10 12"}, {"13900005555", "00 0"}}));
    EXPECT_EQ(follow("13400000000", "13800000000"), "0");
    EXPECT_EQ(states("13400000000", {"13800000000"}), (Known{{"13800000000", "11 12"}}));
    EXPECT_TRUE(states("13400000000", {}).empty());

    ASSERT_EQ(friends("13900000001").size(), GardenCounts::kMostFriends);
    EXPECT_EQ(states("13900000001", {"13800000000"}), (Known{{"13800000000", "10 12"}}));
    EXPECT_EQ(follow("13900000001", "13800000000"), "12");
    EXPECT_EQ(follow("13900000001", "13800020001", "0"), "0");
    EXPECT_EQ(follow("13900000001", "13800000000"), "0");
    EXPECT_EQ(friends("13900000001").size(), GardenCounts::kMostFriends);
    EXPECT_EQ(states("13900000001", {"13800000000", "13800020001"}),
              (Known{{"13800000000", "11 12"}, {"13800020001", "10 8"}}));
}

TEST_F(GardenCountsTest, ADecorationIsBoughtOnceAndNothingPastTheBalance) {
    // 13800000000 has 1250.5 coins and the bird's nest already.
    EXPECT_EQ(buy("13800000000", "n_ios_a_b_160427"), "11");
    EXPECT_EQ(buy("13800000000", "ios_a_w_160111"), "0");
    EXPECT_EQ(buy("13800000000", "ios_a_w_160111"), "11");
    // Each purchase comes off the balance: 950.5 after the fence buys nine pest killers, then not one more.
    EXPECT_EQ(buy("13800000000", "ios_p_i_160111", "10"), "10");
    EXPECT_EQ(buy("13800000000", "ios_p_i_160111", "9"), "0");
    EXPECT_EQ(buy("13800000000", "ios_p_i_160111", "1"), "10");
    // 13900000009 has 10: not the pest killer's 100.
    const Value poor = ask("7.8.1", "13900000009", {{"goodsId", "ios_p_i_160111"}, {"count", "1"}});
    EXPECT_EQ(poor.value("resultCode", ""), "10");
    EXPECT_EQ(poor.value("resultMsg", ""), "账户余额不足，无法购买");
}

TEST_F(GardenCountsTest, PestsGoOneAKillWhileThePestKillersLast) {
    auto kill = [&](const std::string& number, const std::string& garden) {
        return ask("7.14.1", number, {{"isOther", garden == number ? "0" : "1"}, {"otherCellphone", garden},
                                      {"goodsId", "ios_p_i_160111"}});
    };
    // Two pests on each garden; three pest killers in each storage.
    EXPECT_EQ(kill("13400000000", "13400000000").value("leftInsectNum", ""), "1");
    EXPECT_EQ(kill("13400000000", "13400000000").value("leftInsectNum", ""), "0");
    const Value cleared = kill("13500000000", "13400000000");
    EXPECT_EQ(cleared.value("resultCode", ""), "11");  // whoever comes next
    EXPECT_FALSE(cleared.contains("leftInsectNum"));
    EXPECT_EQ(kill("13400000000", "13800001111").value("resultCode", ""), "0");
    EXPECT_EQ(kill("13400000000", "13800003333").value("resultCode", ""), "10");  // none left
    // The storage says so, as a garden opened again reads it; another's is whole.
    auto killers = [&](const std::string& number) {
        for (const auto& e : ask("7.7.1", number).value("itemList", Value::array()))
            if (e.value("id", "") == "ios_p_i_160111") return e.value("count", -1);
        return -1;
    };
    EXPECT_EQ(killers("13400000000"), 0);
    EXPECT_EQ(killers("13500000000"), 3);
    EXPECT_EQ(buy("13400000000", "ios_p_i_160111"), "0");
    EXPECT_EQ(killers("13400000000"), 1);
    EXPECT_EQ(kill("13400000000", "13800003333").value("resultCode", ""), "0");
    EXPECT_EQ(kill("13400000000", "13800001111").value("resultCode", ""), "10");
    EXPECT_EQ(killers("13400000000"), 0);
}

// Two players doing the same: each reply names that player's own figures,
// and the status, the friends' lists and the coin account asked again agree.
TEST_F(GardenCountsTest, TheFiguresARepliesNameAreTheAskingPlayersOwn) {
    struct Player {
        std::string number, balanceAfterSteal, balanceAfterPickup, level, experienceAfterCare, coinsAfterDonation;
    };
    for (const Player& p : {Player{"13800000000", "1252.50", "1257.50", "12", "350", "10.50"},
                            Player{"13500000000", "322.75", "327.75", "5", "90", "4.40"}}) {
        SCOPED_TRACE(p.number);
        const Value steal = ask("2.21.1", p.number, {{"target", "13800001111"}});
        EXPECT_EQ(steal.value("resultCode", ""), "0");
        EXPECT_EQ(steal.value("balance", ""), p.balanceAfterSteal);
        // The own garden's coins picked up (the reply names what, not the balance).
        EXPECT_EQ(ask("2.18.1", p.number).value("getedFlow", ""), "5");
        const Value care = ask("7.15.1", p.number, {{"isOther", "0"}, {"otherCellphone", p.number}, {"caretype", "0"}});
        EXPECT_EQ(care.value("level", ""), p.level);
        EXPECT_EQ(care.value("experience", ""), p.experienceAfterCare);
        const Value status = ask("7.12.1", p.number, {{"isOther", "0"}, {"otherCellphone", p.number}});
        EXPECT_EQ(status.value("balance", ""), p.balanceAfterPickup);
        EXPECT_EQ(status.value("experience", ""), p.experienceAfterCare);
        // Written through the schemas, the counts the game reads as JSON integers stay such.
        EXPECT_TRUE(care.value("nextLevel", Value()).is_number_integer()) << care.dump();
        EXPECT_TRUE(status.value("insectNum", Value()).is_number_integer()) << status.dump();
        for (const auto& notice : ask("7.4.1", p.number).value("itemList", Value::array()))
            EXPECT_EQ(notice.value("receiver", ""), p.number);
        EXPECT_EQ(code("2.13.1", p.number, {{"donatarius", "13900000001"}, {"donateCount", "2"}}), "0");
        EXPECT_EQ(ask("2.10.1", p.number).value("balance", ""), p.coinsAfterDonation);
        EXPECT_EQ(code("2.13.1", p.number, {{"donatarius", "13900000001"}, {"donateCount", "20"}}), "4");
    }
    // A purchase comes off the balance too; a friend's list shows the garden as it stands.
    EXPECT_EQ(buy("13800000000", "ios_p_i_160111"), "0");
    EXPECT_EQ(ask("7.12.1", "13500000000", {{"isOther", "1"}, {"otherCellphone", "13800000000"}}).value("balance", ""),
              "1157.50");
    const Value follow = ask("7.1.1", "13500000000", {{"friends", "13800000000"}, {"type", "1"}});
    ASSERT_EQ(follow.value("resultCode", ""), "0");
    bool listed = false;
    for (const auto& f : ask("7.2.1", "13500000000").value("itemList", Value::array()))
        if (f.value("cellphone", "") == "13800000000") listed = f.value("balance", "") == "1157.50" && f.value("level", "") == "12";
    EXPECT_TRUE(listed);
    // The shop's goods are described in words.
    for (const auto& goods : ask("7.6.1", "13800000000").value("itemList", Value::array()))
        EXPECT_EQ(goods.value("desc", "").find("_160"), std::string::npos) << goods.dump();
}

TEST_F(GardenCountsTest, AShareClaimIsGrantedOncePerPrizeACareAnnounced) {
    EXPECT_EQ(code("7.16.1", "13400000000", {{"ext1", ""}, {"ext2", ""}}), "5");
    // A stand-in of fixtures whose care levels up with a prize of 50.
    const auto folder = std::filesystem::temp_directory_path() / ("garden-counts-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(std::filesystem::path(PELIX_SOURCE_DIR) / "sandbox/fixtures/msgport/7.16.1.json", folder / "7.16.1.json");
    std::ofstream(folder / "7.15.1.json") << R"({"msgType": "careByAsynchSendPrizeRsp", "content": {"resultCode": "0", "prizeCount": "50"}})";
    sandbox::MsgPortStandIn prizes({}, folder);
    prizes.start();
    auto claim = [&](const std::string& number) {
        return ask(prizes, "7.16.1", number, {{"ext1", ""}, {"ext2", ""}}).value("resultCode", "");
    };
    EXPECT_EQ(ask(prizes, "7.15.1", "13400000000", {{"isOther", "0"}, {"otherCellphone", "13400000000"}, {"caretype", "0"}})
                  .value("resultCode", ""),
              "0");
    EXPECT_EQ(claim("13500000000"), "5");  // not another's prize
    EXPECT_EQ(claim("13400000000"), "0");
    EXPECT_EQ(claim("13400000000"), "5");
    prizes.stop();
    std::filesystem::remove_all(folder);
}

}  // namespace
