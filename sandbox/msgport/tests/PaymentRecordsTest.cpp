// A utility bill ordered from the message port has a serial of its own whose
// detail answers from the order on: in progress until the finish notice of
// its payment, then paid. A paid bill is listed in its number's payment
// records before the fixture's, the latest first; the book outlives a restart
// in the sandbox's folder without the number in the clear, and no other
// number sees any of it.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "messages/billkinds/BillKinds.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Value.h"
#include "sandbox/AccountBalances.h"
#include "sandbox/ServiceDay.h"
#include "sandbox/msgport/tests/MsgPortFixture.h"

using platform::Value;
using sandbox::MsgPortStandIn;

namespace {

constexpr const char* kPayer = "13800000000";
constexpr const char* kOther = "13900000000";

class PaymentRecordsTest : public MsgPortFixture {
protected:
    void SetUp() override {
        removeBook();
        MsgPortFixture::SetUp();
    }
    void TearDown() override {
        MsgPortFixture::TearDown();
        removeBook();
    }
    static std::filesystem::path folder() { return platform::Files::sandboxRoot(); }
    static void removeBook() {
        std::error_code ignored;
        std::filesystem::remove(folder() / "sandbox-payments.json", ignored);
        std::filesystem::remove(folder() / "sandbox-payments.key", ignored);
    }

    // The serial of a new order of the bill, as the bill screens order it.
    std::string order(MsgPortStandIn& asked, const std::string& type, const std::string& account, const std::string& payment,
                      const std::string& number = kPayer) {
        const Value reply = ask(asked, MsgPortStandIn::kBillOrderType, number,
                                {{"type", type}, {"account", account}, {"pubsysId", "126"}, {"selectId", "S"},
                                 {"sequenceId", "Q"}, {"payment", payment}});
        EXPECT_EQ(reply.value("resultCode", ""), "0");
        EXPECT_FALSE(reply.value("sessionId", "").empty());
        return reply.value("snId", "");
    }
    std::string order(const std::string& type, const std::string& account, const std::string& payment) {
        return order(server, type, account, payment);
    }
    void finish(const std::string& number, const std::string& serial, const std::string& payment) {
        const Value reply = ask(MsgPortStandIn::kBillFinishType, number,
                                {{"pubsysId", "126"}, {"account", "3300021"}, {"type", "water"}, {"sequenceId", serial},
                                 {"payment", payment}});
        EXPECT_EQ(reply.value("resultCode", ""), "0");  // only its arrival counts
    }
    Value detail(MsgPortStandIn& asked, const std::string& number, const std::string& serial) {
        return ask(asked, MsgPortStandIn::kPayRecordType, number, {{"snid", serial}});
    }
    Value detail(const std::string& number, const std::string& serial) { return detail(server, number, serial); }
    std::vector<std::string> listed(MsgPortStandIn& asked, const std::string& number, const std::string& type = "",
                                    const std::string& year = "") {
        std::vector<std::string> serials;
        const Value reply =
            ask(asked, MsgPortStandIn::kPayRecordsType, number, {{"type", type}, {"date", year}, {"dateType", "0"}});
        EXPECT_EQ(reply.value("resultCode", ""), "0");
        for (const auto& item : reply.value("itemList", Value::array())) serials.push_back(item.value("snid", ""));
        return serials;
    }
    std::vector<std::string> listed(const std::string& number, const std::string& type = "", const std::string& year = "") {
        return listed(server, number, type, year);
    }
    static std::vector<std::string> joined(std::vector<std::string> first, const std::vector<std::string>& then) {
        first.insert(first.end(), then.begin(), then.end());
        return first;
    }
    static std::vector<std::string> steps(const Value& record) {
        std::vector<std::string> reached;
        for (const auto& step : record.value("periodList", Value::array())) reached.push_back(step.value("periodStatus", ""));
        return reached;
    }
};

using Serials = std::vector<std::string>;

TEST_F(PaymentRecordsTest, AnOrderIsInProgressUntilItsPaymentIsNoticedThenListedLatestFirst) {
    const Serials fixtureRows = listed(kPayer);
    const Serials othersRows = listed(kOther);
    const Serials gasRows = listed(kPayer, "gas");
    ASSERT_EQ(fixtureRows.size(), 6u);
    const std::string water = order("water", "3300021", "50.40");
    const std::string gas = order("gas", "8800123456", "80.00");
    EXPECT_TRUE(water.starts_with("SN") && gas.starts_with("SN")) << water << " " << gas;
    EXPECT_NE(water, gas);
    for (const auto& given : fixtureRows) EXPECT_NE(water, given);
    EXPECT_NE(order("water", "3300021", "50.40"), water);  // the same bill again: an order of its own

    // Before its payment: in progress, not listed.
    Value record = detail(kPayer, water);
    EXPECT_EQ(record.value("resultCode", ""), "0");
    EXPECT_EQ(record.value("snid", ""), water);
    EXPECT_EQ(record.value("period", ""), "缴费中");
    EXPECT_EQ(record.value("isFinished", ""), "-1");
    EXPECT_EQ(record.value("account", ""), "3300021");
    EXPECT_EQ(record.value("companyName", ""), "维莫自来水公司");
    EXPECT_EQ(record.value("payment", ""), "50.40");
    EXPECT_EQ(steps(record), (Serials{"0", "0", "0"}));
    EXPECT_EQ(listed(kPayer), fixtureRows);

    // A notice of another amount, or from another number, pays nothing.
    finish(kPayer, water, "5.04");
    finish(kOther, water, "50.40");
    EXPECT_EQ(detail(kPayer, water).value("isFinished", ""), "-1");
    EXPECT_EQ(listed(kPayer), fixtureRows);

    finish(kPayer, water, "50.40");
    record = detail(kPayer, water);
    EXPECT_EQ(record.value("period", ""), "缴费成功");
    EXPECT_EQ(record.value("isFinished", ""), "1");
    EXPECT_EQ(record.value("accountName", ""), "父母");  // as the number saved the account
    EXPECT_EQ(record.value("address", ""), "和平路18号");
    EXPECT_EQ(record.value("note", ""), "水费将在24小时内到账。");
    EXPECT_EQ(steps(record), (Serials{"1", "1", "1"}));
    finish(kPayer, gas, "80.00");
    finish(kPayer, water, "50.40");  // a repeated notice moves nothing
    EXPECT_EQ(listed(kPayer), joined({gas, water}, fixtureRows));

    // The kind and the year asked for.
    EXPECT_EQ(listed(kPayer, "gas"), joined({gas}, gasRows));
    const Serials inYear = listed(kPayer, "", record.value("payTime", "").substr(0, 4));
    ASSERT_GE(inYear.size(), 2u);
    EXPECT_EQ(Serials(inYear.begin(), inYear.begin() + 2), (Serials{gas, water}));
    EXPECT_EQ(listed(kPayer, "water", "2016"), Serials{});

    // Another number sees none of it, and the detail of another's serial is refused as unknown.
    EXPECT_EQ(listed(kOther), othersRows);
    const Value refused = detail(kOther, water);
    EXPECT_EQ(refused.value("resultCode", ""), "3");
    EXPECT_FALSE(refused.contains("account"));
}

// The service's own records are those of the kind and the year asked for,
// dated in the years before the service's today whatever year it is: the
// list's total (the sum the screen shows) is each year's and each kind's.
TEST_F(PaymentRecordsTest, TheServicesRecordsAreOfTheKindAndYearAsked) {
    const int year = std::stoi(sandbox::serviceToday().substr(0, 4));
    const struct {
        const char* number;
        const char* kind;
        int yearsBack;
        std::size_t rows;
        std::uint64_t total;  // fen
    } cases[] = {
        {kPayer, "", 0, 4, 30090},      {kPayer, "water", 0, 1, 5040}, {kPayer, "gas", 0, 1, 8000},
        {kPayer, "electronic", 0, 1, 7200}, {kPayer, "petrol", 0, 1, 9850}, {kPayer, "", 1, 2, 11160},
        {kPayer, "water", 1, 1, 4560},  {kPayer, "gas", 1, 1, 6600},   {kPayer, "petrol", 1, 0, 0},
        {kPayer, "", 2, 0, 0},          {kOther, "", 0, 4, 27890},     {kOther, "water", 1, 1, 3080},
        {"13500000000", "", 0, 0, 0},
    };
    for (const auto& c : cases) {
        const std::string asked = std::to_string(year - c.yearsBack);
        const Value reply =
            ask(MsgPortStandIn::kPayRecordsType, c.number, {{"type", c.kind}, {"date", asked}, {"dateType", "0"}});
        const Value items = reply.value("itemList", Value::array());
        std::uint64_t total = 0;
        for (const auto& item : items) {
            EXPECT_TRUE(item.value("payTime", "").starts_with(asked + "-")) << c.number << " " << item.dump();
            if (*c.kind) {
                EXPECT_EQ(item.value("type", ""), c.kind) << c.number;
            }
            const std::string yuan = item.value("payment", "");
            const auto point = yuan.find('.');
            ASSERT_NE(point, std::string::npos) << yuan;
            total += std::stoull(yuan.substr(0, point)) * 100 + std::stoull(yuan.substr(point + 1));
        }
        EXPECT_EQ(items.size(), c.rows) << c.number << " " << c.kind << " " << asked;
        EXPECT_EQ(total, c.total) << c.number << " " << c.kind << " " << asked;
    }
}

// The payment-account summary names the balance the payment server pays
// from: each holder's, and what a payment left; a number without an account
// has no balance and no e-coupons to name, until it opens one.
TEST_F(PaymentRecordsTest, ThePaymentAccountSummaryNamesThePaymentAccountsOwnBalance) {
    auto& balances = sandbox::AccountBalances::shared();
    balances.reset();
    auto shown = [&](const std::string& number) {
        return ask(MsgPortStandIn::kPayAccountType, number).value("current_account_balance", "");
    };
    EXPECT_EQ(shown("13800000000"), "500.00");
    EXPECT_EQ(shown("13600000000"), "132.50");
    const Value none = ask(MsgPortStandIn::kPayAccountType, "13700000000");
    EXPECT_EQ(none.value("resultCode", ""), "0");
    EXPECT_FALSE(none.contains("current_account_balance"));
    EXPECT_FALSE(none.contains("electronic_coupons_balance"));
    EXPECT_FALSE(none.contains("wallet_account_balance"));  // no wallet either
    balances.set("13700000000", 0);  // registered since
    EXPECT_EQ(shown("13700000000"), "0.00");
    EXPECT_EQ(ask(MsgPortStandIn::kPayAccountType, "13800000000").value("electronic_coupons_balance", ""), "3.00");
    balances.set("13800000000", 19410);
    EXPECT_EQ(shown("13800000000"), "194.10");
    balances.set("13800000000", 5);
    EXPECT_EQ(shown("13800000000"), "0.05");
    balances.reset();
    EXPECT_EQ(shown("13800000000"), "500.00");
}

// The note of a paid bill is its kind's, as the kinds table words it and as
// the service's own records of the kind carry it; a kind the table does not
// know is worded none (not another kind's).
TEST_F(PaymentRecordsTest, APaidBillCarriesItsOwnKindsNote) {
    const Value fixture = Value::parse(
        platform::Files::readText(std::filesystem::path(PELIX_SOURCE_DIR) / "sandbox/fixtures/msgport/3.26.1.json")
            .value_or(""),
        nullptr, false);
    ASSERT_TRUE(fixture.is_object());
    std::set<std::string> notes;
    for (const auto& kind : billkinds::kBillKinds) {
        SCOPED_TRACE(kind.name);
        ASSERT_TRUE(*kind.paidNote);
        EXPECT_TRUE(notes.insert(kind.paidNote).second) << "another kind's note";
        const std::string serial = order(kind.name, "3300021", "10.00");
        finish(kPayer, serial, "10.00");
        EXPECT_EQ(detail(kPayer, serial).value("note", ""), kind.paidNote);
        int records = 0;
        for (const auto& record : fixture["cases"])
            if (record["content"].value("type", "") == kind.name) {
                ++records;
                EXPECT_EQ(record["content"].value("note", ""), kind.paidNote) << record["content"].value("snid", "");
            }
        EXPECT_GT(records, 0) << "no record of the kind in the fixture";
    }
    const std::string unknown = order("heating", "3300021", "10.00");
    finish(kPayer, unknown, "10.00");
    const Value record = detail(kPayer, unknown);
    EXPECT_EQ(record.value("isFinished", ""), "1");
    EXPECT_EQ(record.value("note", "?"), "");
}

TEST_F(PaymentRecordsTest, TheBookOutlivesARestartWithoutTheNumberInTheClear) {
    const std::string paid = order("electronic", "0100012345", "72.00");
    const std::string unpaid = order("water", "3300021", "50.40");
    finish(kPayer, paid, "72.00");

    MsgPortStandIn restarted;
    restarted.start();
    EXPECT_EQ(listed(restarted, kPayer).front(), paid);
    EXPECT_EQ(detail(restarted, kPayer, paid).value("isFinished", ""), "1");
    EXPECT_EQ(detail(restarted, kPayer, unpaid).value("isFinished", ""), "-1");
    EXPECT_EQ(detail(restarted, kOther, paid).value("resultCode", ""), "3");
    // An order made after the restart is as new as any.
    EXPECT_NE(order(restarted, "water", "3300021", "50.40"), unpaid);
    restarted.stop();

    const std::string text = platform::Files::readText(folder() / "sandbox-payments.json").value_or("");
    EXPECT_NE(text.find(paid), std::string::npos);
    EXPECT_EQ(text.find(kPayer), std::string::npos);
    for (const char* name : {"sandbox-payments.json", "sandbox-payments.key"}) {
        const auto perms = std::filesystem::status(folder() / name).permissions();
        EXPECT_EQ(perms & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
                  std::filesystem::perms::none)
            << name;
    }
    // Another key reads none of it: the book is the key's.
    std::filesystem::remove(folder() / "sandbox-payments.key");
    MsgPortStandIn rekeyed;
    rekeyed.start();
    EXPECT_EQ(detail(rekeyed, kPayer, paid).value("resultCode", ""), "3");
}

// Forgetting a number's bills leaves its records as a fresh sandbox has
// them, after a restart too, and leaves every other number's.
TEST_F(PaymentRecordsTest, ANumbersBillsForgottenLeaveTheServicesRecordsAndOtherNumbersBills) {
    const Serials fixtureRows = listed(kPayer);
    const std::string paid = order("water", "3300021", "50.40");
    const std::string unpaid = order("gas", "8800123456", "80.00");
    finish(kPayer, paid, "50.40");
    const std::string others = order(server, "water", "3300023", "36.40", kOther);
    finish(kOther, others, "36.40");
    const Serials othersRows = listed(kOther);
    ASSERT_EQ(othersRows.front(), others);

    EXPECT_EQ(server.command({"forget", "bills", kPayer}), std::nullopt);
    EXPECT_EQ(listed(kPayer), fixtureRows);
    EXPECT_EQ(detail(kPayer, paid).value("resultCode", ""), "3");
    EXPECT_EQ(detail(kPayer, unpaid).value("resultCode", ""), "3");
    EXPECT_EQ(listed(kOther), othersRows);
    // Nothing left to forget is no refusal.
    EXPECT_EQ(server.command({"forget", "bills", kPayer}), std::nullopt);

    MsgPortStandIn restarted;
    restarted.start();
    EXPECT_EQ(listed(restarted, kPayer), fixtureRows);
    EXPECT_EQ(listed(restarted, kOther), othersRows);
    restarted.stop();
}

TEST_F(PaymentRecordsTest, AnUnpaidOrderIsKeptADayAndAPaidBillAYear) {
    const std::string unpaid = order("water", "3300021", "50.40");
    const std::string paid = order("gas", "8800123456", "80.00");
    const std::string older = order("electronic", "0100012345", "72.00");
    finish(kPayer, paid, "80.00");
    finish(kPayer, older, "72.00");
    // Their times moved back in the file, as a restart finds them later on.
    const auto path = folder() / "sandbox-payments.json";
    Value book = Value::parse(platform::Files::readText(path).value_or(""), nullptr, false);
    ASSERT_TRUE(book.is_object());
    const std::int64_t day = 24LL * 3600 * 1000;
    book[unpaid]["orderedAt"] = book[unpaid]["orderedAt"].get<std::int64_t>() - day - 1000;
    book[paid]["paidAt"] = book[paid]["paidAt"].get<std::int64_t>() - 300 * day;
    book[older]["paidAt"] = book[older]["paidAt"].get<std::int64_t>() - 367 * day;
    ASSERT_TRUE(platform::Files::writeAtomically(path, book.dump()));

    MsgPortStandIn restarted;
    restarted.start();
    EXPECT_EQ(detail(restarted, kPayer, unpaid).value("resultCode", ""), "3");
    EXPECT_EQ(detail(restarted, kPayer, paid).value("isFinished", ""), "1");
    EXPECT_EQ(detail(restarted, kPayer, older).value("resultCode", ""), "3");
    const Serials rows = listed(restarted, kPayer);
    EXPECT_EQ(rows.front(), paid);
    EXPECT_EQ(rows.size(), 7u);  // and the service's six
}

}  // namespace
