/*
 * Checks digests and HMACs against published vectors, both in one call and fed in pieces. Each
 * incremental object is run twice, because finish must leave it ready for the next message. A last
 * test covers the comparison of codes.
 */
#include <gtest/gtest.h>

#include <cctype>

#include "platform/crypto/Digest.h"
#include "platform/crypto/Hex.h"
#include "platform/crypto/Hmac.h"

using namespace platform;

TEST(Digest, KnownAnswers) {
    struct Case {
        DigestAlgorithm algorithm;
        std::string input;
        const char* digest;
    };
    // These 56 bytes fit one 64-byte block, but the padding byte and the 8-byte length bring them
    // to 65, so a second block is needed.
    const std::string twoBlocks = "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq";
    const Case cases[] = {
        {DigestAlgorithm::MD5, "abc", "900150983cd24fb0d6963f7d28e17f72"},
        {DigestAlgorithm::MD5, "", "d41d8cd98f00b204e9800998ecf8427e"},
        {DigestAlgorithm::SHA1, "abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {DigestAlgorithm::SHA1, twoBlocks, "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
        {DigestAlgorithm::SHA256, "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {DigestAlgorithm::SHA256, twoBlocks, "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(Digest::name(c.algorithm)) + " of \"" + c.input + "\"");
        EXPECT_EQ(Digest::hex(c.algorithm, c.input), c.digest);
        std::string upper = c.digest;
        // toupper is undefined for negative values other than EOF, which a plain char may hold,
        // hence the cast to unsigned char.
        for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        EXPECT_EQ(Digest::hex(c.algorithm, c.input, Hex::Case::Upper), upper);
        EXPECT_EQ(Digest::compute(c.algorithm, bytesOf(c.input)).size(), Digest::length(c.algorithm));
        // Fed in pieces, and again after finishing: the object starts over.
        Digest incremental(c.algorithm);
        for (int round = 0; round < 2; ++round) {
            // Pieces of five do not line up with the 64-byte block: 56 bytes go in as eleven
            // pieces and a single byte. For the empty input update is not called at all, and
            // finish must still give the digest of nothing.
            for (std::size_t at = 0; at < c.input.size(); at += 5)
                incremental.update(std::string_view(c.input).substr(at, 5));
            EXPECT_EQ(Hex::encode(incremental.finish()), c.digest);
        }
    }
    // Every UTF-8 byte of a Chinese text counts (three per character).
    EXPECT_EQ(Digest::hex(DigestAlgorithm::SHA1, "中文"),
              Hex::encode(Digest::sha1(Bytes{0xE4, 0xB8, 0xAD, 0xE6, 0x96, 0x87})));
}

// The keys of 80 and 131 bytes are longer than the 64-byte block of these digests, so HMAC hashes
// them first; the shorter ones are filled up with zeros.
TEST(Hmac, Rfc2202AndRfc4231Vectors) {
    struct Case {
        DigestAlgorithm algorithm;
        Bytes key;
        std::string data;
        const char* mac;
    };
    const std::string largeKeyText = "Test Using Larger Than Block-Size Key - Hash Key First";
    const Case cases[] = {
        {DigestAlgorithm::SHA1, Bytes(20, 0x0b), "Hi There", "b617318655057264e28bc0b6fb378c8ef146be00"},
        {DigestAlgorithm::SHA1, toBytes("Jefe"), "what do ya want for nothing?",
         "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79"},
        {DigestAlgorithm::SHA1, Bytes(80, 0xaa), largeKeyText, "aa4ae5e15272d00e95705637ce8a3b55ed402112"},
        {DigestAlgorithm::MD5, Bytes(16, 0x0b), "Hi There", "9294727a3638bb1c13f48ef8158bfc9d"},
        {DigestAlgorithm::MD5, toBytes("Jefe"), "what do ya want for nothing?", "750c783e6ab0b503eaa86e310a5db738"},
        {DigestAlgorithm::MD5, Bytes(80, 0xaa), largeKeyText, "6b1ab7fe4bd7bf8f0b62e6ce61b9d0cd"},
        {DigestAlgorithm::SHA256, Bytes(20, 0x0b), "Hi There",
         "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
        {DigestAlgorithm::SHA256, toBytes("Jefe"), "what do ya want for nothing?",
         "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
        {DigestAlgorithm::SHA256, Bytes(131, 0xaa), largeKeyText,
         "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
        // The empty key is a key like any other.
        {DigestAlgorithm::MD5, Bytes(), "", "74e6f7298a9c2d168935f58c001bad88"},
        {DigestAlgorithm::SHA1, Bytes(), "", "fbdb1d1b18aa6c08324b7d64b71fb76370690e1d"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(Digest::name(c.algorithm)) + " over \"" + c.data + "\"");
        EXPECT_EQ(Hex::encode(Hmac::compute(c.algorithm, c.key, bytesOf(c.data))), c.mac);
        // The key is given once, so the second round passes only if finish keeps it while starting
        // the message over.
        Hmac incremental(c.algorithm, c.key);
        for (int round = 0; round < 2; ++round) {
            // "Hi There" is 8 bytes and goes in as 7 and 1.
            for (std::size_t at = 0; at < c.data.size(); at += 7)
                incremental.update(std::string_view(c.data).substr(at, 7));
            EXPECT_EQ(Hex::encode(incremental.finish()), c.mac);
        }
    }
}

TEST(Hmac, EqualComparesWholeCodes) {
    // The two differ only in the last byte, so a comparison that stops early would take them for
    // equal.
    const Bytes a{1, 2, 3}, b{1, 2, 4};
    EXPECT_TRUE(Hmac::equal(a, a));
    EXPECT_FALSE(Hmac::equal(a, b));
    // A code cut short must not match, although its bytes agree as far as they go.
    EXPECT_FALSE(Hmac::equal(a, Bytes{1, 2}));
    EXPECT_TRUE(Hmac::equal(Bytes{}, Bytes{}));
}
