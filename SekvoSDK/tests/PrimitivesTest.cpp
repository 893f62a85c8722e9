#include <gtest/gtest.h>

#include "SekvoSDK/Base64.h"
#include "SekvoSDK/OpensslUtil.h"
#include "SekvoSDK/OpensslWapper.h"
#include "SekvoTestSupport.h"

using sekvo::Base64;
using sekvo::OpensslWapper;

namespace {

struct Pair {
    std::string pub, priv;
};

const Pair& pair1024() {
    static Pair p = [] {
        Pair out;
        OpensslUtil::sharedOpensslUtil().generateKeyPairRSABlock(1024, [&](const std::string& a, const std::string& b) {
            out.pub = a;
            out.priv = b;
        });
        return out;
    }();
    return p;
}

// The same pair's public key as SubjectPublicKeyInfo, the form encryption reads.
std::string spkiOf(const Pair& p) {
    EVP_PKEY* key = sekvotest::keyFromText(p.priv, true);
    std::string text = sekvotest::spkiText(key);
    EVP_PKEY_free(key);
    return text;
}

platform::Bytes filled(std::size_t n, std::uint8_t v = 'a') { return platform::Bytes(n, v); }

std::string text(const platform::Bytes& b) { return platform::toString(b); }

}  // namespace

TEST(Base64, EncodesAndDecodesWithPaddingAndSkippedCharacters) {
    struct Case {
        std::string plain, encoded;
    } cases[] = {{"", ""}, {"a", "YQ=="}, {"ab", "YWI="}, {"abc", "YWJj"}, {"abcd", "YWJjZA=="}};
    for (const auto& c : cases) {
        EXPECT_EQ(Base64::encode(c.plain), c.encoded);
        if (!c.encoded.empty()) {
            EXPECT_EQ(text(Base64::decode(c.encoded)), c.plain);
        }
    }
    std::string broken;
    for (char ch : std::string("YWJjZA==")) broken += std::string(1, ch) + "\n";
    EXPECT_EQ(text(Base64::decode(broken)), "abcd");
    EXPECT_TRUE(Base64::decode("YWJ").empty());
    EXPECT_TRUE(Base64::decode("").empty());
    EXPECT_FALSE(Base64::decodeStrict("YW*j").has_value());
    EXPECT_FALSE(Base64::decodeStrict("Y=Jj").has_value());
}

TEST(OpensslUtil, GeneratedPairHasThePkcs1Forms) {
    const Pair& p = pair1024();
    EXPECT_EQ(p.pub.size(), 188u);
    EXPECT_EQ(p.pub.back(), '=');
    EXPECT_EQ(p.pub.find('='), 187u);
    platform::Bytes der = Base64::decode(p.pub);
    EXPECT_EQ(der.size(), 140u);
    // ... INTEGER 65537 at the end of the RSAPublicKey.
    platform::Bytes tail(der.end() - 5, der.end());
    EXPECT_EQ(tail, (platform::Bytes{0x02, 0x03, 0x01, 0x00, 0x01}));
}

TEST(OpensslUtil, RsaEncryptionDecryptionAndItsErrorTexts) {
    auto& util = OpensslUtil::sharedOpensslUtil();
    const Pair& p = pair1024();
    std::string spki = spkiOf(p);

    platform::Bytes plain = filled(117, 7);
    platform::Bytes cipher = util.encryptionByRSADataLength(spki, plain.data(), plain.size());
    ASSERT_EQ(cipher.size(), 128u);
    EXPECT_EQ(util.decryptionByRSADataLength(p.priv, cipher.data(), cipher.size()), plain);

    platform::Bytes tooLong = filled(118);
    EXPECT_EQ(text(util.encryptionByRSADataLength(spki, tooLong.data(), tooLong.size())), "encode_RSA error");
    // The generated public key is PKCS#1, not the SubjectPublicKeyInfo encryption reads.
    EXPECT_EQ(text(util.encryptionByRSADataLength(p.pub, plain.data(), plain.size())), "encode_RSA error");
    EXPECT_EQ(text(util.decryptionByRSADataLength(p.pub, cipher.data(), cipher.size())), "decode_RSA_key error");

    Pair other;
    util.generateKeyPairRSABlock(1024, [&](const std::string& a, const std::string& b) { other = {a, b}; });
    EXPECT_EQ(text(util.decryptionByRSADataLength(other.priv, cipher.data(), cipher.size())), "decode_RSA error");
    std::string pem = "-----BEGIN RSA PRIVATE KEY-----\n" + p.priv + "\n-----END RSA PRIVATE KEY-----\n";
    EXPECT_EQ(text(util.decryptionByRSADataLength(pem, cipher.data(), cipher.size())), "decode_RSA_key error");
}

TEST(OpensslUtil, SignaturesAndVerification) {
    auto& util = OpensslUtil::sharedOpensslUtil();
    const Pair& p = pair1024();
    auto md5 = util.signDataHashAlg(p.priv, "pay 100", "md5");
    ASSERT_TRUE(md5);
    EXPECT_EQ(md5->size(), 172u);
    EXPECT_EQ(util.signDataHashAlg(p.priv, "pay 100", "MD5"), md5);
    EXPECT_EQ(util.signDataHashAlg(p.priv, "pay 100", "md5"), md5);
    for (const char* refused : {"sha224", "sha384", "sha512", "crc"})
        EXPECT_FALSE(util.signDataHashAlg(p.priv, "pay 100", refused)) << refused;
    EXPECT_FALSE(util.signDataHashAlg(p.pub, "pay 100", "md5"));

    const std::string data = "pay 100";
    auto check = [&](const std::string& sig) {
        return util.verifyDataLengthSignDataLength(p.pub, reinterpret_cast<const std::uint8_t*>(data.data()),
                                                   static_cast<std::int32_t>(data.size()),
                                                   reinterpret_cast<const std::uint8_t*>(sig.data()),
                                                   static_cast<std::int32_t>(sig.size()));
    };
    EXPECT_TRUE(check(*md5));
    EXPECT_FALSE(check(*util.signDataHashAlg(p.priv, "pay 100", "sha1")));
    EXPECT_FALSE(check(*util.signDataHashAlg(p.priv, "pay 101", "md5")));

    auto bytes = util.signDataDataLengthHashAlg(p.priv, reinterpret_cast<const std::uint8_t*>(data.data()),
                                                static_cast<std::int32_t>(data.size()), "md5");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(text(*bytes), *md5);
}

TEST(OpensslUtil, OneShotCipherLengthsAndRefusedKeyTexts) {
    auto& util = OpensslUtil::sharedOpensslUtil();
    std::string aes128 = std::string(16, 'I') + "$" + std::string(16, 'K');
    std::string des3 = std::string(8, 'I') + "$" + std::string(24, 'K');
    std::string aes256 = std::string(16, 'I') + "$" + std::string(32, 'K');
    struct Case {
        std::string key;
        std::size_t in, out;
    } cases[] = {{aes128, 0, 16}, {aes128, 15, 16}, {aes128, 16, 32}, {des3, 0, 8}, {des3, 8, 16}, {aes256, 33, 48}};
    for (const auto& c : cases) {
        platform::Bytes plain = filled(c.in, 3);
        platform::Bytes cipher = util.AESOperationEncryptFlagDataLength(c.key, true, plain.data(), plain.size());
        EXPECT_EQ(cipher.size(), c.out) << c.key.size() << " " << c.in;
        EXPECT_EQ(util.AESOperationEncryptFlagDataLength(c.key, false, cipher.data(), cipher.size()), plain);
    }
    platform::Bytes some = filled(16);
    for (std::string refused : {std::string(16, 'I') + "$" + std::string(20, 'K'), std::string(8, 'I') + "$" + std::string(16, 'K')}) {
        EXPECT_TRUE(util.AESOperationEncryptFlagDataLength(refused, true, some.data(), some.size()).empty());
        EXPECT_TRUE(util.AESOperationEncryptFlagDataLength(refused, false, some.data(), some.size()).empty());
    }
    // Only the first "$" splits: a later one belongs to the key.
    std::string dollarKey = std::string(16, 'I') + "$" + std::string(7, 'K') + "$" + std::string(8, 'K');
    EXPECT_EQ(util.AESOperationEncryptFlagDataLength(dollarKey, true, some.data(), some.size()).size(), 32u);
    platform::Bytes odd = filled(17);
    EXPECT_TRUE(util.AESOperationEncryptFlagDataLength(aes128, false, odd.data(), odd.size()).empty());
    const char* nul = "abc\0def";
    EXPECT_EQ(util.AESOperationByCharDataEncryptFlagDataLength(aes128, true, nul, 7).size(), 16u);
}

TEST(OpensslUtil, ChunkedCipherReleasesWholeBlocksAndKeepsTheLast) {
    auto& util = OpensslUtil::sharedOpensslUtil();
    std::string key = std::string(16, 'I') + "$" + std::string(16, 'K');
    platform::Bytes plain = filled(1000, 9);
    util.symmetricOperationInitEncryptFlag(key, true);
    platform::Bytes c1 = util.symmetricOperationUpdateLengthEncryptFlag(plain.data(), plain.size(), true);
    platform::Bytes c2 = util.symmetricOperationFinishe(true);
    EXPECT_EQ(c1.size(), 992u);
    EXPECT_EQ(c2.size(), 16u);
    platform::Bytes cipher = c1;
    cipher.insert(cipher.end(), c2.begin(), c2.end());

    util.symmetricOperationInitEncryptFlag(key, false);
    platform::Bytes p1 = util.symmetricOperationUpdateLengthEncryptFlag(cipher.data(), cipher.size(), false);
    bool ok = false;
    platform::Bytes p2 = util.symmetricOperationFinishe(false, &ok);
    EXPECT_EQ(p1.size(), 992u);
    EXPECT_EQ(p2.size(), 8u);
    EXPECT_TRUE(ok);

    // Whole blocks: fed as 1024 and 16 bytes, the end gives nothing, yet succeeds.
    platform::Bytes whole = filled(1024, 1);
    platform::Bytes wc = util.AESOperationEncryptFlagDataLength(key, true, whole.data(), whole.size());
    ASSERT_EQ(wc.size(), 1040u);
    util.symmetricOperationInitEncryptFlag(key, false);
    EXPECT_EQ(util.symmetricOperationUpdateLengthEncryptFlag(wc.data(), 1024, false).size(), 1008u);
    EXPECT_EQ(util.symmetricOperationUpdateLengthEncryptFlag(wc.data() + 1024, 16, false).size(), 16u);
    ok = false;
    EXPECT_TRUE(util.symmetricOperationFinishe(false, &ok).empty());
    EXPECT_TRUE(ok);

    // A refused key text leaves the cipher idle: pieces and end give nothing.
    util.symmetricOperationInitEncryptFlag("short$key", true);
    EXPECT_FALSE(util.symmetricOperationIsRunning());
    ok = true;
    EXPECT_TRUE(util.symmetricOperationUpdateLengthEncryptFlag(plain.data(), 10, true, &ok).empty());
    EXPECT_FALSE(ok);
    EXPECT_TRUE(util.symmetricOperationFinishe(true, &ok).empty());
    EXPECT_FALSE(ok);
}

TEST(OpensslUtil, KeyedHashTextForm) {
    auto& util = OpensslUtil::sharedOpensslUtil();
    std::string md5 = util.hmacEncodeKeyKey_lengthInputInput_length("md5", "Kv3s9QeL", 3, "<request/>", 1);
    EXPECT_EQ(md5, util.hmacEncodeKeyKey_lengthInputInput_length("MD5", "Kv3s9QeL", 8, "<request/>", 10));
    EXPECT_EQ(md5.size(), 71u);
    EXPECT_EQ(md5.substr(md5.size() - 5), "3D 3D");
    for (char c : md5) EXPECT_TRUE((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || c == ' ');
    EXPECT_EQ(util.hmacEncodeKeyKey_lengthInputInput_length("sha1", "k", 0, "x", 0).size(), 83u);
    EXPECT_EQ(util.hmacEncodeKeyKey_lengthInputInput_length("sha256", "k", 0, "x", 0).size(), 131u);
    EXPECT_EQ(util.hmacEncodeKeyKey_lengthInputInput_length("md4", "k", 0, "x", 0), "");

    // Decoding the text form gives the RFC 2202 HMAC-MD5 of test case 2.
    std::string rfc = util.hmacEncodeKeyKey_lengthInputInput_length("md5", "Jefe", 0, "what do ya want for nothing?", 0);
    std::string b64;
    for (std::size_t i = 0; i < rfc.size(); i += 3) b64 += static_cast<char>(std::stoi(rfc.substr(i, 2), nullptr, 16));
    EXPECT_EQ(OpensslWapper::hexUpper(Base64::decode(b64)), "750C783E6AB0B503EAA86E310A5DB738");
}

TEST(OpensslUtil, CertificateExpiryReadsUtcAndGeneralizedTimes) {
    EVP_PKEY* key = sekvotest::newKey();
    auto& util = OpensslUtil::sharedOpensslUtil();
    auto at = [](int y, int mo, int d, int h, int mi, int s) {
        std::tm tm{};
        tm.tm_year = y - 1900;
        tm.tm_mon = mo - 1;
        tm.tm_mday = d;
        tm.tm_hour = h;
        tm.tm_min = mi;
        tm.tm_sec = s;
        return std::chrono::system_clock::from_time_t(timegm(&tm));
    };
    EXPECT_EQ(util.checkCertExpire(sekvotest::makeCertificate(key, key, "200101000000Z", "491231235959Z")),
              at(2049, 12, 31, 23, 59, 59));
    EXPECT_EQ(util.checkCertExpire(sekvotest::makeCertificate(key, key, "490101000000Z", "500101000000Z")),
              at(1950, 1, 1, 0, 0, 0));
    EXPECT_EQ(util.checkCertExpire(sekvotest::makeCertificate(key, key, "20200101000000Z", "20610304050607Z")),
              at(2061, 3, 4, 5, 6, 7));
    EXPECT_FALSE(util.checkCertExpire(platform::toBytes("not a certificate")));
    EVP_PKEY_free(key);
}
