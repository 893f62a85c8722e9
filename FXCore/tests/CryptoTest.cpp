#include <gtest/gtest.h>

#include <openssl/evp.h>

#include "FXCore/X/Additions/NSDataAdditions.h"
#include "FXCore/X/Crypto/AesCipher.h"
#include "FXCore/X/Crypto/FXAesUtil.h"
#include "FXCore/X/Crypto/FXBase64Util.h"

using platform::Bytes;

namespace {
Bytes hex(const std::string& h) { return *FXAesUtil::hexToChar(h); }
Bytes range(int n) {
    Bytes b(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) b[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i * 7 + 1);
    return b;
}
// The same mode run by OpenSSL itself.
Bytes reference(const EVP_CIPHER* cipher, const Bytes& key, const Bytes& iv, const Bytes& in) {
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    EVP_EncryptInit_ex(ctx, cipher, nullptr, key.data(), iv.data());
    EVP_CIPHER_CTX_set_padding(ctx, 0);
    Bytes out(in.size() + 16);
    int n = 0, t = 0;
    EVP_EncryptUpdate(ctx, out.data(), &n, in.data(), static_cast<int>(in.size()));
    EVP_EncryptFinal_ex(ctx, out.data() + n, &t);
    EVP_CIPHER_CTX_free(ctx);
    out.resize(static_cast<std::size_t>(n + t));
    return out;
}
}  // namespace

TEST(AesCipher, BlockModesMatchTheStandardAndInvert) {
    Bytes key = hex("000102030405060708090A0B0C0D0E0F"), iv = range(16), plain = range(64);
    AesCipher cipher;
    cipher.makeRoundKey(key.data(), 16);
    cipher.setIv(iv.data());
    cipher.setCounter(iv.data());
    Bytes block = hex("00112233445566778899AABBCCDDEEFF"), out(16);
    cipher.encrypt(block.data(), out.data(), 16, AesCipher::ECB);
    EXPECT_EQ(FXAesUtil::charToHex(out), "69C4E0D86A7B0430D8CDB78070B4C55A");

    struct Mode {
        int mode;
        const EVP_CIPHER* standard;
    } modes[] = {{AesCipher::CBC, EVP_aes_128_cbc()}, {AesCipher::CFB, EVP_aes_128_cfb128()},
                 {AesCipher::OFB, EVP_aes_128_ofb()}, {AesCipher::CTR, nullptr}};
    for (const auto& m : modes) {
        Bytes c(plain.size()), back(plain.size());
        cipher.encrypt(plain.data(), c.data(), plain.size(), m.mode);
        if (m.standard) {
            EXPECT_EQ(c, reference(m.standard, key, iv, plain)) << m.mode;
        }
        Bytes again = plain;  // in place, and each call starts from the stored IV
        cipher.encrypt(again.data(), again.data(), again.size(), m.mode);
        EXPECT_EQ(again, c) << m.mode;
        cipher.decrypt(c.data(), back.data(), c.size(), m.mode);
        EXPECT_EQ(back, plain) << m.mode;
    }
}

TEST(AesCipher, PreconditionsAndCounter) {
    AesCipher cipher;
    Bytes buf(16), out(16, 0xAA);
    cipher.encrypt(buf.data(), out.data(), 16, AesCipher::ECB);
    EXPECT_EQ(cipher.lastFailure(), "in != 0 && result != 0 && m_bKey");
    EXPECT_EQ(out, Bytes(16, 0xAA));
    cipher.makeRoundKey(buf.data(), 15);
    EXPECT_EQ(cipher.lastFailure(), "keyLength == 16 || keyLength == 24 || keyLength == 32");
    cipher.makeRoundKey(buf.data(), 24);
    EXPECT_EQ(cipher.rounds(), 12);
    cipher.encrypt(buf.data(), out.data(), 15, AesCipher::ECB);
    EXPECT_EQ(cipher.lastFailure(), "num > 0 && num % BLOCK_SIZE == 0");
    cipher.encrypt(buf.data(), out.data(), 16, AesCipher::CBC);
    EXPECT_EQ(cipher.lastFailure(), "m_bIv");
    cipher.encrypt(buf.data(), out.data(), 16, AesCipher::CTR);
    EXPECT_EQ(cipher.lastFailure(), "m_bCounter");
    cipher.encrypt(buf.data(), out.data(), 16, -1);
    EXPECT_EQ(out, Bytes(16, 0xAA));

    unsigned char counter[16] = {255};
    AesCipher::incrementCounter(counter);
    EXPECT_EQ(counter[0], 0);
    EXPECT_EQ(counter[1], 1);
    unsigned char full[16];
    std::fill(full, full + 16, 255);
    AesCipher::incrementCounter(full);
    EXPECT_EQ(Bytes(full, full + 16), Bytes(16, 0));
}

TEST(FXAesUtil, PaddingModes) {
    struct Len {
        long long length;
        int mode;
        long long cipher;
    } lens[] = {{0, 0, 16}, {0, 1, 16}, {0, 2, 0}, {16, 0, 32}, {15, 0, 16}, {15, 1, 16}, {15, 2, 16}};
    for (auto l : lens) EXPECT_EQ(FXAesUtil::calculateCipherLengthPaddingMode(l.length, l.mode), l.cipher);

    Bytes key = platform::toBytes("secret");
    auto empty = FXAesUtil::encryptWithRawKey({}, key);
    ASSERT_EQ(empty.size(), 16u);
    EXPECT_EQ(FXAesUtil::decryptWithRawKey(empty, key), Bytes(16, 16));  // c is not below the length

    Bytes text = platform::toBytes("plain text, longer than one block");
    EXPECT_EQ(FXAesUtil::decryptWithKey(FXAesUtil::encryptWithKey(text, "k"), "k"), text);

    Bytes aligned = platform::toBytes(std::string("0123456789abcde\0", 16));  // ends in a zero byte
    auto zeroPadded = FXAesUtil::encryptWithRawKeyPaddingMode(aligned, key, 1);
    EXPECT_EQ(zeroPadded.size(), 32u);
    EXPECT_EQ(FXAesUtil::decryptWithRawKeyPaddingMode(zeroPadded, key, 1), platform::toBytes("0123456789abcde"));
    EXPECT_TRUE(FXAesUtil::encryptWithRawKeyPaddingMode({}, key, 2).empty());
    EXPECT_FALSE(FXAesUtil::decryptWithRawKey(Bytes(15), key));

    // keys agree in their first 16 bytes: same cipher
    EXPECT_EQ(FXAesUtil::encryptWithKey(text, "0123456789ABCDEF-one"), FXAesUtil::encryptWithKey(text, "0123456789ABCDEF-two"));
    EXPECT_EQ(FXAesUtil::decryptStringWithKey(FXAesUtil::encryptStringWithKey("中文 text", "k"), "k"), "中文 text");
    EXPECT_FALSE(FXAesUtil::decryptStringWithKey(FXAesUtil::encryptWithKeyPaddingMode(Bytes{0xFF, 0xFE}, "k", 1), "k"));

    EXPECT_EQ(FXAesUtil::charToHex(Bytes{10, 255}), "0AFF");
    EXPECT_EQ(FXAesUtil::charToHex({}), "");
    EXPECT_EQ(FXAesUtil::hexToChar("0aFf"), (Bytes{10, 255}));
    EXPECT_FALSE(FXAesUtil::hexToChar("abc"));
    EXPECT_FALSE(FXAesUtil::hexToChar("zz"));
}

TEST(FXBase64, TheTwoDecodersDifferAsSpecified) {
    EXPECT_EQ(FXBase64Util::encodeBase64WithString("user:"), "dXNlcjo=");
    EXPECT_FALSE(FXBase64Util::encodeBase64WithData({}));
    EXPECT_EQ(NSDataAdditions::base64Encoding({}), "");
    EXPECT_EQ(NSDataAdditions::base64Encoding(platform::toBytes("ab")), "YWI=");

    struct Case {
        const char* text;
        std::optional<std::size_t> decode;   // decodeBase64WithString:
        std::optional<std::size_t> dataWith;  // dataWithBase64EncodedString:
    } cases[] = {
        {"QQ", 1, 1},            {"QUJD", 3, 3},        {"QUJDR", 3, std::nullopt},
        {"QU JD\nRA==", 4, 4},   {"Q=", std::nullopt, std::nullopt}, {"QQ=", 1, 1}, {"QUJ*", std::nullopt, std::nullopt},
        {"", 0, 0},              {"QQ==", 1, 1},        {"\u00e9", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        auto a = FXBase64Util::decodeBase64WithString(c.text);
        auto b = NSDataAdditions::dataWithBase64EncodedString(c.text);
        EXPECT_EQ(a ? std::optional<std::size_t>(a->size()) : std::nullopt, c.decode) << c.text;
        EXPECT_EQ(b ? std::optional<std::size_t>(b->size()) : std::nullopt, c.dataWith) << c.text;
    }
    EXPECT_EQ(platform::toString(*FXBase64Util::decodeBase64WithString("dXNlcjo=")), "user:");
}

TEST(NSDataAdditions, DigestsAndKeyTextCiphers) {
    EXPECT_EQ(NSDataAdditions::md5Hash(platform::toBytes("abc")), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(NSDataAdditions::sha1Hash(platform::toBytes("abc")), "a9993e364706816aba3e25717850c26c9cd0d89d");
    Bytes text = platform::toBytes("seventeen bytes!!");
    auto wide = NSDataAdditions::AES256EncryptWithKey(text, "key");
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->size(), 32u);
    EXPECT_EQ(NSDataAdditions::AES256DecryptWithKey(*wide, "key"), text);
    auto narrow = NSDataAdditions::AES128EncryptWithKey(text, "key");
    ASSERT_TRUE(narrow);
    EXPECT_EQ(NSDataAdditions::AES128DecryptWithKey(*narrow, "key"), text);
    // the raw-key ECB cipher with PKCS #7 agrees with AES128 over the same zero-filled key
    EXPECT_EQ(*narrow, FXAesUtil::encryptWithKey(text, "key"));
    EXPECT_FALSE(NSDataAdditions::AES128DecryptWithKey(Bytes(15), "key"));
}
