/*
 * Checks the shared session, the rule for asking the pay password, the serial numbers and the
 * device identity kept in a keychain, all without a server. Clearing drops the shared session, so
 * the next Instance() builds a fresh one, while a holder of the old pointer keeps an object whose
 * secrets are wiped. The session is shared by the whole process, so a test that depends on
 * starting values clears it first.
 */
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "QuorinPlugIn/core/BankDataDescriptor.h"
#include "QuorinPlugIn/core/RuvexKeychainItemWrapper.h"
#include "QuorinPlugIn/core/Session.h"
#include "platform/foundation/Settings.h"
#include "platform/testing/TestSupport.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ViewController.h"

namespace fs = std::filesystem;

TEST(Session, SharedUntilClearedThenFreshWithOnlyTheBuiltInKey) {
    Session::Instance()->clear();
    auto first = Session::Instance();
    EXPECT_EQ(Session::Instance(), first);
    EXPECT_EQ(first->strPKValue, platform::Settings::shared().string("quorin.server_public_key"));
    EXPECT_EQ(first->strPKValue.size(), 280u);
    EXPECT_FALSE(Session::allocWithZone());  // no second session while one exists

    first->strOrderNO = "A1";
    first->timeOutSeconds = 5;
    // The alert belongs to its session: asked for twice it is the same object, and the next
    // session makes its own.
    auto alert = first->alertViewFeedback();
    EXPECT_EQ(first->alertViewFeedback(), alert);
    EXPECT_EQ(alert->message(), "您是否遇到了问题？请马上告诉我们哈");
    EXPECT_EQ(alert->buttonTitleAtIndex(alert->cancelButtonIndex()), "放弃");
    EXPECT_EQ(alert->buttonTitleAtIndex(alert->firstOtherButtonIndex()), "反馈");

    auto stale = first;
    Session::Instance()->clear();
    auto second = Session::Instance();
    // The old session is still owned by first, so the new one cannot sit at the same address and
    // the inequality is a real one.
    EXPECT_NE(second, first);
    EXPECT_EQ(second->strOrderNO, "");
    EXPECT_EQ(second->timeOutSeconds, 0);
    EXPECT_NE(second->alertViewFeedback(), alert);

    stale->clear();  // a stale reference still clears the current session
    EXPECT_NE(Session::Instance(), second);
}

TEST(Session, ClearForgetsCallerAndDelegateAndOverwritesTheSecrets) {
    auto session = Session::Instance();
    session->vcMain = std::make_shared<platform::ViewController>();
    session->strPayPW = "123456";
    session->smsCode = "654321";
    session->clear();
    EXPECT_FALSE(session->vcMain);
    EXPECT_FALSE(session->delegate.lock());
    // A holder of the old session reads nothing of them.
    EXPECT_EQ(session->strPayPW, "");
    EXPECT_EQ(session->smsCode, "");
}

TEST(BankDataDescriptor, PayPasswordUnlessBothFlagsAndTheLimitCoverTheAmount) {
    // The limit is compared as a number and may equal the amount: 5000 covers 5000, 4999 does not.
    // An empty limit counts as zero and still covers an amount of 0. A limit of "-1" must not
    // cover 1, as it would if it were read as a huge unsigned number.
    struct Case {
        bool order, user;
        const char* limit;
        std::uint64_t amount;
        bool needed;
    } cases[] = {
        {true, true, "5000", 5000, false}, {true, true, "4999", 5000, true}, {false, true, "99999", 5000, true},
        {true, false, "99999", 5000, true}, {true, true, "", 0, false},      {true, true, "-1", 1, true},
    };
    for (const auto& c : cases) {
        // A fresh session for each case keeps flags from the case before out of this one.
        Session::Instance()->clear();
        auto s = Session::Instance();
        s->bIsOrderNoPWFlag = c.order;
        s->bIsUserNoPWFlag = c.user;
        s->strUserNoPWBalance = c.limit;
        s->nOrderAmount = c.amount;
        EXPECT_EQ(BankDataDescriptor::HasPayPW(), c.needed) << c.limit << " " << c.amount;
    }
    EXPECT_FALSE(BankDataDescriptor::HasLargeMoneyPay(1));
}

TEST(BankDataDescriptor, SerialNumbersAreUnsignedDecimals) {
    // The pattern rules out signs and leading zeros but would accept 9999999999, so the upper
    // bound of 4294967295 is checked separately.
    const std::regex decimal("0|[1-9][0-9]{0,9}");
    std::set<std::string> seen;
    for (int i = 0; i < 20; ++i) {
        auto serial = BankDataDescriptor::GetSerialNumber();
        EXPECT_TRUE(std::regex_match(serial, decimal)) << serial;
        EXPECT_LE(std::stoull(serial), 0xFFFFFFFFull);
        seen.insert(serial);
    }
    // Serials may repeat by chance, so more than fifteen different ones out of twenty are enough.
    EXPECT_GT(seen.size(), 15u);
}

TEST(DeviceIdentity, MadeOnceKeptAndAnEmptyAccountIsUpdatedInPlace) {
    const fs::path file = platform::testing::testHome() / "identity" / "keychain.json";
    fs::remove_all(file.parent_path());
    platform::Keychain keychain(file);

    const std::string first = RuvexKeychainItemWrapper::deviceIdentity(keychain);
    EXPECT_TRUE(std::regex_match(first, std::regex("[0-9a-f]{32}"))) << first;
    ASSERT_EQ(keychain.items().size(), 1u);
    EXPECT_EQ(platform::toString(keychain.items()[0].generic), "Zuraravudo");
    // The write time shows that the second call only reads; a rewrite of the same content would
    // pass the comparison of the items.
    const auto written = fs::last_write_time(file);
    const auto text = keychain.items();

    EXPECT_EQ(RuvexKeychainItemWrapper::deviceIdentity(keychain), first);
    EXPECT_EQ(keychain.items(), text);
    EXPECT_EQ(fs::last_write_time(file), written);

    // An item whose account is empty gets a fresh identity in the same item.
    auto item = keychain.items()[0];
    item.account = "";
    // The item is looked up by the account it still has, which is the first identity, while the
    // new content already carries the empty account.
    ASSERT_TRUE(keychain.updateItem(item.service, first, item));
    const std::string fresh = RuvexKeychainItemWrapper::deviceIdentity(keychain);
    EXPECT_EQ(fresh.size(), 32u);
    ASSERT_EQ(keychain.items().size(), 1u);
    EXPECT_EQ(keychain.items()[0].account, fresh);
}
