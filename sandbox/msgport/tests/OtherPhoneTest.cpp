// What the number's other phone asks, through the stand-in's own commands,
// changes the service as that request would: this phone's next request meets
// the refusal the change brings. Malformed words and refused requests change
// nothing and say why.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "sandbox/msgport/tests/MsgPortFixture.h"

using platform::Value;

namespace {

class OtherPhoneTest : public MsgPortFixture {
protected:
    std::optional<std::string> command(std::vector<std::string> words) { return server.command(words); }
    std::string code(const std::string& msgType, const std::string& number, Value fields = Value::object()) {
        return ask(msgType, number, std::move(fields)).value("resultCode", "");
    }
    std::vector<std::string> listed(const std::string& msgType, const std::string& number, const char* list,
                                    const char* field) {
        std::vector<std::string> out;
        for (const auto& entry : ask(msgType, number).value(list, Value::array())) out.push_back(entry.value(field, ""));
        return out;
    }
    int killers(const std::string& number) {
        for (const auto& e : ask("7.7.1", number).value("itemList", Value::array()))
            if (e.value("id", "") == "ios_p_i_160111") return e.value("count", -1);
        return -1;
    }
};

using Rows = std::vector<std::string>;

TEST_F(OtherPhoneTest, AFollowOrUnfollowElsewhereMakesThisPhonesSameRequestRefused) {
    const Rows before = listed("7.2.1", "13900000001", "itemList", "cellphone");
    ASSERT_EQ(before.size(), 50u);
    ASSERT_EQ(before[0], "13800001111");
    EXPECT_EQ(command({"unfollow", "13900000001", "13800001111"}), std::nullopt);
    EXPECT_EQ(listed("7.2.1", "13900000001", "itemList", "cellphone").size(), 49u);
    const Value gone = ask("7.1.1", "13900000001", {{"friends", "13800001111"}, {"type", "0"}});
    EXPECT_EQ(gone.value("resultCode", ""), "11");
    EXPECT_EQ(gone.value("resultMsg", ""), "不存在该好友，不能取消关注");

    EXPECT_EQ(command({"follow", "13900000001", "13800000000"}), std::nullopt);
    const Value again = ask("7.1.1", "13900000001", {{"friends", "13800000000"}, {"type", "1"}});
    EXPECT_EQ(again.value("resultCode", ""), "10");
    EXPECT_EQ(again.value("resultMsg", ""), "已存在该好友，不能再次关注");
    const Rows after = listed("7.2.1", "13900000001", "itemList", "cellphone");
    EXPECT_EQ(after.size(), 50u);
    EXPECT_EQ(after.back(), "13800000000");

    // The other phone is refused as this one is, and nothing moves.
    const auto refused = command({"follow", "13900000001", "13800000000"});
    ASSERT_TRUE(refused);
    EXPECT_NE(refused->find("10 已存在该好友，不能再次关注"), std::string::npos) << *refused;
    EXPECT_NE(command({"unfollow", "13900000001", "13800001111"}).value_or("").find("11"), std::string::npos);
    EXPECT_EQ(listed("7.2.1", "13900000001", "itemList", "cellphone"), after);
    // Another number's follows are its own.
    EXPECT_EQ(listed("7.2.1", "13900000000", "itemList", "cellphone").size(),
              sandbox::MsgPortStandIn::fixtureReply("7.2.1", {{"cellphone", "13900000000"}})["content"]["itemList"].size());
}

TEST_F(OtherPhoneTest, KillsElsewhereUseTheNumbersPestKillers) {
    ASSERT_EQ(killers("13400000000"), 3);
    EXPECT_EQ(command({"kill", "13400000000", "13400000000"}), std::nullopt);
    EXPECT_EQ(command({"kill", "13400000000", "13800003333"}), std::nullopt);
    EXPECT_EQ(killers("13400000000"), 1);
    EXPECT_EQ(killers("13800000001"), 3);
    EXPECT_EQ(code("7.14.1", "13400000000", {{"isOther", "1"}, {"otherCellphone", "13800001111"}}), "0");
    const Value none = ask("7.14.1", "13400000000", {{"isOther", "1"}, {"otherCellphone", "13800001111"}});
    EXPECT_EQ(none.value("resultCode", ""), "10");
    EXPECT_EQ(none.value("resultMsg", ""), "没有杀虫剂");
    // A garden without pests takes no killer; one with none left is refused.
    EXPECT_NE(command({"kill", "13800000001", "13800020001"}).value_or("").find("11 虫子已经清除了"), std::string::npos);
    EXPECT_EQ(killers("13800000001"), 3);
    EXPECT_NE(command({"kill", "13400000000", "13800003333"}).value_or("").find("10 没有杀虫剂"), std::string::npos);
}

TEST_F(OtherPhoneTest, AnUnbindingOrDeletionElsewhereMakesThisPhonesOwnRefused) {
    EXPECT_EQ(command({"unbind", "car", "13800000000", "A12345"}), std::nullopt);
    EXPECT_EQ(listed("getBindingCarinfo", "13800000000", "resultList", "carNum"), Rows{"B66Q88"});
    const Value car = ask("deleteCarinfo", "13800000000", {{"carNum", "A12345"}});
    EXPECT_EQ(car.value("resultCode", ""), "-2");
    EXPECT_EQ(car.value("resultMsg", ""), "该车辆未绑定，无需解除绑定");
    EXPECT_NE(command({"unbind", "car", "13800000000", "A12345"}).value_or("").find("-2 该车辆未绑定"), std::string::npos);

    EXPECT_EQ(command({"unbind", "licence", "13900000000"}), std::nullopt);
    EXPECT_EQ(listed("getBindingLisenceinfo", "13900000000", "resultList", "bindid"), Rows{});
    const Value licence = ask("deleteLisenceinfo", "13900000000", {{"bindid", "LB0011"}});
    EXPECT_EQ(licence.value("resultCode", ""), "-2");
    EXPECT_EQ(licence.value("resultMsg", ""), "该驾驶证未绑定，无需解除绑定");
    EXPECT_NE(command({"unbind", "licence", "13900000000"}).value_or("").find("-2 该驾驶证未绑定"), std::string::npos);
    EXPECT_EQ(listed("getBindingLisenceinfo", "13800000000", "resultList", "bindid"), Rows{"LB0001"});

    EXPECT_EQ(command({"delete", "13800000000", "water", "3300021"}), std::nullopt);
    EXPECT_EQ(listed("3.5.1", "13800000000", "itemList", "account").size(), 3u);
    const Value account = ask("3.7.1", "13800000000", {{"type", "water"}, {"account", "3300021"}});
    EXPECT_EQ(account.value("resultCode", ""), "-2");
    EXPECT_EQ(account.value("resultMsg", ""), "该账户已删除，请刷新后重试");
    // What the number's list no longer shows, or never did, the other phone cannot delete.
    EXPECT_EQ(command({"delete", "13800000000", "water", "3300021"}), "13800000000 has no saved water account 3300021");
    EXPECT_TRUE(command({"delete", "13800000000", "gas", "0100012345"}));
    EXPECT_EQ(listed("3.5.1", "13800000000", "itemList", "account").size(), 3u);
    EXPECT_EQ(listed("3.5.1", "13900000000", "itemList", "account").size(), 4u);
}

TEST_F(OtherPhoneTest, MalformedWordsAreRefusedAndChangeNothing) {
    const std::vector<std::vector<std::string>> malformed = {
        {},
        {"follow"},
        {"follow", "13900000001"},
        {"follow", "1390000000", "13800000000"},
        {"follow", "13900000001", "1380000000x"},
        {"follow", "13900000001", "13800000000", "extra"},
        {"unfollow", "13900000001", "138000011111"},
        {"kill", "13400000000"},
        {"kill", "13400000000", "garden"},
        {"unbind", "13800000000", "A12345"},
        {"unbind", "car", "13800000000"},
        {"unbind", "boat", "13800000000", "A12345"},
        {"unbind", "licence", "13800000000", "LB0001"},
        {"unbind", "car", "138000000", "A12345"},
        {"delete", "13800000000", "water"},
        {"delete", "+8613800000", "water", "3300021"},
        {"forget", "bills"},
        {"forget", "bill", "13800000000"},
        {"forget", "13800000000"},
        {"forget", "bills", "13800000000", "water"},
        {"befriend", "13900000001", "13800000000"},
    };
    for (const auto& words : malformed) {
        std::string line;
        for (const auto& w : words) line += w + " ";
        SCOPED_TRACE(line);
        const auto why = command(words);
        ASSERT_TRUE(why);
        EXPECT_NE(why->find("takes \"follow NUMBER FRIEND\""), std::string::npos) << *why;
    }
    EXPECT_EQ(listed("7.2.1", "13900000001", "itemList", "cellphone").size(), 50u);
    EXPECT_EQ(killers("13400000000"), 3);
    EXPECT_EQ(listed("getBindingCarinfo", "13800000000", "resultList", "carNum"), (Rows{"A12345", "B66Q88"}));
    EXPECT_EQ(listed("getBindingLisenceinfo", "13800000000", "resultList", "bindid"), Rows{"LB0001"});
    EXPECT_EQ(listed("3.5.1", "13800000000", "itemList", "account").size(), 4u);
}

}  // namespace
