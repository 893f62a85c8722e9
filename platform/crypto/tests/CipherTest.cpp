/*
 * Tests AES and Triple DES through Cipher's encrypt and decrypt. Published vectors pin the raw
 * block operations, and further tests cover PKCS#7 padding, two-key Triple DES and keys taken from
 * text. The failure tests check the exact error code, so a change in which check fires first shows
 * up here as well.
 */
#include <gtest/gtest.h>

#include "platform/crypto/Base64.h"
#include "platform/crypto/Cipher.h"
#include "platform/crypto/Hex.h"
#include "platform/crypto/tests/Fixtures.h"

using namespace platform;

namespace {

using fixtures::hex;

// Leaving out the vector gives an empty one, which ECB has no use for and CBC takes as zeros.
CipherOptions options(CipherAlgorithm algorithm, CipherMode mode, CipherPadding padding, Bytes iv = {}) {
    return {algorithm, mode, padding, std::move(iv)};
}

}  // namespace

// Without padding the cipher text is as long as the plain text, so published vectors can be
// compared byte for byte. Each case is then decrypted again to test the other direction.
TEST(Cipher, KnownAnswersWithoutPadding) {
    // Key, plain text and cipher text are hex. The cipher text has to be in lower case, because it
    // is compared with the encoder's default output.
    struct Case {
        const char* name;
        CipherOptions options;
        const char* key;
        const char* plain;
        const char* cipher;
    };
    const auto ecb = CipherMode::ECB, cbc = CipherMode::CBC;
    const auto none = CipherPadding::None;
    const Case cases[] = {
        // FIPS-197 appendix C
        {"AES-128", options(CipherAlgorithm::AES, ecb, none), "000102030405060708090a0b0c0d0e0f",
         "00112233445566778899aabbccddeeff", "69c4e0d86a7b0430d8cdb78070b4c55a"},
        {"AES-192", options(CipherAlgorithm::AES, ecb, none), "000102030405060708090a0b0c0d0e0f1011121314151617",
         "00112233445566778899aabbccddeeff", "dda97ca4864cdfe06eaf70a0ec0d7191"},
        {"AES-256", options(CipherAlgorithm::AES, ecb, none),
         "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f", "00112233445566778899aabbccddeeff",
         "8ea2b7ca516745bfeafc49904b496089"},
        // SP 800-38A F.2.1, two blocks chained
        {"AES-128-CBC", options(CipherAlgorithm::AES, cbc, none, hex("000102030405060708090a0b0c0d0e0f")),
         "2b7e151628aed2a6abf7158809cf4f3c", "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51",
         "7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2"},
        // SP 800-67 example: "The qufck brown fox jump"
        {"3DES", options(CipherAlgorithm::TripleDES, ecb, none),
         "0123456789ABCDEF23456789ABCDEF01456789ABCDEF0123", "54686520717566636b2062726f776e20666f78206a756d70",
         "a826fd8ce53b855fcce21c8112256fe668d5c05dd9b6b900"},
        // An empty vector is the all-zero vector.
        {"3DES-CBC", options(CipherAlgorithm::TripleDES, cbc, none),
         "0123456789ABCDEF23456789ABCDEF01456789ABCDEF0123", "0000000000000000", "4eba739c998bcb60"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto plain = hex(c.plain);
        auto cipher = Cipher::encrypt(c.options, hex(c.key), plain);
        // Stops the test here on failure, because the lines below dereference the result.
        ASSERT_TRUE(cipher) << cipher.error();
        EXPECT_EQ(Hex::encode(*cipher), c.cipher);
        auto back = Cipher::decrypt(c.options, hex(c.key), *cipher);
        ASSERT_TRUE(back) << back.error();
        EXPECT_EQ(*back, plain);
    }
}

TEST(Cipher, TripleDesEcbPkcs7PadsToTheNextWholeBlock) {
    // The text is exactly 24 ASCII characters, so it fills a three-part key with nothing cut off.
    const auto key = Cipher::keyFromText("green lamps shine softly", 24).value();
    const CipherOptions tdes{};  // Triple DES, ECB, PKCS#7
    // Lengths on both sides of the 8-byte block edge, the empty input, and one of many blocks.
    for (std::size_t length : {0, 1, 7, 8, 9, 16, 1024}) {
        SCOPED_TRACE(length);
        Bytes plain(length, 0x5A);
        auto cipher = Cipher::encrypt(tdes, key, plain);
        ASSERT_TRUE(cipher);
        // PKCS#7 adds at least one byte, so a full block gains another: 7 bytes give 8, 8 give 16,
        // and 0 give 8.
        EXPECT_EQ(cipher->size(), (length / 8 + 1) * 8);
        EXPECT_EQ(Cipher::decrypt(tdes, key, *cipher).value(), plain);
    }
    // Cross-checked against the command-line tool of the library.
    EXPECT_EQ(Base64::encode(Cipher::encrypt(tdes, key, bytesOf("green")).value()), "/QlyxMS6zyI=");
    EXPECT_EQ(Base64::encode(Cipher::encrypt(tdes, key, Bytes{}).value()), "Sl203oWU5uE=");
    // Nine characters of three UTF-8 bytes each make 27 bytes, padded to 32, so characters
    // straddle block edges and must still come back whole.
    const std::string chinese = "移动营业厅，欢迎您";
    EXPECT_EQ(toString(Cipher::decrypt(tdes, key, Cipher::encrypt(tdes, key, bytesOf(chinese)).value()).value()),
              chinese);
}

// A 16-byte key stands for a 24-byte one whose last 8 bytes repeat the first 8; here both end in
// the 0123456789ABCDEF they start with.
TEST(Cipher, TwoKeyTripleDesIsK1K2K1) {
    const auto k1k2 = hex("0123456789ABCDEF23456789ABCDEF01");
    const auto k1k2k1 = hex("0123456789ABCDEF23456789ABCDEF010123456789ABCDEF");
    // Sixteen bytes are two whole Triple DES blocks, as CBC without padding needs.
    const auto plain = toBytes("sixteen byte msg");
    const CipherOptions cbc{CipherAlgorithm::TripleDES, CipherMode::CBC, CipherPadding::None, {}};
    EXPECT_EQ(Cipher::encrypt(cbc, k1k2, plain).value(), Cipher::encrypt(cbc, k1k2k1, plain).value());
}

// Each case is meant to break one rule and names the code that rule must give. The rest of the
// case is kept valid, so that no other check can answer first.
TEST(Cipher, BadInputIsAnErrorNotACrash) {
    const auto key24 = Bytes(24, 1), key16 = Bytes(16, 1);
    // These fix the algorithm, so a table row shows only mode, padding and vector.
    const auto des = [](CipherMode m, CipherPadding p, Bytes iv = {}) {
        return options(CipherAlgorithm::TripleDES, m, p, std::move(iv));
    };
    const auto aes = [](CipherMode m, CipherPadding p, Bytes iv = {}) {
        return options(CipherAlgorithm::AES, m, p, std::move(iv));
    };
    struct Case {
        const char* name;
        // Picks the direction, since some faults, such as cipher text of a broken length, exist
        // only when decrypting.
        bool encrypting;
        CipherOptions options;
        Bytes key;
        Bytes input;
        CryptoErrorCode code;
    };
    const auto ecb = CipherMode::ECB, cbc = CipherMode::CBC;
    const auto pkcs7 = CipherPadding::PKCS7, none = CipherPadding::None;
    // Empty cipher text passes the length check, zero being a multiple of the block, but has no
    // last block to hold padding, hence BadPadding. The two vector cases swap the sizes: Triple
    // DES wants 8 bytes and AES 16.
    const Case cases[] = {
        {"3DES key of 8", true, des(ecb, pkcs7), Bytes(8, 1), Bytes(8), CryptoErrorCode::BadKeyLength},
        {"3DES key of 23", true, des(ecb, pkcs7), Bytes(23, 1), Bytes(8), CryptoErrorCode::BadKeyLength},
        {"3DES key of 25", false, des(ecb, pkcs7), Bytes(25, 1), Bytes(8), CryptoErrorCode::BadKeyLength},
        {"AES key of 15", true, aes(ecb, pkcs7), Bytes(15, 1), Bytes(16), CryptoErrorCode::BadKeyLength},
        {"AES key of 0", true, aes(ecb, pkcs7), Bytes(), Bytes(16), CryptoErrorCode::BadKeyLength},
        {"AES key of 33", true, aes(cbc, pkcs7), Bytes(33, 1), Bytes(16), CryptoErrorCode::BadKeyLength},
        {"no padding, 7 bytes", true, des(ecb, none), key24, Bytes(7), CryptoErrorCode::BadInputLength},
        {"no padding, 17 bytes", true, aes(cbc, none), key16, Bytes(17), CryptoErrorCode::BadInputLength},
        {"cipher text of 9 bytes", false, des(ecb, pkcs7), key24, Bytes(9), CryptoErrorCode::BadInputLength},
        {"empty cipher text", false, aes(ecb, pkcs7), key16, Bytes(), CryptoErrorCode::BadPadding},
        {"3DES vector of 16", true, des(cbc, pkcs7, Bytes(16)), key24, Bytes(8), CryptoErrorCode::BadIvLength},
        {"AES vector of 8", true, aes(cbc, pkcs7, Bytes(8)), key16, Bytes(8), CryptoErrorCode::BadIvLength},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto result = c.encrypting ? Cipher::encrypt(c.options, c.key, c.input)
                                   : Cipher::decrypt(c.options, c.key, c.input);
        // Must stop on an unexpected success, as the next lines read the error.
        ASSERT_FALSE(result);
        EXPECT_EQ(result.error().domain, kCryptoErrorDomain);
        EXPECT_EQ(result.error().code, static_cast<long>(c.code)) << result.error();
        // Asking a failed result for its value throws instead of handing back an empty buffer.
        EXPECT_THROW(result.value(), Exception);
    }
}

// A wrong key is noticed only through the padding, and about one wrong key in 256 would pass by
// chance. Fixed keys and text make the outcome the same on every run.
TEST(Cipher, WrongKeyGivesBadPaddingNotGarbage) {
    const CipherOptions tdes{};
    auto cipher = Cipher::encrypt(tdes, Bytes(24, 1), bytesOf("a short text")).value();
    // DES ignores the lowest bit of each key byte. Bytes 1 and 2 also differ in a higher bit, so
    // these are truly different keys; 0 and 1 would not be.
    auto opened = Cipher::decrypt(tdes, Bytes(24, 2), cipher);
    ASSERT_FALSE(opened);
    EXPECT_EQ(opened.error().code, static_cast<long>(CryptoErrorCode::BadPadding));
}

TEST(Cipher, KeyFromTextTakesTheFirstBytesOfTheUtf8Form) {
    EXPECT_EQ(toString(Cipher::keyFromText("green lamps shine softly", 24).value()), "green lamps shine softly");
    // The text has 33 characters; the last nine are dropped.
    EXPECT_EQ(toString(Cipher::keyFromText("k7tarumipelosvanekrodi5fuwastreno", 24).value()),
              "k7tarumipelosvanekrodi5f");
    // Twenty bytes are too few for 24, and the text is refused rather than filled up.
    auto shortKey = Cipher::keyFromText("twenty characters...", 24);
    ASSERT_FALSE(shortKey);
    EXPECT_EQ(shortKey.error().code, static_cast<long>(CryptoErrorCode::BadKeyLength));
}
