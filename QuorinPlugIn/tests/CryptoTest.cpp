/*
 * Checks the password encryption, key parsing, message signing and text helpers by undoing or
 * recomputing their output. The RSA tests play the server: they generate a key pair, hand the
 * public half over as hex, and decrypt the result with the private half. Other tests compare
 * against fixed values or against a second route to the same digest. The key form and signature
 * tests read their keys from the platform settings, which must hold them.
 */
#include <gtest/gtest.h>

#include <bit>

#include "QuorinPlugIn/core/KarvonEncrypt.h"
#include "QuorinPlugIn/core/KarvonPkForm.h"
#include "QuorinPlugIn/core/KarvonRSA.h"
#include "QuorinPlugIn/core/KarvonUtils.h"
#include "QuorinPlugIn/core/TextUtils.h"
#include "platform/crypto/Cipher.h"
#include "platform/crypto/Hex.h"
#include "platform/crypto/Keychain.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Value.h"

using platform::Bytes;

namespace {

// The private key for decrypting, next to its public half as upper-case hex of the PKCS1 DER, the
// form the encrypting methods are given.
struct KeyPair {
    platform::RsaKey key;
    std::string hex;
};

// Generating RSA keys is slow, so one pair per size is made and reused. The returned reference
// stays valid when another size is added, because std::map does not move its elements.
const KeyPair& pair(int bits) {
    static std::map<int, KeyPair> made;
    auto it = made.find(bits);
    if (it == made.end()) {
        auto key = platform::RsaKey::generate(bits).value();
        std::string hex =
            platform::Hex::encode(key.publicKeyDer(platform::RsaPublicKeyFormat::PKCS1), platform::Hex::Case::Upper);
        it = made.emplace(bits, KeyPair{key, hex}).first;
    }
    return it->second;
}

Bytes hex(const std::string& text) { return platform::Hex::decode(text).value(); }

}  // namespace

// The opened block is 128 bytes: 00 02, filler at 2 to 96, 00 at 97, four header bytes, the
// 16-byte transfer key at 102, two more header bytes at 118, and eight 0xFF from 120. The PIN
// travels separately, encrypted under that transfer key.
TEST(KarvonRSA, PayPasswordBlocksAsTheServerReadsThem) {
    const auto& server = pair(1024);
    const auto first = KarvonRSA().encryptPayPwdDerPk("123456", server.hex);
    ASSERT_EQ(first.size(), 2u);
    // The first text is the encrypted PIN, 8 bytes or 16 hex digits. The second is the RSA block,
    // 128 bytes or 256 digits.
    ASSERT_EQ(first[0].size(), 16u);
    ASSERT_EQ(first[1].size(), 256u);
    EXPECT_EQ(first[1], platform::Hex::encode(hex(first[1]), platform::Hex::Case::Upper));  // upper case

    // Decrypted without padding removal, so that the leading 00 02 and the filler stay visible.
    const Bytes block = server.key.decrypt(platform::RsaPadding::None, hex(first[1])).value();
    ASSERT_EQ(block.size(), 128u);
    EXPECT_EQ(block[0], 0x00);
    EXPECT_EQ(block[1], 0x02);
    for (int i = 2; i <= 96; ++i) {
        // The first zero after the lead marks the end of the filler, so a zero inside it would
        // make a reader cut the block too early.
        EXPECT_NE(block[i], 0) << i;
        EXPECT_NE(std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789").find(static_cast<char>(block[i])), std::string::npos);
    }
    EXPECT_EQ(block[97], 0x00);
    // Read as DER, 0x1C announces the 28 bytes from 100 to 127 (2 + 16 + 2 + 8), and 0x10 the 16
    // key bytes.
    EXPECT_EQ(Bytes(block.begin() + 98, block.begin() + 102), (Bytes{0x30, 0x1C, 0x04, 0x10}));
    EXPECT_EQ(Bytes(block.begin() + 118, block.begin() + 120), (Bytes{0x04, 0x08}));
    for (int i = 120; i < 128; ++i) EXPECT_EQ(block[i], 0xFF);
    for (int i = 102; i < 118; ++i) EXPECT_EQ(std::popcount(block[i]) % 2, 1) << "parity of key byte " << i - 102;

    platform::CipherOptions options;
    options.mode = platform::CipherMode::CBC;
    // With no padding removal the decrypted PIN block shows its own 0xFF fill. The six digits pack
    // into 12 34 56, and five 0xFF bytes complete the eight.
    options.padding = platform::CipherPadding::None;
    const Bytes pin =
        platform::Cipher::decrypt(options, platform::ByteView(block).subspan(102, 16), hex(first[0])).value();
    EXPECT_EQ(pin, (Bytes{0x12, 0x34, 0x56, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));

    // Transfer key and filler are random for each call, so the same password must not give the
    // same texts twice.
    const auto second = KarvonRSA().encryptPayPwdDerPk("123456", server.hex);
    EXPECT_NE(second[0], first[0]);
    EXPECT_NE(second[1], first[1]);

    // The empty password is eight 0xFF bytes under the transfer key.
    const auto empty = KarvonRSA().encryptPayPwdDerPk("", server.hex);
    const Bytes emptyBlock = server.key.decrypt(platform::RsaPadding::None, hex(empty[1])).value();
    EXPECT_EQ(platform::Cipher::decrypt(options, platform::ByteView(emptyBlock).subspan(102, 16), hex(empty[0])).value(),
              Bytes(8, 0xFF));
}

TEST(KarvonRSA, KeysThatCannotTakeTheBlockGiveEmptyTexts) {
    // The block is built as 128 bytes, while a 2048-bit key works on 256, so the RSA text stays
    // empty.
    const auto big = KarvonRSA().encryptPayPwdDerPk("123456", pair(2048).hex);
    EXPECT_EQ(big[0].size(), 16u);  // the PIN text does not depend on the key
    EXPECT_EQ(big[1], "");
    const auto broken = KarvonRSA().encryptPayPwdDerPk("123456", "30ZZ");
    EXPECT_EQ(broken[1], "");
    EXPECT_EQ(KarvonRSA().encryptLoginPwdDerPk("secret", "nonsense"), "");
    // The key of the last import stays in the keychain under "PPPPP".
    EXPECT_TRUE(platform::Keychain::standard().key(platform::toBytes("PPPPP")));
}

// PKCS1 padding takes at least 11 bytes, leaving 128 - 11 = 117 for text. 200 characters split
// into 117 and 83, so two blocks, 256 bytes, 512 hex digits.
TEST(KarvonRSA, LoginPasswordInChunksOfBlockSizeLessEleven) {
    const auto& server = pair(1024);
    const std::string text(200, 'x');
    const std::string cipher = KarvonRSA().encryptLoginPwdDerPk(text, server.hex);
    ASSERT_EQ(cipher.size(), 512u);
    const Bytes bytes = hex(cipher);
    std::string plain;
    // Each 128-byte block was encrypted on its own and has to be decrypted on its own, in order.
    for (std::size_t at = 0; at < bytes.size(); at += 128)
        plain += platform::toString(
            server.key.decrypt(platform::RsaPadding::PKCS1, platform::ByteView(bytes).subspan(at, 128)).value());
    EXPECT_EQ(plain, text);
    EXPECT_EQ(KarvonRSA().encryptLoginPwdDerPk("", server.hex), "");
}

TEST(KarvonRSA, BlockAndKeyBuilders) {
    KarvonRSA rsa;
    // The lowest bit is flipped when the count of ones is even: 0x00 becomes 0x01 and 0x03 becomes
    // 0x02. 0x01 has one and 0xFE seven, so both stay.
    EXPECT_EQ(rsa.keyBitXorFun(0x00), 0x01);
    EXPECT_EQ(rsa.keyBitXorFun(0x01), 0x01);
    EXPECT_EQ(rsa.keyBitXorFun(0x03), 0x02);
    EXPECT_EQ(rsa.keyBitXorFun(0xFE), 0xFE);
    // An odd number of digits gets a zero in front, so 123 is read as 0123.
    EXPECT_EQ(rsa.str2Bcd("123"), (std::vector<std::uint8_t>{0x01, 0x23}));
    EXPECT_EQ(rsa.str2Bcd("aB"), (std::vector<std::uint8_t>{0xAB}));
    EXPECT_EQ(rsa.getRandFillStr(0), "");
    EXPECT_EQ(rsa.getRandFillStr(-3), "");
    EXPECT_EQ(rsa.getRandFillStr(40).size(), 40u);
    const std::string key = rsa.makeTransferKey();
    ASSERT_EQ(key.size(), 32u);
    for (auto byte : hex(key)) EXPECT_EQ(std::popcount(byte) % 2, 1);
    // The text sits at the very end: three characters take 125 to 127, the zero separator falls on
    // 124, and filler takes up the rest after 00 02.
    const auto login = rsa.getPinBlock4Login("abc");
    ASSERT_EQ(login.size(), 128u);
    EXPECT_EQ(login[0], 0x00);
    EXPECT_EQ(login[1], 0x02);
    EXPECT_EQ(login[124], 0x00);
    EXPECT_EQ(std::string(login.begin() + 125, login.end()), "abc");
    // A constant key byte makes the position easy to see: it starts at 102, as in the pay password
    // block above.
    const auto block = rsa.getTransferKey4Pay(std::vector<std::uint8_t>(16, 0x5D));
    EXPECT_EQ(block.size(), 128u);
    EXPECT_EQ(block[102], 0x5D);
    EXPECT_EQ(block[127], 0xFF);
    EXPECT_TRUE(rsa.isOddNumber(2));
}

TEST(KarvonPkForm, ReadsTheBuiltInKey) {
    KarvonPkForm form;
    const std::string builtIn = platform::Settings::shared().string("quorin.server_public_key");
    auto modulus = form.UnionGetPKOutOfRacalHsmCmdReturnStr(builtIn);
    ASSERT_TRUE(modulus);
    EXPECT_EQ(modulus->size(), 256u);
    EXPECT_EQ(form.pkEvl, "010001");
    // This agrees with the DER length in bytes: 3 for the outer header, 4 ahead of the modulus
    // including its zero sign byte, 128 of modulus and 5 for the exponent.
    EXPECT_EQ(form.pkLen, 140);
    // A wrong first byte, or a key that breaks off within its headers, must give no value. A new
    // form for each input keeps the earlier successful parse out of the result.
    for (const char* bad : {"", "31", "3081", "30818902", "308189028181"})
        EXPECT_FALSE(KarvonPkForm().UnionGetPKOutOfRacalHsmCmdReturnStr(std::string_view(bad))) << bad;
    EXPECT_FALSE(KarvonPkForm().UnionGetPKOutOfRacalHsmCmdReturnStr(std::nullopt));
}

TEST(KarvonEncrypt, SignatureOverHeadThroughBodyWithoutBlanks) {
    KarvonEncrypt encrypt;
    const std::string key = platform::Settings::shared().string("quorin.signing_key");
    ASSERT_EQ(key.size(), 36u);
    // Blanks stand between the tags and also inside a value. Both kinds are dropped before
    // signing, so 1 2 is signed as 12.
    const std::string message = "<?xml?>   <ROOT>   <HEAD>   <A>1 2</A>\t</HEAD>\n   <BODY>   <B>x</B>   </BODY>   "
                                "<SIGNATURE>s</SIGNATURE>   </ROOT>";
    const std::string signature = encrypt.BuildSignature(message);
    // An HMAC-SHA1 digest has 20 bytes, which Base64 writes as 28 characters.
    EXPECT_EQ(signature.size(), 28u);
    EXPECT_EQ(signature, KarvonUtils::hmacsha1Secret("<HEAD><A>12</A></HEAD><BODY><B>x</B></BODY>", key));
    // Text after the body does not count: the added X element leaves the signature unchanged.
    EXPECT_EQ(encrypt.BuildSignature("<HEAD><A>12</A></HEAD><BODY><B>x</B></BODY><X>other</X>"), signature);
    EXPECT_FALSE(encrypt.des3EncryptDataKey(Bytes(7, 1), Bytes(24, 1)));
    // 72 is a multiple of eight and is still refused, while 64 passes, so the length has an upper
    // limit as well.
    EXPECT_FALSE(encrypt.des3EncryptDataKey(Bytes(72, 1), Bytes(24, 1)));
    EXPECT_TRUE(encrypt.des3EncryptDataKey(Bytes(64, 1), Bytes(24, 1)));
    auto bank = encrypt.encryptBankInfoQUICKPK("6222", pair(1024).hex);
    EXPECT_EQ(bank["BANKINFO"].get<std::string>().size(), 256u);
    platform::Error error;
    // Without a key there is no result, and the reason comes back through the error pointer.
    EXPECT_FALSE(encrypt.encryptUsingKeyError("x", std::nullopt, &error));
    EXPECT_EQ(error.domain, "errorDomain");
}

TEST(TextUtils, BlanksAndKeyedDigests) {
    EXPECT_TRUE(TextUtils::isBlank(platform::Value()));
    // A value that is not a string counts as blank, even the number 5, whereas a string holding
    // one space does not.
    EXPECT_TRUE(TextUtils::isBlank(platform::Value(5)));
    EXPECT_TRUE(TextUtils::isBlank(platform::Value("")));
    EXPECT_FALSE(TextUtils::isBlank(platform::Value(" ")));
    EXPECT_TRUE(TextUtils::isBlank(std::optional<std::string>()));
    // RFC 2104's own example.
    EXPECT_EQ(TextUtils::md5Key("what do ya want for nothing?", "Jefe"), "750c783e6ab0b503eaa86e310a5db738");
    const std::string sign = TextUtils::MD5SignDataSecretWords("", "key");
    EXPECT_EQ(sign.size(), 32u);
    // Two keyed passes: the text of the first digest becomes the message of the second, which uses
    // the secret.
    EXPECT_EQ(sign, TextUtils::md5Key(TextUtils::md5Key("", ""), "key"));
    EXPECT_EQ(KarvonUtils::feng_to_yuan("1234"), "12.34");
    // Text that is not a number becomes a zero amount instead of an error.
    EXPECT_EQ(KarvonUtils::feng_to_yuan("x"), "0.00");
    EXPECT_FALSE(KarvonUtils::getMyBundlePath(std::nullopt));
}
