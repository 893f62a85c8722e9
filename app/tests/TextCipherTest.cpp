/*
 * Exercises the triple DES text helpers and the device identifier kept in the keychain. Cipher
 * calls return an optional that is empty on refusal, which lets the tests tell an empty text from
 * a failure. The identifier test overwrites the keychain entry itself to force a new value.
 */
#include <regex>

#include <gtest/gtest.h>

#include "app/EncryptUtil.h"
#include "app/GetPhoneUIID.h"
#include "platform/crypto/KeyChainStore.h"
#include "platform/foundation/Value.h"

namespace {
// Exactly 24 characters, a length tripleDES accepts; the five-character key further down is
// refused.
const char* kKey = "green lamps shine softly";
}

TEST(TextCipher, RoundTripsAndCipherLengths) {
    for (std::string text : {"", "1234567", "12345678", "123456789", "余额查询 abc"}) {
        auto cipher = EncryptUtil::tripleDES(text, kTextEncrypt, kKey);
        ASSERT_TRUE(cipher);
        EXPECT_EQ(EncryptUtil::tripleDES(*cipher, kTextDecrypt, kKey), text);
    }
    // Padding is added even to an empty text: 0 or 7 bytes fill one 8-byte block, which is 12
    // Base64 characters, while 8 bytes need a second block, so 16 bytes and 24 characters.
    EXPECT_EQ(EncryptUtil::tripleDES("", kTextEncrypt, kKey)->size(), 12u);
    EXPECT_EQ(EncryptUtil::tripleDES("1234567", kTextEncrypt, kKey)->size(), 12u);
    EXPECT_EQ(EncryptUtil::tripleDES("12345678", kTextEncrypt, kKey)->size(), 24u);
}

TEST(TextCipher, LineBreaksInCipherTextAreSkippedAndBadInputOpensToNothing) {
    auto cipher = *EncryptUtil::tripleDES("a text long enough for two lines of Base64 output", kTextEncrypt, kKey);
    std::string broken = cipher.substr(0, 20) + "\n" + cipher.substr(20);
    EXPECT_EQ(EncryptUtil::tripleDES(broken, kTextDecrypt, kKey), EncryptUtil::tripleDES(cipher, kTextDecrypt, kKey));
    EXPECT_FALSE(EncryptUtil::tripleDES("not*base64", kTextDecrypt, kKey));
    // This key also has 24 characters, so its length is not what makes the call fail.
    EXPECT_FALSE(EncryptUtil::tripleDES(cipher, kTextDecrypt, "another key of 24 chars!"));
    EXPECT_FALSE(EncryptUtil::tripleDES("x", kTextEncrypt, "short"));
}

TEST(TextCipher, StandAloneCipherLengthensShortKeysAndCutsLongOnes) {
    const std::string twenty = "abcdefghijklmnopqrst";
    // Twenty characters are filled up to 24 with the digit 0; thirty are cut to their first 24.
    EXPECT_EQ(EncryptUtil::encryptTextWithKeyKey("hello", twenty),
              EncryptUtil::tripleDES("hello", kTextEncrypt, twenty + "0000"));
    const std::string thirty = "abcdefghijklmnopqrstuvwxyz0123";
    EXPECT_EQ(EncryptUtil::encryptTextWithKeyKey("hello", thirty),
              EncryptUtil::tripleDES("hello", kTextEncrypt, thirty.substr(0, 24)));
    EXPECT_EQ(EncryptUtil::decryptWithText(*EncryptUtil::encryptWithText("秘密")), "秘密");
}

TEST(DeviceIdentity, StableUpperCaseUuidReplacedWhenEmpty) {
    std::string first = GetPhoneUIID::uuid();
    EXPECT_TRUE(std::regex_match(first, std::regex("[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}")));
    EXPECT_EQ(GetPhoneUIID::uuid(), first);
    // An empty entry counts as no identifier, so the next call returns a new one.
    platform::KeyChainStore::saveData(GetPhoneUIID::keychainKey(), "");
    std::string second = GetPhoneUIID::uuid();
    EXPECT_NE(second, first);
    EXPECT_FALSE(second.empty());
}
