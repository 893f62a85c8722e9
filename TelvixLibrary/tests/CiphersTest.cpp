/*
 * Pins the crypto helpers' text forms, ciphers, JSON conversions and digests to fixed inputs,
 * partly by known results and partly by round trips. The forms of writer and reader do not always
 * match: one cipher writes Base64 and reads hexadecimal, another does the reverse, so the round
 * trips convert the text in between. Calls that cannot produce a result are expected to give an
 * empty optional. The tests hand nothing to each other; the one that overrides a setting clears it
 * before it ends.
 */
#include <gtest/gtest.h>

#include "TelvixLibrary/crypto/AES128Util.h"
#include "TelvixLibrary/crypto/ConverUtil.h"
#include "TelvixLibrary/crypto/NSDataASE128.h"
#include "TelvixLibrary/crypto/NSDataEncryption.h"
#include "TelvixLibrary/crypto/NSStringSha256.h"
#include "TelvixLibrary/crypto/SecurityUtil.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/Hex.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Value.h"

using platform::Bytes;

TEST(TelvixCiphersTest, HexadecimalFormsOfBytes) {
    const Bytes bytes = {0x0A, 0xFF};
    // The three writers differ in letter case, so their results cannot be swapped where texts are
    // compared exactly.
    EXPECT_EQ(SecurityUtil::hexStringFromDataNew(bytes), "0AFF");
    EXPECT_EQ(SecurityUtil::convertDataToHexStr(bytes), "0aff");
    EXPECT_EQ(SecurityUtil::hexStringFromData(bytes), "0aff");
    EXPECT_EQ(SecurityUtil::hexStringFromDataNew({}), "");
    EXPECT_EQ(SecurityUtil::convertDataToHexStr(std::nullopt), "");
    // Only the bytes before the first zero count.
    EXPECT_EQ(ConverUtil::parseByte2HexString({0xAB, 0x01, 0x00, 0x7F}), "ab01");
    // Upper case here, but the same stop at the zero: 0x7F is lost, so data with a zero inside
    // cannot be restored from this text.
    EXPECT_EQ(ConverUtil::parseByteArray2HexString({0xAB, 0x01, 0x00, 0x7F}), "AB01");
}

TEST(TelvixCiphersTest, HexTextIsReadCharacterByCharacter) {
    struct Case {
        const char* hex;
        Bytes bytes;
    };
    // Either case works in both digits of a pair, and 00 stays a byte. In "abc" the pair ab gives
    // 0xAB and the c left without a partner is dropped.
    for (const auto& c : {Case{"1a", {0x1A}}, Case{"1A", {0x1A}}, Case{"a1", {0xA1}}, Case{"A1", {0xA1}},
                          Case{"00ff10", {0x00, 0xFF, 0x10}}, Case{"abc", {0xAB}}})
        EXPECT_EQ(ConverUtil::parseHexToByteArray(c.hex), c.bytes) << c.hex;
}

TEST(TelvixCiphersTest, Base64WithABlankAfterEverySixtyCharacters) {
    // 45 bytes make 45 / 3 * 4 = 60 characters without padding, so the blank is the 61st and ends
    // the text. One more 0x41 adds "QQ==", a group too short to get a blank.
    Bytes bytes45(45, 0x41), bytes46(46, 0x41);
    std::string text45 = ConverUtil::base64Encoding(bytes45);
    ASSERT_EQ(text45.size(), 61u);
    EXPECT_EQ(text45.back(), ' ');
    EXPECT_EQ(text45.substr(0, 60), platform::Base64::encode(bytes45));
    std::string text46 = ConverUtil::base64Encoding(bytes46);
    EXPECT_EQ(text46.substr(0, 61), text45);
    EXPECT_EQ(text46.substr(61), "QQ==");
    EXPECT_EQ(ConverUtil::base64Encoding({}), "");
}

TEST(TelvixCiphersTest, EcbWritesBase64ButReadsHexadecimal) {
    const std::string key = "0123456789abcdef";
    // The text is six characters of three UTF-8 bytes; its 18 bytes run past one 16-byte AES
    // block.
    auto base64 = AES128Util::AES128EncryptKey("频道播放地址", key);
    ASSERT_TRUE(base64);
    auto cipher = platform::Base64::decode(*base64);
    ASSERT_TRUE(cipher);
    EXPECT_EQ(AES128Util::AES128DecryptKey(platform::Hex::encode(*cipher), key), "频道播放地址");
    EXPECT_EQ(AES128Util::AES128DecryptKey(platform::Hex::encode(*cipher, platform::Hex::Case::Upper), key),
              "频道播放地址");
    // The Base64 text itself is not the form it reads.
    EXPECT_NE(AES128Util::AES128DecryptKey(*base64, key), std::optional<std::string>("频道播放地址"));
}

TEST(TelvixCiphersTest, AShortKeyIsTheSameKeyPaddedWithZeros) {
    const Bytes plain = platform::toBytes("watch record");
    // Five characters and eleven zeros make the 16 bytes of an AES-128 key; the vector "iv" gets
    // fourteen zeros in the same way.
    std::string padded("short");
    padded.resize(16, '\0');
    EXPECT_EQ(NSDataEncryption::AES128EncryptWithKeyGIv(plain, "short", "iv"),
              NSDataEncryption::AES128EncryptWithKeyGIv(plain, padded, std::string("iv") + std::string(14, '\0')));
    EXPECT_EQ(NSDataASE128::AES128EncryptWithKey(plain, "short"),
              NSDataEncryption::AES128EncryptWithKeyGIv(plain, "short", ""));
    auto cipher = NSDataASE128::AES128EncryptWithKey(plain, "short");
    ASSERT_TRUE(cipher);
    EXPECT_EQ(NSDataASE128::AES128DecryptWithKey(*cipher, "short"), plain);
    // The inputs are fixed, so this outcome repeats on each run. It covers this pair of keys, not
    // wrong keys in general.
    EXPECT_FALSE(NSDataASE128::AES128DecryptWithKey(*cipher, "other"));
}

TEST(TelvixCiphersTest, TheRequestCipherWritesUpperHexAndReadsBase64) {
    std::string empty = SecurityUtil::encryptAESData("");
    // 32 digits are 16 bytes: even an empty text yields one whole block.
    EXPECT_EQ(empty.size(), 32u);
    EXPECT_EQ(empty.find_first_not_of("0123456789ABCDEF"), std::string::npos);

    std::string hex = SecurityUtil::encryptAESData(R"({"uid":"1000"})");
    auto bytes = platform::Hex::decode(hex);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(SecurityUtil::decryptAESData(platform::Base64::encode(*bytes)), R"({"uid":"1000"})");
    EXPECT_FALSE(SecurityUtil::decryptAESData(hex));  // hexadecimal is not what it reads

    // Key and vector are settings.
    platform::Settings::shared().set("telvix.aes_key", "anotherkey123456");
    // The same text now encrypts differently, so the key is looked up at the call and not kept
    // from the earlier ones.
    EXPECT_NE(SecurityUtil::encryptAESData(R"({"uid":"1000"})"), hex);
    // Without this, later tests in the process would encrypt with the other key.
    platform::Settings::shared().clearOverrides();
}

TEST(TelvixCiphersTest, JsonTextBothWays) {
    EXPECT_FALSE(SecurityUtil::dictionaryWithJsonString(std::string("{")));
    EXPECT_FALSE(SecurityUtil::dictionaryWithJsonString(std::nullopt));
    EXPECT_EQ(SecurityUtil::dictionaryWithJsonString(std::string(R"({"a":[1,"b"]})")),
              platform::Value::parse(R"({"a":[1,"b"]})"));
    // Binary data has no JSON form, so the whole conversion gives no text.
    EXPECT_FALSE(SecurityUtil::dictToJsonStr(platform::Value{{"date", platform::Value::binary({1, 2})}}));
    auto text = SecurityUtil::dictToJsonStr(platform::Value{{"a", 1}});
    ASSERT_TRUE(text);
    // The output is spread over several lines, which is why the content is compared after parsing
    // and not as text.
    EXPECT_NE(text->find('\n'), std::string::npos);
    EXPECT_EQ(platform::Value::parse(*text), platform::Value({{"a", 1}}));
}

TEST(TelvixCiphersTest, Digests) {
    const char* abc = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";
    EXPECT_EQ(NSStringSha256::sha256("abc"), abc);
    EXPECT_EQ(NSStringSha256::getSha256String("abc"), abc);
    EXPECT_EQ(NSStringSha256::sha256Data("abc").size(), 32u);
    // The short digests stop at a NUL; the whole-text one does not.
    EXPECT_EQ(NSStringSha256::sha256(std::string("abc\0def", 7)), abc);
    // The explicit length 7 matters: built from the literal alone, the string would end at the NUL
    // and equal "abc".
    EXPECT_NE(NSStringSha256::getSha256String(std::string("abc\0def", 7)), abc);
    // 0xFF splits into 111111 and 11 filled up to 110000, which are "/" and "w"; two "=" complete
    // the group.
    EXPECT_EQ(NSStringSha256::base64StringFromData({0xFF}), "/w==");
}
