/*
 * Shows that the store keeps one value for a key in the standard keychain, with the key as both
 * service and account.
 */
#include "platform/crypto/KeyChainStore.h"

#include <gtest/gtest.h>

#include "platform/crypto/Keychain.h"
#include "platform/foundation/Value.h"

using namespace platform;

namespace {

TEST(KeyChainStore, SaveReplacesLoadMissesAndBadArchivesReadAsNothing) {
    EXPECT_FALSE(KeyChainStore::load("never"));
    KeyChainStore::deleteKeyData("never");
    KeyChainStore::saveData("k", "one");
    KeyChainStore::saveData("k", "two");
    EXPECT_EQ(KeyChainStore::load("k"), Value("two"));
    EXPECT_EQ(Keychain::standard().accounts("k").size(), 1u);
    // Goes around the store and overwrites its item with text that it cannot read back.
    Keychain::standard().setPasswordText("k", "k", "{not an archive");
    EXPECT_FALSE(KeyChainStore::load("k"));
    EXPECT_EQ(KeyChainStore::getKeychainQuery("k")["service"], "k");
}

}  // namespace
