// The cars and driving licences bound to a number are its own: a binding or
// an unbinding changes that number's list and no other's, and a number binds
// no more cars than the service allows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sandbox/msgport/tests/MsgPortFixture.h"

using platform::Value;

namespace {

class BindingsTest : public MsgPortFixture {
protected:
    std::vector<std::string> listed(const std::string& listType, const std::string& number, const char* field) {
        std::vector<std::string> out;
        for (const auto& entry : ask(listType, number).value("resultList", Value::array())) out.push_back(entry.value(field, ""));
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

}  // namespace
