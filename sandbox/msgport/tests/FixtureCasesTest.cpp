// The sandbox answers per account and per kind, as the service does: a reply
// chosen by one field may choose again by another.
#include <gtest/gtest.h>

#include <string>

#include "sandbox/msgport/MsgPortStandIn.h"

using platform::Value;
using sandbox::MsgPortStandIn;

namespace {

Value content(const std::string& type, const Value& fields) {
    return MsgPortStandIn::fixtureReply(type, fields).value("content", Value::object());
}

TEST(FixtureCasesTest, EachBillIsItsAccountsOrItsKindsWithItsOwnCompany) {
    const struct {
        Value fields;
        std::string account, company;
    } cases[] = {
        {{{"type", "water"}, {"account", "3300021"}}, "3300021", "维莫自来水公司"},
        {{{"type", "electronic"}, {"account", "0100012345"}}, "0100012345", "南城供电公司"},
        {{{"type", "gas"}, {"account", "8800123456"}}, "8800123456", "维莫燃气公司"},
        {{{"type", "water"}, {"account", "1234"}}, "3300021", "维莫自来水公司"},  // an account typed: its kind's bill
        {{{"type", "gas"}, {"account", "1234"}}, "8800123456", "维莫燃气公司"},
        {Value::object(), "0100012345", "南城供电公司"},
    };
    for (const auto& c : cases) {
        const Value bill = content("3.2.1", c.fields);
        EXPECT_EQ(bill.value("account", ""), c.account) << c.fields.dump();
        EXPECT_EQ(bill.value("company", ""), c.company) << c.fields.dump();
        EXPECT_EQ(bill.value("resultCode", ""), "0");
    }
    // Every saved account of a kind gets that kind's bill.
    const Value accounts = content("3.5.1", Value::object());
    for (const auto& saved : accounts["itemList"]) {
        if (saved["type"] == "petrol") continue;
        const Value bill = content("3.2.1", {{"type", saved["type"]}, {"account", saved["account"]}});
        EXPECT_EQ(bill.value("account", ""), saved["account"]);
        EXPECT_EQ(bill.value("company", ""), saved["companyName"]);
    }
}

TEST(FixtureCasesTest, EachKindsOrderLeadsToItsOwnRecord) {
    for (const std::string kind : {"water", "electronic", "gas"}) {
        const Value bill = content("3.2.1", {{"type", kind}});
        const Value order = content("chargeWaterElectronicGasAccount", {{"type", kind}});
        const Value record = content("3.26.1", {{"snid", order["snId"]}});
        EXPECT_EQ(record["snid"], order["snId"]) << kind;
        EXPECT_EQ(record["type"], kind);
        EXPECT_EQ(record["account"], bill["account"]) << kind;
        EXPECT_EQ(record["companyName"], bill["company"]) << kind;
    }
}

TEST(FixtureCasesTest, EachKindListsItsOwnCompanies) {
    for (const std::string kind : {"water", "electronic", "gas"}) {
        const Value companies = content("3.1.1", {{"type", kind}})["itemList"];
        ASSERT_FALSE(companies.empty()) << kind;
        const std::string first = companies[0].value("pubsysName", "");
        const bool fits = kind == "water" ? first.find("水") != std::string::npos
                          : kind == "gas" ? first.find("燃气") != std::string::npos
                                          : first.find("供电") != std::string::npos;
        EXPECT_TRUE(fits) << kind << ": " << first;
    }
}

TEST(FixtureCasesTest, EachCarHasItsOwnDetailAndViolations) {
    const Value cars = content("getBindingCarinfo", Value::object());
    for (const auto& car : cars["resultList"]) {
        const Value fields{{"carNum", car["carNum"]}, {"carType", car["carType"]}, {"engineNum", car["engineNum"]}};
        const Value detail = content("getCarDetailinfo", fields)["resultList"];
        ASSERT_EQ(detail.size(), 1u);
        EXPECT_EQ(detail[0]["carNum"], car["carNum"]);
        EXPECT_EQ(detail[0]["carOwner"], car["carOwner"]);
        const Value violations = content("getCarIllegalinfo", fields);
        for (const auto& violation : violations["resultList"])
            EXPECT_EQ(violation["carNum"], car["carNum"]);
    }
    // One car is clear of violations and due for inspection, so it can book one.
    const Value clear = content("getCarIllegalinfo", {{"carNum", "B66Q88"}});
    EXPECT_TRUE(clear["resultList"].empty());
    EXPECT_EQ(clear["yearCheckFlag"], "1");
}

}  // namespace
