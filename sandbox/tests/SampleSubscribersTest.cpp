// The sample subscribers' table and the fixtures of the services that hold
// the same values: a sign-in, pay password or wallet password changed in one
// place and not the other would have the documented values fail.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/foundation/Files.h"
#include "platform/foundation/Value.h"
#include "sandbox/SampleSubscribers.h"
#include "sandbox/StandInRegistry.h"

using platform::Value;
using sandbox::SampleSubscribers;

namespace {

Value fixture(const std::string& name) {
    auto text = platform::Files::readText(sandbox::fixturesFolder(name));
    EXPECT_TRUE(text) << name;
    return text ? Value::parse(*text, nullptr, false) : Value();
}

TEST(SampleSubscribers, TheMessagePortSignsInExactlyTheTableWithItsValues) {
    const auto signIn = fixture("msgport/1.21.1.json");
    ASSERT_TRUE(signIn.contains("cases"));
    std::set<std::string> signsIn;
    for (const auto& s : SampleSubscribers::all()) {
        if (!s.signsIn) continue;
        SCOPED_TRACE(s.number);
        signsIn.insert(s.number);
        ASSERT_TRUE(signIn["cases"].contains(s.number));
        const auto& byPassword = signIn["cases"][s.number];
        ASSERT_EQ(byPassword.value("byField", ""), "password");
        ASSERT_TRUE(byPassword["cases"].contains(s.password));
        const auto& byCode = byPassword["cases"][s.password];
        ASSERT_EQ(byCode.value("byField", ""), "smsCode");
        ASSERT_TRUE(byCode["cases"].contains(s.smsCode));
        const auto& content = byCode["cases"][s.smsCode]["content"];
        EXPECT_EQ(content.value("resultCode", ""), "0");
        // Another network's user is told apart by the sign-in's answer.
        EXPECT_EQ(content.value("isyw", ""), s.otherNetwork ? "1" : "0");
    }
    std::set<std::string> answered;
    for (const auto& [number, row] : signIn["cases"].items()) answered.insert(number);
    EXPECT_EQ(answered, signsIn);
}

TEST(SampleSubscribers, ThePaymentAndTheWalletHoldTheTablesPayPasswords) {
    const auto payment = fixture("payment/accounts.json");
    const auto wallet = fixture("wallet/forms.json");
    std::set<std::string> unregistered;
    for (const auto& n : payment["unregistered"]) unregistered.insert(n.get<std::string>());
    std::set<std::string> walletUsers;
    for (const auto& s : SampleSubscribers::all()) {
        SCOPED_TRACE(s.number);
        if (s.payPassword) {
            EXPECT_FALSE(unregistered.count(s.number));
            const auto& own = payment["payPasswords"];
            EXPECT_EQ(own.contains(s.number) ? own[s.number].get<std::string>() : payment["payPassword"].get<std::string>(),
                      *s.payPassword);
        } else {
            EXPECT_TRUE(unregistered.count(s.number));
        }
        if (s.walletPayPassword) {
            walletUsers.insert(s.number);
            EXPECT_EQ(wallet["payUsers"].value(s.number, std::string()), *s.walletPayPassword);
        }
    }
    std::set<std::string> held;
    for (const auto& [number, password] : wallet["payUsers"].items()) held.insert(number);
    EXPECT_EQ(held, walletUsers);
    // Every account the payment's fixture names on its own is one of the table's.
    for (const auto& [number, password] : payment["payPasswords"].items())
        EXPECT_TRUE(SampleSubscribers::find(number)) << number;
}

// Each sample subscriber with a payment account has a holder of its own: no
// two share a name, an identity number or a bound card, and only those with
// an account have one.
TEST(SampleSubscribers, EachPaymentAccountHasAHolderOfItsOwn) {
    const auto holders = fixture("payment/accounts.json")["holders"];
    std::set<std::string> names, ids, cards;
    for (const auto& s : SampleSubscribers::all()) {
        SCOPED_TRACE(s.number);
        EXPECT_EQ(holders.contains(s.number), s.payPassword.has_value());
        if (!holders.contains(s.number)) continue;
        const auto& holder = holders[s.number];
        EXPECT_TRUE(names.insert(holder.value("name", "")).second);
        EXPECT_TRUE(ids.insert(holder.value("idNo", "")).second);
        EXPECT_TRUE(cards.insert(holder.value("card", "")).second);
        EXPECT_EQ(holder.value("idNo", "").size(), 18u);
        EXPECT_EQ(holder.value("card", "").size(), 4u);
        EXPECT_FALSE(holder.value("balance", "").empty());
    }
    for (const auto& [number, holder] : holders.items()) EXPECT_TRUE(SampleSubscribers::find(number)) << number;
}

}  // namespace
