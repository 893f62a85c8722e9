#include <gtest/gtest.h>

#include "platform/crypto/Hex.h"
#include "platform/crypto/Pem.h"
#include "platform/crypto/RsaKey.h"
#include "platform/crypto/tests/Fixtures.h"

using namespace platform;

namespace {

using fixtures::hex;

const RsaKey& fixtureKey() {
    static const RsaKey key = RsaKey::privateKeyFromPem(fixtures::kPrivateKeyPem).value();
    return key;
}

long code(CryptoErrorCode c) { return static_cast<long>(c); }

}  // namespace

TEST(RsaKey, FixtureKeyReadsAsTheToolSaysAndSignsAlike) {
    const auto& key = fixtureKey();
    EXPECT_TRUE(key.isPrivate());
    EXPECT_EQ(key.bits(), 1024);
    EXPECT_EQ(key.blockSize(), 128u);
    EXPECT_EQ(Hex::encode(key.modulus(), Hex::Case::Upper), fixtures::kModulusHex);
    EXPECT_EQ(key.publicExponent(), (Bytes{0x01, 0x00, 0x01}));
    // PKCS#1 v1.5 signatures are deterministic: ours must match the tool's.
    EXPECT_EQ(Hex::encode(key.sign(DigestAlgorithm::SHA256, bytesOf("abc")).value()),
              fixtures::kAbcSignatureSha256Hex);
    EXPECT_TRUE(key.publicKey().verify(DigestAlgorithm::SHA256, bytesOf("abc"), hex(fixtures::kAbcSignatureSha256Hex)));
}

TEST(RsaKey, ImportFromModulusAndExponent) {
    // An odd number of exponent digits reads with a leading zero.
    auto imported = RsaKey::fromModulusExponentHex(fixtures::kModulusHex, "10001");
    ASSERT_TRUE(imported) << imported.error();
    EXPECT_FALSE(imported->isPrivate());
    EXPECT_EQ(imported->publicKeyDer(RsaPublicKeyFormat::PKCS1),
              fixtureKey().publicKeyDer(RsaPublicKeyFormat::PKCS1));
    auto cipher = imported->encrypt(RsaPadding::PKCS1, bytesOf("123456")).value();
    EXPECT_EQ(toString(fixtureKey().decrypt(RsaPadding::PKCS1, cipher).value()), "123456");

    // Raw RSA with e = 3 on the number 2 gives 8: the import and the raw
    // operation both do plain modular arithmetic.
    auto cube = RsaKey::fromModulusExponentHex(std::string("00") + fixtures::kModulusHex, "03").value();
    Bytes two(128, 0), eight(128, 0);
    two.back() = 2;
    eight.back() = 8;
    EXPECT_EQ(cube.encrypt(RsaPadding::None, two).value(), eight);

    for (auto [n, e] : {std::pair{"", "010001"}, std::pair{"0000", "010001"}, std::pair{fixtures::kModulusHex, "00"},
                        std::pair{"xyz", "010001"}}) {
        SCOPED_TRACE(std::string(n).substr(0, 8) + "/" + e);
        EXPECT_FALSE(RsaKey::fromModulusExponentHex(n, e));
    }
}

TEST(RsaKey, RawAndPkcs1RoundTripsInBothDirections) {
    const auto& key = fixtureKey();
    const auto publicKey = key.publicKey();
    Bytes block(128);
    for (std::size_t i = 0; i < block.size(); ++i) block[i] = static_cast<std::uint8_t>(i * 7 + 1);
    block[0] = 0x00;  // below the modulus

    auto raw = publicKey.encrypt(RsaPadding::None, block).value();
    EXPECT_EQ(raw.size(), 128u);
    EXPECT_EQ(key.decrypt(RsaPadding::None, raw).value(), block);
    auto rawSigned = key.privateEncrypt(RsaPadding::None, block).value();
    EXPECT_EQ(publicKey.publicDecrypt(RsaPadding::None, rawSigned).value(), block);

    for (std::size_t length : {0, 1, 117}) {
        SCOPED_TRACE(length);
        Bytes plain(length, 0x33);
        auto cipher = publicKey.encrypt(RsaPadding::PKCS1, plain).value();
        EXPECT_EQ(cipher.size(), 128u);
        EXPECT_EQ(key.decrypt(RsaPadding::PKCS1, cipher).value(), plain);
        auto typeOne = key.privateEncrypt(RsaPadding::PKCS1, plain).value();
        EXPECT_EQ(publicKey.publicDecrypt(RsaPadding::PKCS1, typeOne).value(), plain);
        // The type-1 block is deterministic, unlike type 2.
        EXPECT_EQ(key.privateEncrypt(RsaPadding::PKCS1, plain).value(), typeOne);
    }
    EXPECT_NE(publicKey.encrypt(RsaPadding::PKCS1, bytesOf("x")).value(),
              publicKey.encrypt(RsaPadding::PKCS1, bytesOf("x")).value());
}

TEST(RsaKey, OperationsRefuseInputTheyCannotTake) {
    const auto& key = fixtureKey();
    const auto publicKey = key.publicKey();
    const Bytes aboveModulus(128, 0xFF);
    struct Case {
        const char* name;
        CryptoResult<Bytes> result;
        CryptoErrorCode code;
    };
    const Case cases[] = {
        {"PKCS#1 of 118 bytes", publicKey.encrypt(RsaPadding::PKCS1, Bytes(118)), CryptoErrorCode::BadInputLength},
        {"raw of 127 bytes", publicKey.encrypt(RsaPadding::None, Bytes(127)), CryptoErrorCode::BadInputLength},
        {"raw above the modulus", publicKey.encrypt(RsaPadding::None, aboveModulus), CryptoErrorCode::BadInputLength},
        {"decrypt with a public key", publicKey.decrypt(RsaPadding::PKCS1, Bytes(128)), CryptoErrorCode::BadKey},
        {"private-encrypt with a public key", publicKey.privateEncrypt(RsaPadding::PKCS1, Bytes(1)),
         CryptoErrorCode::BadKey},
        {"sign with a public key", publicKey.sign(DigestAlgorithm::SHA1, Bytes(1)), CryptoErrorCode::BadKey},
        {"decrypt a short block", key.decrypt(RsaPadding::PKCS1, Bytes(100)), CryptoErrorCode::BadInputLength},
        {"PKCS#1 decrypt of a raw block", key.decrypt(RsaPadding::PKCS1, publicKey.encrypt(RsaPadding::None, Bytes(128, 0)).value()),
         CryptoErrorCode::BadPadding},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.result);
        EXPECT_EQ(c.result.error().code, code(c.code)) << c.result.error();
    }
}

TEST(RsaKey, SignAndVerifyWithEachDigest) {
    const auto& key = fixtureKey();
    const auto publicKey = key.publicKey();
    // DigestInfo prefixes of PKCS#1 v1.5: the signature must carry the right one.
    const std::pair<DigestAlgorithm, const char*> cases[] = {
        {DigestAlgorithm::SHA1, "3021300906052b0e03021a05000414"},
        {DigestAlgorithm::SHA256, "3031300d060960864801650304020105000420"},
        {DigestAlgorithm::MD5, "3020300c06082a864886f70d020505000410"},
    };
    const Bytes data = toBytes("the request text");
    for (auto [digest, prefix] : cases) {
        SCOPED_TRACE(Digest::name(digest));
        auto signature = key.sign(digest, data).value();
        EXPECT_EQ(signature.size(), 128u);
        EXPECT_TRUE(publicKey.verify(digest, data, signature));
        EXPECT_EQ(Hex::encode(publicKey.publicDecrypt(RsaPadding::PKCS1, signature).value()),
                  prefix + Hex::encode(Digest::compute(digest, data)));
        EXPECT_FALSE(publicKey.verify(digest, toBytes("the request text!"), signature));
        signature[5] ^= 1;
        EXPECT_FALSE(publicKey.verify(digest, data, signature));
        EXPECT_FALSE(publicKey.verify(digest, data, Bytes(3)));
    }
}

TEST(RsaKey, ExportAndImportEveryFormat) {
    const auto& key = fixtureKey();
    const auto modulus = key.modulus();
    const auto pkcs1 = key.publicKeyDer(RsaPublicKeyFormat::PKCS1);
    const auto spki = key.publicKeyDer(RsaPublicKeyFormat::SubjectPublicKeyInfo);
    EXPECT_EQ(pkcs1.size(), 140u);  // the hex key texts of servers are 280 digits
    EXPECT_EQ(Hex::encode(Bytes(pkcs1.begin(), pkcs1.begin() + 3)), "308189");
    EXPECT_EQ(spki.size(), 162u);

    for (const auto& der : {pkcs1, spki}) EXPECT_EQ(RsaKey::publicKeyFromDer(der).value().modulus(), modulus);
    for (auto format : {RsaPublicKeyFormat::PKCS1, RsaPublicKeyFormat::SubjectPublicKeyInfo}) {
        auto pem = key.publicKeyPem(format);
        EXPECT_EQ(RsaKey::publicKeyFromPem(pem).value().modulus(), modulus) << pem;
    }
    EXPECT_EQ(key.publicKeyPem(RsaPublicKeyFormat::SubjectPublicKeyInfo).rfind("-----BEGIN PUBLIC KEY-----\n", 0), 0u);
    for (auto format : {RsaPrivateKeyFormat::PKCS1, RsaPrivateKeyFormat::PKCS8}) {
        auto der = key.privateKeyDer(format).value();
        auto back = RsaKey::privateKeyFromDer(der).value();
        EXPECT_TRUE(back.isPrivate());
        EXPECT_EQ(back.sign(DigestAlgorithm::SHA256, bytesOf("abc")).value(),
                  hex(fixtures::kAbcSignatureSha256Hex));
        EXPECT_TRUE(RsaKey::privateKeyFromPem(key.privateKeyPem(format).value()));
    }
    EXPECT_EQ(key.privateKeyPem(RsaPrivateKeyFormat::PKCS1).value(), fixtures::kPrivateKeyPem);
    EXPECT_FALSE(key.publicKey().privateKeyDer(RsaPrivateKeyFormat::PKCS8));
}

TEST(RsaKey, MalformedKeysAreErrors) {
    auto pkcs1 = fixtureKey().publicKeyDer(RsaPublicKeyFormat::PKCS1);
    auto trailing = pkcs1;
    trailing.push_back(0);
    auto truncated = Bytes(pkcs1.begin(), pkcs1.end() - 1);
    for (const auto& der : {Bytes{}, Bytes{0x30, 0x00}, trailing, truncated}) EXPECT_FALSE(RsaKey::publicKeyFromDer(der));
    EXPECT_FALSE(RsaKey::privateKeyFromDer(pkcs1));
    EXPECT_FALSE(RsaKey::publicKeyFromPem("no armour here"));
    EXPECT_FALSE(RsaKey::publicKeyFromPem("-----BEGIN PUBLIC KEY-----\n@@@\n-----END PUBLIC KEY-----\n"));
    EXPECT_FALSE(RsaKey::publicKeyFromPem("-----BEGIN PUBLIC KEY-----\nMIGf\n"));
    // A key under a passphrase is refused at once, never prompted for.
    auto encrypted = RsaKey::privateKeyFromPem(
        "-----BEGIN RSA PRIVATE KEY-----\nProc-Type: 4,ENCRYPTED\nDEK-Info: AES-128-CBC,00\n\nMIIC\n"
        "-----END RSA PRIVATE KEY-----\n");
    ASSERT_FALSE(encrypted);
    EXPECT_NE(encrypted.error().message.find("encrypted"), std::string::npos);
    EXPECT_FALSE(RsaKey::privateKeyFromPem("-----BEGIN ENCRYPTED PRIVATE KEY-----\nMIIC\n-----END ENCRYPTED PRIVATE KEY-----\n"));
}

TEST(RsaKey, GeneratedPairsWork) {
    auto pair = RsaKey::generate(1024);
    ASSERT_TRUE(pair) << pair.error();
    EXPECT_TRUE(pair->isPrivate());
    EXPECT_EQ(pair->bits(), 1024);
    auto cipher = pair->publicKey().encrypt(RsaPadding::PKCS1, bytesOf("pin")).value();
    EXPECT_EQ(toString(pair->decrypt(RsaPadding::PKCS1, cipher).value()), "pin");
    EXPECT_NE(pair->modulus(), RsaKey::generate(1024).value().modulus());
    EXPECT_FALSE(RsaKey::generate(256));
    EXPECT_FALSE(RsaKey::generate(1024, 4));
}
