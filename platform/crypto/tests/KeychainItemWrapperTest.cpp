/*
 * Checks a wrapper that finds a keychain item by its generic attribute, answers from cached values
 * and writes the item when a value changes. Each test opens it on a keychain file of its own and
 * compares what the wrapper reports with what the keychain holds.
 */
#include <gtest/gtest.h>

#include "platform/crypto/KeychainItemWrapper.h"
#include "platform/testing/TestSupport.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

class KeychainItemWrapperTest : public ::testing::Test {
protected:
    // The folder is named after the running test, and removing it first clears what an earlier run
    // left.
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = platform::testing::testHome() / "item-wrapper" / info->name();
        fs::remove_all(dir_);
        keychain_ = std::make_unique<Keychain>(dir_ / "keychain.json");
    }

    fs::path dir_;
    std::unique_ptr<Keychain> keychain_;
};

using K = KeychainItemWrapper;

TEST_F(KeychainItemWrapperTest, MissingItemOpensEmptyAndTheFirstWriteAddsIt) {
    K item("Device", std::nullopt, *keychain_);
    EXPECT_EQ(item.objectForKey(K::kAccount), "");
    EXPECT_EQ(item.objectForKey(K::kGeneric), "Device");
    // An access group that was not given reads as absent, while a missing account reads as an
    // empty string.
    EXPECT_FALSE(item.objectForKey(K::kAccessGroup));
    EXPECT_TRUE(keychain_->items().empty());  // nothing written yet

    item.setObjectForKey("abc", K::kAccount);
    auto stored = keychain_->itemWithGeneric(bytesOf("Device"));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->account, "abc");
    EXPECT_EQ(stored->label, "");

    K again("Device", std::nullopt, *keychain_);
    EXPECT_EQ(again.objectForKey(K::kAccount), "abc");
}

TEST_F(KeychainItemWrapperTest, SettingTheCachedValueWritesNothing) {
    K item("Device", std::nullopt, *keychain_);
    item.setObjectForKey("abc", K::kAccount);
    // With the file gone, a write shows itself by bringing the file back.
    fs::remove(keychain_->file());
    item.setObjectForKey("abc", K::kAccount);
    EXPECT_FALSE(fs::exists(keychain_->file()));
    item.setObjectForKey("abd", K::kAccount);
    EXPECT_TRUE(fs::exists(keychain_->file()));
}

TEST_F(KeychainItemWrapperTest, AnItemIsUpdatedWhereItStandsAndResetDeletesIt) {
    // The item stands between two others, so finding it at index 1 afterwards shows that it was
    // changed in place and not deleted and added at the end. Its account changes from "" to "new",
    // which must not make a fourth item.
    keychain_->setItem({"other", "x", {}, {}, {}, toBytes("Other"), {}});
    keychain_->setItem({"", "", toBytes("secret"), "L", "", toBytes("Device"), {}});
    keychain_->setItem({"third", "y", {}, {}, {}, {}, {}});
    K item("Device", std::nullopt, *keychain_);
    EXPECT_EQ(item.objectForKey(K::kValueData), "secret");
    item.setObjectForKey("new", K::kAccount);
    auto items = keychain_->items();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[1].account, "new");
    EXPECT_EQ(items[1].label, "L");
    EXPECT_EQ(toString(items[1].data), "secret");

    // Clears the cached values as well as the stored item.
    item.resetKeychainItem();
    EXPECT_EQ(keychain_->items().size(), 2u);
    EXPECT_EQ(item.objectForKey(K::kAccount), "");
}

TEST_F(KeychainItemWrapperTest, AccountMadeOnceMakesAndKeeps) {
    // Counts the calls: a second call of the maker would give "id2".
    int made = 0;
    auto make = [&] { return "id" + std::to_string(++made); };
    EXPECT_EQ(K::accountMadeOnce("Device", make, *keychain_), "id1");
    EXPECT_EQ(K::accountMadeOnce("Device", make, *keychain_), "id1");
    EXPECT_EQ(made, 1);
    EXPECT_EQ(keychain_->items().size(), 1u);
}

}  // namespace
