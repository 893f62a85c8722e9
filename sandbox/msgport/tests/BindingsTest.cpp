// The cars and driving licences bound to a number, and the life-service
// accounts it saved, are its own: a binding or an unbinding (a deletion)
// changes that number's list and no other's, a number binds no more cars than
// the service allows, and what is gone already is not unbound again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "sandbox/msgport/tests/MsgPortFixture.h"

using platform::Value;

namespace {

class BindingsTest : public MsgPortFixture {
protected:
    std::vector<std::string> listed(const std::string& listType, const std::string& number, const char* field) {
        std::vector<std::string> out;
        const char* list = listType == sandbox::MsgPortStandIn::kAccountListType ? "itemList" : "resultList";
        for (const auto& entry : ask(listType, number).value(list, Value::array())) out.push_back(entry.value(field, ""));
        return out;
    }
    Value bindCar(const std::string& number, const std::string& carNum, const std::string& engineNum) {
        return ask("addCarinfo", number, {{"carNum", carNum}, {"carType", "02"}, {"engineNum", engineNum}});
    }
};

using Cars = std::vector<std::string>;

TEST_F(BindingsTest, ACarBoundOrUnboundChangesOnlyItsNumbersListUpToTheLimit) {
    EXPECT_EQ(listed("getBindingCarinfo", "13500000000", "carNum"), Cars{});
    EXPECT_EQ(bindCar("13500000000", "A12345", "B7X390").value("resultCode", ""), "0");
    const Value cars = ask("getBindingCarinfo", "13500000000").value("resultList", Value::array());
    ASSERT_EQ(cars.size(), 1u);
    // The car as the service knows it, bound by one who does not own it.
    EXPECT_EQ(cars[0].value("carOwner", ""), "李雷");
    EXPECT_EQ(cars[0].value("engineNum", ""), "B7X390");
    EXPECT_EQ(cars[0].value("isself", ""), "0");
    EXPECT_EQ(bindCar("13500000000", "A12345", "B7X390").value("resultCode", ""), "0");  // bound already
    EXPECT_EQ(bindCar("13500000000", "D31Q07", "640519").value("resultCode", ""), "0");
    const Value refused = bindCar("13500000000", "C20486", "K52018");
    EXPECT_EQ(refused.value("resultCode", ""), "4");
    EXPECT_EQ(refused.value("resultMsg", ""), "每个手机号码最多绑定2辆车，请先解除其他车辆的绑定");
    EXPECT_EQ(listed("getBindingCarinfo", "13500000000", "carNum"), (Cars{"A12345", "D31Q07"}));

    EXPECT_EQ(ask("deleteCarinfo", "13500000000", {{"carNum", "A12345"}}).value("resultCode", ""), "0");
    EXPECT_EQ(bindCar("13500000000", "C20486", "K52018").value("resultCode", ""), "0");
    EXPECT_EQ(listed("getBindingCarinfo", "13500000000", "carNum"), (Cars{"D31Q07", "C20486"}));

    // Nobody else's list moved; the subscribers with two cars of their own bind no third.
    EXPECT_EQ(listed("getBindingCarinfo", "13800000000", "carNum"), (Cars{"A12345", "B66Q88"}));
    EXPECT_EQ(listed("getBindingCarinfo", "13900000000", "carNum"), (Cars{"C20486", "D31Q07"}));
    EXPECT_EQ(listed("getBindingCarinfo", "13700000000", "carNum"), Cars{});
    EXPECT_EQ(bindCar("13800000000", "C20486", "K52018").value("resultCode", ""), "4");
    EXPECT_EQ(bindCar("13800000000", "A12345", "B7X390").value("resultCode", ""), "0");
    EXPECT_EQ(listed("getBindingCarinfo", "13800000000", "carNum"), (Cars{"A12345", "B66Q88"}));
}

TEST_F(BindingsTest, ALicenceUnboundIsGoneUntilItIsBoundAgainAndAnotherNumbersBindingIsItsOwn) {
    EXPECT_EQ(listed("getBindingLisenceinfo", "13800000000", "name"), Cars{"李雷"});
    EXPECT_EQ(ask("deleteLisenceinfo", "13800000000", {{"bindid", "LB0001"}}).value("resultCode", ""), "0");
    EXPECT_EQ(listed("getBindingLisenceinfo", "13800000000", "name"), Cars{});
    // A refused binding changes nothing.
    EXPECT_EQ(ask("addLisenceinfo", "13800000000", {{"id", "360102199001011234"}, {"recordNum", "360100000000"}})
                  .value("resultCode", ""),
              "-2");
    EXPECT_EQ(listed("getBindingLisenceinfo", "13800000000", "name"), Cars{});
    EXPECT_EQ(ask("addLisenceinfo", "13800000000", {{"id", "360102199001011234"}, {"recordNum", "360100123456"}})
                  .value("resultCode", ""),
              "0");
    EXPECT_EQ(listed("getBindingLisenceinfo", "13800000000", "bindid"), Cars{"LB0001"});

    EXPECT_EQ(listed("getBindingLisenceinfo", "13500000000", "name"), Cars{});
    ASSERT_EQ(ask("addLisenceinfo", "13500000000", {{"id", "360103198507152468"}, {"recordNum", "360100654321"}})
                  .value("resultCode", ""),
              "0");
    const Value licences = ask("getBindingLisenceinfo", "13500000000").value("resultList", Value::array());
    ASSERT_EQ(licences.size(), 1u);
    EXPECT_EQ(licences[0].value("name", ""), "孙八");
    EXPECT_EQ(licences[0].value("cellphone", ""), "13500000000");
    EXPECT_EQ(licences[0].value("bindid", ""), "LB13500000000");
    EXPECT_EQ(listed("getBindingLisenceinfo", "13900000000", "bindid"), Cars{"LB0011"});
}

// What a number unbound or deleted (on another device, say) is no longer
// there: unbinding or deleting it again is refused with the service's words,
// and its list stays as it was.
TEST_F(BindingsTest, WhatIsUnboundOrDeletedAlreadyIsRefusedAndTheListStays) {
    const struct {
        const char *list, *unbind, *field, *named, *entryField, *left, *words;
    } cases[] = {
        {"getBindingCarinfo", "deleteCarinfo", "carNum", "A12345", "carNum", "B66Q88", "该车辆未绑定，无需解除绑定"},
        {"getBindingLisenceinfo", "deleteLisenceinfo", "bindid", "LB0001", "bindid", nullptr, "该驾驶证未绑定，无需解除绑定"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unbind);
        EXPECT_EQ(ask(c.unbind, "13800000000", {{c.field, c.named}}).value("resultCode", ""), "0");
        const Cars left = c.left ? Cars{c.left} : Cars{};
        EXPECT_EQ(listed(c.list, "13800000000", c.entryField), left);
        const Value again = ask(c.unbind, "13800000000", {{c.field, c.named}});
        EXPECT_EQ(again.value("resultCode", ""), "-2");
        EXPECT_EQ(again.value("resultMsg", ""), c.words);
        EXPECT_EQ(listed(c.list, "13800000000", c.entryField), left);
    }
    // A car the number never bound is not unbound either.
    EXPECT_EQ(ask("deleteCarinfo", "13500000000", {{"carNum", "A12345"}}).value("resultCode", ""), "-2");
    EXPECT_EQ(listed("getBindingCarinfo", "13900000000", "carNum"), (Cars{"C20486", "D31Q07"}));

    const Value parents{{"type", "water"}, {"account", "3300021"}};
    EXPECT_EQ(listed("3.5.1", "13800000000", "account").size(), 4u);
    EXPECT_EQ(ask("3.7.1", "13800000000", parents).value("resultCode", ""), "0");
    EXPECT_EQ(listed("3.5.1", "13800000000", "account"), (Cars{"0100012345", "1000113300001234567", "8800123456"}));
    const Value refused = ask("3.7.1", "13800000000", parents);
    EXPECT_EQ(refused.value("resultCode", ""), "-2");
    EXPECT_EQ(refused.value("resultMsg", ""), "该账户已删除，请刷新后重试");
    EXPECT_EQ(listed("3.5.1", "13800000000", "account").size(), 3u);
    // Another number's accounts stay; a bill query that saves the account saves it again.
    EXPECT_EQ(listed("3.5.1", "13900000000", "account").size(), 4u);
    Value save = parents;
    save["pubsysId"] = "126";
    save["save"] = "1";
    ASSERT_EQ(ask("3.2.1", "13800000000", save).value("resultCode", ""), "0");
    EXPECT_EQ(listed("3.5.1", "13800000000", "account").size(), 4u);
    EXPECT_EQ(ask("3.7.1", "13800000000", parents).value("resultCode", ""), "0");
}

}  // namespace
