// The sandbox answers per account and per kind, as the service does: a reply
// chosen by one field may choose again by another.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "messages/billkinds/BillKinds.h"
#include "messages/life/QueryLifeModuleList3181.pb.h"
#include "messages/life/QueryLifeModuleTipsList3191.pb.h"
#include "messages/reply/PortReply.h"
#include "messages/rewards/CareByAsynchSendPrize.pb.h"
#include "messages/rewards/GetMyFriends721.pb.h"
#include "messages/rewards/GetMyGoods771.pb.h"
#include "messages/rewards/GetMyNotices741.pb.h"
#include "messages/rewards/GetNonFriendsState731.pb.h"
#include "messages/rewards/GetStoreGoods761.pb.h"
#include "messages/rewards/GetWeatherInfo.pb.h"
#include "messages/rewards/GetYwGoodsForCoinExchang.pb.h"
#include "messages/rewards/QueryGrowupStatus7121.pb.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Value.h"
#include "sandbox/ServiceDay.h"
#include "sandbox/StandInRegistry.h"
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
    };
    for (const auto& c : cases) {
        const Value bill = content("3.2.1", c.fields);
        EXPECT_EQ(bill.value("account", ""), c.account) << c.fields.dump();
        EXPECT_EQ(bill.value("company", ""), c.company) << c.fields.dump();
        EXPECT_EQ(bill.value("resultCode", ""), "0");
    }
    // An account the service does not know, or one of another kind, is refused with "3" and its message.
    for (const Value& unknown : {Value{{"type", "gas"}, {"account", "5500123"}}, Value{{"type", "gas"}, {"account", "3300021"}},
                                 Value::object()}) {
        const Value refusal = content("3.2.1", unknown);
        EXPECT_EQ(refusal.value("resultCode", ""), "3") << unknown.dump();
        EXPECT_FALSE(refusal.value("resultMsg", "").empty());
        EXPECT_FALSE(refusal.contains("account"));
    }
    // Every saved account of a kind, each subscriber's own, gets that kind's bill,
    // and its order leads to a record of that account.
    for (const char* cellphone : {"13800000000", "13900000000", "13800000001", "13900000001"}) {
        const Value accounts = content("3.5.1", {{"cellphone", cellphone}});
        ASSERT_FALSE(accounts["itemList"].empty()) << cellphone;
        for (const auto& saved : accounts["itemList"]) {
            if (saved["type"] == "petrol") continue;
            const Value bill = content("3.2.1", {{"type", saved["type"]}, {"account", saved["account"]}});
            EXPECT_EQ(bill.value("account", ""), saved["account"]) << cellphone;
            EXPECT_EQ(bill.value("company", ""), saved["companyName"]) << cellphone;
            const Value order = content("chargeWaterElectronicGasAccount",
                                        {{"type", saved["type"]}, {"account", saved["account"]}});
            const Value record = content("3.26.1", {{"snid", order.value("snId", "")}});
            EXPECT_EQ(record.value("account", ""), saved["account"]) << cellphone;
            EXPECT_EQ(record.value("payment", ""), bill.value("totalCharge", "")) << cellphone;
        }
    }
    // The two subscribers' saved accounts differ.
    EXPECT_NE(content("3.5.1", {{"cellphone", "13800000000"}})["itemList"],
              content("3.5.1", {{"cellphone", "13900000000"}})["itemList"]);
}

// What the samples date is of the service's own year, whatever year the
// sandbox runs in: the badges' time stamps, the modules' change stamps and
// the month a bill is of (its number, as the bill screen words it).
TEST(FixtureCasesTest, TheSamplesAreDatedInTheServicesYearAndABillInItsMonth) {
    const std::string today = sandbox::serviceToday();
    const std::string year = today.substr(0, 4) + "-";
    const std::string month = std::to_string(std::stoi(today.substr(5, 2)));
    const Value badges = content("1.45.1", {{"cellphone", "13800000000"}}).value("itemList", Value::array());
    ASSERT_FALSE(badges.empty());
    for (const auto& badge : badges) EXPECT_TRUE(badge.value("timeStamp", "").starts_with(year)) << badge.dump();
    const Value modules = content("3.18.1", {{"cellphone", "13800000000"}}).value("itemList", Value::array());
    ASSERT_FALSE(modules.empty());
    for (const auto& module : modules) EXPECT_TRUE(module.value("updateTime", "").starts_with(year)) << module.dump();
    for (const auto& [account, type] : std::vector<std::pair<std::string, std::string>>{
             {"3300021", "water"}, {"0100012345", "electronic"}, {"8800123456", "gas"}})
        EXPECT_EQ(content("3.2.1", {{"account", account}, {"type", type}}).value("month", ""), month) << account;
}

TEST(FixtureCasesTest, EachKindsOrderLeadsToItsOwnRecord) {
    // The sample of each kind: the account whose order the sandbox books.
    for (const auto& [kind, account] : {std::pair<std::string, std::string>{"water", "3300021"},
                                        {"electronic", "0100012345"}, {"gas", "8800123456"}}) {
        const Value bill = content(billkinds::named(kind)->messages.bill, {{"type", kind}, {"account", account}});
        const Value order = content(billkinds::named(kind)->messages.order, {{"type", kind}});
        const Value record = content("3.26.1", {{"snid", order["snId"]}});
        EXPECT_EQ(record["snid"], order["snId"]) << kind;
        EXPECT_EQ(record["type"], kind);
        EXPECT_EQ(record["account"], bill["account"]) << kind;
        EXPECT_EQ(record["companyName"], bill["company"]) << kind;
    }
}

// A water bill the bank collects by direct debit this month is shown, and
// its order refused, while the others' orders are made.
TEST(FixtureCasesTest, ABillUnderDirectDebitIsShownAndItsOrderRefused) {
    const Value bill = content("3.2.1", {{"type", "water"}, {"account", "3300026"}});
    EXPECT_EQ(bill.value("resultCode", ""), "0");
    EXPECT_EQ(bill.value("account", ""), "3300026");
    EXPECT_EQ(bill.value("totalCharge", ""), "42.00");
    const Value refused = content("chargeWaterElectronicGasAccount", {{"type", "water"}, {"account", "3300026"}});
    EXPECT_EQ(refused.value("resultCode", ""), "5");
    EXPECT_FALSE(refused.contains("sessionId"));
    for (const char* account : {"3300021", "3300024"}) {
        const Value order = content("chargeWaterElectronicGasAccount", {{"type", "water"}, {"account", account}});
        EXPECT_EQ(order.value("resultCode", ""), "0") << account;
        EXPECT_FALSE(order.value("sessionId", "").empty()) << account;
    }
}

TEST(FixtureCasesTest, EachKindListsItsOwnCompanies) {
    std::set<std::string> firsts;
    for (const auto& kind : billkinds::kBillKinds) {
        const Value companies = content(kind.messages.companies, {{"type", kind.name}})["itemList"];
        ASSERT_FALSE(companies.empty()) << kind.name;
        const std::string first = companies[0].value("pubsysName", "");
        EXPECT_TRUE(firsts.insert(first).second) << kind.name << " lists another kind's companies, from " << first;
    }
}

// Whether a fixture (or a case within it) chooses a case by the field for that value.
bool hasCase(const Value& reply, const std::string& field, const std::string& value) {
    if (!reply.is_object()) return false;
    if (reply.value("byField", "") == field && reply.contains("cases") && reply["cases"].contains(value)) return true;
    if (reply.contains("cases"))
        for (const auto& c : reply["cases"])
            if (hasCase(c, field, value)) return true;
    return false;
}

TEST(FixtureCasesTest, EachBillKindHasItsOwnCaseOfEachOfItsMessagesAndItsGoods) {
    const std::filesystem::path fixtures = std::filesystem::path(PELIX_SOURCE_DIR) / "sandbox" / "fixtures";
    auto read = [&](const std::string& file) {
        return Value::parse(platform::Files::readText(fixtures / file).value_or("null"), nullptr, false);
    };
    const Value orders = read("payment/orders.json")["messages"];
    for (const auto& kind : billkinds::kBillKinds) {
        for (const char* type : {kind.messages.companies, kind.messages.bill, kind.messages.order})
            EXPECT_TRUE(hasCase(read(std::string("msgport/") + type + ".json"), "type", kind.name)) << kind.name << ", " << type;
        ASSERT_TRUE(orders.contains(kind.messages.order)) << kind.messages.order;
        EXPECT_TRUE(orders[kind.messages.order]["goods"].contains(kind.name)) << kind.name;
        // A saved account of the kind, whose bill is its own.
        bool saved = false;
        const Value accounts = content("3.5.1", {{"cellphone", "13800000000"}});
        for (const auto& account : accounts["itemList"])
            if (account["type"] == kind.name) {
                saved = true;
                const Value bill = content(kind.messages.bill, {{"type", kind.name}, {"account", account["account"]}});
                EXPECT_EQ(bill.value("resultCode", ""), "0") << kind.name;
            }
        EXPECT_TRUE(saved) << "no saved account of the kind " << kind.name;
    }
}

TEST(FixtureCasesTest, EachCarHasItsOwnDetailAndViolations) {
    Value cars = Value::array();
    for (const char* number : {"13800000000", "13900000000"}) {
        const Value bound = content("getBindingCarinfo", {{"cellphone", number}});
        for (const auto& car : bound["resultList"]) cars.push_back(car);
    }
    ASSERT_EQ(cars.size(), 4u);
    for (const auto& car : cars) {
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

// A petrol card's check and order ("3.34.1", "3.35.1"): a secondary card is
// a card like any other to the check, and its order is refused.
TEST(FixtureCasesTest, APetrolCardsOrderIsRefusedForASecondaryCardOnly) {
    const struct {
        std::string card, checked, status, ordered;
    } cases[] = {
        {"1000113300001234567", "0", "0", "0"},
        {"1000113300003579246", "0", "0", "0"},
        {"1000113300002468024", "0", "0", "4"},
        {"1000113300007654321", "0", "1", "0"},
        {"1000113300009999999", "3", "", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.card);
        const Value check = content("3.34.1", {{"account", c.card}, {"pubsysId", "1"}});
        EXPECT_EQ(check.value("resultCode", ""), c.checked);
        EXPECT_EQ(check.value("status", ""), c.status);
        const Value order = content("3.35.1", {{"account", c.card}, {"pubsysId", "1"}, {"prodid", "101"}});
        EXPECT_EQ(order.value("resultCode", ""), c.ordered);
        EXPECT_EQ(order.value("sessionId", "").empty(), c.ordered != "0");
    }
}

// A violation's order ("8.26.1") as the service answers it: one that asks for
// the licence's chip number until the right one comes, one handled elsewhere
// already, and the others made at once (a re-verification by its type).
TEST(FixtureCasesTest, AViolationsOrderMayAskForTheChipNumberOrBeRefused) {
    const struct {
        std::string illegalId, type, coreNum, resultCode, sessionId;
    } cases[] = {
        {"WZ0041", "1", "", "3", ""},
        {"WZ0041", "1", "654321", "3", ""},
        {"WZ0041", "1", "123456", "0", "SESS0041"},
        {"WZ0042", "1", "", "-2", ""},
        {"WZ0042", "1", "123456", "-2", ""},
        {"WZ0001", "1", "", "0", "SESS0003"},
        {"WZ0011", "1", "", "0", "SESS0003"},
        {"WZ0002", "3", "123456", "0", "SESS0004"},
    };
    for (const auto& c : cases) {
        const Value order = content("8.26.1", {{"illegalId", c.illegalId}, {"type", c.type}, {"coreNum", c.coreNum}});
        SCOPED_TRACE(c.illegalId + " " + c.coreNum);
        EXPECT_EQ(order.value("resultCode", ""), c.resultCode);
        EXPECT_EQ(order.value("sessionId", ""), c.sessionId);
        if (c.resultCode == "-2") {
            EXPECT_EQ(order.value("resultMsg", ""), "该违章已在其他渠道处理，无需重复处理");
        }
    }
    // Both are violations of a car the service knows, to be handled online.
    const Value violations = content("getCarIllegalinfo", {{"carNum", "A00004"}})["resultList"];
    ASSERT_EQ(violations.size(), 2u);
    for (const auto& violation : violations) EXPECT_EQ(violation["status"], "0");
    EXPECT_EQ(content("getCarDetailinfo", {{"carNum", "A00004"}})["resultList"][0]["carNum"], "A00004");
}



// The numbers the sign-in knows, and one it does not.
std::vector<std::string> sampleSubscribers() {
    std::vector<std::string> numbers;
    const std::filesystem::path file = std::filesystem::path(PELIX_SOURCE_DIR) / "sandbox" / "fixtures" / "msgport" / "1.21.1.json";
    const Value signIn = Value::parse(platform::Files::readText(file).value_or("null"), nullptr, false);
    const Value cases = signIn.value("cases", Value::object());
    for (const auto& [number, answer] : cases.items()) numbers.push_back(number);
    numbers.push_back("13100000000");
    return numbers;
}

// No subscriber is answered with another's saved accounts or records: each
// gets their own, or an empty list, and every list is answered as a success.
// A saved petrol card is checked as its saver's, in their name.
TEST(FixtureCasesTest, SavedAccountsAndRecordsAreEachSubscribersOwnOrNone) {
    const auto numbers = sampleSubscribers();
    ASSERT_GE(numbers.size(), 10u);
    const auto accounts = platform::Files::readText(sandbox::fixturesFolder("payment/accounts.json"));
    ASSERT_TRUE(accounts);
    const Value names = Value::parse(*accounts, nullptr, false).value("holders", Value::object());
    std::map<std::string, std::string> holder;  // a saved account and whose it is
    for (const auto& number : numbers) {
        const Value who{{"cellphone", number}, {"page", "1"}, {"month", ""}};
        const Value saved = content("3.5.1", who);
        ASSERT_EQ(saved.value("resultCode", ""), "0") << number;
        ASSERT_TRUE(saved["itemList"].is_array()) << number;
        std::set<std::string> own;
        for (const auto& account : saved["itemList"]) {
            const std::string id = account.value("account", "");
            own.insert(id);
            auto [it, fresh] = holder.emplace(id, number);
            EXPECT_TRUE(fresh) << id << " is saved by " << it->second << " and by " << number;
            if (account["type"] != "petrol") continue;
            const Value card = content("3.34.1", {{"cellphone", number}, {"pubsysId", account["pubsysId"]}, {"account", id}});
            EXPECT_EQ(card.value("resultCode", ""), "0") << id;
            ASSERT_TRUE(names.contains(number)) << number;
            EXPECT_EQ(card.value("name", ""), names[number].value("name", "")) << id << " saved by " << number;
        }
        const Value records = content("3.25.1", who);
        ASSERT_EQ(records.value("resultCode", ""), "0") << number;
        ASSERT_TRUE(records["itemList"].is_array()) << number;
        for (const auto& record : records["itemList"]) {
            EXPECT_TRUE(own.count(record.value("account", ""))) << number << " has a record of " << record.dump();
        }
        // The coin records name the subscriber on one side of each movement.
        for (const auto& [type, sides] : {std::pair<std::string, std::pair<const char*, const char*>>{"2.17.1", {"donor", "donatarius"}},
                                          {"2.23.1", {"cellphone", "target"}}}) {
            const Value coins = content(type, who);
            ASSERT_EQ(coins.value("resultCode", ""), "0") << type << " " << number;
            for (const auto& item : coins["itemList"])
                EXPECT_TRUE(item.value(sides.first, "") == number || item.value(sides.second, "") == number)
                    << type << " of " << number << ": " << item.dump();
        }
    }
    // Those who have saved or paid nothing are answered with empty lists.
    for (const char* none : {"13500000000", "13600000000", "13100000000"}) {
        EXPECT_TRUE(content("3.5.1", {{"cellphone", none}})["itemList"].empty()) << none;
        EXPECT_TRUE(content("3.25.1", {{"cellphone", none}})["itemList"].empty()) << none;
    }
}

// The fund's deposits and a loan's repayments are each year's own: this
// year's deposits open on the one the account's balance and paid-up month
// name, the year before lists its own rows alone, and a year without any
// lists none.
TEST(FixtureCasesTest, FundDepositsAndLoanRepaymentsAreOfTheYearAsked) {
    const std::string thisYear = sandbox::serviceToday().substr(0, 4);
    const std::string lastYear = std::to_string(std::stoi(thisYear) - 1);
    const std::string longAgo = std::to_string(std::stoi(thisYear) - 5);
    auto rows = [](const char* type, const char* number, const std::string& year, const char* key, const std::string& id) {
        return content(type, {{"cellphone", number}, {"pubsysId", "F001"}, {"year", year}, {key, id}});
    };
    for (const char* number : {"13800000000", "13600000000", "13900000000"}) {
        const Value fund = content("3.39.1", {{"cellphone", number}, {"pubsysId", "F001"}});
        const std::string fundNo = fund.value("fundNo", "");
        for (const auto& year : {thisYear, lastYear}) {
            const Value deposits = rows("3.40.1", number, year, "fundNo", fundNo);
            ASSERT_EQ(deposits.value("resultCode", ""), "0") << number;
            ASSERT_FALSE(deposits["itemList"].empty()) << number << " " << year;
            for (const auto& row : deposits["itemList"])
                EXPECT_TRUE(row.value("dzDate", "").starts_with(year + "-")) << number << " " << year << ": " << row.dump();
        }
        EXPECT_EQ(rows("3.40.1", number, thisYear, "fundNo", fundNo)["itemList"][0].value("balance", ""),
                  fund.value("balance", "")) << number;
        EXPECT_TRUE(fund.value("yearMonth", "").starts_with(thisYear + "-")) << number;
        EXPECT_TRUE(rows("3.40.1", number, longAgo, "fundNo", fundNo)["itemList"].empty()) << number;
    }
    const std::string contract = content("3.41.1", {{"cellphone", "13800000000"}}).value("contractNo", "");
    for (const auto& year : {thisYear, lastYear}) {
        const Value repaid = rows("3.42.1", "13800000000", year, "contractNo", contract);
        ASSERT_FALSE(repaid["itemList"].empty()) << year;
        for (const auto& row : repaid["itemList"])
            EXPECT_TRUE(row.value("busiDate", "").starts_with(year + "-")) << year << ": " << row.dump();
    }
    EXPECT_TRUE(rows("3.42.1", "13800000000", longAgo, "contractNo", contract)["itemList"].empty());
}

// The coin records are each month's own: the month asked for lists its rows
// alone (the stolen records' month total of those rows), another month none
// of them, and no month every one; a January's month before is the last
// December.
TEST(FixtureCasesTest, CoinRecordsAreOfTheMonthAsked) {
    auto& settings = platform::Settings::shared();
    const Value kept = settings.value("sandbox.today");
    settings.set("sandbox.today", "2027-01-20");
    auto records = [](const char* type, const char* number, const char* month) {
        return content(type, {{"cellphone", number}, {"month", month}, {"page", "1"}})["itemList"];
    };
    for (const char* type : MsgPortStandIn::kCoinRecordTypes) {
        const Value rows = records(type, "13800000000", "2027-01");
        EXPECT_FALSE(rows.empty()) << type;
        for (const auto& row : rows) EXPECT_TRUE(row.value("createTime", "").starts_with("2027-01-")) << type << ": " << row.dump();
        EXPECT_TRUE(records(type, "13800000000", "2015-11").empty()) << type;
    }
    const Value lastMonth = records("2.17.1", "13500000000", "2026-12");
    ASSERT_EQ(lastMonth.size(), 1u);
    EXPECT_EQ(lastMonth[0].value("createTime", ""), "2026-12-27 19:45:30");
    EXPECT_EQ(records("2.17.1", "13500000000", "2027-01").size(), 2u);
    EXPECT_EQ(records("2.17.1", "13500000000", "").size(), 3u);
    auto earnings = [](const char* month) {
        return content("2.23.1", {{"cellphone", "13800000000"}, {"month", month}, {"page", "1"}}).value("totalCount", "");
    };
    EXPECT_EQ(earnings("2027-01"), "4.5");
    EXPECT_EQ(earnings("2015-11"), "0");
    settings.set("sandbox.today", kept);
}

// A housing-fund account is one subscriber's; one without any is refused as
// the service refuses an account it does not find, and has no loan either.
// The coin figures of one the fixtures name nothing for are nought.
TEST(FixtureCasesTest, FundAccountsAndCoinFiguresAreEachSubscribersOwnOrNone) {
    std::map<std::string, std::string> fundOf;
    // The fund holder is the subscriber whose payment account bears the same name.
    const auto accounts = platform::Files::readText(sandbox::fixturesFolder("payment/accounts.json"));
    ASSERT_TRUE(accounts);
    const Value holders = Value::parse(*accounts, nullptr, false).value("holders", Value::object());
    for (const auto& number : sampleSubscribers()) {
        const Value who{{"cellphone", number}, {"pubsysId", "F001"}};
        const Value fund = content("3.39.1", who);
        const Value loan = content("3.41.1", who);
        if (fund.value("resultCode", "") == "0") {
            auto [it, fresh] = fundOf.emplace(fund.value("fundNo", ""), number);
            EXPECT_TRUE(fresh) << it->first << " is the fund account of " << it->second << " and of " << number;
            EXPECT_EQ(loan.value("loanName", ""), fund.value("fundName", "")) << number;
            if (holders.contains(number)) {
                EXPECT_EQ(fund.value("fundName", ""), holders[number].value("name", "")) << number;
            }
            continue;
        }
        EXPECT_EQ(fund.value("resultCode", ""), "3") << number;
        EXPECT_EQ(fund.value("resultMsg", ""), "未查询到您的公积金账户信息") << number;
        EXPECT_FALSE(fund.contains("fundNo")) << number;
        EXPECT_EQ(loan.value("resultCode", ""), "3") << number;
        EXPECT_FALSE(loan.contains("contractNo")) << number;
    }
    EXPECT_EQ(fundOf.size(), 3u);
    EXPECT_EQ(fundOf["GJJ0001"], "13800000000");

    const Value stranger{{"cellphone", "13300000000"}};
    EXPECT_EQ(content("2.10.1", stranger).value("balance", ""), "0.00");
    const Value earnings = content("6.4.1", stranger);
    for (const char* key : {"todayEarnings", "currentMonthEarnings", "totalEarnings"})
        EXPECT_EQ(earnings.value(key, ""), "0.00") << key;
    EXPECT_TRUE(earnings["itemList"].empty());
    EXPECT_EQ(content("6.4.1", {{"cellphone", "13800000000"}}).value("totalEarnings", ""), "356.80");
}

// Each record's detail is its own and in the state its row shows; a serial
// the service holds no record of is refused, never answered with another
// record's detail.
TEST(FixtureCasesTest, EachRecordsDetailIsItsOwnAndAnUnknownSerialIsRefused) {
    std::size_t details = 0;
    for (const auto& number : sampleSubscribers()) {
        const Value records = content("3.25.1", {{"cellphone", number}, {"page", "1"}, {"month", ""}});
        for (const auto& record : records["itemList"]) {
            // A petrol top-up has a detail message of its own.
            const char* type = record["type"] == "petrol" ? "3.37.1" : "3.26.1";
            const Value detail = content(type, {{"cellphone", number}, {"snid", record["snid"]}});
            EXPECT_EQ(detail.value("resultCode", ""), "0") << number << " " << record.dump();
            EXPECT_EQ(detail["snid"], record["snid"]) << number;
            EXPECT_EQ(detail["account"], record["account"]) << number;
            EXPECT_EQ(detail["payment"], record["payment"]) << number;
            EXPECT_EQ(detail["payTime"], record["payTime"]) << number;
            // The list's state is the detail's: a row in progress never opens as done.
            EXPECT_EQ(detail.value("period", ""), record.value("period", "")) << number << " " << record["snid"];
            EXPECT_EQ(detail.value("isFinished", ""), record.value("isFinished", "")) << number << " " << record["snid"];
            const std::string company = record.value("pubsysId", "");
            EXPECT_EQ(detail.value("pubsysId", company), company) << number << " " << record["snid"];
            if (record.value("isFinished", "") == "1") {
                for (const auto& step : detail.value("periodList", Value::array()))
                    EXPECT_EQ(step.value("periodStatus", ""), "1") << record["snid"] << " " << step.dump();
            }
            ++details;
        }
    }
    EXPECT_GT(details, 3u);
    for (const char* unknown : {"SN9999", ""}) {
        const Value refusal = content("3.26.1", {{"cellphone", "13800000000"}, {"snid", unknown}});
        EXPECT_NE(refusal.value("resultCode", "0"), "0") << unknown;
        EXPECT_FALSE(refusal.value("resultMsg", "").empty()) << unknown;
        EXPECT_FALSE(refusal.contains("account")) << unknown;
    }
}

// A garden's growth status is its owner's: the player's own, each sample
// subscriber's different, and on a visit the friend's, as the friend list
// shows it. A number without a garden is refused.
TEST(FixtureCasesTest, EachGardensGrowthIsItsOwnersOwn) {
    auto status = [](const std::string& player, const std::string& owner) {
        return content("7.12.1", {{"cellphone", player}, {"isOther", player == owner ? "0" : "1"}, {"otherCellphone", owner}});
    };
    std::map<std::string, std::string> balances;  // balance -> whose
    for (const auto& number : sampleSubscribers()) {
        const Value own = status(number, number);
        if (number == "13100000000") {
            EXPECT_NE(own.value("resultCode", "0"), "0");
            EXPECT_FALSE(own.contains("level"));
            continue;
        }
        ASSERT_EQ(own.value("resultCode", ""), "0") << number;
        auto [it, fresh] = balances.emplace(own.value("balance", ""), number);
        EXPECT_TRUE(fresh) << number << " has the garden of " << it->second;
    }
    EXPECT_EQ(status("13800000000", "13800000000").value("level", ""), "12");
    EXPECT_EQ(status("13500000000", "13500000000").value("level", ""), "5");
    // Each friend's row marks the coins and the pests its garden holds.
    for (const char* player : {"13800000000", "13900000001"}) {
        // The reply is kept: a range over a part of the temporary would outlive it.
        const Value friends = content("7.2.1", {{"cellphone", player}});
        for (const auto& friendRow : friends["itemList"]) {
            const Value visited = status(player, friendRow.value("cellphone", ""));
            EXPECT_EQ(visited["level"], friendRow["level"]) << player << " visits " << friendRow.dump();
            EXPECT_EQ(visited["balance"], friendRow["balance"]) << player << " visits " << friendRow.dump();
            EXPECT_EQ(friendRow.value("haveBug", ""), visited.value("insectNum", 0) > 0 ? "1" : "0") << friendRow.dump();
            EXPECT_EQ(friendRow.value("haveCoin", ""), std::stod(visited.value("availableFlow", "0")) > 0 ? "1" : "0")
                << friendRow.dump();
        }
    }
}

TEST(FixtureCasesTest, ASignInNeedsAKnownNumberItsPasswordAndTheSmsCode) {
    const struct {
        const char* cellphone;
        const char* password;
        const char* smsCode;
        const char* code;
    } cases[] = {
        {"13800000000", "123456", "1234", "0"}, {"13600000000", "123456", "1234", "0"},
        {"13700000000", "123456", "1234", "0"}, {"13800000000", "654321", "1234", "7"},
        {"13800000000", "123456", "4321", "9"}, {"13800000000", "654321", "4321", "7"},
        {"13100000000", "123456", "1234", "6"},
    };
    for (const auto& c : cases) {
        const Value reply =
            content("1.21.1", {{"cellphone", c.cellphone}, {"password", c.password}, {"smsCode", c.smsCode}});
        EXPECT_EQ(reply.value("resultCode", ""), c.code) << c.cellphone << " " << c.password << " " << c.smsCode;
        EXPECT_EQ(reply.contains("accessToken"), std::string(c.code) == "0");
    }
    EXPECT_EQ(content("1.21.1", {{"cellphone", "13600000000"}, {"password", "123456"}, {"smsCode", "1234"}})["isyw"], "1");
}

// The replies answered from these files are read by the app through its
// schemas: written back from what the schema read, each file is whole, so a
// name that differs between the two shows here.
Value fixtureFile(const char* file) {
    const std::filesystem::path path = std::filesystem::path(PELIX_SOURCE_DIR) / "sandbox" / "fixtures" / "msgport" / file;
    return Value::parse(platform::Files::readText(path).value_or("null"), nullptr, false);
}

template <class Request>
typename Request::Reply expectReadBack(const char* file) {
    const Value written = fixtureFile(file);
    const auto read = messages::readPortReply<typename Request::Reply>(&written, messages::TextRule::TextOnly);
    EXPECT_EQ(read.msgType, Request::replyType) << file;
    EXPECT_TRUE(read.succeeded()) << file;
    EXPECT_EQ(messages::portReply(read.msgType, read.head, read.content), written) << file;
    return read.content;
}

template <class Request>
void expectReadWhole(const char* file) {
    EXPECT_GT(expectReadBack<Request>(file).itemlist_size(), 0) << file;
}

TEST(FixtureCasesTest, TheListFilesAreReadWholeThroughTheAppsSchemas) {
    expectReadWhole<QueryLifeModuleList>("3.18.1.json");
    expectReadWhole<QueryLifeModuleTipsList>("3.19.1.json");
    expectReadWhole<GetYwGoodsForCoinExchang>("10.4.1.json");
}

// The game's texts and counts keep their kinds: a number where the game reads
// a text would fail the comparison, and so would a count written as text.
TEST(FixtureCasesTest, TheGamesShopStorageAndWeatherFilesAreReadWholeThroughItsSchemas) {
    expectReadWhole<GetStoreGoods>("7.6.1.json");
    expectReadWhole<GetMyGoods>("7.7.1.json");
    const auto weather = expectReadBack<GetWeatherInfo>("getWeatherInfo.json");
    EXPECT_TRUE(weather.itemList().hasDay1() && weather.itemList().hasDay2() && weather.itemList().hasDay3());
}

// Each reply a file holds: its cases' and its default's, by where it stands.
void eachReply(const Value& node, const std::string& at, const std::function<void(const Value&, const std::string&)>& visit) {
    if (!node.contains("cases")) return visit(node, at);
    for (const auto& chosen : node["cases"].items()) eachReply(chosen.value(), at + " " + chosen.key(), visit);
    if (const auto fallback = node.find("default"); fallback != node.end() && fallback->is_object())
        eachReply(*fallback, at + " default", visit);
}

// A refusal has the head alone, where the schema would write its empty lists.
template <class Request>
int expectEachReadWhole(const char* file) {
    int replies = 0;
    eachReply(fixtureFile(file), file, [&](const Value& written, const std::string& at) {
        ++replies;
        const auto read = messages::readPortReply<typename Request::Reply>(&written, messages::TextRule::TextOnly);
        EXPECT_EQ(read.msgType, Request::replyType) << at;
        if (read.succeeded()) EXPECT_EQ(messages::portReply(read.msgType, read.head, read.content), written) << at;
        else EXPECT_EQ(read.content.ByteSizeLong(), 0u) << at;
    });
    return replies;
}

TEST(FixtureCasesTest, TheGamesStatusCareFriendsAndNoticesFilesAreReadWholeThroughItsSchemas) {
    EXPECT_GT(expectEachReadWhole<QueryGrowupStatus>("7.12.1.json"), 1);
    EXPECT_EQ(expectEachReadWhole<CareByAsynchSendPrize>("7.15.1.json"), 1);
    EXPECT_GT(expectEachReadWhole<GetMyFriends>("7.2.1.json"), 1);
    EXPECT_EQ(expectEachReadWhole<GetNonFriendsState>("7.3.1.json"), 1);
    EXPECT_GT(expectEachReadWhole<GetMyNotices>("7.4.1.json"), 1);
}

}  // namespace
